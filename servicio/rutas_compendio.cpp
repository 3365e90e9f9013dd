/*
 * Registers the compendium routes on the test service: category lists, case search, per-user
 * favourites and preferred subject, case and ruling records, a case report, a ruling's document
 * link, similar cases, and the public PDF of a ruling. Case and ruling lookups go through the
 * CompendioDePrueba::unico() instance, and favourites and subject live in the PreferenciasDePrueba
 * store tied to the service. The routes that read a case or a ruling record first pass it through
 * causaPedida, so an unknown or unreviewed case comes back as an empty value with a warning. Only
 * the report route and the subject update answer with an error status instead.
 */
#include "servicio/rutas.h"

#include "servicio/busqueda_de_causas.h"
#include "servicio/documentos_del_compendio.h"
#include "servicio/json_del_compendio.h"
#include "servicio/preferencias_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QHash>
#include <QSet>

#include <memory>

// The case search, favourites, preferred subject, case records, ruling records,
// similar cases and the documents of rulings and cases.
namespace rutas {

using namespace compendio_de_prueba;

namespace {

// Builds a warning-level message; the routes attach it to an empty-valued reply so that a missing
// case or ruling is reported as a warning, not as an error status.
Message aviso(const QString &texto)
{
    return Message(texto, MessageType::warning);
}

// The service leaves out cases its team has not reviewed unless asked not to.
bool soloRevisadas(const Peticion &p)
{
    // Only the exact text "false" turns the filter off. An absent parameter compares unequal to
    // "false", so it keeps the filter on, as does any other value such as "0".
    return p.parametro(QStringLiteral("soloRevisadas")) != u"false";
}

// The case as the record asks for it, or the reply that says why there is none.
std::variant<const Causa *, Respuesta> causaPedida(const Peticion &p, const QString &numero)
{
    const Causa *c = CompendioDePrueba::unico().causa(numero);
    // The existence check comes first, so an unknown case always gets the not-found text, whatever
    // the filter says.
    if (!c)
        return Respuesta::sobre(ValorJson(), {aviso(QStringLiteral("No encontramos la causa %1 en el compendio.").arg(numero))});
    // An unreviewed case is refused only while the filter is on; with soloRevisadas=false it is
    // returned like any other.
    if (!c->revisada && soloRevisadas(p))
        return Respuesta::sobre(ValorJson(), {aviso(QStringLiteral("La causa %1 aún no fue revisada por el equipo del compendio.").arg(numero))});
    // The pointer alternative means the case passed both checks; callers test for the Respuesta
    // alternative first and return it unchanged.
    return c;
}

Respuesta pdf(const QByteArray &bytes, const QString &nombre)
{
    // Every PDF reply is status 200 with the PDF content type; the body is the bytes as given.
    Respuesta r {200, {{"Content-Type", "application/pdf"}}, bytes};
    // With an empty name the reply carries only the content type; otherwise the name is offered as
    // an attachment file name.
    if (!nombre.isEmpty())
        r.cabeceras.append({"Content-Disposition", QStringLiteral("attachment; filename=\"%1\"").arg(nombre).toUtf8()});
    return r;
}

} // namespace

// Registers every compendium route; the lambdas capture the service by reference, so it must
// outlive them.
void compendio(ServicioDePrueba &s)
{
    // The store is captured as a pointer by each lambda, so all routes of this service read and
    // change the same per-user data.
    PreferenciasDePrueba *preferencias = &PreferenciasDePrueba::de(s);
    // Reads the user name from the request's session; the favourites and subject routes key their
    // stored data by it.
    auto usuario = [&s](const Peticion &p) { return s.sesionDe(p)->usuario; };

    s.ruta("GET", "/api/compendio/categorias", Acceso::clienteYSesion, [](const Peticion &p) {
        // An absent materia parameter is passed on as an empty string.
        return Respuesta::sobre(json_del_compendio::categorias(p.parametro(QStringLiteral("materia")).value_or(QString())));
    });

    s.ruta("POST", "/api/compendio/causas", Acceso::clienteYSesion, [](const Peticion &p) {
        // The whole JSON body goes to the search unchanged; this route does no filtering of its
        // own.
        return Respuesta::sobre(busqueda_de_causas::buscar(p.cuerpoJson()));
    });

    s.ruta("GET", "/api/compendio/favoritos", Acceso::clienteYSesion, [preferencias, usuario](const Peticion &p) {
        QList<ValorJson> causas;
        // Favourites come back in the order they were added, as a list of case numbers.
        for (const QString &n : preferencias->de(usuario(p)).favoritas)
            causas.append(n);
        return Respuesta::sobre(ObjetoJson {{"Causas", causas}});
    });

    s.ruta("POST", "/api/compendio/favorito", Acceso::clienteYSesion, [preferencias, usuario](const Peticion &p) {
        const QString pedida = p.cuerpoJson().texto(u"IdJuicio").value_or(QString()).trimmed();
        const Causa *c = CompendioDePrueba::unico().causa(pedida);
        if (!c)
            return Respuesta::conError(QStringLiteral("No encontramos la causa %1 en el compendio.").arg(pedida));
        // The number stored is the one the compendium records for the case, not the trimmed text
        // sent.
        const QString &numero = c->numero;
        QStringList &favoritas = preferencias->de(usuario(p)).favoritas;
        // removeOne returns true when the number was present, so one call toggles: the first call
        // for a case adds it and answers EsFavorito true, the next removes it and answers false.
        const bool esFavorita = !favoritas.removeOne(numero);
        if (esFavorita)
            favoritas.append(numero);
        return Respuesta::sobre(ObjetoJson {{"IdJuicio", numero}, {"EsFavorito", esFavorita}});
    });

    s.ruta("GET", "/api/compendio/preferencias", Acceso::clienteYSesion, [preferencias, usuario](const Peticion &p) {
        return Respuesta::sobre(ObjetoJson {{"Materia", preferencias->de(usuario(p)).materia}});
    });

    s.ruta("POST", "/api/compendio/preferencias", Acceso::clienteYSesion, [preferencias, usuario](const Peticion &p) {
        const QString materia = p.cuerpoJson().texto(u"Materia").value_or(QString()).trimmed();
        // The subject must be one the compendium knows; any other value, an absent one included,
        // is refused with status 422 and nothing is stored.
        if (!CompendioDePrueba::unico().materia(materia))
            return Respuesta::conError(QStringLiteral("La materia %1 no existe.").arg(materia), 422);
        preferencias->de(usuario(p)).materia = materia;
        return Respuesta::sobre(ObjetoJson {{"Materia", materia}});
    });

    s.ruta("GET", "/api/compendio/causa/{}", Acceso::clienteYSesion, [](const Peticion &p) {
        // Segment 3 is the case number that follows /api/compendio/causa/.
        const auto pedida = causaPedida(p, p.segmentos[3]);
        if (const auto *r = std::get_if<Respuesta>(&pedida))
            return *r;
        return Respuesta::sobre(json_del_compendio::causa(*std::get<const Causa *>(pedida)));
    });

    s.ruta("GET", "/api/compendio/causa/{}/informe", Acceso::clienteYSesion, [](const Peticion &p) {
        // Unlike the case record, the report does not apply the review filter, and an unknown case
        // is an error with status 404.
        const Causa *c = CompendioDePrueba::unico().causa(p.segmentos[3]);
        if (!c)
            return Respuesta::conError(QStringLiteral("No encontramos la causa %1.").arg(p.segmentos[3]), 404);
        return pdf(documentos_del_compendio::informe(*c), documentos_del_compendio::nombreDelInforme(*c));
    });

    s.ruta("GET", "/api/compendio/documento/{}", Acceso::clienteYSesion, [](const Peticion &p) {
        // A segment that is not a number converts to 0 and is looked up as id 0. The result pairs
        // the ruling's case (first) with the ruling (second).
        const auto hallada = CompendioDePrueba::unico().resolucion(p.segmentos[3].toLongLong());
        if (!hallada)
            return Respuesta::sobre(ValorJson(), {aviso(QStringLiteral("No encontramos esa resolución."))});
        // A ruling is shown only if its case passes the same existence and review checks as a
        // direct case request.
        const auto pedida = causaPedida(p, hallada->first->numero);
        if (const auto *r = std::get_if<Respuesta>(&pedida))
            return *r;
        const Resolucion &r = *hallada->second;
        // A ruling with no published document answers a null DocumentoUrl with a warning; this is
        // tested before the review state.
        if (!json_del_compendio::tieneDocumento(r))
            return Respuesta::sobre(ObjetoJson {{"DocumentoUrl", ValorJson()}},
                                    {aviso(QStringLiteral("Esta resolución no tiene documento publicado."))});
        if (json_del_compendio::documentoEnRevision(r))
            return Respuesta::sobre(ObjetoJson {{"DocumentoUrl", ValorJson()}},
                                    {aviso(QStringLiteral("El documento de esta resolución está en revisión; "
                                                          "vuelve a intentarlo más tarde."))});
        return Respuesta::sobre(ObjetoJson {{"DocumentoUrl", json_del_compendio::documentoDe(r)}});
    });

    s.ruta("GET", "/api/compendio/similares/{}", Acceso::clienteYSesion, [](const Peticion &p) {
        const Causa *c = CompendioDePrueba::unico().causa(p.segmentos[3]);
        if (!c)
            return Respuesta::sobre(ValorJson(), {aviso(QStringLiteral("No encontramos la causa %1 en el compendio.").arg(p.segmentos[3]))});
        // The limit defaults to 10, and any value that is not positive falls back to 10: "tope=-3"
        // gives 10, and "tope=abc" converts to 0 and also gives 10.
        const int tope = p.parametro(QStringLiteral("tope")).value_or(QStringLiteral("10")).toInt();
        return Respuesta::sobre(busqueda_de_causas::similares(*c, p.parametro(QStringLiteral("eje")).value_or(QStringLiteral("todo")),
                                                              tope > 0 ? tope : 10));
    });

    // After every fixed path of the same length: a ruling's short record by its id.
    s.ruta("GET", "/api/compendio/{}", Acceso::clienteYSesion, [](const Peticion &p) {
        bool esNumero = false;
        // Here the conversion is checked, so a non-numeric segment goes straight to the not-found
        // warning instead of being looked up as id 0.
        const qint64 id = p.segmentos[2].toLongLong(&esNumero);
        const auto hallada = esNumero ? CompendioDePrueba::unico().resolucion(id) : std::nullopt;
        if (!hallada)
            return Respuesta::sobre(ValorJson(), {aviso(QStringLiteral("No encontramos esa resolución."))});
        const auto pedida = causaPedida(p, hallada->first->numero);
        if (const auto *r = std::get_if<Respuesta>(&pedida))
            return *r;
        return Respuesta::sobre(json_del_compendio::ficha(*hallada->first, *hallada->second));
    });

    // The public web host: the PDF of a ruling, without sign-in.
    s.ruta("GET", "/documentos/resoluciones/{}", Acceso::libre, [](const Peticion &p) {
        // Segment 2 is the file name after /documentos/resoluciones/.
        QString nombre = p.segmentos[2];
        const bool esPdf = nombre.endsWith(QLatin1String(".pdf"));
        // Only names ending in ".pdf" are looked up: "123.pdf" becomes "123" and then id 123,
        // while "123" alone skips the lookup and gets the 404 page.
        nombre.chop(esPdf ? 4 : 0);
        // A remainder that is not a number converts to 0 and is looked up as id 0.
        const auto hallada = esPdf ? CompendioDePrueba::unico().resolucion(nombre.toLongLong()) : std::nullopt;
        if (!hallada)
            return Respuesta {404, {{"Content-Type", "text/html; charset=utf-8"}}, "<html><body>No existe.</body></html>"};
        // No session or review check applies here; the file name offered is the segment as
        // requested, extension included.
        return pdf(documentos_del_compendio::resolucion(*hallada->first, *hallada->second), p.segmentos[2]);
    });
}

} // namespace rutas
