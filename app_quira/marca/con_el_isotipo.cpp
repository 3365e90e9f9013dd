/*
 * Lays out a row with no margins: a brand symbol of size 22, a gap of 10, and the title with
 * stretch 1 so that it takes the rest of the width.
 */
#include "app_quira/marca/con_el_isotipo.h"

#include "app_quira/marca/isotipo.h"

#include <QHBoxLayout>

ConElIsotipo::ConElIsotipo(QWidget *titulo, QWidget *parent) : QWidget(parent)
{
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(10);
    fila->addWidget(new Isotipo(22, std::nullopt, this));
    fila->addWidget(titulo, 1);
}
