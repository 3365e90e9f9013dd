#pragma once

#include "app_quira/piezas/pulsable.h"

class Dictado;
class QVariantAnimation;

// The composer's microphone button: it starts dictation, and while the recognizer
// listens it shows a stop mark that pulses and stops it.
class BotonDeDictar : public Pulsable
{
    Q_OBJECT

public:
    explicit BotonDeDictar(Dictado *dictado, QWidget *parent = nullptr);

    // The icon's opacity now: 1 at rest, down to 0.55 in the middle of each beat.
    qreal opacidad() const;
    bool late() const;

private:
    class Icono;

    void actualizar();

    Dictado *dictado_;
    Icono *icono_;
    QVariantAnimation *latido_;
};
