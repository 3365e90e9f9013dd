#pragma once

#include "app_quira/proxy/radar/radar_ficha.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The radar's dashboard: the cases the user follows and how many moved.
class RadarTablero
{
public:
    static RadarTablero fromJson(const Json &j);

    qint64 enSeguimiento() const { return enSeguimiento_; }
    qint64 seMovieron() const { return seMovieron_; }
    qint64 quietas() const { return quietas_; }
    const std::optional<QString> &porQueNoHayPlazos() const { return porQueNoHayPlazos_; }
    const std::optional<QString> &comoSeRecoge() const { return comoSeRecoge_; }
    // What adding a case means, shown when the user confirms a new one.
    const std::optional<QString> &altaEs() const { return altaEs_; }
    const QList<RadarCausa> &causas() const { return causas_; }
    const QStringList &avisos() const { return avisos_; }

    // A copy with other cases (a silence shown before the service confirms it).
    RadarTablero conCausas(QList<RadarCausa> causas) const;

private:
    qint64 enSeguimiento_ = 0, seMovieron_ = 0, quietas_ = 0;
    std::optional<QString> porQueNoHayPlazos_, comoSeRecoge_, altaEs_;
    QList<RadarCausa> causas_;
    QStringList avisos_;
};
