#include "app_quira/notificadores/enlaces.h"
#include "app_quira/notificadores/notificaciones.h"
#include "app_quira/main/quira_app.h"
#include "app_quira/pantallas/barra_inferior.h"
#include "app_quira/pantallas/acceso/acceso_page.h"
#include "app_quira/pantallas/bienvenida.h"
#include "app_quira/pantallas/chat/pantalla/chat_page.h"
#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/chat/pantalla/piezas_del_chat.h"
#include "app_quira/pantallas/chat/permiso_de_ia.h"
#include "app_quira/pantallas/inicio.h"
#include "app_quira/pantallas/perfil/formularios_de_cuenta.h"
#include "app_quira/pantallas/perfil/perfil_page.h"
#include "app_quira/pantallas/principal.h"
#include "app_quira/pantallas/radar/avisos_page.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/aviso_de_fallo.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/sesion/sesion.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace cuentas_de_prueba;

// The root against the stand-in: the start chooses between the welcome screen and the
// main screen, a failed renewal and a sign-out go back to the welcome screen, and a
// radar link of the start opens the radar tab.
class PruebaRaiz : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::shared_ptr<AlmacenEnMemoria> almacen_;
    std::unique_ptr<Sesion> sesion_;
    std::unique_ptr<QuiraApp> app_;

    void guardar()
    {
        almacen_->valores = {{"User", kUsuaria}, {"Password", kClaveDeUsuaria}, {"OrganizationId", "11"}};
    }
    // Starts the app and waits for its first screen.
    Navegador &arrancar(const QString &ruta = QStringLiteral("/"))
    {
        app_ = std::make_unique<QuiraApp>(*sesion_, ruta);
        QSignalSpy arranco(app_.get(), &QuiraApp::arranco);
        app_->resize(1280, 832);
        app_->show();
        // The splash, until the session has started.
        if (!app_->navegador().cima()->findChild<QWidget *>(QStringLiteral("arrancando")))
            qFatal("sin la pantalla de arranque");
        if (!arranco.wait(5000))
            qFatal("la aplicación no arrancó");
        return app_->navegador();
    }
    template <typename T>
    static T *en(Navegador &n, int i)
    {
        return n.widget(i)->findChild<T *>();
    }
    // Signs in from the welcome screen, choosing `empresa` when the user has several.
    void entrarDesdeLaBienvenida(Navegador &n, const QString &usuario, const QString &clave,
                                 const QString &empresa = QString())
    {
        en<BienvenidaPage>(n, 0)->entrar()->tocar();
        QWidget *acceso = n.cima();
        buscar::campo(acceso, QStringLiteral("Correo o usuario"))->setText(usuario);
        buscar::campo(acceso, QStringLiteral("Contraseña"))->setText(clave);
        buscar::boton(acceso, QStringLiteral("Iniciar sesión"))->tocar();
        if (!empresa.isEmpty()) {
            QVERIFY(buscar::esperarQue([&] { return buscar::boton(acceso, empresa) != nullptr; }));
            buscar::boton(acceso, empresa)->tocar();
        }
        QVERIFY(buscar::esperarQue([&] { return en<PrincipalPage>(n, 0) != nullptr; }));
    }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        HttpClientApi::setLinkedServer(QString());
        almacen_ = std::make_shared<AlmacenEnMemoria>();
        sesion_ = std::make_unique<Sesion>(CredentialsService(almacen_));
    }
    void cleanup()
    {
        app_.reset();
        sesion_.reset();
        entorno_.reset();
        enlaces::enlacePendiente().poner(std::nullopt);
    }

    void sinCredencialesLaBienvenida()
    {
        Navegador &n = arrancar();
        QCOMPARE(n.count(), 1);
        auto *bienvenida = en<BienvenidaPage>(n, 0);
        QVERIFY(bienvenida);
        // The service's configuration, read at start, offers sign-up.
        QVERIFY(bienvenida->crearCuenta());

        // Sign-in is pushed above the welcome screen, and its way back pops it.
        bienvenida->entrar()->tocar();
        QCOMPARE(n.count(), 2);
        QVERIFY(n.cima()->findChild<AccesoPage *>());
        buscar::boton(n.cima(), QStringLiteral("← Volver al inicio"))->tocar();
        QCOMPARE(n.count(), 1);
        bienvenida->crearCuenta()->tocar();
        QCOMPARE(n.count(), 2);
        QVERIFY(n.cima()->findChild<AccesoPage *>()->creando());
    }

    void conCredencialesLaPantallaPrincipal()
    {
        guardar();
        Navegador &n = arrancar();
        QCOMPARE(n.count(), 1);
        auto *principal = en<PrincipalPage>(n, 0);
        QVERIFY(principal);
        QCOMPARE(principal->puesto(), principal::Destino::inicio);
        QVERIFY(principal->abierto(principal::Destino::inicio));
        QVERIFY(!principal->abierto(principal::Destino::chat));
        // The dot of the radar: the demo account has movements not seen yet.
        QTRY_VERIFY(principal->radarSinRevisar());
        QVERIFY(principal->findChild<BarraInferior *>()->conPunto());
        QCOMPARE(entorno_->servicio.peticionesA("/api/radar/tablero").size(), 1);
        // A notice of the radar before its tab is built asks again.
        notificaciones::avisoDelRadar().poner(notificaciones::avisoDelRadar().valor() + 1);
        QTRY_COMPARE(entorno_->servicio.peticionesA("/api/radar/tablero").size(), 2);
    }

    void radarQueFalla()
    {
        // The failure is handled once it is logged: the test waits for the line, not for a time.
        static QtMessageHandler previo = nullptr;
        static bool anotado = false;
        anotado = false;
        previo = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &donde, const QString &texto) {
            anotado = anotado || texto.contains(QLatin1String("/api/radar/tablero"));
            previo(tipo, donde, texto);
        });
        guardar();
        entorno_->servicio.programar("/api/radar/tablero", Percance::conEstado(500));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[app\\] ApiException: .*/api/radar/tablero"));
        Navegador &n = arrancar();
        auto *principal = en<PrincipalPage>(n, 0);
        QTRY_VERIFY(anotado);
        qInstallMessageHandler(previo);
        QVERIFY(!principal->radarSinRevisar());
    }

    void renovacionFallida()
    {
        guardar();
        entorno_->servicio.ruta("GET", "/api/prueba", Acceso::sesion,
                                [](const Peticion &) { return Respuesta::sobre(ValorJson(true)); });
        Navegador &n = arrancar();
        QVERIFY(en<PrincipalPage>(n, 0));

        // The password changed elsewhere: the renewal is refused.
        almacen_->valores[QStringLiteral("Password")] = QStringLiteral("otra");
        const auto guardado = almacen_->valores;
        entorno_->servicio.expirarTokens();
        const RespuestaHttp rechazo = esperar(HttpClientApi::get("/api/prueba", {.withSession = true}));
        QCOMPARE(rechazo.statusCode, 401);
        QCOMPARE(n.count(), 1);
        QVERIFY(en<BienvenidaPage>(n, 0));
        QVERIFY(Session::current().authToken.isNull());
        QCOMPARE(almacen_->valores, guardado);

        // Again while the welcome screen is shown, after the sign-in page was pushed.
        en<BienvenidaPage>(n, 0)->entrar()->tocar();
        QCOMPARE(n.count(), 2);
        esperar(SessionRenewal::notifyFailed());
        QCOMPARE(n.count(), 1);
        QVERIFY(en<BienvenidaPage>(n, 0));
    }

    // The session ends under the lawyer as they ask the assistant, in the chat's composer
    // or from the home screen's box: the token has expired and the password was changed
    // elsewhere, so its renewal is refused, found by the consent's read, by its acceptance
    // or by the question itself. The welcome screen says why, and signing in again as the
    // same user takes them back to the chat, on its conversation, with what they asked in
    // the composer; another user finds none of it, and a sign-out keeps nothing.
    void sesionTerminadaGuardaLoEscrito_data()
    {
        QTest::addColumn<bool>("desdeElInicio");
        QTest::addColumn<QString>("momento"); // "leer", "aceptar" (the consent) or "preguntar"
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("empresa");
        QTest::newRow("al leer el permiso") << false << "leer" << kUsuaria << kClaveDeUsuaria << QString();
        QTest::newRow("al aceptar el permiso") << false << "aceptar" << kUsuaria << kClaveDeUsuaria << QString();
        QTest::newRow("al enviar la pregunta") << false << "preguntar" << kUsuaria << kClaveDeUsuaria << QString();
        QTest::newRow("otra persona") << false << "leer" << kUsuario << kClaveDeUsuario
                                      << QStringLiteral("Cevallos Ruiz Abogados");
        QTest::newRow("desde el inicio, al leer el permiso") << true << "leer" << kUsuaria << kClaveDeUsuaria << QString();
        QTest::newRow("desde el inicio, al aceptar el permiso")
            << true << "aceptar" << kUsuaria << kClaveDeUsuaria << QString();
        QTest::newRow("desde el inicio, al enviar la pregunta")
            << true << "preguntar" << kUsuaria << kClaveDeUsuaria << QString();
    }
    void sesionTerminadaGuardaLoEscrito()
    {
        QFETCH(bool, desdeElInicio);
        QFETCH(QString, momento);
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QString, empresa);
        const QString pregunta = QStringLiteral("¿Y si el despido fue verbal?");
        guardar();
        Navegador &n = arrancar();
        auto *principal = en<PrincipalPage>(n, 0);
        // The consent as the service holds it, unknown to the app.
        PermisoDeIa::olvidar();
        QCOMPARE(esperar(Chat().guardarPermiso(momento == u"preguntar")), momento == u"preguntar");
        if (momento == u"preguntar")
            QVERIFY(esperar(permiso_de_ia::conPermisoDeIa(principal)));
        const auto expirar = [&] {
            almacen_->valores[QStringLiteral("Password")] = QStringLiteral("otra");
            entorno_->servicio.expirarTokens();
        };

        std::optional<qint64> conversacion;
        std::function<void()> preguntar;
        if (desdeElInicio) {
            inicio::CajaDeConsulta *caja = principal->findChild<InicioPage *>()->caja();
            QTest::keyClicks(caja->campo(), pregunta);
            preguntar = [caja] { caja->enviar()->tocar(); };
        } else {
            principal->ir(principal::Destino::chat);
            auto *chat = principal->findChild<ChatPage *>();
            QVERIFY(buscar::esperarQue([&] { return !chat->estado().conversaciones().isEmpty(); }));
            conversacion = chat->estado().conversaciones().first().idConversacion();
            esperar(chat->estado().abrir(*conversacion));
            QCOMPARE(chat->estado().idConversacion(), conversacion);
            QTest::keyClicks(chat->escribir()->campo(), pregunta);
            preguntar = [chat] { QTest::keyClick(chat->escribir()->campo(), Qt::Key_Return); };
        }
        if (momento == u"aceptar") {
            preguntar();
            QVERIFY(buscar::esperarQue([&] { return Hoja::sobre(app_.get()) != nullptr; }));
            expirar();
            buscar::botonDe<BotonDeCuenta>(Hoja::sobre(app_.get()), QStringLiteral("Acepto"))->tocar();
        } else {
            expirar();
            preguntar();
        }
        const QPointer<ChatPage> viva(principal->findChild<ChatPage *>());
        QVERIFY(viva);
        QVERIFY(buscar::esperarQue([&] { return en<BienvenidaPage>(n, 0) != nullptr; }));
        QCOMPARE(n.count(), 1);
        QVERIFY(Session::current().authToken.isNull());
        AvisoDeFallo *aviso = en<BienvenidaPage>(n, 0)->aviso();
        QVERIFY(aviso);
        QCOMPARE(aviso->texto(), QStringLiteral("Tu sesión terminó. Vuelve a iniciar sesión."));
        QCOMPARE(buscar::vozDe(aviso), aviso->texto());
        QCOMPARE(app_->focusWidget(), static_cast<QWidget *>(aviso));
        // Nothing of the chat is left over the welcome screen, its consent sheet neither.
        QTRY_VERIFY(!viva);
        QVERIFY(!Hoja::sobre(app_.get()));

        entrarDesdeLaBienvenida(n, usuario, clave, empresa);
        auto *despues = en<PrincipalPage>(n, 0);
        if (usuario != kUsuaria) {
            QCOMPARE(despues->puesto(), principal::Destino::inicio);
            QCOMPARE(despues->chatAbierto().conversacion, std::nullopt);
            QCOMPARE(despues->chatAbierto().borrador, QString());
            return;
        }
        QCOMPARE(despues->puesto(), principal::Destino::chat);
        auto *retomado = despues->findChild<ChatPage *>();
        QCOMPARE(retomado->escribir()->campo()->text(), pregunta);
        if (conversacion)
            QVERIFY(buscar::esperarQue([&] { return retomado->estado().idConversacion() == conversacion; }));
        QTRY_COMPARE(app_->focusWidget(), static_cast<QWidget *>(retomado->escribir()->campo()));

        // Signed out, nothing is kept and nothing is said.
        esperar(sesion_->salir());
        emit despues->salir();
        QVERIFY(!en<BienvenidaPage>(n, 0)->aviso());
        entrarDesdeLaBienvenida(n, usuario, clave);
        QCOMPARE(en<PrincipalPage>(n, 0)->puesto(), principal::Destino::inicio);
        QCOMPARE(en<PrincipalPage>(n, 0)->chatAbierto().borrador, QString());
    }

    void cerrarSesionVuelveALaBienvenida()
    {
        guardar();
        Navegador &n = arrancar();
        auto *principal = en<PrincipalPage>(n, 0);
        principal->ir(principal::Destino::perfil);
        Navegador *cuenta = principal->navegador(principal::Destino::perfil);
        QVERIFY(cuenta);
        auto *perfil = principal->findChild<PerfilPage *>();
        QVERIFY(perfil);
        const auto tocar = [](QWidget *dentro, const QString &etiqueta) {
            Pulsable *p = buscar::boton(dentro, etiqueta);
            return p && (p->tocar(), true);
        };

        // The alert settings on the account's own stack, and back.
        QVERIFY(tocar(perfil, QStringLiteral("Notificaciones")));
        QCOMPARE(cuenta->count(), 2);
        QVERIFY(cuenta->cima()->findChild<AvisosPage *>());
        QCOMPARE(cuenta->cima()->findChild<CabeceraDeDetalle *>()->etiqueta(), QStringLiteral("Mi cuenta"));
        cuenta->cima()->findChild<CabeceraDeDetalle *>()->volver()->tocar();
        QTRY_COMPARE(cuenta->count(), 1);

        QVERIFY(tocar(perfil, QStringLiteral("Cerrar sesión")));
        Hoja *hoja = Hoja::sobre(hoja::anfitrionDe(perfil));
        QVERIFY(hoja);
        BotonDeCuenta *cerrar = buscar::botonDe<BotonDeCuenta>(hoja, QStringLiteral("Cerrar sesión"));
        QVERIFY(cerrar);
        cerrar->tocar();
        QTRY_VERIFY(en<BienvenidaPage>(n, 0));
        QCOMPARE(n.count(), 1);
        QVERIFY(Session::current().authToken.isNull());
        QVERIFY(almacen_->valores.isEmpty());
    }

    void enlaceAlRadarDelArranque()
    {
        guardar();
        Navegador &n = arrancar(QStringLiteral("radar/avisos"));
        auto *principal = en<PrincipalPage>(n, 0);
        QVERIFY(principal);
        QCOMPARE(principal->puesto(), principal::Destino::radar);
        QVERIFY(principal->abierto(principal::Destino::inicio));
        QVERIFY(principal->abierto(principal::Destino::radar));
        QCOMPARE(enlaces::enlacePendiente().valor(), EnlaceDelRadar{.avisos = true});
    }

    void enlaceQueEsperaLaEntrada()
    {
        // Signed out, the link waits through the welcome screen.
        Navegador &n = arrancar();
        QuiraApp::atender(QStringLiteral("https://quira.ec/radar/causa/17230-2023-01234"));
        QVERIFY(en<BienvenidaPage>(n, 0));
        QCOMPARE(enlaces::enlacePendiente().valor()->causa, QStringLiteral("17230-2023-01234"));
        PrincipalPage despues(*sesion_, principal::Destino::inicio);
        QCOMPARE(despues.puesto(), principal::Destino::radar);
        // Its look at the radar is refused, without a session (on a busy machine the
        // screen's waiting cap may pass first and ask once more).
        QTRY_VERIFY(!entorno_->servicio.peticionesA("/api/radar/tablero").isEmpty());
        QTest::qWait(20);
    }
};

QTEST_MAIN(PruebaRaiz)
#include "prueba_raiz.moc"
