/*
 * Turns a chevron's angle toward a target over an eased animation, keeping the angle reached so
 * far in `angulo_` and emitting `cambio` on each running step and at the end; `de` ties a turn to
 * an icon so every `cambio` redraws it.
 */
#include "app_quira/piezas/giro.h"
#include "app_quira/marca/svg.h"
#include "app_quira/tema/movimiento.h"

#include <QVariantAnimation>

Giro::Giro(qreal angulo, int ms, QObject *parent) : QObject(parent), angulo_(angulo), animacion_(new QVariantAnimation(this))
{
    animacion_->setDuration(ms);
    animacion_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animacion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // Setting the ends of a stopped animation tells a value too: not a step.
        if (!girando())
            return;
        angulo_ = v.toReal();
        emit cambio();
    });
    connect(animacion_, &QVariantAnimation::finished, this, &Giro::cambio);
}

Giro *Giro::de(Svg *icono, qreal angulo, int ms)
{
    auto *g = new Giro(angulo, ms, icono);
    // Drawn at the starting angle at once, before any `cambio` arrives.
    icono->setGiro(angulo);
    connect(g, &Giro::cambio, icono, [icono, g] { icono->setGiro(g->angulo()); });
    return g;
}

bool Giro::girando() const
{
    return animacion_->state() == QAbstractAnimation::Running;
}

void Giro::girar(qreal hasta, bool conMovimiento)
{
    // A turn already running stops, so the new one starts from the angle it had reached.
    animacion_->stop();
    if (!conMovimiento || movimiento::reducido() || hasta == angulo_) {
        angulo_ = hasta;
        emit cambio();
        return;
    }
    animacion_->setStartValue(angulo_);
    animacion_->setEndValue(hasta);
    animacion_->start();
}
