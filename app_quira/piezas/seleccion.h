#pragma once

#include <functional>

class QMenu;
class QWidget;

// Qt Widgets cannot select across several widgets: a selectable page lets the user
// select within each of its texts, one at a time, with Copy and Select all in the
// text's context menu (and Ctrl+C, Ctrl+A). Texts inside a `Pulsable` stay
// unselectable, so that a press on them is the Pulsable's tap.
namespace seleccion {

// Makes the texts below `pagina`, also those added later, selectable (or not).
void hacerSeleccionable(QWidget *pagina, bool si = true);

// Whether the text `w` lets the user select: below a selectable page and not inside
// a `Pulsable`.
bool puedeSeleccionar(const QWidget *w);

// The context menu of a selectable text: "Copiar" (only with a selection) and
// "Seleccionar todo". It deletes itself once closed.
QMenu *menu(QWidget *texto, bool haySeleccion, const std::function<void()> &copiar,
            const std::function<void()> &todo);

} // namespace seleccion
