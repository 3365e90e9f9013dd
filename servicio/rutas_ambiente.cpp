/*
 * Registers three routes that need no client or session: the client lookup, the server's current
 * time and the client configuration. Only the lookup checks its input, against the application id
 * and validation code from the settings.
 */
#include "servicio/rutas.h"

#include "app_services/runtime/ajustes.h"
#include "servicio/servicio_de_prueba.h"

#include <QDateTime>

// The environment directory, the server clock and the client configuration.
namespace rutas {

void ambiente(ServicioDePrueba &s)
{
    s.ruta("GET", "/api/application/getclient", Acceso::libre, [&s](const Peticion &p) {
        // A missing parameter gives none, which never equals the setting, so it is refused with
        // 403 inside an error envelope, like a wrong value.
        if (p.parametro("applicationid") != ajustes::aplicacion()
            || p.parametro("validationCode") != ajustes::validacion())
            return Respuesta::conError(QStringLiteral("Aplicación no registrada."), 403);
        // A bare object, not an envelope: the directory speaks its own shape.
        return Respuesta::json(ObjetoJson {{"ClientId", ajustes::aplicacion()},
                                           {"ClientName", "Quira"},
                                           {"Server", s.direccion()},
                                           {"DefaultCulture", "es-EC"}});
    });

    // The current UTC time in ISO form with milliseconds, sent as the envelope's Data string.
    s.ruta("GET", "/api/general/GetDateTime", Acceso::libre, [](const Peticion &) {
        return Respuesta::sobre(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    });

    // A fixed configuration in which only the application id comes from the settings.
    s.ruta("GET", "/api/config", Acceso::libre, [](const Peticion &) {
        return Respuesta::sobre(ObjetoJson {{"ApplicationId", ajustes::aplicacion()},
                                            {"DefaultCulture", "es-EC"},
                                            {"Brand", "quira"},
                                            {"BrandName", "Quira"},
                                            {"AllowUserRegister", true},
                                            {"UserRegisterType", "USER"},
                                            {"AllowRecoveryMailAccount", true}});
    });
}

} // namespace rutas
