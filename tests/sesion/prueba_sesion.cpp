/*
 * Drives the application's Sesion against a fresh in-process test service for each test function.
 * init builds an Entorno, clears the linked server, and gives the session an in-memory credential
 * store whose values, operation log and failure flags the tests set and inspect. Most tests call
 * arrancar first, which asks for the directory, the clock and the configuration and signs in when
 * credentials are stored. Assertions read back the service's request log, the faults scheduled on
 * its routes and Session::current() to check sign-in, sign-out, token renewal, keyring failures
 * and name handling.
 */
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/sesion/sesion.h"
#include "app_services/runtime/reloj.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace cuentas_de_prueba;

// The application session against the stand-in: start-up, sign-in and out,
// renewal with the stored credentials, and the user's names.
class PruebaSesion : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // Shared between the test and CredentialsService, so the test can preset values or failures
    // and then see what the session wrote.
    std::shared_ptr<AlmacenEnMemoria> almacen_;
    std::unique_ptr<Sesion> sesion_;

    ServicioDePrueba &servicio() { return entorno_->servicio; }
    // Sets the three keys arrancar reads to sign in. Assigning valores directly leaves operaciones
    // empty, so later checks on it see only what the session itself did.
    void guardar(const QString &usuario, const QString &clave, qint64 organizacion)
    {
        almacen_->valores = {{"User", usuario}, {"Password", clave},
                             {"OrganizationId", QString::number(organizacion)}};
    }
    // Paths of every logged request in order, without queries, used to check which endpoints
    // arrancar called and in what order.
    QStringList rutas() const
    {
        QStringList r;
        for (const Peticion &p : entorno_->servicio.registro())
            r.append(p.ruta);
        return r;
    }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        HttpClientApi::setLinkedServer(QString()); // arrancar links it
        almacen_ = std::make_shared<AlmacenEnMemoria>();
        sesion_ = std::make_unique<Sesion>(CredentialsService(almacen_));
    }
    // The session is destroyed before the environment it was built against. The preferred subject
    // is module state outside both and would otherwise leak into the next test.
    void cleanup()
    {
        sesion_.reset();
        entorno_.reset();
        materia_preferida::olvidarMateriaPreferida();
    }

    // With nothing stored, arrancar returns false after exactly the three start-up requests. It
    // adopts the directory's server and a clock offset under 5 s and replaces the built-in
    // configuration with the service's; because nobody signs in, cambio never fires.
    void arrancaSinCredenciales()
    {
        QSignalSpy cambio(sesion_.get(), &Sesion::cambio);
        QVERIFY(!sesion_->configuracion().ofreceRegistro());
        QVERIFY(!esperar(sesion_->arrancar()));
        QCOMPARE(rutas(), (QStringList {"/api/application/getclient", "/api/general/GetDateTime", "/api/config"}));
        QCOMPARE(HttpClientApi::linkedServer(), servicio().direccion());
        QVERIFY(qAbs(Reloj::desfase().count()) < 5000);
        QVERIFY(sesion_->configuracion().ofreceRegistro()); // the service's configuration
        QCOMPARE(cambio.count(), 0);
    }

    // Signing in at start sends the stored organization id and the client secret header and fills
    // Session::current() from the reply.
    void arrancaConCredenciales()
    {
        guardar(kUsuario, kClaveDeUsuario, 23);
        QSignalSpy cambio(sesion_.get(), &Sesion::cambio);
        QVERIFY(esperar(sesion_->arrancar()));
        QCOMPARE(rutas().last(), QStringLiteral("/api/account/SignIn"));
        const Peticion &p = servicio().registro().last();
        QCOMPARE(p.cuerpoJson().entero(u"OrganizationId"), 23);
        QCOMPARE(p.cabecera("ClientSecret"), ajustes::secreto().toUtf8());
        const Session &s = Session::current();
        QVERIFY(!s.authToken.isEmpty());
        QCOMPARE(s.organization.id, 23);
        QCOMPARE(s.user.logonName, kUsuario);
        QCOMPARE(sesion_->nombre(), QStringLiteral("Andrés Cevallos Ruiz"));
        QCOMPARE(sesion_->correo(), kUsuario);
        // Neither notifies nor stores again.
        QCOMPARE(cambio.count(), 0);
        QVERIFY(almacen_->operaciones.isEmpty());
    }

    // Six ways a start with stored credentials can go; each row is set up in the matching case of
    // arranquesQueNoEntran, and row 0 needs only the stale password.
    void arranquesQueNoEntran_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("clave cambiada en otro lado") << 0;
        QTest::newRow("directorio caído") << 1;
        QTest::newRow("directorio sin servidor") << 2;
        QTest::newRow("configuración rota") << 3;
        QTest::newRow("llavero bloqueado") << 4;
        QTest::newRow("entrada que agota el tiempo") << 5;
    }
    void arranquesQueNoEntran()
    {
        QFETCH(int, caso);
        // Row 0 stores a password the service refuses; the other rows store the right one, so only
        // their own fault can stop the sign-in.
        guardar(kUsuaria, caso == 0 ? "vieja" : kClaveDeUsuaria, 11);
        const auto guardado = almacen_->valores;
        switch (caso) {
        case 1:
            servicio().programar("/api/application/getclient", Percance::conEstado(502));
            QTest::ignoreMessage(QtDebugMsg, "[app] ApiException: ApiException(502, /api/application/getclient)");
            break;
        case 2:
            // An empty Server is treated like a failed directory: the start stops before the
            // configuration is requested.
            servicio().programar("/api/application/getclient", Percance::conCuerpo(R"({"Server":""})"));
            break;
        case 3:
            // A number where the configuration parser expects another type raises a TypeError, yet
            // the start still signs in using the built-in configuration.
            servicio().programar("/api/config", Percance::conCuerpo(R"({"Data":{"AllowUserRegister":1}})"));
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[app\\] TypeError: "));
            break;
        case 4:
            almacen_->fallarAlLeer = true;
            QTest::ignoreMessage(QtDebugMsg, "[app] PlatformException: El llavero está bloqueado.");
            break;
        case 5:
            // The request timeout is cut to 100 ms while SignIn is held for 400 ms, so the sign-in
            // times out; the log shows the limit as 0.1 s.
            Plazos::actuales().peticion = std::chrono::milliseconds(100);
            servicio().programar("/api/account/SignIn", Percance::retraso(400));
            QTest::ignoreMessage(QtDebugMsg, "[app] TimeoutException: La llamada a /api/account/SignIn pasó de 0.1 s.");
            break;
        }
        const bool entro = esperar(sesion_->arrancar());
        QCOMPARE(entro, caso == 3); // a broken configuration only keeps the built-in one
        if (caso == 3)
            QVERIFY(!sesion_->configuracion().ofreceRegistro());
        if (caso == 1 || caso == 2)
            QVERIFY(!rutas().contains("/api/config"));
        // In none of the six cases does a failed start delete or rewrite the stored credentials,
        // so the next start can try again.
        QCOMPARE(almacen_->valores, guardado); // the credentials stay
    }

    // Wrong credentials return the service's message and change nothing. Right ones return
    // nullopt, emit cambio once, take the requested organization 22 and store all three values,
    // with the id stored as text.
    void entrar()
    {
        esperar(sesion_->arrancar());
        QSignalSpy cambio(sesion_.get(), &Sesion::cambio);
        QCOMPARE(esperar(sesion_->entrar("x@correo.ec", "y", std::nullopt)),
                 QStringLiteral("El correo o la contraseña no son correctos."));
        QCOMPARE(cambio.count(), 0);
        QVERIFY(almacen_->operaciones.isEmpty());

        QCOMPARE(esperar(sesion_->entrar(kUsuario, kClaveDeUsuario, 22)), std::nullopt);
        QCOMPARE(cambio.count(), 1);
        QCOMPARE(Session::current().organization.id, 22);
        QCOMPARE(almacen_->valores.value("User"), kUsuario);
        QCOMPARE(almacen_->valores.value("Password"), kClaveDeUsuario);
        QCOMPARE(almacen_->valores.value("OrganizationId"), QStringLiteral("22"));

        // A refusal without messages is an empty text, not a sign-in.
        servicio().programar("/api/account/SignIn", Percance::conCuerpo(R"({"Data":{"AuthToken":""}})"));
        QCOMPARE(esperar(sesion_->entrar(kUsuario, kClaveDeUsuario, 22)), QString());
    }

    // The user is signed in by then: a failing keyring is logged, not a failed sign-in.
    void entrarSinLlavero()
    {
        esperar(sesion_->arrancar());
        // Set after arrancar, so only the write at sign-in fails.
        almacen_->fallarAlEscribir = true;
        QSignalSpy cambio(sesion_.get(), &Sesion::cambio);
        QTest::ignoreMessage(QtDebugMsg, "[app] PlatformException: El llavero está bloqueado.");
        QCOMPARE(esperar(sesion_->entrar(kUsuaria, kClaveDeUsuaria, std::nullopt)), std::nullopt);
        QVERIFY(!Session::current().authToken.isEmpty());
        QCOMPARE(cambio.count(), 1);
    }

    // A keyring that never answers (its unlock prompt has no one to answer it) is a
    // failing one once its time is up: the sign-in goes through.
    void entrarConUnLlaveroMudo()
    {
        esperar(sesion_->arrancar());
        // A 50 ms keyring deadline against a store delayed by an hour: the deadline ends the wait,
        // not the store.
        Plazos::actuales().llavero = std::chrono::milliseconds(50);
        almacen_->demora = std::chrono::hours(1);
        QTest::ignoreMessage(QtDebugMsg, "[app] PlatformException: el llavero no respondió a tiempo");
        QCOMPARE(esperar(sesion_->entrar(kUsuaria, kClaveDeUsuaria, std::nullopt)), std::nullopt);
        QVERIFY(!Session::current().authToken.isEmpty());
    }

    // Signed in for this run only, without a keyring: an expired token is renewed
    // with the credentials kept in memory, never stored.
    void renovacionSinLlavero()
    {
        esperar(sesion_->arrancar());
        almacen_->fallarAlEscribir = true;
        QTest::ignoreMessage(QtDebugMsg, "[app] PlatformException: El llavero está bloqueado.");
        QCOMPARE(esperar(sesion_->entrar(kUsuaria, kClaveDeUsuaria, 11)), std::nullopt);
        // The {} segment matches any single segment, so /api/s/a, b and c all reach this
        // session-only route.
        servicio().ruta("GET", "/api/s/{}", Acceso::sesion, [](const Peticion &) { return Respuesta::sobre(true); });
        servicio().expirarTokens();
        // The expired token is refused, renewed through SignIn with the in-memory credentials
        // including organization 11, and the repeated request returns 200, while the store stays
        // empty.
        QCOMPARE(esperar(HttpClientApi::get("/api/s/a", {.withSession = true})).statusCode, 200);
        QCOMPARE(servicio().peticionesA("/api/account/SignIn").last().cuerpoJson().entero(u"OrganizationId"), 11);
        QVERIFY(almacen_->valores.isEmpty());

        // A new password of this run is the one renewal uses; signing out forgets it.
        esperar(sesion_->claveCambiada("otra-clave"));
        // The service's account gets the same new password, so the renewal below succeeds only if
        // it sends the password given to claveCambiada.
        servicio().cuentas().buscar(kUsuaria)->clave = QStringLiteral("otra-clave");
        servicio().expirarTokens();
        QCOMPARE(esperar(HttpClientApi::get("/api/s/b", {.withSession = true})).statusCode, 200);
        esperar(sesion_->salir());
        // After sign-out, a stale token forces a renewal attempt; with no credentials left, the
        // no-op failure callback runs and the request ends in 401, showing that salir forgot the
        // password.
        Session::current().authToken = QStringLiteral("vencido");
        SessionRenewal::setOnFailed([]() -> QCoro::Task<> { co_return; });
        QCOMPARE(esperar(HttpClientApi::get("/api/s/c", {.withSession = true})).statusCode, 401);
        QVERIFY(almacen_->valores.isEmpty());
    }

    // A directory that failed at start is asked again by the next request that
    // needs the server, and the clock with it.
    void directorioQueFallaAlArrancar()
    {
        // The failed directory leaves no linked server. validar needs the server, so it asks the
        // directory again and measures the clock once before returning three entries.
        servicio().programar("/api/application/getclient", Percance::conEstado(500));
        QTest::ignoreMessage(QtDebugMsg, "[app] ApiException: ApiException(500, /api/application/getclient)");
        QVERIFY(!esperar(sesion_->arrancar()));
        QVERIFY(HttpClientApi::linkedServer().isEmpty());

        const auto empresas = esperar(sesion_->validar(kUsuario, kClaveDeUsuario));
        QVERIFY(empresas);
        QCOMPARE(empresas->size(), 3);
        QCOMPARE(HttpClientApi::linkedServer(), servicio().direccion());
        QCOMPARE(servicio().peticionesA("/api/general/GetDateTime").size(), 1);
    }

    // A clock that failed is measured again at the next request.
    void relojQueFallaAlArrancar()
    {
        servicio().programar("/api/general/GetDateTime", Percance::conEstado(500));
        QTest::ignoreMessage(QtDebugMsg, "[app] ApiException: ApiException(500, /api/general/GetDateTime)");
        esperar(sesion_->arrancar());
        // The next request (the configuration's) has it asked again, without waiting for it.
        QTRY_COMPARE(servicio().peticionesA("/api/general/GetDateTime").size(), 2);
        esperar(sesion_->validar(kUsuario, kClaveDeUsuario));
        esperar(sesion_->validar(kUsuario, kClaveDeUsuario));
        QCOMPARE(servicio().peticionesA("/api/general/GetDateTime").size(), 2); // measured, or being measured
    }

    void entradaSinOrganizacionConservaLaAnterior()
    {
        esperar(sesion_->arrancar());
        Session::current().organization.id = 99;
        // A SignIn reply without organization or email keeps the earlier organization id 99 and
        // leaves the email empty instead of failing.
        servicio().programar("/api/account/SignIn", Percance::conCuerpo(R"({"Data":{"AuthToken":"t","Name":"Ana"}})"));
        QCOMPARE(esperar(sesion_->entrar(kUsuaria, kClaveDeUsuaria, std::nullopt)), std::nullopt);
        QCOMPARE(Session::current().organization.id, 99);
        QCOMPARE(Session::current().user.email, QString());
    }

    void validarYVerificar()
    {
        esperar(sesion_->arrancar());
        const auto empresas = esperar(sesion_->validar(kUsuario, kClaveDeUsuario));
        QCOMPARE(empresas->size(), 3);
        QCOMPARE(esperar(sesion_->validar(kUsuario, "mala")), std::nullopt);
        // esperaVerificar is true for the unverified account with its own password and false for a
        // wrong one.
        QVERIFY(esperar(sesion_->esperaVerificar(kSinVerificar, kClaveSinVerificar)));
        QVERIFY(!esperar(sesion_->esperaVerificar(kUsuaria, "mala")));
    }

    // A failed delete throws out of salir before anything is cleared: the token, the preferred
    // subject and cambio stay as they were. Once deleting works, one salir clears the store, the
    // token, the organization id, both the in-memory and the chosen subject, and the name,
    // emitting cambio once.
    void salir()
    {
        guardar(kUsuaria, kClaveDeUsuaria, 11);
        QVERIFY(esperar(sesion_->arrancar()));
        materia_preferida::elegirMateria(QStringLiteral("12"));
        QSignalSpy cambio(sesion_.get(), &Sesion::cambio);

        // Deleting fails: nothing is cleared and no one is told.
        almacen_->fallarAlBorrar = true;
        QVERIFY_THROWS_EXCEPTION(ErrorDelAlmacen, esperar(sesion_->salir()));
        QVERIFY(!Session::current().authToken.isEmpty());
        QCOMPARE(materia_preferida::materiaEnMemoria(), std::optional<QString>("12"));
        QCOMPARE(cambio.count(), 0);

        almacen_->fallarAlBorrar = false;
        esperar(sesion_->salir());
        QVERIFY(almacen_->valores.isEmpty());
        QVERIFY(Session::current().authToken.isEmpty());
        QCOMPARE(Session::current().organization.id, 0);
        QVERIFY(!materia_preferida::materiaEnMemoria());
        QVERIFY(!materia_preferida::materiaElegida().valor());
        QCOMPARE(cambio.count(), 1);
        QCOMPARE(sesion_->nombre(), QString());
    }

    // With nothing stored, a changed password is not written; with stored credentials only
    // Password is replaced, and User and OrganizationId stay.
    void claveCambiada()
    {
        esperar(sesion_->claveCambiada("nueva-clave"));
        QVERIFY(almacen_->valores.isEmpty());
        guardar(kUsuaria, kClaveDeUsuaria, 11);
        esperar(sesion_->claveCambiada("nueva-clave"));
        QCOMPARE(almacen_->valores.value("Password"), QStringLiteral("nueva-clave"));
        QCOMPARE(almacen_->valores.value("OrganizationId"), QStringLiteral("11"));
        QCOMPARE(almacen_->valores.value("User"), kUsuaria);
    }

    // Three requests refused with an expired token: one renewal with the stored
    // credentials, each request repeated once.
    void renovacion()
    {
        guardar(kUsuaria, kClaveDeUsuaria, 11);
        QVERIFY(esperar(sesion_->arrancar()));
        servicio().ruta("GET", "/api/s/{}", Acceso::clienteYSesion, [](const Peticion &p) {
            return Respuesta::sobre(p.segmentos.last());
        });
        int avisos = 0;
        SessionRenewal::setOnFailed([&avisos]() -> QCoro::Task<> { ++avisos; co_return; });
        const QString viejo = Session::current().authToken;
        servicio().expirarTokens();
        // The 30 ms delay keeps SignIn in flight while b and c are refused, so they wait on the
        // same renewal instead of starting their own.
        servicio().programar("/api/account/SignIn", Percance::retraso(30));
        servicio().limpiarRegistro();

        auto a = HttpClientApi::get("/api/s/a", {.withSession = true});
        auto b = HttpClientApi::get("/api/s/b", {.withSession = true});
        auto c = HttpClientApi::get("/api/s/c", {.withSession = true});
        // QCoro tasks start when created, so all three requests are already in flight before the
        // first is awaited.
        for (auto *t : {&a, &b, &c})
            QCOMPARE(esperar(std::move(*t)).statusCode, 200);
        QCOMPARE(servicio().peticionesA("/api/account/SignIn").size(), 1);
        // Seven logged requests: three GETs refused with the expired token, one SignIn, and three
        // repeats that return 200; the failure callback never runs.
        QCOMPARE(servicio().registro().size(), 7);
        QVERIFY(Session::current().authToken != viejo);
        QCOMPARE(Session::current().organization.id, 11);
        QCOMPARE(avisos, 0);
    }

    // The renewal is refused (password changed elsewhere): the app's callback runs
    // once per waiting request and the stored credentials stay for the next start.
    void renovacionRechazada()
    {
        guardar(kUsuaria, kClaveDeUsuaria, 11);
        QVERIFY(esperar(sesion_->arrancar()));
        servicio().ruta("GET", "/api/s/{}", Acceso::sesion, [](const Peticion &) { return Respuesta::sobre(true); });
        int avisos = 0;
        // The callback also clears the session, which is why the token is empty at the end.
        SessionRenewal::setOnFailed([&avisos]() -> QCoro::Task<> {
            ++avisos;
            Session::clear();
            co_return;
        });
        servicio().expirarTokens();
        // The account's password changes only on the service, so renewal with the stored password
        // is refused.
        servicio().cuentas().buscar(kUsuaria)->clave = QStringLiteral("cambiada-en-la-web");
        servicio().programar("/api/account/SignIn", Percance::retraso(30));
        const auto guardado = almacen_->valores;

        auto a = HttpClientApi::get("/api/s/a", {.withSession = true});
        auto b = HttpClientApi::get("/api/s/b", {.withSession = true});
        auto c = HttpClientApi::get("/api/s/c", {.withSession = true});
        for (auto *t : {&a, &b, &c})
            QCOMPARE(esperar(std::move(*t)).statusCode, 401);
        QCOMPARE(servicio().peticionesA("/api/account/SignIn").size(), 2); // start-up and one renewal
        QCOMPARE(avisos, 3);
        QCOMPARE(almacen_->valores, guardado);
        QVERIFY(Session::current().authToken.isEmpty());
    }

    // Each row gives a raw name, the expected first name (its first word after trimming) and the
    // expected initial (the first letter of that word in upper case); blank and null names give
    // empty strings for both.
    void nombres_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("pila");
        QTest::addColumn<QString>("inicial");
        QTest::newRow("espacios") << "  María   José \t Salazar " << "María" << "M";
        QTest::newRow("tilde compuesta") << QString::fromUtf8("e\xCC\x81rika Paz") << QString::fromUtf8("e\xCC\x81rika") << QString::fromUtf8("E\xCC\x81");
        QTest::newRow("minúscula con tilde") << "álvaro" << "álvaro" << "Á";
        QTest::newRow("espacio duro") << QString::fromUtf8("Ana\xC2\xA0Ruiz") << "Ana" << "A";
        QTest::newRow("vacío") << "   " << "" << "";
        QTest::newRow("ninguno") << QString() << "" << "";
    }
    // Across all rows nombreGuardado emits cambio once, even for a blank name; nombre keeps the
    // inner spacing and trims only the ends.
    void nombres()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, pila);
        QFETCH(QString, inicial);
        QSignalSpy cambio(sesion_.get(), &Sesion::cambio);
        sesion_->nombreGuardado(nombre);
        QCOMPARE(cambio.count(), 1);
        QCOMPARE(sesion_->nombre(), nombre.trimmed());
        QCOMPARE(sesion_->nombreDePila(), pila);
        QCOMPARE(sesion_->inicial(), inicial);
    }
};

// Runs without a GUI application object; the session and network code need only the core event
// loop.
QTEST_GUILESS_MAIN(PruebaSesion)
#include "prueba_sesion.moc"
