#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>

// Lenient readers of the free JSON that the service writes inside texts (the
// references of a turn, a report's header). None of them raises: a value of
// another shape reads as none, so a malformed piece is skipped, never fatal.
namespace json_libre {

// The JSON value written in a text; none for a text that is absent or not JSON.
std::optional<JsonValor> deTexto(const std::optional<QString> &texto);

std::optional<QString> texto(const JsonValor &valor);
// A text that is not empty once trimmed (kept untrimmed); none otherwise.
std::optional<QString> noEnBlanco(const JsonValor &valor);
// A text as it is, a number or a boolean by its text form; none otherwise.
std::optional<QString> comoTexto(const JsonValor &valor);
// A number with its fraction cut; none for anything else or out of range.
std::optional<qint64> numero(const JsonValor &valor);
std::optional<bool> logico(const JsonValor &valor);
// The elements of a list; empty when the value is not a list.
QList<JsonValor> lista(const JsonValor &valor);

} // namespace json_libre
