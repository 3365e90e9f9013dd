/*
 * Posts the query's full body with the session and reads the observatory record from the reply's
 * Data through leerSobre.
 */
#include "app_quira/proxy/jurimetria/jurimetria.h"

#include "app_quira/proxy/comun/leer_sobre.h"
#include "app_services/utilities/http_client_api.h"

QCoro::Task<ResponseModel<JurimetriaObservatorio>> Jurimetria::observatorio(JurimetriaFiltro filtro) const
{
    return leerSobre<JurimetriaObservatorio>(
        HttpClientApi::post(QStringLiteral("/api/jurimetria/observatorio"), filtro.cuerpo(), {.withSession = true}));
}
