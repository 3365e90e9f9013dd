/*
 * Drives the account screen as a user would and checks three things: what the screen shows, which
 * requests reached servicio(), and what the in-memory credential store holds. init builds a fresh
 * environment, a store, a Sesion signed in as kUsuaria and a window around a new PerfilPage, and
 * cleanup tears them down in reverse. The helpers find rows, buttons and fields by their visible
 * text or accessible name, so each test reads as taps and typing. servicio().programar makes the
 * next requests to a path fail in a chosen way, which is how the refusal and lost-answer paths are
 * reached. Escritorio records the addresses that QDesktopServices hands out.
 */
#include "app_quira/pantallas/chat/permiso_de_ia.h"
#include "app_quira/pantallas/perfil/formularios_de_cuenta.h"
#include "app_quira/pantallas/perfil/perfil_page.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/piezas/aviso_de_fallo.h"
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/security/almacen_en_memoria.h"
#include "app_services/security/session_renewal.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/esperar.h"
#include "tests/comun/ventana_de_prueba.h"
#include "tests/comun/entorno.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <memory>

using namespace cuentas_de_prueba;

// Takes the web addresses that the app opens outside.
class Escritorio : public QObject
{
    Q_OBJECT

public:
    // Every address passed to abrir, in order; the permission test expects exactly one, the
    // privacy page.
    QList<QUrl> abiertas;

public slots:
    // Must stay a slot named abrir: setUrlHandler is given this name as a string and calls it by
    // name, so renaming it silently stops the capture.
    void abrir(const QUrl &url) { abiertas.append(url); }
};

// The account screen against the stand-in, signed in as the one-company user.
class PruebaPerfil : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // Shared with the CredentialsService the session is built on, so tests can set its failure
    // flags and read its valores map directly.
    std::shared_ptr<AlmacenEnMemoria> almacen_;
    std::unique_ptr<Sesion> sesion_;
    std::unique_ptr<VentanaDePrueba> ventana_;
    // Built once with a default Radar and kept for the whole run; every PerfilPage made in init or
    // sinCorreo receives this same object.
    AvisosDelRadar avisos_ {Radar()};
    // Counts calls to the exit callback given to the page; init sets it to 0, and only a completed
    // deletion or sign-out should raise it to 1.
    int salidas_ = 0;

    // Records every request by path (peticionesA) and takes scheduled failures (programar); the
    // tests read both through this accessor.
    ServicioDePrueba &servicio() { return entorno_->servicio; }
    QWidget &marco() { return ventana_->marco; }

    // Returns null when no button in the window has that text; callers either check for null or go
    // through tocar.
    Pulsable *fila(const QString &texto) { return buscar::boton(&marco(), texto); }
    void tocar(const QString &texto)
    {
        Pulsable *p = fila(texto);
        // QVERIFY2 returns only from this helper, but the failure, named by the missing text, is
        // already recorded for the test.
        QVERIFY2(p, qPrintable(texto));
        p->tocar();
        // Lets the tap's queued effects, such as a form opening or closing, take place before the
        // caller checks the screen.
        QCoreApplication::processEvents();
    }
    BotonDeCuenta *boton(const QString &texto)
    {
        // Only visible buttons count, so a button from a hidden form is never found; null when
        // none matches, which some tests compare with nullptr.
        return buscar::visible<BotonDeCuenta>(&marco(), buscar::conTexto(texto), 0);
    }
    Campo *campo(const QString &etiqueta)
    {
        // Matches by prefix of the accessible name, so "Para confirmar" finds the field whose full
        // label is "Para confirmar, escribe tu correo: " followed by the address.
        return buscar::visible<Campo>(
            &marco(), [&](Campo *c) { return c->controlador()->accessibleName().startsWith(etiqueta); }, 0);
    }
    template <typename F>
    F *abierto()
    {
        // isHidden reads the widget's own flag and not its ancestors', so a form counts as open
        // once it has been shown itself; null when all are hidden or none exists.
        return buscar::cualquiera<F>(&marco(), [](F *f) { return !f->isHidden(); });
    }
    // The green confirmation lines shown now.
    QStringList hechos()
    {
        QStringList r;
        // Keeps only lines visible within the window whose style sets a color equal to the
        // palette's current verde; a line with no color set is skipped.
        for (TextoAcotado *t : marco().findChildren<TextoAcotado *>())
            if (t->isVisibleTo(&marco()) && t->estilo().color && t->estilo().color->actual() == Colores::de().verde)
                r.append(t->texto());
        return r;
    }
    QString aviso()
    {
        // Empty when no failure notice is visible, so QTRY_COMPARE keeps polling until the
        // expected text appears.
        const QList<AvisoDeFallo *> vistos = buscar::vistos<AvisoDeFallo>(&marco());
        return vistos.isEmpty() ? QString() : vistos.first()->texto();
    }
    Hoja *hojaAbierta() { return Hoja::sobre(&marco()); }
    QStringList textosDeLaHoja() { return buscar::todosLosTextos(hojaAbierta()); }
    void responder(const QString &texto)
    {
        // Searches only inside the open sheet, so a button on the page behind with the same text
        // is never pressed.
        BotonDeCuenta *b = buscar::botonDe<BotonDeCuenta>(hojaAbierta(), texto);
        QVERIFY2(b, qPrintable(texto));
        b->tocar();
    }
    // The consent's writes, each with what it sent.
    QList<bool> permisosGuardados()
    {
        QList<bool> r;
        // In request order: accepting and then withdrawing gives {true, false}; GET reads are not
        // counted here.
        for (const Peticion &p : servicio().peticionesA("/api/chat/permiso"))
            if (p.metodo == "POST")
                r.append(p.cuerpoJson().logico(u"Acepta"));
        return r;
    }
    qsizetype permisosLeidos()
    {
        qsizetype n = 0;
        // The comparison adds 1 for each GET and 0 for anything else.
        for (const Peticion &p : servicio().peticionesA("/api/chat/permiso"))
            n += p.metodo == "GET";
        return n;
    }
    void escribir(const QString &etiqueta, const QString &texto)
    {
        Campo *c = campo(etiqueta);
        QVERIFY2(c, qPrintable(etiqueta));
        // Sets the text straight on the line edit rather than typing it, so no key handling runs.
        c->controlador()->setText(texto);
    }

