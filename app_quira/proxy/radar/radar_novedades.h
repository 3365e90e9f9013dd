#pragma once

#include "app_quira/proxy/radar/radar_ficha.h"

#include <QList>
#include <QString>

#include <optional>

// What the radar answers to following, unfollowing or marking a case as seen.
class RadarSeguimiento
{
public:
    static RadarSeguimiento fromJson(const Json &j);

    const QString &idJuicio() const { return idJuicio_; }
    // The case is now followed.
    bool vigilada() const { return vigilada_; }
    // A message for the user.
    const std::optional<QString> &aviso() const { return aviso_; }

private:
    QString idJuicio_;
    bool vigilada_ = false;
    std::optional<QString> aviso_;
};

// One case of the daily e-mail and its new movements.
class RadarNovedadCausa
{
public:
    static RadarNovedadCausa fromJson(const Json &j);

    const QString &idJuicio() const { return idJuicio_; }
    const QList<RadarParte> &partes() const { return partes_; }
    const QList<RadarMovimiento> &movimientos() const { return movimientos_; }

private:
    QString idJuicio_;
    QList<RadarParte> partes_;
    QList<RadarMovimiento> movimientos_;
};

// The daily e-mail as it would leave today.
class RadarNovedades
{
public:
    static RadarNovedades fromJson(const Json &j);

    const std::optional<QString> &pieEs() const { return pieEs_; }
    const std::optional<QString> &asuntoEs() const { return asuntoEs_; }
    const std::optional<QString> &novedadesEs() const { return novedadesEs_; }
    const QList<RadarNovedadCausa> &causas() const { return causas_; }

private:
    std::optional<QString> pieEs_, asuntoEs_, novedadesEs_;
    QList<RadarNovedadCausa> causas_;
};
