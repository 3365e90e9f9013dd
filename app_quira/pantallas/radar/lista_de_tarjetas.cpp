#include "app_quira/pantallas/radar/lista_de_tarjetas.h"

#include "app_quira/pantallas/radar/tarjeta_de_causa.h"
#include "app_quira/piezas/foco.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>

#include <climits>

namespace {

constexpr int kAltoSupuesto = 220;
const char *const kClave = "claveDeLaCausa";

} // namespace

ListaDeTarjetas::ListaDeTarjetas(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

ListaDeTarjetas::~ListaDeTarjetas()
{
    for (TarjetaDeCausa *t : std::as_const(tarjetas_))
        t->removeEventFilter(this);
}

void ListaDeTarjetas::poner(const QList<RadarCausa> &causas, const QList<qsizetype> &mostradas, bool puedeDejar)
{
    const bool mismas = causas == causasPuestas_;
    if (mismas && mostradas == mostradas_ && puedeDejar == puedeDejar_)
        return; // the dashboard read again as it was: every card stays as it is
    puedeDejar_ = puedeDejar;
    if (!mismas) {
        // A case's key is its number and how many times it came before: a list that
        // repeats a number still has a card for each.
        claves_.clear();
        claves_.reserve(causas.size());
        QHash<QString, int> vistas;
        QHash<QString, RadarCausa> nuevas;
        nuevas.reserve(causas.size());
        for (const RadarCausa &c : causas) {
            const QString clave = c.idJuicio() + u'#' + QString::number(vistas[c.idJuicio()]++);
            claves_.append(clave);
            nuevas.insert(clave, c);
        }
        causas_ = std::move(nuevas);
        causasPuestas_ = causas;
    }
    for (auto it = tarjetas_.begin(); it != tarjetas_.end();) {
        const auto c = causas_.constFind(it.key());
        if (c == causas_.constEnd()) {
            it.value()->removeEventFilter(this);
            it.value()->hide();
            it.value()->deleteLater(); // its own tap may be running
            alturas_.remove(it.key());
            it = tarjetas_.erase(it);
            continue;
        }
        it.value()->setCausa(*c);
        it.value()->setPuedeDejar(puedeDejar);
        ++it;
    }
    mostradas_ = mostradas;
    orden_.clear();
    orden_.reserve(mostradas.size());
    for (qsizetype i : mostradas)
        orden_.append(claves_.at(i));
    encadenadas_ = false;
    altoAnterior_ = -1;
    colocar();
    updateGeometry();
}

QList<TarjetaDeCausa *> ListaDeTarjetas::construidas() const
{
    QList<TarjetaDeCausa *> r;
    for (const QString &clave : orden_)
        if (TarjetaDeCausa *t = tarjetas_.value(clave))
            r.append(t);
    return r;
}

int ListaDeTarjetas::supuesto() const
{
    if (alturas_.isEmpty())
        return kAltoSupuesto;
    qint64 suma = 0;
    for (int a : alturas_)
        suma += a;
    return int(suma / alturas_.size());
}

int ListaDeTarjetas::altoDe(const QString &clave, TarjetaDeCausa *t, int ancho)
{
    if (const auto a = alturas_.constFind(clave); a != alturas_.constEnd())
        return *a;
    const int alto = t->hasHeightForWidth() ? t->heightForWidth(ancho) : t->sizeHint().height();
    alturas_.insert(clave, alto);
    return alto;
}

int ListaDeTarjetas::heightForWidth(int ancho) const
{
    if (orden_.isEmpty())
        return 0;
    // The list is placed at one width; the layouts around it ask at others too, and
    // measuring every card for each of those would cost the whole list each time.
    if (altoAnterior_ >= 0)
        return altoAnterior_;
    const int s = supuesto();
    qint64 total = 0;
    for (const QString &clave : orden_) {
        TarjetaDeCausa *t = tarjetas_.value(clave);
        total += (t ? (t->hasHeightForWidth() ? t->heightForWidth(ancho) : t->sizeHint().height()) : s)
                 + kEntreTarjetas;
    }
    return int(total - kEntreTarjetas);
}

QSize ListaDeTarjetas::sizeHint() const
{
    return {0, heightForWidth(width() > 0 ? width() : 600)};
}

void ListaDeTarjetas::resizeEvent(QResizeEvent *)
{
    colocar();
}

void ListaDeTarjetas::moveEvent(QMoveEvent *)
{
    pedirColocar(); // what stands above it changed: another part of it is in view
}

void ListaDeTarjetas::showEvent(QShowEvent *)
{
    seguirLaVista();
    pedirColocar();
}

bool ListaDeTarjetas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::LayoutRequest && objeto->property(kClave).isValid()) {
        // A built card changed its height.
        alturas_.remove(objeto->property(kClave).toString());
        pedirColocar();
    } else if (evento->type() == QEvent::Resize && vista_ && objeto == vista_->viewport()) {
        pedirColocar();
    }
    return QWidget::eventFilter(objeto, evento);
}

