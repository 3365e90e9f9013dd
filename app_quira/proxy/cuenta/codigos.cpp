/*
 * Sends the e-mail code requests. Verification goes through a local poster that passes empty
 * options and asks for no session. Password recovery is delegated to Account, wrapped in its own
 * request types.
 */
#include "app_quira/proxy/cuenta/codigos.h"

#include "app_services/proxy/account.h"
#include "app_services/utilities/http_client_api.h"

namespace {

// Nothing is caught here, so failures of post or readObject reach the caller. The data value is
// kept as it comes, with no check of its type.
QCoro::Task<ResponseModel<JsonValor>> enviar(QString ruta, ObjetoJson cuerpo)
{
    const RespuestaHttp r = co_await HttpClientApi::post(std::move(ruta), std::move(cuerpo), {});
    co_return ResponseModel<JsonValor>::fromJson(HttpClientApi::readObject(r), [](const JsonValor &v) { return v; });
}

} // namespace

QCoro::Task<ResponseModel<JsonValor>> Codigos::verificarElCorreo(QString correo, QString codigo) const
{
    return enviar(QStringLiteral("/api/account/email-verification/execute"), {{"Email", correo}, {"Codigo", codigo}});
}

QCoro::Task<ResponseModel<JsonValor>> Codigos::pedirCodigoDeVerificacion(QString correo) const
{
    return enviar(QStringLiteral("/api/account/email-verification/request"), {{"Email", correo}});
}

QCoro::Task<ResponseModel<JsonValor>> Codigos::pedirCodigoDeRecuperacion(QString correo) const
{
    // Delegates to Account with the e-mail wrapped in a ResetPassword.
    return Account::requestPasswordRecovery(ResetPassword {std::move(correo)});
}

QCoro::Task<ResponseModel<JsonValor>> Codigos::cambiarLaContrasena(QString correo, QString codigo, QString clave,
                                                                   QString confirmacion) const
{
    // Each of the four texts is moved into the RecoveryPassword that Account receives.
    return Account::executePasswordRecoveryByCode(
        RecoveryPassword {std::move(correo), std::move(codigo), std::move(clave), std::move(confirmacion)});
}
