/*
 * A microphone button that follows a Dictado: each `cambio` re-runs actualizar, which switches the
 * icon, the accessible label and the tap action between starting and stopping dictation. While
 * listening, and unless reduced motion is on, a looping animation drives the inner Icono's opacity
 * so the stop mark pulses. Otherwise the animation is stopped and the icon is drawn fully opaque.
 * Icono paints the SVG itself, recoloured with its tint, at the current opacity.
 */
#include "app_quira/pantallas/chat/dictado/boton_de_dictar.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/chat/dictado/dictado.h"
#include "app_quira/tema/movimiento.h"
#include "app_services/runtime/errores.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr int kLado = 36;
constexpr int kIcono = 18;
constexpr int kLatidoMs = 1400;

} // namespace

// The icon, drawn at the opacity of the beat.
class BotonDeDictar::Icono : public QWidget
{
public:
    Icono() { setFixedSize(kLado, kLado); }

    void poner(const QString &svg, Tinta tinta)
    {
        svg_ = svg;
        tinta_ = tinta;
        update();
    }
    void setOpacidad(qreal opacidad)
    {
        opacidad_ = opacidad;
        update();
    }
    qreal opacidad() const { return opacidad_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter pintor(this);
        pintor.setOpacity(opacidad_);
        // The 18-pixel icon is centred in the 36-pixel square: (36 - 18) / 2 = 9 pixels on each
        // side.
        const QRectF caja((kLado - kIcono) / 2.0, (kLado - kIcono) / 2.0, kIcono, kIcono);
        // The colour named "c" in the SVG takes the tint's current value at every paint.
        svg::pintar(pintor, caja, svg::conColores(svg_, {{QStringLiteral("c"), tinta_.actual()}}));
    }

private:
    QString svg_;
    Tinta tinta_ {&Colores::textoApagado};
    qreal opacidad_ = 1;
};

BotonDeDictar::BotonDeDictar(Dictado *dictado, QWidget *parent)
    : Pulsable(nullptr, {}, QString(), kLado, parent), dictado_(dictado), icono_(new Icono),
      latido_(new QVariantAnimation(this))
{
    ponerChild(icono_);
    setFixedSize(kLado, kLado);
    latido_->setStartValue(0.0);
    latido_->setEndValue(1.0);
    latido_->setDuration(kLatidoMs);
    // -1 repeats without end; each loop is one 1400 ms beat from 0 to 1.
    latido_->setLoopCount(-1);
    // v = 0.5 gives 1 - (1 - 0) * 0.45 = 0.55; v = 0 or 1 gives 1 - 1 * 0 = 1.
    connect(latido_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // Fully opaque at the ends of each beat, 0.55 in its middle.
        icono_->setOpacidad(1 - (1 - std::abs(2 * v.toReal() - 1)) * 0.45);
    });
    connect(dictado_, &Dictado::cambio, this, &BotonDeDictar::actualizar);
    // Run once here so the button matches the dictation's state before any `cambio` arrives.
    actualizar();
}

qreal BotonDeDictar::opacidad() const
{
    return icono_->opacidad();
}

bool BotonDeDictar::late() const
{
    return latido_->state() == QAbstractAnimation::Running;
}

void BotonDeDictar::actualizar()
{
    const bool escuchando = dictado_->escuchando();
    if (escuchando) {
        icono_->poner(icono::detenerDictado, magentaDeMarca);
        setEtiqueta(QStringLiteral("Detener el dictado"));
        setOnTap([this] { Errores::avisar(dictado_->detener()); });
    } else {
        icono_->poner(icono::microfono, &Colores::textoApagado);
        setEtiqueta(QStringLiteral("Dictar la consulta"));
        setOnTap([this] { Errores::avisar(dictado_->empezar()); });
    }
    if (escuchando && !movimiento::reducido()) {
        // Starting a running animation again would make the beat jump back to its start on every
        // `cambio`.
        if (!late())
            latido_->start();
    } else {
        // Stopping leaves the opacity wherever the beat was, so it is set back to 1 by hand.
        latido_->stop();
        icono_->setOpacidad(1);
    }
}
