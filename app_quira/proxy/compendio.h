#pragma once

#include "app_quira/proxy/causas_resultado.h"

#include <QString>

#include <optional>

// How many cases and rulings a result page found, as the search shows it.
namespace compendio {
// "1 causa", "12 causas", or "más de 10000 causas" when the total hit the ceiling.
QString cuantasCausas(const CausasResultado &resultado);
// The same for the rulings; none when the page does not count them.
std::optional<QString> cuantasResoluciones(const CausasResultado &resultado);
} // namespace compendio
