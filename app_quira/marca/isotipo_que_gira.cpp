/*
 * Paints a busy indicator: a rounded tile in the theme's tint with the brand symbol centred on it.
 * A looping `QVariantAnimation` counts from 0 to 360 degrees, and each new value asks for a
 * repaint. `paintEvent` then reads the angle through `angulo()`, which stays 0 while not turning
 * or when motion is reduced. The tile and symbol sizes come from `medidas`, chosen by whether the
 * window counts as a tablet. The widget's fixed size is set again whenever the window changes.
 */
#include "app_quira/marca/isotipo_que_gira.h"

#include "app_quira/marca/isotipo.h"
#include "app_quira/tema/movimiento.h"
#include "app_quira/tema/tamano.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

// One full turn in milliseconds.
constexpr int kVueltaMs = 2400;

struct Medidas
{
    // Side of the square tile in pixels.
    int caja;
    // Corner radius of the tile.
    qreal radio;
    // Side of the square box the symbol is drawn into.
    qreal isotipo;
};

Medidas medidas(const QWidget *w)
{
    // Example: on a tablet the tile is 34×34 with radius 10 and a 22-unit symbol; otherwise it is
    // 18×18 with radius 6 and an 11-unit symbol.
    return tamano::esTableta(w) ? Medidas{34, 10, 22} : Medidas{18, 6, 11};
}

} // namespace

IsotipoQueGira::IsotipoQueGira(bool girando, QWidget *parent)
    : QWidget(parent), vuelta_(new QVariantAnimation(this))
{
    vuelta_->setStartValue(0.0);
    vuelta_->setEndValue(360.0);
    vuelta_->setDuration(kVueltaMs);
    // A loop count of -1 makes the animation repeat until it is stopped.
    vuelta_->setLoopCount(-1);
    // `qOverload<>` picks the no-argument `update()`, since `QWidget::update` is overloaded.
    connect(vuelta_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Clicks and taps pass through to whatever lies beneath the indicator.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ajustarTamano();
    tamano::alCambiarLaVentana(this, [this] { ajustarTamano(); });
    setGirando(girando);
}

void IsotipoQueGira::setGirando(bool girando)
{
    // Returns early only when both the flag and the animation's running state already match. A
    // call therefore also restarts or stops an animation whose state has drifted from the flag.
    if (girando == girando_ && (vuelta_->state() == QAbstractAnimation::Running) == girando)
        return;
    girando_ = girando;
    // Either way the turn starts again from upright.
    vuelta_->stop();
    if (girando_)
        vuelta_->start();
    update();
}

qreal IsotipoQueGira::angulo() const
{
    // With reduced motion the animation may keep running, but the symbol is drawn upright.
    if (!girando_ || movimiento::reducido())
        return 0;
    return vuelta_->currentValue().toReal();
}

void IsotipoQueGira::ajustarTamano()
{
    const int lado = medidas(this).caja;
    // `setFixedSize` is called only on a real change, which avoids a relayout on every window
    // change.
    if (size() != QSize(lado, lado))
        setFixedSize(lado, lado);
}

void IsotipoQueGira::paintEvent(QPaintEvent *)
{
    const Medidas m = medidas(this);
    const Colores &c = Colores::de();
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(c.tinte);
    pintor.drawRoundedRect(QRectF(0, 0, m.caja, m.caja), m.radio, m.radio);

    // Strong text while turning, accent while standing. `girando_` picks the colour even when
    // motion is reduced.
    const Tinta tinta = girando_ ? Tinta(&Colores::textoFuerte) : Tinta(&Colores::acento);
    pintor.translate(m.caja / 2.0, m.caja / 2.0);
    // The painter was moved to the tile's centre first, so the turn is about the centre. A rotated
    // transform makes `svg::pintar` draw the shapes rather than a cached picture.
    pintor.rotate(angulo());
    const QRectF caja(-m.isotipo / 2, -m.isotipo / 2, m.isotipo, m.isotipo);
    svg::pintar(pintor, caja, svg::conColores(Isotipo::svg, svg::resolver(Isotipo::colores(tinta), c)));
}
