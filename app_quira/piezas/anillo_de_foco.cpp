#include "app_quira/piezas/anillo_de_foco.h"

#include "app_quira/tema/colores.h"

#include <QPainter>

namespace anillo_de_foco {

bool seMuestra(Qt::FocusReason razon)
{
    return razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason || razon == Qt::ShortcutFocusReason
        || razon == Qt::OtherFocusReason;
}

void pintar(QPainter &pintor, const QRectF &r, qreal radio)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Colores::de().acento, 2));
    pintor.setBrush(Qt::NoBrush);
    pintor.drawRoundedRect(r.adjusted(1, 1, -1, -1), radio, radio);
    pintor.restore();
}

} // namespace anillo_de_foco
