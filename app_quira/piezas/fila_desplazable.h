#pragma once

#include "app_quira/piezas/foco.h"

#include <QList>
#include <QWidget>

class QScrollArea;

// A row of pieces that scrolls sideways once it is wider than its room (tabs,
// filter chips): each piece at its own size, `separacion` apart, in the order
// given, the row as high as its tallest piece. A sideways wheel, or the wheel with
// Shift, moves it; an upright wheel goes on to the page around it. Tab reaches the
// pieces where the row shows, in their order, and a piece that takes the keyboard
// focus is scrolled into view.
class FilaDesplazable : public QWidget
{
    Q_OBJECT

public:
    explicit FilaDesplazable(int separacion, QWidget *parent = nullptr);

    // Puts `piezas` in place of the pieces shown, which are deleted (once control
    // returns to the event loop, so that one may change the row from its own tap). The
    // keyboard focus on an old piece goes straight to the new one in its place.
    void poner(const QList<QWidget *> &piezas);
    // The same for pieces that stand for filters: an old piece gives way to the new
    // one of its filter first (`foco::relevarEnLaFila`).
    void poner(const QList<foco::EnLaFila> &piezas);
    const QList<QWidget *> &piezas() const { return piezas_; }

    // Scrolls the least that shows `pieza` whole.
    void mostrar(QWidget *pieza);
    QScrollArea *vista() const { return vista_; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void ajustarAlto();

    int separacion_;
    QScrollArea *vista_;
    QWidget *contenido_;
    QList<QWidget *> piezas_;
    QList<foco::EnLaFila> enLaFila_; // the pieces shown, with the filter of each
};
