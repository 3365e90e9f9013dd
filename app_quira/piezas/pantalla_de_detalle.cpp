/*
 * Builds a detail page as a column with the header on top and the body below, the body taking all
 * the height the header leaves (stretch 1).
 */
#include "app_quira/piezas/pantalla_de_detalle.h"

#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"

#include <QVBoxLayout>

PantallaDeDetalle::PantallaDeDetalle(const Opciones &o, QWidget *parent)
    : QWidget(parent), cabecera_(new CabeceraDeDetalle(o.titulo, o.tituloEnMono, o.volverA)),
      cuerpo_(new CuerpoDeDetalle(o.hijos, o.seleccionable, o.anchoMaximo))
{
    auto *capa = capas::columna(this);
    capa->addWidget(cabecera_);
    capa->addWidget(cuerpo_, 1);
}
