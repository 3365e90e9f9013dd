#pragma once

#include "app_services/common/fallas.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// A failure of the platform's secure store (locked, unavailable, refused).
class ErrorDelAlmacen : public Falla
{
public:
    explicit ErrorDelAlmacen(const QString &texto) : Falla(QStringLiteral("PlatformException"), texto) {}
};

// The platform's secure credential store, as the app uses it: text values under
// text keys. Each operation raises ErrorDelAlmacen when the store fails.
class AlmacenSeguro
{
public:
    virtual ~AlmacenSeguro() = default;

    virtual QCoro::Task<std::optional<QString>> leer(QString clave) = 0; // none when absent
    virtual QCoro::Task<> escribir(QString clave, QString valor) = 0;
    virtual QCoro::Task<> borrar(QString clave) = 0; // an absent key is no failure
};
