/*
 * Reads one similar case and a list of them from the service's JSON, keeping the service's order.
 */
#include "app_quira/proxy/compendio/similares.h"

#include "app_services/common/campos.h"

Similar Similar::fromJson(const Json &j)
{
    Similar s;
    s.causa_ = campos::texto(j, u"Causa");
    s.porQueSeParece_ = j.texto(u"PorQueSeParece");
    return s;
}

Similares Similares::fromJson(const Json &j)
{
    Similares s;
    s.es_ = j.texto(u"Es");
    const QList<Json> todos = j.lista(u"Similares");
    // The loop stops at kTope, so an answer with 15 entries keeps its first 10 and drops the other
    // 5.
    for (qsizetype i = 0; i < todos.size() && i < kTope; ++i)
        s.similares_.append(Similar::fromJson(todos[i]));
    return s;
}
