#pragma once

#include "app_quira/proxy/radar/radar_ficha.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The court file of a case, which the case record shows for a case without
// rulings, with the radar's court-file view.
class ExpedienteDeLaCausa
{
public:
    static ExpedienteDeLaCausa fromJson(const Json &j);

    const std::optional<QString> &constanciaEs() const { return constanciaEs_; }
    const std::optional<QString> &comoSeRecoge() const { return comoSeRecoge_; }
    const std::optional<QString> &cargaEs() const { return cargaEs_; }
    const std::optional<QString> &juezEs() const { return juezEs_; }
    const std::optional<QString> &ponente() const { return ponente_; } // drawn last
    const std::optional<QString> &materia() const { return materia_; }
    const std::optional<QString> &tipoAccion() const { return tipoAccion_; }
    const std::optional<QDateTime> &fechaIngreso() const { return fechaIngreso_; }
    const std::optional<QString> &estado() const { return estado_; }
    const std::optional<RadarJudicatura> &judicatura() const { return judicatura_; }
    qint64 cuantasActuaciones() const { return cuantasActuaciones_; }
    const QList<RadarParte> &partes() const { return partes_; }
    const QList<RadarPaso> &recorrido() const { return recorrido_; }
    const QList<RadarMovimiento> &movimientos() const { return movimientos_; }

    // The file as the radar's court-file record of the case `idJuicio`, not
    // followed: nothing of the radar's own (last movement, quiet days, silence).
    RadarFicha comoFichaDelRadar(const QString &idJuicio) const;

private:
    std::optional<QString> constanciaEs_, comoSeRecoge_, cargaEs_, juezEs_, ponente_, materia_,
        tipoAccion_;
    std::optional<QDateTime> fechaIngreso_;
    std::optional<QString> estado_;
    std::optional<RadarJudicatura> judicatura_;
    qint64 cuantasActuaciones_ = 0;
    QList<RadarParte> partes_;
    QList<RadarPaso> recorrido_;
    QList<RadarMovimiento> movimientos_;
};
