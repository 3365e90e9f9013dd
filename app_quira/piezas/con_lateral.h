#pragma once

#include "app_quira/piezas/capa_con_hijos.h"

// A main piece with a side piece: on a window at least 1024 wide, a row aligned at
// the top of the main piece taking the rest, `separacion`, and the side piece at
// `anchoLateral`; otherwise a column at full width with 12 between them, the side
// piece first when `lateralPrimero`.
class ConLateral : public CapaConHijos
{
public:
    ConLateral(QWidget *principal, QWidget *lateral, int anchoLateral, int separacion, bool lateralPrimero,
               QWidget *padre = nullptr);

    bool enFila() const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

protected:
    int alto(int ancho) const override;
    void colocar(const QRect &interior) override;
    int claseDeVentana() const override { return enFila() ? 1 : 0; }

private:
    static constexpr int kEntreApiladas = 12;

    // The two in the order in which they are stacked.
    QList<QLayoutItem *> apiladas() const;
    int anchoPrincipal(int ancho) const;

    int anchoLateral_;
    int separacion_;
    bool lateralPrimero_;
};
