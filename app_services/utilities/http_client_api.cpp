#include "app_services/utilities/http_client_api.h"

#include "app_services/common/fallas.h"
#include "app_services/security/session.h"
#include "app_services/security/session_renewal.h"
#include "app_services/utilities/clientes_de_red.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "app_services/utilities/pendiente.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <QCoro/QCoroNetworkReply>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct Estado
{
    QString servidor;
    QString clientId;
    QString clientSecret;
    HttpClientApi::Preparador preparador;
    std::shared_ptr<Pendiente> preparando;
};

Estado &estado()
{
    static Estado e;
    return e;
}

struct Envio
{
    QByteArray metodo;
    QUrl url;
    std::optional<QByteArray> cuerpo;
    bool withClient = true;
    bool withSession = false;
    qint64 limiteDelCuerpo = kTopeDeUnaRespuesta;
};

// The time limits of every request in flight, on one timer: a timer each would
// cost more than the rest of the request. The timer is set for the earliest
// deadline; a request that ends before it is just dropped from the list.
class Vencimientos
{
public:
    Vencimientos()
    {
        reloj_.start();
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer); // a coarse one may fire 5 % early
        QObject::connect(&timer_, &QTimer::timeout, [this] { vencer(); });
    }

    // Returns the deadline, which `soltar` needs.
    qint64 vigilar(QNetworkReply *reply, std::chrono::milliseconds limite)
    {
        const qint64 vence = reloj_.elapsed() + limite.count();
        pendientes_.emplace(vence, reply);
        if (!timer_.isActive() || vence < programado_)
            programar(vence);
        return vence;
    }

    void soltar(QNetworkReply *reply, qint64 vence)
    {
        auto [desde, hasta] = pendientes_.equal_range(vence);
        for (auto it = desde; it != hasta; ++it) {
            if (it->second == reply) {
                pendientes_.erase(it);
                return;
            }
        }
    }

private:
    void programar(qint64 vence)
    {
        programado_ = vence;
        timer_.start(std::max<qint64>(0, vence - reloj_.elapsed()));
    }

    void vencer()
    {
        // Aborting resumes the request's coroutine, which may start another one.
        while (!pendientes_.empty() && pendientes_.begin()->first <= reloj_.elapsed()) {
            const QPointer<QNetworkReply> reply = pendientes_.begin()->second;
            pendientes_.erase(pendientes_.begin());
            if (reply) {
                ClientesDeRed::apartar(*reply->manager()); // it may be held by this reply
                reply->abort();
            }
        }
        if (!pendientes_.empty())
            programar(pendientes_.begin()->first);
    }

    QElapsedTimer reloj_;
    QTimer timer_;
    qint64 programado_ = 0;
    std::multimap<qint64, QNetworkReply *> pendientes_;
};

Vencimientos &vencimientos()
{
    static auto *v = new Vencimientos;
    return *v;
}

// A header's value as sent. A line break in it would start another header of the
// sender's choosing: a value with any control character is refused (and not quoted
// in the error, since it may be a secret).
QByteArray deTexto(const QString &s)
{
    if (!HttpClientApi::valeComoCabecera(s))
        throw ErrorDeFormato(QStringLiteral("un valor de cabecera lleva caracteres de control"));
    return s.toUtf8();
}

void ponerCabeceras(QNetworkRequest &req, bool withClient, bool withSession)
{
    req.setRawHeader("authTypeToken", deTexto(identidad_del_cliente::kAuthTypeToken));
    if (withClient) {
        req.setRawHeader("ClientId", deTexto(estado().clientId));
        req.setRawHeader("ClientSecret", deTexto(estado().clientSecret));
    }
    if (withSession) {
        const Session &s = Session::current();
        if (!s.authToken.isEmpty())
            req.setRawHeader("AuthToken", deTexto(s.authToken));
        req.setRawHeader("CurrentOrganizationId", QByteArray::number(s.organization.id));
    }
}

