#pragma once

#include "app_quira/piezas/capa_con_hijos.h"

#include <optional>

// Columns of an auto grid `ancho` wide: as many cells of `anchoMinimo` as fit,
// at least 1, at most the number of cells.
int columnasDeRejilla(qreal ancho, qreal anchoMinimo, qreal separacion, qsizetype celdas);

// Cells in as many columns as fit cells at least `anchoMinimo` wide, `separacion`
// apart (`entreFilas` between rows, `separacion` without it). A short last row keeps
// the column widths, or with `sinRelleno` shares the whole width among its cells.
// With `mismaAltura` the cells of a row are as high as its tallest, else top-aligned.
class RejillaAuto : public CapaConHijos
{
public:
    struct Opciones
    {
        qreal anchoMinimo = 0;
        int separacion = 0;
        std::optional<int> entreFilas;
        bool mismaAltura = true;
        bool sinRelleno = false;
    };

    explicit RejillaAuto(const Opciones &opciones, QWidget *padre = nullptr);

    // The columns for a width inside the margins.
    int columnas(int ancho) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

protected:
    int alto(int ancho) const override;
    void colocar(const QRect &interior) override;

private:
    // Lays the cells out for a width; with `interior` it also places them.
    int recorrer(int ancho, const QRect *interior) const;

    qreal anchoMinimo_;
    int separacion_;
    int entreFilas_;
    bool mismaAltura_;
    bool sinRelleno_;
};

