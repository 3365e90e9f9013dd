#include "app_quira/pantallas/compendio/lista_de_causas.h"

#include "app_quira/pantallas/compendio/fila_de_causa.h"
#include "app_quira/tema/tamano.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kEntreFilas = 10;
constexpr int kAltoSupuesto = 160; // a row's height before any was measured

} // namespace

ListaDeCausas::ListaDeCausas(QString deDonde, bool conEstrella, QWidget *parent)
    : QWidget(parent), deDonde_(std::move(deDonde)), conEstrella_(conEstrella)
{
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    // A change of size class lays the rows out again for the other class.
    tamano::alCambiarLaVentana(this, [this] { pedirColocar(); });
}

// The view may be going first (the list is inside it): its filter and connection
// go with this object.
ListaDeCausas::~ListaDeCausas() = default;

void ListaDeCausas::poner(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos)
{
    quitarTodas();
    filas_ = filas;
    rotulos_ = rotulos;
    numeros_.clear();
    for (const CausaFila &f : filas_)
        numeros_.append(f.causa());
    alturas_.clear();
    updateGeometry();
    pedirColocar();
}

void ListaDeCausas::anadir(const QList<CausaFila> &filas, const QHash<QString, Rotulos> &rotulos)
{
    filas_.append(filas);
    rotulos_ = rotulos;
    for (const CausaFila &f : filas)
        numeros_.append(f.causa());
    for (FilaDeCausa *f : std::as_const(hechas_))
        f->setNumeros(numeros_);
    updateGeometry();
    pedirColocar();
}

void ListaDeCausas::setFavoritas(const std::optional<QSet<QString>> &favoritas)
{
    favoritas_ = favoritas;
    for (FilaDeCausa *f : std::as_const(hechas_))
        f->setFavorita(favoritas_ ? std::optional<bool>(favoritas_->contains(f->fila().causa())) : std::nullopt);
}

QList<FilaDeCausa *> ListaDeCausas::construidas() const
{
    QList<qsizetype> indices = hechas_.keys();
    std::sort(indices.begin(), indices.end());
    QList<FilaDeCausa *> r;
    for (const qsizetype i : indices)
        r.append(hechas_.value(i));
    return r;
}

FilaDeCausa *ListaDeCausas::mostrar(qsizetype indice)
{
    if (indice < 0 || indice >= filas_.size())
        return nullptr;
    colocar(indice);
    FilaDeCausa *f = hechas_.value(indice);
    if (f && vista_) {
        QScrollBar *barra = vista_->verticalScrollBar();
        barra->setValue(barra->value() + f->mapTo(vista_->viewport(), QPoint(0, 0)).y());
    }
    return f;
}

int ListaDeCausas::clave(int ancho) const
{
    return ancho * 2 + (tamano::de(this) != Tamano::telefono ? 1 : 0);
}

int ListaDeCausas::estimado(int k) const
{
    const QList<int> medidas = alturas_.value(k);
    qint64 suma = 0;
    int n = 0;
    for (const int a : medidas)
        if (a >= 0) {
            suma += a;
            ++n;
        }
    return n ? int(suma / n) : kAltoSupuesto;
}

int ListaDeCausas::heightForWidth(int ancho) const
{
    const int k = clave(ancho);
    const QList<int> medidas = alturas_.value(k);
    const int supuesto = estimado(k);
    qint64 total = 0;
    for (qsizetype i = 0; i < filas_.size(); ++i)
        total += (i < medidas.size() && medidas[i] >= 0 ? medidas[i] : supuesto) + kEntreFilas;
    return int(total);
}

QSize ListaDeCausas::sizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : 600)};
}

void ListaDeCausas::resizeEvent(QResizeEvent *)
{
    colocar();
}

void ListaDeCausas::moveEvent(QMoveEvent *)
{
    pedirColocar(); // what lies above it changed: another part of it is in view
}

void ListaDeCausas::showEvent(QShowEvent *)
{
    seguirLaVista();
    pedirColocar();
}

