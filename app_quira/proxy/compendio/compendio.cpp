/*
 * Sends the compendium's case-search, category, favourite and preference requests over
 * HttpClientApi with the session attached, and formats the counts a result page shows. Both case
 * searches go through pedirCausas: causas builds a body with every key present and unset filters
 * as null, while causasDeLaCifra starts from the figure's own request and strips nulls. The other
 * requests read only the envelope's "Data" object through datos and return none or empty when it
 * is missing. The compendio functions turn a page's totals and ceiling flags into the counts text.
 */
#include "app_quira/proxy/compendio/compendio.h"

#include "app_quira/formato/formato.h"
#include "app_services/common/campos.h"
#include "app_services/common/expresion_ecma.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/http_client_api.h"

#include <QRegularExpression>

namespace {

// The data object of an envelope, when it is one.
std::optional<Json> datos(const Json &respuesta)
{
    // None when the reply has no "Data" key or its value is not an object.
    return respuesta[u"Data"].objeto();
}

// The body of a case search, keys in the order the service documents; unset
// filters go as null.
ObjetoJson cuerpoDeCausas(qint64 desde, const FiltrosPuestos &f, const QString &texto, qint64 tope,
                          const QString &orden, const std::optional<QSet<QString>> &soloEstas)
{
    auto textoONulo = FiltrosPuestos::textoONulo;
    // The search mode is always "exacta". Year and subject use the filters' own body forms rather
    // than textoONulo.
    return ObjetoJson {{"Texto", texto},
                       {"Modo", "exacta"},
                       {"Entidad", textoONulo(f.entidad())},
                       {"Categoria", textoONulo(f.categoria())},
                       {"ResultadoDeLaDemanda", textoONulo(f.resultadoDeLaDemanda())},
                       {"Judicatura", textoONulo(f.judicatura())},
                       {"Ponente", textoONulo(f.ponente())},
                       {"Anio", f.anioEnElCuerpo()},
                       {"Etapa", textoONulo(f.etapa())},
                       {"TipoAccion", textoONulo(f.tipoAccion())},
                       {"ResultadoDelRecurso", textoONulo(f.resultadoDelRecurso())},
                       {"ResultadoDeLaApelacion", textoONulo(f.resultadoDeLaApelacion())},
                       {"Materia", f.materiaEnElCuerpo()},
                       {"Orden", orden},
                       {"Causas", soloEstas ? FiltrosPuestos::soloEstas(*soloEstas) : ValorJson()},
                       {"Desde", desde},
                       {"Tope", tope}};
}

} // namespace

QCoro::Task<QList<Categoria>> Compendio::categorias(QString materia) const
{
    Consulta consulta;
    // An empty subject sends no query parameter at all rather than an empty one.
    if (!materia.isEmpty())
        consulta.append({QStringLiteral("materia"), materia});
    const RespuestaHttp r = co_await HttpClientApi::get(QStringLiteral("/api/compendio/categorias"), consulta,
                                                        {.withSession = true});
    const auto data = datos(HttpClientApi::readObject(r));
    // An empty list when the reply has no data object.
    co_return data ? campos::registros<Categoria>(*data, u"Categorias") : QList<Categoria>();
}

QCoro::Task<ResponseModel<CausasResultado>> Compendio::causas(qint64 desde, FiltrosPuestos filtros, QString texto,
                                                              qint64 tope) const
{
    // Defaults to the "reciente" order and no restriction to a set of cases.
    return causas(desde, std::move(filtros), std::move(texto), tope, QStringLiteral("reciente"), std::nullopt);
}

QCoro::Task<ResponseModel<CausasResultado>> Compendio::causas(qint64 desde, FiltrosPuestos filtros, QString texto,
                                                              qint64 tope, QString orden,
                                                              std::optional<QSet<QString>> soloEstas) const
{
    return pedirCausas(cuerpoDeCausas(desde, filtros, texto, tope, orden, soloEstas));
}

QCoro::Task<ResponseModel<CausasResultado>> Compendio::causasDeLaCifra(qint64 desde, FiltroDeLaCifra filtro,
                                                                       QString texto) const
{
    // Mode, offset and page size overwrite whatever the figure's request holds. Text is set only
    // when non-empty.
    ObjetoJson cuerpo = filtro.peticion();
    if (!texto.isEmpty())
        cuerpo.fijar(QStringLiteral("Texto"), texto);
    cuerpo.fijar(QStringLiteral("Modo"), "exacta");
    cuerpo.fijar(QStringLiteral("Desde"), desde);
    cuerpo.fijar(QStringLiteral("Tope"), 30);
    // Unlike cuerpoDeCausas, null keys are dropped here instead of sent.
    return pedirCausas(cuerpo.sinNulos());
}

