/*
 * Reads one page of a norm's article index from JSON and joins pages as more are loaded. conMas
 * keeps the later page's total, offset and messages but puts the earlier rows first, so repeated
 * calls grow one list in request order.
 */
#include "app_quira/proxy/normativa/articulado.h"

#include "app_quira/proxy/normativa/articulo.h"
#include "app_services/common/campos.h"

ArticuloDelIndice ArticuloDelIndice::fromJson(const Json &j)
{
    ArticuloDelIndice a;
    // Id is read with 0 as its fallback, matching the member's initial value.
    a.id_ = campos::entero(j, u"Id", 0);
    a.numero_ = j.texto(u"Numero");
    a.etiqueta_ = j.texto(u"Etiqueta");
    a.epigrafe_ = j.texto(u"Epigrafe");
    a.inicio_ = j.texto(u"Inicio");
    a.fragmento_ = j.texto(u"Fragmento");
    return a;
}

QString ArticuloDelIndice::comoSeCita() const
{
    return articulo::comoSeCita(etiqueta_, numero_.value_or(QString()));
}

Articulado Articulado::fromJson(const Json &j)
{
    Articulado a;
    a.total_ = campos::entero(j, u"Total", 0);
    a.siguiente_ = j.entero(u"Siguiente");
    a.articulos_ = campos::registros<ArticuloDelIndice>(j, u"Articulos");
    a.escaneoEs_ = j.texto(u"EscaneoEs");
    a.vacioEs_ = j.texto(u"VacioEs");
    a.documentoUrl_ = j.texto(u"DocumentoUrl");
    return a;
}

Articulado Articulado::conMas(const Articulado &mas) const
{
    // Starting from the further page means its siguiente drives the next request; rows [a, b] here
    // and [c] there give [a, b, c].
    Articulado r = mas;
    r.articulos_ = articulos_ + mas.articulos_;
    return r;
}
