#include "app_quira/piezas/caja.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

QPainterPath Esquinas::forma(const QRectF &caja) const
{
    const qreal tope = std::min(caja.width(), caja.height()) / 2;
    const auto r = [tope](qreal v) { return std::clamp(v, 0.0, tope); };
    const qreal ai = r(arribaIzquierda), ad = r(arribaDerecha), abd = r(abajoDerecha), abi = r(abajoIzquierda);
    QPainterPath p;
    p.moveTo(caja.left() + ai, caja.top());
    p.lineTo(caja.right() - ad, caja.top());
    if (ad > 0)
        p.arcTo(QRectF(caja.right() - 2 * ad, caja.top(), 2 * ad, 2 * ad), 90, -90);
    p.lineTo(caja.right(), caja.bottom() - abd);
    if (abd > 0)
        p.arcTo(QRectF(caja.right() - 2 * abd, caja.bottom() - 2 * abd, 2 * abd, 2 * abd), 0, -90);
    p.lineTo(caja.left() + abi, caja.bottom());
    if (abi > 0)
        p.arcTo(QRectF(caja.left(), caja.bottom() - 2 * abi, 2 * abi, 2 * abi), 270, -90);
    p.lineTo(caja.left(), caja.top() + ai);
    if (ai > 0)
        p.arcTo(QRectF(caja.left(), caja.top(), 2 * ai, 2 * ai), 180, -90);
    p.closeSubpath();
    return p;
}

Caja::Caja(QWidget *hijo, Tinta fondo, std::optional<Tinta> borde, qreal radio, const QMargins &relleno,
           QWidget *parent)
    : QWidget(parent), capa_(new QVBoxLayout(this)), fondo_(fondo), borde_(borde), esquinas_(Esquinas::todas(radio))
{
    capa_->setContentsMargins(relleno);
    capa_->setSpacing(0);
    if (hijo)
        capa_->addWidget(hijo);
}

void Caja::setFondo(Tinta fondo)
{
    fondo_ = fondo;
    update();
}

void Caja::setBorde(std::optional<Tinta> borde)
{
    borde_ = borde;
    update();
}

void Caja::setEsquinas(const Esquinas &esquinas)
{
    esquinas_ = esquinas;
    update();
}

void Caja::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo_.en(c));
    const QRectF caja(rect());
    p.drawPath(esquinas_.forma(caja));
    if (borde_) {
        // The border lies inside the box, along the same outline.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(borde_->en(c), 1));
        const Esquinas dentro{std::max(0.0, esquinas_.arribaIzquierda - 0.5), std::max(0.0, esquinas_.arribaDerecha - 0.5),
                              std::max(0.0, esquinas_.abajoDerecha - 0.5), std::max(0.0, esquinas_.abajoIzquierda - 0.5)};
        p.drawPath(dentro.forma(caja.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
}