QCoro::Task<ResponseModel<CausasResultado>> Compendio::pedirCausas(ObjetoJson cuerpo)
{
    const RespuestaHttp r = co_await HttpClientApi::post(QStringLiteral("/api/compendio/causas"), std::move(cuerpo),
                                                         {.withSession = true});
    // The envelope's messages and data both reach the caller; the data is read as a
    // CausasResultado object.
    co_return ResponseModel<CausasResultado>::fromJson(HttpClientApi::readObject(r), leerObjeto<CausasResultado>);
}

QCoro::Task<std::optional<QSet<QString>>> Compendio::favoritos() const
{
    const RespuestaHttp r = co_await HttpClientApi::get(QStringLiteral("/api/compendio/favoritos"), {.withSession = true});
    const auto data = datos(HttpClientApi::readObject(r));
    if (!data)
        co_return std::nullopt;
    const QStringList causas = campos::textos(*data, u"Causas");
    // Duplicate case numbers in the list collapse into one set entry.
    co_return QSet<QString>(causas.cbegin(), causas.cend());
}

QCoro::Task<std::optional<bool>> Compendio::alternarFavorito(QString numero) const
{
    // The same request adds or removes the favourite; the reply says which state resulted.
    ObjetoJson cuerpo {{"IdJuicio", numero}};
    const RespuestaHttp r = co_await HttpClientApi::post(QStringLiteral("/api/compendio/favorito"), std::move(cuerpo),
                                                         {.withSession = true});
    const auto data = datos(HttpClientApi::readObject(r));
    // None when there is no data object, and otherwise whatever logicoOpcional gives for
    // EsFavorito.
    co_return data ? campos::logicoOpcional(*data, u"EsFavorito") : std::nullopt;
}

QCoro::Task<std::optional<QString>> Compendio::preferencias() const
{
    const RespuestaHttp r = co_await HttpClientApi::get(QStringLiteral("/api/compendio/preferencias"), {.withSession = true});
    const auto data = datos(HttpClientApi::readObject(r));
    if (!data)
        co_return std::nullopt;
    // A missing value becomes empty text, which the digits check below rejects.
    const QString materia = data->texto(u"Materia").value_or(QString()).trimmed();
    // Compiled once and shared by every call. Example: " 12 " trims to "12" and passes, while
    // "12a" or "" give none.
    static const QRegularExpression soloDigitos = expresion_ecma::compilar(QStringLiteral("^\\d+$"));
    if (!soloDigitos.match(materia).hasMatch())
        co_return std::nullopt;
    co_return materia;
}

QCoro::Task<> Compendio::guardarPreferencias(QString materia) const
{
    ObjetoJson cuerpo {{"Materia", materia}};
    const RespuestaHttp r = co_await HttpClientApi::post(QStringLiteral("/api/compendio/preferencias"), std::move(cuerpo),
                                                         {.withSession = true});
    // Only a status outside 200 to 299 is logged; nothing is thrown and nothing is returned to the
    // caller.
    if (r.statusCode < 200 || r.statusCode > 299)
        Errores::anotar(ApiException(r.statusCode, r.url));
}

namespace compendio {

QString cuantasCausas(const CausasResultado &r)
{
    if (r.totalAlcanzaElTecho())
        return QStringLiteral("más de %1 causas").arg(r.total() - 1);
    return formato::cuantos(r.total(), QStringLiteral("causa"), QStringLiteral("causas"));
}

std::optional<QString> cuantasResoluciones(const CausasResultado &r)
{
    if (!r.totalResoluciones())
        return std::nullopt;
    const qint64 n = *r.totalResoluciones();
    // Either flag marks the count as a lower bound, so a cases total at the ceiling also qualifies
    // the rulings. Example: n 2001 with a flag set reads "más de 2000 resoluciones".
    if (r.totalAlcanzaElTecho() || r.totalResolucionesAlcanzaElTecho())
        return QStringLiteral("más de %1 resoluciones").arg(n - 1);
    return formato::cuantos(n, QStringLiteral("resolución"), QStringLiteral("resoluciones"));
}

} // namespace compendio
