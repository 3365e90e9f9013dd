#pragma once

#include "app_quira/proxy/compendio/lectura.h"
#include "app_quira/proxy/compendio/rotulos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A party of a ruling.
class Parte
{
public:
    static Parte fromJson(const Json &j);

    const QString &nombres() const { return nombres_; }
    bool esActor() const { return esActor_; } // false: the defendant's side
    const std::optional<bool> &esRecurrente() const { return esRecurrente_; }
    const std::optional<QString> &tipoLitigante() const { return tipoLitigante_; }
    const std::optional<QString> &representadoPor() const { return representadoPor_; }
    const std::optional<QString> &enCalidadDe() const { return enCalidadDe_; }
    // Where the party's data comes from; the representation is shown only for "fallo".
    const std::optional<QString> &origen() const { return origen_; }

private:
    QString nombres_;
    bool esActor_ = false;
    std::optional<bool> esRecurrente_;
    std::optional<QString> tipoLitigante_, representadoPor_, enCalidadDe_, origen_;
};

// A cassation ground as the court analysed it.
class Causal
{
public:
    static Causal fromJson(const Json &j);

    const std::optional<QString> &causal() const { return causal_; }
    const std::optional<QString> &veredicto() const { return veredicto_; }
    const std::optional<QString> &razon() const { return razon_; }
    const std::optional<QString> &rotulo() const { return rotulo_; }
    const std::optional<QString> &titulo() const { return titulo_; }
    const std::optional<QString> &veredictoRotulo() const { return veredictoRotulo_; }

private:
    std::optional<QString> causal_, veredicto_, razon_, rotulo_, titulo_, veredictoRotulo_;
};

// The case a ruling came from.
class JuicioDeOrigen
{
public:
    static JuicioDeOrigen fromJson(const Json &j);

    const std::optional<QString> &numero() const { return numero_; }
    const std::optional<QString> &lugar() const { return lugar_; }
    const std::optional<QString> &proceso() const { return proceso_; }
    const std::optional<QString> &idJuicio() const { return idJuicio_; }

    // Number, proceedings and place, those not blank, joined by " · ".
    std::optional<QString> comoSeLee() const;
    // The same without the number.
    std::optional<QString> loDeDetras() const;

private:
    std::optional<QString> numero_, lugar_, proceso_, idJuicio_;
};

// The cassation that annulled a ruling.
class CasadaPor
{
public:
    static CasadaPor fromJson(const Json &j);

    const std::optional<QDateTime> &fecha() const { return fecha_; }
    const std::optional<bool> &declaraNulidad() const { return declaraNulidad_; }
    const std::optional<QString> &es() const { return es_; }

private:
    std::optional<QDateTime> fecha_;
    std::optional<bool> declaraNulidad_;
    std::optional<QString> es_;
};

// One ruling of a case.
class Resolucion
{
public:
    static Resolucion fromJson(const Json &j);

