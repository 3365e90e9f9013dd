#pragma once

#include <QString>

// Settings issued by the service operator: fixed at build time, and each but the
// application id overridable at run time by the environment variable of its name.
namespace ajustes {
QString directorio(); // QUIRA_DIRECTORIO: base address of the environment directory
QString aplicacion(); // the application id sent to the directory
QString validacion(); // QUIRA_VALIDACION: validation code of the application id
QString secreto();    // QUIRA_SECRETO: the client secret
QString web();        // QUIRA_WEB: public web host of documents and legal pages
} // namespace ajustes
