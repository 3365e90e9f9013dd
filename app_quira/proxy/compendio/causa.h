#pragma once

#include "app_quira/proxy/compendio/expediente_de_la_causa.h"
#include "app_quira/proxy/compendio/resolucion.h"
#include "app_quira/proxy/compendio/rotulos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One event of a case's chronology.
class Hito
{
public:
    static Hito fromJson(const Json &j);

    const std::optional<QDateTime> &fecha() const { return fecha_; }
    const QString &que() const { return que_; }
    const std::optional<qint64> &idActuacion() const { return idActuacion_; } // when it is a ruling
    bool esResolucion() const { return esResolucion_; }

private:
    std::optional<QDateTime> fecha_;
    QString que_;
    std::optional<qint64> idActuacion_;
    bool esResolucion_ = false;
};

// One court case of the compendium with its rulings. A vuelta is one pass of
// the case through the courts: after a cassation annuls a ruling the case goes
// back down and a new vuelta of rulings begins.
class Causa
{
public:
    // The rulings of one vuelta, in the order the record shows them.
    struct Vuelta
    {
        QList<Resolucion> resoluciones;
        qint64 vuelta = 1;
    };

    static Causa fromJson(const Json &j);

    const QString &causa() const { return causa_; }
    const std::optional<QString> &actor() const { return actor_; }
    const std::optional<QString> &demandado() const { return demandado_; }
    const std::optional<QString> &tribunal() const { return tribunal_; }
    const std::optional<QString> &tribunalCorto() const { return tribunalCorto_; }
    const QStringList &categorias() const { return categorias_; }
    const std::optional<QString> &estadoDeCasacion() const { return estadoDeCasacion_; }
    bool archivada() const { return archivada_; }
    const std::optional<QString> &resultadoDelRecurso() const { return resultadoDelRecurso_; }
    const std::optional<QString> &resultadoDeLaDemanda() const { return resultadoDeLaDemanda_; }
    const std::optional<QString> &resultadoDeLaApelacion() const { return resultadoDeLaApelacion_; }
    const Rotulos &rotulos() const { return rotulos_; }
    const std::optional<QDateTime> &fechaPrimera() const { return fechaPrimera_; }
    const QList<Resolucion> &resoluciones() const { return resoluciones_; }
    const QList<Hito> &cronologia() const { return cronologia_; }
    const QStringList &avisos() const { return avisos_; }
    const std::optional<QString> &tipoAccion() const { return tipoAccion_; }
    const std::optional<QString> &materia() const { return materia_; }
    const std::optional<QString> &entidad() const { return entidad_; }
    bool sinResoluciones() const { return sinResoluciones_; }
    const std::optional<ExpedienteDeLaCausa> &expediente() const { return expediente_; }

    // The largest vuelta of the rulings, at least 1.
    qint64 ultimaVuelta() const;
    QList<Resolucion> deLaVueltaActual() const;
    // The first-instance rulings that stand (constitutional ones included): those of
    // the current vuelta; when it began above first instance, those of the latest
    // earlier vuelta that has any not annulled.
    QList<Resolucion> deInstancia() const;
    std::optional<Resolucion> laDeInstancia() const;
    QList<Resolucion> deApelacion() const;
    QList<Resolucion> deCasacion() const;
    // Every vuelta in ascending order with its rulings by date, undated last,
    // and on one date first instance, then appeal, then cassation.
    QList<Vuelta> porVuelta() const;
    // The date of the cassation that opened vuelta `vuelta`, when known.
    std::optional<QDateTime> casacionQueAbrio(qint64 vuelta) const;
    // At least one ruling, and all of the constitutional court.
    bool soloDeLaCorte() const;

private:
    QString causa_;
    std::optional<QString> actor_, demandado_, tribunal_, tribunalCorto_;
    QStringList categorias_;
    std::optional<QString> estadoDeCasacion_;
    bool archivada_ = false;
    std::optional<QString> resultadoDelRecurso_, resultadoDeLaDemanda_, resultadoDeLaApelacion_;
    Rotulos rotulos_;
    std::optional<QDateTime> fechaPrimera_;
    QList<Resolucion> resoluciones_;
    QList<Hito> cronologia_;
    QStringList avisos_;
    std::optional<QString> tipoAccion_, materia_, entidad_;
    bool sinResoluciones_ = false;
    std::optional<ExpedienteDeLaCausa> expediente_;
};
