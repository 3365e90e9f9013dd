/*
 * Builds the radar's add form once: heading, hint, number field and "Seguir una causa" button,
 * then a green confirmation box and a notice line. The form decides nothing itself. Its three
 * signals report taps, and the owner answers by calling `poner` with a fresh `Estado`. `poner`
 * sets which boxes show, their texts and whether the buttons respond.
 */
#include "app_quira/pantallas/radar/alta_del_radar.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/radar/boton_del_radar.h"
#include "app_quira/pantallas/radar/campo_del_juicio.h"
#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"

#include <QVBoxLayout>

namespace {

// A piece with the room above it, which goes with it while it is hidden.
QWidget *conHueco(QWidget *pieza)
{
    auto *w = new QWidget;
    capas::columna(w)->addWidget(pieza);
    // The 10 px top margin belongs to the wrapper, so hiding the wrapper also removes the gap
    // above the piece.
    w->layout()->setContentsMargins(0, 10, 0, 0);
    return w;
}

} // namespace

AltaDelRadar::AltaDelRadar(QWidget *parent) : QWidget(parent), campo_(new CampoDelJuicio)
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 0);
    columna->addWidget(new Rotulo(QStringLiteral("Seguir una causa"), std::nullopt, true));
    columna->addSpacing(4);
    columna->addWidget(new TextoAcotado(QStringLiteral("cualquier materia de la Función Judicial · no entra al Compendio"),
                                        Letra::mono(10, {.color = &Colores::textoApagado})));
    columna->addSpacing(8);
    columna->addWidget(new TextoConEnlaces(
        {{QStringLiteral("Por su número de juicio, 14 dígitos, ")},
         {QStringLiteral("como está en el expediente"), std::nullopt, 700},
         {QStringLiteral(": con guiones o sin ellos. No se busca por nombre: el portal pide el número.")}},
        piezas_del_radar::apagado(12.5)));
    columna->addSpacing(12);
    columna->addWidget(campo_);
    columna->addSpacing(10);
    // Tapping only emits `pedir`; whether the button responds is set in `poner`.
    boton_ = new BotonDelRadar(QStringLiteral("Seguir una causa"), [this] { emit pedir(); }, {.conMas = true});
    columna->addWidget(boton_);

    // The confirmation.
    auto *c = new QWidget;
    auto *cc = capas::columna(c, 8);
    auto *titulo = new QWidget;
    auto *ft = capas::fila(titulo, 6);
    ft->addWidget(Svg::icono(icono::visto, &Colores::verde, 15), 0, Qt::AlignVCenter);
    ft->addWidget(new TextoAcotado(QStringLiteral("Número válido · ¿lo añadimos?"),
                                   Letra::manrope(13, {.color = &Colores::verde, .peso = 700})),
                  1, Qt::AlignVCenter);
    cc->addWidget(titulo);
    numero_ = new TextoAcotado(QString(), Letra::mono(16, {.color = &Colores::textoFuerte, .peso = 700}));
    cc->addWidget(numero_);
    altaEs_ = new TextoAcotado(QString(), piezas_del_radar::apagado(12));
    cc->addWidget(altaEs_);
    auto *botones = new QWidget;
    auto *fb = capas::fila(botones, 10);
    seguir_ = new BotonDelRadar(QStringLiteral("Seguir esta causa"), [this] { emit confirmar(); }, {.compacto = true});
    fb->addWidget(seguir_, 1);
    fb->addWidget(new BotonDeTarjeta(QStringLiteral("No es ésta"), [this] { emit noEsEsta(); }), 1);
    cc->addWidget(botones);
    // Wrapped in `conHueco`, so hiding the confirmation also removes its spacing.
    confirmar_ = conHueco(new Caja(c, &Colores::superficieHundida, Tinta(&Colores::verde), 10, QMargins(14, 12, 14, 12)));
    columna->addWidget(confirmar_);
    aviso_ = new TextoAcotado(QString(), Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoSegundo}));
    lugarDelAviso_ = conHueco(aviso_);
    columna->addWidget(lugarDelAviso_);
    capas::columna(this)->addWidget(
        new Caja(w, &Colores::superficie, Tinta(&Colores::borde), 12, QMargins(16, 15, 16, 15)));
}

void AltaDelRadar::poner(const Estado &e)
{
    // This call is the only one that enables the button. The owner calls `poner` again after the
    // field changes, or the button keeps its old state.
    boton_->setHabilitado(!e.ocupada && campo_->completo());
    confirmar_->setVisible(e.porConfirmar.has_value());
    // The number, the service's sentence and the confirm button are updated only while a number
    // waits. Otherwise they keep their last texts, hidden.
    if (e.porConfirmar) {
        // Reduced to digits before formatting, so a number typed with dashes and the same number
        // typed without them show alike.
        numero_->setTexto(formato::numeroDeCausa(lectura::soloDigitos(*e.porConfirmar)));
        altaEs_->setTexto(e.altaEs.value_or(QString()));
        altaEs_->setVisible(e.altaEs.has_value());
        // While busy, the label changes and the button stops responding, so a second confirmation
        // is not sent.
        seguir_->setTexto(e.ocupada ? QStringLiteral("Añadiendo…") : QStringLiteral("Seguir esta causa"));
        seguir_->setHabilitado(!e.ocupada);
    }
    aviso_->setTexto(e.aviso.value_or(QString()));
    // The notice and its gap show only when `aviso` holds a value.
    lugarDelAviso_->setVisible(e.aviso.has_value());
}