QNetworkReply *enviarPor(const Envio &e, const QNetworkRequest &req)
{
    QNetworkAccessManager &c = ClientesDeRed::actual();
    if (e.cuerpo)
        return c.sendCustomRequest(req, e.metodo, *e.cuerpo);
    if (e.metodo == "GET")
        return c.get(req);
    if (e.metodo == "HEAD")
        return c.head(req);
    if (e.metodo == "DELETE")
        return c.deleteResource(req);
    // A body-less POST through post() would get a form Content-Type from Qt; as
    // a custom verb it goes out with none.
    return c.sendCustomRequest(req, e.metodo);
}

// A failure of the connection itself. Qt also sets an error for a refusing status
// (404, 500...), which is a reply; but a connection that fails after the status
// arrived (a body cut short) fails the request all the same.
bool delTransporte(QNetworkReply::NetworkError error)
{
    return (error > QNetworkReply::NoError && error <= QNetworkReply::UnknownNetworkError)
        || error == QNetworkReply::ProtocolFailure;
}

// What has arrived of `reply`'s body, put after `cuerpo`, which keeps
// JsonValor::kHolgura bytes of room after it for the reader to parse it where it
// lies. Taken as it arrives, a long body is not joined in one piece in the frame
// its last bytes come in, nor copied again there for the reader. The room for an
// announced length (up to `tope`) is made once.
void tomarLoLlegado(QNetworkReply &reply, QByteArray &cuerpo, qint64 tope)
{
    const qint64 llegados = reply.bytesAvailable();
    if (llegados <= 0)
        return;
    const qsizetype antes = cuerpo.size();
    if (cuerpo.data_ptr().freeSpaceAtEnd() < llegados + JsonValor::kHolgura) {
        const qint64 anunciados = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        qint64 hace = std::max(antes + llegados, 2 * qint64(antes));
        if (anunciados > hace && anunciados <= tope)
            hace = anunciados;
        cuerpo.reserve(qsizetype(hace + JsonValor::kHolgura));
    }
    cuerpo.resize(antes + qsizetype(llegados));
    const qint64 leidos = reply.read(cuerpo.data() + antes, llegados);
    cuerpo.resize(antes + qsizetype(std::max<qint64>(leidos, 0)));
}

// One attempt: headers built now from the Session of this moment.
QCoro::Task<RespuestaHttp> unaVez(Envio e)
{
    QNetworkRequest req(e.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::SameOriginRedirectPolicy);
    ponerCabeceras(req, e.withClient, e.withSession);
    if (e.cuerpo)
        req.setRawHeader("Content-Type", "application/json; charset=utf-8");

    QNetworkReply *reply = enviarPor(e, req);
    const auto limite = RequestTimeout::defaultTimeout();
    const bool limitada = !RequestTimeout::isUnlimited(e.url);
    // The limit covers the whole exchange, to the last byte of the body.
    const qint64 vence = limitada ? vencimientos().vigilar(reply, limite) : 0;
    // A body over its limit is cut off as soon as it is announced or has grown past it.
    // A HEAD has no body: its length is that of what a GET would bring.
    auto excedido = std::make_shared<bool>(false);
    auto cuerpo = std::make_shared<QByteArray>();
    QObject::connect(reply, &QIODevice::readyRead, reply,
                     [reply, cuerpo, tope = e.limiteDelCuerpo] { tomarLoLlegado(*reply, *cuerpo, tope); });
    if (e.metodo != "HEAD") {
        auto vigilar = [reply, tope = e.limiteDelCuerpo, excedido](qint64 recibidos) {
            const qint64 anunciados = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (!*excedido && (recibidos > tope || anunciados > tope)) {
                *excedido = true;
                reply->abort();
            }
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [vigilar] { vigilar(0); });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [vigilar](qint64 recibidos, qint64) { vigilar(recibidos); });
    }
    co_await reply;
    if (limitada)
        vencimientos().soltar(reply, vence);
    reply->deleteLater();

    if (*excedido)
        throw CuerpoDemasiadoGrande(e.url.path(), e.limiteDelCuerpo);
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        throw TiempoAgotado(e.url.path(), limite);
    const QVariant estadoHttp = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error != QNetworkReply::NoError && (!estadoHttp.isValid() || delTransporte(error)))
        throw ErrorDeRed(error, reply->errorString());

    RespuestaHttp r;
    r.statusCode = estadoHttp.toInt();
    for (const auto &[nombre, valor] : reply->rawHeaderPairs()) {
        QByteArray &v = r.headers[nombre.toLower()];
        v = v.isEmpty() ? valor : v + ',' + valor;
    }
    tomarLoLlegado(*reply, *cuerpo, e.limiteDelCuerpo);
    r.body = std::move(*cuerpo);
    r.url = e.url;
    co_return r;
}

