/*
 * Converts identity and billing data between the upper camel case keys the service sends and the
 * lower camel case keys it is sent.
 */
#include "app_quira/proxy/cuenta/informacion_fiscal.h"

InformacionFiscal InformacionFiscal::fromJson(const Json &j)
{
    Datos d;
    d.identificacion = j.texto(u"Identificacion");
    d.nombre1 = j.texto(u"Nombre1");
    d.apellido1 = j.texto(u"Apellido1");
    d.direccion1 = j.texto(u"Direccion1");
    d.telefono1 = j.texto(u"Telefono1");
    d.correoElectronico = j.texto(u"CorreoElectronico");
    d.identificacionFija = j.logico(u"IdentificacionFija");
    return InformacionFiscal(std::move(d));
}

ObjetoJson InformacionFiscal::toJson() const
{
    // identificacionFija is left out, so only the six editable texts go back, each null or text as
    // held.
    return {{"identificacion", d_.identificacion}, {"nombre1", d_.nombre1}, {"apellido1", d_.apellido1},
            {"direccion1", d_.direccion1}, {"telefono1", d_.telefono1}, {"correoElectronico", d_.correoElectronico}};
}
