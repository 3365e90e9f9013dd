/*
 * Builds the card of alert channels: one row per channel with an icon, a title, a subtitle and a
 * switch, then a closing note. Each switch's `pedido` is forwarded as the `telefono` or `correo`
 * signal. `poner` later sets both switches from the settings and enables them only once those are
 * known.
 */
#include "app_quira/pantallas/radar/como_te_avisamos.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/radar/interruptor.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ComoTeAvisamos::ComoTeAvisamos(QWidget *parent) : QWidget(parent)
{
    auto *w = new QWidget;
    auto *c = capas::columna(w, 12);
    c->addWidget(new Rotulo(QStringLiteral("Cómo te avisamos"), Tinta(&Colores::textoApagado)));
    telefono_ = fila(c, piezas_del_radar::campana, QStringLiteral("Notificaciones"),
                     QStringLiteral("En el teléfono, tras cada revisión del Radar"));
    correo_ = fila(c, icono::sobre, QStringLiteral("Correo diario"), QStringLiteral("Uno al día, a tu hora"));
    connect(telefono_, &Interruptor::pedido, this, &ComoTeAvisamos::telefono);
    connect(correo_, &Interruptor::pedido, this, &ComoTeAvisamos::correo);
    // The two bold runs carry the promises: one mail a day, and phone alerts only for news.
    c->addWidget(new TextoConEnlaces({{QStringLiteral("Un solo correo al día"), std::nullopt, 700},
                                      {QStringLiteral(" con todo lo que se movió, y en el teléfono ")},
                                      {QStringLiteral("sólo cuando hay algo nuevo"), std::nullopt, 700},
                                      {QStringLiteral(". Nunca uno por movimiento.")}},
                                     piezas_del_radar::apagado(12)));
    capas::columna(this)->addWidget(new Tarjeta(w, std::nullopt, QMargins(16, 15, 16, 15)));
}

void ComoTeAvisamos::poner(const std::optional<RadarAvisos> &a)
{
    // With no settings both switches read off, and the lines below make them inert.
    telefono_->setEncendido(a && a->telefono());
    correo_->setEncendido(a && a->correo());
    telefono_->setEnabled(a.has_value());
    correo_->setEnabled(a.has_value());
}

Interruptor *ComoTeAvisamos::fila(QVBoxLayout *c, const QString &icono, const QString &titulo, const QString &subtitulo)
{
    auto *w = new QWidget;
    auto *f = capas::fila(w, 10);
    f->addWidget(Svg::icono(icono, &Colores::textoSegundo, 17), 0, Qt::AlignTop);
    auto *textos = new QWidget;
    auto *t = capas::columna(textos, 2);
    t->addWidget(new TextoAcotado(titulo, Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 600})));
    t->addWidget(new TextoAcotado(subtitulo, piezas_del_radar::apagado(11.5)));
    f->addWidget(textos, 1);
    // Each switch starts off and disabled, so nothing can be asked for before `poner` brings the
    // settings.
    auto *interruptor = new Interruptor(false, titulo);
    interruptor->setEnabled(false);
    f->addWidget(interruptor, 0, Qt::AlignVCenter);
    c->addWidget(w);
    return interruptor;
}
