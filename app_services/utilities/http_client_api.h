#pragma once

#include "app_services/common/escritor_json.h"
#include "app_services/common/json.h"
#include "app_services/utilities/fallas_de_red.h"
#include "app_services/utilities/request_timeout.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

// A reply as the client hands it back; its status is not tested (the readers do).
struct RespuestaHttp
{
    int statusCode = 0;
    QMap<QByteArray, QByteArray> headers; // names lower-cased; repeated ones joined with ","
    QByteArray body;
    QUrl url; // the address that was requested

    std::optional<QByteArray> header(QByteArrayView nombre) const; // any case
};

// A query in the order it is written; keys and values are plain text.
using Consulta = QList<std::pair<QString, QString>>;

// Every reply but a document is JSON, read whole into memory: one larger than this
// is refused before it is held whole. Documents set their own limit.
inline constexpr qint64 kTopeDeUnaRespuesta = 64LL * 1024 * 1024;

// The switches of a request. Only flags, on purpose: g++ 12 destroys twice any
// member that a braced temporary initializes inside a co_await expression, so
// `co_await get(path, {.withSession = true})` is sound, but an options struct
// carrying a query or a body would not be. Values go as plain arguments.
struct OpcionesGet
{
    bool withClient = true;
    bool withSession = false;
    bool dentroDeLaRenovacion = false; // set only by the renewal on its own requests
    bool dentroDelEnlace = false;      // set only by the preparation on its own requests
    // A body announced or arriving larger than this many bytes is cut off and the
    // request raises CuerpoDemasiadoGrande.
    qint64 limiteDelCuerpo = kTopeDeUnaRespuesta;
};
struct OpcionesPost
{
    bool withSession = false;
    bool dentroDeLaRenovacion = false;
};

// The one door of the app to the service's API. It resolves paths against the
// linked server, adds the client and session headers, limits every request in
// time and renews the session once when a session request gets 401. No instances:
// its state is the process's.
//
//     const Consulta consulta {{QStringLiteral("Texto"), texto}}; // a braced list of pairs
//     const RespuestaHttp r = co_await HttpClientApi::get(         // cannot stand inside the
//         QStringLiteral("/api/x"), consulta, {.withSession = true}); // co_await itself (g++ 12)
//     co_await HttpClientApi::post(QStringLiteral("/api/y"), datos.toJson(), {});
class HttpClientApi
{
public:
    HttpClientApi() = delete;

    using OpcionesGet = ::OpcionesGet;
    using OpcionesPost = ::OpcionesPost;

    // Each raises ErrorDeEstado when no server is linked, TiempoAgotado past the
    // limit, CuerpoDemasiadoGrande past a body limit and ErrorDeRed on a transport
    // failure; a refusing status is a reply.
    static QCoro::Task<RespuestaHttp> get(QString path, OpcionesGet opciones = {});
    // `query` replaces any query written into the path. The options are not
    // optional here: g++ 12 would find `get(path, {.withSession = true})` ambiguous.
    static QCoro::Task<RespuestaHttp> get(QString path, Consulta query, OpcionesGet opciones);
    // On another server than the linked one (the environment directory).
    static QCoro::Task<RespuestaHttp> getFromServer(QString server, QString path, Consulta query,
                                                    OpcionesGet opciones);
    // Without a body: no Content-Type either.
    static QCoro::Task<RespuestaHttp> post(QString path, OpcionesPost opciones = {});
    static QCoro::Task<RespuestaHttp> post(QString path, ObjetoJson body, OpcionesPost opciones);
    static QCoro::Task<RespuestaHttp> patch(QString path, ObjetoJson body);
    static QCoro::Task<RespuestaHttp> deleteResource(QString path);
    static QCoro::Task<RespuestaHttp> head(QString path);

    // Raise ApiException for a status outside 200 to 299; the body is read as
    // UTF-8 whatever the reply declares (ErrorDeFormato when it is not JSON).
    static Json readObject(const RespuestaHttp &reply); // ErrorDeTipo when not an object
    static JsonValor readValue(const RespuestaHttp &reply);
    static void ensureSuccess(const RespuestaHttp &reply);

    // Whether a text may go out as a header's value: no control character (a line
    // break would end the header and start another).
    static bool valeComoCabecera(QStringView valor);

    // A value that goes into a path as one segment, encoded as one URI component:
    // only letters, digits and - _ . ! ~ * ' ( ) stay as they are. A path with a
    // segment "." or ".." (a value that is one) is never sent: the request fails
    // with ErrorDeFormato rather than reach the resource the dots point to.
    //     HttpClientApi::get("/api/causas/" + HttpClientApi::segmento(numero))
    static QString segmento(QStringView valor);
    // A query as the service reads it: UTF-8, a space as "+", unreserved kept.
    static QByteArray codificarConsulta(const Consulta &consulta);

    // What a request to the linked server waits for first: the directory read again
    // when it failed, the clock measured again when it could not be. Installed at
    // start; one preparation at a time, which every request arriving meanwhile awaits.
    using Preparador = std::function<QCoro::Task<>()>;
    static void setPreparador(Preparador preparador);

    // Process-wide state. The linked server is set by the environment directory;
    // the client identity by the application session at start.
    static QString linkedServer();
    static void setLinkedServer(const QString &server);
    static void setClientIdentity(const QString &clientId, const QString &clientSecret);
};