void ListaDeTarjetas::seguirLaVista()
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

void ListaDeTarjetas::pedirColocar()
{
    if (pendiente_)
        return;
    pendiente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pendiente_ = false;
            colocar();
        },
        Qt::QueuedConnection);
}

TarjetaDeCausa *ListaDeTarjetas::construir(const QString &clave, const RadarCausa &causa)
{
    auto *t = new TarjetaDeCausa(causa, puedeDejar_, this);
    t->setProperty(kClave, clave);
    connect(t, &TarjetaDeCausa::abrir, this, [this, t] { emit abrir(t->causa()); });
    connect(t, &TarjetaDeCausa::alternarSilencio, this, [this, t] { emit alternarSilencio(t->causa()); });
    connect(t, &TarjetaDeCausa::dejar, this, [this, t] { emit dejar(t->causa().idJuicio()); });
    t->installEventFilter(this);
    tarjetas_.insert(clave, t);
    encadenadas_ = false;
    return t;
}

void ListaDeTarjetas::colocar()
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
    if (ancho != anchoMedido_) {
        alturas_.clear();
        anchoMedido_ = ancho;
    }
    // Cards are built down to one screen below the view.
    int limite = INT_MAX;
    if (vista_) {
        const int alto = vista_->viewport()->height();
        limite = mapFrom(vista_->viewport(), QPoint(0, 0)).y() + 2 * std::max(alto, 200);
    }
    QSet<TarjetaDeCausa *> puestas;
    puestas.reserve(tarjetas_.size());
    const int estimado = supuesto();
    int y = 0;
    for (const QString &clave : std::as_const(orden_)) {
        TarjetaDeCausa *t = tarjetas_.value(clave);
        if (!t && y <= limite)
            t = construir(clave, causas_.value(clave));
        int alto;
        if (t) {
            alto = altoDe(clave, t, ancho);
            const QRect lugar(0, y, ancho, alto);
            if (t->geometry() != lugar)
                t->setGeometry(lugar);
            if (t->isHidden())
                t->show();
            puestas.insert(t);
        } else {
            alto = estimado;
        }
        y += alto + kEntreTarjetas;
    }
    if (!orden_.isEmpty())
        y -= kEntreTarjetas;
    for (TarjetaDeCausa *t : std::as_const(tarjetas_))
        if (!puestas.contains(t) && !t->isHidden())
            t->hide();
    if (!encadenadas_)
        encadenar();
    if (y != altoAnterior_) {
        altoAnterior_ = y;
        updateGeometry();
    }
}

// Cards are built after the rest of the page, some only as the view nears them,
// and each new widget joins the end of the window's Tab order: they go where the
// list stands, after the control before it, in the order they show.
void ListaDeTarjetas::encadenar()
{
    encadenadas_ = true;
    QWidget *previo = previousInFocusChain();
    while (previo != this && (previo->focusPolicy() == Qt::NoFocus || isAncestorOf(previo)))
        previo = previo->previousInFocusChain();
    if (previo == this)
        return; // nothing before the list takes the focus
    for (const QString &clave : std::as_const(orden_))
        if (TarjetaDeCausa *t = tarjetas_.value(clave)) {
            QWidget::setTabOrder(previo, t);
            previo = foco::trasDe(t, t);
        }
}
