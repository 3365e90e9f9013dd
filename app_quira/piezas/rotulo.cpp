/*
 * Builds a section label row: the upper-cased label in small monospace and, optionally, a trailing
 * widget or a bold value made from `dato`, side by side in a horizontal row.
 */
#include "app_quira/piezas/rotulo.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>

Rotulo::Rotulo(const QString &texto, std::optional<Tinta> color, bool negrita, std::optional<QString> dato,
               QWidget *cola, QWidget *parent)
    : QWidget(parent)
{
    auto *fila = capas::fila(this, 8);
    auto *rotulo = new TextoAcotado(
        texto.toUpper(), Letra::mono(9, {.color = color.value_or(&Colores::acento), .em = 0.1, .peso = negrita ? 700 : 400}));
    // A `cola` passed in takes precedence; `dato` is used only when there is none.
    if (!cola && dato)
        cola = new TextoAcotado(*dato, Letra::mono(11, {.color = &Colores::textoFuerte, .peso = 700}));
    // A label alone is added with no alignment and no stretch.
    if (!cola) {
        fila->addWidget(rotulo);
        return;
    }
    // Each at its own width, the value right after the label; both give way when short.
    fila->addWidget(rotulo, 0, Qt::AlignVCenter);
    fila->addWidget(cola, 0, Qt::AlignVCenter);
    // The final stretch takes the spare room, so the value sits just after the label instead of at
    // the far edge.
    fila->addStretch(1);
}
