#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"

#include <QStringList>

#include <optional>

// The stand-in's jurimetrics: the statistics of the demo cases that a query
// selects, counted from the same case law the case search serves, so that the
// cases behind any figure are the ones the search finds with the same filters.
namespace jurimetria_de_prueba {
// The "Data" of one answer; `favoritas` are the only cases to count when the
// query asks for the user's favourites. None for a subject the case law lacks.
std::optional<ValorJson> observatorio(const Json &cuerpo, const QStringList &favoritas);
} // namespace jurimetria_de_prueba
