/*
 * Passes the surface colour, the given border or `Colores::borde`, and corners of 12 to `Caja`.
 */
#include "app_quira/piezas/tarjeta.h"

Tarjeta::Tarjeta(QWidget *hijo, std::optional<Tinta> colorDelBorde, const QMargins &relleno, QWidget *parent)
    : Caja(hijo, &Colores::superficie, colorDelBorde.value_or(&Colores::borde), 12, relleno, parent)
{
}