// Whether a path segment, once decoded, is "." or "..": QUrl decodes "%2E" and
// resolves such a segment away, so the request would reach another resource.
bool esSegmentoDePuntos(QStringView segmento)
{
    const QString decodificado = QUrl::fromPercentEncoding(segmento.toUtf8());
    return decodificado == u"." || decodificado == u"..";
}

QUrl direccion(const QString &servidor, const QString &path, const std::optional<Consulta> &query)
{
    const QStringView soloRuta = QStringView(path).left(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'));
    for (const QStringView segmento : soloRuta.split(u'/'))
        if (esSegmentoDePuntos(segmento))
            throw ErrorDeFormato(QStringLiteral("Ruta con un segmento «.» o «..»: no se envía."));
    QUrl url = QUrl(servidor).resolved(QUrl(path));
    if (query) {
        const QByteArray codificada = HttpClientApi::codificarConsulta(*query);
        url.setQuery(codificada.isEmpty() ? QString() : QString::fromLatin1(codificada));
    }
    return url;
}

struct Pedido
{
    QByteArray metodo;
    QString path;
    std::optional<Consulta> query;
    QString server;
    bool withClient = true;
    bool withSession = false;
    std::optional<QByteArray> cuerpo;
    bool dentroDeLaRenovacion = false;
    qint64 limiteDelCuerpo = kTopeDeUnaRespuesta;
    bool dentroDelEnlace = false;
};

QCoro::Task<> preparar()
{
    Estado &e = estado();
    if (e.preparando) {
        Pendiente::Espera espera {e.preparando};
        co_await espera;
        co_return;
    }
    auto pendiente = std::make_shared<Pendiente>();
    e.preparando = pendiente;
    try {
        const HttpClientApi::Preparador preparador = e.preparador; // it may be replaced meanwhile
        co_await preparador();
    } catch (...) {
        // The request itself tells what is missing.
    }
    e.preparando.reset();
    pendiente->terminar(true);
}

QCoro::Task<RespuestaHttp> enviar(Pedido p)
{
    if (p.server.isEmpty() && !p.dentroDelEnlace && estado().preparador)
        co_await preparar();
    const QString servidor = p.server.isEmpty() ? estado().servidor : p.server;
    if (servidor.isEmpty())
        throw ErrorDeEstado(QStringLiteral(
            "No hay servidor enlazado: falta resolver el ambiente (DirectorioDeAmbientes)."));
    const Envio envio {p.metodo, direccion(servidor, p.path, p.query), p.cuerpo, p.withClient,
                       p.withSession, p.limiteDelCuerpo};
    const QString tokenUsado = Session::current().authToken;

    RespuestaHttp r = co_await unaVez(envio);
    if (r.statusCode != 401 || !p.withSession || p.dentroDeLaRenovacion)
        co_return r;
    if (co_await SessionRenewal::tryRenew(tokenUsado))
        co_return co_await unaVez(envio); // once: never a second renewal
    co_await SessionRenewal::notifyFailed();
    co_return r;
}

bool sinCodificar(char16_t c, QStringView conservados)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || conservados.contains(c);
}

QByteArray codificar(QStringView texto, QStringView conservados, bool espacioComoMas)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray salida;
    const QByteArray utf8 = texto.toUtf8();
    salida.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80 && sinCodificar(char16_t(b), conservados)) {
            salida += ch;
        } else if (b == ' ' && espacioComoMas) {
            salida += '+';
        } else {
            salida += '%';
            salida += hex[b >> 4];
            salida += hex[b & 0xF];
        }
    }
    return salida;
}

} // namespace

