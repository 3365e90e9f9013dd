#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A norm cited in a reading (not a legislation record), which may link to the
// legislation by its identifier, article and the date of the wording meant.
class Norma
{
public:
    static Norma fromJson(const Json &j);

    const QString &etiqueta() const { return etiqueta_; }
    const std::optional<QString> &cuerpo() const { return cuerpo_; }
    const std::optional<QString> &articulo() const { return articulo_; }
    const std::optional<QString> &slug() const { return slug_; }
    const std::optional<QString> &aFecha() const { return aFecha_; }

private:
    QString etiqueta_;
    std::optional<QString> cuerpo_, articulo_, slug_, aFecha_;
};

// A span of text that links to an article when it has a norm identifier.
class Tramo
{
public:
    static Tramo fromJson(const Json &j);

    const QString &texto() const { return texto_; }
    const std::optional<QString> &slug() const { return slug_; }
    const std::optional<QString> &articulo() const { return articulo_; }
    const std::optional<QString> &aFecha() const { return aFecha_; }

private:
    QString texto_;
    std::optional<QString> slug_, articulo_, aFecha_;
};

// The arguments of one side and the norms it invoked.
class ArgumentoParte
{
public:
    static ArgumentoParte fromJson(const Json &j);

    const QStringList &puntos() const { return puntos_; }
    const QList<Norma> &normativa() const { return normativa_; }

private:
    QStringList puntos_;
    QList<Norma> normativa_;
};

// A piece of evidence, why it was offered and whether and how it was taken.
class Prueba
{
public:
    static Prueba fromJson(const Json &j);

    const QString &prueba() const { return prueba_; }
    const std::optional<QString> &motivo() const { return motivo_; }
    const std::optional<QString> &practicada() const { return practicada_; }

private:
    QString prueba_;
    std::optional<QString> motivo_, practicada_;
};

// A precedent and why it is cited.
class Cita
{
public:
    static Cita fromJson(const Json &j);

    const QString &cita() const { return cita_; }
    const std::optional<QString> &motivo() const { return motivo_; }

private:
    QString cita_;
    std::optional<QString> motivo_;
};

// One point of the reasoning.
class Fundamento
{
public:
    static Fundamento fromJson(const Json &j);

    const QString &objeto() const { return objeto_; }
    const QString &texto() const { return texto_; }
    const QList<Tramo> &tramos() const { return tramos_; }
    const std::optional<QString> &literal() const { return literal_; }
    const std::optional<QString> &ubicacion() const { return ubicacion_; }

private:
    QString objeto_, texto_;
    QList<Tramo> tramos_;
    std::optional<QString> literal_, ubicacion_;
};

// A separate vote.
class VotoSeparado
{
public:
    static VotoSeparado fromJson(const Json &j);

    qint64 voto() const { return voto_; }
    const QString &tipo() const { return tipo_; }
    const std::optional<QString> &juez() const { return juez_; }
    const std::optional<QString> &literal() const { return literal_; }

private:
    qint64 voto_ = 0;
    QString tipo_;
    std::optional<QString> juez_, literal_;
};

// The service's analysed reading of a ruling, section by section.
class Lectura
{
public:
    static Lectura fromJson(const Json &j);

    const std::optional<QString> &sintesis() const { return sintesis_; }
    const std::optional<QString> &antecedentes() const { return antecedentes_; }
    const std::optional<QString> &objeto() const { return objeto_; }
    const QList<Tramo> &objetoTramos() const { return objetoTramos_; }
    const std::optional<ArgumentoParte> &argumentosDelActor() const { return argumentosDelActor_; }
    const std::optional<ArgumentoParte> &argumentosDelDemandado() const { return argumentosDelDemandado_; }
    const QList<Prueba> &pruebasDelActor() const { return pruebasDelActor_; }
    const QList<Prueba> &pruebasDelDemandado() const { return pruebasDelDemandado_; }
    const std::optional<QString> &criterios() const { return criterios_; }
    // None when the service sent no list at all, which differs from an empty one.
    const std::optional<QList<Cita>> &jurisprudencia() const { return jurisprudencia_; }
    const QList<Fundamento> &fundamento() const { return fundamento_; }
    const std::optional<QString> &resolucion() const { return resolucion_; }
    const std::optional<QString> &criterioClave() const { return criterioClave_; }
    const std::optional<Norma> &normaDecisiva() const { return normaDecisiva_; }
    const QList<VotoSeparado> &votosSeparados() const { return votosSeparados_; }

private:
    std::optional<QString> sintesis_, antecedentes_, objeto_;
    QList<Tramo> objetoTramos_;
    std::optional<ArgumentoParte> argumentosDelActor_, argumentosDelDemandado_;
    QList<Prueba> pruebasDelActor_, pruebasDelDemandado_;
    std::optional<QString> criterios_;
    std::optional<QList<Cita>> jurisprudencia_;
    QList<Fundamento> fundamento_;
    std::optional<QString> resolucion_, criterioClave_;
    std::optional<Norma> normaDecisiva_;
    QList<VotoSeparado> votosSeparados_;
};
