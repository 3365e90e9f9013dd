/*
 * Wraps one child in a column with no margins or spacing, and adds up a top inset from every
 * ConVentana above a given widget.
 */
#include "app_quira/piezas/con_ventana.h"

#include <QVBoxLayout>

ConVentana::ConVentana(QWidget *child, QWidget *parent) : QWidget(parent), child_(child)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    if (child_)
        capa->addWidget(child_);
}

QMargins ConVentana::zonaSegura(const QWidget *w)
{
    QMargins m;
    // The walk starts at the parent, so a ConVentana passed as `w` adds nothing for itself.
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (qobject_cast<const ConVentana *>(p))
            m.setTop(m.top() + kArriba);
    }
    return m;
}
