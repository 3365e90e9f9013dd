/*
 * Draws a pull-to-refresh indicator over a scroll area and turns input on it into a refresh
 * request. An event filter on the view and its viewport turns an upward wheel at the top, or a
 * left-button drag begun at the top, into a pull from 0 to 1 through `tirar`. A full pull calls
 * `empezar`, which shows a spinning arc and emits `refrescar` once. The owner calls `terminar` to
 * hide it. `calma_` drops an unfinished wheel pull after a pause, and `girando_` blocks further
 * pulls while a refresh runs.
 */
#include "app_quira/pantallas/radar/tirar_para_refrescar.h"

#include "app_quira/tema/colores.h"
#include "app_quira/tema/movimiento.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace {
// After a pause this long with no wheel, the wheel pull is dropped.
constexpr int kCalmaMs = 350;
// The time for one turn of the arc.
constexpr int kVueltaMs = 900;
// The gap, in pixels, between the viewport top and a fully pulled indicator.
constexpr int kArriba = 10;
} // namespace

TirarParaRefrescar::TirarParaRefrescar(QAbstractScrollArea *vista)
    : QWidget(vista), vista_(vista), giro_(new QVariantAnimation(this))
{
    // Mouse events pass through it, so it never covers the list's own input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
    setAccessibleName(QStringLiteral("Actualizando"));
    hide();
    giro_->setStartValue(0.0);
    giro_->setEndValue(360.0);
    giro_->setDuration(kVueltaMs);
    // A count of -1 loops until `terminar` stops it.
    giro_->setLoopCount(-1);
    connect(giro_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        angulo_ = v.toReal();
        update();
    });
    calma_.setSingleShot(true);
    calma_.setInterval(kCalmaMs);
    connect(&calma_, &QTimer::timeout, this, [this] {
        rueda_ = 0;
        soltar();
    });
    // The view is watched for resizes and the viewport for input.
    vista->installEventFilter(this);
    vista->viewport()->installEventFilter(this);
}

bool TirarParaRefrescar::arriba() const
{
    // At the top when the scroll bar sits at its minimum. Without a view it is never at the top.
    return vista_ && vista_->verticalScrollBar()->value() <= vista_->verticalScrollBar()->minimum();
}

void TirarParaRefrescar::empezar()
{
    // Calls while spinning are ignored, so each refresh emits `refrescar` once.
    if (girando_)
        return;
    girando_ = true;
    progreso_ = 1;
    rueda_ = 0;
    desde_.reset();
    calma_.stop();
    colocar();
    show();
    raise();
    // With reduced motion the arc does not turn and stays at its spinning sweep.
    if (!movimiento::reducido())
        giro_->start();
    update();
    emit refrescar();
}

void TirarParaRefrescar::terminar()
{
    if (!girando_)
        return;
    girando_ = false;
    giro_->stop();
    progreso_ = 0;
    hide();
}

void TirarParaRefrescar::tirar(qreal progreso)
{
    if (girando_)
        return;
    // A pull of 1 or more starts the refresh at once.
    progreso_ = std::clamp(progreso, 0.0, 1.0);
    if (progreso_ >= 1) {
        empezar();
        return;
    }
    colocar();
    setVisible(progreso_ > 0);
    raise();
    update();
}

void TirarParaRefrescar::soltar()
{
    if (girando_)
        return;
    progreso_ = 0;
    hide();
}

void TirarParaRefrescar::colocar()
{
    if (!vista_)
        return;
    const QRect marco = vista_->viewport()->geometry();
    // The indicator slides down as the pull grows. At a pull of 0.5 the offset is -12, so it sits
    // at `kArriba` minus 12, that is 2 px above the viewport top.
    const int bajada = girando_ ? 0 : int((progreso_ - 1) * 24);
    move(marco.x() + (marco.width() - width()) / 2, marco.y() + kArriba + bajada);
}

bool TirarParaRefrescar::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only these events are looked at: the view sends others while it is destroyed.
    switch (evento->type()) {
    case QEvent::Resize:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    if (!vista_)
        return false;
    if (objeto == vista_) {
        if (evento->type() == QEvent::Resize)
            colocar();
        return false;
    }
    switch (evento->type()) {
    case QEvent::Wheel: {
        const auto *rueda = static_cast<QWheelEvent *>(evento);
        // Pixel deltas are doubled and used only when there is no angle delta.
        const int dy = rueda->angleDelta().y() ? rueda->angleDelta().y() : rueda->pixelDelta().y() * 2;
        if (dy > 0 && arriba()) {
            rueda_ += dy;
            calma_.start();
            tirar(qreal(rueda_) / kRueda);
            // The upward wheel at the top is eaten here and becomes pull.
            return true;
        }
        // Any downward wheel cancels the pull.
        if (dy < 0) {
            rueda_ = 0;
            soltar();
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto *m = static_cast<QMouseEvent *>(evento);
        if (m->button() == Qt::LeftButton && arriba())
            desde_ = int(m->globalPosition().y());
        break;
    }
    case QEvent::MouseMove:
        if (desde_) {
            const auto *m = static_cast<QMouseEvent *>(evento);
            // The distance dragged down from the press. Dragging up gives a negative pull, which
            // clamps to 0 and hides.
            tirar(qreal(int(m->globalPosition().y()) - *desde_) / kArrastre);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (desde_) {
            desde_.reset();
            soltar();
        }
        break;
    default:
        break;
    }
    return false;
}

void TirarParaRefrescar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caja = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(Colores::de().borde, 1));
    p.setBrush(Colores::de().superficie);
    p.drawEllipse(caja);
    // The arc grows with the pull, and turns while the refresh runs.
    const QRectF arco = caja.adjusted(9, 9, -9, -9);
    QPen pluma(magentaDeMarca, 2.5);
    pluma.setCapStyle(Qt::RoundCap);
    p.setPen(pluma);
    // The sweep is 300 degrees times the pull while pulling, and 270 while spinning.
    const qreal barrido = girando_ ? 270 : 300 * progreso_;
    // Qt counts angles in sixteenths of a degree. The arc starts at 90 degrees minus the turn, and
    // the negative span draws it clockwise.
    p.drawArc(arco, int((90 - angulo_) * 16), int(-barrido * 16));
}
