#pragma once

#include "app_services/security/almacen_seguro.h"

#include <QMap>
#include <QStringList>

#include <chrono>

// The secure store kept in memory: the tests' store. It records the order of
// writes and deletes and can be told to fail, as a locked keyring does.
class AlmacenEnMemoria : public AlmacenSeguro
{
public:
    QCoro::Task<std::optional<QString>> leer(QString clave) override;
    QCoro::Task<> escribir(QString clave, QString valor) override;
    QCoro::Task<> borrar(QString clave) override;

    QMap<QString, QString> valores;
    QStringList operaciones; // "escribir User", "borrar Password", ... in order
    bool fallarAlLeer = false;
    bool fallarAlEscribir = false;
    bool fallarAlBorrar = false;
    // Each call answers only after this long, as a keyring waiting on its unlock prompt.
    std::chrono::milliseconds demora {0};

private:
    QCoro::Task<> esperar() const;
};
