#pragma once

#include <QRectF>
#include <Qt>

class QPainter;

// The ring that shows which control holds the keyboard focus, alike on every control.
namespace anillo_de_foco {

// Whether a focus that came this way shows the ring: from the keyboard, or given back
// where the keyboard left it; not from a click, a popup or the window coming back.
bool seMuestra(Qt::FocusReason razon);

// Draws the ring along the inside of `r`.
void pintar(QPainter &pintor, const QRectF &r, qreal radio = 8);

} // namespace anillo_de_foco
