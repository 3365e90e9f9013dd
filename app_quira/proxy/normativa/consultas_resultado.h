#pragma once

#include "app_quira/proxy/normativa/normativa_resultado.h"
#include "app_services/common/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A norm that a tax consultation cites.
class ConsultaNorma
{
public:
    static ConsultaNorma fromJson(const Json &j);

    const std::optional<QString> &etiqueta() const { return etiqueta_; }
    qint64 orden() const { return orden_; }
    // The cited norm's identifier, when the service knows it.
    const std::optional<QString> &norma() const { return norma_; }
    const std::optional<QString> &nombre() const { return nombre_; }
    // The name as the consultation writes it.
    const std::optional<QString> &nombreCrudo() const { return nombreCrudo_; }
    const std::optional<QString> &articulo() const { return articulo_; }

    // The label, else "Art. " and the article; none without either.
    std::optional<QString> comoSeCita() const;

private:
    std::optional<QString> etiqueta_;
    qint64 orden_ = 0;
    std::optional<QString> norma_, nombre_, nombreCrudo_, articulo_;
};

// One tax consultation in a list, and the head of a whole one.
class ConsultaFila
{
public:
    static ConsultaFila fromJson(const Json &j);

    // The id that reads the whole consultation.
    qint64 consulta() const { return consulta_; }
    const std::optional<QString> &oficio() const { return oficio_; }
    const std::optional<QDateTime> &fecha() const { return fecha_; }
    const std::optional<QString> &consultante() const { return consultante_; }
    const std::optional<QString> &referencia() const { return referencia_; }
    qint64 normasCitadas() const { return normasCitadas_; }
    const QList<ConsultaNorma> &normas() const { return normas_; }
    const std::optional<QString> &avisoDeLaFecha() const { return avisoDeLaFecha_; }
    // The authority that answered.
    const std::optional<QString> &entidad() const { return entidad_; }

private:
    qint64 consulta_ = 0;
    std::optional<QString> oficio_;
    std::optional<QDateTime> fecha_;
    std::optional<QString> consultante_, referencia_;
    qint64 normasCitadas_ = 0;
    QList<ConsultaNorma> normas_;
    std::optional<QString> avisoDeLaFecha_, entidad_;
};

// One page of the search of tax consultations.
class ConsultasResultado
{
public:
    static ConsultasResultado fromJson(const Json &j);

    const QList<ConsultaFila> &filas() const { return filas_; }
    qint64 total() const { return total_; }
    // The offset of the next page; none on the last page.
    const std::optional<qint64> &siguiente() const { return siguiente_; }
    const std::optional<qint64> &desdeAnio() const { return desdeAnio_; }
    const std::optional<qint64> &hastaAnio() const { return hastaAnio_; }
    const std::optional<QString> &aviso() const { return aviso_; }
    // What to say when nothing matches.
    const std::optional<QString> &vacioEs() const { return vacioEs_; }
    const QList<OpcionContada> &anios() const { return anios_; }
    const QList<OpcionContada> &normas() const { return normas_; }
    const QList<OpcionContada> &entidades() const { return entidades_; }

private:
    QList<ConsultaFila> filas_;
    qint64 total_ = 0;
    std::optional<qint64> siguiente_, desdeAnio_, hastaAnio_;
    std::optional<QString> aviso_, vacioEs_;
    QList<OpcionContada> anios_, normas_, entidades_;
};
