/*
 * Serializes the sign-in and recovery requests into JSON objects and reads the replies of sign-in,
 * company listing and the environment directory. Each fromJson also reads keys it drops, so any
 * wrongly typed value fails the reply with ErrorDeTipo.
 */
#include "app_services/proxy/registros_de_acceso.h"

#include "app_services/common/fallas.h"
#include "app_services/utilities/http_client_api.h"

ObjetoJson AccountResult::toJson() const
{
    return {{"LogonName", logonName}, {"Password", password}, {"OrganizationId", organizationId}};
}

ObjetoJson ResetPassword::toJson() const
{
    return {{"Email", email}};
}

ObjetoJson RecoveryPassword::toJson() const
{
    return {{"Email", email}, {"Code", code}, {"Password", password}, {"ConfirmPassword", confirmPassword}};
}

SignInResult SignInResult::fromJson(const Json &json)
{
    SignInResult r;
    r.organizationId_ = json.entero(u"OrganizationId");
    // An absent token passes, while a present one that HttpClientApi::valeComoCabecera rejects
    // raises ErrorDeFormato before the remaining keys are read.
    r.authToken_ = json.texto(u"AuthToken");
    // The token goes back in a header of every request.
    if (r.authToken_ && !HttpClientApi::valeComoCabecera(*r.authToken_))
        throw ErrorDeFormato(QStringLiteral("AuthToken lleva caracteres de control"));
    r.name_ = json.texto(u"Name");
    r.logonName_ = json.texto(u"LogonName");
    r.email_ = json.texto(u"Email");
    // Not kept, but a reply that breaks their types is no valid sign-in.
    json.texto(u"OrganizationName");
    json.entero(u"UserId");
    json.logico(u"IsValid");
    json.logico(u"OrganizationUseElectronicDocument");
    json.bytes(u"Picture");
    json.bytes(u"OrganizationPicture");
    json.bytes(u"OrganizationPicture2");
    return r;
}

OrganizationResult OrganizationResult::fromJson(const Json &json)
{
    // Absent keys give 0 and an empty name instead of failing, so an incomplete company entry
    // still enters the list.
    return OrganizationResult(json.entero(u"OrganizationId").value_or(0),
                              json.texto(u"Name").value_or(QString()));
}

ApplicationClientResult ApplicationClientResult::fromJson(const Json &json)
{
    ApplicationClientResult r;
    // Only Server is kept; the other three keys are read for their types alone.
    r.server_ = json.texto(u"Server");
    json.texto(u"ClientId");
    json.texto(u"ClientName");
    json.texto(u"DefaultCulture");
    return r;
}
