#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"

#include <QPainter>

#include <algorithm>

namespace {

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

// Searches are numbered across all searchers, so that a searcher that takes over
// a view never takes a late result of its predecessor for its own.
quint64 nuevaBusqueda()
{
    static quint64 ultima = 0;
    return ++ultima;
}

} // namespace

BuscadorDeTexto::BuscadorDeTexto(VistaDePaginas &vista, QObject *parent)
    : QObject(parent), vista_(&vista)
{
    connect(&vista, &VistaDePaginas::documentoCambiado, this, &BuscadorDeTexto::reiniciar);
    connect(vista.taller().obrero(), &ObreroDePdf::encontradas, this, &BuscadorDeTexto::alEncontrar);
    connect(vista.taller().obrero(), &ObreroDePdf::ubicada, this, &BuscadorDeTexto::alUbicar);
    connect(vista.taller().obrero(), &ObreroDePdf::sinLeer, this, [this](quint64 busqueda) {
        if (busqueda == busqueda_)
            sinLeer_ = true; // the status reads so with the search's last batch, next
    });
    vista.agregarPintor(this);
}

BuscadorDeTexto::~BuscadorDeTexto()
{
    if (vista_) {
        vista_->taller().encargar([](ObreroDePdf &o) { o.detener(); });
        vista_->quitarPintor(this);
    }
}

void BuscadorDeTexto::buscar(const QRegularExpression &patron)
{
    if (patron.pattern().isEmpty() || !patron.isValid() || !vista_ || !vista_->listo()) {
        reiniciar();
        return;
    }
    QRegularExpression optimizado = patron;
    optimizado.optimize();
    coincidencias_.clear();
    zonas_.clear();
    pedidas_.clear();
    actual_.reset();
    mostrarAlUbicar_.reset();
    buscando_ = true;
    sinLeer_ = false;
    const quint64 busqueda = busqueda_ = nuevaBusqueda();
    vista_->taller().encargar([optimizado, busqueda](ObreroDePdf &o) { o.buscar(optimizado, busqueda); });
    vista_->repintar();
}

void BuscadorDeTexto::adelantar()
{
    if (vista_)
        vista_->taller().encargar([](ObreroDePdf &o) { o.adelantar(); });
}

void BuscadorDeTexto::reiniciar()
{
    if (buscando_ && vista_)
        vista_->taller().encargar([](ObreroDePdf &o) { o.detener(); });
    busqueda_ = nuevaBusqueda();
    buscando_ = false;
    sinLeer_ = false;
    coincidencias_.clear();
    zonas_.clear();
    pedidas_.clear();
    actual_.reset();
    mostrarAlUbicar_.reset();
    if (vista_)
        vista_->repintar();
    emit cambio();
}

void BuscadorDeTexto::alEncontrar(quint64 busqueda, const QList<Coincidencia> &lote, bool fin)
{
    if (busqueda != busqueda_ || !vista_)
        return;
    const qsizetype antes = coincidencias_.size();
    coincidencias_.append(lote);
    buscando_ = !fin;
    if (!actual_ && !coincidencias_.isEmpty()) {
        // The first match becomes the current one; the view goes to it once the
        // worker tells where it lies.
        actual_ = 0;
        mostrarAlUbicar_ = 0;
        ubicar(0);
    }
    // Nothing to repaint yet: the new matches on pages in view are painted one by
    // one as the worker locates them.
    for (qsizetype i = antes; i < coincidencias_.size(); ++i)
        if (enVista(coincidencias_[i].indice))
            ubicar(i);
    emit cambio();
}

void BuscadorDeTexto::alUbicar(quint64 busqueda, qsizetype i, const QList<QPolygonF> &cajas)
{
    if (busqueda != busqueda_ || !vista_ || i < 0 || i >= coincidencias_.size())
        return;
    zonas_.insert(i, porRenglones(cajas));
    if (mostrarAlUbicar_ == i && actual_ == i) {
        mostrarAlUbicar_.reset();
        mostrarZonas(i);
    } else {
        repintarZonas(i);
    }
}

void BuscadorDeTexto::ubicar(qsizetype i)
{
    // The match the view is to go to is asked again if it was asked before, to go first.
    const bool urgente = mostrarAlUbicar_ == i;
    const auto pedida = pedidas_.constFind(i);
    if (zonas_.contains(i) || (pedida != pedidas_.cend() && (*pedida || !urgente)) || !vista_)
        return;
    pedidas_.insert(i, urgente);
    const Coincidencia c = coincidencias_[i];
    const quint64 busqueda = busqueda_;
    vista_->taller().encargar([i, c, busqueda, urgente](ObreroDePdf &o) { o.ubicar(i, c, busqueda, urgente); });
}

bool BuscadorDeTexto::enVista(int indice) const
{
    return vista_ && vista_->zonaDePagina(indice).intersects(vista_->viewport()->rect());
}

QList<QRectF> BuscadorDeTexto::zonas(qsizetype i) const
{
    return zonas_.value(i);
}

void BuscadorDeTexto::irA(qsizetype i)
{
    if (!vista_)
        return;
    const std::optional<qsizetype> antes = actual_;
    actual_ = i;
    if (antes)
        repintarZonas(*antes);
    if (zonas_.contains(i)) {
        mostrarAlUbicar_.reset();
        mostrarZonas(i);
        return;
    }
    // Its page at once; the match itself once the worker tells where it lies.
    mostrarAlUbicar_ = i;
    vista_->mostrarPagina(coincidencias_[i].indice);
    ubicar(i);
}

QRectF BuscadorDeTexto::contorno(qsizetype i) const
{
    QRectF zona;
    for (const QRectF &r : zonas_.value(i))
        zona |= r;
    return zona;
}

void BuscadorDeTexto::mostrarZonas(qsizetype i)
{
    if (!vista_)
        return;
    vista_->mostrar(coincidencias_[i].indice, contorno(i));
    repintarZonas(i);
}

void BuscadorDeTexto::repintarZonas(qsizetype i)
{
    if (vista_ && i >= 0 && i < coincidencias_.size())
        vista_->repintar(coincidencias_[i].indice, contorno(i));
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
        const auto zonas = zonas_.constFind(i);
        if (zonas == zonas_.cend()) {
            ubicar(i); // painted once the worker tells where it lies
            continue;
        }
        const QColor &color = i == actual_ ? destacada : todas;
        for (const QRectF &r : *zonas)
            pintor.fillRect(r, color);
    }
}
