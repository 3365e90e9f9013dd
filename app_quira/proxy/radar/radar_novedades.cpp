/*
 * Parses the radar's reply to following a case and the preview of the daily e-mail; each e-mail
 * case reuses RadarParte and RadarMovimiento parsing for its parties and new movements.
 */
#include "app_quira/proxy/radar/radar_novedades.h"

#include "app_services/common/campos.h"

RadarSeguimiento RadarSeguimiento::fromJson(const Json &j)
{
    RadarSeguimiento s;
    // IdJuicio goes through campos::texto into a plain string, unlike the optional texts read with
    // j.texto.
    s.idJuicio_ = campos::texto(j, u"IdJuicio");
    s.vigilada_ = j.logico(u"Vigilada");
    s.aviso_ = j.texto(u"Aviso");
    return s;
}

RadarNovedadCausa RadarNovedadCausa::fromJson(const Json &j)
{
    RadarNovedadCausa c;
    c.idJuicio_ = campos::texto(j, u"IdJuicio");
    c.partes_ = campos::registros<RadarParte>(j, u"Partes");
    c.movimientos_ = campos::registros<RadarMovimiento>(j, u"Movimientos");
    return c;
}

RadarNovedades RadarNovedades::fromJson(const Json &j)
{
    RadarNovedades n;
    n.pieEs_ = j.texto(u"PieEs");
    n.asuntoEs_ = j.texto(u"AsuntoEs");
    n.novedadesEs_ = j.texto(u"NovedadesEs");
    n.causas_ = campos::registros<RadarNovedadCausa>(j, u"Causas");
    return n;
}
