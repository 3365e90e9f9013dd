/*
 * Adapts BotonMagenta for the radar: tighter sizes when compact, an optional plus icon in front of
 * the text, and a dimming effect shown while the button is disabled.
 */
#include "app_quira/pantallas/radar/boton_del_radar.h"

#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

// compacto picks 9 and 13 instead of 13 and 15 for the last two sizes passed to BotonMagenta.
BotonDelRadar::BotonDelRadar(const QString &t, std::function<void()> alTocar, Forma forma)
    : BotonMagenta(t, std::move(alTocar), 10, forma.compacto ? 9 : 13, forma.compacto ? 13 : 15),
      opacidad_(new QGraphicsOpacityEffect(this))
{
    // This relies on BotonMagenta's child being a Caja whose first layout item is the text.
    auto *caja = static_cast<Caja *>(child());
    if (forma.conMas) {
        // The text moves into a row behind the plus, both centred together.
        QLayoutItem *item = caja->capa()->takeAt(0);
        QWidget *rotulo = item->widget();
        // Only the layout item is freed; the text widget survives and is put back inside the row.
        delete item;
        auto *fila = new QWidget;
        auto *capa = capas::fila(fila, 8);
        capa->addStretch(1);
        capa->addWidget(Svg::icono(piezas_del_radar::mas, Tinta(tintaOscura), forma.compacto ? 14 : 16), 0,
                        Qt::AlignVCenter);
        // Maximum stops the text from growing, so the two stretches split the spare room and keep
        // the plus and text centred together.
        rotulo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        capa->addWidget(rotulo, 0, Qt::AlignVCenter);
        capa->addStretch(1);
        caja->capa()->addWidget(fila);
    }
    if (forma.centrado)
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    opacidad_->setOpacity(0.5);
    opacidad_->setEnabled(false);
    caja->setGraphicsEffect(opacidad_);
}

void BotonDelRadar::setHabilitado(bool habilitado)
{
    setEnabled(habilitado);
    // The half-opacity effect is built switched off and shows only while the button is disabled.
    opacidad_->setEnabled(!habilitado);
}
