#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"
#include "servicio/normativa_de_prueba.h"

#include <QString>

// The stand-in's searches of legislation: norms by text and filters with their
// facets, tax consultations likewise, and the articles of one norm that hold a
// text. Each gives the "Data" of one result page; keys it does not know are ignored.
namespace busqueda_de_normativa {
ValorJson normas(const Json &cuerpo);
ValorJson consultas(const Json &cuerpo);
ValorJson enNorma(const normativa_de_prueba::Norma &norma, const QString &texto, int desde, int tope);
} // namespace busqueda_de_normativa
