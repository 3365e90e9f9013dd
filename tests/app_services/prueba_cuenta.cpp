/*
 * Tests the account side of the client against the fake service that each test's Entorno holds:
 * stored credentials, JSON bodies and text escaping, sign-in, validity and organization lookups,
 * password recovery, the environment directory, the clock and the configuration. Each slot builds
 * its calls with the Account, Config, DirectorioDeAmbientes and Reloj entry points and then checks
 * both the returned envelope and the last request that the fake service logged. Replies are bent
 * one at a time with programar, which replaces the service's next answer on a path. The error log
 * is checked through QTest::ignoreMessage, which must be set up before the call that writes the
 * line.
 */
#include "app_services/common/fallas.h"
#include "app_services/proxy/account.h"
#include "app_services/proxy/config.h"
#include "app_services/runtime/directorio_de_ambientes.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/security/almacen_en_memoria.h"
#include "app_services/security/credentials_service.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;
using namespace cuentas_de_prueba;

// Stored credentials, the account API and its records, the directory, the
// clock, the configuration and the error log.
class PruebaCuenta : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // The fake service of the current Entorno, so it is usable only between init and cleanup,
    // while entorno_ holds one.
    ServicioDePrueba &servicio() { return entorno_->servicio; }

private slots:
    // A new Entorno per test, so replies programmed, accounts changed and requests logged in one
    // test never reach the next.
    void init() { entorno_ = std::make_unique<Entorno>(); }
    void cleanup() { entorno_.reset(); }

    void credenciales()
    {
        // The in-memory store logs each write and delete in operaciones and lets the test edit
        // valores or force read failures, so the checks look at what the service asked of the
        // store.
        auto almacen = std::make_shared<AlmacenEnMemoria>();
        const CredentialsService c(almacen);
        QVERIFY(!esperar(c.doCredentialsExist()));
        QCOMPARE(esperar(c.userName()), QString());
        QCOMPARE(esperar(c.organizationId()), std::nullopt);

        // Blank user or password: nothing at all, not even the organization.
        esperar(c.saveCredentials(7, "   ", "clave"));
        esperar(c.saveCredentials(7, "ana@correo.ec", ""));
        // Neither save above touched the store: a user that trims to nothing, or an empty
        // password, stops the whole save.
        QVERIFY(almacen->operaciones.isEmpty());

        esperar(c.saveCredentials(7, " ana@correo.ec ", " clave "));
        // Writes go organization first, then user, then password.
        QCOMPARE(almacen->operaciones, (QStringList {"escribir OrganizationId", "escribir User", "escribir Password"}));
        // Trimming only decides blankness; the values are stored as they were given.
        QCOMPARE(esperar(c.userName()), QStringLiteral(" ana@correo.ec ")); // stored untrimmed
        QCOMPARE(esperar(c.password()), QStringLiteral(" clave "));

        // Without an organization the stored one stays.
        esperar(c.saveCredentials(std::nullopt, "ana@correo.ec", "otra"));
        QCOMPARE(esperar(c.organizationId()), 7);
        // A stored organization that is not a number reads as absent rather than throwing.
        almacen->valores["OrganizationId"] = "siete";
        QCOMPARE(esperar(c.organizationId()), std::nullopt);

        almacen->operaciones.clear();
        esperar(c.deleteCredentials());
        QCOMPARE(almacen->operaciones, (QStringList {"borrar OrganizationId", "borrar User", "borrar Password"}));
        QVERIFY(!esperar(c.doCredentialsExist()));

        almacen->fallarAlLeer = true;
        // A failing read surfaces as ErrorDelAlmacen instead of reading as "no credentials".
        QVERIFY_THROWS_EXCEPTION(ErrorDelAlmacen, esperar(c.doCredentialsExist()));
    }

    void cuerpos()
    {
        // An absent organization is written as null, not left out, and keys keep the order of the
        // fields.
        QCOMPARE(AccountResult({"a@b.ec", "x", std::nullopt}).toJson().serializar(),
                 QByteArray(R"({"LogonName":"a@b.ec","Password":"x","OrganizationId":null})"));
        QCOMPARE(RecoveryPassword({"a@b.ec", "123456", "n", "n"}).toJson().serializar(),
                 QByteArray(R"({"Email":"a@b.ec","Code":"123456","Password":"n","ConfirmPassword":"n"})"));
        // Missing fields read as their defaults: an empty name and organization 0.
        QCOMPARE(OrganizationResult::fromJson(Json::decode(R"({"OrganizationId":5})")).name(), QString());
        QCOMPARE(OrganizationResult::fromJson(Json::decode(R"({})")).organizationId(), 0);
    }

    // A text goes out escaped where JSON asks it, the rest as it is, and reads back whole.
    void textosEscritos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("escrito");
        QTest::newRow("llano") << QStringLiteral("Quito-2024") << QByteArray("\"Quito-2024\"");
        QTest::newRow("comillas y barras") << QStringLiteral("a\"b\\c") << QByteArray("\"a\\\"b\\\\c\"");
        QTest::newRow("saltos y tabulador") << QStringLiteral("uno\ndos\r\ttres") << QByteArray("\"uno\\ndos\\r\\ttres\"");
        QTest::newRow("de control") << QString(QChar(1)) + QChar(0x1f) + u'x' << QByteArray("\"\\u0001\\u001fx\"");
        // Accented letters and emoji are not escaped: they go out as plain UTF-8.
        QTest::newRow("acentos y emoji") << QStringLiteral("Ñandú ⚖️ año") << QStringLiteral("\"Ñandú ⚖️ año\"").toUtf8();
        QTest::newRow("solo escapes") << QStringLiteral("\"\"") << QByteArray("\"\\\"\\\"\"");
        QTest::newRow("vacío") << QString() << QByteArray("\"\"");
    }
    void textosEscritos()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, escrito);
        QCOMPARE(ValorJson(texto).serializar(), escrito);
        // The round trip through an object checks that decoding undoes every escape written above.
        QCOMPARE(Json::decode(ObjetoJson {{"Password", texto}}.serializar()).texto(u"Password"), texto);
    }

    void entrada()
    {
        const AccountResult datos {kUsuario, kClaveDeUsuario, 22};
        const auto sobre = esperar(Account::signIn(datos));
        QVERIFY(sobre.isValid());
        QCOMPARE(sobre.data()->organizationId(), 22);
        QCOMPARE(sobre.data()->name(), QStringLiteral("Andrés Cevallos Ruiz"));
        QVERIFY(!sobre.data()->authToken()->isEmpty());
        // The last logged request is the sign-in itself: its body carries the organization, and it
        // has no AuthToken header since no session exists yet.
        const Peticion &p = servicio().registro().last();
        QCOMPARE(p.cuerpoJson().entero(u"OrganizationId"), 22);
        QVERIFY(!p.cabecera("AuthToken"));

        const AccountResult mala {kUsuario, "otra", std::nullopt};
        const auto rechazo = esperar(Account::signIn(mala));
        QVERIFY(rechazo.hasErrors());
        QVERIFY(!rechazo.data());
        // A wrong password is no exception: the envelope has errors, no data, and the service's
        // message text.
        QCOMPARE(rechazo.message()->text(), QStringLiteral("El correo o la contraseña no son correctos."));
    }

    void lecturasQueFallan_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<bool>("falla");
        QTest::addColumn<bool>("conDatos");
        // Data that is a list gives no data without failing; a picture that is not Base64, a user
        // id sent as text or a token with a line break throws a Falla.
        QTest::newRow("datos en lista") << QByteArray(R"({"Data":[1]})") << false << false;
        QTest::newRow("foto no Base64") << QByteArray(R"({"Data":{"AuthToken":"t","Picture":"%%%"}})") << true << false;
        QTest::newRow("id de usuario en texto") << QByteArray(R"({"Data":{"AuthToken":"t","UserId":"9"}})") << true << false;
        QTest::newRow("completa") << QByteArray(R"({"Data":{"AuthToken":"t","Picture":"aG9sYQ=="}})") << false << true;
        // It would go out as a header of its own on every request.
        QTest::newRow("token con salto de línea") << QByteArray(R"({"Data":{"AuthToken":"t\r\nX-Inyectada: 1"}})") << true << false;
    }
    void lecturasQueFallan()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(bool, falla);
        QFETCH(bool, conDatos);
        // Only the next sign-in gets this body; the credentials used are otherwise valid.
        servicio().programar("/api/account/SignIn", Percance::conCuerpo(cuerpo));
        const AccountResult datos {kUsuaria, kClaveDeUsuaria, std::nullopt};
        try {
            const auto sobre = esperar(Account::signIn(datos));
            QVERIFY(!falla);
            QCOMPARE(sobre.data().has_value(), conDatos);
        } catch (const Falla &) {
            QVERIFY(falla);
        }
    }

    void validezYEmpresas()
    {
        const AccountResult buena {kUsuario, kClaveDeUsuario, std::nullopt};
        // Validity must come as a JSON boolean: the string "true" is a type error.
        QCOMPARE(esperar(Account::validity(buena)).data(), true);
        servicio().programar("/api/account/Validity", Percance::conCuerpo(R"({"Data":"true"})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, esperar(Account::validity(buena)));

        const auto empresas = esperar(Account::getOrganizationsByUser(kUsuario));
        QCOMPARE(empresas.size(), 3);
        QCOMPARE(empresas[1].name(), QStringLiteral("Consultora Tributaria del Pacífico"));
        const Peticion &p = servicio().registro().last();
        // The user goes as the LogonName query parameter, and the lookup carries no ClientId
        // header.
        QCOMPARE(p.parametro("LogonName"), kUsuario);
        QVERIFY(!p.cabecera("ClientId"));

        QVERIFY(esperar(Account::getOrganizationsByUser("nadie@correo.ec")).isEmpty());
        // An enveloped body, or a bare list with a non-object item, is a type error, while an
        // unknown user gives an empty list.
        servicio().programar("/api/account/GetOrganizationsByUser", Percance::conCuerpo(R"({"Data":[]})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, esperar(Account::getOrganizationsByUser(kUsuario)));
        servicio().programar("/api/account/GetOrganizationsByUser", Percance::conCuerpo(R"([{"OrganizationId":1},2])"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, esperar(Account::getOrganizationsByUser(kUsuario)));
    }

    void recuperacion()
    {
        QVERIFY(esperar(Account::requestPasswordRecovery({kUsuaria})).isValid());
        // The recovery code is read from the fake service's account, where the recovery request
        // put it.
        const RecoveryPassword datos {kUsuaria, servicio().cuentas().buscar(kUsuaria)->codigoDeRecuperacion, "Nueva-clave-1", "Nueva-clave-1"};
        QVERIFY(esperar(Account::executePasswordRecoveryByCode(datos)).isValid());
        QCOMPARE(servicio().cuentas().buscar(kUsuaria)->clave, QStringLiteral("Nueva-clave-1"));
    }

    void directorio()
    {
        const auto r = esperar(DirectorioDeAmbientes::resolver());
        QCOMPARE(r->server(), servicio().direccion());
        const Peticion &p = servicio().registro().last();
        // The directory request carries the application id, the validation code and authTypeToken,
        // but neither client credential.
        QCOMPARE(p.parametro("applicationid"), QStringLiteral("OKT"));
        QCOMPARE(p.parametro("validationCode"), ajustes::validacion());
        QCOMPARE(p.cabecera("authTypeToken"), QByteArray("DDHEUHV"));
        QVERIFY(!p.cabecera("ClientId"));
        QVERIFY(!p.cabecera("ClientSecret"));
    }

    // Only an encrypted server, or this machine, may receive the secrets.
    void servidoresAdmitidos_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<bool>("admitido");
        QTest::newRow("https") << "https://api.quira.ec" << true;
        QTest::newRow("https con puerto y ruta") << "https://api.quira.ec:8443/v1" << true;
        QTest::newRow("http ajeno") << "http://api.quira.ec" << false;
        QTest::newRow("localhost") << "http://localhost:8080" << true;
        QTest::newRow("127/8") << "http://127.8.0.1:9000" << true;
        QTest::newRow("::1") << "http://[::1]:9000" << true;
        QTest::newRow("parecido a loopback") << "http://127.0.0.1.nip.io" << false;
        QTest::newRow("otro esquema") << "ftp://127.0.0.1" << false;
        QTest::newRow("sin host") << "https://" << false;
        QTest::newRow("vacío") << "" << false;
    }
    void servidoresAdmitidos()
    {
        QFETCH(QString, servidor);
        QFETCH(bool, admitido);
        servicio().programar("/api/application/getclient",
                             Percance::conCuerpo(ObjetoJson {{"Server", servidor}}.serializar()));
        // A refused non-empty server logs a StateError; an empty one is refused without that line.
        if (!admitido && !servidor.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[app\\] StateError: el directorio dio un servidor sin https"));
        const auto r = esperar(DirectorioDeAmbientes::resolver());
        QCOMPARE(r.has_value(), admitido);
    }

    void enlazar()
    {
        // Cleared first so that only enlazar can set the linked server.
        HttpClientApi::setLinkedServer(QString());
        // Refused: nothing changes.
        servicio().programar("/api/application/getclient", Percance::conEstado(500));
        QTest::ignoreMessage(QtDebugMsg, "[app] ApiException: ApiException(500, /api/application/getclient)");
        // A 500 from the directory is logged, enlazar returns false and the linked server stays
        // empty.
        QVERIFY(!esperar(DirectorioDeAmbientes::enlazar()));
        QVERIFY(HttpClientApi::linkedServer().isEmpty());

        // The programmed failure covered one request only; success links the service's address and
        // measures the clock once.
        QVERIFY(esperar(DirectorioDeAmbientes::enlazar()));
        QCOMPARE(HttpClientApi::linkedServer(), servicio().direccion());
        QCOMPARE(servicio().peticionesA("/api/general/GetDateTime").size(), 1);
    }

    void reloj()
    {
        // Device clock at 09:59:00 and server at 10:00:00 give a 60 s offset, so ahora() is the
        // device time plus 60 s, 10:00:00 UTC.
        Plazos::actuales().relojDelEquipo = [] { return QDateTime::fromString("2024-05-01T09:59:00Z", Qt::ISODate); };
        servicio().programar("/api/general/GetDateTime", Percance::conCuerpo(R"({"Data":"2024-05-01T10:00:00Z"})"));
        esperar(Reloj::sincronizar());
        QCOMPARE(Reloj::desfase(), 60s);
        QCOMPARE(Reloj::ahora().toUTC(), QDateTime::fromString("2024-05-01T10:00:00Z", Qt::ISODate));
        // Today is the local date of the server's time, not of the device's.
        QCOMPARE(Reloj::hoy(), QDateTime::fromString("2024-05-01T10:00:00Z", Qt::ISODate).toLocalTime().date());

        // Once per linked server.
        esperar(Reloj::sincronizar());
        // Already measured for this linked server, the second call sends no request.
        QCOMPARE(servicio().peticionesA("/api/general/GetDateTime").size(), 1);
        const Peticion &p = servicio().registro().last();
        QVERIFY(!p.cabecera("ClientId"));
        QVERIFY(!p.cabecera("AuthToken"));
    }

    void relojQueNoSeEntiende_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        // "*" stands for any FormatException line, whatever its text.
        QTest::addColumn<QString>("anotado"); // empty: nothing logged
        QTest::newRow("no ISO") << QByteArray(R"({"Data":"1 de mayo"})") << "[app] FormatException: fecha y hora no válidas: 1 de mayo";
        // A number, or a reply that carries an error message, is dropped without logging anything.
        QTest::newRow("número") << QByteArray(R"({"Data":1714557600})") << "";
        QTest::newRow("con error") << QByteArray(R"({"Messages":[{"TextMessage":"x","MessageType":1}],"Data":"2024-05-01T10:00:00Z"})") << "";
        QTest::newRow("roto") << QByteArray("{") << "*";
    }
    void relojQueNoSeEntiende()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, anotado);
        Plazos::actuales().relojDelEquipo = [] { return QDateTime::fromString("2024-05-01T09:00:00Z", Qt::ISODate); };
        const auto antes = Reloj::desfase();
        servicio().programar("/api/general/GetDateTime", Percance::conCuerpo(cuerpo));
        if (anotado == "*")
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[app\\] FormatException: "));
        else if (!anotado.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, anotado.toUtf8());
        esperar(Reloj::sincronizar());
        // An unreadable reply leaves the offset as it was.
        QCOMPARE(Reloj::desfase(), antes);
        // Not measured: the next call asks again.
        esperar(Reloj::sincronizar());
        // Two requests: a failed measurement does not count as done.
        QCOMPARE(servicio().peticionesA("/api/general/GetDateTime").size(), 2);
    }

    void configuracion()
    {
        const auto sobre = esperar(Config::get());
        // The service's default configuration offers registration and mail recovery.
        QVERIFY(sobre.data()->ofreceRegistro());
        QVERIFY(sobre.data()->allowRecoveryMailAccount());
        QVERIFY(!servicio().registro().last().cabecera("ClientId"));

        servicio().programar("/api/config", Percance::conCuerpo(R"({"Data":{"AllowUserRegister":true}})"));
        const AppConfig sinTipo = *esperar(Config::get()).data();
        // With no type given, it defaults to COMPANY, and registration is not offered even though
        // AllowUserRegister is true.
        QCOMPARE(sinTipo.userRegisterType(), QStringLiteral("COMPANY"));
        QVERIFY(!sinTipo.ofreceRegistro());

        servicio().programar("/api/config", Percance::conCuerpo(R"({"Data":"USER"})"));
        // Data that is not an object gives no data; a field of the wrong type throws ErrorDeTipo,
        // and a 500 throws ApiException.
        QVERIFY(!esperar(Config::get()).data());
        servicio().programar("/api/config", Percance::conCuerpo(R"({"Data":{"AllowUserRegister":"sí"}})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, esperar(Config::get()));
        servicio().programar("/api/config", Percance::conEstado(500));
        QVERIFY_THROWS_EXCEPTION(ApiException, esperar(Config::get()));

        // The built-in configuration allows neither registration nor mail recovery.
        const AppConfig integrada = AppConfig::integrada();
        QVERIFY(!integrada.allowUserRegister() && !integrada.allowRecoveryMailAccount());
        QCOMPARE(integrada.userRegisterType(), QStringLiteral("COMPANY"));
    }

    void registroDeErrores()
    {
        // Each line reads "[app] ", the error's type name, a colon and its text; a standard
        // exception keeps its C++ name.
        QTest::ignoreMessage(QtDebugMsg, "[app] TimeoutException: La llamada a /api/config pasó de 30 s.");
        Errores::anotar(TiempoAgotado("/api/config", 30s));
        QTest::ignoreMessage(QtDebugMsg, "[app] std::runtime_error: roto");
        Errores::anotar(std::runtime_error("roto"));
        // An address in a transport error loses its query, where the user's values travel.
        QTest::ignoreMessage(QtDebugMsg, "[app] ClientException: Error transferring https://api.quira.ec/api/x - server replied: Bad Gateway");
        // Only the query is dropped from the address; the rest of the message stays.
        Errores::anotar(ErrorDeRed(1, "Error transferring https://api.quira.ec/api/x?LogonName=ana%40correo.ec&validationCode=QUIRADEM - server replied: Bad Gateway"));

        // A fire-and-forget task that fails is logged, and only that.
        QTest::ignoreMessage(QtDebugMsg, "[app] StateError: sin servidor");
        // avisar does not wait for the task; a throw inside it ends up only as this log line.
        Errores::avisar([]() -> QCoro::Task<> { throw ErrorDeEstado("sin servidor"); co_return; }());
        bool termino = false;
        // The task never suspends, so its body has already run when avisar returns and termino can
        // be checked at once.
        Errores::avisar([&termino]() -> QCoro::Task<int> { termino = true; co_return 1; }());
        QVERIFY(termino);
    }
};

QTEST_GUILESS_MAIN(PruebaCuenta)
#include "prueba_cuenta.moc"
