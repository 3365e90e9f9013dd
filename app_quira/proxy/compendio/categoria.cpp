#include "app_quira/proxy/compendio/categoria.h"

#include "app_services/common/campos.h"

Categoria Categoria::fromJson(const Json &j)
{
    Categoria c;
    c.valor_ = campos::texto(j, u"Valor");
    c.etiqueta_ = campos::texto(j, u"Etiqueta");
    c.madre_ = j.texto(u"Madre");
    c.cuantas_ = campos::entero(j, u"Cuantas", 0);
    j.texto(u"Materia"); // not kept, but a wrong type still fails the list
    return c;
}
