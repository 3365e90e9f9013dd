#include "app_quira/piezas/caja.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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

void Esquinas::pintar(QPainter &p, const QRectF &caja, const QColor &fondo, const std::optional<QColor> &borde) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawPath(forma(caja));
    if (borde) {
        // The border lies inside the box, along the same outline.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(*borde, 1));
        const Esquinas dentro{std::max(0.0, arribaIzquierda - 0.5), std::max(0.0, arribaDerecha - 0.5),
                              std::max(0.0, abajoDerecha - 0.5), std::max(0.0, abajoIzquierda - 0.5)};
        p.drawPath(dentro.forma(caja.adjusted(0.5, 0.5, -0.5, -0.5)));
    }
    p.restore();
}

qreal Esquinas::mayor() const
{
    return std::max({arribaIzquierda, arribaDerecha, abajoDerecha, abajoIzquierda});
}

namespace {

// A box's look, painted once as a small box whose corners are those of every box
// with that look, whatever its size.
struct Aspecto
{
    QRgb fondo;
    std::optional<QRgb> borde;
    Esquinas esquinas;
    qreal escala;

    bool operator==(const Aspecto &) const = default;
};

size_t qHash(const Aspecto &a, size_t semilla = 0)
{
    return qHashMulti(semilla, a.fondo, a.borde.value_or(0), a.borde.has_value(), a.esquinas.arribaIzquierda,
                      a.esquinas.arribaDerecha, a.esquinas.abajoDerecha, a.esquinas.abajoIzquierda, a.escala);
}

// The side of a corner's square in the small box.
int ladoDeLaEsquina(const Esquinas &e)
{
    return int(std::ceil(e.mayor()));
}

// Kept as images, which need nothing of the application: the cache outlives it.
const QImage &molde(const Aspecto &a)
{
    static QHash<Aspecto, QImage> moldes;
    if (const auto it = moldes.constFind(a); it != moldes.constEnd())
        return *it;
    if (moldes.size() >= 256) // looks come from a theme: a handful, unless radii vary without end
        moldes.clear();
    // Two corners and a pixel between them each way: no corner is cut down to fit.
    const int lado = 2 * ladoDeLaEsquina(a.esquinas) + 1;
    QImage m(QSize(lado, lado) * a.escala, QImage::Format_ARGB32_Premultiplied);
    m.setDevicePixelRatio(a.escala);
    m.fill(Qt::transparent);
    QPainter p(&m);
    a.esquinas.pintar(p, QRectF(0, 0, lado, lado), QColor::fromRgba(a.fondo),
                      a.borde ? std::optional<QColor>(QColor::fromRgba(*a.borde)) : std::nullopt);
    return *moldes.insert(a, m);
}

} // namespace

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
    const QColor fondo = fondo_.en(c);
    const std::optional<QColor> borde = borde_ ? std::optional<QColor>(borde_->en(c)) : std::nullopt;
    // The corners as the outline draws them: none rounder than half the shorter side,
    // so a pill's ends are corners of half its height.
    const qreal mitad = std::min(width(), height()) / 2.0;
    const Esquinas esquinas{std::min(esquinas_.arribaIzquierda, mitad), std::min(esquinas_.arribaDerecha, mitad),
                            std::min(esquinas_.abajoDerecha, mitad), std::min(esquinas_.abajoIzquierda, mitad)};
    const int m = ladoDeLaEsquina(esquinas);
    // Where a pixel of the box lands on the device: the screen's scale, and the
    // place of the box, whole pixels unless the box is drawn into something else.
    const QTransform enElDispositivo = p.deviceTransform();
    const qreal escala = enElDispositivo.m11();
    const auto entero = [](qreal v) { return v == std::floor(v); };
    // An antialiased outline costs a pass over every line of the box, a tall card's
    // too: only the corners are drawn so, once for each look, and the straight
    // stretches are filled (none between the ends of a pill). A box too small for its
    // corners, a square one with a border (its outline bevels the corner pixels), or
    // one that lands between pixels is drawn whole.
    if (width() < 2 * m || height() < 2 * m || (m == 0 && borde) || enElDispositivo.type() > QTransform::TxScale
        || escala != enElDispositivo.m22() || escala < 1 || !entero(escala) || !entero(enElDispositivo.dx())
        || !entero(enElDispositivo.dy())) {
        esquinas_.pintar(p, QRectF(rect()), fondo, borde);
        return;
    }
    const int w = width(), h = height();
    p.fillRect(QRect(m, 0, w - 2 * m, h), fondo);
    p.fillRect(QRect(0, m, m, h - 2 * m), fondo);
    p.fillRect(QRect(w - m, m, m, h - 2 * m), fondo);
    if (borde) {
        p.fillRect(QRect(m, 0, w - 2 * m, 1), *borde);
        p.fillRect(QRect(m, h - 1, w - 2 * m, 1), *borde);
        p.fillRect(QRect(0, m, 1, h - 2 * m), *borde);
        p.fillRect(QRect(w - 1, m, 1, h - 2 * m), *borde);
    }
    if (m == 0)
        return;
    const QImage &rincones = molde({fondo.rgba(), borde ? std::optional<QRgb>(borde->rgba()) : std::nullopt,
                                     esquinas, escala});
    const int lado = 2 * m + 1;
    constexpr std::pair<int, int> kRincones[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto &[x, y] : kRincones)
        p.drawImage(QRectF(x * (w - m), y * (h - m), m, m), rincones,
                     QRectF(x * (lado - m) * escala, y * (lado - m) * escala, m * escala, m * escala));
}
