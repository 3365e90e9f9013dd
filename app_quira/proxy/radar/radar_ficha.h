#pragma once

#include "app_services/common/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class ExpedienteDeLaCausa;

// A court: its code and name.
class RadarJudicatura
{
public:
    static RadarJudicatura fromJson(const Json &j);
    bool operator==(const RadarJudicatura &) const = default;

    const std::optional<QString> &id() const { return id_; }
    const std::optional<QString> &nombre() const { return nombre_; }

private:
    std::optional<QString> id_, nombre_;
};

// A party of a court file.
class RadarParte
{
public:
    static RadarParte fromJson(const Json &j);
    bool operator==(const RadarParte &) const = default;

    const std::optional<QString> &tipo() const { return tipo_; }
    const std::optional<QString> &nombre() const { return nombre_; }
    const std::optional<QString> &representadoPor() const { return representadoPor_; }
    // On the claimant's side; none when the file does not tell.
    const std::optional<bool> &esActor() const { return esActor_; }

private:
    std::optional<QString> tipo_, nombre_, representadoPor_;
    std::optional<bool> esActor_;
};

// One movement (proceeding) of a court file.
class RadarMovimiento
{
public:
    static RadarMovimiento fromJson(const Json &j);
    bool operator==(const RadarMovimiento &) const = default;

    const std::optional<qint64> &id() const { return id_; }
    const std::optional<QDateTime> &fecha() const { return fecha_; }
    const std::optional<QDateTime> &detectadaEl() const { return detectadaEl_; }
    const std::optional<QString> &tipo() const { return tipo_; }
    const std::optional<QString> &detalle() const { return detalle_; }
    bool tieneDocumento() const { return tieneDocumento_; }
    // It came with the first loading of the file, not as news.
    bool deLaPrimeraCarga() const { return deLaPrimeraCarga_; }
    const std::optional<QString> &constanciaEs() const { return constanciaEs_; }

private:
    std::optional<qint64> id_;
    std::optional<QDateTime> fecha_, detectadaEl_;
    std::optional<QString> tipo_, detalle_;
    bool tieneDocumento_ = false;
    bool deLaPrimeraCarga_ = false;
    std::optional<QString> constanciaEs_;
};

// One stretch of a case's route through courts.
class RadarPaso
{
public:
    static RadarPaso fromJson(const Json &j);

    const std::optional<RadarJudicatura> &judicatura() const { return judicatura_; }
    const std::optional<QDateTime> &desde() const { return desde_; }
    const std::optional<QDateTime> &hasta() const { return hasta_; } // none for the current one
    qint64 actuaciones() const { return actuaciones_; }

private:
    std::optional<RadarJudicatura> judicatura_;
    std::optional<QDateTime> desde_, hasta_;
    qint64 actuaciones_ = 0;
};

// One followed case of the radar.
class RadarCausa
{
public:
    static RadarCausa fromJson(const Json &j);
    bool operator==(const RadarCausa &) const = default;

    const QString &idJuicio() const { return idJuicio_; }
    const std::optional<QString> &materia() const { return materia_; }
    const std::optional<QString> &tipoAccion() const { return tipoAccion_; }
    const std::optional<QDateTime> &fechaIngreso() const { return fechaIngreso_; }
    const std::optional<RadarJudicatura> &judicatura() const { return judicatura_; }
    const QList<RadarParte> &partes() const { return partes_; }
    const std::optional<QString> &estado() const { return estado_; }
    const std::optional<RadarMovimiento> &ultima() const { return ultima_; }
    qint64 cuantasActuaciones() const { return cuantasActuaciones_; }
    const std::optional<qint64> &diasQuieta() const { return diasQuieta_; }
    const std::optional<QDateTime> &seSigueDesde() const { return seSigueDesde_; }
    const std::optional<QString> &avisoDelSilencio() const { return avisoDelSilencio_; }
    const std::optional<QString> &cargaEs() const { return cargaEs_; }
    const std::optional<QString> &vigilanciaEs() const { return vigilanciaEs_; }
    const std::optional<QString> &silencioEs() const { return silencioEs_; }
    const std::optional<QString> &rondaEs() const { return rondaEs_; }
    bool sinRevisar() const { return sinRevisar_; }
    const std::optional<QDateTime> &silenciadaDesde() const { return silenciadaDesde_; }

    // A copy silenced since `fecha`, or no longer silenced without one.
    RadarCausa conSilencio(const std::optional<QDateTime> &fecha) const;

private:
    friend class ExpedienteDeLaCausa;

    QString idJuicio_;
    std::optional<QString> materia_, tipoAccion_;
    std::optional<QDateTime> fechaIngreso_;
    std::optional<RadarJudicatura> judicatura_;
    QList<RadarParte> partes_;
    std::optional<QString> estado_;
    std::optional<RadarMovimiento> ultima_;
    qint64 cuantasActuaciones_ = 0;
    std::optional<qint64> diasQuieta_;
    std::optional<QDateTime> seSigueDesde_;
    std::optional<QString> avisoDelSilencio_, cargaEs_, vigilanciaEs_, silencioEs_, rondaEs_;
    bool sinRevisar_ = false;
    std::optional<QDateTime> silenciadaDesde_;
};

// The court file of a followed case: the case, read from the same object, with
// its movements and its route through courts.
class RadarFicha
{
public:
    static RadarFicha fromJson(const Json &j);

    const RadarCausa &causa() const { return causa_; }
    const QList<RadarMovimiento> &movimientos() const { return movimientos_; }
    const QList<RadarPaso> &recorrido() const { return recorrido_; }
    const std::optional<QString> &juezEs() const { return juezEs_; }
    // The reporting judge drawn last.
    const std::optional<QString> &ponente() const { return ponente_; }
    const std::optional<QString> &comoSeRecoge() const { return comoSeRecoge_; }
    const std::optional<QString> &constanciaEs() const { return constanciaEs_; }

    // The movements newest first by their date, else by when they were detected;
    // those with neither go last.
    QList<RadarMovimiento> movimientosPorFecha() const;
    // The stretches oldest first; those without a start go last.
    QList<RadarPaso> recorridoPorFecha() const;

    // A copy with another case (a silence shown before the service confirms it);
    // the movements are shared with this one.
    RadarFicha conCausa(RadarCausa causa) const;

private:
    friend class ExpedienteDeLaCausa;

    RadarCausa causa_;
    QList<RadarMovimiento> movimientos_;
    QList<RadarPaso> recorrido_;
    std::optional<QString> juezEs_, ponente_, comoSeRecoge_, constanciaEs_;
};

namespace radar_ficha {
// The "Ponente" of the last draw in "Sorteos"; none when there was none.
std::optional<QString> ponenteDelUltimoSorteo(const Json &j);
} // namespace radar_ficha
