/*
 * Builds a case-search result row, with its per-stage outcomes and its rulings, from service JSON,
 * and decides from the rulings whether the latest round reached cassation. Each fromJson reads its
 * keys into a fresh value. CausaFila::fromJson builds its two nested lists through
 * campos::registros, which yields ResultadoDeEtapa and CausaResolucion values. Keys the service
 * may omit land in std::optional members. A few keys are read and discarded only so that a value
 * of the wrong type rejects the row.
 */
#include "app_quira/proxy/compendio/causa_fila.h"

#include "app_quira/proxy/chat/json_libre.h"
#include "app_services/common/campos.h"

#include <algorithm>

ResultadoDeEtapa ResultadoDeEtapa::fromJson(const Json &j)
{
    ResultadoDeEtapa r;
    r.etapa_ = campos::texto(j, u"Etapa");
    // The round falls back to 1, the same as the member's own default.
    r.vuelta_ = campos::entero(j, u"Vuelta", 1);
    r.resultado_ = j.texto(u"Resultado");
    r.codigo_ = j.texto(u"Codigo");
    j.entero(u"IdActuacion"); // not kept, but a wrong type still fails the row
    return r;
}

CausaResolucion CausaResolucion::fromJson(const Json &j)
{
    CausaResolucion r;
    r.etapa_ = campos::texto(j, u"Etapa");
    // Same fallback to round 1 as for stage outcomes, so llegoACasacion treats a ruling without a
    // round as round 1.
    r.vuelta_ = campos::entero(j, u"Vuelta", 1);
    r.fecha_ = campos::fecha(j, u"Fecha");
    r.casoElTexto_ = j.logico(u"CasoElTexto");
    r.decisionDeLaCorte_ = j.texto(u"DecisionDeLaCorte");
    return r;
}

CausaFila CausaFila::fromJson(const Json &j)
{
    CausaFila f;
    f.resultadosPorEtapa_ = campos::registros<ResultadoDeEtapa>(j, u"ResultadosPorEtapa");
    f.idMateria_ = json_libre::comoTexto(j[u"IdMateria"]); // whatever JSON value the service uses
    f.causa_ = campos::texto(j, u"Causa");
    f.tipoAccion_ = j.texto(u"TipoAccion");
    f.materia_ = j.texto(u"Materia");
    f.tribunal_ = j.texto(u"Tribunal");
    f.tribunalCorto_ = j.texto(u"TribunalCorto");
    f.entidad_ = j.texto(u"Entidad");
    f.categorias_ = campos::textos(j, u"Categorias");
    f.afinidad_ = j.decimal(u"Afinidad");
    f.actor_ = j.texto(u"Actor");
    f.demandado_ = j.texto(u"Demandado");
    f.estadoDeCasacion_ = j.texto(u"EstadoDeCasacion");
    f.archivada_ = j.logico(u"Archivada");
    f.resultadoDelRecurso_ = j.texto(u"ResultadoDelRecurso");
    f.resultadoDeLaDemanda_ = j.texto(u"ResultadoDeLaDemanda");
    f.cuantiaValor_ = j.decimal(u"CuantiaValor");
    f.fechaUltima_ = campos::fecha(j, u"FechaUltima");
    f.porQueAparece_ = j.texto(u"PorQueAparece");
    f.resoluciones_ = campos::registros<CausaResolucion>(j, u"Resoluciones");
    campos::textos(j, u"Etapas"); // not kept, but a wrong type still fails the row
    return f;
}

bool CausaFila::llegoACasacion() const
{
    // Starting at 1 means a case with no rulings, or only rounds below 1, is compared against
    // round 1.
    qint64 ultima = 1;
    for (const CausaResolucion &r : resoluciones_)
        ultima = std::max(ultima, r.vuelta());
    // Example: rulings (1, apelación) and (2, casación) give ultima 2 and true, while (1,
    // casación) and (2, apelación) give false. The stage must equal "casación" exactly, accent and
    // case included.
    return std::any_of(resoluciones_.cbegin(), resoluciones_.cend(), [ultima](const CausaResolucion &r) {
        return r.vuelta() == ultima && r.etapa() == u"casación";
    });
}
