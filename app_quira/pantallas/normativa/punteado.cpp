/*
 * Lays one child out with the given padding and paints a rounded box behind it: an optional fill,
 * an optional bar down the left edge, then a dashed outline. Each colour is read from its Tinta at
 * paint time.
 */
#include "app_quira/pantallas/normativa/punteado.h"

#include "app_quira/piezas/capas.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal kRadio = 10;

} // namespace

Punteado::Punteado(QWidget *hijo, Tinta trazo, std::optional<Tinta> fondo, const QMargins &relleno,
                   std::optional<Tinta> barra, QWidget *parent)
    : QWidget(parent), trazo_(trazo), fondo_(fondo), barra_(barra)
{
    auto *capa = capas::columna(this);
    capa->setContentsMargins(relleno);
    capa->addWidget(hijo);
}

void Punteado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel pen falls on pixel centres and the outline stays inside
    // the widget.
    const QRectF caja = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(caja, kRadio, kRadio);
    if (fondo_)
        p.fillPath(forma, fondo_->actual());
    if (barra_) {
        p.save();
        QPainterPath entera;
        entera.addRoundedRect(QRectF(rect()), kRadio, kRadio);
        // The 3-wide bar is clipped to the rounded box before inset, so its top and bottom follow
        // the corners.
        p.setClipPath(entera);
        p.fillRect(QRectF(0, 0, 3, height()), barra_->actual());
        p.restore();
    }
    // Dashes of 3 with gaps of 3 in units of the pen's width of 1, from each contour's start.
    QPen pluma(trazo_.actual(), 1);
    pluma.setDashPattern({3, 3});
    pluma.setDashOffset(0);
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
}
