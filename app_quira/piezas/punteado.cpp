/*
 * Draws a rounded box with a dashed outline over an optional fill and an optional left bar, around
 * one child set inside the given padding.
 */
#include "app_quira/piezas/punteado.h"

#include "app_quira/piezas/capas.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

Punteado::Punteado(QWidget *hijo, Tinta trazo, std::optional<Tinta> fondo, const QMargins &relleno,
                   std::optional<Tinta> barra, FormaDelPunteado forma, QWidget *parent)
    : QWidget(parent), trazo_(trazo), fondo_(fondo), barra_(barra), forma_(forma)
{
    auto *capa = capas::columna(this);
    capa->setContentsMargins(relleno);
    capa->addWidget(hijo);
}

void Punteado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel line falls on whole pixels and is not blurred across
    // two.
    const QRectF caja = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(caja, forma_.radio, forma_.radio);
    if (fondo_)
        p.fillPath(forma, fondo_->actual());
    if (barra_) {
        p.save();
        QPainterPath entera;
        // The bar is clipped to the full rounded rectangle, so its 3-pixel strip follows the left
        // corners' curve.
        entera.addRoundedRect(QRectF(rect()), forma_.radio, forma_.radio);
        p.setClipPath(entera);
        p.fillRect(QRectF(0, 0, 3, height()), barra_->actual());
        p.restore();
    }
    // In units of the pen's width of 1, from each contour's start.
    QPen pluma(trazo_.actual(), 1);
    // Dash and gap are in pen widths; at width 1, 3 and 3 give 3 pixels drawn and 3 skipped.
    pluma.setDashPattern({forma_.guion, forma_.hueco});
    pluma.setDashOffset(0);
    p.setPen(pluma);
    p.setBrush(Qt::NoBrush);
    p.drawPath(forma);
}
