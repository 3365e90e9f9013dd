#pragma once

#include "app_quira/piezas/caja.h"

// A box with a coloured stripe along its left edge: square corners on the left,
// `radio` on the right, the content beside the stripe inside `relleno`.
class ConFranja : public Caja
{
    Q_OBJECT

public:
    ConFranja(Tinta colorFranja, int anchoFranja, Tinta fondo, std::optional<Tinta> borde, qreal radio,
              const QMargins &relleno, QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Tinta colorFranja_;
    int anchoFranja_;
};
