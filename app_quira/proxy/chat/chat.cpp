/*
 * A client for the chat HTTP API that builds each request's path and JSON body, sends it with the
 * session, and turns the reply into chat types. Each coroutine creates its request before awaiting
 * it. Reading calls (conversaciones, conversacion, eventos) have no try block, so any exception
 * from the request or parsing reaches the caller. Actions log exceptions through Errores::anotar
 * and return a fallback value instead: rejected, failed, false, nullopt or an empty report.
 */
#include "app_quira/proxy/chat/chat.h"

#include "app_services/common/fallas.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/http_client_api.h"

// The coroutines below make each request first and then await it: g++ 12
// mishandles the temporaries (literals, bodies, queries) of a call written inside
// a co_await expression.
namespace {

// Shared by permiso, which reads the consent with GET, and guardarPermiso, which stores it with
// POST.
const QString kPermiso = QStringLiteral("/api/chat/permiso");

QString conversacionPath(qint64 c)
{
    return QStringLiteral("/api/chat/conversaciones/%1").arg(c);
}

// For example, turnoPath(5, 9, u"eventos") gives "/api/chat/conversaciones/5/turnos/9/eventos".
QString turnoPath(qint64 c, qint64 t, QStringView accion)
{
    return QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/%3").arg(c).arg(t).arg(accion);
}

// Any 2xx counts, so a 204 with no body is a success too.
bool esExito(const RespuestaHttp &r)
{
    return r.statusCode >= 200 && r.statusCode <= 299;
}

// The consent that the reply carries; none when it carries no data object, and
// on any error (logged).
QCoro::Task<std::optional<bool>> aceptacion(QCoro::Task<RespuestaHttp> peticion)
{
    try {
        const RespuestaHttp r = co_await std::move(peticion);
        // Looks only for the "Data" key; a reply without that object falls through to nullopt.
        const auto data = HttpClientApi::readObject(r).objeto(u"Data");
        if (data)
            co_return data->logico(u"Acepta");
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return std::nullopt;
}

// The status of an action that only reports success; every error counts as a failure.
QCoro::Task<bool> exito(QCoro::Task<RespuestaHttp> peticion)
{
    try {
        const RespuestaHttp r = co_await std::move(peticion);
        co_return esExito(r);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return false;
}

} // namespace

namespace chat {

// For example, prefix "p", conversation 3 and turn 7 give "p-3-7".
QString idDelMensaje(QStringView prefijo, qint64 idConversacion, qint64 idTurno)
{
    return QStringLiteral("%1-%2-%3").arg(prefijo).arg(idConversacion).arg(idTurno);
}

} // namespace chat

ChatCuando Chat::cuandoDe(const std::optional<QString> &actividad, const QDate &hoy)
{
    // Only the first 10 characters are read, as an ISO date (yyyy-MM-dd). A missing, shorter or
    // unparsable value falls back to hoy.
    if (!actividad || actividad->size() < 10)
        return ChatCuando::hoy;
    const QDate dia = QDate::fromString(actividad->left(10), Qt::ISODate);
    if (!dia.isValid())
        return ChatCuando::hoy;
    // For example, 2 days before hoy gives semana and 7 or more gives antes. A future date gives a
    // negative count and so hoy.
    const qint64 dias = dia.daysTo(hoy);
    if (dias >= 7)
        return ChatCuando::antes;
    return dias >= 1 ? ChatCuando::semana : ChatCuando::hoy;
}

QCoro::Task<QList<ChatConversacion>> Chat::conversaciones() const
{
    auto peticion = HttpClientApi::get(QStringLiteral("/api/chat/conversaciones"), {.withSession = true});
    const RespuestaHttp respuesta = co_await std::move(peticion);
    const Json sobre = HttpClientApi::readObject(respuesta);
    // Accepts the list under "data" or "Data". Anything that is not a list gives an empty result,
    // and rows that are not objects are skipped.
    JsonValor data = sobre[u"data"];
    if (data.esNulo())
        data = sobre[u"Data"];
    const QDate hoy = Reloj::hoy();
    QList<ChatConversacion> r;
    if (data.tipo() != JsonValor::Tipo::Lista)
        co_return r;
    const auto filas = data.lista();
    for (const JsonValor &fila : *filas)
        if (const auto obj = fila.objeto())
            r.append(ChatConversacion::fromJson(*obj, hoy));
    co_return r;
}

QCoro::Task<std::optional<ChatConversacionAbierta>> Chat::conversacion(qint64 idConversacion) const
{
    auto peticion = HttpClientApi::get(conversacionPath(idConversacion), {.withSession = true});
    const RespuestaHttp r = co_await std::move(peticion);
    const Json sobre = HttpClientApi::readObject(r);
    // With no "Data" object the conversation is reported as absent instead of failing.
    const auto data = sobre.objeto(u"Data");
    if (!data)
        co_return std::nullopt;
    co_return ChatConversacionAbierta::fromJson(*data, idConversacion);
}

QCoro::Task<QList<ChatEvento>> Chat::eventos(qint64 idConversacion, qint64 idTurno, qint64 desde) const
{
    // The `desde` value goes in the query string as decimal text.
    const Consulta consulta {{QStringLiteral("desde"), QString::number(desde)}};
    auto peticion = HttpClientApi::get(turnoPath(idConversacion, idTurno, u"eventos"), consulta, {.withSession = true});
    const RespuestaHttp r = co_await std::move(peticion);
    // Non-success statuses are handled by ensureSuccess before parsing. The content type is handed
    // to delCuerpo, with an empty value when the header is missing.
    HttpClientApi::ensureSuccess(r);
    co_return ChatEvento::delCuerpo(r.body, r.header("content-type").value_or(QByteArray()));
}

QCoro::Task<ChatAceptada> Chat::preguntar(QString pregunta, std::optional<qint64> idConversacion) const
{
    // idConversacion is sent as the optional it is, alongside the question text.
    auto peticion = HttpClientApi::post(QStringLiteral("/api/chat/consultas"),
                                        ObjetoJson {{"IdConversacion", idConversacion}, {"Pregunta", pregunta}},
                                        {.withSession = true});
    try {
        const RespuestaHttp r = co_await std::move(peticion);
        co_return ChatAceptada::deLaRespuesta(r.statusCode, r.body);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return ChatAceptada::rechazada();
}

QCoro::Task<Detencion> Chat::detener(qint64 idConversacion, qint64 idTurno) const
{
    auto peticion = HttpClientApi::post(turnoPath(idConversacion, idTurno, u"detener"), {.withSession = true});
    try {
        const RespuestaHttp r = co_await std::move(peticion);
        if (esExito(r))
            co_return Detencion::hecha;
        // 409 means the turn had already finished. Any other non-2xx status, like an exception,
        // counts as failed.
        co_return r.statusCode == 409 ? Detencion::yaTerminada : Detencion::fallida;
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return Detencion::fallida;
}

QCoro::Task<bool> Chat::borrar(qint64 idConversacion) const
{
    return exito(HttpClientApi::deleteResource(conversacionPath(idConversacion)));
}

QCoro::Task<bool> Chat::cambiar(qint64 idConversacion, Cambios cambios) const
{
    // Only the fields set in `cambios` go into the body; with neither set, an empty object is
    // sent.
    ObjetoJson cuerpo;
    if (cambios.titulo)
        cuerpo.poner(QStringLiteral("Titulo"), *cambios.titulo);
    if (cambios.fijada)
        cuerpo.poner(QStringLiteral("Fijada"), *cambios.fijada);
    return exito(HttpClientApi::patch(conversacionPath(idConversacion), std::move(cuerpo)));
}

QCoro::Task<std::optional<bool>> Chat::permiso() const
{
    return aceptacion(HttpClientApi::get(kPermiso, {.withSession = true}));
}

QCoro::Task<std::optional<bool>> Chat::guardarPermiso(bool acepta) const
{
    return aceptacion(HttpClientApi::post(kPermiso, ObjetoJson {{"Acepta", acepta}}, {.withSession = true}));
}

QCoro::Task<ChatReporte> Chat::reportar(qint64 idConversacion, qint64 idTurno, QString motivo, QString nota) const
{
    // A note that is empty after trimming, whitespace only included, is sent as a null JSON value
    // instead of a string.
    const QString limpia = nota.trimmed();
    auto peticion = HttpClientApi::post(
        turnoPath(idConversacion, idTurno, u"reporte"),
        ObjetoJson {{"Motivo", motivo}, {"Nota", limpia.isEmpty() ? ValorJson() : ValorJson(limpia)}},
        {.withSession = true});
    try {
        const RespuestaHttp r = co_await std::move(peticion);
        co_return ChatReporte::deLaRespuesta(r.statusCode, r.body);
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    // On an exception the caller gets a default-constructed report.
    co_return ChatReporte {};
}

QCoro::Task<std::optional<PdfDelServidor>> Chat::informe(qint64 idConversacion, qint64 idTurno) const
{
    // informe and paginasDelInforme use the same "informe" path for the turn.
    return PdfDelServidor::pedir(turnoPath(idConversacion, idTurno, u"informe"));
}

QCoro::Task<std::optional<int>> Chat::paginasDelInforme(qint64 idConversacion, qint64 idTurno) const
{
    return PdfDelServidor::paginas(turnoPath(idConversacion, idTurno, u"informe"));
}
