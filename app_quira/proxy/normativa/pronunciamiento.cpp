#include "app_quira/proxy/normativa/pronunciamiento.h"

Pronunciamiento Pronunciamiento::fromJson(const Json &j)
{
    Pronunciamiento p;
    p.documento_ = j.texto(u"Documento");
    p.sentencia_ = j.texto(u"Sentencia");
    p.causa_ = j.texto(u"Causa");
    p.actuacion_ = j.entero(u"Actuacion");
    p.declara_ = j.texto(u"Declara");
    p.declaraRotulo_ = j.texto(u"DeclaraRotulo");
    p.normaEntera_ = j.logico(u"NormaEntera");
    p.es_ = j.texto(u"Es");
    return p;
}
