#pragma once

#include "app_services/common/escritor_json.h"
#include "servicio/compendio_de_prueba.h"

#include <QString>

// The stand-in's case law as the service writes it in its replies.
namespace json_del_compendio {

using compendio_de_prueba::Causa;
using compendio_de_prueba::Materia;
using compendio_de_prueba::Resolucion;

// How a case matched a search text: which rulings contain it, and why it shows.
struct Coincidencia
{
    double afinidad = 0;
    QList<qint64> resoluciones;
    QString porQueAparece;
};

ValorJson rotulos(const Materia &materia);
// The whole record of a case (the "Data" of its case record).
ValorJson causa(const Causa &causa);
ValorJson resolucion(const Causa &causa, const Resolucion &resolucion);
ValorJson lectura(const Causa &causa, const Resolucion &resolucion);
// One row of a result page; `coincidencia` when the search had a text.
ValorJson fila(const Causa &causa, const Coincidencia *coincidencia);
// The short record of a ruling.
ValorJson ficha(const Causa &causa, const Resolucion &resolucion);
// The court file of a case, as the service reads it from the judicial system;
// `nuevas` movements more, not listed, in the court that has the case now.
ValorJson expediente(const Causa &causa, int nuevas = 0);
// The categories of a subject (all subjects when empty) with their case counts.
ValorJson categorias(const QString &materia);

// "documentos/resoluciones/200001.pdf": where the public web host serves a ruling.
QString documentoDe(const Resolucion &resolucion);
// Whether the ruling's PDF is published; one that is may be under review, when the
// service gives no address for it, only a notice.
bool tieneDocumento(const Resolucion &resolucion);
bool documentoEnRevision(const Resolucion &resolucion);
// "Art. 188 del Código del Trabajo".
QString comoSeCita(const material_del_compendio::NormaCitada &norma);

} // namespace json_del_compendio
