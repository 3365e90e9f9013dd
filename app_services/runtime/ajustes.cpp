/*
 * Gives each operator setting, taking its environment variable when that is set and non-empty and
 * otherwise the value compiled in from ajustes_de_compilacion.h. The application id is always the
 * compiled value.
 */
#include "app_services/runtime/ajustes.h"

#include "ajustes_de_compilacion.h"

#include <QtGlobal>

namespace {

QString deLaVariable(const char *variable, const char *deCompilacion)
{
    const QString valor = qEnvironmentVariable(variable);
    // An empty variable counts as unset, so it cannot blank out a compiled value.
    return valor.isEmpty() ? QString::fromUtf8(deCompilacion) : valor;
}

} // namespace

namespace ajustes {

QString directorio() { return deLaVariable("QUIRA_DIRECTORIO", QUIRA_DIRECTORIO_DE_COMPILACION); }
QString aplicacion() { return QStringLiteral(QUIRA_APLICACION_DE_COMPILACION); }
QString validacion() { return deLaVariable("QUIRA_VALIDACION", QUIRA_VALIDACION_DE_COMPILACION); }
QString secreto() { return deLaVariable("QUIRA_SECRETO", QUIRA_SECRETO_DE_COMPILACION); }
QString web() { return deLaVariable("QUIRA_WEB", QUIRA_WEB_DE_COMPILACION); }

} // namespace ajustes
