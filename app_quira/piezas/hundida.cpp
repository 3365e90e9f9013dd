/*
 * Wraps the child in a sunken, bordered Caja with defaults for missing colours, and fills this
 * widget with it through a column.
 */
#include "app_quira/piezas/hundida.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/pulsable.h"

#include <QVBoxLayout>

Hundida::Hundida(QWidget *hijo, std::optional<Tinta> colorDelBorde, std::optional<Tinta> colorDeFondo,
                 const QMargins &relleno, std::function<void()> alTocar, QWidget *parent)
    : QWidget(parent)
{
    QWidget *caja = new Caja(hijo, colorDeFondo.value_or(&Colores::superficieHundida),
                             colorDelBorde.value_or(&Colores::linea), 10, relleno);
    // With a callback, the Pulsable wraps the whole Caja, so a tap anywhere on the box counts.
    if (alTocar)
        caja = new Pulsable(caja, std::move(alTocar), QString(), Pulsable::kEnLinea);
    auto *capa = capas::columna(this);
    capa->addWidget(caja);
}
