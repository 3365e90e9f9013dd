#pragma once

#include "app_services/common/respuesta.h"
#include "app_services/proxy/registros_de_acceso.h"

#include <QList>

#include <QCoro/QCoroTask>

// Everything before or around a sign-in. None of its requests carries the
// session, so none starts a renewal. Errors (status, transport, time-out,
// format) reach the caller.
class Account
{
public:
    Account() = delete;

    // `dentroDeLaRenovacion` marks the renewal's own sign-in.
    static QCoro::Task<ResponseModel<SignInResult>> signIn(AccountResult datos,
                                                           bool dentroDeLaRenovacion = false);
    // Data true: user and password are right.
    static QCoro::Task<ResponseModel<bool>> validity(AccountResult datos);
    // A bare list, no envelope.
    static QCoro::Task<QList<OrganizationResult>> getOrganizationsByUser(QString logonName);
    static QCoro::Task<ResponseModel<JsonValor>> requestPasswordRecovery(ResetPassword datos);
    static QCoro::Task<ResponseModel<JsonValor>> executePasswordRecoveryByCode(RecoveryPassword datos);
    // Asks the environment directory (not the linked server) for this application's server.
    static QCoro::Task<ApplicationClientResult> getHttpServer();
};
