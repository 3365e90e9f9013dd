#include "app_services/common/campos.h"

#include "app_services/common/fecha_iso.h"

namespace campos {

void fallaDentroDe(QStringView clave, const ErrorDeTipo &e)
{
    throw ErrorDeTipo(QStringLiteral("\"%1\": %2").arg(clave, e.texto()));
}

namespace {

// Names the key in a type error, as the getters of Json do, so a log line says
// which field broke.
template <typename F>
auto conClave(QStringView clave, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const ErrorDeTipo &e) {
        fallaDentroDe(clave, e);
    }
}

} // namespace

QString texto(const Json &j, QStringView clave, const QString &siFalta)
{
    auto t = j.texto(clave);
    return t ? std::move(*t) : siFalta;
}

qint64 entero(const Json &j, QStringView clave, qint64 siFalta)
{
    return j.entero(clave).value_or(siFalta);
}

std::optional<bool> logicoOpcional(const Json &j, QStringView clave)
{
    return conClave(clave, [&] { return j[clave].logico(); });
}

std::optional<QDateTime> fecha(const Json &j, QStringView clave)
{
    const auto t = j.texto(clave);
    return t ? fecha_iso::leer(*t) : std::nullopt;
}

QStringList textos(const Json &j, QStringView clave)
{
    return conClave(clave, [&] { return j[clave].textos(); });
}

} // namespace campos
