#pragma once

#include "app_quira/proxy/jurimetria/jurimetria_filtro.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "app_services/common/respuesta.h"

#include <QCoro/QCoroTask>

// The client of the jurimetrics endpoint: the statistics of the rulings that
// match a query. Holds no state; the request carries the client and the
// session. Nothing is caught: the status, the time limit and a malformed reply
// reach the caller, and an envelope with error messages is a normal result.
class Jurimetria
{
public:
    QCoro::Task<ResponseModel<JurimetriaObservatorio>> observatorio(JurimetriaFiltro filtro) const;
};
