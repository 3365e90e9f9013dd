/*
 * Decodes the wordings of an article, their timeline and the comparison of two of them. Ids
 * default to 0 through campos::entero, dates are read through campos::fecha, and the other fields
 * stay optional or false when they are absent. A Comparacion holds two Comparada sides, each made
 * of Segmento pieces.
 */
#include "app_quira/proxy/normativa/redaccion.h"

#include "app_services/common/campos.h"

Redaccion Redaccion::fromJson(const Json &j)
{
    Redaccion r;
    r.id_ = campos::entero(j, u"Id", 0);
    r.norma_ = j.texto(u"Norma");
    r.numero_ = j.texto(u"Numero");
    r.desde_ = campos::fecha(j, u"Desde");
    r.hasta_ = campos::fecha(j, u"Hasta");
    r.deEscaneo_ = j.logico(u"DeEscaneo");
    r.registro_ = j.texto(u"Registro");
    r.edicion_ = j.texto(u"Edicion");
    // The page stays empty when missing, so dondeSePublico leaves it out of the line.
    r.pagina_ = j.entero(u"Pagina");
    r.publicadaEn_ = j.texto(u"PublicadaEn");
    r.fuente_ = j.texto(u"Fuente");
    r.hayTexto_ = j.logico(u"HayTexto");
    r.sePuedeCitar_ = j.logico(u"SePuedeCitar");
    r.porque_ = j.texto(u"Porque");
    r.texto_ = j.texto(u"Texto");
    r.estadoCorto_ = j.texto(u"EstadoCorto");
    r.vigenciaEs_ = j.texto(u"VigenciaEs");
    r.vigenciaCorta_ = j.texto(u"VigenciaCorta");
    r.cubreLaFecha_ = j.logico(u"CubreLaFecha");
    return r;
}

LineaDeTiempo LineaDeTiempo::fromJson(const Json &j)
{
    LineaDeTiempo l;
    l.hayHistorico_ = j.logico(u"HayHistorico");
    // The wordings keep the order of the reply.
    l.versiones_ = campos::registros<Redaccion>(j, u"Versiones");
    return l;
}

Segmento Segmento::fromJson(const Json &j)
{
    // Aggregate order: que first, which stays empty for a piece that both wordings share.
    return {j.texto(u"Que"), campos::texto(j, u"Texto")};
}

Comparada Comparada::fromJson(const Json &j)
{
    Comparada c;
    c.id_ = campos::entero(j, u"Id", 0);
    c.desde_ = campos::fecha(j, u"Desde");
    c.hasta_ = campos::fecha(j, u"Hasta");
    c.estadoCorto_ = j.texto(u"EstadoCorto");
    c.tramos_ = campos::registros<Segmento>(j, u"Tramos");
    return c;
}

Comparacion Comparacion::fromJson(const Json &j)
{
    Comparacion c;
    // Either side may be missing, so callers must check each one before reading it.
    c.vieja_ = campos::registro<Comparada>(j, u"Vieja");
    c.nueva_ = campos::registro<Comparada>(j, u"Nueva");
    c.conclusionEs_ = j.texto(u"ConclusionEs");
    return c;
}
