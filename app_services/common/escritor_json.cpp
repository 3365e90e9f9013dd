/*
 * Builds JSON values and writes them out as compact text. A `ValorJson` holds one variant, where
 * lists and objects sit behind shared pointers to constant data, so copying a value shares them
 * rather than duplicating them. `ObjetoJson` gathers ordered key and value pairs, and its fields
 * are copied into a `ValorJson` when it is converted. `de` rebuilds such a value from a parsed
 * `JsonValor`, and `escribirEn` walks the variant recursively, adding no white space between
 * items.
 */
#include "app_services/common/escritor_json.h"

#include "app_services/common/json.h"

#include <charconv>
#include <cmath>

ValorJson::ValorJson(QList<ValorJson> lista)
    : v_(std::make_shared<const QList<ValorJson>>(std::move(lista)))
{
}

// The fields are copied at this point: later calls to `poner` on the same `ObjetoJson` leave this
// value unchanged.
ValorJson::ValorJson(ObjetoJson objeto)
    : v_(std::make_shared<const QList<std::pair<QString, ValorJson>>>(objeto.campos()))
{
}

ObjetoJson &ObjetoJson::poner(const QString &clave, ValorJson valor)
{
    // No check for an existing key: putting the same key twice writes it twice.
    campos_.append({clave, std::move(valor)});
    return *this;
}

ObjetoJson &ObjetoJson::fijar(const QString &clave, ValorJson valor)
{
    // A linear search that replaces only the first field with this key.
    for (auto &campo : campos_) {
        if (campo.first == clave) {
            campo.second = std::move(valor);
            return *this;
        }
    }
    return poner(clave, std::move(valor));
}

ObjetoJson ObjetoJson::sinNulos() const
{
    ObjetoJson r;
    for (const auto &[clave, valor] : campos_)
        if (!valor.esNulo())
            r.poner(clave, valor);
    return r;
}

ValorJson ValorJson::de(const JsonValor &valor)
{
    switch (valor.tipo()) {
    case JsonValor::Tipo::Nulo: return {};
    case JsonValor::Tipo::Texto: return *valor.texto();
    case JsonValor::Tipo::Logico: return *valor.logico();
    case JsonValor::Tipo::Numero: {
        const double d = *valor.decimal();
        // A whole number under 9.0e15 in size is written as an integer, so 3.0 comes out as "3",
        // while 2.5 stays a double.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return *valor.entero();
        return d;
    }
    case JsonValor::Tipo::Lista: {
        QList<ValorJson> r;
        const QList<JsonValor> elementos = *valor.lista();
        for (const JsonValor &v : elementos)
            r.append(de(v));
        return r;
    }
    case JsonValor::Tipo::Objeto: {
        const Json obj = *valor.objeto();
        ObjetoJson r;
        // Keys go in the order `claves()` returns them, and `poner` keeps that order.
        for (const QString &k : obj.claves())
            r.poner(k, de(obj[k]));
        return r;
    }
    }
    return {};
}

namespace {

void escribirTexto(QByteArray &out, const QString &s)
{
    out.append('"');
    const QByteArray u = s.toUtf8();
    // What needs no escape goes in by runs, not a character at a time.
    const char *tramo = u.constData();
    const char *const fin = tramo + u.size();
    for (const char *p = tramo; p != fin; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Bytes from 0x80 up, the parts of multi-byte UTF-8 characters, pass through unescaped;
        // only control bytes, the quote and the backslash end a run.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(tramo, p - tramo);
        tramo = p + 1;
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
            out.append(buf);
        }
        }
    }
    out.append(tramo, fin - tramo);
    out.append('"');
}

} // namespace

void ValorJson::escribirEn(QByteArray &out) const
{
    std::visit(
        [&out](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out.append("null");
            } else if constexpr (std::is_same_v<T, bool>) {
                out.append(v ? "true" : "false");
            } else if constexpr (std::is_same_v<T, qint64>) {
                out.append(QByteArray::number(v));
            } else if constexpr (std::is_same_v<T, double>) {
                // NaN and the infinities have no JSON form, so they are written as null.
                if (!std::isfinite(v)) {
                    out.append("null");
                } else {
                    char buf[32];
                    // With no format given, `to_chars` writes the shortest text that reads back as
                    // the same double, e.g. 0.1 becomes "0.1".
                    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v);
                    out.append(buf, fin - buf);
                }
            } else if constexpr (std::is_same_v<T, QString>) {
                escribirTexto(out, v);
            } else if constexpr (std::is_same_v<T, Lista>) {
                out.append('[');
                bool primero = true;
                for (const ValorJson &e : *v) {
                    if (!primero)
                        out.append(',');
                    primero = false;
                    e.escribirEn(out);
                }
                out.append(']');
            } else {
                out.append('{');
                bool primero = true;
                for (const auto &[k, e] : *v) {
                    if (!primero)
                        out.append(',');
                    primero = false;
                    escribirTexto(out, k);
                    out.append(':');
                    e.escribirEn(out);
                }
                out.append('}');
            }
        },
        v_);
}

QByteArray ValorJson::serializar() const
{
    QByteArray out;
    escribirEn(out);
    return out;
}
