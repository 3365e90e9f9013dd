#pragma once

#include "app_quira/tema/colores.h"

#include <QWidget>

// A bar 3 wide down the whole left edge of its parent, clipped to the parent's
// corners of 10: the mark of the wording in force on the asked date. It follows the
// parent's size and lets every press through.
class BarraIzquierda : public QWidget
{
    Q_OBJECT

public:
    BarraIzquierda(QWidget *dueno, Tinta color);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Tinta color_;
};
