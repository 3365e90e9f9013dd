/*
 * Declares the read-only values a page of case-search results is made of: a case row (CausaFila)
 * holding its per-stage outcomes (ResultadoDeEtapa) and its rulings (CausaResolucion). Each type
 * is built only through its static fromJson and then read through const getters, with no setters.
 * Text, dates and numbers the service may leave out are std::optional. Stage names, the case
 * number, the category list, flags and rounds have plain types with defaults.
 * CausaFila::llegoACasacion combines the rulings' rounds and stage names.
 */
#pragma once

#include "app_services/common/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The outcome of a case at one stage and round.
class ResultadoDeEtapa
{
public:
    // Reads one entry of a row's per-stage list; a wrong-typed key, even the one it does not keep,
    // fails the row.
    static ResultadoDeEtapa fromJson(const Json &j);

    const QString &etapa() const { return etapa_; }
    qint64 vuelta() const { return vuelta_; }
    const std::optional<QString> &resultado() const { return resultado_; }
    const std::optional<QString> &codigo() const { return codigo_; }

private:
    QString etapa_;
    // Defaults to the first round, matching the fallback fromJson uses when the key gives none.
    qint64 vuelta_ = 1;
    std::optional<QString> resultado_, codigo_;
};

// A ruling as a result row sums it up.
class CausaResolucion
{
public:
    static CausaResolucion fromJson(const Json &j);

    const QString &etapa() const { return etapa_; }
    qint64 vuelta() const { return vuelta_; }
    const std::optional<QDateTime> &fecha() const { return fecha_; }
    // Stays false unless the JSON value read for it is true.
    bool casoElTexto() const { return casoElTexto_; } // the query matched this ruling's text
    const std::optional<QString> &decisionDeLaCorte() const { return decisionDeLaCorte_; }

private:
    QString etapa_;
    qint64 vuelta_ = 1;
    std::optional<QDateTime> fecha_;
    bool casoElTexto_ = false;
    std::optional<QString> decisionDeLaCorte_;
};

// One case in a result list.
class CausaFila
{
public:
    // A wrong-typed value under any key it reads, including keys read and discarded, fails the
    // whole row rather than leaving a member empty.
    static CausaFila fromJson(const Json &j);

    const QList<ResultadoDeEtapa> &resultadosPorEtapa() const { return resultadosPorEtapa_; }
    const std::optional<QString> &idMateria() const { return idMateria_; }
    const QString &causa() const { return causa_; }
    const std::optional<QString> &tipoAccion() const { return tipoAccion_; }
    const std::optional<QString> &materia() const { return materia_; }
    const std::optional<QString> &tribunal() const { return tribunal_; }
    const std::optional<QString> &tribunalCorto() const { return tribunalCorto_; }
    const std::optional<QString> &entidad() const { return entidad_; }
    const QStringList &categorias() const { return categorias_; }
    const std::optional<double> &afinidad() const { return afinidad_; } // 0 to 1
    const std::optional<QString> &actor() const { return actor_; }
    const std::optional<QString> &demandado() const { return demandado_; }
    const std::optional<QString> &estadoDeCasacion() const { return estadoDeCasacion_; }
    bool archivada() const { return archivada_; }
    const std::optional<QString> &resultadoDelRecurso() const { return resultadoDelRecurso_; }
    const std::optional<QString> &resultadoDeLaDemanda() const { return resultadoDeLaDemanda_; }
    const std::optional<double> &cuantiaValor() const { return cuantiaValor_; }
    const std::optional<QDateTime> &fechaUltima() const { return fechaUltima_; }
    const std::optional<QString> &porQueAparece() const { return porQueAparece_; }
    const QList<CausaResolucion> &resoluciones() const { return resoluciones_; }

    // Whether a ruling of the case's last round is of cassation.
    bool llegoACasacion() const;

private:
    QList<ResultadoDeEtapa> resultadosPorEtapa_;
    // Held as text whatever JSON type the service sends, so callers compare it as a string.
    std::optional<QString> idMateria_;
    QString causa_;
    std::optional<QString> tipoAccion_, materia_, tribunal_, tribunalCorto_, entidad_;
    QStringList categorias_;
    std::optional<double> afinidad_;
    std::optional<QString> actor_, demandado_, estadoDeCasacion_;
    // False unless fromJson reads true for it.
    bool archivada_ = false;
    std::optional<QString> resultadoDelRecurso_, resultadoDeLaDemanda_;
    std::optional<double> cuantiaValor_;
    std::optional<QDateTime> fechaUltima_;
    std::optional<QString> porQueAparece_;
    // The list llegoACasacion scans; an empty list makes it return false.
    QList<CausaResolucion> resoluciones_;
};
