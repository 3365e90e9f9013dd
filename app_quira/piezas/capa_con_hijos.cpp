/*
 * Keeps the item list, the height-for-width cache and the window's size class for the app's own
 * layouts, and leaves measuring and placing to the subclass's `alto` and `colocar`.
 * `heightForWidth` answers from the cache or asks `alto` for the width inside the margins.
 * `addItem` and `takeAt` go through `invalidate`, which empties the cache. `setGeometry` hooks the
 * window's resize once, then checks the class and places the items.
 */
#include "app_quira/piezas/capa_con_hijos.h"

#include "app_quira/tema/tamano.h"

#include <QPointer>
#include <QWidget>

CapaConHijos::CapaConHijos(QWidget *padre) : QLayout(padre)
{
    setContentsMargins(0, 0, 0, 0);
}

CapaConHijos::~CapaConHijos()
{
    // The layout owns its items, so they are deleted with it.
    qDeleteAll(hijos_);
}

void CapaConHijos::addItem(QLayoutItem *item)
{
    hijos_.append(item);
    invalidate();
}

int CapaConHijos::count() const
{
    return int(hijos_.size());
}

QLayoutItem *CapaConHijos::itemAt(int indice) const
{
    return hijos_.value(indice);
}

QLayoutItem *CapaConHijos::takeAt(int indice)
{
    // An index out of range gives null, and nothing is invalidated.
    if (indice < 0 || indice >= hijos_.size())
        return nullptr;
    QLayoutItem *item = hijos_.takeAt(indice);
    invalidate();
    return item;
}

int CapaConHijos::heightForWidth(int ancho) const
{
    if (const std::optional<int> visto = alturas_.de(ancho))
        return *visto;
    const QMargins m = contentsMargins();
    // For example, width 300 with left and right margins of 10 asks `alto(280)`; a width narrower
    // than both margins asks `alto(0)`.
    const int a = alto(std::max(0, ancho - m.left() - m.right())) + m.top() + m.bottom();
    alturas_.recordar(ancho, a);
    return a;
}

void CapaConHijos::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    if (sigueLaVentana_ && !seguida_ && parentWidget()) {
        seguida_ = true;
        // The resize callback can outlive the layout, so it only checks the class while the layout
        // still exists.
        QPointer<CapaConHijos> yo(this);
        tamano::alCambiarLaVentana(parentWidget(), [yo] {
            if (yo)
                yo->revisarLaClase();
        });
    }
    revisarLaClase();
    colocar(contentsRect());
}

void CapaConHijos::invalidate()
{
    alturas_.olvidar();
    QLayout::invalidate();
}

void CapaConHijos::revisarLaClase()
{
    const int clase = claseDeVentana();
    // The first check only records the class: nothing has been measured for an earlier class, so
    // nothing needs redoing.
    const bool primera = claseUsada_ < 0;
    if (clase == claseUsada_)
        return;
    claseUsada_ = clase;
    if (primera)
        return;
    invalidate();
    if (parentWidget())
        parentWidget()->updateGeometry();
}

QList<QLayoutItem *> CapaConHijos::visibles() const
{
    QList<QLayoutItem *> r;
    for (QLayoutItem *item : hijos_)
        if (!item->isEmpty())
            r.append(item);
    return r;
}

int CapaConHijos::altoDe(const QLayoutItem *item, int ancho)
{
    return item->hasHeightForWidth() ? item->heightForWidth(ancho) : item->sizeHint().height();
}

QSize CapaConHijos::conMargenes(const QSize &s) const
{
    const QMargins m = contentsMargins();
    return s.grownBy(m);
}
