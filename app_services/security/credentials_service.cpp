#include "app_services/security/credentials_service.h"

namespace {

const QString kOrganizationId = QStringLiteral("OrganizationId");
const QString kUser = QStringLiteral("User");
const QString kPassword = QStringLiteral("Password");

// Each coroutine holds its own reference to the store, so a CredentialsService
// that goes away while a call is pending leaves the call sound.
QCoro::Task<> guardar(std::shared_ptr<AlmacenSeguro> a, std::optional<qint64> organizacion,
                      QString usuario, QString clave)
{
    if (usuario.trimmed().isEmpty() || clave.trimmed().isEmpty())
        co_return;
    // One write after the other, never together.
    if (organizacion)
        co_await a->escribir(kOrganizationId, QString::number(*organizacion));
    co_await a->escribir(kUser, usuario);
    co_await a->escribir(kPassword, clave);
}

QCoro::Task<> borrar(std::shared_ptr<AlmacenSeguro> a)
{
    co_await a->borrar(kOrganizationId);
    co_await a->borrar(kUser);
    co_await a->borrar(kPassword);
}

QCoro::Task<QString> texto(std::shared_ptr<AlmacenSeguro> a, QString clave)
{
    co_return (co_await a->leer(clave)).value_or(QString());
}

QCoro::Task<std::optional<qint64>> numero(std::shared_ptr<AlmacenSeguro> a)
{
    const std::optional<QString> guardado = co_await a->leer(kOrganizationId);
    if (!guardado)
        co_return std::nullopt;
    bool ok = false;
    const qint64 n = guardado->trimmed().toLongLong(&ok);
    co_return ok ? std::optional<qint64>(n) : std::nullopt;
}

QCoro::Task<bool> existen(std::shared_ptr<AlmacenSeguro> a)
{
    co_return !(co_await texto(a, kUser)).isEmpty();
}

} // namespace

CredentialsService::CredentialsService(std::shared_ptr<AlmacenSeguro> almacen)
    : almacen_(std::move(almacen))
{
}

QCoro::Task<> CredentialsService::saveCredentials(std::optional<qint64> organizationId,
                                                  QString user, QString password) const
{
    return guardar(almacen_, organizationId, std::move(user), std::move(password));
}

QCoro::Task<> CredentialsService::deleteCredentials() const
{
    return borrar(almacen_);
}

QCoro::Task<QString> CredentialsService::userName() const
{
    return texto(almacen_, kUser);
}

QCoro::Task<QString> CredentialsService::password() const
{
    return texto(almacen_, kPassword);
}

QCoro::Task<std::optional<qint64>> CredentialsService::organizationId() const
{
    return numero(almacen_);
}

QCoro::Task<bool> CredentialsService::doCredentialsExist() const
{
    return existen(almacen_);
}
