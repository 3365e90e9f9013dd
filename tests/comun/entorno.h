#pragma once

#include "app_services/runtime/ajustes.h"
#include "app_services/security/session.h"
#include "app_services/security/session_renewal.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "app_services/utilities/plazos.h"
#include "servicio/servicio_de_prueba.h"

#include <QtGlobal>

// The client pointed at a stand-in listening at `direccion`, as both the environment
// directory and the linked server, the client identity set, no one signed in.
// Everything process-wide it touches is put back when it goes.
class Apuntado
{
public:
    explicit Apuntado(const QString &direccion)
    {
        qputenv("QUIRA_DIRECTORIO", direccion.toUtf8());
        HttpClientApi::setLinkedServer(direccion);
        HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());
        Session::clear();
        // The preferred subject comes from the stand-in, however busy the machine: never
        // from its cap running out first. A test of the cap sets it.
        Plazos::actuales().materiaPreferida = std::chrono::hours(1);
    }
    ~Apuntado()
    {
        Plazos::actuales() = plazos_;
        SessionRenewal::setRenewer({});
        SessionRenewal::setOnFailed({});
        HttpClientApi::setPreparador({});
        Session::clear();
        HttpClientApi::setLinkedServer(QString());
        qunsetenv("QUIRA_DIRECTORIO");
    }
    Apuntado(const Apuntado &) = delete;
    Apuntado &operator=(const Apuntado &) = delete;

private:
    Plazos plazos_ = Plazos::actuales();
};

// One test's world: the stand-in on a free loopback port, the client pointed at it.
class Entorno
{
public:
    ServicioDePrueba servicio;

private:
    static QString escuchando(ServicioDePrueba &s)
    {
        if (!s.escuchar())
            qFatal("no se pudo abrir el servicio de prueba");
        return s.direccion();
    }

    Apuntado apuntado_{escuchando(servicio)};
};
