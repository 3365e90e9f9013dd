#pragma once

#include "app_quira/proxy/cuenta/informacion_fiscal.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The signed-in user's own account: identity and billing data, password,
// deletion. Every request carries the client and the session.
class Cuenta
{
public:
    // What a write answers: the service's texts, and whether it was done.
    struct Respuesta
    {
        std::optional<QString> mensaje; // the non-empty message texts, one per line
        bool ok = false;
    };

    // None on error messages and on any failure, which is logged.
    QCoro::Task<std::optional<InformacionFiscal>> leerInformacionFiscal() const;
    // A refusing status, a time-out or a transport failure reaches the caller.
    QCoro::Task<Respuesta> guardarInformacionFiscal(InformacionFiscal informacion) const;
    QCoro::Task<Respuesta> cambiarClave(QString actual, QString nueva, QString confirmacion) const;
    QCoro::Task<Respuesta> eliminar(QString usuario) const;

private:
    QCoro::Task<Respuesta> enviar(QString ruta, ObjetoJson cuerpo) const;
};
