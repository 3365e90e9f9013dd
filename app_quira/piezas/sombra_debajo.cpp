/*
 * Keeps a shadow widget in step with a box it does not contain. Event filters on the box and on
 * each ancestor up to `sobre` re-run seguir whenever one of them moves, resizes, shows or hides.
 * seguir maps the box into `sobre`, grows that rectangle by the shadow's reach, copies the box's
 * visibility and lowers the widget beneath its siblings. The shadow is read through a callback on
 * every call, so a theme change shows up at the next paint.
 */
#include "app_quira/piezas/sombra_debajo.h"

#include "app_quira/piezas/sombra.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

SombraDebajo::SombraDebajo(QWidget *caja, QWidget *sobre, Esquinas esquinas, std::function<const Sombra &()> sombra)
    : QWidget(sobre), caja_(caja), esquinas_(esquinas), sombra_(std::move(sombra))
{
    // Presses pass through the shadow to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The box moves when it or any piece between it and `sobre` moves.
    for (QWidget *w = caja; w && w != sobre; w = w->parentWidget())
        w->installEventFilter(this);
    seguir();
}

QMargins SombraDebajo::alcance() const
{
    const QMarginsF m = sombra::alcance(sombra_());
    // Each side is rounded up to whole pixels, so the blurred edge is never cut off.
    return QMargins(int(std::ceil(m.left())), int(std::ceil(m.top())), int(std::ceil(m.right())),
                    int(std::ceil(m.bottom())));
}

void SombraDebajo::seguir()
{
    // `caja_` becomes null once the box is destroyed; the shadow then stops following and paints
    // nothing.
    if (!caja_)
        return;
    setGeometry(QRect(caja_->mapTo(parentWidget(), QPoint()), caja_->size()).marginsAdded(alcance()));
    setVisible(caja_->isVisible());
    // Lowering again on every update keeps pieces added to `sobre` later still above the shadow.
    lower();
}

bool SombraDebajo::eventFilter(QObject *, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        seguir();
        break;
    default:
        break;
    }
    // Returning false lets every event reach the box as usual.
    return false;
}

void SombraDebajo::paintEvent(QPaintEvent *)
{
    if (!caja_)
        return;
    QPainter p(this);
    const QMargins m = alcance();
    // The box sits at the top-left reach inside this widget, undoing the margins that seguir
    // added.
    sombra::pintar(p, QRectF(m.left(), m.top(), caja_->width(), caja_->height()), esquinas_, sombra_());
}
