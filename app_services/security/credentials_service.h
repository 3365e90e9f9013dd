#pragma once

#include "app_services/security/almacen_seguro.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

// The user's logon name, password and organization kept in the secure store, so
// that the app signs in again by itself. Store errors reach the caller.
class CredentialsService
{
public:
    explicit CredentialsService(std::shared_ptr<AlmacenSeguro> almacen);

    // Writes nothing unless user and password are both non-blank; the texts are
    // stored as given. Without an organization id the stored one stays.
    QCoro::Task<> saveCredentials(std::optional<qint64> organizationId, QString user,
                                  QString password) const;
    QCoro::Task<> deleteCredentials() const;
    QCoro::Task<QString> userName() const; // "" when absent
    QCoro::Task<QString> password() const; // "" when absent
    QCoro::Task<std::optional<qint64>> organizationId() const; // none when absent or not a number
    QCoro::Task<bool> doCredentialsExist() const;

private:
    std::shared_ptr<AlmacenSeguro> almacen_;
};
