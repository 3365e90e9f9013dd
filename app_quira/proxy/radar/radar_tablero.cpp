/*
 * Parses the radar dashboard, with its counts, texts, followed cases and notices, and makes copies
 * with a different list of cases.
 */
#include "app_quira/proxy/radar/radar_tablero.h"

#include "app_services/common/campos.h"

RadarTablero RadarTablero::fromJson(const Json &j)
{
    RadarTablero t;
    t.enSeguimiento_ = campos::entero(j, u"EnSeguimiento", 0);
    t.seMovieron_ = campos::entero(j, u"SeMovieron", 0);
    t.quietas_ = campos::entero(j, u"Quietas", 0);
    t.porQueNoHayPlazos_ = j.texto(u"PorQueNoHayPlazos");
    t.comoSeRecoge_ = j.texto(u"ComoSeRecoge");
    t.altaEs_ = j.texto(u"AltaEs");
    t.causas_ = campos::registros<RadarCausa>(j, u"Causas");
    t.avisos_ = campos::textos(j, u"Avisos");
    return t;
}

RadarTablero RadarTablero::conCausas(QList<RadarCausa> causas) const
{
    RadarTablero t = *this;
    // Only the list is replaced; the counts stay as read from the service.
    t.causas_ = std::move(causas);
    return t;
}
