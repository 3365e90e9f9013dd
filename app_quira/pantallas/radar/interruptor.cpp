/*
 * Draws a pill switch whose knob position `posicion_` runs from 0 to 1 and is eased by a 150 ms
 * animation, while the checked state changes only through `setEncendido`. A click emits `pedido`
 * with the opposite state and leaves the button as it was, because `nextCheckState` does nothing.
 * Painting blends the track and knob colours by `posicion_`.
 */
#include "app_quira/pantallas/radar/interruptor.h"

#include "app_quira/tema/colores.h"
#include "app_quira/tema/movimiento.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kCambioMs = 150;
constexpr qreal kPerilla = 18;
constexpr qreal kHolgura = 3;
} // namespace

Interruptor::Interruptor(bool encendido, const QString &etiqueta, QWidget *parent)
    : QAbstractButton(parent), posicion_(encendido ? 1 : 0), animacion_(new QVariantAnimation(this))
{
    setCheckable(true);
    setChecked(encendido);
    setAccessibleName(etiqueta);
    setText(etiqueta); // read by tooltips and the accessible name alike, never drawn
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kAncho, kAlto);
    animacion_->setDuration(kCambioMs);
    animacion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animacion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        posicion_ = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { emit pedido(!isChecked()); });
}

void Interruptor::setEncendido(bool encendido)
{
    // Repeating the current state does nothing, so an echo from the owner does not restart the
    // animation.
    if (encendido == isChecked())
        return;
    setChecked(encendido);
    animacion_->stop();
    const qreal destino = encendido ? 1 : 0;
    // When hidden or under reduced motion, the knob jumps straight to its end.
    if (movimiento::reducido() || !isVisible()) {
        posicion_ = destino;
        update();
        return;
    }
    // Starting from the current position lets a reversal midway carry on from where the knob
    // stands.
    animacion_->setStartValue(posicion_);
    animacion_->setEndValue(destino);
    animacion_->start();
}

QSize Interruptor::sizeHint() const
{
    return {kAncho, kAlto};
}

void Interruptor::nextCheckState()
{
    // The owner decides: see `pedido`.
}

bool Interruptor::hitButton(const QPoint &punto) const
{
    return rect().contains(punto);
}

void Interruptor::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = posicion_;
    // Linear blend per channel: at t = 0.5, black and white give mid-grey.
    const auto mezcla = [t](const QColor &a, const QColor &b) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
    };
    // The track: tinted and bordered when off, magenta without a border when on.
    const QRectF pista = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor borde = c.borde;
    borde.setAlphaF(borde.alphaF() * (1 - t));
    p.setPen(hasFocus() ? QPen(c.acento, 1.5) : QPen(borde, 1));
    p.setBrush(mezcla(c.tinte, magentaDeMarca));
    p.drawRoundedRect(pista, pista.height() / 2, pista.height() / 2);
    // The knob, 3 from the end it rests at.
    const qreal x = kHolgura + (width() - 2 * kHolgura - kPerilla) * t;
    p.setPen(Qt::NoPen);
    p.setBrush(mezcla(c.borde, Qt::white));
    p.drawEllipse(QRectF(x, (height() - kPerilla) / 2, kPerilla, kPerilla));
}
