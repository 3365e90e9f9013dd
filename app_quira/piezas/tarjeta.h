#pragma once

#include "app_quira/piezas/caja.h"

// A card of a detail page: the surface colour, a one-pixel border (`Colores.borde`
// unless given) and corners of 12.
class Tarjeta : public Caja
{
    Q_OBJECT

public:
    Tarjeta(QWidget *hijo, std::optional<Tinta> colorDelBorde, const QMargins &relleno, QWidget *parent = nullptr);
};
