#pragma once

#include "app_quira/piezas/caja.h"

#include <functional>

// A sunken box at full width: `Colores.superficieHundida` and a `Colores.linea`
// border unless given, corners of 10. With `alTocar` the whole box is tappable.
class Hundida : public QWidget
{
    Q_OBJECT

public:
    Hundida(QWidget *hijo, std::optional<Tinta> colorDelBorde, std::optional<Tinta> colorDeFondo,
            const QMargins &relleno, std::function<void()> alTocar = {}, QWidget *parent = nullptr);
};
