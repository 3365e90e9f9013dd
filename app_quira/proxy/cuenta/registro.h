#pragma once

#include "app_services/common/respuesta.h"

#include <QString>

#include <QCoro/QCoroTask>

// Sign-up of a new user, always with the e-mail verification. No session.
class Registro
{
public:
    // The account the service created.
    struct Alta
    {
        bool porVerificar = false; // the e-mail address still waits for its code
        QString usuario;
    };

    // Data only when the service names the new user. Errors reach the caller.
    QCoro::Task<ResponseModel<Alta>> crear(QString nombre, QString correo, QString contrasena,
                                           bool aceptaTerminos) const;
};
