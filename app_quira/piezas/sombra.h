#pragma once

#include "app_quira/piezas/caja.h"
#include "app_quira/tema/colores.h"

class QPainter;

namespace sombra {

// Paints the blurred shadow that a box of `esquinas` over `caja` casts: its colour,
// moved by the offset, grown by the extension and blurred as a Gaussian whose blur
// radius is `difuminado`. The pictures are cached by size and look.
void pintar(QPainter &pintor, const QRectF &caja, const Esquinas &esquinas, const Sombra &sombra);

// How far the shadow reaches beyond the box on each side, offset included.
QMarginsF alcance(const Sombra &sombra);

} // namespace sombra
