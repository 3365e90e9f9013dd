/*
 * Reads the request limit from Plazos on every call, so a scaled-down test value applies at once.
 */
#include "app_services/utilities/request_timeout.h"

#include "app_services/utilities/plazos.h"

std::chrono::milliseconds RequestTimeout::defaultTimeout()
{
    return Plazos::actuales().peticion;
}

const QStringList &RequestTimeout::unlimited()
{
    static const QStringList ninguno;
    return ninguno;
}

bool RequestTimeout::isUnlimited(const QUrl &direccion)
{
    // The match ignores case and finds a fragment anywhere in the path, but the list is empty, so
    // no path matches.
    const QString ruta = direccion.path().toLower();
    for (const QString &fragmento : unlimited())
        if (ruta.contains(fragmento.toLower()))
            return true;
    return false;
}