    qint64 idActuacion() const { return idActuacion_; }
    // "apelación", "casación", "constitucional", or another value for a first-instance ruling.
    const QString &etapa() const { return etapa_; }
    const std::optional<QDateTime> &fecha() const { return fecha_; }
    const std::optional<qint64> &anio() const { return anio_; }
    const std::optional<QString> &tribunal() const { return tribunal_; }
    const std::optional<QString> &tipo() const { return tipo_; }
    const std::optional<QString> &decisionDeLaCorte() const { return decisionDeLaCorte_; }
    // "sí" when the ruling is a scanned document.
    const std::optional<QString> &escaneo() const { return escaneo_; }
    const std::optional<JuicioDeOrigen> &juicioDeOrigen() const { return juicioDeOrigen_; }
    // The keys of the reading for which nothing was found.
    const QStringList &sinContenido() const { return sinContenido_; }
    const std::optional<QString> &tribunalDetalle() const { return tribunalDetalle_; }
    const std::optional<QString> &ponente() const { return ponente_; }
    const QStringList &jueces() const { return jueces_; }
    const std::optional<QString> &secretaria() const { return secretaria_; }
    const std::optional<QString> &juezSustanciador() const { return juezSustanciador_; }
    const std::optional<QString> &entidad() const { return entidad_; }
    const std::optional<QString> &institucion() const { return institucion_; }
    const std::optional<QString> &institucionCanton() const { return institucionCanton_; }
    const std::optional<QString> &institucionCantonNombre() const { return institucionCantonNombre_; }
    const std::optional<QString> &impuesto() const { return impuesto_; }
    const QStringList &impuestos() const { return impuestos_; }
    const QStringList &categorias() const { return categorias_; }
    const Rotulos &rotulos() const { return rotulos_; }
    const std::optional<QString> &materia() const { return materia_; }
    const std::optional<QString> &territorioNombre() const { return territorioNombre_; }
    const std::optional<QString> &cuantia() const { return cuantia_; }
    const std::optional<double> &cuantiaValor() const { return cuantiaValor_; }
    const std::optional<QString> &accion() const { return accion_; }
    const QStringList &actosImpugnados() const { return actosImpugnados_; }
    const QList<Parte> &partes() const { return partes_; }
    const std::optional<QString> &resultadoDelRecurso() const { return resultadoDelRecurso_; }
    // Who appealed, as a word: "actor", "demandado", "ambas partes", "sri"...
    const std::optional<QString> &recurrente() const { return recurrente_; }
    const QStringList &causalesInvocadas() const { return causalesInvocadas_; }
    const QList<Causal> &causalesAnalizadas() const { return causalesAnalizadas_; }
    const std::optional<QString> &resultadoDeLaDemanda() const { return resultadoDeLaDemanda_; }
    const std::optional<Lectura> &lectura() const { return lectura_; }
    const std::optional<QString> &documentoUrl() const { return documentoUrl_; }
    // The pass through the courts the ruling belongs to, from 1.
    qint64 vuelta() const { return vuelta_; }
    const std::optional<CasadaPor> &casadaPor() const { return casadaPor_; }

    bool esApelacion() const;
    bool esCasacion() const;
    bool esConstitucional() const;
    // Neither cassation nor appeal: constitutional and unknown stages count too.
    bool esDeInstancia() const { return !esCasacion() && !esApelacion(); }
    // The parties, the first of each side, name and kind of litigant.
    QList<Parte> partesSinRepetir() const;
    // Whether the reading found nothing for this key.
    bool noTiene(const QString &clave) const { return sinContenido_.contains(clave); }
    // The side that appealed: true the claimant's, false the defendant's, none
    // when both did or the record does not tell.
    std::optional<bool> ladoQueRecurrio() const;

private:
    qint64 idActuacion_ = 0;
    QString etapa_;
    std::optional<QDateTime> fecha_;
    std::optional<qint64> anio_;
    std::optional<QString> tribunal_, tipo_, decisionDeLaCorte_, escaneo_;
    std::optional<JuicioDeOrigen> juicioDeOrigen_;
    QStringList sinContenido_;
    std::optional<QString> tribunalDetalle_, ponente_;
    QStringList jueces_;
    std::optional<QString> secretaria_, juezSustanciador_, entidad_, institucion_,
        institucionCanton_, institucionCantonNombre_, impuesto_;
    QStringList impuestos_, categorias_;
    Rotulos rotulos_;
    std::optional<QString> materia_, territorioNombre_, cuantia_;
    std::optional<double> cuantiaValor_;
    std::optional<QString> accion_;
    QStringList actosImpugnados_;
    QList<Parte> partes_;
    std::optional<QString> resultadoDelRecurso_, recurrente_;
    QStringList causalesInvocadas_;
    QList<Causal> causalesAnalizadas_;
    std::optional<QString> resultadoDeLaDemanda_;
    std::optional<Lectura> lectura_;
    std::optional<QString> documentoUrl_;
    qint64 vuelta_ = 1;
    std::optional<CasadaPor> casadaPor_;
};
