#pragma once

#include "app_services/runtime/preferencias.h"

#include <QMap>
#include <QStringList>

// The preference store kept in memory: the tests' store. It records its writes and
// removals in order and can be told to fail.
class PreferenciasEnMemoria : public Preferencias
{
public:
    std::optional<QVariant> leer(const QString &clave) override;
    void escribir(const QString &clave, const QVariant &valor) override;
    void quitar(const QString &clave) override;

    QMap<QString, QVariant> valores;
    QStringList operaciones; // "escribir quira.chat.orden=titulo", "quitar quira.chat.lateral", ...
    bool fallar = false;
};
