#pragma once

#include "app_services/common/respuesta.h"
#include "app_services/utilities/http_client_api.h"

#include <QCoro/QCoroTask>

#include <utility>

// The common reader of the feature APIs: awaits the request, requires a status
// of 200 to 299 and a JSON object, and reads the record from "Data" when it is
// an object (no data otherwise). Nothing is caught: ApiException, the time-out
// and type errors reach the caller; an envelope with error messages is a result.
//
//     return leerSobre<Articulo>(HttpClientApi::get(ruta, {.withSession = true}));
template <typename T>
QCoro::Task<ResponseModel<T>> leerSobre(QCoro::Task<RespuestaHttp> pedido)
{
    const RespuestaHttp respuesta = co_await std::move(pedido);
    co_return ResponseModel<T>::fromJson(HttpClientApi::readObject(respuesta), leerObjeto<T>);
}
