/*
 * Draws the 3-wide bar on its owner's left edge, clipped to corners of 10, refitting and rising
 * above its siblings on each resize of the owner.
 */
#include "app_quira/pantallas/normativa/barra_izquierda.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

BarraIzquierda::BarraIzquierda(QWidget *dueno, Tinta color) : QWidget(dueno), color_(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    dueno->installEventFilter(this);
    setGeometry(dueno->rect());
    raise();
}

bool BarraIzquierda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parent() && evento->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // Returns false, so the owner still gets each event.
    return false;
}

void BarraIzquierda::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(rect()), 10, 10);
    p.setClipPath(forma);
    p.fillRect(QRectF(0, 0, 3, height()), color_.actual());
}
