/*
 * Reads a case's court file from service JSON and turns it into the radar's court-file record.
 * fromJson fills each field, with the reporting judge taken through
 * radar_ficha::ponenteDelUltimoSorteo. comoFichaDelRadar copies those fields into a RadarFicha and
 * its RadarCausa. Anything it does not set keeps RadarFicha's own defaults.
 */
#include "app_quira/proxy/compendio/expediente_de_la_causa.h"

#include "app_services/common/campos.h"

ExpedienteDeLaCausa ExpedienteDeLaCausa::fromJson(const Json &j)
{
    ExpedienteDeLaCausa e;
    e.constanciaEs_ = j.texto(u"ConstanciaEs");
    e.comoSeRecoge_ = j.texto(u"ComoSeRecoge");
    e.cargaEs_ = j.texto(u"CargaEs");
    e.juezEs_ = j.texto(u"JuezEs");
    // The judge is read by the radar's helper, not from a key of its own.
    e.ponente_ = radar_ficha::ponenteDelUltimoSorteo(j);
    e.materia_ = j.texto(u"Materia");
    e.tipoAccion_ = j.texto(u"TipoAccion");
    e.fechaIngreso_ = campos::fecha(j, u"FechaIngreso");
    e.estado_ = j.texto(u"Estado");
    e.judicatura_ = campos::registro<RadarJudicatura>(j, u"Judicatura");
    // The count falls back to 0 when the key gives none.
    e.cuantasActuaciones_ = campos::entero(j, u"CuantasActuaciones", 0);
    e.partes_ = campos::registros<RadarParte>(j, u"Partes");
    e.recorrido_ = campos::registros<RadarPaso>(j, u"Recorrido");
    e.movimientos_ = campos::registros<RadarMovimiento>(j, u"Movimientos");
    return e;
}

RadarFicha ExpedienteDeLaCausa::comoFichaDelRadar(const QString &idJuicio) const
{
    RadarFicha f;
    // A reference, so the writes below land inside f's own case.
    RadarCausa &c = f.causa_;
    c.idJuicio_ = idJuicio;
    c.materia_ = materia_;
    c.tipoAccion_ = tipoAccion_;
    c.fechaIngreso_ = fechaIngreso_;
    c.judicatura_ = judicatura_;
    c.partes_ = partes_;
    c.estado_ = estado_;
    c.cuantasActuaciones_ = cuantasActuaciones_;
    c.cargaEs_ = cargaEs_;
    // The movements, path, judges and record wording go on the record itself, not on its case.
    f.movimientos_ = movimientos_;
    f.recorrido_ = recorrido_;
    f.juezEs_ = juezEs_;
    f.ponente_ = ponente_;
    f.comoSeRecoge_ = comoSeRecoge_;
    f.constanciaEs_ = constanciaEs_;
    return f;
}
