#pragma once

#include "app_services/common/fallas.h"
#include "app_services/common/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The value kinds of the service's records, so that each field of a fromJson is
// one line. Next to the getters of Json (text, integer, real and object or none;
// boolean false when absent), these give the kinds Json does not:
//
//     causa_ = campos::texto(j, u"Causa");                         // "" when absent
//     vuelta_ = campos::entero(j, u"Vuelta", 1);
//     fecha_ = campos::fecha(j, u"Fecha");
//     categorias_ = campos::textos(j, u"Categorias");
//     partes_ = campos::registros<Parte>(j, u"Partes");
//     lectura_ = campos::registro<Lectura>(j, u"Lectura");
//
// Absent or null gives none or the default; a value of another JSON type raises
// ErrorDeTipo naming the key, which fails the read of the whole reply.
namespace campos {

// A text, or `siFalta` when absent or null.
QString texto(const Json &j, QStringView clave, const QString &siFalta = QString());

// An integer cut toward zero, or `siFalta` when absent or null.
qint64 entero(const Json &j, QStringView clave, qint64 siFalta);

// A boolean that may be unknown: none when absent or null.
std::optional<bool> logicoOpcional(const Json &j, QStringView clave);

// An ISO 8601 date or date and time (fecha_iso). A text that is not one gives
// none, as does an absent key; a zone-less text is local time.
std::optional<QDateTime> fecha(const Json &j, QStringView clave);

// A list of texts: the strings of an array, in order, skipping other elements.
// Absent or null gives an empty list; a value that is not an array raises.
QStringList textos(const Json &j, QStringView clave);

// Raises the type error of a nested record again with the key that holds it
// in front, so the log line shows the whole path ("Resoluciones": "Vuelta": ...).
[[noreturn]] void fallaDentroDe(QStringView clave, const ErrorDeTipo &e);

// A list of records: one T::fromJson per element; an element that is not an
// object raises.
template <typename T>
QList<T> registros(const Json &j, QStringView clave)
{
    QList<T> r;
    const QList<Json> elementos = j.lista(clave);
    r.reserve(elementos.size());
    try {
        for (const Json &e : elementos)
            r.append(T::fromJson(e));
    } catch (const ErrorDeTipo &e) {
        fallaDentroDe(clave, e);
    }
    return r;
}

// A nested record: none when absent or when the value is not an object.
template <typename T>
std::optional<T> registro(const Json &j, QStringView clave)
{
    const auto obj = j.objeto(clave);
    if (!obj)
        return std::nullopt;
    try {
        return T::fromJson(*obj);
    } catch (const ErrorDeTipo &e) {
        fallaDentroDe(clave, e);
    }
}

} // namespace campos
