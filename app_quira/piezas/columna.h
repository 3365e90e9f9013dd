#pragma once

#include "app_quira/piezas/capa_con_hijos.h"

#include <optional>

// One child in a column limited in width and centred at the top: unlimited on a
// `telefono` window; else limited to `ancho`, or without it to 560 on an upright
// window and 620 on a wide one. An infinite limit imposes none.
class Columna : public CapaConHijos
{
public:
    explicit Columna(QWidget *hijo, std::optional<qreal> ancho = std::nullopt, QWidget *padre = nullptr);

    // The width limit in force, infinite when there is none.
    qreal limite() const;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;

protected:
    int alto(int ancho) const override;
    void colocar(const QRect &interior) override;
    int claseDeVentana() const override;

private:
    int anchoDelHijo(int ancho) const;

    std::optional<qreal> ancho_;
};
