#pragma once

#include "app_quira/marca/svg.h"

#include <optional>

// The brand symbol: a hexagon of spokes and nodes whose top node is magenta.
class Isotipo : public Svg
{
    Q_OBJECT

public:
    // `color` is the ink of the spokes and nodes; none: `Colores::textoFuerte`.
    explicit Isotipo(qreal tamano, std::optional<Tinta> color = std::nullopt, QWidget *parent = nullptr);

    void setColor(std::optional<Tinta> color);

    // The symbol's SVG text: ink "tx", top node "mg".
    static const QString svg;
    // The compact symbol of the home question box: ink "c", top node "mg".
    static const QString compacto;

    static TintasDeSvg colores(std::optional<Tinta> color);
};
