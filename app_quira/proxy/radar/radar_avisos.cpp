/*
 * Reads the alert settings and the silenced cases from JSON, and makes edited copies of the
 * settings.
 */
#include "app_quira/proxy/radar/radar_avisos.h"

#include "app_services/common/campos.h"

RadarSilenciada RadarSilenciada::fromJson(const Json &j)
{
    RadarSilenciada s;
    s.idJuicio_ = campos::texto(j, u"IdJuicio");
    s.silenciadaDesde_ = campos::fecha(j, u"SilenciadaDesde");
    return s;
}

RadarAvisos RadarAvisos::fromJson(const Json &j)
{
    RadarAvisos a;
    a.correo_ = j.logico(u"Correo");
    a.telefono_ = j.logico(u"Telefono");
    a.movimientos_ = j.logico(u"Movimientos");
    a.resoluciones_ = j.logico(u"Resoluciones");
    a.hora_ = campos::texto(j, u"Hora");
    a.horas_ = campos::textos(j, u"Horas");
    a.silenciadas_ = campos::registros<RadarSilenciada>(j, u"Silenciadas");
    return a;
}

RadarAvisos RadarAvisos::con(const Cambios &c) const
{
    RadarAvisos a = *this;
    // Each setting takes the change when present and keeps its current value otherwise, so
    // Cambios{.correo = true} alters only correo.
    a.correo_ = c.correo.value_or(correo_);
    a.telefono_ = c.telefono.value_or(telefono_);
    a.movimientos_ = c.movimientos.value_or(movimientos_);
    a.resoluciones_ = c.resoluciones.value_or(resoluciones_);
    a.hora_ = c.hora.value_or(hora_);
    return a;
}
