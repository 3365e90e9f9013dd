/*
 * Registers the legislation routes. Signed-in JSON routes search norms and tax consultations, and
 * fetch a norm, its paged article list, a search inside it, an article and its wording timeline,
 * single wordings and a comparison of two. Routes without sign-in serve PDFs of norms, gazette
 * editions and consultations. Lookups go through the shared NormativaDePrueba data and are
 * rendered by json_de_normativa or documentos_de_normativa. A missing item becomes a warning with
 * null data on the API routes and an HTML 404 on the document routes, and the Host header is
 * passed on so that rendered links use the host the client reached.
 */
#include "servicio/rutas.h"

#include "servicio/busqueda_de_normativa.h"
#include "servicio/documentos_de_normativa.h"
#include "servicio/json_de_normativa.h"
#include "servicio/servicio_de_prueba.h"

// Norms, treaties and resolutions, their articles and wordings, the search
// inside a norm, the tax consultations, and their documents.
namespace rutas {

using normativa_de_prueba::Articulo;
using normativa_de_prueba::Norma;
using normativa_de_prueba::NormativaDePrueba;

namespace {

// Null data carrying one warning message; the API routes use this for anything not found, not
// Respuesta::conError.
Respuesta aviso(const QString &texto)
{
    return Respuesta::sobre(ValorJson(), {Message(texto, MessageType::warning)});
}

Respuesta sinNorma(const QString &slug)
{
    return aviso(QStringLiteral("No encontramos la norma «%1».").arg(slug));
}

// The article a path names by norm and number: the first of that number.
std::variant<const Articulo *, Respuesta> articuloPedido(const QString &slug, const QString &numero)
{
    // Either the article or a ready warning to send back: the norm is looked up by slug first, so
    // an unknown norm and an unknown article number get different messages.
    const Norma *n = NormativaDePrueba::unica().norma(slug);
    if (!n)
        return sinNorma(slug);
    const QList<const Articulo *> hallados = NormativaDePrueba::unica().articulos(*n, numero);
    if (hallados.isEmpty())
        return aviso(QStringLiteral("El %1 no tiene el artículo %2.").arg(n->m->nombre, numero));
    return hallados.first();
}

// Reads an integer query parameter: an absent or non-numeric value such as "abc" gives siFalta,
// while "-5" parses and comes back as -5 for the caller to clamp.
int entero(const Peticion &p, const QString &clave, int siFalta)
{
    bool esNumero = false;
    const int n = p.parametro(clave).value_or(QString()).toInt(&esNumero);
    return esNumero ? n : siFalta;
}

// Page size kept to 1..100: 250 becomes 100, and 0, -3 or an absent value also become 100, not 1.
int tope(const Peticion &p)
{
    const int t = entero(p, QStringLiteral("tope"), 100);
    return t > 0 ? std::min(t, 100) : 100;
}

// Status 200 with the raw bytes; Content-Length is added later by Responder.
Respuesta pdf(const QByteArray &bytes)
{
    return Respuesta {200, {{"Content-Type", "application/pdf"}}, bytes};
}

// The document routes answer in HTML, not in the JSON envelope the API routes use.
Respuesta noExiste()
{
    return Respuesta {404, {{"Content-Type", "text/html; charset=utf-8"}}, "<html><body>No existe.</body></html>"};
}

// The id at the start of a document's name ("7000012.pdf"); none for anything else.
std::optional<qint64> idDelDocumento(const QString &nombre)
{
    // The suffix check is case-sensitive, so "7000012.PDF" gets none, and "abc.pdf" fails the
    // number parse and also gets none.
    if (!nombre.endsWith(QLatin1String(".pdf")))
        return std::nullopt;
    bool esNumero = false;
    const qint64 id = nombre.chopped(4).toLongLong(&esNumero);
    return esNumero ? std::optional<qint64>(id) : std::nullopt;
}

// The public web host as the client reached it: the stand-in serves its documents too.
QString web(const Peticion &p)
{
    // With no Host header the builders receive an empty string; the scheme is always http.
    const auto host = p.cabecera("Host");
    return host ? QStringLiteral("http://") + QString::fromLatin1(*host) : QString();
}

} // namespace

// buscar takes the first registered match, but a pattern only matches paths with the same number
// of segments, so "norma/{}" never shadows "norma/{}/articulado".
void normativa(ServicioDePrueba &s)
{
    // Built on the first request, so a test that never asks for legislation never pays for it.
    auto datos = []() -> const NormativaDePrueba & { return NormativaDePrueba::unica(); };

    s.ruta("POST", "/api/normativa/buscar", Acceso::clienteYSesion, [](const Peticion &p) {
        return Respuesta::sobre(busqueda_de_normativa::normas(p.cuerpoJson()));
    });

    s.ruta("POST", "/api/normativa/consultas", Acceso::clienteYSesion, [](const Peticion &p) {
        return Respuesta::sobre(busqueda_de_normativa::consultas(p.cuerpoJson()));
    });

    s.ruta("GET", "/api/normativa/articulo/{}", Acceso::clienteYSesion, [datos](const Peticion &p) {
        // segmentos[3] is the id after api/normativa/articulo; a non-numeric id parses as 0 and is
        // looked up like any other. std::nullopt goes where the other article route passes "al".
        const Articulo *a = datos().articulo(p.segmentos[3].toLongLong());
        if (!a)
            return aviso(QStringLiteral("No encontramos ese artículo."));
        return Respuesta::sobre(json_de_normativa::articulo(*a, std::nullopt, web(p)));
    });

    s.ruta("GET", "/api/normativa/norma/{}", Acceso::clienteYSesion, [datos](const Peticion &p) {
        const Norma *n = datos().norma(p.segmentos[3]);
        if (!n)
            return sinNorma(p.segmentos[3]);
        // The document is included unless sinDocumento is exactly "true"; an absent parameter or
        // "TRUE" still includes it.
        return Respuesta::sobre(json_de_normativa::norma(*n, p.parametro(QStringLiteral("sinDocumento")) != u"true", web(p)));
    });

    s.ruta("GET", "/api/normativa/norma/{}/articulado", Acceso::clienteYSesion, [datos](const Peticion &p) {
        const Norma *n = datos().norma(p.segmentos[3]);
        if (!n)
            return sinNorma(p.segmentos[3]);
        // A negative desde is raised to 0: for example, ?desde=-10&tope=500 asks for entries from
        // 0, at most 100 of them.
        return Respuesta::sobre(json_de_normativa::articulado(*n, std::max(0, entero(p, QStringLiteral("desde"), 0)), tope(p)));
    });

    s.ruta("GET", "/api/normativa/norma/{}/buscar", Acceso::clienteYSesion, [datos](const Peticion &p) {
        const Norma *n = datos().norma(p.segmentos[3]);
        if (!n)
            return sinNorma(p.segmentos[3]);
        // Same paging clamps as the article listing; an absent texto is passed as an empty string.
        return Respuesta::sobre(busqueda_de_normativa::enNorma(*n, p.parametro(QStringLiteral("texto")).value_or(QString()),
                                                               std::max(0, entero(p, QStringLiteral("desde"), 0)), tope(p)));
    });

    // segmentos[5] is the article number as written in the path after decoding, and "al" is passed
    // through as an optional.
    s.ruta("GET", "/api/normativa/norma/{}/articulo/{}", Acceso::clienteYSesion, [](const Peticion &p) {
        const auto pedido = articuloPedido(p.segmentos[3], p.segmentos[5]);
        // get_if tells apart the two outcomes of articuloPedido: a Respuesta is a ready warning
        // and is returned as it is.
        if (const auto *r = std::get_if<Respuesta>(&pedido))
            return *r;
        return Respuesta::sobre(json_de_normativa::articulo(*std::get<const Articulo *>(pedido), p.parametro(QStringLiteral("al")), web(p)));
    });

    s.ruta("GET", "/api/normativa/norma/{}/articulo/{}/versiones", Acceso::clienteYSesion, [](const Peticion &p) {
        const auto pedido = articuloPedido(p.segmentos[3], p.segmentos[5]);
        if (const auto *r = std::get_if<Respuesta>(&pedido))
            return *r;
        return Respuesta::sobre(json_de_normativa::lineaDeTiempo(*std::get<const Articulo *>(pedido), p.parametro(QStringLiteral("al")), web(p)));
    });

    s.ruta("GET", "/api/normativa/version/{}", Acceso::clienteYSesion, [datos](const Peticion &p) {
        // The result's first member is the article and its second the wording; both are
        // dereferenced below.
        const auto hallada = datos().redaccion(p.segmentos[3].toLongLong());
        if (!hallada)
            return aviso(QStringLiteral("No encontramos esa redacción."));
        return Respuesta::sobre(json_de_normativa::redaccion(*hallada->first, *hallada->second, std::nullopt, web(p)));
    });

    s.ruta("GET", "/api/normativa/comparar/{}/{}", Acceso::clienteYSesion, [datos](const Peticion &p) {
        const auto a = datos().redaccion(p.segmentos[3].toLongLong());
        const auto b = datos().redaccion(p.segmentos[4].toLongLong());
        if (!a || !b)
            return aviso(QStringLiteral("No encontramos una de las redacciones."));
        // Pointer equality on the articles: two wordings count as the same article only if
        // redaccion returned the same Articulo object, and a mismatch is an error, not a warning.
        // The same id given twice passes.
        if (a->first != b->first)
            return Respuesta::conError(QStringLiteral("Solo se comparan redacciones de un mismo artículo."));
        return Respuesta::sobre(json_de_normativa::comparacion(*a->first, *a->second, *b->second));
    });

    s.ruta("GET", "/api/normativa/consulta/{}", Acceso::clienteYSesion, [datos](const Peticion &p) {
        const auto *c = datos().consulta(p.segmentos[3].toLongLong());
        if (!c)
            return aviso(QStringLiteral("No encontramos esa consulta."));
        return Respuesta::sobre(json_de_normativa::consulta(*c));
    });

    // The public web host: the documents, without sign-in.
    s.ruta("GET", "/documentos/normas/{}", Acceso::libre, [datos](const Peticion &p) {
        // segmentos[2] is the file name after documentos/normas; only names ending in ".pdf" are
        // looked up, with the suffix removed.
        QString slug = p.segmentos[2];
        const Norma *n = slug.endsWith(QLatin1String(".pdf")) ? datos().norma(slug.chopped(4)) : nullptr;
        return n ? pdf(documentos_de_normativa::norma(*n)) : noExiste();
    });

    // A gazette by its number and date, with the wordings it published.
    s.ruta("GET", "/documentos/registro-oficial/edicion.pdf", Acceso::libre, [](const Peticion &p) {
        // An absent registro or fecha becomes an empty string; when registro returns no bytes the
        // answer is the HTML 404.
        const auto bytes = documentos_de_normativa::registro(p.parametro(QStringLiteral("registro")).value_or(QString()),
                                                             p.parametro(QStringLiteral("fecha")).value_or(QString()));
        return bytes ? pdf(*bytes) : noExiste();
    });

    s.ruta("GET", "/documentos/consultas/{}", Acceso::libre, [datos](const Peticion &p) {
        // An id that fails to parse skips the lookup entirely and ends in the 404.
        const auto id = idDelDocumento(p.segmentos[2]);
        const auto *c = id ? datos().consulta(*id) : nullptr;
        return c ? pdf(documentos_de_normativa::consulta(*c)) : noExiste();
    });
}

} // namespace rutas
