/*
 * Sends the legislation requests. Each public method builds a path, a query or a JSON body for one
 * endpoint, sends it through HttpClientApi with the session, and hands the pending reply to
 * leerSobre, which decodes it into the typed result. The two-argument buscar and consultas pass a
 * default-built filter to their three-argument forms. Identifiers placed in paths go through
 * segmento one at a time. No call keeps state for a later one.
 */
#include "app_quira/proxy/normativa/normativa_api.h"

#include "app_quira/proxy/comun/leer_sobre.h"
#include "app_services/utilities/http_client_api.h"

namespace {

// Shared by every GET here, so each one carries the session.
const HttpClientApi::OpcionesGet kConSesion {.withSession = true};

// "/api/normativa/norma/" and the norm's identifier as one segment.
QString rutaDeLaNorma(const QString &norma)
{
    return QStringLiteral("/api/normativa/norma/") + HttpClientApi::segmento(norma);
}

// Builds on the norm's path, so for plain identifiers "X" and "5" it gives
// "/api/normativa/norma/X/articulo/5".
QString rutaDelArticulo(const QString &norma, const QString &numero)
{
    return rutaDeLaNorma(norma) + QStringLiteral("/articulo/") + HttpClientApi::segmento(numero);
}

// A flag the service reads only when set: true, or null.
ValorJson siEsVerdad(bool valor)
{
    // A false flag goes as null rather than false.
    return valor ? ValorJson(true) : ValorJson();
}

// Sent as text in the query of articulado and buscarEnNorma.
const QString kTope = QStringLiteral("100");

} // namespace

ObjetoJson NormativaApi::cuerpoDeBuscar(const QString &texto, qint64 tope, const FiltroDeNormas &f)
{
    // Estado goes as a one-element list when set and as null otherwise; the other optionals are
    // written as they stand.
    return ObjetoJson {{"Texto", texto},
                       {"Division", f.division},
                       {"Entidad", f.entidad},
                       {"Materia", f.materia},
                       {"Tipo", f.tipo},
                       {"Estado", f.estado ? ValorJson(QList<ValorJson> {*f.estado}) : ValorJson()},
                       {"Troncal", siEsVerdad(f.troncal)},
                       {"DeEscaneo", siEsVerdad(f.deEscaneo)},
                       {"Desde", f.desde},
                       {"Tope", tope}};
}

// The norm comes from the argument, not the filter; texto is always sent, even when empty.
ObjetoJson NormativaApi::cuerpoDeConsultas(const std::optional<QString> &norma, qint64 tope,
                                           const FiltroDeConsultas &f)
{
    return ObjetoJson {{"Texto", f.texto},   {"Anio", f.anio},       {"Norma", norma}, {"Articulo", f.articulo},
                       {"Entidad", f.entidad}, {"Desde", f.desde}, {"Tope", tope}};
}

// A default filter has desde 0 and both flags false, so Troncal and DeEscaneo go as null.
QCoro::Task<ResponseModel<NormativaResultado>> NormativaApi::buscar(QString texto, qint64 tope) const
{
    return buscar(std::move(texto), tope, FiltroDeNormas());
}

QCoro::Task<ResponseModel<NormativaResultado>> NormativaApi::buscar(QString texto, qint64 tope,
                                                                    FiltroDeNormas filtro) const
{
    // The search is a POST with a JSON body, unlike the reads below, which are GETs.
    return leerSobre<NormativaResultado>(HttpClientApi::post(
        QStringLiteral("/api/normativa/buscar"), cuerpoDeBuscar(texto, tope, filtro), {.withSession = true}));
}

QCoro::Task<ResponseModel<ConsultasResultado>> NormativaApi::consultas(std::optional<QString> norma,
                                                                       qint64 tope) const
{
    return consultas(std::move(norma), tope, FiltroDeConsultas());
}

QCoro::Task<ResponseModel<ConsultasResultado>> NormativaApi::consultas(std::optional<QString> norma, qint64 tope,
                                                                       FiltroDeConsultas filtro) const
{
    return leerSobre<ConsultasResultado>(HttpClientApi::post(
        QStringLiteral("/api/normativa/consultas"), cuerpoDeConsultas(norma, tope, filtro), {.withSession = true}));
}

