#pragma once

#include "app_quira/piezas/capa_con_hijos.h"

// Texts with a badge at their right end, `separacion` apart, the badge centred in
// their height. Where beside the badge a word of the texts would have to break, the
// badge goes below them, at the left, `separacion` under them. The texts go in first.
class InsigniaAlFinal : public CapaConHijos
{
public:
    explicit InsigniaAlFinal(int separacion, QWidget *padre = nullptr);

    // Whether the badge lies beside the texts at a width inside the margins.
    bool alLado(int ancho) const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

protected:
    int alto(int ancho) const override;
    void colocar(const QRect &interior) override;

private:
    // Lays the two out for a width; with `interior` it also places them.
    int recorrer(int ancho, const QRect *interior) const;
    // The narrowest the texts take without breaking a word.
    int palabraMasAncha() const;

    int separacion_;
};

