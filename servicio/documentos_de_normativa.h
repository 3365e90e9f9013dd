#pragma once

#include "servicio/normativa_de_prueba.h"

#include <QByteArray>

// The PDFs of the stand-in's legislation: a norm as published, and the
// official letter that answers a tax consultation.
namespace documentos_de_normativa {
QByteArray norma(const normativa_de_prueba::Norma &norma);
QByteArray consulta(const normativa_de_prueba::Consulta &consulta);
} // namespace documentos_de_normativa
