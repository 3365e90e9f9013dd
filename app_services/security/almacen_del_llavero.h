#pragma once

#include "app_services/security/almacen_seguro.h"

namespace QKeychain {
class Job;
}

// The desktop keyring (Secret Service) through qtkeychain. Never falls back to
// a plain file: without a keyring reading and writing fail.
class AlmacenDelLlavero : public AlmacenSeguro
{
public:
    QCoro::Task<std::optional<QString>> leer(QString clave) override;
    QCoro::Task<> escribir(QString clave, QString valor) override;
    QCoro::Task<> borrar(QString clave) override; // without any keyring: done, nothing was stored

    // Whether a keyring service can answer on the desktop's session bus.
    static bool hayLlavero();

private:
    static ErrorDelAlmacen fallo(const QKeychain::Job &trabajo);
};
