#include "app_quira/piezas/capas.h"

#include <QChildEvent>
#include <QWidget>

namespace capas {

ColumnaConAncho::ColumnaConAncho(QWidget *w) : QVBoxLayout(w)
{
    // A part is polished as it first shows, before it lays itself out.
    w->installEventFilter(this);
}

bool ColumnaConAncho::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::ChildPolished && objeto == parentWidget())
        if (QObject *hijo = static_cast<QChildEvent *>(evento)->child(); hijo->isWidgetType())
            darAncho(static_cast<QWidget *>(hijo));
    return QVBoxLayout::eventFilter(objeto, evento);
}

void ColumnaConAncho::darAncho(QWidget *parte)
{
    // Only a part never placed, in a column already shown, that the column gives its
    // whole width.
    if (parte->isWindow() || parte->testAttribute(Qt::WA_Resized) || !parentWidget()->isVisible())
        return;
    const int i = indexOf(parte);
    const int ancho = contentsRect().width();
    if (i < 0 || ancho <= 0 || (itemAt(i)->alignment() & Qt::AlignHorizontal_Mask))
        return;
    parte->resize(std::min(ancho, parte->maximumWidth()), parte->height());
}

} // namespace capas
