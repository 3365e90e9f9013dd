/*
 * Builds three counter boxes, each a caption and footnote beside a large mono value, and keeps
 * them in a grid whose column count follows the window's size class. `poner` changes only the
 * values, and `ordenar` rebuilds the grid when the count changes.
 */
#include "app_quira/pantallas/radar/indicadores_del_radar.h"

#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/rejilla.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/tamano.h"

#include <QHBoxLayout>

IndicadoresDelRadar::IndicadoresDelRadar(QWidget *parent) : QWidget(parent)
{
    const struct
    {
        const char *rotulo, *pie;
        bool resaltado;
    } cajas[] = {{"En seguimiento", "causas activas", false},
                 {"Movimientos hoy", "detectados hoy", true},
                 {"Sin movimiento", "más de 90 días", false}};
    for (const auto &c : cajas) {
        auto *w = new QWidget;
        auto *fila = capas::fila(w, 10);
        auto *textos = new QWidget;
        auto *columna = capas::columna(textos, 3);
        columna->addWidget(new TextoAcotado(QString::fromUtf8(c.rotulo).toUpper(),
                                            Letra::mono(9.5, {.color = &Colores::textoApagado, .em = 0.08, .peso = 700})));
        columna->addWidget(new TextoAcotado(QString::fromUtf8(c.pie), piezas_del_radar::apagado(11.5)));
        fila->addWidget(textos, 1, Qt::AlignVCenter);
        // A dot stands in for the value until `poner` gets a dashboard.
        auto *valor = new TextoAcotado(
            QStringLiteral("·"),
            Letra::mono(26, {.color = c.resaltado ? Tinta(&Colores::acento) : Tinta(&Colores::textoFuerte), .peso = 700}));
        fila->addWidget(valor, 0, Qt::AlignVCenter);
        valores_.append(valor);
        cajas_.append(new Caja(w, &Colores::superficie, c.resaltado ? Tinta(magentaDeMarca) : Tinta(&Colores::borde), 12,
                               QMargins(14, 12, 16, 12)));
    }
    tamano::alCambiarLaVentana(this, [this] { ordenar(); });
    ordenar();
}

void IndicadoresDelRadar::poner(const std::optional<RadarTablero> &t)
{
    // Without a dashboard the zeros go unused and each value shows a dot. The order matches the
    // boxes: followed, moved today, quiet.
    const qint64 cifras[] = {t ? t->enSeguimiento() : 0, t ? t->seMovieron() : 0, t ? t->quietas() : 0};
    for (int i = 0; i < 3; ++i)
        valores_[i]->setTexto(t ? QString::number(cifras[i]) : QStringLiteral("·"));
}

void IndicadoresDelRadar::ordenar()
{
    // A wide window gives 3 columns, a tablet-width one 2 with gaps of 14, and anything narrower 1
    // with gaps of 8.
    const int columnas = tamano::esAncha(this) ? 3 : tamano::esTableta(this) ? 2 : 1;
    if (columnas == columnas_)
        return;
    columnas_ = columnas;
    // Deleting the old layout leaves the boxes as children of this widget, so they can be added to
    // the new grid.
    delete layout();
    auto *rejilla = new Rejilla(columnas, tamano::esTableta(this) ? 14 : 8, this);
    for (Caja *c : std::as_const(cajas_))
        rejilla->addWidget(c);
}
