#pragma once

#include "app_quira/pantallas/principal.h"

#include <QWidget>

#include <array>
#include <functional>

class Pulsable;

namespace barra_inferior {
class Elemento;
}

// The main screen's bar: one item for each tab but the account, the current one in the
// accent colour (none while the account is shown), and a magenta dot on the radar's
// icon while the radar has unseen changes. A tap on an item, also the current one,
// calls `alIr` with its tab.
class BarraInferior : public QWidget
{
    Q_OBJECT

public:
    explicit BarraInferior(std::function<void(principal::Destino)> alIr, QWidget *parent = nullptr);

    void poner(principal::Destino puesto, bool radarSinRevisar);

    // The item of a tab; null for the account, which has none.
    Pulsable *elemento(principal::Destino destino) const;
    bool conPunto() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    static constexpr int kElementos = 6;
    std::array<barra_inferior::Elemento *, kElementos> elementos_ {};
};
