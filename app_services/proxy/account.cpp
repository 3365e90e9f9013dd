/*
 * Sends the account requests around a sign-in through HttpClientApi and reads each reply. Most
 * replies go through ResponseModel::fromJson with a reader for "Data", the company list is read as
 * a bare JSON array, and the directory query goes to the environment directory's address rather
 * than the linked server.
 */
#include "app_services/proxy/account.h"

#include "app_services/common/fallas.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/utilities/http_client_api.h"

namespace {

// The identity reader for ResponseModel, so "Data" is kept as the raw value, whatever its type,
// null included.
JsonValor valorCrudo(const JsonValor &v) { return v; }

// Shared by both password-recovery calls: posts the body with default options and wraps the
// reply's object in the envelope.
QCoro::Task<ResponseModel<JsonValor>> conDatosCrudos(QString ruta, ObjetoJson cuerpo)
{
    const auto r = co_await HttpClientApi::post(std::move(ruta), std::move(cuerpo), {});
    co_return ResponseModel<JsonValor>::fromJson(HttpClientApi::readObject(r), valorCrudo);
}

// Some tens of thousands of companies: no user has more, and a longer list is no
// answer to read.
constexpr qint64 kTopeDeEmpresas = 2 * 1024 * 1024;

// A bare list whose every element is an object.
QList<OrganizationResult> empresas(const JsonValor &valor)
{
    // A null or absent value raises ErrorDeTipo here instead of giving an empty list, and a single
    // element that is not an object fails the whole list.
    const auto lista = valor.lista();
    if (!lista)
        throw ErrorDeTipo(QStringLiteral("se esperaba una lista de empresas y llegó null"));
    QList<OrganizationResult> r;
    for (const JsonValor &v : *lista) {
        const auto objeto = v.objeto();
        if (!objeto)
            throw ErrorDeTipo(QStringLiteral("una empresa de la lista no es un objeto"));
        r.append(OrganizationResult::fromJson(*objeto));
    }
    return r;
}

} // namespace

QCoro::Task<ResponseModel<SignInResult>> Account::signIn(AccountResult datos, bool dentroDeLaRenovacion)
{
    // The renewal flag goes to the HTTP client as an option, and "Data" becomes a SignInResult
    // only when it is an object.
    const auto r = co_await HttpClientApi::post(QStringLiteral("/api/account/SignIn"), datos.toJson(),
                                                {.dentroDeLaRenovacion = dentroDeLaRenovacion});
    co_return ResponseModel<SignInResult>::fromJson(HttpClientApi::readObject(r),
                                                    leerObjeto<SignInResult>);
}

QCoro::Task<ResponseModel<bool>> Account::validity(AccountResult datos)
{
    const auto r = co_await HttpClientApi::post(QStringLiteral("/api/account/Validity"), datos.toJson(), {});
    // logico on the raw value gives none for null and raises ErrorDeTipo for a non-boolean, so
    // data() stays empty when no verdict is sent.
    co_return ResponseModel<bool>::fromJson(HttpClientApi::readObject(r),
                                            [](const JsonValor &v) { return v.logico(); });
}

QCoro::Task<QList<OrganizationResult>> Account::getOrganizationsByUser(QString logonName)
{
    const Consulta consulta {{QStringLiteral("LogonName"), logonName}};
    // The body limit is raised to kTopeDeEmpresas, 2 MiB, for this request alone, and the reply is
    // read as a bare value, with no envelope.
    const auto r = co_await HttpClientApi::get(QStringLiteral("/api/account/GetOrganizationsByUser"),
                                               consulta, {.withClient = false, .limiteDelCuerpo = kTopeDeEmpresas});
    co_return empresas(HttpClientApi::readValue(r));
}

QCoro::Task<ResponseModel<JsonValor>> Account::requestPasswordRecovery(ResetPassword datos)
{
    return conDatosCrudos(QStringLiteral("/api/account/RequestPasswordRecovery"), datos.toJson());
}

QCoro::Task<ResponseModel<JsonValor>> Account::executePasswordRecoveryByCode(RecoveryPassword datos)
{
    return conDatosCrudos(QStringLiteral("/api/account/ExecutePasswordRecoveryByCode"), datos.toJson());
}

QCoro::Task<ApplicationClientResult> Account::getHttpServer()
{
    const Consulta consulta {{QStringLiteral("applicationid"), ajustes::aplicacion()},
                             {QStringLiteral("validationCode"), ajustes::validacion()}};
    const auto r = co_await HttpClientApi::getFromServer(
        ajustes::directorio(), QStringLiteral("/api/application/getclient"), consulta, {.withClient = false});
    co_return ApplicationClientResult::fromJson(HttpClientApi::readObject(r));
}
