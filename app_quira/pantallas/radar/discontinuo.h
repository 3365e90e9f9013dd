#pragma once

#include "app_quira/tema/colores.h"

#include <QWidget>

// A dashed border drawn over its child: a 1-pixel outline with rounded corners, inset
// half a pixel from the child's edge, in dashes 3 long every 6 along the outline
// from its start. Setting the same colour or radius again paints nothing.
class Discontinuo : public QWidget
{
    Q_OBJECT

public:
    Discontinuo(QWidget *hijo, Tinta color, qreal radio, QWidget *parent = nullptr);

    QWidget *hijo() const { return hijo_; }
    QColor color() const { return color_.actual(); }
    qreal radio() const { return radio_; }
    void setColor(Tinta color);
    void setRadio(qreal radio);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    class Trazo;

    QWidget *hijo_;
    Trazo *trazo_;
    Tinta color_;
    qreal radio_;
};
