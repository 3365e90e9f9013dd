#include "app_quira/piezas/foco.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace foco {

namespace {

bool alcanzable(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

} // namespace

QWidget *siguiente(QWidget *desde)
{
    for (QWidget *w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain())
        if (w->window() == desde->window() && alcanzable(w))
            return w;
    return nullptr;
}

void alPrimero(QWidget *dentro)
{
    QTimer::singleShot(0, dentro, [yo = QPointer<QWidget>(dentro)] {
        if (!yo || !yo->isVisible())
            return;
        // A field first, else the first control (a list of buttons).
        QWidget *primero = nullptr;
        for (QWidget *w = yo->nextInFocusChain(); w && w != yo; w = w->nextInFocusChain()) {
            if (!yo->isAncestorOf(w) || !alcanzable(w))
                continue;
            if (w->inherits("QLineEdit") || w->inherits("QTextEdit")) {
                primero = w;
                break;
            }
            if (!primero)
                primero = w;
        }
        if (primero)
            primero->setFocus(Qt::OtherFocusReason);
    });
}

QWidget *trasDe(QWidget *antes, QWidget *dentro)
{
    // In the order they were put inside, as they show: widgets made apart and then
    // laid out come in the chain in the order they were made.
    QWidget *previo = antes;
    for (QWidget *w : dentro->findChildren<QWidget *>()) {
        if (w->focusPolicy() == Qt::NoFocus && !w->inherits("Pulsable"))
            continue; // a Pulsable takes the focus once it has an action
        // Qt leaves a widget that takes no focus where it is: such a Pulsable is
        // given it for the move.
        const Qt::FocusPolicy dePrevio = previo->focusPolicy(), deW = w->focusPolicy();
        previo->setFocusPolicy(dePrevio == Qt::NoFocus ? Qt::TabFocus : dePrevio);
        w->setFocusPolicy(deW == Qt::NoFocus ? Qt::TabFocus : deW);
        QWidget::setTabOrder(previo, w);
        previo->setFocusPolicy(dePrevio);
        w->setFocusPolicy(deW);
        previo = w;
    }
    return previo;
}

} // namespace foco
