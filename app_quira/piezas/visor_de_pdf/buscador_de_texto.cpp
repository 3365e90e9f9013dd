#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>

#include <algorithm>

namespace {

constexpr int kRebanadaMs = 8; // work per turn of the event loop
constexpr qreal kOpacidad = 0.25;
constexpr qreal kOpacidadActual = 0.55;
constexpr qreal kHolgura = 1.5; // points around the glyphs of a highlight

// PDFium gives a box per glyph, each as tall as its glyph: a match is highlighted
// as one even band per line it spans.
QList<QRectF> porRenglones(const QList<QPolygonF> &cajas)
{
    QList<QRectF> renglones;
    for (const QPolygonF &caja : cajas) {
        const QRectF r = caja.boundingRect();
        auto renglon = std::find_if(renglones.begin(), renglones.end(), [&r](const QRectF &l) {
            const qreal comun = std::min(l.bottom(), r.bottom()) - std::max(l.top(), r.top());
            return comun > 0.5 * std::min(l.height(), r.height());
        });
        if (renglon == renglones.end())
            renglones.append(r);
        else
            *renglon |= r;
    }
    for (QRectF &r : renglones)
        r.adjust(-kHolgura / 2, -kHolgura, kHolgura / 2, kHolgura);
    return renglones;
}

} // namespace

BuscadorDeTexto::BuscadorDeTexto(VistaDePaginas &vista, QObject *parent)
    : QObject(parent), vista_(&vista)
{
    paso_.setSingleShot(true);
    paso_.setInterval(0);
    connect(&paso_, &QTimer::timeout, this, &BuscadorDeTexto::seguir);
    connect(&vista, &VistaDePaginas::documentoCambiado, this, &BuscadorDeTexto::olvidar);
    vista.agregarPintor(this);
}

BuscadorDeTexto::~BuscadorDeTexto()
{
    if (vista_)
        vista_->quitarPintor(this);
}

void BuscadorDeTexto::olvidar()
{
    textos_.clear();
    reiniciar();
}

void BuscadorDeTexto::buscar(const QRegularExpression &patron)
{
    if (patron.pattern().isEmpty() || !patron.isValid() || !vista_ || !vista_->listo()) {
        reiniciar();
        return;
    }
    patron_ = patron;
    patron_.optimize();
    coincidencias_.clear();
    zonas_.clear();
    actual_.reset();
    siguientePagina_ = 0;
    paso_.start();
    vista_->repintar();
}

void BuscadorDeTexto::reiniciar()
{
    paso_.stop();
    patron_ = QRegularExpression();
    coincidencias_.clear();
    zonas_.clear();
    actual_.reset();
    if (vista_)
        vista_->repintar();
    emit cambio();
}

void BuscadorDeTexto::seguir()
{
    if (!vista_)
        return;
    QPdfDocument &documento = vista_->documento();
    const int paginas = documento.pageCount();
    const qsizetype antes = coincidencias_.size();
    QElapsedTimer reloj;
    reloj.start();
    do {
        const int indice = siguientePagina_++;
        const Texto &texto = textoDe(indice);
        auto encontradas = patron_.globalMatch(texto.texto);
        while (encontradas.hasNext()) {
            const QRegularExpressionMatch m = encontradas.next();
            if (m.capturedLength() == 0)
                continue;
            const int inicio = texto.aCaracter(m.capturedStart());
            coincidencias_.append({indice, inicio, texto.aCaracter(m.capturedEnd()) - inicio});
        }
    } while (siguientePagina_ < paginas && reloj.elapsed() < kRebanadaMs);

    if (siguientePagina_ < paginas)
        paso_.start();
    if (coincidencias_.size() > antes) {
        if (!actual_)
            irA(0);
        vista_->repintar();
    }
    emit cambio();
}

const BuscadorDeTexto::Texto &BuscadorDeTexto::textoDe(int indice)
{
    auto it = textos_.find(indice);
    if (it != textos_.end())
        return *it;
    const QPdfSelection todo = vista_->documento().getAllText(indice);
    Texto t {todo.text(), {}};
    const int caracteres = todo.endIndex() - todo.startIndex();
    if (t.texto.size() != caracteres) {
        // Characters beyond the BMP take two UTF-16 units and count as one.
        t.caracter.reserve(t.texto.size() + 1);
        int c = 0;
        for (qsizetype u = 0; u < t.texto.size(); ++u) {
            t.caracter.append(c);
            if (!(t.texto[u].isHighSurrogate() && u + 1 < t.texto.size() && t.texto[u + 1].isLowSurrogate()))
                ++c;
        }
        t.caracter.append(c);
    }
    return *textos_.insert(indice, std::move(t));
}

int BuscadorDeTexto::Texto::aCaracter(qsizetype unidad) const
{
    if (caracter.isEmpty())
        return int(unidad);
    return caracter[std::clamp<qsizetype>(unidad, 0, caracter.size() - 1)];
}

QList<QRectF> BuscadorDeTexto::zonas(qsizetype i)
{
    if (i < 0 || i >= coincidencias_.size() || !vista_)
        return {};
    auto it = zonas_.find(i);
    if (it == zonas_.end()) {
        const Coincidencia &c = coincidencias_[i];
        const QPdfSelection seleccion = vista_->documento().getSelectionAtIndex(c.indice, c.inicio, c.largo);
        it = zonas_.insert(i, porRenglones(seleccion.bounds()));
    }
    return *it;
}

void BuscadorDeTexto::irA(qsizetype i)
{
    actual_ = i;
    if (!vista_)
        return;
    QRectF zona;
    for (const QRectF &r : zonas(i))
        zona |= r;
    vista_->mostrar(coincidencias_[i].indice, zona);
    vista_->repintar();
}

void BuscadorDeTexto::siguiente()
{
    const qsizetype n = coincidencias_.size();
    if (n == 0)
        return;
    irA(actual_ ? (*actual_ + 1) % n : 0);
    emit cambio();
}

void BuscadorDeTexto::anterior()
{
    const qsizetype n = coincidencias_.size();
    if (n == 0)
        return;
    irA(actual_ ? (*actual_ + n - 1) % n : n - 1);
    emit cambio();
}

void BuscadorDeTexto::pintarPagina(QPainter &pintor, int indice)
{
    const auto primera = std::lower_bound(coincidencias_.cbegin(), coincidencias_.cend(), indice,
                                          [](const Coincidencia &c, int v) { return c.indice < v; });
    if (primera == coincidencias_.cend() || primera->indice != indice || !vista_)
        return;
    QColor todas = vista_->colores().marca;
    todas.setAlphaF(kOpacidad);
    QColor destacada = vista_->colores().marca;
    destacada.setAlphaF(kOpacidadActual);
    for (auto it = primera; it != coincidencias_.cend() && it->indice == indice; ++it) {
        const qsizetype i = it - coincidencias_.cbegin();
        const QColor &color = i == actual_ ? destacada : todas;
        for (const QRectF &r : zonas(i))
            pintor.fillRect(r, color);
    }
}
