/*
 * Lenient readers of JSON values: each gives none, or an empty list, when the value has another
 * type. deTexto and numero also turn failures of parsing and of reading a whole number into none.
 */
#include "app_quira/proxy/chat/json_libre.h"

#include "app_services/common/fallas.h"

#include <QLocale>

#include <cmath>

namespace json_libre {

std::optional<JsonValor> deTexto(const std::optional<QString> &texto)
{
    if (!texto)
        return std::nullopt;
    try {
        // The text is encoded as UTF-8 before parsing, and any parse failure gives none.
        return JsonValor::leer(texto->toUtf8());
    } catch (const Falla &) {
        return std::nullopt;
    }
}

std::optional<QString> texto(const JsonValor &valor)
{
    if (valor.tipo() != JsonValor::Tipo::Texto)
        return std::nullopt;
    return valor.texto();
}

std::optional<QString> noEnBlanco(const JsonValor &valor)
{
    auto t = texto(valor);
    // Text of only whitespace is none, but text with content is returned untrimmed.
    if (!t || t->trimmed().isEmpty())
        return std::nullopt;
    return t;
}

std::optional<QString> comoTexto(const JsonValor &valor)
{
    switch (valor.tipo()) {
    case JsonValor::Tipo::Texto:
        return valor.texto();
    case JsonValor::Tipo::Logico:
        return *valor.logico() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValor::Tipo::Numero: {
        const double d = *valor.decimal();
        // A whole number reads as one (12, not 12.0), whichever way it was written.
        if (const auto n = numero(valor); n && double(*n) == d)
            return QString::number(*n);
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return std::nullopt;
    }
}

std::optional<qint64> numero(const JsonValor &valor)
{
    if (valor.tipo() != JsonValor::Tipo::Numero)
        return std::nullopt;
    try {
        // A number that `entero` refuses with ErrorDeTipo reads as none; other failures still pass
        // to the caller.
        return valor.entero();
    } catch (const ErrorDeTipo &) {
        return std::nullopt;
    }
}

std::optional<bool> logico(const JsonValor &valor)
{
    if (valor.tipo() != JsonValor::Tipo::Logico)
        return std::nullopt;
    return valor.logico();
}

QList<JsonValor> lista(const JsonValor &valor)
{
    if (valor.tipo() != JsonValor::Tipo::Lista)
        return {};
    return *valor.lista();
}

} // namespace json_libre
