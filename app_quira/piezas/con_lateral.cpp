/*
 * Lays out a main part and a side part. On a wide window they sit side by side: the side part
 * keeps its fixed width and the main part takes what is left after the gap. Otherwise they are
 * stacked `kEntreApiladas` apart, in the order `lateralPrimero` sets. Item 0 is always the main
 * part and item 1 the side, in the order the constructor adds them.
 */
#include "app_quira/piezas/con_lateral.h"

#include "app_quira/tema/tamano.h"

#include <QWidget>

#include <algorithm>

ConLateral::ConLateral(QWidget *principal, QWidget *lateral, int anchoLateral, int separacion,
                       bool lateralPrimero, QWidget *padre)
    : CapaConHijos(padre), anchoLateral_(anchoLateral), separacion_(separacion), lateralPrimero_(lateralPrimero)
{
    addWidget(principal);
    addWidget(lateral);
    seguirLaVentana();
}

bool ConLateral::enFila() const
{
    return tamano::esAncha(parentWidget());
}

QList<QLayoutItem *> ConLateral::apiladas() const
{
    QList<QLayoutItem *> r;
    // The stacking order by index: with the side part first the order is 1 then 0, otherwise 0
    // then 1.
    const int orden[] = {lateralPrimero_ ? 1 : 0, lateralPrimero_ ? 0 : 1};
    for (const int i : orden)
        if (QLayoutItem *item = itemAt(i); item && !item->isEmpty())
            r.append(item);
    return r;
}

int ConLateral::anchoPrincipal(int ancho) const
{
    // For example, width 1000 with a gap of 24 and a side of 320 leaves 656 for the main part; a
    // width that is too narrow gives 0, not a negative width.
    return std::max(0, ancho - separacion_ - anchoLateral_);
}

QSize ConLateral::sizeHint() const
{
    const QLayoutItem *principal = itemAt(0);
    const QLayoutItem *lateral = itemAt(1);
    const QSize p = principal->isEmpty() ? QSize() : principal->sizeHint();
    const QSize l = lateral->isEmpty() ? QSize() : lateral->sizeHint();
    // In a row the width is the main part's hint plus the gap and the side width; stacked it is
    // the wider of the two hints.
    const int ancho = enFila() ? p.width() + separacion_ + anchoLateral_ : std::max(p.width(), l.width());
    return conMargenes(QSize(ancho, alto(ancho)));
}

QSize ConLateral::minimumSize() const
{
    int ancho = 0;
    for (const QLayoutItem *item : apiladas())
        ancho = std::max(ancho, item->minimumSize().width());
    // In a row the stacked minimum is replaced: the main part's minimum plus the gap and the fixed
    // side width.
    if (enFila())
        ancho = itemAt(0)->minimumSize().width() + separacion_ + anchoLateral_;
    return conMargenes(QSize(ancho, 0));
}

int ConLateral::alto(int ancho) const
{
    if (enFila()) {
        const QLayoutItem *principal = itemAt(0);
        const QLayoutItem *lateral = itemAt(1);
        // In a row the height is the taller of the two parts, each measured at its own width; a
        // hidden part counts as 0.
        return std::max(principal->isEmpty() ? 0 : altoDe(principal, anchoPrincipal(ancho)),
                        lateral->isEmpty() ? 0 : altoDe(lateral, anchoLateral_));
    }
    int total = 0;
    const QList<QLayoutItem *> pila = apiladas();
    for (const QLayoutItem *item : pila)
        total += altoDe(item, ancho);
    // A stack of n visible parts has n−1 gaps; with none visible the height is 0.
    return total + kEntreApiladas * std::max<qsizetype>(0, pila.size() - 1);
}

void ConLateral::colocar(const QRect &interior)
{
    if (enFila()) {
        QLayoutItem *principal = itemAt(0);
        QLayoutItem *lateral = itemAt(1);
        const int ancho = anchoPrincipal(interior.width());
        principal->setGeometry(QRect(interior.topLeft(), QSize(ancho, altoDe(principal, ancho))));
        // The side part starts right after the main part and the gap. Each part keeps its own
        // height and is not stretched to match the other.
        lateral->setGeometry(QRect(QPoint(interior.left() + ancho + separacion_, interior.top()),
                                   QSize(anchoLateral_, altoDe(lateral, anchoLateral_))));
        return;
    }
    int y = interior.top();
    for (QLayoutItem *item : apiladas()) {
        const int alto = altoDe(item, interior.width());
        item->setGeometry(QRect(interior.left(), y, interior.width(), alto));
        y += alto + kEntreApiladas;
    }
}