bool ListaDeCausas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::LayoutRequest && qobject_cast<FilaDeCausa *>(objeto))
        pedirColocar(); // a built row changed its height
    else if (vista_ && objeto == vista_->viewport() && evento->type() == QEvent::Resize)
        pedirColocar();
    return QWidget::eventFilter(objeto, evento);
}

void ListaDeCausas::seguirLaVista()
{
    QAbstractScrollArea *vista = nullptr;
    for (QWidget *w = parentWidget(); w && !vista; w = w->parentWidget())
        vista = qobject_cast<QAbstractScrollArea *>(w);
    if (vista == vista_)
        return;
    if (vista_) {
        vista_->viewport()->removeEventFilter(this);
        vista_->verticalScrollBar()->disconnect(this);
    }
    vista_ = vista;
    if (vista_) {
        vista_->viewport()->installEventFilter(this);
        connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { colocar(); });
    }
}

void ListaDeCausas::pedirColocar()
{
    if (pendiente_)
        return;
    pendiente_ = true;
    QMetaObject::invokeMethod(this, [this] {
        pendiente_ = false;
        colocar();
    }, Qt::QueuedConnection);
}

FilaDeCausa *ListaDeCausas::construir(qsizetype indice)
{
    const CausaFila &fila = filas_[indice];
    const std::optional<bool> favorita =
        favoritas_ ? std::optional<bool>(favoritas_->contains(fila.causa())) : std::nullopt;
    auto *f = new FilaDeCausa(fila, rotulos_.value(fila.idMateria().value_or(QString()), Rotulos()), deDonde_,
                              numeros_, favorita, conEstrella_, this);
    connect(f, &FilaDeCausa::alternarFavorita, this, [this, numero = fila.causa()] { emit alternarFavorita(numero); });
    f->installEventFilter(this);
    f->show();
    hechas_.insert(indice, f);
    return f;
}

void ListaDeCausas::quitarTodas()
{
    for (FilaDeCausa *f : std::as_const(hechas_)) {
        f->hide();
        f->deleteLater(); // a tap of it may be running
        f->removeEventFilter(this);
    }
    hechas_.clear();
}

void ListaDeCausas::colocar(std::optional<qsizetype> hasta)
{
    const int ancho = width();
    if (ancho <= 0 || !isVisible())
        return;
    if (colocando_) {
        pedirColocar(); // a scroll caused by this very placing: once it is done
        return;
    }
    const QScopedValueRollback<bool> colocando(colocando_, true);
    seguirLaVista();
    // The part of the list in view, and as much again above and below.
    QRect vista = rect();
    if (vista_)
        vista = QRect(mapFrom(vista_->viewport(), QPoint(0, 0)), vista_->viewport()->size());
    const int margen = std::max(vista.height(), 200);
    const int desde = vista.top() - margen;
    const int hastaY = vista.bottom() + margen;

    // A copy: building and measuring rows asks the list's height for other widths,
    // which adds to the map.
    const int k = clave(ancho);
    QList<int> medidas = alturas_.value(k);
    medidas.resize(filas_.size(), -1);
    const int supuesto = estimado(k);
    QSet<qsizetype> cerca;
    int y = 0;
    for (qsizetype i = 0; i < filas_.size(); ++i) {
        int alto = medidas[i] >= 0 ? medidas[i] : supuesto;
        const bool enVista = (y + alto >= desde && y <= hastaY) || (hasta && *hasta == i);
        if (enVista) {
            FilaDeCausa *f = hechas_.value(i);
            if (!f)
                f = construir(i);
            alto = f->heightForWidth(ancho);
            medidas[i] = alto;
            f->setGeometry(0, y, ancho, alto);
            cerca.insert(i);
        }
        y += alto + kEntreFilas;
    }
    alturas_.insert(k, medidas);
    for (auto it = hechas_.begin(); it != hechas_.end();) {
        if (cerca.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->removeEventFilter(this);
        it.value()->hide();
        it.value()->deleteLater();
        it = hechas_.erase(it);
    }
    if (y != altoAnterior_) {
        altoAnterior_ = y;
        updateGeometry();
    }
}
