#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"
#include "servicio/normativa_de_prueba.h"

#include <QString>

// The stand-in's searches of legislation: norms by text and filters with their
// facets, tax consultations likewise, and the articles of one norm that hold a
// text or that it names by number. The searches give the "Data" of one result page;
// keys they do not know are ignored.
namespace busqueda_de_normativa {
ValorJson normas(const Json &cuerpo);
ValorJson consultas(const Json &cuerpo);
// The articles of one norm that hold a text, those it names by number first.
ValorJson enNorma(const normativa_de_prueba::Norma &norma, const QString &texto, int desde, int tope);
// The articles of a norm that a text names by number, in the norm's order: the number
// as the norm writes it ("188", "195.3", "(...)" for the unnumbered ones), bare or after
// "Art.", "art", "Artículo" and the like, with or without accent and dot, a closing ".-"
// as headings write it left out.
QList<const normativa_de_prueba::Articulo *> porSuNumero(const normativa_de_prueba::Norma &norma, const QString &texto);
} // namespace busqueda_de_normativa
