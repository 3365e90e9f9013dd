#pragma once

#include "app_services/runtime/ajustes.h"
#include "app_services/security/session.h"
#include "app_services/security/session_renewal.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "app_services/utilities/plazos.h"
#include "servicio/servicio_de_prueba.h"

#include <QtGlobal>

// One test's world: the stand-in on a free loopback port, as both the
// environment directory and the linked server, the client identity set, no one
// signed in. Everything process-wide it touches is put back when it goes.
class Entorno
{
public:
    Entorno()
    {
        if (!servicio.escuchar())
            qFatal("no se pudo abrir el servicio de prueba");
        qputenv("QUIRA_DIRECTORIO", servicio.direccion().toUtf8());
        HttpClientApi::setLinkedServer(servicio.direccion());
        HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());
        Session::clear();
    }
    ~Entorno()
    {
        Plazos::actuales() = plazos_;
        SessionRenewal::setRenewer({});
        SessionRenewal::setOnFailed({});
        HttpClientApi::setPreparador({});
        Session::clear();
        HttpClientApi::setLinkedServer(QString());
        qunsetenv("QUIRA_DIRECTORIO");
    }

    ServicioDePrueba servicio;

private:
    Plazos plazos_ = Plazos::actuales();
};
