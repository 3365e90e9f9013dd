#pragma once

#include "app_services/proxy/registros_de_acceso.h"

#include <QCoro/QCoroTask>

#include <optional>

// Asks the service's environment directory which API server serves this
// application, and links it for every later request.
class DirectorioDeAmbientes
{
public:
    DirectorioDeAmbientes() = delete;

    // The directory's answer when it names a server the app may send secrets to
    // (https, or a loopback address); none otherwise or on any failure (logged).
    static QCoro::Task<std::optional<ApplicationClientResult>> resolver();
    // Links the server and synchronises the clock with it; false when there is
    // no server, and then nothing changes.
    static QCoro::Task<bool> enlazar();
    // Before a request to the linked server: links one when the directory failed
    // so far, or has the clock measured again (without waiting for it) when that
    // failed. Never fails. The HTTP client's preparation.
    static QCoro::Task<> preparar();
};
