#pragma once

#include <QSizeF>
#include <QString>

#include <functional>

class QWidget;

// The size class of the window.
enum class Tamano { telefono, ipadVertical, ipadHorizontal };

// Size tests on the logical size of the window. The widget forms look at the
// window that holds the widget.
namespace tamano {

inline constexpr qreal kLadoCorto = 600;
inline constexpr qreal kTableta = 768;
inline constexpr qreal kAncha = 1024;

Tamano de(const QSizeF &ventana);
Tamano de(const QWidget *w);
// The window is at least 768 wide (a window 800 by 500 is yet a `telefono`).
bool esTableta(const QSizeF &ventana);
bool esTableta(const QWidget *w);
bool esAncha(const QSizeF &ventana);
bool esAncha(const QWidget *w);
// The page's side margin: 16 on a `telefono` window, else 26.
int margenLateral(const QSizeF &ventana);
int margenLateral(const QWidget *w);

// "Tamano." followed by the member's name.
QString texto(Tamano t);

// Runs `hacer` whenever the window that holds `w` is resized, also after `w` moves to
// another window; for pieces whose size follows the size classes and which nothing
// else would lay out again. Stops when `w` goes.
void alCambiarLaVentana(QWidget *w, std::function<void()> hacer);

} // namespace tamano
