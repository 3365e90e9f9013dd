#pragma once

#include "app_quira/piezas/caja.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The shadow that a box casts, as a piece of its own under the box, so that it reaches
// beyond the box without taking room or presses. It lies in `sobre`, an ancestor of the
// box wide enough for the shadow, below every other piece there, and follows the box's
// place, size and visibility, and the theme.
class SombraDebajo : public QWidget
{
    Q_OBJECT

public:
    SombraDebajo(QWidget *caja, QWidget *sobre, Esquinas esquinas, std::function<const Sombra &()> sombra);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void seguir();
    QMargins alcance() const;

    QPointer<QWidget> caja_;
    Esquinas esquinas_;
    std::function<const Sombra &()> sombra_;
};
