#pragma once

#include <QPixmap>

// The start-up image of the brand, for the splash screen of the desktop and the
// app's own splash page: its logical size is its own, drawn at twice the density.
namespace splash {
QPixmap imagen(bool oscuro);
} // namespace splash
