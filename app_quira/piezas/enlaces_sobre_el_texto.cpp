/*
 * Keeps one Pulsable per link as a child of `sobre`: `poner` rebuilds them all and `colocar`
 * places or hides one by index.
 */
#include "app_quira/piezas/enlaces_sobre_el_texto.h"

#include "app_quira/piezas/pulsable.h"

void EnlacesSobreElTexto::poner(const QList<Enlace> &enlaces)
{
    qDeleteAll(controles_);
    controles_.clear();
    for (const Enlace &e : enlaces) {
        auto *control = new Pulsable(nullptr, e.accion, e.texto, Pulsable::kEnLinea, sobre_);
        control->setRol(QAccessible::Link);
        control->setCursor(Qt::PointingHandCursor);
        control->hide(); // until it is laid over its words
        controles_.append(control);
    }
}

void EnlacesSobreElTexto::colocar(qsizetype i, const std::optional<QRect> &donde)
{
    // value() gives null for an out-of-range index, so a stale or negative `i` does nothing.
    Pulsable *control = controles_.value(i);
    if (!control)
        return;
    if (donde)
        control->setGeometry(*donde);
    control->setVisible(donde.has_value());
}
