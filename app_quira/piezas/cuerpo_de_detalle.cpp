/*
 * Stacks the pieces in a column ending in a stretch, centres that column with Columna inside a
 * content widget, hands the content to the scroll area, and wraps the area with the back-to-top
 * button.
 */
#include "app_quira/piezas/cuerpo_de_detalle.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/seleccion.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/tema/tamano.h"

#include <QScrollArea>
#include <QVBoxLayout>

CuerpoDeDetalle::CuerpoDeDetalle(const QList<QWidget *> &hijos, bool seleccionable,
                                 std::optional<qreal> anchoMaximo, QWidget *parent)
    : QWidget(parent), vista_(new QScrollArea)
{
    auto *piezas = new QWidget;
    auto *columna = capas::columna(piezas, 12);
    for (QWidget *h : hijos)
        columna->addWidget(h);
    // The stretch keeps a short page's pieces packed at the top.
    columna->addStretch();

    auto *contenido = new QWidget;
    auto *centrada = new Columna(piezas, anchoMaximo);
    contenido->setLayout(centrada);
    // Without a maximum width the sides stay a fixed 16; with one they follow the page's side
    // margin and are recomputed on every window change.
    const auto margenes = [contenido, centrada, anchoMaximo] {
        const int lado = anchoMaximo ? tamano::margenLateral(contenido) : 16;
        centrada->setContentsMargins(lado, 14, lado, 73);
    };
    margenes();
    tamano::alCambiarLaVentana(contenido, margenes);
    if (seleccionable)
        seleccion::hacerSeleccionable(contenido);

    vista_de_pagina::preparar(vista_, contenido);

    auto *capa = capas::columna(this);
    capa->addWidget(new ConIrArriba(vista_, 13));
}
