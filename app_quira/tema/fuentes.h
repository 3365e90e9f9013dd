#pragma once

#include <QStringList>

namespace fuentes {
// Registers Manrope and Space Mono from the library's resources, once per process.
// Returns the families that were registered.
QStringList registrar();
} // namespace fuentes
