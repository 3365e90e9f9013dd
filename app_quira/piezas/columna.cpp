/*
 * Places the first visible child in a width limited by the window's size class, centred
 * horizontally at the top. `limite` picks the limit and `anchoDelHijo` clips a width to it. The
 * size hint, the height and the placing all go through `anchoDelHijo`. The class is reported to
 * `CapaConHijos`, so a change of window class lays the column out again.
 */
#include "app_quira/piezas/columna.h"

#include "app_quira/tema/tamano.h"

#include <QWidget>

#include <cmath>
#include <limits>

namespace {
constexpr qreal kSinLimite = std::numeric_limits<qreal>::infinity();
}

Columna::Columna(QWidget *hijo, std::optional<qreal> ancho, QWidget *padre) : CapaConHijos(padre), ancho_(ancho)
{
    addWidget(hijo);
    // A column without limit is the same in every window: nothing to follow (a
    // long page holds many, and each would watch the window).
    if (!ancho_ || std::isfinite(*ancho_))
        seguirLaVentana();
}

qreal Columna::limite() const
{
    // An unknown class falls through to no limit, the same as `telefono`.
    switch (tamano::de(parentWidget())) {
    case Tamano::telefono:
        return kSinLimite;
    case Tamano::ipadVertical:
        return ancho_.value_or(560);
    case Tamano::ipadHorizontal:
        return ancho_.value_or(620);
    }
    return kSinLimite;
}

int Columna::claseDeVentana() const
{
    return int(tamano::de(parentWidget()));
}

int Columna::anchoDelHijo(int ancho) const
{
    const qreal l = limite();
    // The limit is floored before the comparison: with a limit of 560.5, a width of 700 gives 560
    // and a width of 400 stays 400.
    return std::isfinite(l) ? std::min(ancho, int(std::floor(l))) : ancho;
}

QSize Columna::sizeHint() const
{
    const QList<QLayoutItem *> hijos = visibles();
    if (hijos.isEmpty())
        return conMargenes(QSize());
    QSize s = hijos.constFirst()->sizeHint();
    s.setWidth(anchoDelHijo(s.width()));
    return conMargenes(s);
}

QSize Columna::minimumSize() const
{
    const QList<QLayoutItem *> hijos = visibles();
    return conMargenes(hijos.isEmpty() ? QSize() : hijos.constFirst()->minimumSize());
}

Qt::Orientations Columna::expandingDirections() const
{
    const QList<QLayoutItem *> hijos = visibles();
    // The column always expands horizontally, so it gets the row's width to centre its child in;
    // vertically it expands only if the child does.
    return Qt::Horizontal | (hijos.isEmpty() ? Qt::Orientations() : hijos.constFirst()->expandingDirections());
}

int Columna::alto(int ancho) const
{
    const QList<QLayoutItem *> hijos = visibles();
    return hijos.isEmpty() ? 0 : altoDe(hijos.constFirst(), anchoDelHijo(ancho));
}

void Columna::colocar(const QRect &interior)
{
    const QList<QLayoutItem *> hijos = visibles();
    if (hijos.isEmpty())
        return;
    QLayoutItem *hijo = hijos.constFirst();
    const int ancho = anchoDelHijo(interior.width());
    // A child that grows takes the whole height; any other its own, at the top.
    const int alto = hijo->expandingDirections() & Qt::Vertical
                         ? interior.height()
                         : std::min(interior.height(), altoDe(hijo, ancho));
    // For example, an interior 800 wide at left 0 with a limit of 560 puts the child at x = 120.
    hijo->setGeometry(QRect(interior.left() + (interior.width() - ancho) / 2, interior.top(), ancho, alto));
}
