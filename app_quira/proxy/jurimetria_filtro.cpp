/*
 * Turns a jurimetrics filter (free text, the set filters and the favourites flag) into the JSON
 * body of a query. The filter is never changed in place: con builds a new one from a set of
 * changes, and cuerpo maps each filter to its key, sending null for anything left unset.
 */
#include "app_quira/proxy/jurimetria_filtro.h"

namespace {

// Empty text goes out as null, so an unset filter and a cleared one look the same in the body.
ValorJson textoONulo(const QString &t)
{
    return t.isEmpty() ? ValorJson() : ValorJson(t);
}

// The year as a number, or null when the filter holds no decimal integer.
ValorJson anio(const QString &t)
{
    bool esNumero = false;
    // Base 10 is forced, so "2021" gives 2021 while "" or "2021a" fails the conversion and the
    // year goes out as null.
    const qint64 n = t.toLongLong(&esNumero, 10);
    return esNumero ? ValorJson(n) : ValorJson();
}

} // namespace

JurimetriaFiltro::JurimetriaFiltro(QString texto, FiltrosPuestos puestos, bool favoritas)
    : texto_(std::move(texto)), puestos_(std::move(puestos)), favoritas_(favoritas)
{
}

JurimetriaFiltro JurimetriaFiltro::con(const Cambios &c) const
{
    // Each change left as none keeps the current value, so changes holding only new text give a
    // copy with that text, the same filters and the same flag.
    return JurimetriaFiltro(c.texto.value_or(texto_), c.puestos.value_or(puestos_), c.favoritas.value_or(favoritas_));
}

ObjetoJson JurimetriaFiltro::cuerpo() const
{
    // Materia goes out as a one-element list rather than a string, and Favoritas is either true or
    // null, never false.
    const FiltrosPuestos &p = puestos_;
    return ObjetoJson {{"Texto", textoONulo(texto_)},
                       {"Categoria", textoONulo(p.categoria())},
                       {"Judicatura", textoONulo(p.judicatura())},
                       {"Anio", anio(p.anio())},
                       {"TipoAccion", textoONulo(p.tipoAccion())},
                       {"Entidad", textoONulo(p.entidad())},
                       {"Etapa", textoONulo(p.etapa())},
                       {"Ponente", textoONulo(p.ponente())},
                       {"ResultadoDeLaDemanda", textoONulo(p.resultadoDeLaDemanda())},
                       {"ResultadoDelRecurso", textoONulo(p.resultadoDelRecurso())},
                       {"ResultadoDeLaApelacion", textoONulo(p.resultadoDeLaApelacion())},
                       {"Materia", p.materia().isEmpty() ? ValorJson() : ValorJson(QList<ValorJson> {p.materia()})},
                       {"Favoritas", favoritas_ ? ValorJson(true) : ValorJson()}};
}
