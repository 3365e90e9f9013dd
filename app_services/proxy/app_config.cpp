/*
 * Builds the client configuration either from built-in defaults or from the service's JSON. Keys
 * the app does not keep are still read, so a wrongly typed value raises ErrorDeTipo.
 */
#include "app_services/proxy/app_config.h"

AppConfig AppConfig::integrada()
{
    return AppConfig(false, QStringLiteral("COMPANY"), false);
}

AppConfig AppConfig::fromJson(const Json &json)
{
    // Read for their types only.
    json.texto(u"ApplicationId");
    json.texto(u"DefaultCulture");
    json.texto(u"Brand");
    json.texto(u"BrandName");
    return AppConfig(json.logico(u"AllowUserRegister"),
                     json.texto(u"UserRegisterType").value_or(QStringLiteral("COMPANY")),
                     json.logico(u"AllowRecoveryMailAccount"));
}

bool AppConfig::ofreceRegistro() const
{
    return allowUserRegister_ && userRegisterType_ == QLatin1String("USER");
}
