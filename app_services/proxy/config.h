#pragma once

#include "app_services/common/respuesta.h"
#include "app_services/proxy/app_config.h"

#include <QCoro/QCoroTask>

// The client configuration of the linked server.
class Config
{
public:
    Config() = delete;

    // Data: the configuration when "Data" is an object. Errors reach the caller.
    static QCoro::Task<ResponseModel<AppConfig>> get();
};