std::optional<QByteArray> RespuestaHttp::header(QByteArrayView nombre) const
{
    const auto it = headers.constFind(nombre.toByteArray().toLower());
    if (it == headers.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

// A GET with the caller's options. No query: the path keeps any it carries.
QCoro::Task<RespuestaHttp> enviarGet(QString path, std::optional<Consulta> query, QString server,
                                     const OpcionesGet &o)
{
    return enviar({.metodo = "GET",
                   .path = std::move(path),
                   .query = std::move(query),
                   .server = std::move(server),
                   .withClient = o.withClient,
                   .withSession = o.withSession,
                   .dentroDeLaRenovacion = o.dentroDeLaRenovacion,
                   .limiteDelCuerpo = o.limiteDelCuerpo,
                   .dentroDelEnlace = o.dentroDelEnlace});
}

} // namespace

QCoro::Task<RespuestaHttp> HttpClientApi::get(QString path, OpcionesGet o)
{
    return enviarGet(std::move(path), std::nullopt, {}, o);
}

QCoro::Task<RespuestaHttp> HttpClientApi::get(QString path, Consulta query, OpcionesGet o)
{
    return enviarGet(std::move(path), std::move(query), {}, o);
}

QCoro::Task<RespuestaHttp> HttpClientApi::getFromServer(QString server, QString path, Consulta query,
                                                        OpcionesGet o)
{
    // A server of its own: the linked one's preparation (dentroDelEnlace) does not apply.
    return enviarGet(std::move(path), std::move(query), std::move(server), o);
}

QCoro::Task<RespuestaHttp> HttpClientApi::post(QString path, OpcionesPost o)
{
    return enviar({.metodo = "POST",
                   .path = std::move(path),
                   .withSession = o.withSession,
                   .dentroDeLaRenovacion = o.dentroDeLaRenovacion});
}

QCoro::Task<RespuestaHttp> HttpClientApi::post(QString path, ObjetoJson body, OpcionesPost o)
{
    return enviar({.metodo = "POST",
                   .path = std::move(path),
                   .withSession = o.withSession,
                   .cuerpo = body.serializar(),
                   .dentroDeLaRenovacion = o.dentroDeLaRenovacion});
}

QCoro::Task<RespuestaHttp> HttpClientApi::patch(QString path, ObjetoJson body)
{
    return enviar({.metodo = "PATCH", .path = std::move(path), .withSession = true, .cuerpo = body.serializar()});
}

QCoro::Task<RespuestaHttp> HttpClientApi::deleteResource(QString path)
{
    return enviar({.metodo = "DELETE", .path = std::move(path), .withSession = true});
}

QCoro::Task<RespuestaHttp> HttpClientApi::head(QString path)
{
    return enviar({.metodo = "HEAD", .path = std::move(path), .withSession = true});
}

void HttpClientApi::ensureSuccess(const RespuestaHttp &reply)
{
    if (reply.statusCode < 200 || reply.statusCode > 299)
        throw ApiException(reply.statusCode, reply.url);
}

Json HttpClientApi::readObject(const RespuestaHttp &reply)
{
    ensureSuccess(reply);
    return Json::decodeDondeEsta(reply.body);
}

JsonValor HttpClientApi::readValue(const RespuestaHttp &reply)
{
    ensureSuccess(reply);
    return JsonValor::leerDondeEsta(reply.body);
}

bool HttpClientApi::valeComoCabecera(QStringView valor)
{
    return std::none_of(valor.begin(), valor.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

QString HttpClientApi::segmento(QStringView valor)
{
    return QString::fromLatin1(codificar(valor, u"-_.!~*'()", false));
}

QByteArray HttpClientApi::codificarConsulta(const Consulta &consulta)
{
    QByteArray salida;
    for (const auto &[clave, valor] : consulta) {
        if (!salida.isEmpty())
            salida += '&';
        salida += codificar(clave, u"-_.~", true);
        salida += '=';
        salida += codificar(valor, u"-_.~", true);
    }
    return salida;
}

void HttpClientApi::setPreparador(Preparador preparador)
{
    estado().preparador = std::move(preparador);
}

QString HttpClientApi::linkedServer()
{
    return estado().servidor;
}

void HttpClientApi::setLinkedServer(const QString &server)
{
    estado().servidor = server;
}

void HttpClientApi::setClientIdentity(const QString &clientId, const QString &clientSecret)
{
    estado().clientId = clientId;
    estado().clientSecret = clientSecret;
}
