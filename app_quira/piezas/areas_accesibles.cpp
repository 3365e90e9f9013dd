/*
 * Gives each scrolling area an accessible interface that works out its children again on every
 * request: the viewport, the containers of the visible scroll bars, and the visible corner widget.
 * Any index, point or child outside that list yields null or -1. `instalar` registers the factory
 * once, and Qt then builds this interface for the scrolling-area classes it matches.
 */
#include "app_quira/piezas/areas_accesibles.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

namespace {

class AreaAccesible : public QAccessibleWidget
{
public:
    explicit AreaAccesible(QAbstractScrollArea *area) : QAccessibleWidget(area, QAccessible::Client) {}

    // The count and every lookup rebuild the list, so an index counted a moment ago is checked
    // against the children as they are now.
    int childCount() const override { return int(hijos().size()); }

    QAccessibleInterface *child(int indice) const override
    {
        const QWidgetList h = hijos();
        return indice >= 0 && indice < h.size() ? QAccessible::queryAccessibleInterface(h.at(indice)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        // -1 for a null interface or for an object that is not among the current children.
        return hijo ? int(hijos().indexOf(qobject_cast<QWidget *>(hijo->object()))) : -1;
    }

    // Matches the point, in screen coordinates, against each child's global rectangle in list
    // order. A hidden area has none.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!area()->isVisible())
            return nullptr;
        for (QWidget *h : hijos())
            if (QRect(h->mapToGlobal(QPoint(0, 0)), h->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(h);
        return nullptr;
    }

private:
    QAbstractScrollArea *area() const { return static_cast<QAbstractScrollArea *>(widget()); }

    // The children Qt's own interface gives, in its order.
    QWidgetList hijos() const
    {
        QWidgetList r;
        if (QWidget *v = area()->viewport())
            r.append(v);
        for (QScrollBar *barra : {area()->horizontalScrollBar(), area()->verticalScrollBar()})
            if (barra && barra->isVisible())
                r.append(barra->parentWidget());
        if (QWidget *esquina = area()->cornerWidget(); esquina && esquina->isVisible())
            r.append(esquina);
        return r;
    }
};

// Asked along a widget's classes from its own up: the kinds Qt gives a richer
// interface of their own (text views, item views) are answered before these.
QAccessibleInterface *fabrica(const QString &clase, QObject *objeto)
{
    // Any other class name gets null, so Qt moves on to the next class or factory.
    if (clase != QLatin1String("QScrollArea") && clase != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    auto *area = qobject_cast<QAbstractScrollArea *>(objeto);
    return area ? new AreaAccesible(area) : nullptr;
}

} // namespace

void areas_accesibles::instalar()
{
    // The static initialiser runs `installFactory` exactly once, even with concurrent calls.
    static const bool instalado = (QAccessible::installFactory(fabrica), true);
    Q_UNUSED(instalado);
}
