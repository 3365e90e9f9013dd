#include "app_services/security/credentials_service.h"

#include "app_services/utilities/plazos.h"

#include <QTimer>

#include <coroutine>

namespace {

const QString kOrganizationId = QStringLiteral("OrganizationId");
const QString kUser = QStringLiteral("User");
const QString kPassword = QStringLiteral("Password");

// One store call raced against its time limit. A keyring waiting on an unlock
// prompt that nobody can answer (no prompter on the desktop) never finishes its
// call: past the limit the call counts as the store's failure, and whatever it
// does later is dropped.
class Carrera
{
public:
    void terminar()
    {
        hecho_ = true;
        despertar();
    }

    void vencer()
    {
        if (hecho_)
            return;
        vencido_ = true;
        despertar();
    }

    bool vencido() const { return vencido_; }
    std::exception_ptr error;

    struct Espera
    {
        std::shared_ptr<Carrera> carrera;
        bool await_ready() const noexcept { return carrera->hecho_; }
        void await_suspend(std::coroutine_handle<> h)
        {
            carrera->esperando_ = h;
            QTimer::singleShot(Plazos::actuales().llavero, [c = carrera] { c->vencer(); });
        }
        void await_resume() const noexcept {}
    };

private:
    void despertar()
    {
        if (const std::coroutine_handle<> h = std::exchange(esperando_, nullptr))
            h.resume();
    }

    bool hecho_ = false;
    bool vencido_ = false;
    std::coroutine_handle<> esperando_;
};

QCoro::Task<> aTiempo(QCoro::Task<> llamada)
{
    auto carrera = std::make_shared<Carrera>();
    [](std::shared_ptr<Carrera> c, QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            c->error = std::current_exception();
        }
        c->terminar();
    }(carrera, std::move(llamada));
    Carrera::Espera espera {carrera}; // a local: see OpcionesGet on braced temporaries
    co_await espera;
    if (carrera->vencido())
        throw ErrorDelAlmacen(QStringLiteral("el llavero no respondió a tiempo"));
    if (carrera->error)
        std::rethrow_exception(carrera->error);
}

// The store's calls, each within its time limit. Each call holds its own reference
// to the store: it may outlive the wait for it.
QCoro::Task<std::optional<QString>> leer(std::shared_ptr<AlmacenSeguro> a, QString clave)
{
    auto leido = std::make_shared<std::optional<QString>>();
    co_await aTiempo([](std::shared_ptr<AlmacenSeguro> a, QString clave,
                        std::shared_ptr<std::optional<QString>> leido) -> QCoro::Task<> {
        *leido = co_await a->leer(clave);
    }(a, std::move(clave), leido));
    co_return *leido;
}

QCoro::Task<> escribir(std::shared_ptr<AlmacenSeguro> a, QString clave, QString valor)
{
    co_await aTiempo([](std::shared_ptr<AlmacenSeguro> a, QString clave, QString valor) -> QCoro::Task<> {
        co_await a->escribir(clave, valor);
    }(a, std::move(clave), std::move(valor)));
}

QCoro::Task<> borrarUna(std::shared_ptr<AlmacenSeguro> a, QString clave)
{
    co_await aTiempo([](std::shared_ptr<AlmacenSeguro> a, QString clave) -> QCoro::Task<> {
        co_await a->borrar(clave);
    }(a, std::move(clave)));
}

// Each coroutine holds its own reference to the store, so a CredentialsService
// that goes away while a call is pending leaves the call sound.
QCoro::Task<> guardar(std::shared_ptr<AlmacenSeguro> a, std::optional<qint64> organizacion,
                      QString usuario, QString clave)
{
    if (usuario.trimmed().isEmpty() || clave.trimmed().isEmpty())
        co_return;
    // One write after the other, never together.
    if (organizacion)
        co_await escribir(a, kOrganizationId, QString::number(*organizacion));
    co_await escribir(a, kUser, usuario);
    co_await escribir(a, kPassword, clave);
}

QCoro::Task<> borrar(std::shared_ptr<AlmacenSeguro> a)
{
    co_await borrarUna(a, kOrganizationId);
    co_await borrarUna(a, kUser);
    co_await borrarUna(a, kPassword);
}

QCoro::Task<QString> texto(std::shared_ptr<AlmacenSeguro> a, QString clave)
{
    co_return (co_await leer(a, clave)).value_or(QString());
}

QCoro::Task<std::optional<qint64>> numero(std::shared_ptr<AlmacenSeguro> a)
{
    const std::optional<QString> guardado = co_await leer(a, kOrganizationId);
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
