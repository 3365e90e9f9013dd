/*
 * Lays out the visible items in rows of a fixed number of columns, each column an equal share of
 * the width less the gaps, each row as tall as its tallest item at its cell's width. alto adds up
 * the row heights and the gaps; colocar places the rows from the top with the same cells. The size
 * hints take the widest item's width times the columns.
 */
#include "app_quira/piezas/rejilla.h"

#include <algorithm>
#include <cmath>

Rejilla::Rejilla(int columnas, int separacion, QWidget *padre)
    : CapaConHijos(padre), columnas_(columnas), separacion_(separacion)
{
}

int Rejilla::columnas() const
{
    // A count of zero or less is taken as one column.
    return std::max(1, columnas_);
}

std::pair<int, int> Rejilla::celda(int i, int ancho) const
{
    const int n = columnas();
    // The step is a cell's width plus one gap: width 300, 3 columns, gap 12 give (300 - 24) / 3 +
    // 12 = 104, so the second cell runs from 104 to 196, 92 wide.
    const qreal paso = (ancho - separacion_ * (n - 1)) / qreal(n) + separacion_;
    const int izquierda = int(std::lround(i * paso));
    const int derecha = int(std::lround((i + 1) * paso - separacion_));
    return {izquierda, std::max(0, derecha - izquierda)};
}

QList<std::pair<QList<QLayoutItem *>, int>> Rejilla::filas(int ancho) const
{
    QList<std::pair<QList<QLayoutItem *>, int>> r;
    const QList<QLayoutItem *> hijos = visibles();
    const int n = columnas();
    for (qsizetype i = 0; i < hijos.size(); i += n) {
        QList<QLayoutItem *> fila = hijos.mid(i, n);
        int alto = 0;
        for (qsizetype j = 0; j < fila.size(); ++j)
            alto = std::max(alto, altoDe(fila.at(j), celda(int(j), ancho).second));
        r.append({fila, alto});
    }
    return r;
}

int Rejilla::alto(int ancho) const
{
    const auto todas = filas(ancho);
    int total = 0;
    for (const auto &fila : todas)
        total += fila.second;
    // Gaps go only between rows: n rows add n - 1 of them, none when there are none.
    return total + separacion_ * std::max<qsizetype>(0, todas.size() - 1);
}

void Rejilla::colocar(const QRect &interior)
{
    int y = interior.top();
    for (const auto &[fila, alto] : filas(interior.width())) {
        for (qsizetype j = 0; j < fila.size(); ++j) {
            const auto [x, ancho] = celda(int(j), interior.width());
            fila.at(j)->setGeometry(QRect(interior.left() + x, y, ancho, alto));
        }
        y += alto + separacion_;
    }
}

QSize Rejilla::sizeHint() const
{
    int celdaMayor = 0;
    for (const QLayoutItem *item : visibles())
        celdaMayor = std::max(celdaMayor, item->sizeHint().width());
    const int ancho = celdaMayor * columnas() + separacion_ * (columnas() - 1);
    return conMargenes(QSize(ancho, alto(ancho)));
}

QSize Rejilla::minimumSize() const
{
    int celdaMayor = 0;
    for (const QLayoutItem *item : visibles())
        celdaMayor = std::max(celdaMayor, item->minimumSize().width());
    return conMargenes(QSize(celdaMayor * columnas() + separacion_ * (columnas() - 1), 0));
}
