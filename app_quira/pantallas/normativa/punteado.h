#pragma once

#include "app_quira/tema/colores.h"

#include <QWidget>

#include <optional>

// A box outlined by a dashed line (1 pixel, dashes 3 long every 6 from the start of
// the outline, corners of 10), on an optional fill and with an optional bar 3 wide
// down its left edge: the wordings of an article that cannot be opened.
class Punteado : public QWidget
{
    Q_OBJECT

public:
    Punteado(QWidget *hijo, Tinta trazo, std::optional<Tinta> fondo, const QMargins &relleno,
             std::optional<Tinta> barra = std::nullopt, QWidget *parent = nullptr);

    QColor trazo() const { return trazo_.actual(); }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Tinta trazo_;
    std::optional<Tinta> fondo_;
    std::optional<Tinta> barra_;
};
