#include "servicio/servicio_de_prueba.h"

#include "app_services/runtime/ajustes.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "servicio/radar_de_prueba.h"
#include "servicio/rutas.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

// Shared by every copy of a Responder: resetting responder marks the request as answered, and the
// QPointer becomes null if the socket is deleted, so later answers are dropped.
struct Responder::Estado
{
    std::optional<QHttpServerResponder> responder;
    QPointer<QTcpSocket> socket;
    int faltan = 0; // bytes of the body never sent
    bool cortarAlResponder = false; // the answer is never sent
};

// Writes the status, the headers and a Content-Length for the full body, then either the whole
// body or all but its last faltan bytes before disconnecting. For example, 1000 bytes with faltan
// 300 sends 700 while announcing 1000, so the client sees a truncated body.
void Responder::operator()(const Respuesta &r) const
{
    if (!pendiente())
        return;
    // The route has already run and changed state by now; the connection is closed instead of
    // answered.
    if (estado_->cortarAlResponder)
        return cortar();
    QHttpServerResponder &w = *estado_->responder;
    w.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(r.estado));
    for (const auto &[k, v] : r.cabeceras)
        w.writeHeader(k, v);
    w.writeHeader("Content-Length", QByteArray::number(r.cuerpo.size()));
    if (estado_->faltan <= 0) {
        w.writeBody(r.cuerpo);
        // Resetting marks the answer as given, so any further call does nothing.
        estado_->responder.reset();
        return;
    }
    // When faltan is larger than the body it is clamped, so nothing follows the headers.
    w.writeBody(r.cuerpo.left(std::max<qsizetype>(0, r.cuerpo.size() - estado_->faltan)));
    estado_->responder.reset();
    estado_->socket->disconnectFromHost(); // after what was written has gone out
}

bool Responder::pendiente() const
{
    // A default-constructed Responder has no Estado and is never pending.
    return estado_ && estado_->responder && estado_->socket;
}

void Responder::cortar() const
{
    if (!pendiente())
        return;
    estado_->responder.reset();
    // abort drops the connection at once and discards anything buffered, unlike the
    // disconnectFromHost used for truncation.
    estado_->socket->abort();
}

namespace {

// Any method outside the seven listed becomes "OTRO", which no route registered here uses, so it
// gets the 404.
QByteArray nombreDelMetodo(QHttpServerRequest::Method m)
{
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    default: return "OTRO";
    }
}

// Rebuilds the decoded path with a leading slash as the key for scripted faults and peticionesA:
// "/a%20b" is looked up as "/a b", and an empty path as "/".
QString rutaDecodificada(const QStringList &segmentos)
{
    return QLatin1Char('/') + segmentos.join(QLatin1Char('/'));
}

