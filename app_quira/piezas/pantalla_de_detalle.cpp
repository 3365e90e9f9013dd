#include "app_quira/piezas/pantalla_de_detalle.h"

#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"

#include <QVBoxLayout>

PantallaDeDetalle::PantallaDeDetalle(bool seleccionable, std::optional<qreal> anchoMaximo, const QString &titulo,
                                     bool tituloEnMono, const QList<QWidget *> &hijos, const QString &volverA,
                                     QWidget *parent)
    : QWidget(parent), cabecera_(new CabeceraDeDetalle(titulo, tituloEnMono, volverA)),
      cuerpo_(new CuerpoDeDetalle(hijos, seleccionable, anchoMaximo))
{
    auto *capa = capas::columna(this);
    capa->addWidget(cabecera_);
    capa->addWidget(cuerpo_, 1);
}
