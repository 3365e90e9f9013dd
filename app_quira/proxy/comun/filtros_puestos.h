#pragma once

#include "app_services/common/escritor_json.h"

#include <QSet>
#include <QString>

#include <optional>

// The filters a user set on a case search or a jurimetrics query: eleven texts,
// the empty text meaning "not set".
class FiltrosPuestos
{
public:
    // The filters to set or replace, by name; an unnamed one is left alone:
    //     FiltrosPuestos({.anio = "2021", .materia = "36"})
    //     filtros.con({.judicatura = QString()}) // clears the court
    struct Cambios
    {
        std::optional<QString> entidad, categoria, resultadoDeLaDemanda, judicatura, ponente, anio,
            etapa, tipoAccion, resultadoDelRecurso, resultadoDeLaApelacion, materia;
    };

    FiltrosPuestos() = default; // no filter
    explicit FiltrosPuestos(const Cambios &puestos) { poner(puestos); }

    const QString &entidad() const { return entidad_; }
    const QString &categoria() const { return categoria_; }
    const QString &resultadoDeLaDemanda() const { return resultadoDeLaDemanda_; }
    const QString &judicatura() const { return judicatura_; }
    const QString &ponente() const { return ponente_; }
    const QString &anio() const { return anio_; }
    const QString &etapa() const { return etapa_; }
    const QString &tipoAccion() const { return tipoAccion_; }
    const QString &resultadoDelRecurso() const { return resultadoDelRecurso_; }
    const QString &resultadoDeLaApelacion() const { return resultadoDeLaApelacion_; }
    const QString &materia() const { return materia_; }

    // A copy with the given filters replaced.
    FiltrosPuestos con(const Cambios &cambios) const;
    // Another subject: only the year stays.
    FiltrosPuestos enOtraMateria(const QString &materia) const;
    bool hayAlguno() const;

    // The filters as the request bodies send them: a text, or null when unset;
    // the year as a number, or null when it holds none; the subject as a list of one.
    static ValorJson textoONulo(const QString &filtro);
    ValorJson anioEnElCuerpo() const;
    ValorJson materiaEnElCuerpo() const;
    // Only these cases: their numbers sorted, so a set always makes the same body.
    static ValorJson soloEstas(const QSet<QString> &numeros);

    bool operator==(const FiltrosPuestos &) const = default;

private:
    void poner(const Cambios &c);

    QString entidad_, categoria_, resultadoDeLaDemanda_, judicatura_, ponente_, anio_, etapa_,
        tipoAccion_, resultadoDelRecurso_, resultadoDeLaApelacion_, materia_;
};
