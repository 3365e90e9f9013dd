/*
 * Decodes a page of the norm search and its parts from JSON. Fields that may be missing are read
 * with Json's own readers into optionals; the campos helpers read the others into plain values
 * with defaults, and they read nested records. Facets are read only when the reply has a "Facetas"
 * object, so without one every facet list stays empty. noRige decides on the vigencia text alone.
 */
#include "app_quira/proxy/normativa/normativa_resultado.h"

#include "app_services/common/campos.h"

NormativaEstado NormativaEstado::fromJson(const Json &j)
{
    NormativaEstado e;
    e.vigencia_ = j.texto(u"Vigencia");
    e.vigenciaRotulo_ = j.texto(u"VigenciaRotulo");
    e.literal_ = j.texto(u"Literal");
    e.estadoEs_ = j.texto(u"EstadoEs");
    return e;
}

bool NormativaEstado::noRige() const
{
    // The match is exact and case-sensitive; an absent vigencia gives false.
    return vigencia_ == u"derogada" || vigencia_ == u"inconstitucional";
}

NormativaFila NormativaFila::fromJson(const Json &j)
{
    NormativaFila f;
    // Norm and name go into plain strings, not optionals, because the rest of the code names norms
    // by them.
    f.norma_ = campos::texto(j, u"Norma");
    f.nombre_ = campos::texto(j, u"Nombre");
    f.tipo_ = j.texto(u"Tipo");
    f.tipoCorto_ = j.texto(u"TipoCorto");
    f.materia_ = j.texto(u"Materia");
    f.troncal_ = j.logico(u"Troncal");
    f.publicado_ = j.texto(u"Publicado");
    f.ultimaReforma_ = campos::fecha(j, u"UltimaReforma");
    f.deEscaneo_ = j.logico(u"DeEscaneo");
    f.articulos_ = j.entero(u"Articulos");
    f.paginas_ = j.entero(u"Paginas");
    f.origen_ = j.texto(u"Origen");
    f.estado_ = campos::registro<NormativaEstado>(j, u"Estado");
    return f;
}

NormativaFaceta NormativaFaceta::fromJson(const Json &j)
{
    NormativaFaceta f;
    f.valor_ = campos::texto(j, u"Valor");
    // A missing count becomes 0.
    f.cuantas_ = campos::entero(j, u"Cuantas", 0);
    f.rotulo_ = j.texto(u"Rotulo");
    return f;
}

namespace opciones {

OpcionDeFiltro nombrada(const Json &j)
{
    OpcionDeFiltro o;
    o.valor = campos::texto(j, u"Valor");
    // The value is read first so that it can serve as the fallback text: an object with only
    // "Valor" shows that value.
    o.texto = campos::texto(j, u"Nombre", o.valor);
    return o;
}

} // namespace opciones

NormativaResultado NormativaResultado::fromJson(const Json &j)
{
    NormativaResultado r;
    r.filas_ = campos::registros<NormativaFila>(j, u"Filas");
    r.total_ = campos::entero(j, u"Total", 0);
    r.totalArticulos_ = campos::entero(j, u"TotalArticulos", 0);
    r.totalDeEscaneo_ = campos::entero(j, u"TotalDeEscaneo", 0);
    // Absent on the last page.
    r.siguiente_ = j.entero(u"Siguiente");
    // Each facet list is read from the nested object, not from the page itself.
    if (const auto facetas = j.objeto(u"Facetas")) {
        r.materia_ = campos::registros<NormativaFaceta>(*facetas, u"Materia");
        r.tipo_ = campos::registros<NormativaFaceta>(*facetas, u"Tipo");
        r.estado_ = campos::registros<NormativaFaceta>(*facetas, u"Estado");
        // An issuing body that sends no value cannot filter anything.
        for (const Json &e : facetas->lista(u"Entidades"))
            if (OpcionDeFiltro o = opciones::nombrada(e); !o.valor.isEmpty())
                r.entidades_.append(std::move(o));
    }
    return r;
}
