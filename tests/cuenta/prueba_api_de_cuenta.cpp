// The user's own account data, the e-mail codes and the sign-up against the
// stand-in: bodies, the reading of the writes' answers, and what the service did.
#include "app_quira/proxy/cuenta/codigos.h"
#include "app_quira/proxy/cuenta/cuenta.h"
#include "app_quira/proxy/cuenta/registro.h"
#include "app_services/proxy/account.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QTest>

#include <memory>

using namespace cuentas_de_prueba;

// Each test gets a new environment and signs in as kUsuaria; the three proxies are default-built
// constants shared by every test, and each check reads back either the proxy's parsed answer or
// what the service recorded or stored.
class PruebaApiDeCuenta : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    ServicioDePrueba &servicio() { return entorno_->servicio; }
    const Cuenta cuenta_ {};
    const Codigos codigos_ {};
    const Registro registro_ {};

    // Gives the latest recorded request to a path, so it needs at least one request to that path
    // before it is called; every use here follows a call that reaches that route.
    Peticion ultima(const QString &ruta) { return servicio().peticionesA(ruta).last(); }

    void entrarComo(const QString &usuario)
    {
        // Puts a freshly issued token in the global session, which is why later requests carry an
        // AuthToken header, as informacionFiscal checks.
        Session::current().authToken = servicio().emitirToken({usuario, 11});
    }

