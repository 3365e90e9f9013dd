/*
 * Implements the in-memory preference store: each call throws ErrorDePreferencias while fallar is
 * set, and writes and removals append a line to operaciones.
 */
#include "app_services/runtime/preferencias_en_memoria.h"

namespace {

const QString kFallo = QStringLiteral("Las preferencias no están disponibles.");

} // namespace

std::optional<QVariant> PreferenciasEnMemoria::leer(const QString &clave)
{
    if (fallar)
        throw ErrorDePreferencias(kFallo);
    // An absent key gives no value, while a key stored with an empty QVariant still gives that
    // variant.
    if (!valores.contains(clave))
        return std::nullopt;
    return valores.value(clave);
}

void PreferenciasEnMemoria::escribir(const QString &clave, const QVariant &valor)
{
    if (fallar)
        throw ErrorDePreferencias(kFallo);
    valores.insert(clave, valor);
    operaciones.append(QStringLiteral("escribir %1=%2").arg(clave, valor.toString()));
}

void PreferenciasEnMemoria::quitar(const QString &clave)
{
    if (fallar)
        throw ErrorDePreferencias(kFallo);
    valores.remove(clave);
    operaciones.append(QStringLiteral("quitar ") + clave);
}
