#pragma once

#include "app_services/common/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A case left out of the daily e-mail, and since when.
class RadarSilenciada
{
public:
    static RadarSilenciada fromJson(const Json &j);

    const QString &idJuicio() const { return idJuicio_; }
    const std::optional<QDateTime> &silenciadaDesde() const { return silenciadaDesde_; }

private:
    QString idJuicio_;
    std::optional<QDateTime> silenciadaDesde_;
};

// How the radar alerts the user: by e-mail, on the phone, about what, and at
// which hour the daily e-mail leaves.
class RadarAvisos
{
public:
    // The settings to change, by name; an unnamed one keeps its value.
    struct Cambios
    {
        std::optional<bool> correo, telefono, movimientos, resoluciones;
        std::optional<QString> hora;
    };

    static RadarAvisos fromJson(const Json &j);

    bool correo() const { return correo_; }
    bool telefono() const { return telefono_; }
    bool movimientos() const { return movimientos_; }
    bool resoluciones() const { return resoluciones_; }
    // One of `horas`.
    const QString &hora() const { return hora_; }
    const QStringList &horas() const { return horas_; }
    const QList<RadarSilenciada> &silenciadas() const { return silenciadas_; }

    // A copy with the given settings; the hours offered and the silenced cases stay.
    RadarAvisos con(const Cambios &cambios) const;

private:
    bool correo_ = false, telefono_ = false, movimientos_ = false, resoluciones_ = false;
    QString hora_;
    QStringList horas_;
    QList<RadarSilenciada> silenciadas_;
};
