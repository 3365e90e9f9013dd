// The access screen and its code steps against the stand-in: what is sent, what
// is shown, and where each answer leads.
#include "app_quira/marca/iconos.h"
#include "app_quira/pantallas/acceso/acceso_page.h"
#include "app_quira/pantallas/codigo_por_correo/recuperar_contrasena.h"
#include "app_quira/pantallas/codigo_por_correo/verificar_correo.h"
#include "app_quira/piezas/aviso_de_fallo.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tema.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/focos_vistos.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace cuentas_de_prueba;

using buscar::visible;
using buscar::boton;
using buscar::campo;
using buscar::esperarQue;

namespace {

// Finds the first visible failure notice with text, or returns an empty string when there is none,
// so tests can poll until one appears.
QString avisoDeFallo(QWidget *raiz)
{
    AvisoDeFallo *a = visible<AvisoDeFallo>(raiz, [](AvisoDeFallo *a) { return !a->texto().isEmpty(); });
    return a ? a->texto() : QString();
}

// The red status line: its text and icon.
std::pair<QString, QString> avisoRojo(QWidget *raiz)
{
    // The notice is found by its object name. Its text is read from the accessible name, which is
    // what a screen reader speaks, and its icon from the "icono" property of its child named
    // "icono". An empty pair means no notice is visible.
    QWidget *a = visible<QWidget>(raiz, [](QWidget *w) { return w->objectName() == u"aviso"; });
    if (!a)
        return {};
    return {a->accessibleName(), a->findChild<QWidget *>(QStringLiteral("icono"))->property("icono").toString()};
}

// Whether a screen reader hears the control as disabled.
bool desactivado(QWidget *w)
{
    // This is the disabled state that assistive tools see. Tests pair it with an empty onTap(), so
    // that a control is shown to be both inert and announced as such.
    return QAccessible::queryAccessibleInterface(w)->state().disabled;
}

} // namespace

class PruebaAcceso : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // Rebuilt by abrir with a fresh in-memory credential store, so no stored credentials carry
    // over from one page to the next.
    std::unique_ptr<Sesion> sesion_;
    std::unique_ptr<VentanaDePrueba> ventana_;
    // Set by abrir to the page inside ventana_; it is replaced only when abrir runs again.
    AccesoPage *pagina_ = nullptr;
    // Counts of the page's haEntrado and pideVolver signals, zeroed in init.
    int entradas_ = 0;
    int vueltas_ = 0;
    // Addresses that QDesktopServices routes to the abrir(QUrl) slot while teclado has the
    // handlers installed.
    QList<QUrl> abiertas_;

    // The test environment's service, which records each request by path and can be given a
    // scripted reply for a path.
    ServicioDePrueba &servicio() { return entorno_->servicio; }

    // The default configuration allows sign-up and recovery; sinAltaNiRecuperacion passes false as
    // the last flag to hide them. The window holding the old page is reset first, so that page is
    // gone before the session it was built on is replaced.
    void abrir(AppConfig configuracion = AppConfig(true, "USER", true), bool crear = false, QSize tamano = {520, 900})
    {
        ventana_.reset();
        sesion_ = std::make_unique<Sesion>(CredentialsService(std::make_shared<AlmacenEnMemoria>()), configuracion);
        pagina_ = new AccesoPage(*sesion_, crear);
        connect(pagina_, &AccesoPage::haEntrado, this, [this] { ++entradas_; });
        connect(pagina_, &AccesoPage::pideVolver, this, [this] { ++vueltas_; });
        ventana_ = std::make_unique<VentanaDePrueba>(pagina_, tamano, true);
    }
    // Sets the text directly, so no keystroke handling runs. The field is found by its label.
    void escribir(const QString &etiqueta, const QString &texto) { campo(pagina_, etiqueta)->setText(texto); }
    // Checking onTap before tapping catches a button that exists but has no action, which would
    // otherwise do nothing silently. A failed check returns only from this helper; the calling
    // test is already marked failed.
    void tocar(const QString &texto)
    {
        Pulsable *p = boton(pagina_, texto);
        QVERIFY2(p, qPrintable(texto));
        QVERIFY2(p->onTap(), qPrintable(texto + " sin acción"));
        p->tocar();
    }
    void entrarCon(const QString &usuario, const QString &clave)
    {
        escribir("Correo o usuario", usuario);
        escribir("Contraseña", clave);
        tocar("Iniciar sesión");
    }

