#include "app_services/security/almacen_del_llavero.h"

#include "app_services/utilities/bus_de_sesion.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

#include <QCoro/QCoroSignal>

#include <memory>

namespace {

// The items of this app in the keyring.
const QString kServicio = QStringLiteral("quira");
const QString kSinLlavero = QStringLiteral("no Secret Service on this desktop");

// A job is released after its `finished` signal has returned, never inside it.
struct Liberar
{
    void operator()(QKeychain::Job *t) const { t->deleteLater(); }
};
template <typename Trabajo>
using Propio = std::unique_ptr<Trabajo, Liberar>;

template <typename Trabajo>
Propio<Trabajo> nuevo(const QString &clave)
{
    Propio<Trabajo> t(new Trabajo(kServicio));
    t->setAutoDelete(false);
    t->setInsecureFallback(false);
    t->setKey(clave);
    return t;
}

// A job may finish inside start() (no keyring at all): it starts from the event
// loop, after the wait below is in place.
QCoro::Task<QKeychain::Error> correr(QKeychain::Job *trabajo)
{
    // Every keyring qtkeychain can use here answers on the session bus.
    if (!bus_de_sesion::alcanzable())
        co_return QKeychain::NoBackendAvailable;
    QTimer::singleShot(0, trabajo, [trabajo] { trabajo->start(); });
    co_await qCoro(trabajo, &QKeychain::Job::finished);
    co_return trabajo->error();
}

} // namespace

bool AlmacenDelLlavero::hayLlavero()
{
    QDBusConnection bus = bus_de_sesion::conexion();
    const QDBusConnectionInterface *interfaz = bus.isConnected() ? bus.interface() : nullptr;
    if (!interfaz)
        return false;
    const QStringList activables = interfaz->activatableServiceNames();
    for (const char *nombre : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"}) {
        const QString servicio = QString::fromLatin1(nombre);
        if (interfaz->isServiceRegistered(servicio) || activables.contains(servicio))
            return true;
    }
    return false;
}

// qtkeychain tells a desktop without any keyring only as "Unknown error".
ErrorDelAlmacen AlmacenDelLlavero::fallo(const QKeychain::Job &trabajo)
{
    return ErrorDelAlmacen(hayLlavero() ? trabajo.errorString() : kSinLlavero);
}

QCoro::Task<std::optional<QString>> AlmacenDelLlavero::leer(QString clave)
{
    const auto t = nuevo<QKeychain::ReadPasswordJob>(clave);
    const QKeychain::Error error = co_await correr(t.get());
    if (error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (error != QKeychain::NoError)
        throw fallo(*t);
    co_return t->textData();
}

QCoro::Task<> AlmacenDelLlavero::escribir(QString clave, QString valor)
{
    const auto t = nuevo<QKeychain::WritePasswordJob>(clave);
    t->setTextData(valor);
    if (co_await correr(t.get()) != QKeychain::NoError)
        throw fallo(*t);
}

QCoro::Task<> AlmacenDelLlavero::borrar(QString clave)
{
    const auto t = nuevo<QKeychain::DeletePasswordJob>(clave);
    const QKeychain::Error error = co_await correr(t.get());
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        co_return;
    // Without a keyring nothing was ever stored: there is nothing to delete.
    if (hayLlavero())
        throw ErrorDelAlmacen(t->errorString());
}
