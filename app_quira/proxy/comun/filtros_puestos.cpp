/*
 * Holds the eleven filter texts and turns them into values for request bodies. Every change goes
 * through poner, which overwrites only the fields a Cambios names. The copies made by con and the
 * constructor build on poner.
 */
#include "app_quira/proxy/comun/filtros_puestos.h"

#include <QStringList>

#include <algorithm>

void FiltrosPuestos::poner(const Cambios &c)
{
    // A named field with an empty text still overwrites, which is how a filter is cleared; an
    // unnamed field keeps its value.
    auto poner = [](QString &campo, const std::optional<QString> &nuevo) {
        if (nuevo)
            campo = *nuevo;
    };
    poner(entidad_, c.entidad);
    poner(categoria_, c.categoria);
    poner(resultadoDeLaDemanda_, c.resultadoDeLaDemanda);
    poner(judicatura_, c.judicatura);
    poner(ponente_, c.ponente);
    poner(anio_, c.anio);
    poner(etapa_, c.etapa);
    poner(tipoAccion_, c.tipoAccion);
    poner(resultadoDelRecurso_, c.resultadoDelRecurso);
    poner(resultadoDeLaApelacion_, c.resultadoDeLaApelacion);
    poner(materia_, c.materia);
}

FiltrosPuestos FiltrosPuestos::con(const Cambios &cambios) const
{
    FiltrosPuestos r = *this;
    r.poner(cambios);
    return r;
}

FiltrosPuestos FiltrosPuestos::enOtraMateria(const QString &materia) const
{
    // Every other filter starts empty, so a set with year 2021 and a court gives just that year
    // and the new subject.
    return FiltrosPuestos({.anio = anio_, .materia = materia});
}

bool FiltrosPuestos::hayAlguno() const
{
    // Compares against the default, all-empty set, so any non-empty field counts as a filter.
    return *this != FiltrosPuestos();
}

ValorJson FiltrosPuestos::textoONulo(const QString &filtro)
{
    return filtro.isEmpty() ? ValorJson() : ValorJson(filtro);
}

ValorJson FiltrosPuestos::anioEnElCuerpo() const
{
    bool esAnio = false;
    // toLongLong fails on an empty or non-numeric text: "2021" gives 2021, while "" or "abc" gives
    // null.
    const qint64 anio = anio_.toLongLong(&esAnio);
    return esAnio ? ValorJson(anio) : ValorJson();
}

ValorJson FiltrosPuestos::materiaEnElCuerpo() const
{
    return materia_.isEmpty() ? ValorJson() : ValorJson(QList<ValorJson> {materia_});
}

ValorJson FiltrosPuestos::soloEstas(const QSet<QString> &numeros)
{
    // Sorting fixes the order a QSet leaves open; it sorts as text, not as numbers, so {"9", "10"}
    // gives ["10", "9"].
    QStringList ordenados(numeros.cbegin(), numeros.cend());
    std::sort(ordenados.begin(), ordenados.end());
    return QList<ValorJson>(ordenados.cbegin(), ordenados.cend());
}
