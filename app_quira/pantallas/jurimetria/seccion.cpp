/*
 * Builds a section's card: a column holding the title as a bold label, 12 above the content,
 * wrapped in a card with margins of 15 on every side.
 */
#include "app_quira/pantallas/jurimetria/seccion.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"

namespace seccion {

QWidget *bloque(const QString &titulo, QWidget *contenido)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 12);
    capa->addWidget(new Rotulo(titulo, std::nullopt, true));
    capa->addWidget(contenido);
    return new Tarjeta(w, std::nullopt, QMargins(15, 15, 15, 15));
}

} // namespace seccion
