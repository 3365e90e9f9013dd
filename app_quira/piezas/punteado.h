#pragma once

#include "app_quira/tema/colores.h"

#include <QWidget>

#include <optional>

struct FormaDelPunteado
{
    qreal radio = 10;
    qreal guion = 3; // dash and gap, in pixels
    qreal hueco = 3;
};

// A box outlined by a dashed line 1 pixel wide, the dashes counted from the start of
// the outline, on an optional fill and with an optional bar 3 wide down its left
// edge: what a page shows of something that cannot be opened or is not there.
class Punteado : public QWidget
{
    Q_OBJECT

public:
    Punteado(QWidget *hijo, Tinta trazo, std::optional<Tinta> fondo, const QMargins &relleno,
             std::optional<Tinta> barra = std::nullopt, FormaDelPunteado forma = {}, QWidget *parent = nullptr);

    QColor trazo() const { return trazo_.actual(); }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Tinta trazo_;
    std::optional<Tinta> fondo_;
    std::optional<Tinta> barra_;
    FormaDelPunteado forma_;
};
