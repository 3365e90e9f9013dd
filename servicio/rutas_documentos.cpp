/*
 * Serves a fixed catalogue of documents as PDFs on the public host, without a session. The
 * catalogue maps an id to a title, a proposed file name, its sections and a page count. The single
 * route strips the ".pdf" extension from the requested file name to get the id. It writes each
 * document's PDF once, on the first request for it, and keeps the bytes for later requests. Names
 * not in the catalogue, or not ending in ".pdf", get an HTML 404 page, as a web host would answer.
 */
#include "servicio/rutas.h"

#include "servicio/pdf_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QHash>

// Documents on the public web host: PDFs fetched by path, without the session.
namespace rutas {

namespace {

// One catalogue entry, holding what pdf_de_prueba::escribir needs plus the name sent in the reply
// header.
struct Documento
{
    QString titulo;
    // Written into the Content-Disposition header as-is, inside quotes; the entries use plain
    // ASCII names.
    QByteArray nombre; // the file name the host proposes
    // The sections in order, each a heading with its paragraphs; they are passed to the PDF writer
    // unchanged.
    QList<pdf_de_prueba::Apartado> apartados;
    // The page count passed to the writer along with the title and sections.
    int paginas;
};

// Builds the catalogue keyed by id, which is the requested file name without ".pdf".
QHash<QString, Documento> catalogo()
{
    using A = pdf_de_prueba::Apartado;
    // The route builds the catalogue only once, so changes here take effect only when the program
    // starts again.
    QHash<QString, Documento> c;
    c.insert(QStringLiteral("debido-proceso"), Documento {
        QStringLiteral("Guía práctica del debido proceso"),
        "Guia practica del debido proceso.pdf",
        {
            A {QStringLiteral("1. El debido proceso en la Constitución"),
               {QStringLiteral("La Constitución de la República del Ecuador reconoce el debido proceso como "
                               "un derecho de protección: en todo proceso en el que se determinen derechos y "
                               "obligaciones de cualquier orden, la autoridad debe asegurar un conjunto de "
                               "garantías básicas que acompañan a la persona desde el inicio hasta la ejecución "
                               "de la decisión."),
                QStringLiteral("Estas garantías no son exclusivas del ámbito penal. Rigen también en los "
                               "procedimientos administrativos, tributarios, laborales y disciplinarios, y su "
                               "inobservancia puede acarrear la nulidad de lo actuado cuando ha influido en la "
                               "decisión de la causa."),
                QStringLiteral("El juez, como garante de los derechos, está obligado a velar por el "
                               "cumplimiento de las normas y los derechos de las partes, incluso de oficio, sin "
                               "esperar a que la parte perjudicada lo alegue.")}},
            A {QStringLiteral("2. Presunción de inocencia y legalidad"),
               {QStringLiteral("Toda persona se presume inocente y debe ser tratada como tal mientras no se "
                               "declare su responsabilidad mediante resolución firme o sentencia ejecutoriada. "
                               "La carga de la prueba corresponde a quien acusa."),
                QStringLiteral("Nadie puede ser juzgado ni sancionado por un acto u omisión que, al momento "
                               "de cometerse, no esté tipificado en la ley como infracción penal, administrativa "
                               "o de otra naturaleza, ni se le puede aplicar una sanción no prevista por la "
                               "Constitución o la ley."),
                QStringLiteral("En caso de conflicto entre dos leyes de la misma materia que contemplen "
                               "sanciones diferentes para un mismo hecho, se aplicará la menos rigurosa, aun "
                               "cuando su promulgación sea posterior a la infracción.")}},
            A {QStringLiteral("3. El derecho a la defensa"),
               {QStringLiteral("Nadie puede ser privado del derecho a la defensa en ninguna etapa o grado del "
                               "procedimiento. La persona debe contar con el tiempo y los medios adecuados para "
                               "preparar su defensa, y ser escuchada en el momento oportuno y en igualdad de "
                               "condiciones."),
                QStringLiteral("Los procedimientos son públicos salvo las excepciones previstas en la ley, y "
                               "las partes pueden acceder a todos los documentos y actuaciones. Nadie puede ser "
                               "interrogado sin la presencia de un abogado particular o de un defensor público."),
                QStringLiteral("Quien no comprenda o no hable el idioma en el que se sustancia el "
                               "procedimiento tiene derecho a ser asistido gratuitamente por un traductor o "
                               "intérprete.")}},
            A {QStringLiteral("4. La motivación de las resoluciones"),
               {QStringLiteral("Las resoluciones de los poderes públicos deben ser motivadas. No hay "
                               "motivación si en la resolución no se enuncian las normas o principios jurídicos "
                               "en que se funda y no se explica la pertinencia de su aplicación a los "
                               "antecedentes de hecho."),
                QStringLiteral("La Corte Constitucional ha precisado que una motivación suficiente exige una "
                               "fundamentación normativa y una fundamentación fáctica adecuadas; la mera cita "
                               "de artículos o la transcripción de alegatos no satisface esta garantía."),
                QStringLiteral("Los actos administrativos, resoluciones o fallos que no se encuentren "
                               "debidamente motivados se consideran nulos, y los servidores responsables pueden "
                               "ser sancionados.")}},
            A {QStringLiteral("5. Recurrir el fallo y cosa juzgada"),
               {QStringLiteral("Toda persona tiene derecho a recurrir el fallo o la resolución en todos los "
                               "procedimientos en los que se decida sobre sus derechos. La apelación y, en su "
                               "caso, la casación permiten que un tribunal superior revise lo resuelto."),
                QStringLiteral("Nadie puede ser juzgado más de una vez por la misma causa y materia. Los casos "
                               "resueltos por la jurisdicción indígena también deben ser considerados para este "
                               "efecto."),
                QStringLiteral("Las pruebas obtenidas o actuadas con violación de la Constitución o la ley no "
                               "tienen validez alguna y carecen de eficacia probatoria.")}},
            A {QStringLiteral("6. Jueces independientes e imparciales"),
               {QStringLiteral("Toda persona debe ser juzgada por una jueza o juez independiente, imparcial y "
                               "competente. Nadie puede ser juzgado por tribunales de excepción ni por "
                               "comisiones especiales creadas para el efecto."),
                QStringLiteral("Cuando concurre una causa de excusa o recusación, el juzgador debe apartarse "
                               "del conocimiento de la causa; su falta de imparcialidad vicia el proceso aunque "
                               "la decisión parezca correcta en el fondo."),
                QStringLiteral("Las partes pueden presentar de forma verbal o escrita las razones o argumentos "
                               "de los que se crean asistidas y replicar los argumentos de las otras partes.")}},
        },
        12});
    // Requested as "accion-de-proteccion.pdf"; it has three sections and a page count of 6.
    c.insert(QStringLiteral("accion-de-proteccion"), Documento {
        QStringLiteral("La acción de protección: requisitos y trámite"),
        "La accion de proteccion.pdf",
        {
            A {QStringLiteral("Objeto de la acción"),
               {QStringLiteral("La acción de protección tiene por objeto el amparo directo y eficaz de los "
                               "derechos reconocidos en la Constitución y en los instrumentos internacionales de "
                               "derechos humanos que no estén amparados por otra garantía jurisdiccional."),
                QStringLiteral("Procede contra actos u omisiones de cualquier autoridad pública no judicial que "
                               "violen o hayan violado los derechos, y contra políticas públicas cuando "
                               "supongan la privación del goce o ejercicio de los derechos.")}},
            A {QStringLiteral("Requisitos de procedencia"),
               {QStringLiteral("La Ley Orgánica de Garantías Jurisdiccionales y Control Constitucional exige "
                               "la violación de un derecho constitucional, una acción u omisión de autoridad "
                               "pública o de un particular, y la inexistencia de otro mecanismo de defensa "
                               "judicial adecuado y eficaz para proteger el derecho violado."),
                QStringLiteral("No procede cuando el acto puede ser impugnado en la vía judicial, salvo que "
                               "se demuestre que esa vía no es adecuada ni eficaz, ni cuando se pretende la "
                               "declaración de un derecho.")}},
            A {QStringLiteral("Trámite y audiencia"),
               {QStringLiteral("La demanda puede proponerse oralmente o por escrito, sin formalidades, ante "
                               "cualquier jueza o juez del lugar en el que se origina el acto u omisión o donde "
                               "se producen sus efectos. No se requiere el patrocinio de un abogado."),
                QStringLiteral("Admitida la demanda, el juez convoca a una audiencia pública dentro de las "
                               "veinticuatro horas siguientes y, concluida esta, dicta sentencia en la misma "
                               "audiencia cuando se ha formado criterio.")}},
        },
        6});
    // Holds exactly the two entries inserted above; no other id resolves.
    return c;
}

} // namespace

void documentos(ServicioDePrueba &s)
{
    // The file name is the final path segment.
    s.ruta("GET", "/documentos/{}", Acceso::libre, [](const Peticion &p) {
        // Built on the first request and kept for the life of the program.
        static const QHash<QString, Documento> documentos = catalogo();
        // Caches written PDFs by id; only catalogued ids are added, so it holds at most one entry
        // per catalogue entry.
        static QHash<QString, QByteArray> escritos;
        const QString archivo = p.segmentos.last();
        // Chopping at most the name's length never goes below zero: "debido-proceso.pdf" gives
        // "debido-proceso", and "ab" gives an empty id that matches nothing.
        const QString id = archivo.chopped(std::min<qsizetype>(4, archivo.size()));
        const auto doc = documentos.constFind(id);
        // Both conditions must hold. "debido-proceso.txt" strips to a known id but fails the
        // extension test, so it still gets the 404 page.
        if (!archivo.endsWith(QStringLiteral(".pdf")) || doc == documentos.constEnd())
            // What a web host answers: a page, not a document.
            return Respuesta {404, {{"Content-Type", "text/html; charset=utf-8"}},
                              "<!doctype html><title>No encontrado</title><h1>No encontrado</h1>"};
        auto bytes = escritos.constFind(id);
        // Only the first request for an id runs the writer; later ones reuse the stored bytes.
        if (bytes == escritos.constEnd())
            bytes = escritos.insert(id, pdf_de_prueba::escribir(doc->titulo, doc->apartados, doc->paginas));
        // Sent inline, so the document can be shown in place, and under the catalogue's file name
        // rather than the requested one.
        return Respuesta {200,
                          {{"Content-Type", "application/pdf"},
                           {"Content-Disposition", "inline; filename=\"" + doc->nombre + "\""}},
                          *bytes};
    });
}

} // namespace rutas
