/*
 * Lays out the visible children in a grid whose column count follows the width it gets.
 * columnasDeRejilla picks how many cells of `anchoMinimo_` fit. recorrer then walks the rows once,
 * both to measure (alto) and, when given a rectangle, to place every child (colocar). Because
 * measuring and placing run the same arithmetic, the height reported for a width is the height the
 * placement then uses.
 */
#include "app_quira/piezas/rejilla_auto.h"

#include <algorithm>
#include <cmath>

int columnasDeRejilla(qreal ancho, qreal anchoMinimo, qreal separacion, qsizetype celdas)
{
    // One separation is added to the width because n cells need only n-1 gaps; e.g. width 500,
    // minimum 150, separation 10: floor(510 / 160) = 3 columns (3×150 + 2×10 = 470 fits, 4 would
    // need 620).
    const int caben = int(std::floor((ancho + separacion) / (anchoMinimo + separacion)));
    // With few cells the count is capped at the number of cells, so they spread over the whole
    // width instead of leaving empty columns; with no cells the result is still 1.
    return std::clamp(caben, 1, int(std::max<qsizetype>(celdas, 1)));
}

RejillaAuto::RejillaAuto(const Opciones &opciones, QWidget *padre)
    : CapaConHijos(padre), anchoMinimo_(opciones.anchoMinimo), separacion_(opciones.separacion),
      entreFilas_(opciones.entreFilas.value_or(opciones.separacion)), mismaAltura_(opciones.mismaAltura),
      sinRelleno_(opciones.sinRelleno)
{
}

int RejillaAuto::columnas(int ancho) const
{
    return columnasDeRejilla(ancho, anchoMinimo_, separacion_, visibles().size());
}

int RejillaAuto::recorrer(int ancho, const QRect *interior) const
{
    const QList<QLayoutItem *> hijos = visibles();
    const int n = columnas(ancho);
    int y = 0;
    for (qsizetype i = 0; i < hijos.size(); i += n) {
        const QList<QLayoutItem *> fila = hijos.mid(i, n);
        // A short last row keeps the columns unless it may spread.
        const int enLaFila = sinRelleno_ ? int(fila.size()) : n;
        // The distance from one cell's left edge to the next is the cell width plus one gap; e.g.
        // width 470, 3 cells, separation 10: (470 - 20) / 3 + 10 = 160.
        const qreal paso = (ancho - separacion_ * (enLaFila - 1)) / qreal(enLaFila) + separacion_;
        const auto celda = [&](qsizetype j) {
            // Both edges are rounded from exact multiples of `paso` rather than added up cell by
            // cell, so rounding never drifts along the row; the width is the difference of the
            // rounded edges, never below 0.
            const int izquierda = int(std::lround(j * paso));
            const int derecha = int(std::lround((j + 1) * paso - separacion_));
            return std::pair(izquierda, std::max(0, derecha - izquierda));
        };
        int alto = 0;
        // The row's height is that of its tallest child at its cell width, also when only
        // measuring.
        for (qsizetype j = 0; j < fila.size(); ++j)
            alto = std::max(alto, altoDe(fila[j], celda(j).second));
        if (interior)
            for (qsizetype j = 0; j < fila.size(); ++j) {
                const auto [x, w] = celda(j);
                // Without mismaAltura each child keeps its own height, aligned to the row's top.
                const int h = mismaAltura_ ? alto : altoDe(fila[j], w);
                fila[j]->setGeometry(QRect(interior->left() + x, interior->top() + y, w, h));
            }
        // The row gap is added only when another row follows, so the total has no trailing gap.
        y += alto + (i + n < hijos.size() ? entreFilas_ : 0);
    }
    return y;
}

int RejillaAuto::alto(int ancho) const
{
    return recorrer(ancho, nullptr);
}

void RejillaAuto::colocar(const QRect &interior)
{
    recorrer(interior.width(), &interior);
}

QSize RejillaAuto::sizeHint() const
{
    // At exactly the minimum cell width only one column fits, so the hint is the children stacked
    // one per row.
    const int ancho = int(anchoMinimo_);
    return conMargenes(QSize(ancho, alto(ancho)));
}

QSize RejillaAuto::minimumSize() const
{
    int mayor = 0;
    for (const QLayoutItem *item : visibles())
        mayor = std::max(mayor, item->minimumSize().width());
    // The height is 0 because the real height depends on the width and comes from alto.
    return conMargenes(QSize(std::min(mayor, int(anchoMinimo_)), 0));
}

