/*
 * Implements the in-memory secure store: each call first waits demora, then throws ErrorDelAlmacen
 * when its fallar flag is set, and only then touches valores. A failing call therefore leaves
 * neither the map nor operaciones changed, and reads record nothing.
 */
#include "app_services/security/almacen_en_memoria.h"

#include <QCoro/QCoroTimer>

namespace {

const QString kBloqueado = QStringLiteral("El llavero está bloqueado.");

} // namespace

QCoro::Task<> AlmacenEnMemoria::esperar() const
{
    // With a zero or negative demora no sleep is awaited.
    if (demora.count() > 0)
        co_await QCoro::sleepFor(demora);
}

QCoro::Task<std::optional<QString>> AlmacenEnMemoria::leer(QString clave)
{
    co_await esperar();
    if (fallarAlLeer)
        throw ErrorDelAlmacen(kBloqueado);
    const auto it = valores.constFind(clave);
    co_return it == valores.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> AlmacenEnMemoria::escribir(QString clave, QString valor)
{
    co_await esperar();
    if (fallarAlEscribir)
        throw ErrorDelAlmacen(kBloqueado);
    operaciones.append(QStringLiteral("escribir ") + clave);
    valores.insert(clave, valor);
    co_return;
}

QCoro::Task<> AlmacenEnMemoria::borrar(QString clave)
{
    co_await esperar();
    if (fallarAlBorrar)
        throw ErrorDelAlmacen(kBloqueado);
    operaciones.append(QStringLiteral("borrar ") + clave);
    valores.remove(clave);
    co_return;
}
