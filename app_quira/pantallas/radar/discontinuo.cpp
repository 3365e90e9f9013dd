/*
 * Draws a dashed, rounded outline over a child. Discontinuo holds the child in a column, plus a
 * Trazo layer that covers it. That layer lets mouse events through, paints only the outline, and
 * is resized with its owner and raised each time.
 */
#include "app_quira/pantallas/radar/discontinuo.h"

#include "app_quira/piezas/capas.h"

#include <QPainter>
#include <QPainterPath>

// The outline, on a transparent layer above the child.
class Discontinuo::Trazo : public QWidget
{
public:
    explicit Trazo(Discontinuo *dueno) : QWidget(dueno), dueno_(dueno)
    {
        // Clicks go through to the child beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pluma(dueno_->color(), 1, Qt::CustomDashLine, Qt::FlatCap);
        pluma.setDashPattern({3, 3}); // in pen widths: 3 px on, 3 px off
        p.setPen(pluma);
        p.setBrush(Qt::NoBrush);
        const QRectF caja = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The radius is capped at half the shorter side, so a large radius gives a pill shape and
        // never crossing arcs.
        const qreal r = std::min(dueno_->radio(), std::min(caja.width(), caja.height()) / 2);
        p.drawRoundedRect(caja, r, r);
    }

private:
    Discontinuo *dueno_;
};

Discontinuo::Discontinuo(QWidget *hijo, Tinta color, qreal radio, QWidget *parent)
    : QWidget(parent), hijo_(hijo), color_(color), radio_(radio)
{
    capas::columna(this)->addWidget(hijo_);
    trazo_ = new Trazo(this);
    trazo_->raise();
}

void Discontinuo::setColor(Tinta color)
{
    // Tintas are compared by their current colour; the new one is stored even when the colours are
    // equal, but then nothing is repainted.
    const bool igual = color.actual() == color_.actual();
    color_ = color;
    if (!igual)
        trazo_->update();
}

void Discontinuo::setRadio(qreal radio)
{
    if (radio == radio_)
        return;
    radio_ = radio;
    trazo_->update();
}

void Discontinuo::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    trazo_->setGeometry(rect());
    // Raised again after each resize so that the outline stays above the child.
    trazo_->raise();
}
