/*
 * Requests one case's record, short ruling record, ruling document, report and similar cases over
 * HttpClientApi with the session. causa, ficha and documento add the reviewed-only query from
 * consultaDe using the flag given at construction. tieneFicha wraps causa, and ficha and
 * tieneFicha catch and log any failure instead of passing it on. Case numbers go through
 * HttpClientApi::segmento before being joined into a path.
 */
#include "app_quira/proxy/compendio/compendio_causa.h"

#include "app_services/runtime/errores.h"
#include "app_services/utilities/http_client_api.h"

namespace {

// Asks for the records the service's team has not reviewed too.
Consulta consultaDe(bool soloRevisadas)
{
    // With the flag set, no parameter is sent and the service's default applies.
    if (soloRevisadas)
        return {};
    return {{QStringLiteral("soloRevisadas"), QStringLiteral("false")}};
}

} // namespace

QCoro::Task<ResponseModel<Causa>> CompendioCausa::causa(QString numero) const
{
    const RespuestaHttp r = co_await HttpClientApi::get(
        QStringLiteral("/api/compendio/causa/") + HttpClientApi::segmento(numero), consultaDe(soloRevisadas_), {.withSession = true});
    co_return ResponseModel<Causa>::fromJson(HttpClientApi::readObject(r), leerObjeto<Causa>);
}

QCoro::Task<std::optional<bool>> CompendioCausa::tieneFicha(QString numero) const
{
    // Any exception from the request or the reading is logged and turned into none.
    try {
        const ResponseModel<Causa> respuesta = co_await causa(std::move(numero));
        if (respuesta.hasErrors())
            co_return std::nullopt;
        // Without error messages, false means the envelope carried no data for the case.
        co_return respuesta.data().has_value();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<FichaDeResolucion>> CompendioCausa::ficha(qint64 idActuacion) const
{
    try {
        const RespuestaHttp r = co_await HttpClientApi::get(
            QStringLiteral("/api/compendio/%1").arg(idActuacion), consultaDe(soloRevisadas_), {.withSession = true});
        // The data is taken even when the envelope also carries messages.
        co_return ResponseModel<FichaDeResolucion>::fromJson(HttpClientApi::readObject(r), leerObjeto<FichaDeResolucion>)
            .data();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<PdfDelServidor>> CompendioCausa::informe(QString numero) const
{
    // This path gets no consultaDe query, so the reviewed-only flag does not reach it.
    return PdfDelServidor::pedir(QStringLiteral("/api/compendio/causa/") + HttpClientApi::segmento(numero)
                                 + QStringLiteral("/informe"));
}

QCoro::Task<ResponseModel<QString>> CompendioCausa::documento(qint64 idActuacion) const
{
    const RespuestaHttp r = co_await HttpClientApi::get(
        QStringLiteral("/api/compendio/documento/%1").arg(idActuacion), consultaDe(soloRevisadas_), {.withSession = true});
    // None when the data is not an object or has no DocumentoUrl text.
    co_return ResponseModel<QString>::fromJson(HttpClientApi::readObject(r), [](const JsonValor &data) {
        const auto objeto = data.objeto();
        return objeto ? objeto->texto(u"DocumentoUrl") : std::nullopt;
    });
}

QCoro::Task<ResponseModel<Similares>> CompendioCausa::similares(QString numero, QString eje) const
{
    const Consulta consulta {{QStringLiteral("tope"), QStringLiteral("11")}, {QStringLiteral("eje"), eje}};
    const RespuestaHttp r = co_await HttpClientApi::get(
        QStringLiteral("/api/compendio/similares/") + HttpClientApi::segmento(numero), consulta, {.withSession = true});
    co_return ResponseModel<Similares>::fromJson(HttpClientApi::readObject(r), leerObjeto<Similares>);
}
