#pragma once

#include "app_services/common/respuesta.h"

#include <QString>

#include <QCoro/QCoroTask>

// The six-digit codes the service sends by e-mail: to verify the address after
// sign-up, and to set a new password without the old one. No request carries
// the session. Errors (a refusing status such as 429, a time-out, a transport
// failure) reach the screens, which tell the user.
class Codigos
{
public:
    QCoro::Task<ResponseModel<JsonValor>> verificarElCorreo(QString correo, QString codigo) const;
    QCoro::Task<ResponseModel<JsonValor>> pedirCodigoDeVerificacion(QString correo) const;
    QCoro::Task<ResponseModel<JsonValor>> pedirCodigoDeRecuperacion(QString correo) const;
    QCoro::Task<ResponseModel<JsonValor>> cambiarLaContrasena(QString correo, QString codigo, QString clave,
                                                              QString confirmacion) const;
};
