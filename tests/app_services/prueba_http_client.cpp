#include "app_services/common/fallas.h"
#include "app_services/proxy/account.h"
#include "app_services/runtime/errores.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <QCoro/QCoroTask>

#include <memory>

using namespace std::chrono_literals;

namespace {

// A route that answers every method on /api/prueba/... with the path it got.
void eco(ServicioDePrueba &s, Acceso acceso = Acceso::libre)
{
    for (const QByteArray metodo : {"GET", "POST", "PATCH", "DELETE", "HEAD"}) {
        s.ruta(metodo, "/api/prueba/{}", acceso, [](const Peticion &p) { return Respuesta::sobre(p.ruta); });
        s.ruta(metodo, "/api/prueba/{}/{}", acceso, [](const Peticion &p) { return Respuesta::sobre(p.ruta); });
    }
}

QCoro::Task<RespuestaHttp> enviar(const QByteArray &metodo, const QString &ruta)
{
    if (metodo == "GET")
        return HttpClientApi::get(ruta);
    if (metodo == "GET sin cliente")
        return HttpClientApi::get(ruta, {.withClient = false});
    if (metodo == "GET con sesión")
        return HttpClientApi::get(ruta, {.withSession = true});
    if (metodo == "POST")
        return HttpClientApi::post(ruta);
    if (metodo == "POST con sesión")
        return HttpClientApi::post(ruta, ObjetoJson {{"A", 1}}, {.withSession = true});
    if (metodo == "PATCH")
        return HttpClientApi::patch(ruta, ObjetoJson {});
    if (metodo == "DELETE")
        return HttpClientApi::deleteResource(ruta);
    return HttpClientApi::head(ruta);
}

// Signs the demo user in and puts the token into the Session, as a sign-in does.
void entrar(ServicioDePrueba &s)
{
    Session::current().authToken = s.emitirToken({cuentas_de_prueba::kUsuaria, 11});
    Session::current().organization.id = 11;
}

// A server whose reply's head never ends: a status line, then header lines as fast
// as each connection takes them, written as the last ones leave, so the loop that
// the test shares stays free.
class CabeceraSinFin : public QObject
{
public:
    CabeceraSinFin()
    {
        servidor_.listen(QHostAddress::LocalHost);
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = servidor_.nextPendingConnection()) {
                connect(s, &QTcpSocket::bytesWritten, s, [s] { rellenar(*s); });
                s->write("HTTP/1.1 200 OK\r\n");
                rellenar(*s);
            }
        });
    }
    QString direccion() const { return QStringLiteral("http://127.0.0.1:%1").arg(servidor_.serverPort()); }

private:
    static void rellenar(QTcpSocket &s)
    {
        static const QByteArray lineas = QByteArray("X-Relleno: " + QByteArray(100, 'a') + "\r\n").repeated(100);
        while (s.bytesToWrite() < 256 * 1024)
            s.write(lineas);
    }

    QTcpServer servidor_;
};

// The threads of this process where Qt's network managers read their replies.
int hilosDeRed()
{
    int n = 0;
    for (const QString &hilo : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile nombre(QStringLiteral("/proc/self/task/%1/comm").arg(hilo));
        if (nombre.open(QIODevice::ReadOnly) && nombre.readAll().startsWith("QNetworkAccess"))
            ++n;
    }
    return n;
}

} // namespace

class PruebaHttpClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    ServicioDePrueba &servicio() { return entorno_->servicio; }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        eco(servicio());
    }
    void cleanup() { entorno_.reset(); }

    void codificaSegmentos_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("conservados") << "aZ09-_.!~*'()" << "aZ09-_.!~*'()";
        QTest::newRow("separadores") << "a b/c?d#e%f&g=h+i" << "a%20b%2Fc%3Fd%23e%25f%26g%3Dh%2Bi";
        QTest::newRow("no ASCII") << "Resolución ñ" << "Resoluci%C3%B3n%20%C3%B1";
        QTest::newRow("número de causa") << "17230-2023-00145" << "17230-2023-00145";
        QTest::newRow("vacío") << "" << "";
    }
    void codificaSegmentos()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(HttpClientApi::segmento(valor), esperado);
    }

    void codificaConsultas()
    {
        const Consulta consulta {{"Texto", "daño moral"}, {"a+b", "1&2=3"}, {"x", "*~'"}, {"vacía", ""}};
        QCOMPARE(HttpClientApi::codificarConsulta(consulta),
                 QByteArray("Texto=da%C3%B1o+moral&a%2Bb=1%262%3D3&x=%2A~%27&vac%C3%ADa="));
    }

    // What leaves the client is what the service reads back, whatever the value.
    void segmentosYConsultasLleganIntactos()
    {
        const QString raro = QStringLiteral("Nº 12/2024 ¿sí? #1 100% a+b");
        const Consulta consulta {{"Texto", raro}, {"LogonName", "maría@correo.ec"}};
        const auto r = esperar(HttpClientApi::get("/api/prueba/" + HttpClientApi::segmento(raro), consulta, {}));
        QCOMPARE(r.statusCode, 200);
        const Peticion &p = servicio().registro().last();
        QCOMPARE(p.segmentos.last(), raro);
        QCOMPARE(p.parametro("Texto"), raro);
        QCOMPARE(p.parametro("LogonName"), QStringLiteral("maría@correo.ec"));
    }

    // A dot segment would be resolved away on the way out: the request would reach
    // the resource above, with the session. It leaves nothing at all.
    void segmentoDePuntosNoSale_data()
    {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("sale");
        QTest::newRow("dos puntos") << "/api/prueba/" + HttpClientApi::segmento(u"..") << false;
        QTest::newRow("un punto") << "/api/prueba/" + HttpClientApi::segmento(u".") << false;
        QTest::newRow("cifrados") << QStringLiteral("/api/prueba/%2E%2e") << false;
        QTest::newRow("en medio") << QStringLiteral("/api/prueba/%2E%2E/x") << false;
        QTest::newRow("tres puntos") << "/api/prueba/" + HttpClientApi::segmento(u"...") << true;
        QTest::newRow("puntos en la consulta") << QStringLiteral("/api/prueba/x?al=..") << true;
    }
    void segmentoDePuntosNoSale()
    {
        QFETCH(QString, ruta);
        QFETCH(bool, sale);
        entrar(servicio());
        const qsizetype antes = servicio().registro().size();
        if (sale) {
            QCOMPARE(esperar(HttpClientApi::get(ruta, {.withSession = true})).statusCode, 200);
            QCOMPARE(servicio().registro().size(), antes + 1);
        } else {
            QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, esperar(HttpClientApi::get(ruta, {.withSession = true})));
            QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, esperar(HttpClientApi::post(ruta, ObjetoJson {}, {.withSession = true})));
            QCOMPARE(servicio().registro().size(), antes);
        }
    }

    void cabeceras_data()
    {
        QTest::addColumn<QByteArray>("metodo");
        QTest::addColumn<bool>("cliente");
        QTest::addColumn<bool>("sesion");
        QTest::newRow("get") << QByteArray("GET") << true << false;
        QTest::newRow("get sin cliente") << QByteArray("GET sin cliente") << false << false;
        QTest::newRow("get con sesión") << QByteArray("GET con sesión") << true << true;
        QTest::newRow("post") << QByteArray("POST") << true << false;
        QTest::newRow("post con sesión") << QByteArray("POST con sesión") << true << true;
        QTest::newRow("patch") << QByteArray("PATCH") << true << true;
        QTest::newRow("delete") << QByteArray("DELETE") << true << true;
        QTest::newRow("head") << QByteArray("HEAD") << true << true;
    }
    void cabeceras()
    {
        QFETCH(QByteArray, metodo);
        QFETCH(bool, cliente);
        QFETCH(bool, sesion);
        entrar(servicio());
        const auto r = esperar(enviar(metodo, "/api/prueba/cabeceras"));
        QCOMPARE(r.statusCode, 200);
        const Peticion &p = servicio().registro().last();
        QCOMPARE(p.cabecera("authTypeToken"), QByteArray("DDHEUHV"));
        QCOMPARE(p.cabecera("ClientId").has_value(), cliente);
        QCOMPARE(p.cabecera("ClientSecret").has_value(), cliente);
        if (cliente) {
            QCOMPARE(p.cabecera("ClientId"), QByteArray("wdjpq-rmj"));
            QCOMPARE(p.cabecera("ClientSecret"), ajustes::secreto().toUtf8());
        }
        QCOMPARE(p.cabecera("AuthToken"), sesion ? std::optional(Session::current().authToken.toUtf8()) : std::nullopt);
        QCOMPARE(p.cabecera("CurrentOrganizationId"), sesion ? std::optional(QByteArray("11")) : std::nullopt);
    }

    // A value with a control character never becomes a header, nor a second one.
    void cabeceraConSaltoDeLinea()
    {
        entrar(servicio());
        Session::current().authToken = QStringLiteral("t\r\nX-Inyectada: 1");
        const auto antes = servicio().registro().size();
        QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, esperar(HttpClientApi::get("/api/prueba/x", {.withSession = true})));
        QCOMPARE(servicio().registro().size(), antes);
    }

    void sinSesionVaLaOrganizacionCero()
    {
        esperar(HttpClientApi::get("/api/prueba/x", {.withSession = true}));
        const Peticion &p = servicio().registro().last();
        QCOMPARE(p.cabecera("CurrentOrganizationId"), QByteArray("0"));
        QVERIFY(!p.cabecera("AuthToken"));
    }

    void cuerpos()
    {
        // No body: no Content-Type, not even the one Qt puts on a bare POST.
        esperar(HttpClientApi::post("/api/prueba/sin-cuerpo"));
        Peticion p = servicio().registro().last();
        QVERIFY(!p.cabecera("Content-Type"));
        QVERIFY(p.cuerpo.isEmpty());

        esperar(HttpClientApi::patch("/api/prueba/vacio", ObjetoJson {}));
        p = servicio().registro().last();
        QCOMPARE(p.cabecera("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(p.cuerpo, QByteArray("{}"));

        esperar(HttpClientApi::post("/api/prueba/orden", ObjetoJson {{"Z", 1}, {"A", ValorJson()}}, {}));
        QCOMPARE(servicio().registro().last().cuerpo, QByteArray(R"({"Z":1,"A":null})"));
    }

    void direcciones()
    {
        // A path of the server's own is replaced by the request's.
        HttpClientApi::setLinkedServer(servicio().direccion() + "/base/v1/");
        auto r = esperar(HttpClientApi::get("/api/prueba/config"));
        QCOMPARE(servicio().registro().last().ruta, QStringLiteral("/api/prueba/config"));
        QCOMPARE(r.url.path(), QStringLiteral("/api/prueba/config"));

        // A query map replaces the written query; without one, the written query stays.
        esperar(HttpClientApi::get("/api/prueba/q?a=1", Consulta {{"b", "2"}}, {}));
        QCOMPARE(servicio().registro().last().consultaCruda, QStringLiteral("b=2"));
        esperar(HttpClientApi::get("/api/prueba/q?a=1"));
        QCOMPARE(servicio().registro().last().consultaCruda, QStringLiteral("a=1"));

        // Another server for one request only.
        ServicioDePrueba otro;
        eco(otro);
        otro.escuchar();
        esperar(HttpClientApi::getFromServer(otro.direccion(), "/api/prueba/otro", {}, {}));
        QCOMPARE(otro.registro().size(), 1);
    }

    void sinServidorNoSeEnviaNada()
    {
        HttpClientApi::setLinkedServer(QString());
        const auto antes = servicio().registro().size();
        try {
            esperar(HttpClientApi::get("/api/prueba/x"));
            QFAIL("debía fallar");
        } catch (const ErrorDeEstado &e) {
            QCOMPARE(e.texto(), QStringLiteral("No hay servidor enlazado: falta resolver el ambiente (DirectorioDeAmbientes)."));
        }
        QCOMPARE(servicio().registro().size(), antes);
    }

    void respuestas()
    {
        servicio().ruta("GET", "/api/r/latin1", Acceso::libre, [](const Peticion &) {
            return Respuesta {200, {{"Content-Type", "application/json; charset=ISO-8859-1"}, {"X-Kab-Paginas", "3"}},
                              QByteArray("{\"Data\":\"Señor\"}")};
        });
        servicio().ruta("GET", "/api/r/vacia", Acceso::libre, [](const Peticion &) { return Respuesta::vacia(204); });
        servicio().ruta("GET", "/api/r/lista", Acceso::libre, [](const Peticion &) { return Respuesta::json(QList<ValorJson> {1, 2}); });

        const auto latin1 = esperar(HttpClientApi::get("/api/r/latin1"));
        QCOMPARE(latin1.header("x-kab-paginas"), QByteArray("3"));
        QVERIFY(latin1.headers.contains("x-kab-paginas")); // names lower-cased
        QCOMPARE(HttpClientApi::readObject(latin1).texto(u"Data"), QStringLiteral("Señor"));

        // 204 without a body: the parser's error, not ApiException.
        const auto vacia = esperar(HttpClientApi::get("/api/r/vacia"));
        QCOMPARE(vacia.statusCode, 204);
        QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, HttpClientApi::readObject(vacia));

        const auto lista = esperar(HttpClientApi::get("/api/r/lista"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, HttpClientApi::readObject(lista));
        QCOMPARE(HttpClientApi::readValue(lista).lista()->size(), 2);

        servicio().programar("/api/config", Percance::conEstado(503));
        const auto rechazada = esperar(HttpClientApi::get("/api/config?x=secreto"));
        QCOMPARE(rechazada.statusCode, 503); // a status is no failure of the request itself
        try {
            HttpClientApi::readObject(rechazada);
            QFAIL("debía fallar");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), 503);
            QCOMPARE(e.texto(), QStringLiteral("ApiException(503, /api/config)"));
        }
    }

    // A long body comes in many pieces: each is put after the last as it arrives, and
    // the whole is left with room after it for the reader to parse it where it lies.
    void unCuerpoLargoLlegaEntero()
    {
        QByteArray cuerpo = "{\"Data\":[";
        for (int i = 0; i < 100'000; ++i)
            cuerpo += (i ? ",\"" : "\"") + QByteArray::number(i) + '"';
        cuerpo += "]}";
        servicio().ruta("GET", "/api/r/largo", Acceso::libre, [cuerpo](const Peticion &) {
            return Respuesta {200, {{"Content-Type", "application/json; charset=utf-8"}}, cuerpo};
        });
        auto r = esperar(HttpClientApi::get("/api/r/largo"));
        QCOMPARE(r.body, cuerpo);
        QVERIFY(r.body.data_ptr().freeSpaceAtEnd() >= JsonValor::kHolgura);
        const QList<JsonValor> datos = *HttpClientApi::readValue(r).objeto()->exacto(u"Data").lista();
        QCOMPARE(datos.size(), 100'000);
        QCOMPARE(datos.last().texto(), QStringLiteral("99999"));
    }

    // A reply whose text the service cut inside a surrogate pair is read whole, the
    // lone half as U+FFFD, by either reader.
    void mitadDeUnParEnLaRespuesta_data()
    {
        QTest::addColumn<bool>("comoObjeto");
        QTest::newRow("readObject") << true;
        QTest::newRow("readValue") << false;
    }
    void mitadDeUnParEnLaRespuesta()
    {
        QFETCH(bool, comoObjeto);
        servicio().ruta("GET", "/api/r/mitad", Acceso::libre, [](const Peticion &) {
            return Respuesta {200, {{"Content-Type", "application/json; charset=utf-8"}},
                              QByteArray(R"({"Messages":[],"Data":{"Actor":"Ana \ud83d","Causa":"17371-2019-00412"}})")};
        });
        const auto r = esperar(HttpClientApi::get("/api/r/mitad"));
        const Json sobre = comoObjeto ? HttpClientApi::readObject(r) : *HttpClientApi::readValue(r).objeto();
        QCOMPARE(sobre.objeto(u"Data")->texto(u"Actor"), QStringLiteral("Ana \uFFFD"));
        QCOMPARE(sobre.objeto(u"Data")->texto(u"Causa"), QStringLiteral("17371-2019-00412"));
    }

    void tiempoAgotado()
    {
        QCOMPARE(TiempoAgotado("/api/chat/turno", 30s).texto(), QStringLiteral("La llamada a /api/chat/turno pasó de 30 s."));

        // Late but within the limit: returned.
        Plazos::actuales().peticion = 10s;
        servicio().programar("/api/config", Percance::retraso(40));
        QCOMPARE(esperar(HttpClientApi::get("/api/config")).statusCode, 200);

        // Past it: aborted (not answered by the late reply), and the error names the path.
        Plazos::actuales().peticion = 150ms;
        servicio().programar("/api/config", Percance::retraso(600));
        try {
            esperar(HttpClientApi::get("/api/config", Consulta {{"q", "x"}}, {}));
            QFAIL("debía agotarse");
        } catch (const TiempoAgotado &e) {
            QCOMPARE(e.texto(), QStringLiteral("La llamada a /api/config pasó de 0.15 s."));
            QCOMPARE(e.duracion(), 150ms);
        }
    }

    // Qt reads a reply's head on its network thread a byte at a time, for as long as
    // bytes keep coming: a head without end holds that thread, and every request
    // sent there after it, to any host. Past its limit, the next request goes on
    // another thread and reaches the service; the one held ends once its server does.
    void unaCabeceraSinFinNoRetieneLoQueSigue()
    {
        QCOMPARE(esperar(HttpClientApi::get("/api/config")).statusCode, 200); // the client's thread runs
        const int hilos = hilosDeRed();
        {
            CabeceraSinFin sinFin;
            Plazos::actuales().peticion = 1s; // time enough for the head to be under way
            QVERIFY_THROWS_EXCEPTION(TiempoAgotado,
                                     esperar(HttpClientApi::getFromServer(sinFin.direccion(), "/api/config", {}, {})));
            Plazos::actuales().peticion = 30s;
            QCOMPARE(esperar(HttpClientApi::get("/api/config")).statusCode, 200);
        }
        QTRY_COMPARE_WITH_TIMEOUT(hilosDeRed(), hilos, 60'000);
    }

    // A request past its limit leaves the others in flight alone: they get their
    // answers (dropping the client's connection cache would stop them for good).
    void unaPeticionVencidaNoTocaLasDemas()
    {
        Responder luego;
        servicio().rutaDiferida("GET", "/api/r/luego", Acceso::libre,
                                [&luego](const Peticion &, Responder r) { luego = r; });
        auto enVuelo = HttpClientApi::get("/api/r/luego"); // sent now, with 30 s to go
        QTRY_VERIFY(luego.pendiente());
        Plazos::actuales().peticion = 50ms;
        servicio().programar("/api/config", Percance::retraso(60'000));
        QVERIFY_THROWS_EXCEPTION(TiempoAgotado, esperar(HttpClientApi::get("/api/config")));
        luego(Respuesta::sobre(QStringLiteral("a tiempo")));
        const RespuestaHttp r = esperar(std::move(enVuelo));
        QCOMPARE(r.statusCode, 200);
        QVERIFY(r.body.contains("a tiempo"));
    }

    void corteDeConexion()
    {
        // Qt repeats a GET once on a connection closed before any reply: cut both.
        servicio().programar("/api/config", Percance::corte(), 2);
        QVERIFY_THROWS_EXCEPTION(ErrorDeRed, esperar(HttpClientApi::get("/api/config")));
    }

    // A body that stops short of its announced length is the transport's failure,
    // never a shorter reply with the status that came first.
    void cuerpoCortado()
    {
        servicio().ruta("GET", "/api/r/largo", Acceso::libre, [](const Peticion &) {
            return Respuesta {200, {{"Content-Type", "application/pdf"}}, QByteArray(4000, 'x')};
        });
        servicio().programar("/api/r/largo", Percance::cuerpoCorto(100));
        QVERIFY_THROWS_EXCEPTION(ErrorDeRed, esperar(HttpClientApi::get("/api/r/largo")));
        QCOMPARE(esperar(HttpClientApi::get("/api/r/largo")).body.size(), 4000); // whole the next time
    }

    // A reply larger than any JSON reply is refused as soon as its length is known,
    // whatever the method, before it is held whole.
    void unaRespuestaDemasiadoGrandeSeRechaza_data()
    {
        QTest::addColumn<QByteArray>("metodo");
        for (const char *metodo : {"GET", "GET con sesión", "POST con sesión", "PATCH", "DELETE"})
            QTest::newRow(metodo) << QByteArray(metodo);
    }
    void unaRespuestaDemasiadoGrandeSeRechaza()
    {
        QFETCH(QByteArray, metodo);
        entrar(servicio());
        for (const QByteArray verbo : {"GET", "POST", "PATCH", "DELETE"})
            servicio().ruta(verbo, "/api/r/enorme", Acceso::libre, [](const Peticion &) {
                return Respuesta {200, {{"Content-Type", "application/json; charset=utf-8"}},
                                  QByteArray(kTopeDeUnaRespuesta + 1, ' ')};
            });
        // Announced whole, and only its first bytes sent.
        servicio().programar("/api/r/enorme", Percance::cuerpoCorto(int(kTopeDeUnaRespuesta) - 15));
        QVERIFY_THROWS_EXCEPTION(CuerpoDemasiadoGrande, esperar(enviar(metodo, "/api/r/enorme")));
    }

    // A HEAD tells the length of what a GET would bring, with no body: never refused for it.
    void unHeadDeAlgoGrandeNoSeRechaza()
    {
        servicio().ruta("HEAD", "/api/r/enorme", Acceso::libre, [](const Peticion &) {
            return Respuesta {200, {{"Content-Type", "application/pdf"}}, QByteArray(kTopeDeUnaRespuesta + 1, ' ')};
        });
        QCOMPARE(esperar(HttpClientApi::head("/api/r/enorme")).statusCode, 200);
    }

    void redireccionesSoloAlMismoOrigen()
    {
        ServicioDePrueba extrano;
        eco(extrano);
        extrano.escuchar();
        const QString afuera = extrano.direccion() + "/api/prueba/robado";
        servicio().ruta("POST", "/api/r/afuera", Acceso::libre, [afuera](const Peticion &) {
            return Respuesta {307, {{"Location", afuera.toUtf8()}}, {}};
        });
        servicio().ruta("GET", "/api/r/adentro", Acceso::libre, [](const Peticion &) {
            return Respuesta {302, {{"Location", "/api/prueba/destino"}}, {}};
        });

        const auto adentro = esperar(HttpClientApi::get("/api/r/adentro"));
        QCOMPARE(adentro.statusCode, 200);
        QCOMPARE(servicio().registro().last().ruta, QStringLiteral("/api/prueba/destino"));

        entrar(servicio());
        try {
            const auto r = esperar(HttpClientApi::post("/api/r/afuera", ObjetoJson {{"Password", "x"}}, {.withSession = true}));
            QVERIFY(r.statusCode != 200);
        } catch (const ErrorDeRed &) {
        }
        QVERIFY(extrano.registro().isEmpty()); // nothing reached the other host
    }

    // Three requests refused at once: one renewal, each repeated once.
    void tresRechazosUnaRenovacion()
    {
        servicio().ruta("GET", "/api/s/{}", Acceso::sesion, [](const Peticion &p) { return Respuesta::sobre(p.ruta); });
        entrar(servicio());
        servicio().expirarTokens();
        int renovaciones = 0;
        SessionRenewal::setRenewer([this, &renovaciones]() -> QCoro::Task<bool> {
            ++renovaciones;
            const AccountResult datos {cuentas_de_prueba::kUsuaria, cuentas_de_prueba::kClaveDeUsuaria, 11};
            const auto sobre = co_await Account::signIn(datos, true);
            Session::current().authToken = *sobre.data()->authToken();
            co_return true;
        });
        // The renewal's sign-in lasts long enough for every 401 to arrive meanwhile.
        servicio().programar("/api/account/SignIn", Percance::retraso(50));

        auto uno = HttpClientApi::get("/api/s/uno", {.withSession = true});
        auto dos = HttpClientApi::get("/api/s/dos", {.withSession = true});
        auto tres = HttpClientApi::get("/api/s/tres", {.withSession = true});
        QCOMPARE(esperar(std::move(uno)).statusCode, 200);
        QCOMPARE(esperar(std::move(dos)).statusCode, 200);
        QCOMPARE(esperar(std::move(tres)).statusCode, 200);
        QCOMPARE(renovaciones, 1);
        QCOMPARE(servicio().peticionesA("/api/account/SignIn").size(), 1);
        for (const char *r : {"/api/s/uno", "/api/s/dos", "/api/s/tres"})
            QCOMPARE(servicio().peticionesA(r).size(), 2);

        // Refused with a token older than the Session's: repeated at once.
        const QString viejo = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        servicio().ruta("GET", "/api/viejo", Acceso::libre, [viejo](const Peticion &p) {
            return p.cabecera("AuthToken") == viejo.toUtf8() ? Respuesta::conError("vencida", 401) : Respuesta::sobre(true);
        });
        const QString actual = Session::current().authToken;
        Session::current().authToken = viejo;
        auto conViejo = HttpClientApi::get("/api/viejo", {.withSession = true});
        Session::current().authToken = actual; // another renewal finished meanwhile
        QCOMPARE(esperar(std::move(conViejo)).statusCode, 200);
        QCOMPARE(renovaciones, 1);
    }

    void sinRenovacionPosible_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("sin rutina") << 0;
        QTest::newRow("rutina que niega") << 1;
        QTest::newRow("rutina que falla") << 2;
        QTest::newRow("repetida otra vez 401") << 3;
    }
    void sinRenovacionPosible()
    {
        QFETCH(int, caso);
        servicio().ruta("GET", "/api/s/x", Acceso::sesion, [](const Peticion &) { return Respuesta::sobre(true); });
        int avisos = 0;
        SessionRenewal::setOnFailed([&avisos]() -> QCoro::Task<> { ++avisos; co_return; });
        if (caso == 1)
            SessionRenewal::setRenewer([]() -> QCoro::Task<bool> { co_return false; });
        if (caso == 2)
            SessionRenewal::setRenewer([]() -> QCoro::Task<bool> { throw ErrorDeEstado("roto"); co_return true; });
        if (caso == 3) // "renewed", but the server still refuses
            SessionRenewal::setRenewer([]() -> QCoro::Task<bool> { Session::current().authToken = "otro"; co_return true; });

        const auto r = esperar(HttpClientApi::get("/api/s/x", {.withSession = true}));
        QCOMPARE(r.statusCode, 401);
        QCOMPARE(avisos, caso == 3 ? 0 : 1);
        QCOMPARE(servicio().peticionesA("/api/s/x").size(), caso == 3 ? 2 : 1);
    }

    void unaPeticionSinSesionNoRenueva()
    {
        servicio().ruta("GET", "/api/s/x", Acceso::libre, [](const Peticion &) { return Respuesta::conError("no", 401); });
        int renovaciones = 0, avisos = 0;
        SessionRenewal::setRenewer([&]() -> QCoro::Task<bool> { ++renovaciones; co_return true; });
        SessionRenewal::setOnFailed([&]() -> QCoro::Task<> { ++avisos; co_return; });
        QCOMPARE(esperar(HttpClientApi::get("/api/s/x")).statusCode, 401);
        // Nor does a request that the renewal makes itself.
        QCOMPARE(esperar(HttpClientApi::get("/api/s/x", {.withSession = true, .dentroDeLaRenovacion = true})).statusCode, 401);
        QCOMPARE(renovaciones, 0);
        QCOMPARE(avisos, 0);
    }

    void unAvisoQueFallaSeTraga()
    {
        servicio().ruta("GET", "/api/s/x", Acceso::sesion, [](const Peticion &) { return Respuesta::sobre(true); });
        SessionRenewal::setOnFailed([]() -> QCoro::Task<> { throw ErrorDeEstado("roto"); co_return; });
        QCOMPARE(esperar(HttpClientApi::get("/api/s/x", {.withSession = true})).statusCode, 401);
    }
};

QTEST_GUILESS_MAIN(PruebaHttpClient)
#include "prueba_http_client.moc"
