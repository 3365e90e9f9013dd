/*
 * Builds the short record of one ruling from a service JSON object. The cause is read as plain
 * text, the sense, date, entity and institution as optional texts, and the parties as a list.
 */
#include "app_quira/proxy/compendio/ficha_de_resolucion.h"

#include "app_services/common/campos.h"

FichaDeResolucion FichaDeResolucion::fromJson(const Json &j)
{
    FichaDeResolucion f;
    f.causa_ = campos::texto(j, u"Causa");
    f.sentido_ = j.texto(u"Sentido");
    f.fecha_ = j.texto(u"Fecha");
    f.entidad_ = j.texto(u"Entidad");
    f.institucion_ = j.texto(u"Institucion");
    f.partes_ = campos::registros<Parte>(j, u"Partes");
    return f;
}
