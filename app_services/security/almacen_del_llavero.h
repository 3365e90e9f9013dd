#pragma once

#include "app_services/security/almacen_seguro.h"

// The desktop keyring (Secret Service) through qtkeychain. Never falls back to
// a plain file: without a keyring every operation fails.
class AlmacenDelLlavero : public AlmacenSeguro
{
public:
    QCoro::Task<std::optional<QString>> leer(QString clave) override;
    QCoro::Task<> escribir(QString clave, QString valor) override;
    QCoro::Task<> borrar(QString clave) override;
};
