/*
 * Builds the case-search request behind one jurimetrics figure in three steps: the query's body,
 * then the favourite case numbers, then the figure's own keys. Because the figure's keys come
 * last, they win.
 */
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"

FiltroDeLaCifra FiltroDeLaCifra::deLaJurimetria(const JurimetriaFiltro &filtro, const ObjetoJson &claves,
                                                const std::optional<QSet<QString>> &favoritas)
{
    const ObjetoJson cuerpo = filtro.cuerpo();
    ObjetoJson peticion;
    // Copies every key except Favoritas. When favourites are asked, their numbers go under Causas,
    // as an empty list when none are known.
    for (const auto &[clave, valor] : cuerpo.campos())
        if (clave != u"Favoritas")
            peticion.poner(clave, valor);
    if (filtro.favoritas())
        peticion.poner(QStringLiteral("Causas"), FiltrosPuestos::soloEstas(favoritas.value_or(QSet<QString>())));
    for (const auto &[clave, valor] : claves.campos())
        peticion.fijar(clave, valor);
    return FiltroDeLaCifra(std::move(peticion));
}

ObjetoJson FiltroDeLaCifra::universoDe(const QString &unidad)
{
    if (unidad == u"causas")
        return {};
    return ObjetoJson {{"EsSentencia", true}};
}
