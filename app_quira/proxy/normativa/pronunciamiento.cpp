#include "app_quira/proxy/normativa/pronunciamiento.h"

namespace {

// The reader's own error for a value that is neither a text nor null, without
// making a string of one that is a text.
void comprobarTexto(const Json &j, QStringView clave)
{
    if (j[clave].tipo() != JsonValor::Tipo::Texto)
        j.texto(clave);
}

} // namespace

Pronunciamiento Pronunciamiento::fromJson(const Json &j)
{
    // Field by field in the order they are written, so that the first malformed one is named.
    Pronunciamiento p(j);
    comprobarTexto(j, u"Documento");
    comprobarTexto(j, u"Sentencia");
    comprobarTexto(j, u"Causa");
    p.actuacion_ = j.entero(u"Actuacion");
    comprobarTexto(j, u"Declara");
    comprobarTexto(j, u"DeclaraRotulo");
    p.normaEntera_ = j.logico(u"NormaEntera");
    comprobarTexto(j, u"Es");
    return p;
}
