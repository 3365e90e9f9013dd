/*
 * Builds the dashboard's empty tray as one centred column: a caption, the radar icon in a tinted
 * box, a title, a paragraph with one bold span, the follow button and a footnote. The column is
 * wrapped in a surface-coloured Caja, and that Caja becomes the content of the Discontinuo frame.
 * The button's press leaves the tray only as the seguirLaPrimera signal.
 */
#include "app_quira/pantallas/radar/bandeja_vacia.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/radar/boton_del_radar.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"

#include <QVBoxLayout>

// contenido runs before the Discontinuo base exists, so it may only keep the `this` pointer and
// must not use it while building.
BandejaVacia::BandejaVacia(QWidget *parent) : Discontinuo(contenido(this), &Colores::borde, 14, parent) {}

QWidget *BandejaVacia::contenido(BandejaVacia *bandeja)
{
    auto *w = new QWidget;
    auto *c = capas::columna(w, 0);
    c->addWidget(new TextoAcotado(QStringLiteral("BANDEJA VACÍA · ASÍ SE LLEGA AL RADAR"),
                                  Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.1, .peso = 700})));
    c->addSpacing(18);
    // AlignHCenter keeps the icon box at its own size instead of letting the column stretch it to
    // full width.
    c->addWidget(new Caja(Svg::icono(icono::radar, &Colores::acento, 26), &Colores::tinte, std::nullopt, 14,
                          QMargins(13, 13, 13, 13)),
                 0, Qt::AlignHCenter);
    c->addSpacing(14);
    auto *titulo = new TextoAcotado(QStringLiteral("No sigues ninguna causa todavía"),
                                    Letra::manrope(17, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 800}));
    titulo->setAlineacion(Qt::AlignHCenter);
    c->addWidget(titulo);
    c->addSpacing(8);
    // The text is three spans; only the middle one carries weight 700, so the phrase about any
    // subject stands out in the sentence.
    auto *parrafo = new TextoConEnlaces(
        {{QStringLiteral("Añade una por su número de juicio y Quira la vigilará por ti: te avisa cuando se mueve, "
                         "sin que entres a revisar. Sirve para ")},
         {QStringLiteral("cualquier materia de la Función Judicial"), std::nullopt, 700},
         {QStringLiteral(", no sólo tributario. Las causas de la Corte Constitucional no: están en otro portal.")}},
        Letra::manrope(13, {.alto = 1.55, .color = &Colores::textoSegundo}));
    parrafo->setAlineacion(Qt::AlignHCenter);
    c->addWidget(parrafo);
    c->addSpacing(16);
    // Emitted once the tray is built: the button is pressed long after.
    c->addWidget(new BotonDelRadar(QStringLiteral("Seguir mi primera causa"), [bandeja] { emit bandeja->seguirLaPrimera(); },
                                   {.conMas = true, .centrado = true}),
                 0, Qt::AlignHCenter);
    c->addSpacing(14);
    auto *pie = new TextoAcotado(QStringLiteral("Dejar de seguir una causa la saca de tu Radar y deja de avisarte. Lo que "
                                                "Quira ya detectó en ella no se borra."),
                                 piezas_del_radar::apagado(11.5));
    pie->setAlineacion(Qt::AlignHCenter);
    c->addWidget(pie);
    return new Caja(w, &Colores::superficie, std::nullopt, 14, QMargins(20, 18, 20, 22));
}
