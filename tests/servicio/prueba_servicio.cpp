/*
 * Exercises the in-process test HTTP service end to end through a real QNetworkAccessManager. Each
 * test function gets a fresh ServicioDePrueba that listens in init and is deleted in cleanup, so
 * routes, scheduled faults and the request log never carry over from one test to the next. Every
 * blocking request goes through enviar, which adds the headers chosen in a Cabeceras value, waits
 * for the reply to finish and returns it with its deletion already queued. The tests cover the
 * directory and clock endpoints, header and token checks, how requests are decoded and logged,
 * one-shot and pattern faults, socket options and overlapping delayed replies.
 */
#include "app_services/common/json.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "servicio/servicio_de_prueba.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

namespace {

// Chooses the headers enviar attaches: the auth type header unless tipo is cleared, ClientId and
// ClientSecret only when cliente is set, and AuthToken only when token is non-empty; the tests
// change one field from these defaults with designated initializers.
struct Cabeceras
{
    bool tipo = true;    // authTypeToken
    bool cliente = false;
    QByteArray token;
};

} // namespace

// The stand-in checks what the real service checks and fails on demand.
class PruebaServicio : public QObject
{
    Q_OBJECT

    ServicioDePrueba *servicio_ = nullptr;
    QNetworkAccessManager red_;

