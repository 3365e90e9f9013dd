#pragma once

#include "app_quira/pantallas/visor_de_pdf.h"

#include <QString>

#include <optional>

// The documents fetched without the session (a norm, a consultation's extract, a
// ruling): from the service's public web host by their path, or from their own
// address. Each gives the fetch the viewer runs on every try. An address that
// cannot be fetched so gives a fetch that finds nothing, so the viewer shows its
// failure and its retry; it never falls back on the API server and its sign-in.
namespace documento_publico {

// A path on the public web host, as the service gives it ("documentos/x.pdf").
TraerPdf enLaWeb(QString ruta);
// An absolute http or https address, split into its server (scheme, "://" and
// authority), its path and its query.
TraerPdf deLaDireccion(QString direccion);

// Whether a document can be asked for at all: a button that opens one is offered
// only then, rather than one that can only fail. A path names something once it
// is more than blanks and slashes; an address, once `deLaDireccion` takes it.
bool hayRuta(const std::optional<QString> &ruta);
bool esDireccionWeb(const std::optional<QString> &direccion);

} // namespace documento_publico
