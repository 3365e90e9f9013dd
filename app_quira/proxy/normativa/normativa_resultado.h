#pragma once

#include "app_services/common/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The validity of a norm.
class NormativaEstado
{
public:
    NormativaEstado() = default;
    // A validity given outright, as the court's findings declare one.
    NormativaEstado(QString vigencia, std::optional<QString> vigenciaRotulo)
        : vigencia_(std::move(vigencia)), vigenciaRotulo_(std::move(vigenciaRotulo)) {}
    static NormativaEstado fromJson(const Json &j);

    // Among them "derogada" and "inconstitucional".
    const std::optional<QString> &vigencia() const { return vigencia_; }
    const std::optional<QString> &vigenciaRotulo() const { return vigenciaRotulo_; }
    const std::optional<QString> &literal() const { return literal_; }
    const std::optional<QString> &estadoEs() const { return estadoEs_; }

    // The norm no longer applies: repealed, or struck down by the court.
    bool noRige() const;

private:
    std::optional<QString> vigencia_, vigenciaRotulo_, literal_, estadoEs_;
};

// One norm of a search, and the head of a whole norm.
class NormativaFila
{
public:
    static NormativaFila fromJson(const Json &j);

    // The identifier that names the norm in the paths of the legislation API.
    const QString &norma() const { return norma_; }
    const QString &nombre() const { return nombre_; }
    const std::optional<QString> &tipo() const { return tipo_; }
    const std::optional<QString> &tipoCorto() const { return tipoCorto_; }
    const std::optional<QString> &materia() const { return materia_; }
    // A core norm of the legal system.
    bool troncal() const { return troncal_; }
    // As the service writes it; not a date.
    const std::optional<QString> &publicado() const { return publicado_; }
    const std::optional<QDateTime> &ultimaReforma() const { return ultimaReforma_; }
    bool deEscaneo() const { return deEscaneo_; }
    const std::optional<qint64> &articulos() const { return articulos_; }
    const std::optional<qint64> &paginas() const { return paginas_; }
    // The source document's web address, for a norm the service has no PDF of.
    const std::optional<QString> &origen() const { return origen_; }
    const std::optional<NormativaEstado> &estado() const { return estado_; }

private:
    QString norma_, nombre_;
    std::optional<QString> tipo_, tipoCorto_, materia_;
    bool troncal_ = false;
    std::optional<QString> publicado_;
    std::optional<QDateTime> ultimaReforma_;
    bool deEscaneo_ = false;
    std::optional<qint64> articulos_, paginas_;
    std::optional<QString> origen_;
    std::optional<NormativaEstado> estado_;
};

// One value of a facet of the norm search.
class NormativaFaceta
{
public:
    static NormativaFaceta fromJson(const Json &j);

    // What goes back as the filter.
    const QString &valor() const { return valor_; }
    qint64 cuantas() const { return cuantas_; }
    const std::optional<QString> &rotulo() const { return rotulo_; }

private:
    QString valor_;
    qint64 cuantas_ = 0;
    std::optional<QString> rotulo_;
};

// A choice of a filter: what it shows and what it sends.
struct OpcionDeFiltro
{
    QString texto, valor;
    bool operator==(const OpcionDeFiltro &) const = default;
};

// A choice that also counts its matches.
struct OpcionContada
{
    qint64 cuantas = 0;
    QString texto, valor;
    bool operator==(const OpcionContada &) const = default;
};

namespace opciones {
// An option named by "Nombre", else by "Valor"; "Valor" is what it sends
// (empty when absent).
OpcionDeFiltro nombrada(const Json &j);
} // namespace opciones

// One page of the search of norms, treaties and resolutions.
class NormativaResultado
{
public:
    static NormativaResultado fromJson(const Json &j);

    const QList<NormativaFila> &filas() const { return filas_; }
    qint64 total() const { return total_; }
    qint64 totalArticulos() const { return totalArticulos_; }
    qint64 totalDeEscaneo() const { return totalDeEscaneo_; }
    // The offset of the next page; none on the last page.
    const std::optional<qint64> &siguiente() const { return siguiente_; }
    const QList<NormativaFaceta> &materia() const { return materia_; }
    const QList<NormativaFaceta> &tipo() const { return tipo_; }
    const QList<NormativaFaceta> &estado() const { return estado_; }
    const QList<OpcionDeFiltro> &entidades() const { return entidades_; }

private:
    QList<NormativaFila> filas_;
    qint64 total_ = 0, totalArticulos_ = 0, totalDeEscaneo_ = 0;
    std::optional<qint64> siguiente_;
    QList<NormativaFaceta> materia_, tipo_, estado_;
    QList<OpcionDeFiltro> entidades_;
};