QCoro::Task<ResponseModel<Articulo>> NormativaApi::articuloPorId(qint64 id) const
{
    // The numeric id is written into the path as decimal text.
    return leerSobre<Articulo>(HttpClientApi::get(QStringLiteral("/api/normativa/articulo/%1").arg(id), kConSesion));
}

QCoro::Task<ResponseModel<Articulo>> NormativaApi::articulo(QString norma, QString numero,
                                                            std::optional<QString> al) const
{
    const QString ruta = rutaDelArticulo(norma, numero);
    // Without a date, no query is added; with one, it goes as the "al" pair of the query.
    if (!al)
        return leerSobre<Articulo>(HttpClientApi::get(ruta, kConSesion));
    return leerSobre<Articulo>(HttpClientApi::get(ruta, Consulta {{QStringLiteral("al"), *al}}, kConSesion));
}

QCoro::Task<ResponseModel<ConsultaFicha>> NormativaApi::consulta(qint64 id) const
{
    return leerSobre<ConsultaFicha>(
        HttpClientApi::get(QStringLiteral("/api/normativa/consulta/%1").arg(id), kConSesion));
}

QCoro::Task<ResponseModel<NormativaNorma>> NormativaApi::norma(QString id, bool sinDocumento) const
{
    // Only a true sinDocumento adds the query "sinDocumento=true".
    if (!sinDocumento)
        return leerSobre<NormativaNorma>(HttpClientApi::get(rutaDeLaNorma(id), kConSesion));
    return leerSobre<NormativaNorma>(HttpClientApi::get(
        rutaDeLaNorma(id), Consulta {{QStringLiteral("sinDocumento"), QStringLiteral("true")}}, kConSesion));
}

QCoro::Task<ResponseModel<Articulado>> NormativaApi::articulado(QString norma, qint64 desde) const
{
    // Pages by offset: desde is the first row, and the page size is always kTope.
    Consulta consulta {{QStringLiteral("desde"), QString::number(desde)}, {QStringLiteral("tope"), kTope}};
    return leerSobre<Articulado>(
        HttpClientApi::get(rutaDeLaNorma(norma) + QStringLiteral("/articulado"), std::move(consulta), kConSesion));
}

QCoro::Task<ResponseModel<Articulado>> NormativaApi::buscarEnNorma(QString norma, QString texto, qint64 desde) const
{
    Consulta consulta {{QStringLiteral("texto"), texto},
                       {QStringLiteral("desde"), QString::number(desde)},
                       {QStringLiteral("tope"), kTope}};
    return leerSobre<Articulado>(
        HttpClientApi::get(rutaDeLaNorma(norma) + QStringLiteral("/buscar"), std::move(consulta), kConSesion));
}

QCoro::Task<ResponseModel<LineaDeTiempo>> NormativaApi::versiones(QString norma, QString numero,
                                                                  std::optional<QString> al) const
{
    // The date goes into the address itself, encoded as one component.
    QString ruta = rutaDelArticulo(norma, numero) + QStringLiteral("/versiones");
    // Without a date, the path ends at "/versiones" with no query.
    if (al)
        ruta += QStringLiteral("?al=") + HttpClientApi::segmento(*al);
    return leerSobre<LineaDeTiempo>(HttpClientApi::get(ruta, kConSesion));
}

QCoro::Task<ResponseModel<Comparacion>> NormativaApi::comparar(qint64 idA, qint64 idB) const
{
    // idA fills the first placeholder and idB the second.
    return leerSobre<Comparacion>(
        HttpClientApi::get(QStringLiteral("/api/normativa/comparar/%1/%2").arg(idA).arg(idB), kConSesion));
}

QCoro::Task<ResponseModel<Redaccion>> NormativaApi::version(qint64 id) const
{
    return leerSobre<Redaccion>(HttpClientApi::get(QStringLiteral("/api/normativa/version/%1").arg(id), kConSesion));
}