private slots:
    void init()
    {
        // QTest runs init before every test function and every data row, so each row also starts
        // with a new environment and a signed-in session.
        entorno_ = std::make_unique<Entorno>();
        entrarComo(kUsuaria);
    }
    // Drops the environment after each test or row, before the next init builds another.
    void cleanup() { entorno_.reset(); }

    void informacionFiscal()
    {
        // On the first read the account has its e-mail but no identification, and
        // identificacionFija is false until one is saved.
        const auto leida = esperar(cuenta_.leerInformacionFiscal());
        QVERIFY(leida);
        QCOMPARE(leida->correoElectronico(), std::optional<QString>(kUsuaria));
        QVERIFY(!leida->identificacion());
        QVERIFY(!leida->identificacionFija());
        QVERIFY(ultima("/api/cliente/InformacionFiscal").cabecera("AuthToken"));

        InformacionFiscal::Datos datos = leida->datos();
        datos.identificacion = QStringLiteral("1712345678");
        datos.telefono1 = QStringLiteral("0991234567");
        // The expected body at the next check has no key for this flag, so setting it on Datos
        // changes nothing that is written.
        datos.identificacionFija = true; // never sent
        const InformacionFiscal nueva(datos);
        const Cuenta::Respuesta r = esperar(cuenta_.guardarInformacionFiscal(nueva));
        QVERIFY(r.ok);
        QCOMPARE(r.mensaje, std::optional<QString>("Tus datos fueron guardados."));
        // The body is compared byte for byte, so key order and null values matter: direccion1 was
        // never set and goes out as null.
        QCOMPARE(ultima("/api/cliente/InformacionFiscal").cuerpo,
                 QByteArray(R"({"identificacion":"1712345678","nombre1":"María José","apellido1":"Salazar Andrade",)"
                            R"("direccion1":null,"telefono1":"0991234567","correoElectronico":"maria.salazar@salazarasociados.ec"})"));
        // Saving another field keeps the name the session has: the profile's names
        // and surnames are the session's name.
        const AccountResult entrada {kUsuaria, kClaveDeUsuaria, std::nullopt};
        QCOMPARE(esperar(Account::signIn(entrada)).data()->name(), std::optional<QString>("María José Salazar Andrade"));
        // Once saved, the identification reads back and is marked fixed, which is why the next
        // write with another number is refused.
        const auto otraVez = esperar(cuenta_.leerInformacionFiscal());
        QCOMPARE(otraVez->identificacion(), std::optional<QString>("1712345678"));
        QVERIFY(otraVez->identificacionFija());

        // A refused write: ok false, the service's text.
        datos.identificacion = QStringLiteral("0101010101");
        // The same data with a different identification, after it became fixed: ok is false and
        // the message begins with the service's own text.
        const Cuenta::Respuesta rechazo = esperar(cuenta_.guardarInformacionFiscal(InformacionFiscal(datos)));
        QVERIFY(!rechazo.ok);
        QVERIFY(rechazo.mensaje->startsWith(u"La identificación ya no se puede cambiar"));
    }

    // A cédula has ten digits and a RUC thirteen, and nothing after them.
    void identificacionQueSeGuarda_data()
    {
        QTest::addColumn<QString>("identificacion");
        QTest::addColumn<bool>("ok");
        QTest::newRow("cédula") << "1712345678" << true;
        QTest::newRow("RUC") << "1712345678001" << true;
        QTest::newRow("nueve dígitos") << "171234567" << false;
        // A trailing newline or CRLF makes the value fail, so the identification is not trimmed
        // before its length is checked, unlike the e-mail in correoDelAlta.
        QTest::newRow("y un salto") << "1712345678\n" << false;
        QTest::newRow("y un retorno") << "1712345678\r\n" << false;
        QTest::newRow("salto en medio") << "17123\n45678" << false;
    }
    void identificacionQueSeGuarda()
    {
        QFETCH(QString, identificacion);
        QFETCH(bool, ok);
        // Starts from the stored data so that only the identification differs from what the
        // service already holds.
        InformacionFiscal::Datos datos = esperar(cuenta_.leerInformacionFiscal())->datos();
        datos.identificacion = identificacion;
        const Cuenta::Respuesta r = esperar(cuenta_.guardarInformacionFiscal(InformacionFiscal(datos)));
        QCOMPARE(r.ok, ok);
        if (!ok)
            QCOMPARE(r.mensaje, std::optional<QString>("La identificación debe tener 10 dígitos (cédula) o 13 (RUC)."));
        // A refused value leaves no identification stored, and an accepted one reads back exactly
        // as sent; for example, nine digits gives ok false, the fixed message and still nullopt.
        QCOMPARE(esperar(cuenta_.leerInformacionFiscal())->identificacion(),
                 ok ? std::optional<QString>(identificacion) : std::nullopt);
    }

    void leerInformacionFiscalNoFalla_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        // An error message (MessageType 1) alongside usable Data still counts as a failed read.
        QTest::newRow("mensaje de error") << 200 << QByteArray(R"({"Messages":[{"TextMessage":"No","MessageType":1}],"Data":{"Nombre1":"A"}})");
        QTest::newRow("estado 500") << 500 << QByteArray("{}");
        QTest::newRow("tipo erróneo") << 200 << QByteArray(R"({"Data":{"Nombre1":7}})");
    }
    void leerInformacionFiscalNoFalla()
    {
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        Percance p = Percance::conCuerpo(cuerpo);
        p.estado = estado;
        servicio().programar("/api/cliente/InformacionFiscal", p);
        // ignoreMessage both keeps the expected debug line out of the output and makes the test
        // fail if that line is never logged.
        if (estado == 500)
            QTest::ignoreMessage(QtDebugMsg, "[app] ApiException: ApiException(500, /api/cliente/InformacionFiscal)");
        // Only the wrong-type row's body contains "7", so this picks the row whose parsing failure
        // is logged as a TypeError.
        if (cuerpo.contains("7"))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[app\\] TypeError: \"Nombre1\""));
        // For every row the read yields an empty result instead of throwing.
        QVERIFY(!esperar(cuenta_.leerInformacionFiscal()));
    }

    // How a write's answer reads: the non-empty texts one per line, ok only for a boolean true.
    void respuestaDeLasEscrituras_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("ok");
        // Messages of type 0 and 4 do not stop ok, and the empty text is dropped from the message.
        QTest::newRow("un texto y uno vacío")
            << QByteArray(R"({"Messages":[{"TextMessage":"Listo","MessageType":0},{"TextMessage":"","MessageType":4}],"Data":true})")
            << "Listo" << true;
        // "true" written as a string is not a boolean, so ok is false; with no messages there is
        // no text, which shows here as "none".
        QTest::newRow("verdadero escrito como texto") << QByteArray(R"({"Data":"true"})") << "none" << false;
        // Types 1 and 2 make ok false even with Data true, and both texts are kept, joined by a
        // newline.
        QTest::newRow("error aunque diga verdadero")
            << QByteArray(R"({"Messages":[{"TextMessage":"Uno","MessageType":1},{"TextMessage":"Dos","MessageType":2}],"Data":true})")
            << "Uno\nDos" << false;
        // No Data and an empty Messages list: no text and ok false.
        QTest::newRow("sin datos") << QByteArray(R"({"Messages":[]})") << "none" << false;
    }
    void respuestaDeLasEscrituras()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, mensaje);
        QFETCH(bool, ok);
        servicio().programar("/api/auth/password", Percance::conCuerpo(cuerpo));
        // The passwords passed don't matter here: the scheduled body alone decides the answer.
        const Cuenta::Respuesta r = esperar(cuenta_.cambiarClave("a", "b", "b"));
        QCOMPARE(r.mensaje.value_or(QStringLiteral("none")), mensaje);
        QCOMPARE(r.ok, ok);
    }

    void cambiarClaveYEliminar()
    {
        // A wrong current password is refused, yet the request body still carries all three
        // fields.
        const Cuenta::Respuesta mala = esperar(cuenta_.cambiarClave("otra", "Nueva-clave-1", "Nueva-clave-1"));
        QVERIFY(!mala.ok);
        QCOMPARE(ultima("/api/auth/password").cuerpo,
                 QByteArray(R"({"currentPassword":"otra","newPassword":"Nueva-clave-1","confirmNewPassword":"Nueva-clave-1"})"));
        QVERIFY(esperar(cuenta_.cambiarClave(kClaveDeUsuaria, "Nueva-clave-1", "Nueva-clave-1")).ok);
        // Checks the password the service stored, not just the reply.
        QCOMPARE(servicio().cuentas().buscar(kUsuaria)->clave, "Nueva-clave-1");

        // The signed-in session cannot delete another user's account: ok is false.
        QVERIFY(!esperar(cuenta_.eliminar(kUsuario)).ok); // someone else's
        const Cuenta::Respuesta eliminada = esperar(cuenta_.eliminar(kUsuaria));
        QVERIFY(eliminada.ok);
        // The deletion body carries only the user name.
        QCOMPARE(ultima("/api/quira/cuenta/Eliminar").cuerpo, QStringLiteral(R"({"usuario":"%1"})").arg(kUsuaria).toUtf8());
        QVERIFY(!servicio().cuentas().buscar(kUsuaria));
        // A forced 500 makes eliminar throw ApiException, whereas a refusal comes back as a
        // Respuesta with ok false.
        servicio().programar("/api/quira/cuenta/Eliminar", Percance::conEstado(500));
        QVERIFY_THROWS_EXCEPTION(ApiException, esperar(cuenta_.eliminar(kUsuaria)));
    }

    void verificarElCorreo()
    {
        // Asks for a code for an unverified account while the session holds a token; the request
        // carries ClientSecret and no AuthToken.
        const auto pedido = esperar(codigos_.pedirCodigoDeVerificacion(kSinVerificar));
        QVERIFY(pedido.isValid());
        const Peticion enviada = ultima("/api/account/email-verification/request");
        QCOMPARE(enviada.cuerpo, QStringLiteral(R"({"Email":"%1"})").arg(kSinVerificar).toUtf8());
        QVERIFY(enviada.cabecera("ClientSecret"));
        QVERIFY(!enviada.cabecera("AuthToken"));

        QVERIFY(esperar(codigos_.verificarElCorreo(kSinVerificar, "000000")).hasErrors());
        // Reads the issued code straight from the service's account record, so the test needs no
        // mail.
        const QString codigo = servicio().cuentas().buscar(kSinVerificar)->codigoDeVerificacion;
        const auto hecho = esperar(codigos_.verificarElCorreo(kSinVerificar, codigo));
        QVERIFY(hecho.isValid());
        QCOMPARE(ultima("/api/account/email-verification/execute").cuerpo,
                 QStringLiteral(R"({"Email":"%1","Codigo":"%2"})").arg(kSinVerificar, codigo).toUtf8());
        QVERIFY(servicio().cuentas().buscar(kSinVerificar)->verificada);
        const AccountResult entrada {kSinVerificar, kClaveSinVerificar, std::nullopt};
        // Signing in with the now-verified account succeeds.
        QVERIFY(!esperar(Account::signIn(entrada)).hasErrors());
    }

    void demasiadosCodigos()
    {
        // The three requests' results are ignored; they only use up what the service allows before
        // the fourth.
        for (int i = 0; i < 3; ++i)
            esperar(codigos_.pedirCodigoDeVerificacion(kSinVerificar));
        try {
            esperar(codigos_.pedirCodigoDeVerificacion(kSinVerificar));
            // Reached only when the fourth request does not throw.
            QFAIL("se esperaba 429");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), 429);
        }
    }

    void recuperarLaContrasena()
    {
        // The recovery is for kUsuario, not for the signed-in account.
        QVERIFY(esperar(codigos_.pedirCodigoDeRecuperacion(kUsuario)).isValid());
        QCOMPARE(ultima("/api/account/RequestPasswordRecovery").cuerpo, QStringLiteral(R"({"Email":"%1"})").arg(kUsuario).toUtf8());
        const QString codigo = servicio().cuentas().buscar(kUsuario)->codigoDeRecuperacion;
        QVERIFY(esperar(codigos_.cambiarLaContrasena(kUsuario, codigo, "Otra-clave-22", "Otra-clave-22")).isValid());
        QCOMPARE(servicio().cuentas().buscar(kUsuario)->clave, "Otra-clave-22");
    }

    void crearCuenta()
    {
        // The body also carries VerificarCorreo true, which is not one of the call's arguments.
        const auto alta = esperar(registro_.crear("Paula Andrade", "paula.andrade@correo.ec", "Clave-segura-9", true));
        const Peticion enviada = ultima("/api/usuario/Registro");
        QCOMPARE(enviada.cuerpo,
                 QByteArray(R"({"Nombre":"Paula Andrade","Email":"paula.andrade@correo.ec","Contrasena":"Clave-segura-9",)"
                            R"("AceptaTerminos":true,"VerificarCorreo":true})"));
        // Sign-up goes out with ClientId and without the session's AuthToken.
        QVERIFY(enviada.cabecera("ClientId") && !enviada.cabecera("AuthToken"));
        QVERIFY(alta.isValid());
        QVERIFY(alta.data()->porVerificar);
        QCOMPARE(alta.data()->usuario, "paula.andrade@correo.ec");
        // The new user waits for the code before signing in.
        const CuentaDePrueba *nueva = servicio().cuentas().buscar("paula.andrade@correo.ec");
        QVERIFY(nueva && !nueva->verificada);

        // Signing up again with the same address gives errors and no data.
        const auto repetida = esperar(registro_.crear("Paula Andrade", "paula.andrade@correo.ec", "Clave-segura-9", true));
        QVERIFY(repetida.hasErrors());
        QVERIFY(!repetida.data());
        // The same call with false as its last argument is refused.
        QVERIFY(esperar(registro_.crear("Paula", "otra@correo.ec", "Clave-segura-9", false)).hasErrors());
    }

    // The address is taken without the blanks around it, and refused with a line break inside.
    void correoDelAlta_data()
    {
        QTest::addColumn<QString>("correo");
        QTest::addColumn<bool>("valido");
        QTest::newRow("válido") << "paula@correo.ec" << true;
        // Blanks around the address are trimmed, so a trailing newline or CRLF is still accepted
        // and the account is stored under the trimmed address.
        QTest::newRow("y un salto") << "paula@correo.ec\n" << true;
        QTest::newRow("y un retorno") << "paula@correo.ec\r\n" << true;
        QTest::newRow("salto en medio") << "paula@correo\n.ec" << false;
    }
    void correoDelAlta()
    {
        QFETCH(QString, correo);
        QFETCH(bool, valido);
        const auto alta = esperar(registro_.crear("Paula Andrade", correo, "Clave-segura-9", true));
        QCOMPARE(alta.isValid(), valido);
        // Looks the account up by the trimmed address, so accepted rows must be stored without
        // their trailing breaks.
        QCOMPARE(servicio().cuentas().buscar(correo.trimmed()) != nullptr, valido);
    }

    void datosDelAlta_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("alta"); // "usuario/porVerificar" or none
        // An answer without Usuario gives no result, even with PorVerificar set.
        QTest::newRow("sin usuario") << QByteArray(R"({"Data":{"PorVerificar":true}})") << "none";
        QTest::newRow("usuario numérico") << QByteArray(R"({"Data":{"Usuario":5}})") << "none";
        // A missing PorVerificar reads as false, not as a failure.
        QTest::newRow("sin PorVerificar") << QByteArray(R"({"Data":{"Usuario":"a@b.ec"}})") << "a@b.ec/false";
        QTest::newRow("datos que no son objeto") << QByteArray(R"({"Data":true})") << "none";
    }
    void datosDelAlta()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, alta);
        servicio().programar("/api/usuario/Registro", Percance::conCuerpo(cuerpo));
        const auto r = esperar(registro_.crear("A", "a@b.ec", "x", true));
        // Folds the result into one string, so a single comparison checks the user, the flag and
        // whether there is any result at all.
        QCOMPARE(r.data() ? r.data()->usuario + (r.data()->porVerificar ? "/true" : "/false") : QStringLiteral("none"), alta);
    }
};

// The tests touch only the account proxies, so they run under a core application without widgets.
QTEST_GUILESS_MAIN(PruebaApiDeCuenta)
#include "prueba_api_de_cuenta.moc"
