#include "app_services/security/almacen_en_memoria.h"

namespace {

const QString kBloqueado = QStringLiteral("El llavero está bloqueado.");

} // namespace

QCoro::Task<std::optional<QString>> AlmacenEnMemoria::leer(QString clave)
{
    if (fallarAlLeer)
        throw ErrorDelAlmacen(kBloqueado);
    const auto it = valores.constFind(clave);
    co_return it == valores.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QCoro::Task<> AlmacenEnMemoria::escribir(QString clave, QString valor)
{
    if (fallarAlEscribir)
        throw ErrorDelAlmacen(kBloqueado);
    operaciones.append(QStringLiteral("escribir ") + clave);
    valores.insert(clave, valor);
    co_return;
}

QCoro::Task<> AlmacenEnMemoria::borrar(QString clave)
{
    if (fallarAlBorrar)
        throw ErrorDelAlmacen(kBloqueado);
    operaciones.append(QStringLiteral("borrar ") + clave);
    valores.remove(clave);
    co_return;
}
