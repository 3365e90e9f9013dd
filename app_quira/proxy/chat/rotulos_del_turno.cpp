/*
 * Reads a turn's labels object into RotulosDelTurno: six lists, each filled by cadaUno with an
 * element reader. Each reader gives none for an element it cannot use, so a bad element is dropped
 * and its neighbours are kept. A reader requires only a few keys, such as an id, a case or a norm.
 * Other text fields go through noEnBlanco, so a blank or missing field becomes none. Articles
 * reuse the norm reader on the same object, since an article's object carries its norm's keys too.
 */
#include "app_quira/proxy/chat/rotulos_del_turno.h"

#include "app_quira/proxy/chat/json_libre.h"

using namespace json_libre;

namespace {

// The readable elements of the list under `clave`; a key that is absent or not
// a list gives none.
template <typename T, typename Lector>
QList<T> cadaUno(const Json &obj, QStringView clave, Lector &&leer)
{
    QList<T> r;
    // lista gives no elements for a missing or non-list value, so such a key yields an empty list;
    // kept elements keep their order.
    for (const JsonValor &v : lista(obj.exacto(clave)))
        if (std::optional<T> x = leer(v))
            r.append(std::move(*x));
    return r;
}

std::optional<RotuloDeConsulta> consulta(const JsonValor &v)
{
    const auto o = v.objeto();
    // The id must be a JSON number: {"id": "5"} is dropped, while {"id": 5.8} reads as 5.
    const auto id = o ? numero(o->exacto(u"id")) : std::nullopt;
    if (!id)
        return std::nullopt;
    return RotuloDeConsulta {*id, noEnBlanco(o->exacto(u"entidad")), noEnBlanco(o->exacto(u"oficio"))};
}

std::optional<ParteDeSentencia> parte(const JsonValor &v)
{
    const auto o = v.objeto();
    auto nombres = o ? texto(o->exacto(u"nombres")) : std::nullopt;
    if (!nombres)
        return std::nullopt;
    // A missing or non-boolean esActor counts as false; nombres must be text but may be empty.
    return ParteDeSentencia {logico(o->exacto(u"esActor")).value_or(false), std::move(*nombres)};
}

std::optional<RotuloDeSentencia> sentencia(const JsonValor &v)
{
    const auto o = v.objeto();
    if (!o)
        return std::nullopt;
    const auto id = numero(o->exacto(u"idActuacion"));
    auto causa = texto(o->exacto(u"causa"));
    // Both the ruling's id and its case are required; "partes" may be absent, which gives an empty
    // list.
    if (!id || !causa)
        return std::nullopt;
    return RotuloDeSentencia {std::move(*causa),
                              noEnBlanco(o->exacto(u"entidad")),
                              noEnBlanco(o->exacto(u"fecha")),
                              noEnBlanco(o->exacto(u"institucion")),
                              noEnBlanco(o->exacto(u"sentido")),
                              *id,
                              cadaUno<ParteDeSentencia>(*o, u"partes", parte)};
}

std::optional<RotuloDeCausa> causa(const JsonValor &v)
{
    const auto o = v.objeto();
    if (!o)
        return std::nullopt;
    auto numeroDeCausa = texto(o->exacto(u"causa"));
    const auto tiene = logico(o->exacto(u"tieneSentencia"));
    // Unlike esActor, tieneSentencia has no default: a missing or non-boolean value drops the
    // whole case label.
    if (!numeroDeCausa || !tiene)
        return std::nullopt;
    return RotuloDeCausa {std::move(*numeroDeCausa), *tiene};
}

} // namespace

std::optional<RotuloDeNorma> RotuloDeNorma::deLoGuardado(const JsonValor &valor)
{
    const auto o = valor.objeto();
    if (!o)
        return std::nullopt;
    auto norma = texto(o->exacto(u"norma"));
    auto nombre = texto(o->exacto(u"nombre"));
    // The norm must be non-empty but is not trimmed, so " " passes; the name only has to be text
    // and may be empty.
    if (!norma || norma->isEmpty() || !nombre)
        return std::nullopt;
    return RotuloDeNorma({std::move(*norma), std::move(*nombre), noEnBlanco(o->exacto(u"tipo")),
                          noEnBlanco(o->exacto(u"tipoCorto")), noEnBlanco(o->exacto(u"publicado")),
                          noEnBlanco(o->exacto(u"vigencia"))});
}

std::optional<RotuloDeArticulo> RotuloDeArticulo::deLoGuardado(const JsonValor &valor)
{
    auto norma = RotuloDeNorma::deLoGuardado(valor);
    if (!norma)
        return std::nullopt;
    // The value is an object here, because the norm reader above gave a label only for an object.
    const Json o = *valor.objeto();
    auto numeroDelArticulo = texto(o.exacto(u"numero"));
    if (!numeroDelArticulo || numeroDelArticulo->isEmpty())
        return std::nullopt;
    // idPedido is optional and has its fraction cut like any other number.
    return RotuloDeArticulo(std::move(*norma), std::move(*numeroDelArticulo),
                            json_libre::numero(o.exacto(u"idPedido")), noEnBlanco(o.exacto(u"etiqueta")));
}

QString RotuloDeArticulo::comoSeCita() const
{
    // etiqueta_ has been through noEnBlanco, so a blank label falls back: with number "12" this
    // gives "Art. 12".
    return etiqueta_ ? *etiqueta_ : QStringLiteral("Art. ") + numero_;
}

std::optional<RotulosDelTurno> RotulosDelTurno::deLoGuardado(const JsonValor &valor)
{
    const auto o = valor.objeto();
    if (!o)
        return std::nullopt;
    // An object that has none of these keys still gives a value with six empty lists; both article
    // lists use the same reader.
    return RotulosDelTurno({cadaUno<RotuloDeArticulo>(*o, u"articulos", RotuloDeArticulo::deLoGuardado),
                            cadaUno<RotuloDeArticulo>(*o, u"articulosPorId", RotuloDeArticulo::deLoGuardado),
                            cadaUno<RotuloDeNorma>(*o, u"normas", RotuloDeNorma::deLoGuardado),
                            cadaUno<RotuloDeConsulta>(*o, u"consultas", consulta),
                            cadaUno<RotuloDeSentencia>(*o, u"sentencias", sentencia),
                            cadaUno<RotuloDeCausa>(*o, u"causas", causa)});
}
