/*
 * Builds the case-search request behind one jurimetrics figure by editing the query's body as an
 * ordered list of key and value pairs, then writing those pairs into a new object in the same
 * order.
 */
#include "app_quira/proxy/filtro_de_la_cifra.h"

#include <algorithm>

FiltroDeLaCifra FiltroDeLaCifra::deLaJurimetria(const JurimetriaFiltro &filtro, const ObjetoJson &claves,
                                                const std::optional<QSet<QString>> &favoritas)
{
    QList<std::pair<QString, ValorJson>> campos = filtro.cuerpo().campos();
    campos.removeIf([](const auto &campo) { return campo.first == u"Favoritas"; });
    // With favourites asked but none known, value_or gives an empty set, so Causas goes as an
    // empty list.
    if (filtro.favoritas())
        campos.append({QStringLiteral("Causas"), FiltrosPuestos::soloEstas(favoritas.value_or(QSet<QString>()))});
    for (const auto &[clave, valor] : claves.campos()) {
        // A figure key already in the query has its value replaced in place and keeps its
        // position, while a new key is appended: Materia stays where it was, and EsSentencia goes
        // last.
        const auto igual = std::find_if(campos.begin(), campos.end(), [&](const auto &c) { return c.first == clave; });
        if (igual != campos.end())
            igual->second = valor;
        else
            campos.append({clave, valor});
    }
    ObjetoJson peticion;
    for (auto &[clave, valor] : campos)
        peticion.poner(clave, std::move(valor));
    return FiltroDeLaCifra(std::move(peticion));
}

ObjetoJson FiltroDeLaCifra::universoDe(const QString &unidad)
{
    if (unidad == u"causas")
        return {};
    return ObjetoJson {{"EsSentencia", true}};
}
