#pragma once

#include "app_quira/piezas/capa_con_hijos.h"

// Children in rows of `columnas` cells of equal width, every cell of a row as high as
// its tallest, `separacion` between cells and between rows; a short last row keeps
// its empty cells. One column or fewer: the children one under the other.
class Rejilla : public CapaConHijos
{
public:
    Rejilla(int columnas, int separacion, QWidget *padre = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

protected:
    int alto(int ancho) const override;
    void colocar(const QRect &interior) override;

private:
    // Left edge and width of cell `i` of a row `ancho` wide, rounded without gaps
    // drifting along the row.
    std::pair<int, int> celda(int i, int ancho) const;
    int columnas() const;
    // Each row's items and height.
    QList<std::pair<QList<QLayoutItem *>, int>> filas(int ancho) const;

    int columnas_;
    int separacion_;
};
