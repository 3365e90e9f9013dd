/*
 * Draws the page of a section that has no screen yet: the section's name, centred between two
 * stretches. `deDetalle` instead shows the name as the title of the detail frame, with its back
 * link.
 */
#include "app_quira/pantallas/provisional.h"

#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/letra.h"

#include <QVBoxLayout>

PaginaProvisional::PaginaProvisional(const QString &seccion, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("provisional"));
    auto *capa = new QVBoxLayout(this);
    auto *titulo =
        new TextoAcotado(seccion, Letra::manrope(23, {.color = &Colores::textoFuerte, .em = -0.03, .peso = 800}));
    titulo->setAlineacion(Qt::AlignHCenter);
    // The stretches above and below keep the title centred vertically.
    capa->addStretch();
    capa->addWidget(titulo);
    capa->addStretch();
}

QWidget *PaginaProvisional::deDetalle(const QString &seccion, const QString &volverA)
{
    return new PantallaDeDetalle({.titulo = seccion, .volverA = volverA});
}
