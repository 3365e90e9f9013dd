#pragma once

#include "app_quira/piezas/boton_magenta.h"

class QGraphicsOpacityEffect;

// The radar's magenta button: the landed primary button, compact or not, with a
// plus before its text or not, at the full width or as wide as its content; dimmed
// to half and inert while it has nothing to do.
class BotonDelRadar : public BotonMagenta
{
    Q_OBJECT

public:
    struct Forma
    {
        bool compacto = false;
        bool conMas = false;
        bool centrado = false;
    };

    BotonDelRadar(const QString &texto, std::function<void()> alTocar, Forma forma);

    void setHabilitado(bool habilitado);

private:
    QGraphicsOpacityEffect *opacidad_;
};
