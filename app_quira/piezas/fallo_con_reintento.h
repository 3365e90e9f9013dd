#pragma once

#include "app_quira/piezas/caja.h"

#include <functional>

class Pulsable;

// A failure in place of what was loading: a sunken box with the sentence and, at
// its right, a small "Reintentar" button that runs `onReintentar`.
class FalloConReintento : public Caja
{
    Q_OBJECT

public:
    FalloConReintento(const QString &texto, std::function<void()> onReintentar, QWidget *parent = nullptr);

    Pulsable *reintentar() const { return reintentar_; }

private:
    Pulsable *reintentar_;
};