public slots:
    // The web addresses opened outside.
    void abrir(const QUrl &url) { abiertas_.append(url); }

private slots:
    // A fresh environment for every test, so scripted replies, recorded requests and account
    // changes do not carry over.
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        abiertas_.clear();
        entradas_ = vueltas_ = 0;
    }
    // Teardown runs in the reverse order of construction: the window holding the page, then the
    // session, then the environment.
    void cleanup()
    {
        ventana_.reset();
        sesion_.reset();
        entorno_.reset();
    }

    void entraConUnaEmpresaSinElegir()
    {
        abrir();
        // The user name is padded on both sides and the password has a leading space, to show
        // which of the two is trimmed.
        entrarCon("  " + kUsuaria + " ", " " + kClaveDeUsuaria);
        QVERIFY(esperarQue([&] { return !servicio().peticionesA("/api/account/Validity").isEmpty(); }));
        // The request body shows the name trimmed, the password sent exactly as typed, and no
        // company chosen yet.
        QCOMPARE(servicio().peticionesA("/api/account/Validity").first().cuerpo,
                 QStringLiteral(R"({"LogonName":"%1","Password":" %2","OrganizationId":null})")
                     .arg(kUsuaria, kClaveDeUsuaria).toUtf8());
        // The untrimmed password is refused: the stand-in's user is right, its password not.
        QVERIFY(esperarQue([&] { return !avisoDeFallo(pagina_).isEmpty(); }));
        QCOMPARE(avisoDeFallo(pagina_), QStringLiteral("El usuario o la contraseña no son correctos."));

        // With the password exact, an account with one company signs in without a choice, and
        // SignIn carries that company, 11.
        escribir("Contraseña", kClaveDeUsuaria);
        tocar("Iniciar sesión");
        QVERIFY(esperarQue([&] { return entradas_ == 1; }));
        QVERIFY(!pagina_->eligiendo());
        const Peticion entrada = servicio().peticionesA("/api/account/SignIn").last();
        QCOMPARE(entrada.cuerpoJson().entero(u"OrganizationId"), std::optional<qint64>(11));
    }

    void eligeEntreVariasEmpresas()
    {
        abrir();
        // This account has several companies, so the page switches to choosing one instead of
        // signing in.
        entrarCon(kUsuario, kClaveDeUsuario);
        QVERIFY(esperarQue([&] { return pagina_->eligiendo(); }));
        Pulsable *primera = boton(pagina_, "Cevallos Ruiz Abogados");
        QVERIFY(primera);
        QTRY_COMPARE(QApplication::focusWidget(), primera); // the first company
        tocar("Consultora Tributaria del Pacífico");
        QVERIFY(esperarQue([&] { return entradas_ == 1; }));
        // The tapped company's id, 22, is what SignIn sends.
        QCOMPARE(servicio().peticionesA("/api/account/SignIn").last().cuerpoJson().entero(u"OrganizationId"),
                 std::optional<qint64>(22));
    }

    // Thousands of companies: the first ones show at once, and more are laid out as the
    // page scrolls towards the last one built.
    void muchasEmpresas()
    {
        abrir();
        // The first .arg fills %1 with a comma for every entry but the first, and the second fills
        // both %2 with the number. Entry 2 thus becomes ,{"OrganizationId":2,"Name":"Empresa 2"}.
        QByteArray lista = "[";
        for (int i = 1; i <= 5000; ++i)
            lista += QStringLiteral(R"(%1{"OrganizationId":%2,"Name":"Empresa %2"})").arg(i > 1 ? "," : "").arg(i).toUtf8();
        servicio().programar("/api/account/GetOrganizationsByUser", Percance::conCuerpo(lista + "]"));
        entrarCon(kUsuario, kClaveDeUsuario);
        QVERIFY(esperarQue([&] { return pagina_->eligiendo(); }));
        // Buttons built so far in the page's content, which grows as the list is scrolled.
        const auto construidas = [&] { return pagina_->contenido()->findChildren<Pulsable *>().size(); };
        QTRY_VERIFY(boton(pagina_, "Empresa 1"));
        // Of 5000 companies, fewer than 200 may exist as buttons right after the list appears.
        QVERIFY2(construidas() < 200, qPrintable(QString::number(construidas())));
        auto *vista = pagina_->findChild<QScrollArea *>();
        const qsizetype antes = construidas();
        // Scrolling to the bottom is what triggers more buttons to be laid out.
        vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->maximum());
        QTRY_VERIFY(construidas() > antes);
        // The loop scrolls until "Empresa 100" has been built. Its 10000-round cap stops the test
        // from hanging if the growth stalls.
        for (int i = 0; i < 10000 && construidas() < 100; ++i) {
            vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        tocar("Empresa 100");
        QVERIFY(esperarQue([&] { return !servicio().peticionesA("/api/account/SignIn").isEmpty(); }));
        QCOMPARE(servicio().peticionesA("/api/account/SignIn").last().cuerpoJson().entero(u"OrganizationId"),
                 std::optional<qint64>(100));
    }

    // A list past any real one is refused, not read.
    void listaDeEmpresasDesmedida()
    {
        abrir();
        // The body is a valid empty array padded with 3 MiB of spaces. The generic failure, rather
        // than the no-access message that "[]" alone produces in sinEmpresasNoHayAcceso, shows
        // that the size is what is refused.
        servicio().programar("/api/account/GetOrganizationsByUser",
                             Percance::conCuerpo("[" + QByteArray(3 * 1024 * 1024, ' ') + "]"));
        entrarCon(kUsuario, kClaveDeUsuario);
        QVERIFY(esperarQue([&] { return !avisoDeFallo(pagina_).isEmpty(); }));
        QCOMPARE(avisoDeFallo(pagina_), QStringLiteral("No pudimos iniciar sesión. Vuelva a intentarlo."));
    }

    void sinEmpresasNoHayAcceso()
    {
        abrir();
        // An empty company list gives its own message; there is no choosing step and no sign-in.
        servicio().programar("/api/account/GetOrganizationsByUser", Percance::conCuerpo("[]"));
        entrarCon(kUsuaria, kClaveDeUsuaria);
        QVERIFY(esperarQue([&] { return !avisoDeFallo(pagina_).isEmpty(); }));
        QCOMPARE(avisoDeFallo(pagina_), QStringLiteral("Su cuenta no tiene acceso. Consulte con quien le dio de alta."));
        QVERIFY(!pagina_->eligiendo());
        QCOMPARE(entradas_, 0);
    }

    void falloDelServicio()
    {
        abrir();
        // A 500 status from Validity is reported as the generic sign-in failure.
        servicio().programar("/api/account/Validity", Percance::conEstado(500));
        entrarCon(kUsuaria, kClaveDeUsuaria);
        QVERIFY(esperarQue([&] { return !avisoDeFallo(pagina_).isEmpty(); }));
        QCOMPARE(avisoDeFallo(pagina_), QStringLiteral("No pudimos iniciar sesión. Vuelva a intentarlo."));
        QCOMPARE(campo(pagina_, "Correo o usuario")->text(), kUsuaria); // typed values stay
        // The notice takes the focus, so that a screen reader reads it out as an alert.
        auto *aviso = qobject_cast<AvisoDeFallo *>(QApplication::focusWidget());
        // The focus lands on the notice itself, which reports the alert role and its own text as
        // its name.
        QVERIFY(aviso);
        QCOMPARE(QAccessible::queryAccessibleInterface(aviso)->role(), QAccessible::AlertMessage);
        QCOMPARE(QAccessible::queryAccessibleInterface(aviso)->text(QAccessible::Name), avisoDeFallo(pagina_));
    }

    // The first field takes the focus; Tab and Enter go from field to field, never to
    // the scrolling view; Escape and Alt+Left go back to the welcome screen.
    void teclado()
    {
        abrir();
        QLineEdit *usuario = campo(pagina_, "Correo o usuario");
        // The first field is polled for focus, since the page takes the focus after it is shown.
        QTRY_VERIFY(usuario->hasFocus());
        // No scroll area may take the focus, so Tab never stops on the scrolling view.
        for (QAbstractScrollArea *vista : pagina_->findChildren<QAbstractScrollArea *>())
            QCOMPARE(vista->focusPolicy(), Qt::NoFocus);
        QTest::keyClicks(usuario, kUsuaria);
        // Return in the user field moves to the password field, so the "x" typed next into
        // whatever has focus must land there.
        QTest::keyClick(usuario, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QCOMPARE(campo(pagina_, "Contraseña")->text(), QStringLiteral("x"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), usuario);
        QTest::keyClick(usuario, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), campo(pagina_, "Contraseña"));

        // Each key emits pideVolver once, so the count goes to 1 and then to 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(vueltas_, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(vueltas_, 2);

        // The sign-up form's first field, when its tab opens.
        tocar("Crear cuenta");
        // The test polls until the sign-up form's name field both exists and has the focus.
        QTRY_VERIFY(campo(pagina_, "Nombre completo") && campo(pagina_, "Nombre completo")->hasFocus());

        // The terms' links: reached by Tab after the box, named and seen as links, opened by Enter.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abrir");
        // Starting from the terms box, each Tab must reach the next link, in the order the loop
        // lists them.
        boton(pagina_, "Aceptar los términos")->setFocus(Qt::TabFocusReason);
        for (const QString &enlace : {QStringLiteral("Términos"), QStringLiteral("Política de Privacidad")}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
            QCOMPARE(i->role(), QAccessible::Link);
            QCOMPARE(i->text(QAccessible::Name), enlace);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Enter opened each link once, in order, and each path ends in its legal page.
        QCOMPARE(abiertas_.size(), 2);
        QVERIFY(abiertas_[0].path().endsWith(QStringLiteral("legales/terminos")));
        QVERIFY(abiertas_[1].path().endsWith(QStringLiteral("legales/privacidad")));
    }

    // From the welcome screen's "Inicia sesión", the keyboard goes straight to the first
    // field: no other control takes it on the way ("← Volver al inicio" did), which a
    // screen reader would say.
    void alEntrarElFocoVaDerechoAlCampo()
    {
        // The page is pushed onto a navigator whose bottom control, "Inicia sesión", has the
        // focus, as the welcome screen would. FocosVistos records each widget that takes the focus
        // from then on.
        sesion_ = std::make_unique<Sesion>(CredentialsService(std::make_shared<AlmacenEnMemoria>()),
                                           AppConfig(true, "USER", true));
        auto *entrar = new Pulsable(new QWidget, [] {}, QStringLiteral("Inicia sesión"));
        auto *pila = new Navegador(entrar);
        ventana_ = std::make_unique<VentanaDePrueba>(pila, QSize(520, 900), true);
        entrar->setFocus(Qt::TabFocusReason);
        FocosVistos focos;
        pila->push(new AccesoPage(*sesion_, false));
        QLineEdit *usuario = campo(pila->cima(), "Correo o usuario");
        QVERIFY(usuario);
        QTRY_COMPARE(QApplication::focusWidget(), usuario);
        // A zero wait lets any pending focus change run before the list is checked, so a late hop
        // would still be seen.
        QTest::qWait(0);
        // The user field is the only widget that took the focus.
        QCOMPARE(focos.enfocados(), QWidgetList{usuario});
    }

    void sinVerificarLlevaAlCodigo()
    {
        abrir();
        // A leading space in the user name still finds the unverified account.
        entrarCon(" " + kSinVerificar, kClaveSinVerificar);
        QVERIFY(esperarQue([&] { return pagina_->paso() == AccesoPage::Paso::sinVerificar; }));
        // Moving to the code step is not shown as a failure.
        QCOMPARE(avisoDeFallo(pagina_), QString());
        auto *verificar = qobject_cast<VerificarCorreo *>(pagina_->contenido());
        QVERIFY(verificar);
        QTRY_VERIFY(verificar->caja()->controlador()->hasFocus()); // the code step's field

        // A code asked for, then an expired one typed: the clock.
        tocar("Pedir otro código");
        // A fresh code is sent. The test then reads it from the account, makes every code expire,
        // and submits the now-expired one with Return.
        QVERIFY(esperarQue([&] { return verificar->estado().tipo == codigo_por_correo::Estado::Tipo::reenviado; }));
        const QString codigo = servicio().cuentas().buscar(kSinVerificar)->codigoDeVerificacion;
        servicio().cuentas().vencerCodigos();
        verificar->caja()->controlador()->setText(codigo);
        QTest::keyClick(verificar->caja()->controlador(), Qt::Key_Return);
        QVERIFY(esperarQue([&] { return verificar->estado().esFallo(); }));
        // Expiry gets the clock icon; other refusals show the exclamation mark.
        QCOMPARE(avisoRojo(pagina_), std::make_pair(QStringLiteral("Este código venció: valía una hora. Pide uno nuevo."),
                                                    icono::reloj));
        QVERIFY(verificar->caja()->conFallo());

        // Quick requests: the third within the minute is the last one allowed.
        for (int i = 0; i < 2; ++i) {
            // Two more requests make three within the minute, each waited on until its button can
            // be found again before the next tap.
            tocar("Pedir otro código");
            QVERIFY(esperarQue([&] { return verificar->estado().tipo == codigo_por_correo::Estado::Tipo::reenviado; }));
            QVERIFY(esperarQue([&] { return boton(pagina_, "Pedir otro código") != nullptr; }));
        }
        // Five digits are typed before a fourth request, to check that the refusal leaves them in
        // place.
        verificar->caja()->controlador()->setText("12345");
        tocar("Pedir otro código");
        QVERIFY(esperarQue([&] { return boton(pagina_, "Pedir otro código") != nullptr; }));
        QCOMPARE(verificar->estado().mensaje, QStringLiteral("Espera un minuto antes de volver a intentarlo."));
        QCOMPARE(avisoRojo(pagina_).second, icono::exclamacion);
        QCOMPARE(verificar->caja()->codigo(), QStringLiteral("12345")); // a failed call keeps the code

        // The last code sent is still valid: verified, then signed in.
        verificar->caja()->controlador()->setText(servicio().cuentas().buscar(kSinVerificar)->codigoDeVerificacion);
        // Moves the account's expiry a minute ahead, after the earlier vencerCodigos call, so the
        // last code sent is accepted.
        servicio().cuentas().buscar(kSinVerificar)->vencenLosCodigos = QDateTime::currentDateTimeUtc().addSecs(60);
        tocar("Verificar y entrar");
        QVERIFY(esperarQue([&] { return entradas_ == 1; }));
    }

    void cajaDeCodigo()
    {
        codigo_por_correo::CajaDeCodigo caja;
        // Non-digits are dropped and only six digits are kept: "12a3b4567" becomes "123456". Typed
        // keys follow the same rule, and the pasted " 98-76 " becomes "9876".
        caja.controlador()->setText("12a3b4567");
        QCOMPARE(caja.codigo(), QStringLiteral("123456"));
        caja.controlador()->setText("123");
        QTest::keyClicks(caja.controlador(), "4x567");
        QCOMPARE(caja.codigo(), QStringLiteral("123456"));
        QGuiApplication::clipboard()->setText(" 98-76 ");
        caja.controlador()->clear();
        caja.controlador()->paste();
        QCOMPARE(caja.codigo(), QStringLiteral("9876"));
    }

    void botonesSinAccionConCincoDigitos()
    {
        bool verificado = false;
        // The callback records whether verification ran; with five digits it must not.
        auto &v = *new VerificarCorreo(kSinVerificar, false, [&]() -> QCoro::Task<> { verificado = true; co_return; },
                                       Codigos());
        VentanaDePrueba ventana(&v);
        v.caja()->controlador()->setText("12345");
        // Five digits leave the button without an action and announced as disabled.
        QVERIFY(!boton(&v, "Verificar y entrar")->onTap());
        QVERIFY(desactivado(boton(&v, "Verificar y entrar")));
        QTest::keyClick(v.caja()->controlador(), Qt::Key_Return);
        // The 50 ms wait gives any wrongly started request time to show up before the test checks
        // that none was sent.
        QTest::qWait(50);
        QVERIFY(servicio().peticionesA("/api/account/email-verification/execute").isEmpty());
        QVERIFY(!verificado);
        QVERIFY(boton(&v, "Corregirlo"));
        QVERIFY(!boton(&v, "Iniciar sesión")); // only at sign-in
    }

    void mensajesUnidosPorUnEspacio_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("icono");
        QTest::newRow("dos") << QByteArray(R"({"Messages":[{"TextMessage":"Uno.","MessageType":1},{"TextMessage":"","MessageType":1},{"TextMessage":" Dos","MessageType":1}],"Data":null})")
                             << "Uno.  Dos" << icono::exclamacion;
        QTest::newRow("ninguno") << QByteArray(R"({"Messages":[{"TextMessage":"","MessageType":1}],"Data":null})")
                                 << "No pudimos completarlo. Vuelve a intentarlo en unos minutos." << icono::exclamacion;
        QTest::newRow("casi vencido") << QByteArray(R"({"Messages":[{"TextMessage":"Este código venció: valía una hora. Pide uno nuevo!","MessageType":1}],"Data":null})")
                                      << "Este código venció: valía una hora. Pide uno nuevo!" << icono::exclamacion;
    }
    void mensajesUnidosPorUnEspacio()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, texto);
        QFETCH(QString, icono);
        auto &v = *new VerificarCorreo(kSinVerificar, true, []() -> QCoro::Task<> { co_return; }, Codigos());
        VentanaDePrueba ventana(&v);
        // The scripted reply comes back from the verification call, whatever the code typed.
        servicio().programar("/api/account/email-verification/execute", Percance::conCuerpo(cuerpo));
        v.caja()->controlador()->setText("123456");
        boton(&v, "Verificar y entrar")->tocar();
        QVERIFY(esperarQue([&] { return v.estado().esFallo(); }));
        QCOMPARE(avisoRojo(&v), std::make_pair(texto, icono));
    }

    void recuperaLaContrasena()
    {
        abrir();
        // A user name, not an address, is typed, so the recovery e-mail field starts empty.
        escribir("Correo o usuario", "andres");
        tocar("¿Olvidaste tu contraseña?");
        QCOMPARE(pagina_->paso(), std::optional(AccesoPage::Paso::recuperar));
        auto *r = qobject_cast<RecuperarContrasena *>(pagina_->contenido());
        QCOMPARE(r->campoDelCorreo()->texto(), QString()); // a user name is no address

        // An unknown address gives a red notice and marks the field with an error.
        escribir("Correo", "nadie@correo.ec");
        tocar("Enviar código");
        QVERIFY(esperarQue([&] { return !avisoRojo(pagina_).first.isEmpty(); }));
        QCOMPARE(avisoRojo(pagina_).first, QStringLiteral("No hay ninguna cuenta con este correo. Revísalo o crea una cuenta."));
        QVERIFY(r->campoDelCorreo()->conError());

        // The known address with padding is accepted, and the form moves to its code step.
        escribir("Correo", " " + kUsuario + " ");
        tocar("Enviar código");
        QVERIFY(esperarQue([&] { return r->paso() == 2; }));
        QCOMPARE(r->estado().tipo, codigo_por_correo::Estado::Tipo::normal);
        // A partial code is cleared once a new code has been sent.
        r->caja()->controlador()->setText("999");
        tocar("Pedir otro código");
        QVERIFY(esperarQue([&] { return r->estado().tipo == codigo_por_correo::Estado::Tipo::reenviado; }));
        QCOMPARE(r->caja()->codigo(), QString());

        r->caja()->controlador()->setText(servicio().cuentas().buscar(kUsuario)->codigoDeRecuperacion);
        escribir("Contraseña nueva", "Nueva-clave-77");
        escribir("Confirma la contraseña", "Nueva-clave-77");
        tocar("Guardar contraseña");
        // Success leaves the recovery step. The user field is prefilled with the account, the
        // password field is emptied, no notice shows and no sign-in happens.
        QVERIFY(esperarQue([&] { return !pagina_->paso(); }));
        QCOMPARE(servicio().cuentas().buscar(kUsuario)->clave, QStringLiteral("Nueva-clave-77"));
        QCOMPARE(campo(pagina_, "Correo o usuario")->text(), kUsuario);
        QCOMPARE(campo(pagina_, "Contraseña")->text(), QString());
        QCOMPARE(avisoDeFallo(pagina_), QString());
        QCOMPARE(entradas_, 0);
    }

    void sinAltaNiRecuperacion()
    {
        // Although the sign-up form is asked for, with the last flag false the page is not
        // creating an account and has no sign-up or recovery buttons.
        abrir(AppConfig(true, "user", false), true);
        QVERIFY(!pagina_->creando());
        QVERIFY(!boton(pagina_, "Crear cuenta"));
        QVERIFY(!boton(pagina_, "¿Olvidaste tu contraseña?"));
        tocar("← Volver al inicio");
        QCOMPARE(vueltas_, 1);
    }

    void altaConVerificacion()
    {
        abrir(AppConfig(true, "USER", true), true);
        QVERIFY(pagina_->creando());
        // The name is padded, and the registration request is expected to carry it trimmed.
        escribir("Nombre completo", " Paula Andrade ");
        escribir("Correo", "paula.andrade@correo.ec");
        escribir("Contraseña", "Clave-segura-9");
        QVERIFY(!boton(pagina_, "Crear cuenta gratis")->onTap()); // terms not accepted
        QVERIFY(desactivado(boton(pagina_, "Crear cuenta gratis")));
        tocar("Aceptar los términos");
        QVERIFY(!desactivado(boton(pagina_, "Crear cuenta gratis")));
        tocar("Crear cuenta gratis");
        QVERIFY(esperarQue([&] { return pagina_->paso() == AccesoPage::Paso::verificar; }));
        QCOMPARE(servicio().peticionesA("/api/usuario/Registro").last().cuerpoJson().texto(u"Nombre"),
                 std::optional<QString>("Paula Andrade"));
        auto *v = qobject_cast<VerificarCorreo *>(pagina_->contenido());
        v->caja()->controlador()->setText(servicio().cuentas().buscar("paula.andrade@correo.ec")->codigoDeVerificacion);
        tocar("Verificar y entrar");
        QVERIFY(esperarQue([&] { return entradas_ == 1; }));
    }

    void altaRechazada()
    {
        abrir(AppConfig(true, "USER", true), true);
        // Both messages are joined, whatever their MessageType. The fields are left empty, and the
        // scripted reply is what the page shows.
        servicio().programar("/api/usuario/Registro",
                             Percance::conCuerpo(R"({"Messages":[{"TextMessage":"Correo tomado.","MessageType":1},{"TextMessage":"Elige otro.","MessageType":2}],"Data":null})"));
        tocar("Aceptar los términos");
        tocar("Crear cuenta gratis");
        QVERIFY(esperarQue([&] { return !avisoDeFallo(pagina_).isEmpty(); }));
        QCOMPARE(avisoDeFallo(pagina_), QStringLiteral("Correo tomado. Elige otro."));
    }

    // With QUIRA_CAPTURAS set to a folder, each screen is saved there as a PNG, at a
    // phone's width and at a desktop's.
    void capturas_data()
    {
        // A phone's width and a desktop's.
        QTest::addColumn<int>("ancho");
        QTest::newRow("390") << 390;
        QTest::newRow("1280") << 1280;
    }
    void capturas()
    {
        QFETCH(int, ancho);
        // Without the variable the test is skipped, so normal runs write no files.
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        const QString tema = Tema::actual().oscuro() ? "oscuro" : "claro";
        // Each file is named folder/screen_theme_width.png. The 50 ms wait lets the page paint
        // before it is grabbed.
        const auto guardar = [&](const QString &nombre) {
            QTest::qWait(50);
            QVERIFY(pagina_->grab().save(QStringLiteral("%1/%2_%3_%4.png").arg(carpeta, nombre, tema).arg(ancho)));
        };
        // Every screen is grabbed at the row's width and 832 pixels high.
        abrir(AppConfig(true, "USER", true), false, QSize(ancho, 832));
        escribir("Correo o usuario", kUsuario);
        escribir("Contraseña", "mala");
        tocar("Iniciar sesión");
        QVERIFY(esperarQue([&] { return !avisoDeFallo(pagina_).isEmpty(); }));
        guardar("entrar");
        escribir("Contraseña", kClaveDeUsuario);
        tocar("Iniciar sesión");
        QVERIFY(esperarQue([&] { return pagina_->eligiendo(); }));
        guardar("empresas");
        tocar("Crear cuenta");
        tocar("Aceptar los términos");
        guardar("alta");
        tocar("Iniciar sesión");
        tocar("← Entrar con otro usuario");
        tocar("¿Olvidaste tu contraseña?");
        escribir("Correo", "nadie@correo.ec");
        tocar("Enviar código");
        QVERIFY(esperarQue([&] { return !avisoRojo(pagina_).first.isEmpty(); }));
        guardar("recuperar");
        escribir("Correo", kUsuaria);
        tocar("Enviar código");
        auto *r = qobject_cast<RecuperarContrasena *>(pagina_->contenido());
        QVERIFY(esperarQue([&] { return r->paso() == 2; }));
        // Four digits, for a code only partly typed.
        r->caja()->controlador()->setText("4821");
        r->caja()->setFocus();
        guardar("recuperar_codigo");
        tocar("Cambiar el correo");
        tocar("Iniciar sesión");
        escribir("Correo o usuario", kSinVerificar);
        escribir("Contraseña", kClaveSinVerificar);
        tocar("Iniciar sesión");
        QVERIFY(esperarQue([&] { return pagina_->paso() == AccesoPage::Paso::sinVerificar; }));
        auto *v = qobject_cast<VerificarCorreo *>(pagina_->contenido());
        servicio().cuentas().vencerCodigos();
        v->caja()->controlador()->setText(servicio().cuentas().buscar(kSinVerificar)->codigoDeVerificacion);
        tocar("Verificar y entrar");
        QVERIFY(esperarQue([&] { return v->estado().esFallo(); }));
        guardar("sin_verificar");
        // A fresh page opened on the sign-up form, for the verification screen.
        abrir(AppConfig(true, "USER", true), true, QSize(ancho, 832));
        escribir("Nombre completo", "Paula Andrade");
        escribir("Correo", "paula.andrade@correo.ec");
        escribir("Contraseña", "Clave-segura-9");
        tocar("Aceptar los términos");
        tocar("Crear cuenta gratis");
        QVERIFY(esperarQue([&] { return pagina_->paso() == AccesoPage::Paso::verificar; }));
        tocar("Pedir otro código");
        QVERIFY(esperarQue([&] { return boton(pagina_, "Pedir otro código") != nullptr; }));
        guardar("verificar");
    }
};

QTEST_MAIN(PruebaAcceso)
#include "prueba_acceso.moc"
