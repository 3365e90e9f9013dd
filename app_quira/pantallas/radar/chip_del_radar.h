#pragma once

#include "app_quira/piezas/pulsable.h"

class Caja;
class TextoAcotado;

// A chip of the dashboard's group row: filled with magenta while chosen.
class ChipDelRadar : public Pulsable
{
    Q_OBJECT

public:
    ChipDelRadar(const QString &texto, std::function<void()> alTocar);

    void setElegido(bool elegido);

private:
    TextoAcotado *texto_;
    Caja *caja_;
};