    // Sends any method through sendCustomRequest and blocks until the reply finishes. The finished
    // signal cannot fire before the spy exists, because it is only delivered from the event loop;
    // the wait is skipped when the reply has already finished, which would otherwise stall for the
    // full 20 s. deleteLater frees the reply only at a later event-loop pass, so callers can still
    // read its status and body straight after.
    QNetworkReply *enviar(const QByteArray &metodo, const QString &ruta, const Cabeceras &c = {},
                          const QByteArray &cuerpo = {})
    {
        QNetworkRequest req(QUrl(servicio_->direccion() + ruta));
        if (c.tipo)
            req.setRawHeader("authTypeToken", identidad_del_cliente::kAuthTypeToken.toUtf8());
        if (c.cliente) {
            req.setRawHeader("ClientId", identidad_del_cliente::kClientId.toUtf8());
            req.setRawHeader("ClientSecret", ajustes::secreto().toUtf8());
        }
        if (!c.token.isEmpty())
            req.setRawHeader("AuthToken", c.token);
        QNetworkReply *r = red_.sendCustomRequest(req, metodo, cuerpo);
        QSignalSpy fin(r, &QNetworkReply::finished);
        if (!r->isFinished())
            fin.wait(20000);
        r->deleteLater();
        return r;
    }
    // Gives 0 when the reply carries no status, for example after a cut connection, because toInt
    // on an empty attribute returns 0.
    static int estado(QNetworkReply *r)
    {
        return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

private slots:
    // escuchar must succeed before any request is made, because every URL is built from direccion.
    void init()
    {
        servicio_ = new ServicioDePrueba(true, this);
        QVERIFY(servicio_->escuchar());
    }
    // The pointer is nulled after deletion so no later test can reach the old service.
    void cleanup()
    {
        delete servicio_;
        servicio_ = nullptr;
    }

    // The directory answers with this service's own address as Server, in a bare object rather
    // than inside Data, and refuses a validation code that differs from the settings with 403.
    void directorioDaSuPropiaDireccion()
    {
        const QString ruta = QStringLiteral("/api/application/getclient?applicationid=%1&validationCode=%2")
                                 .arg(ajustes::aplicacion(), ajustes::validacion());
        QNetworkReply *r = enviar("GET", ruta);
        QCOMPARE(estado(r), 200);
        const Json j = Json::decode(r->readAll());
        QCOMPARE(j.texto(u"Server"), servicio_->direccion());
        QVERIFY(!j.objeto(u"Data")); // a bare object, no envelope

        QCOMPARE(estado(enviar("GET", "/api/application/getclient?applicationid=OKT&validationCode=OTRO")), 403);
    }

    void relojYConfiguracion()
    {
        QNetworkReply *r = enviar("GET", "/api/general/GetDateTime");
        // The clock's time sits inside Data as ISO text with milliseconds and must fall within 5 s
        // of this machine's UTC time.
        const auto hora = QDateTime::fromString(*Json::decode(r->readAll()).texto(u"Data"), Qt::ISODateWithMs);
        QVERIFY(hora.isValid());
        QVERIFY(qAbs(hora.secsTo(QDateTime::currentDateTimeUtc())) < 5);

        const Json config = Json::decode(enviar("GET", "/api/config")->readAll());
        QCOMPARE(config.objeto(u"Data")->texto(u"ApplicationId"), QStringLiteral("OKT"));
    }

    // Access levels checked in turn: without the auth type header even the configuration gives
    // 403, a client route needs ClientId and ClientSecret, a session route needs a token the
    // service issued and has not expired (401 otherwise), and an unknown path gives 404.
    void cabecerasQueExige()
    {
        servicio_->ruta("POST", "/api/prueba/cliente", Acceso::cliente,
                        [](const Peticion &) { return Respuesta::sobre(true); });
        servicio_->ruta("GET", "/api/prueba/sesion", Acceso::sesion,
                        [](const Peticion &) { return Respuesta::sobre(true); });

        QCOMPARE(estado(enviar("GET", "/api/config", Cabeceras {.tipo = false})), 403);
        QCOMPARE(estado(enviar("POST", "/api/prueba/cliente")), 403);
        QCOMPARE(estado(enviar("POST", "/api/prueba/cliente", Cabeceras {.cliente = true})), 200);

        QCOMPARE(estado(enviar("GET", "/api/prueba/sesion")), 401);
        const QByteArray token = servicio_->emitirToken({QStringLiteral("ana"), 7}).toUtf8();
        QCOMPARE(estado(enviar("GET", "/api/prueba/sesion", Cabeceras {.token = token})), 200);
        // The token text does not change, but once expired the same header is refused.
        servicio_->expirarTokens();
        QCOMPARE(estado(enviar("GET", "/api/prueba/sesion", Cabeceras {.token = token})), 401);
        QCOMPARE(estado(enviar("GET", "/api/no/existe")), 404);
    }

    // The handler sees the last segment percent-decoded, with %2F becoming a slash inside that one
    // segment, while the logged ruta keeps the encoded form and leaves out the query. Query values
    // turn + into a space, the JSON body keeps key order B before A, and header lookup ignores
    // case.
    void registraLoQueRecibe()
    {
        servicio_->limpiarRegistro();
        servicio_->ruta("POST", "/api/prueba/{}", Acceso::libre,
                        [](const Peticion &p) { return Respuesta::sobre(p.segmentos.last()); });
        QNetworkReply *r = enviar("POST", "/api/prueba/a%2Fb%20%C3%B1?q=uno+dos&z=%C3%B1", {},
                                  R"({"B":1,"A":2})");
        QCOMPARE(Json::decode(r->readAll()).texto(u"Data"), QStringLiteral("a/b ñ"));
        QCOMPARE(servicio_->registro().size(), 1);
        const Peticion &p = servicio_->registro().first();
        QCOMPARE(p.metodo, QByteArray("POST"));
        QCOMPARE(p.ruta, QStringLiteral("/api/prueba/a%2Fb%20%C3%B1"));
        QCOMPARE(p.parametro("q"), QStringLiteral("uno dos"));
        QCOMPARE(p.parametro("z"), QStringLiteral("ñ"));
        QCOMPARE(p.cuerpoJson().claves(), (QList<QString> {"B", "A"}));
        QCOMPARE(p.cabecera("AUTHTYPETOKEN"), identidad_del_cliente::kAuthTypeToken.toUtf8());
    }

    // The row value indexes the percance array in percances, so the order here must match that
    // array.
    void percances_data()
    {
        QTest::addColumn<int>("cual");
        QTest::newRow("estado 500") << 0;
        QTest::newRow("json roto") << 1;
        QTest::newRow("no UTF-8") << 2;
        QTest::newRow("corte") << 3;
        QTest::newRow("retraso") << 4;
    }
    void percances()
    {
        QFETCH(int, cual);
        const Percance percance[] = {Percance::conEstado(500), Percance::jsonRoto(), Percance::noUtf8(),
                                     Percance::corte(), Percance::retraso(300)};
        // Qt repeats a GET once when the connection closes before any reply: cut both.
        servicio_->programar("/api/config", percance[cual], percance[cual].cortar ? 2 : 1);
        // Started before sending so the delay row can check the elapsed time; 290 rather than 300
        // leaves slack for timer rounding.
        QElapsedTimer reloj;
        reloj.start();
        QNetworkReply *r = enviar("GET", "/api/config");
        const QByteArray cuerpo = r->readAll();
        switch (cual) {
        case 0: QCOMPARE(estado(r), 500); break;
        case 1:
        // A broken or non-UTF-8 body still arrives as a normal reply; only decoding it throws.
        case 2: QVERIFY_THROWS_EXCEPTION(std::exception, Json::decode(cuerpo)); break;
        case 3: QVERIFY(r->error() != QNetworkReply::NoError); break;
        case 4:
            QVERIFY(reloj.elapsed() >= 290);
            QCOMPARE(estado(r), 200);
            break;
        }
        // The fault was for one request only.
        QCOMPARE(estado(enviar("GET", "/api/config")), 200);
    }

    // A "{}" segment stands for any one segment; a fault for the path itself comes first.
    void percancePorPatron()
    {
        // "/api/{}" matches only two-segment paths. Trace: call 1 takes the exact-path 503; calls
        // 2 and 4 use up the pattern's two 500s; GetDateTime has three segments, so it is not
        // matched and leaves the count alone; call 5 finds nothing scheduled and gets 200.
        servicio_->programar("/api/{}", Percance::conEstado(500), 2);
        servicio_->programar("/api/config", Percance::conEstado(503));
        QCOMPARE(estado(enviar("GET", "/api/config")), 503);
        QCOMPARE(estado(enviar("GET", "/api/config")), 500);
        QCOMPARE(estado(enviar("GET", "/api/general/GetDateTime")), 200); // another number of segments
        QCOMPARE(estado(enviar("GET", "/api/config")), 500);
        QCOMPARE(estado(enviar("GET", "/api/config")), 200);
    }

    void respondeSinEsperarAlAcuse()
    {
        // A reply of several segments goes out whole at once: its last segment is not held
        // back for the client's delayed acknowledgement (Nagle's rule, 40 ms a reply).
        servicio_->ruta("GET", "/api/prueba/larga", Acceso::libre,
                        [](const Peticion &) { return Respuesta::sobre(QString(300000, u'x')); });
        // The check reads socket options instead of timing the reply, so it does not depend on
        // machine speed.
        QNetworkReply *r = enviar("GET", "/api/prueba/larga");
        QCOMPARE(estado(r), 200);
        const QList<QTcpSocket *> conexiones = servicio_->findChildren<QTcpSocket *>();
        // Requiring at least one socket keeps the loop below from passing with nothing to check.
        QVERIFY(!conexiones.isEmpty());
        for (QTcpSocket *c : conexiones)
            QCOMPARE(c->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
    }

    // The slow request uses get directly, because enviar would block until it finished. The fast
    // request is sent and waited on while the 4 s delay runs, so the slow reply must still be
    // pending when the fast one returns 200.
    void unaEsperaNoDetieneAOtras()
    {
        // A delayed reply is a timer: another request is answered meanwhile.
        servicio_->programar("/api/config", Percance::retraso(4000));
        QNetworkRequest req(QUrl(servicio_->direccion() + "/api/config"));
        req.setRawHeader("authTypeToken", identidad_del_cliente::kAuthTypeToken.toUtf8());
        QNetworkReply *lenta = red_.get(req);
        QNetworkReply *rapida = enviar("GET", "/api/general/GetDateTime");
        QCOMPARE(estado(rapida), 200);
        QVERIFY(!lenta->isFinished());
        QSignalSpy fin(lenta, &QNetworkReply::finished);
        QVERIFY(fin.wait(20000));
        // This reply did not pass through enviar, so it has to be released here after it finishes.
        lenta->deleteLater();
    }
};

// Runs with only the core event loop, which is all the network classes need.
QTEST_GUILESS_MAIN(PruebaServicio)
#include "prueba_servicio.moc"
