/*
 * Fetches the linked server's client configuration from /api/config and reads "Data" as an
 * AppConfig when it is an object.
 */
#include "app_services/proxy/config.h"

#include "app_services/utilities/http_client_api.h"

QCoro::Task<ResponseModel<AppConfig>> Config::get()
{
    const auto r = co_await HttpClientApi::get(QStringLiteral("/api/config"), {.withClient = false});
    co_return ResponseModel<AppConfig>::fromJson(HttpClientApi::readObject(r), leerObjeto<AppConfig>);
}
