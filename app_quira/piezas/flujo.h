#pragma once

#include "app_quira/piezas/capa_con_hijos.h"

// Children in a row that wraps onto new lines: `separacion` between neighbours,
// `entreFilas` between lines, each child at its own size (no wider than the line)
// and placed within its line's height by `alineacion` (top, centre or bottom).
class Flujo : public CapaConHijos
{
public:
    Flujo(int separacion, int entreFilas, Qt::Alignment alineacion = Qt::AlignTop, QWidget *padre = nullptr);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

protected:
    int alto(int ancho) const override;
    void colocar(const QRect &interior) override;

private:
    // Lays the children out for a width; with `interior` it also places them.
    int recorrer(int ancho, const QRect *interior) const;

    int separacion_;
    int entreFilas_;
    Qt::Alignment alineacion_;
};
