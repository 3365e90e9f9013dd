/*
 * Decides from environment variables and the file system alone whether a session bus can be
 * reached. Only then does it hand out Qt's real session bus, so that no connection attempt starts
 * dbus-launch where it cannot succeed.
 */
#include "app_services/utilities/bus_de_sesion.h"

#include <QDir>
#include <QFileInfo>

namespace bus_de_sesion {

namespace {

const QString kLanzador = QStringLiteral("dbus-launch");

bool hayLanzador(const QProcessEnvironment &entorno)
{
    // /usr/bin is checked even when PATH is empty or lacks it. Empty PATH entries are skipped, so
    // the current folder is never tested by mistake.
    QStringList carpetas{QStringLiteral("/usr/bin")};
    carpetas += entorno.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &carpeta : carpetas) {
        const QFileInfo programa(QDir(carpeta), kLanzador);
        if (programa.isFile() && programa.isExecutable())
            return true;
    }
    return false;
}

} // namespace

bool alcanzable(const QProcessEnvironment &entorno)
{
    if (!entorno.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty())
        return true;
    const QString carpetaDelUsuario = entorno.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!carpetaDelUsuario.isEmpty() && QFileInfo::exists(QDir(carpetaDelUsuario).filePath(QStringLiteral("bus"))))
        return true;
    return !entorno.value(QStringLiteral("DISPLAY")).isEmpty() && hayLanzador(entorno);
}

QDBusConnection conexion()
{
    // A name no connection was ever opened under gives one that is not connected.
    return alcanzable() ? QDBusConnection::sessionBus() : QDBusConnection(QStringLiteral("quira-sin-bus-de-sesion"));
}

} // namespace bus_de_sesion