private slots:
    void init()
    {
        // Order matters: the environment comes first, the session is built on the store, and the
        // sign-in must finish with no error text (nullopt) before the page is built on *sesion_.
        entorno_ = std::make_unique<Entorno>();
        almacen_ = std::make_shared<AlmacenEnMemoria>();
        sesion_ = std::make_unique<Sesion>(CredentialsService(almacen_));
        QCOMPARE(esperar(sesion_->entrar(kUsuaria, kClaveDeUsuaria, std::nullopt)), std::nullopt);
        PermisoDeIa::olvidar(); // what an earlier test gave
        salidas_ = 0;
        // The exit callback only counts; the page is handed to the window at 420 by 900.
        ventana_ = std::make_unique<VentanaDePrueba>(new PerfilPage(*sesion_, [this] { ++salidas_; }, avisos_),
                                                     QSize(420, 900), true);
    }
    void cleanup()
    {
        // The window goes first because its page refers to *sesion_; the session goes before the
        // environment it talked to.
        ventana_.reset();
        sesion_.reset();
        entorno_.reset();
        // Forgets any preferred subject a test set, so the next test starts without it.
        materia_preferida::olvidarMateriaPreferida();
    }

    void unFormularioALaVez()
    {
        tocar("Editar perfil");
        auto *perfil = abierto<EditarPerfil>();
        QVERIFY(perfil);
        // While the profile is read: hints, disabled fields, no action.
        QCOMPARE(campo("Apellidos")->controlador()->placeholderText(), QStringLiteral("Cargando…"));
        QVERIFY(!campo("Apellidos")->controlador()->isEnabled());
        // A null onTap means the button does nothing; the next line checks that accessibility
        // reports the same disabled state.
        QVERIFY(!boton("Guardar")->onTap());
        QVERIFY(QAccessible::queryAccessibleInterface(boton("Guardar"))->state().disabled);
        QTRY_VERIFY(campo("Apellidos")->controlador()->isEnabled());
        QVERIFY(!QAccessible::queryAccessibleInterface(boton("Guardar"))->state().disabled);
        // Loaded, the form's first field takes the focus; Tab reaches the form right
        // after its row, not at the end of the screen.
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()) && perfil->isAncestorOf(QApplication::focusWidget()));
        const QWidget *primero = QApplication::focusWidget();
        fila("Editar perfil")->setFocus(Qt::TabFocusReason);
        // Tab from the row must land on the field that took the focus on load, showing the form
        // sits right after its row in the tab order.
        QTest::keyClick(fila("Editar perfil"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), primero);
        QCOMPARE(campo("Nombres o razón social")->texto(), QStringLiteral("María José"));
        QCOMPARE(campo("Apellidos")->texto(), QStringLiteral("Salazar Andrade"));
        QVERIFY(campo("Apellidos")->controlador()->placeholderText().isEmpty());
        QVERIFY(boton("Guardar")->onTap());

        // Taps on the rows toggle their forms, and opening one form closes the other.
        tocar("Editar perfil"); // a second tap closes it
        QVERIFY(!abierto<EditarPerfil>());
        tocar("Editar perfil");
        tocar("Cambiar contraseña");
        QVERIFY(!abierto<EditarPerfil>());
        QVERIFY(abierto<CambiarClave>());
        boton("Cancelar")->tocar();
        QVERIFY(!abierto<CambiarClave>());
    }

    void perfilSinApellidos()
    {
        tocar("Editar perfil");
        QTRY_VERIFY(campo("Apellidos")->controlador()->isEnabled());
        escribir("Nombres o razón social", "  Ana ");
        escribir("Apellidos", "   ");
        escribir("Teléfono", " 099 123 4567");
        boton("Guardar")->tocar();
        // While the save request is running, the button reads "Guardando…".
        QCOMPARE(boton("Guardando…") != nullptr, true);
        QTRY_VERIFY(!abierto<EditarPerfil>());
        // Fields go to the service exactly as typed; even an all-blank surname is sent and
        // accepted.
        const Json cuerpo = servicio().peticionesA("/api/cliente/InformacionFiscal").last().cuerpoJson();
        QCOMPARE(cuerpo.texto(u"nombre1"), QStringLiteral("  Ana ")); // as typed
        QCOMPARE(cuerpo.texto(u"apellido1"), QStringLiteral("   "));
        QCOMPARE(cuerpo.texto(u"telefono1"), QStringLiteral(" 099 123 4567"));
        QVERIFY(!cuerpo.claves().contains(QStringLiteral("identificacionFija")));
        // The session keeps the trimmed name: "  Ana " was sent, and "Ana" is what the session
        // shows.
        QCOMPARE(sesion_->nombre(), QStringLiteral("Ana"));
        QCOMPARE(hechos(), QStringList {"Tus datos fueron guardados."});
        QVERIFY(marco().findChildren<TextoAcotado *>().size() > 0);
        QVERIFY(buscar::textosVistos(&marco()).contains(QStringLiteral("Ana")));
        tocar("Cambiar contraseña"); // opening a form removes the green line
        QVERIFY(hechos().isEmpty());
    }

    void identificacionFijaYRechazo()
    {
        tocar("Editar perfil");
        QTRY_VERIFY(campo("Apellidos")->controlador()->isEnabled());
        // "17123" has 5 digits, neither 10 nor 13, so the save is refused and the typed text stays
        // in the field.
        escribir("Cédula o RUC", "17123");
        boton("Guardar")->tocar();
        QTRY_COMPARE(aviso(), QStringLiteral("La identificación debe tener 10 dígitos (cédula) o 13 (RUC)."));
        QCOMPARE(campo("Cédula o RUC")->texto(), QStringLiteral("17123")); // kept after a refusal
        escribir("Cédula o RUC", "1712345678");
        boton("Guardar")->tocar();
        QTRY_VERIFY(!abierto<EditarPerfil>());

        tocar("Editar perfil");
        QTRY_VERIFY(campo("Apellidos")->controlador()->isEnabled());
        QCOMPARE(campo("Cédula o RUC")->texto(), QStringLiteral("1712345678"));
        // Once saved, the identification comes back read-only, yet a later save still sends it as
        // identificacion.
        QVERIFY(!campo("Cédula o RUC")->controlador()->isEnabled());
        boton("Guardar")->tocar();
        QTRY_VERIFY(!abierto<EditarPerfil>());
        const Json cuerpo = servicio().peticionesA("/api/cliente/InformacionFiscal").last().cuerpoJson();
        QCOMPARE(cuerpo.texto(u"identificacion"), QStringLiteral("1712345678"));
    }

    void perfilQueNoSeLee()
    {
        // A 500 on the profile read leaves the form unusable: fields disabled, no loading hint,
        // Guardar inert.
        servicio().programar("/api/cliente/InformacionFiscal", Percance::conEstado(500));
        tocar("Editar perfil");
        QTRY_COMPARE(aviso(), QStringLiteral("No pudimos leer tu perfil. Cierra y vuelve a abrir «Editar perfil»."));
        QVERIFY(!campo("Apellidos")->controlador()->isEnabled());
        QVERIFY(campo("Apellidos")->controlador()->placeholderText().isEmpty());
        QVERIFY(!boton("Guardar")->onTap());
    }

    void claveCambiadaAunqueElAlmacenFalle()
    {
        // The store will refuse to write; the server change must still succeed and show its
        // confirmation, while the device keeps the old password.
        almacen_->fallarAlEscribir = true;
        tocar("Cambiar contraseña");
        escribir("Contraseña actual", kClaveDeUsuaria);
        // The trailing space is part of the password: the account ends up with "Loja-1548 "
        // exactly as typed.
        escribir("Nueva contraseña", "Loja-1548 ");
        escribir("Repite la nueva", "Loja-1548 ");
        boton("Guardar")->tocar();
        QTRY_VERIFY(!abierto<CambiarClave>());
        QCOMPARE(hechos(), QStringList {"Tu contraseña fue cambiada."});
        QCOMPARE(servicio().cuentas().buscar(kUsuaria)->clave, QStringLiteral("Loja-1548 "));
        QCOMPARE(almacen_->valores.value("Password"), kClaveDeUsuaria); // the store refused
    }

    void claveRechazada()
    {
        tocar("Cambiar contraseña");
        escribir("Contraseña actual", "otra");
        boton("Guardar")->tocar();
        QTRY_COMPARE(aviso(), QStringLiteral("La contraseña actual no es correcta."));
        QVERIFY(abierto<CambiarClave>());
        // A second try that meets a 500 shows a different message, and the form stays open with
        // Guardar available.
        servicio().programar("/api/auth/password", Percance::conEstado(500));
        boton("Guardar")->tocar();
        QTRY_COMPARE(aviso(), QStringLiteral("No pudimos cambiar la contraseña. Vuelva a intentarlo en unos minutos."));
        QCOMPARE(boton("Guardar") != nullptr, true);
    }

    // The answer to a password change is lost after the request went: the form says
    // so, and whichever way the service went the next renewal signs in and the
    // device keeps the password that works.
    void claveSinConfirmar_data()
    {
        QTest::addColumn<bool>("hecha");
        QTest::newRow("hecha y sin respuesta") << true;
        QTest::newRow("cortada antes") << false;
    }
    void claveSinConfirmar()
    {
        QFETCH(bool, hecha);
        QVERIFY(esperar(sesion_->arrancar())); // with its renewal
        int avisos = 0;
        // Counts renewals that fail; a lost answer must never lead to one here.
        SessionRenewal::setOnFailed([&avisos]() -> QCoro::Task<> { ++avisos; co_return; });
        const QString nueva = QStringLiteral("Loja-1548");
        tocar("Cambiar contraseña");
        escribir("Contraseña actual", kClaveDeUsuaria);
        escribir("Nueva contraseña", nueva);
        escribir("Repite la nueva", nueva);
        // Twice: Qt may send the request again on a connection closed before any answer.
        servicio().programar("/api/auth/password", hecha ? Percance::atendidaYCortada() : Percance::corte(), 2);
        boton("Guardar")->tocar();
        QTRY_COMPARE(aviso(), QStringLiteral("No se pudo confirmar el cambio. Puede que ya se haya hecho: si la "
                                             "contraseña actual deja de valer, usa la nueva."));
        QVERIFY(abierto<CambiarClave>());
        // The server holds the new password only when the request was carried out; the store is
        // left untouched until a renewal settles it.
        QCOMPARE(servicio().cuentas().buscar(kUsuaria)->clave, hecha ? nueva : kClaveDeUsuaria);
        QCOMPARE(almacen_->valores.value("Password"), kClaveDeUsuaria);

        // Expired tokens force a renewal on the next request. With hecha true it must sign in with
        // the new password and store it, replacing kClaveDeUsuaria with "Loja-1548".
        servicio().expirarTokens();
        QVERIFY(esperar(Cuenta().leerInformacionFiscal()).has_value());
        QCOMPARE(avisos, 0);
        QCOMPARE(almacen_->valores.value("Password"), hecha ? nueva : kClaveDeUsuaria);
        // Settled: a later renewal signs in with the stored one alone.
        servicio().expirarTokens();
        // Clearing the log makes the SignIn count cover only this renewal.
        servicio().limpiarRegistro();
        QVERIFY(esperar(Cuenta().leerInformacionFiscal()).has_value());
        QCOMPARE(servicio().peticionesA("/api/account/SignIn").size(), 1);
    }

    // The answer to a deletion is lost: the form says so. Gone, the account's next
    // request ends the session and its stored credentials; still there, it goes on.
    void eliminacionSinConfirmar_data()
    {
        QTest::addColumn<bool>("hecha");
        QTest::newRow("hecha y sin respuesta") << true;
        QTest::newRow("cortada antes") << false;
    }
    void eliminacionSinConfirmar()
    {
        QFETCH(bool, hecha);
        QVERIFY(esperar(sesion_->arrancar()));
        int avisos = 0;
        SessionRenewal::setOnFailed([&avisos]() -> QCoro::Task<> { ++avisos; co_return; });
        tocar("Eliminar mi cuenta");
        escribir("Para confirmar", kUsuaria);
        // Scheduled twice for the same reason as with the password: a resent request must meet the
        // same cut.
        servicio().programar("/api/quira/cuenta/Eliminar", hecha ? Percance::atendidaYCortada() : Percance::corte(), 2);
        boton("Eliminar")->tocar();
        QTRY_COMPARE(aviso(), QStringLiteral("No se pudo confirmar la eliminación. Si tu cuenta sigue activa, "
                                             "vuelve a intentarlo en unos minutos."));
        QCOMPARE(salidas_, 0);
        // Snapshot used to show that an account still there keeps its stored credentials
        // unchanged.
        const auto guardado = almacen_->valores;

        // When the deletion went through, the next read fails, its renewal fails once and the
        // store is emptied. When it did not, the read succeeds and nothing changes.
        QCOMPARE(esperar(Cuenta().leerInformacionFiscal()).has_value(), !hecha);
        QCOMPARE(avisos, hecha ? 1 : 0);
        QCOMPARE(almacen_->valores.isEmpty(), hecha);
        if (!hecha)
            QCOMPARE(almacen_->valores, guardado);
    }

    void eliminarSoloConElCorreo_data()
    {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<bool>("habilitado");
        // Case and surrounding blanks, tab included, are ignored, but accents are not: the
        // accented "María" row stays disabled while the unaccented one is enabled.
        QTest::newRow("igual") << kUsuaria << true;
        QTest::newRow("mayúsculas y blancos") << "  María.SALAZAR@salazarasociados.ec \t" << false;
        QTest::newRow("mayúsculas y blancos sin tilde") << "  Maria.SALAZAR@salazarasociados.ec \t" << true;
        // One letter short at the end does not match, so the comparison is not a prefix test.
        QTest::newRow("otro") << "maria.salazar@salazarasociados.e" << false;
        QTest::newRow("vacío") << "" << false;
    }
    void eliminarSoloConElCorreo()
    {
        QFETCH(QString, escrito);
        QFETCH(bool, habilitado);
        tocar("Eliminar mi cuenta");
        escribir("Para confirmar, escribe tu correo: " + kUsuaria, escrito);
        // Three views must agree: the tap handler, the accessible disabled state and the form's
        // own coincide().
        QCOMPARE(bool(boton("Eliminar")->onTap()), habilitado);
        QCOMPARE(QAccessible::queryAccessibleInterface(boton("Eliminar"))->state().disabled, !habilitado);
        QCOMPARE(abierto<EliminarCuenta>()->coincide(), habilitado);
    }

    void eliminarLaCuenta_data()
    {
        QTest::addColumn<bool>("almacenFalla");
        QTest::newRow("almacén") << false;
        QTest::newRow("almacén que falla") << true;
    }
    void eliminarLaCuenta()
    {
        QFETCH(bool, almacenFalla);
        // A store that fails to clear must not stop the exit; only valores being empty depends on
        // it.
        almacen_->fallarAlBorrar = almacenFalla;
        tocar("Eliminar mi cuenta");
        const QString escrito = QStringLiteral(" Maria.Salazar@SalazarAsociados.ec ");
        escribir("Para confirmar", escrito);
        boton("Eliminar")->tocar();
        QTRY_COMPARE(salidas_, 1);
        const Peticion p = servicio().peticionesA("/api/quira/cuenta/Eliminar").last();
        QCOMPARE(p.cuerpoJson().texto(u"usuario"), escrito.trimmed());
        QVERIFY(Session::current().authToken.isEmpty());
        QCOMPARE(almacen_->valores.isEmpty(), !almacenFalla);
        // Gone for good: it can no longer sign in.
        QCOMPARE(esperar(sesion_->entrar(kUsuaria, kClaveDeUsuaria, std::nullopt)),
                 QStringLiteral("El correo o la contraseña no son correctos."));
    }

    void eliminarRechazado()
    {
        tocar("Eliminar mi cuenta");
        escribir("Para confirmar", kUsuaria);
        // A successful answer whose Data is false still counts as a refusal: a notice, no exit,
        // and the token kept.
        servicio().programar("/api/quira/cuenta/Eliminar", Percance::conCuerpo(R"({"Data":false})"));
        boton("Eliminar")->tocar();
        QTRY_COMPARE(aviso(), QStringLiteral("No pudimos eliminar tu cuenta. Vuelva a intentarlo."));
        QCOMPARE(salidas_, 0);
        QVERIFY(!Session::current().authToken.isEmpty());
    }

    void cerrarSesion_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("almacenFalla");
        QTest::addColumn<bool>("sale");
        // An empty answer means the sheet is dismissed with cerrar instead of a button being
        // pressed.
        QTest::newRow("seguir dentro") << "Seguir dentro" << false << false;
        QTest::newRow("descartada") << "" << false << false;
        QTest::newRow("cerrar") << "Cerrar sesión" << false << true;
        // When the store cannot be cleared, signing out is abandoned: no exit, token kept, valores
        // not empty.
        QTest::newRow("cerrar sin almacén") << "Cerrar sesión" << true << false;
    }
    void cerrarSesion()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, almacenFalla);
        QFETCH(bool, sale);
        almacen_->fallarAlBorrar = almacenFalla;
        tocar("Cerrar sesión");
        Hoja *h = Hoja::sobre(&marco());
        QVERIFY(h);
        if (respuesta.isEmpty()) {
            h->cerrar();
        } else {
            BotonDeCuenta *b = buscar::botonDe<BotonDeCuenta>(h, respuesta);
            QVERIFY(b);
            b->tocar();
        }
        if (sale)
            QTRY_COMPARE(salidas_, 1); // the store and the session are done with by then
        else
            QTest::qWait(20);
        QCOMPARE(salidas_, sale ? 1 : 0);
        QCOMPARE(Session::current().authToken.isEmpty(), sale);
        QCOMPARE(almacen_->valores.isEmpty(), sale);
        // Whatever the answer, the page itself is still in place afterwards.
        QVERIFY(fila("Editar perfil"));
    }

    void permisoDesdeLaCuenta()
    {
        const QString noDado = QStringLiteral("Sin este permiso no se usa el chat; el resto de Quira sigue igual. "
                                              "Puedes retirarlo cuando quieras en Mi cuenta.");
        const QString dado = QStringLiteral("Diste este permiso. Si lo retiras, el chat te lo volverá a pedir antes "
                                            "de tu próxima consulta.");
        tocar("Permiso para la IA");
        QTRY_VERIFY(hojaAbierta());
        QVERIFY(textosDeLaHoja().contains(QStringLiteral("Tus consultas y la inteligencia artificial")));
        QVERIFY(textosDeLaHoja().contains(noDado));
        QVERIFY(textosDeLaHoja().contains(QStringLiteral("Ahora no")));

        // The privacy page opens outside, and the sheet stays.
        Escritorio escritorio;
        // Routes web addresses to Escritorio; both handlers are removed before QVERIFY, so a
        // failed check cannot return early and leave them installed.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &escritorio, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &escritorio, "abrir");
        Pulsable *enlace = buscar::boton(hojaAbierta(), QStringLiteral("Política de privacidad"));
        // Kept so that the check runs only after the handlers are removed.
        const bool hayEnlace = enlace;
        if (enlace)
            enlace->tocar();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QVERIFY(hayEnlace);
        QCOMPARE(escritorio.abiertas, QList<QUrl> {QUrl(ajustes::web() + "/legales/privacidad")});
        QVERIFY(hojaAbierta());

        // Accepting saves true once and marks the permission as known to be given.
        responder("Acepto");
        QTRY_COMPARE(permisosGuardados(), QList<bool> {true});
        QTRY_VERIFY(PermisoDeIa::sabidoDado());

        // Given: "Mantener" changes nothing, "Retirar permiso" saves false.
        tocar("Permiso para la IA");
        QTRY_VERIFY(hojaAbierta());
        QVERIFY(textosDeLaHoja().contains(dado));
        responder("Mantener");
        // Gives any stray write time to happen; the list must still hold only the first true.
        QTest::qWait(20);
        QCOMPARE(permisosGuardados(), QList<bool> {true});
        tocar("Permiso para la IA");
        QTRY_VERIFY(hojaAbierta());
        responder("Retirar permiso");
        QTRY_COMPARE(permisosGuardados(), (QList<bool> {true, false}));
        QTRY_VERIFY(!PermisoDeIa::sabidoDado());

        // The next question asks again; dismissing the sheet is "Ahora no".
        auto pregunta = permiso_de_ia::conPermisoDeIa(&marco());
        QTRY_VERIFY(hojaAbierta());
        QVERIFY(textosDeLaHoja().contains(noDado));
        hojaAbierta()->cerrar();
        QCOMPARE(esperar(std::move(pregunta)), false);
        QCOMPARE(permisosGuardados(), (QList<bool> {true, false}));
    }

    void permisoSinServicio_data()
    {
        QTest::addColumn<bool>("sabido");
        QTest::newRow("sabido dado") << true;
        QTest::newRow("no sabido") << false;
    }
    void permisoSinServicio()
    {
        QFETCH(bool, sabido);
        // For the known case, permission is first accepted, so this device knows it as given
        // before the service starts failing.
        if (sabido) {
            auto pregunta = permiso_de_ia::conPermisoDeIa(&marco());
            QTRY_VERIFY(hojaAbierta());
            responder("Acepto");
            QVERIFY(esperar(std::move(pregunta)));
        }
        // With the endpoint answering 500, the sheet offers options based only on what is known
        // locally, and dismissing it changes nothing.
        servicio().programar("/api/chat/permiso", Percance::conEstado(500));
        tocar("Permiso para la IA");
        QTRY_VERIFY(hojaAbierta());
        QCOMPARE(textosDeLaHoja().contains(QStringLiteral("Retirar permiso")), sabido);
        QCOMPARE(textosDeLaHoja().contains(QStringLiteral("Acepto")), !sabido);
        hojaAbierta()->cerrar();
        QTest::qWait(20);
        QCOMPARE(PermisoDeIa::sabidoDado(), sabido);
    }

    void permisoSabidoSinPedir()
    {
        User &u = Session::current().user;
        u.logonName.clear(); // keyed by the e-mail address
        auto primera = permiso_de_ia::conPermisoDeIa(&marco());
        QTRY_VERIFY(hojaAbierta());
        responder("Acepto");
        QVERIFY(esperar(std::move(primera)));
        QCOMPARE(permisosLeidos(), 1);

        // Known now: the next question makes no request at all.
        auto segunda = permiso_de_ia::conPermisoDeIa(&marco());
        // Already known, so the task is ready at once without any request; the GET count stays at
        // 1.
        QVERIFY(segunda.isReady());
        QVERIFY(esperar(std::move(segunda)));
        QCOMPARE(permisosLeidos(), 1);
        // A blank logonName counts as the same person, while a different name does not see the
        // permission.
        u.logonName = QStringLiteral("  ");
        QVERIFY(PermisoDeIa::sabidoDado());
        u.logonName = QStringLiteral("otra.persona");
        QVERIFY(!PermisoDeIa::sabidoDado());
        u.logonName = QString(); // for the next test's forgetting
        PermisoDeIa::olvidar();
    }

    void sinCorreo()
    {
        // The address is cleared before a new page is built, so the page starts without one; no
        // visible line may contain '@'.
        Session::current().user.email.clear();
        ventana_ = std::make_unique<VentanaDePrueba>(new PerfilPage(*sesion_, [] {}, avisos_), QSize(420, 900), true);
        for (TextoAcotado *t : marco().findChildren<TextoAcotado *>())
            QVERIFY(!t->isVisibleTo(&marco()) || !t->texto().contains(u'@'));
        tocar("Eliminar mi cuenta");
        escribir("Para confirmar", "");
        // An empty confirmation never enables deletion, even though the address it is compared
        // with is also empty.
        QVERIFY(!boton("Eliminar")->onTap());
    }

    // With QUIRA_CAPTURAS set to a folder, the account with its forms open is saved
    // there, at a phone's width and at a desktop's.
    void capturas_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("390") << 390;
        QTest::newRow("1280") << 1280;
    }
    void capturas()
    {
        QFETCH(int, ancho);
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        const QString tema = Tema::actual().oscuro() ? "oscuro" : "claro";
        // The height is fixed at 832; only the width varies between rows.
        marco().resize(ancho, 832);
        const auto guardar = [&](const QString &nombre) {
            // The short wait lets layout and painting finish before the grab.
            QTest::qWait(50);
            // %1 to %3 are folder, name and theme, and %4 the width, for example
            // "cuenta_perfil_claro_390.png".
            QVERIFY(marco().grab().save(QStringLiteral("%1/%2_%3_%4.png").arg(carpeta, nombre, tema).arg(ancho)));
        };
        tocar("Eliminar mi cuenta");
        guardar("cuenta_baja");
        tocar("Editar perfil");
        QTRY_VERIFY(campo("Apellidos")->controlador()->isEnabled());
        guardar("cuenta_perfil");
        // Answers lost on the way back.
        tocar("Cambiar contraseña");
        // Cuts the password request twice so the lost-answer notice appears, which is what the
        // next capture shows.
        servicio().programar("/api/auth/password", Percance::corte(), 2);
        boton("Guardar")->tocar();
        QTRY_VERIFY(!aviso().isEmpty());
        guardar("cuenta_clave_sin_confirmar");
        tocar("Eliminar mi cuenta");
        escribir("Para confirmar", kUsuaria);
        servicio().programar("/api/quira/cuenta/Eliminar", Percance::corte(), 2);
        boton("Eliminar")->tocar();
        QTRY_VERIFY(!aviso().isEmpty());
        guardar("cuenta_baja_sin_confirmar");
    }
};

// Creates the application and runs each private slot; the moc include is needed because both
// Q_OBJECT classes live in this .cpp.
QTEST_MAIN(PruebaPerfil)
#include "prueba_perfil.moc"
