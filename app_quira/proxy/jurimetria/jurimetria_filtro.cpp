/*
 * Holds a jurimetrics query as values that are never edited in place: con makes an edited copy,
 * and cuerpo writes the request body from the text and the FiltrosPuestos conversions.
 */
#include "app_quira/proxy/jurimetria/jurimetria_filtro.h"

JurimetriaFiltro::JurimetriaFiltro(QString texto, FiltrosPuestos puestos, bool favoritas)
    : texto_(std::move(texto)), puestos_(std::move(puestos)), favoritas_(favoritas)
{
}

JurimetriaFiltro JurimetriaFiltro::con(const Cambios &c) const
{
    // Each field a Cambios leaves unnamed keeps its current value, so con({.favoritas = true})
    // changes only the flag.
    return JurimetriaFiltro(c.texto.value_or(texto_), c.puestos.value_or(puestos_), c.favoritas.value_or(favoritas_));
}

ObjetoJson JurimetriaFiltro::cuerpo() const
{
    const FiltrosPuestos &p = puestos_;
    // A local handle on the static converter keeps the eleven entries below short.
    auto textoONulo = FiltrosPuestos::textoONulo;
    // Unset texts become null. The year becomes a number ("2021" gives 2021, a non-numeric text
    // gives null) and the subject a list of one. Favoritas is either true or null, never false.
    return ObjetoJson {{"Texto", textoONulo(texto_)},
                       {"Categoria", textoONulo(p.categoria())},
                       {"Judicatura", textoONulo(p.judicatura())},
                       {"Anio", p.anioEnElCuerpo()},
                       {"TipoAccion", textoONulo(p.tipoAccion())},
                       {"Entidad", textoONulo(p.entidad())},
                       {"Etapa", textoONulo(p.etapa())},
                       {"Ponente", textoONulo(p.ponente())},
                       {"ResultadoDeLaDemanda", textoONulo(p.resultadoDeLaDemanda())},
                       {"ResultadoDelRecurso", textoONulo(p.resultadoDelRecurso())},
                       {"ResultadoDeLaApelacion", textoONulo(p.resultadoDeLaApelacion())},
                       {"Materia", p.materiaEnElCuerpo()},
                       {"Favoritas", favoritas_ ? std::optional<bool>(true) : std::nullopt}};
}
