/*
 * Reads a full tax consultation from JSON. The summary row is read from the same object, then the
 * full texts, then the article named in the answer.
 */
#include "app_quira/proxy/normativa/consulta_ficha.h"

#include "app_services/common/campos.h"

ConsultaFicha ConsultaFicha::fromJson(const Json &j)
{
    ConsultaFicha c;
    c.fila_ = ConsultaFila::fromJson(j);
    c.antecedentes_ = j.texto(u"Antecedentes");
    c.pregunta_ = j.texto(u"Pregunta");
    c.baseJuridica_ = j.texto(u"BaseJuridica");
    c.absolucion_ = j.texto(u"Absolucion");
    c.origenPdf_ = j.texto(u"OrigenPdf");
    c.origenPagina_ = j.entero(u"OrigenPagina");
    c.baseJuridicaEs_ = j.texto(u"BaseJuridicaEs");
    c.nombradoEs_ = j.texto(u"NombradoEs");
    // The named-article fields are read only when that object is present. A type error inside it
    // is handed to campos::fallaDentroDe along with the object's key.
    if (const auto nombrado = j.objeto(u"NombradoEnLaAbsolucion")) {
        try {
            c.etiqueta_ = nombrado->texto(u"Etiqueta");
            c.norma_ = nombrado->texto(u"Norma");
            c.articulo_ = nombrado->texto(u"Articulo");
        } catch (const ErrorDeTipo &e) {
            campos::fallaDentroDe(u"NombradoEnLaAbsolucion", e);
        }
    }
    return c;
}
