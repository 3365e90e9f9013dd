#pragma once

#include "servicio/compendio_de_prueba.h"

#include <QByteArray>

// The PDFs of the stand-in's case law: each ruling as the court signed it, and
// the report of a case with all its rulings.
namespace documentos_del_compendio {
QByteArray resolucion(const compendio_de_prueba::Causa &causa, const compendio_de_prueba::Resolucion &resolucion);
QByteArray informe(const compendio_de_prueba::Causa &causa);
// "Informe 17371-2019-00412.pdf"
QString nombreDelInforme(const compendio_de_prueba::Causa &causa);
} // namespace documentos_del_compendio
