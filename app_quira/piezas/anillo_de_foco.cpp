/*
 * Draws the keyboard focus ring. `seMuestra` filters focus reasons, and `pintar` draws a 2-pixel
 * accent outline with rounded corners. `AnilloDeFoco` is a child of its control that ignores the
 * mouse and watches the control's events through a filter: it covers and shows on a qualifying
 * FocusIn, hides on FocusOut and follows every resize.
 */
#include "app_quira/piezas/anillo_de_foco.h"

#include "app_quira/tema/colores.h"

#include <QEvent>
#include <QFocusEvent>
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
    // Inset by 1 because the 2-pixel pen is centred on the path, so the stroke stays inside `r`.
    pintor.drawRoundedRect(r.adjusted(1, 1, -1, -1), radio, radio);
    pintor.restore();
}

} // namespace anillo_de_foco

AnilloDeFoco::AnilloDeFoco(QWidget *control) : QWidget(control)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
}

bool AnilloDeFoco::eventFilter(QObject *objeto, QEvent *evento)
{
    // Reacts only to the control's own events.
    if (objeto != parent())
        return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (anillo_de_foco::seMuestra(static_cast<QFocusEvent *>(evento)->reason())) {
            setGeometry(parentWidget()->rect());
            raise(); // above the children made after it
            show();
        }
        break;
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::Resize:
        setGeometry(parentWidget()->rect());
        break;
    default:
        break;
    }
    // Always false, so the control still receives every event it filters.
    return false;
}

void AnilloDeFoco::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    anillo_de_foco::pintar(p, rect());
}
