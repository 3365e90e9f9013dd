#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"

// The stand-in's case search: the "Data" of one result page for a request body
// of the case search (text, filters, subject, order, only some cases, page).
// Keys it does not know are ignored.
namespace compendio_de_prueba {
struct Causa;
}

namespace busqueda_de_causas {
ValorJson buscar(const Json &cuerpo);
// The cases a request body selects, by its text and filters, in the case law's order;
// only among `entre` when given (a selection the body can only narrow).
QList<const compendio_de_prueba::Causa *> coincidentes(const Json &cuerpo,
                                                      const QList<const compendio_de_prueba::Causa *> *entre = nullptr);
// The same for a body written here, as the route would read it.
QList<const compendio_de_prueba::Causa *> coincidentes(const ObjetoJson &cuerpo,
                                                      const QList<const compendio_de_prueba::Causa *> *entre = nullptr);
// The "Data" of the similar cases of a case along an axis ("todo",
// "argumentos", "criterio", "jurisprudencia"), at most `tope` of them.
ValorJson similares(const compendio_de_prueba::Causa &causa, const QString &eje, int tope);
} // namespace busqueda_de_causas