// A path against a pattern whose "{}" segments match any one segment.
bool coincide(const QStringList &patron, const QStringList &segmentos)
{
    // Literal segments compare case-insensitively, so "/API/Radar/Tablero" matches
    // "/api/radar/tablero".
    if (patron.size() != segmentos.size())
        return false;
    for (qsizetype i = 0; i < patron.size(); ++i)
        if (patron[i] != QLatin1String("{}") && patron[i].compare(segmentos[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

ServicioDePrueba::ServicioDePrueba(bool conDatos, QObject *parent) : QAbstractHttpServer(parent)
{
    if (conDatos)
        rutas::registrarTodas(*this);
}

ServicioDePrueba::~ServicioDePrueba() = default;

RadarDePrueba &ServicioDePrueba::radar()
{
    // Created on first call, which rutas::radar also makes during registration, and kept until the
    // server is destroyed.
    if (!radar_)
        radar_ = std::make_shared<RadarDePrueba>();
    return *radar_;
}

quint16 ServicioDePrueba::escuchar(quint16 puerto)
{
    // listen returns 0 on failure; that is stored and returned, and direccion then shows port 0.
    puerto_ = listen(QHostAddress::LocalHost, puerto);
    return puerto_;
}

QString ServicioDePrueba::direccion() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(puerto_);
}

void ServicioDePrueba::ruta(const QByteArray &metodo, const QString &patron, Acceso acceso,
                            Manejador manejador)
{
    // Wraps a direct handler as a deferred one that answers at once with its result.
    rutaDiferida(metodo, patron, acceso,
                 [m = std::move(manejador)](const Peticion &p, Responder r) { r(m(p)); });
}

void ServicioDePrueba::rutaDiferida(const QByteArray &metodo, const QString &patron, Acceso acceso,
                                    ManejadorDiferido manejador)
{
    // The pattern is split with empty parts skipped, as request paths are, so a leading or doubled
    // slash does not change the match.
    rutas_.append({metodo, patron.split(u'/', Qt::SkipEmptyParts), acceso, std::move(manejador)});
}

void ServicioDePrueba::programar(const QString &ruta, Percance percance, int veces)
{
    // insert replaces any fault already scripted for the same path, together with its count.
    programados_.insert(ruta, {std::move(percance), veces});
}

QList<Peticion> ServicioDePrueba::peticionesA(const QString &ruta) const
{
    QList<Peticion> r;
    // Decoded paths are compared exactly and case-sensitively, so a "{}" pattern matches nothing
    // here.
    for (const Peticion &p : registro_)
        if (rutaDecodificada(p.segmentos) == ruta)
            r.append(p);
    return r;
}

QString ServicioDePrueba::emitirToken(const SesionDePrueba &sesion)
{
    // The counter keeps tokens unique: the third token issued for user u is "tok-3-u".
    const QString token = QStringLiteral("tok-%1-%2").arg(siguienteToken_++).arg(sesion.usuario);
    tokens_.insert(token, sesion);
    return token;
}

void ServicioDePrueba::expirarTokens()
{
    tokens_.clear();
}

void ServicioDePrueba::expirarTokensDe(const QString &usuario)
{
    // Users match case-insensitively, unlike the exact token lookup in sesionDe.
    tokens_.removeIf([&usuario](const auto &t) { return t.value().usuario.compare(usuario, Qt::CaseInsensitive) == 0; });
}

std::optional<SesionDePrueba> ServicioDePrueba::sesionDe(const Peticion &p) const
{
    const auto token = p.cabecera("AuthToken");
    if (!token)
        return std::nullopt;
    const auto it = tokens_.constFind(QString::fromUtf8(*token));
    if (it == tokens_.constEnd())
        return std::nullopt;
    // Returns a copy, so expiring the token later does not change a session a caller already
    // holds.
    return *it;
}

const ServicioDePrueba::Ruta *ServicioDePrueba::buscar(const Peticion &p) const
{
    // Registration order decides: the first route with an equal method and a matching pattern
    // wins.
    for (const Ruta &r : rutas_)
        if (r.metodo == p.metodo && coincide(r.patron, p.segmentos))
            return &r;
    return nullptr;
}

std::optional<Respuesta> ServicioDePrueba::rechazo(const Peticion &p, Acceso acceso) const
{
    // Checked for every route, including libre ones; an absent header compares unequal and gets
    // the 403.
    if (p.cabecera("authTypeToken") != identidad_del_cliente::kAuthTypeToken.toUtf8())
        return Respuesta::conError(QStringLiteral("Solicitud no autorizada."), 403);
    // Client credentials are checked before the session, so a request wrong in both gets 403, not
    // 401.
    if (acceso == Acceso::cliente || acceso == Acceso::clienteYSesion) {
        if (p.cabecera("ClientId") != identidad_del_cliente::kClientId.toUtf8()
            || p.cabecera("ClientSecret") != ajustes::secreto().toUtf8())
            return Respuesta::conError(QStringLiteral("Cliente no reconocido."), 403);
    }
    if (acceso == Acceso::sesion || acceso == Acceso::clienteYSesion) {
        if (!sesionDe(p))
            return Respuesta::conError(QStringLiteral("La sesión venció."), 401);
    }
    return std::nullopt;
}

bool ServicioDePrueba::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Peticion p;
    p.metodo = nombreDelMetodo(request.method());
    const QUrl url = request.url();
    p.ruta = url.path(QUrl::FullyEncoded);
    // Each segment of the still-encoded path is decoded on its own, so an encoded slash (%2F)
    // stays inside one segment.
    for (const QString &s : p.ruta.split(u'/', Qt::SkipEmptyParts))
        p.segmentos.append(QUrl::fromPercentEncoding(s.toUtf8()));
    p.consultaCruda = url.query(QUrl::FullyEncoded);
    p.consulta = QUrlQuery(p.consultaCruda);
    p.cabeceras = request.headers();
    p.cuerpo = request.body();
    // Recorded before any fault or route runs, so a request that is cut or delayed still appears
    // in registro.
    registro_.append(p);
    if (eco_) {
        // The path only: queries can carry the validation code.
        std::printf("%s %s\n", p.metodo.constData(), qPrintable(p.ruta));
        std::fflush(stdout);
    }

    // A reply longer than a segment would otherwise keep its last piece back until the
    // client acknowledges the first, which the client delays by 40 ms (Nagle's rule
    // meeting delayed acknowledgement); the service answers at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    Responder responder;
    responder.estado_ = std::make_shared<Responder::Estado>();
    responder.estado_->responder.emplace(makeResponder(request, socket));
    responder.estado_->socket = socket;

    std::optional<Percance> percance;
    // An exact decoded path wins; only when none is scripted are the keys with "{}" tried, in hash
    // iteration order, and the first match is taken.
    auto it = programados_.find(rutaDecodificada(p.segmentos));
    for (auto o = programados_.begin(); it == programados_.end() && o != programados_.end(); ++o)
        if (o.key().contains(QLatin1String("{}")) && coincide(o.key().split(u'/', Qt::SkipEmptyParts), p.segmentos))
            it = o;
    if (it != programados_.end()) {
        percance = it->percance;
        // Each hit uses up one count and the entry is removed at zero: with veces 2 the third
        // request goes through normally, and veces 0 still fires once.
        if (--it->veces <= 0)
            programados_.erase(it);
    }
    if (!percance) {
        atender(p, responder);
        return true;
    }
    // Both act when the Responder answers, so they apply to whichever reply follows, scripted or
    // from the route.
    responder.estado_->faltan = percance->faltan;
    responder.estado_->cortarAlResponder = percance->cortarTrasAtender;
    // Holds copies of the request and the Responder, so it can run after handleRequest has
    // returned.
    auto seguir = [this, p, responder, percance = *percance] {
        // Precedence: cutting first, then a scripted body or status, otherwise the real route.
        if (percance.cortar)
            return responder.cortar();
        if (percance.cuerpo || percance.estado) {
            // A body alone is sent as JSON with 200; a status alone uses the error envelope built
            // with 200, which the scripted status then overwrites.
            Respuesta r = percance.cuerpo
                ? Respuesta {200, {{"Content-Type", "application/json; charset=utf-8"}}, *percance.cuerpo}
                : Respuesta::conError(QStringLiteral("Falla provocada."), 200);
            if (percance.estado)
                r.estado = *percance.estado;
            return responder(r);
        }
        atender(p, responder);
    };
    // The timer is tied to the server and does not fire if the server is destroyed first.
    if (percance->retrasoMs > 0)
        QTimer::singleShot(percance->retrasoMs, this, seguir);
    else
        seguir();
    return true;
}

void ServicioDePrueba::atender(const Peticion &p, Responder responder)
{
    const Ruta *ruta = buscar(p);
    if (!ruta)
        return responder(Respuesta::conError(QStringLiteral("No existe %1.").arg(p.ruta), 404));
    if (auto r = rechazo(p, ruta->acceso))
        return responder(*r);
    try {
        // If a handler throws after it has answered, the 400 is dropped because the Responder is
        // no longer pending.
        ruta->manejador(p, responder);
    } catch (const std::exception &e) {
        // A body the route cannot read is the client's fault, as the service would say.
        responder(Respuesta::conError(QStringLiteral("Solicitud mal formada: %1").arg(QString::fromUtf8(e.what())), 400));
    }
}

void ServicioDePrueba::missingHandler(const QHttpServerRequest &, QTcpSocket *)
{
    // Every request reaches handleRequest, which always answers.
}
