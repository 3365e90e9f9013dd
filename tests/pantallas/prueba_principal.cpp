#include "app_quira/notificadores/enlaces.h"
#include "app_quira/notificadores/notificaciones.h"
#include "app_quira/pantallas/barra_inferior.h"
#include "app_quira/pantallas/bienvenida.h"
#include "app_quira/pantallas/inicio.h"
#include "app_quira/piezas/aviso_de_fallo.h"
#include "app_quira/pantallas/principal.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tema.h"
#include "app_services/security/almacen_en_memoria.h"
#include "app_services/security/session.h"
#include "app_services/utilities/http_client_api.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/focos_vistos.h"
#include "tests/comun/lo_cortado.h"
#include "tests/comun/teclado_en_la_hoja.h"

#include <QAccessible>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTest>

using principal::Destino;

using buscar::vozDe;

namespace {

// The colour an item of the bar is drawn in now.
QColor colorDe(Pulsable *item)
{
    return item->findChild<TextoAcotado *>()->estilo().color->actual();
}

} // namespace

// The main screen with its tabs and bar, the home screen and the welcome screen.
class PruebaPrincipal : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<Sesion> sesion_;

    std::unique_ptr<PrincipalPage> pantalla()
    {
        auto p = std::make_unique<PrincipalPage>(*sesion_, Destino::inicio);
        p->resize(1280, 832);
        p->show();
        return p;
    }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        sesion_ = std::make_unique<Sesion>(CredentialsService(std::make_shared<AlmacenEnMemoria>()));
        Session::current().user.name = QStringLiteral("María José Salazar");
    }
    void cleanup()
    {
        // The screen's look at the radar ends before the stand-in goes.
        QTest::qWait(30);
        sesion_.reset();
        entorno_.reset();
        enlaces::enlacePendiente().poner(std::nullopt);
    }

    void vueltasAlChat()
    {
        auto p = pantalla();
        QCOMPARE(p->puesto(), Destino::inicio);
        p->ir(Destino::chat); // first visit
        QCOMPARE(p->vueltasAlChat().valor(), 0);
        p->navegador(Destino::chat)->push(new QWidget);
        p->ir(Destino::inicio);
        p->ir(Destino::chat); // back to the chat
        QCOMPARE(p->vueltasAlChat().valor(), 1);
        QCOMPARE(p->navegador(Destino::chat)->count(), 2); // as it was left
        p->ir(Destino::chat); // the tab shown: back to its root, no count
        QCOMPARE(p->vueltasAlChat().valor(), 1);
        QCOMPARE(p->navegador(Destino::chat)->count(), 1);
        QCOMPARE(p->vueltasAlRadar().valor(), 0);

        // Coming back to the foreground on the chat counts; on another tab it does not.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(p->vueltasAlChat().valor(), 2);
        p->ir(Destino::compendio);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(p->vueltasAlChat().valor(), 2);
    }

    // Typed text always lands somewhere: after sign-in the home screen's question box
    // has the keyboard, and each tab put on screen gives it to its first field, on its
    // first visit and on every later one.
    void focoAlEntrarYAlCambiarDePestana_data()
    {
        QTest::addColumn<int>("destino");
        QTest::addColumn<QString>("campo");
        QTest::newRow("compendio") << int(Destino::compendio) << QStringLiteral("Busque en los fallos…");
        QTest::newRow("normativa") << int(Destino::normativa) << QStringLiteral("Busque una norma por su nombre…");
        QTest::newRow("jurimetría") << int(Destino::jurimetria) << QStringLiteral("Busca por concepto o palabra exacta…");
    }
    void focoAlEntrarYAlCambiarDePestana()
    {
        QFETCH(int, destino);
        QFETCH(QString, campo);
        auto p = pantalla();
        QApplication::setActiveWindow(p.get());
        QTRY_COMPARE(QApplication::focusWidget(), p->findChild<InicioPage *>()->caja()->campo());
        for (int vez = 0; vez < 2; ++vez) {
            p->ir(Destino(destino));
            QTRY_VERIFY(QApplication::focusWidget());
            QTRY_COMPARE(QApplication::focusWidget()->accessibleName(), campo);
            p->ir(Destino::inicio);
        }
    }

    // A control of one tab that opens another ("Perfil" opens "Mi cuenta", a home card
    // its tab) takes the keyboard straight into that tab: the tab going out of view
    // handed it first to the bar's "Inicio", which a screen reader said.
    void deUnaPestanaAOtraSinPasarPorLaBarra_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("destino");
        QTest::newRow("Perfil") << QStringLiteral("Perfil") << int(Destino::perfil);
        QTest::newRow("una tarjeta") << QStringLiteral("Compendio")
                                     << int(Destino::compendio);
    }
    void deUnaPestanaAOtraSinPasarPorLaBarra()
    {
        QFETCH(QString, control);
        QFETCH(int, destino);
        auto p = pantalla();
        QApplication::setActiveWindow(p.get());
        auto *inicio = p->findChild<InicioPage *>();
        QTRY_COMPARE(QApplication::focusWidget(), inicio->caja()->campo());
        Pulsable *boton = buscar::boton(inicio, control);
        QVERIFY(boton);
        boton->setFocus(Qt::TabFocusReason);
        FocosVistos focos;
        QTest::keyClick(boton, Qt::Key_Return);
        QCOMPARE(p->puesto(), Destino(destino));
        QWidget *pestana = p->navegador(Destino(destino));
        QTRY_VERIFY(pestana->isAncestorOf(QApplication::focusWidget()));
        QTest::qWait(0);
        QCOMPARE(focos.enfocados(), QWidgetList{QApplication::focusWidget()});
    }

    // The sheets of the screens hold the keyboard (teclado_en_la_hoja): a filter of the
    // case search, of jurimetrics and of the legislation index, the sign-out's and the
    // AI-use consent's, asked before a question. The tab bar under the curtain takes
    // neither the focus nor Enter: the tab shown stays.
    void lasHojasRetienenElTeclado_data()
    {
        QTest::addColumn<int>("destino");
        QTest::addColumn<QString>("abridor");
        QTest::newRow("compendio, Año") << int(Destino::compendio) << QStringLiteral("Año");
        QTest::newRow("jurimetría, Año") << int(Destino::jurimetria) << QStringLiteral("Año");
        QTest::newRow("normativa, Tipo") << int(Destino::normativa) << QStringLiteral("Tipo");
        QTest::newRow("cerrar sesión") << int(Destino::perfil) << QStringLiteral("Cerrar sesión");
        QTest::newRow("permiso de IA") << int(Destino::chat) << QString();
    }
    void lasHojasRetienenElTeclado()
    {
        QFETCH(int, destino);
        QFETCH(QString, abridor);
        Session::current().authToken = entorno_->servicio.emitirToken({QStringLiteral("ana.torres"), 11});
        Session::current().organization.id = 11;
        auto p = pantalla();
        QApplication::setActiveWindow(p.get());
        p->ir(Destino(destino));
        QWidget *pestana = p->navegador(Destino(destino));
        QWidget *quien = nullptr;
        if (abridor.isEmpty()) {
            // The composer, with a question the consent is asked for.
            const QString consulta = QStringLiteral("Pregunta sobre la ley y la jurisprudencia del Ecuador…");
            QTRY_VERIFY((quien = buscar::campo(pestana, consulta)));
            quien->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(quien, QStringLiteral("Y el plazo para apelar?"));
        } else {
            QTRY_VERIFY((quien = buscar::boton(pestana, abridor)));
        }
        const auto abrir = [&]() -> Hoja * {
            // What the last sheet answered reaches its waiter a turn of the event loop
            // after it closed, as it does before any key a lawyer presses next: the
            // consent refused first lets the chat ask again.
            QCoreApplication::processEvents();
            quien->setFocus(Qt::TabFocusReason);
            QTest::keyClick(quien, Qt::Key_Return);
            Hoja *h = nullptr;
            buscar::esperarQue([&] { return (h = Hoja::sobre(p.get())) != nullptr; });
            return h;
        };
        auto *barra = p->findChild<BarraInferior *>();
        QWidgetList detras;
        for (Destino d : {Destino::inicio, Destino::chat, Destino::compendio, Destino::normativa, Destino::radar,
                          Destino::jurimetria})
            detras.append(barra->elemento(d));
        teclado_en_la_hoja::retieneElTeclado(abrir, quien, detras);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(p->puesto(), Destino(destino));
        // Closed, the bar takes Enter again.
        QTest::keyClick(barra->elemento(Destino::radar), Qt::Key_Return);
        QCOMPARE(p->puesto(), Destino::radar);
    }

    void atrasEnLaPestana()
    {
        // The desktop's "back" (Alt+Left) pops the tab's own stack, down to its root.
        auto p = pantalla();
        QApplication::setActiveWindow(p.get());
        p->ir(Destino::compendio);
        p->navegador(Destino::compendio)->push(new QWidget);
        QTest::keyClick(p.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(p->navegador(Destino::compendio)->count(), 1);
        QTest::keyClick(p.get(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(p->navegador(Destino::compendio)->count(), 1);
        QCOMPARE(p->navegador(Destino::inicio)->count(), 1);
    }

    void vueltasAlRadar()
    {
        auto p = pantalla();
        p->ir(Destino::radar);
        QCOMPARE(p->vueltasAlRadar().valor(), 0);
        p->ir(Destino::radar);
        QCOMPARE(p->vueltasAlRadar().valor(), 0);
        p->ir(Destino::normativa);
        p->ir(Destino::radar);
        QCOMPARE(p->vueltasAlRadar().valor(), 1);
        // A notice of the radar once its tab is built asks it to query again.
        notificaciones::avisoDelRadar().poner(notificaciones::avisoDelRadar().valor() + 1);
        QCOMPARE(p->vueltasAlRadar().valor(), 2);
        QCOMPARE(p->vueltasAlChat().valor(), 0);
    }

    // A tab asks the service before it builds its pieces: a request that fails at once
    // (no service linked) shows its failure on the tab once the pieces are there.
    void pestanaSinServicio_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("fallo");
        QTest::newRow("radar") << int(Destino::radar) << QStringLiteral("No se pudo consultar el radar en este momento.");
        QTest::newRow("jurimetria") << int(Destino::jurimetria)
                                    << QStringLiteral("No se pudo consultar la jurimetría en este momento.");
        QTest::newRow("compendio") << int(Destino::compendio) << QStringLiteral("No se pudo consultar el compendio.");
    }
    void pestanaSinServicio()
    {
        QFETCH(int, pestana);
        QFETCH(QString, fallo);
        HttpClientApi::setLinkedServer(QString());
        auto p = pantalla();
        p->ir(Destino(pestana));
        QTRY_VERIFY(buscar::textosVistos(p.get()).contains(fallo));
    }

    void enlaceConElRadarAbierto()
    {
        auto p = pantalla();
        p->ir(Destino::radar);
        p->navegador(Destino::radar)->push(new QWidget);
        p->ir(Destino::inicio);
        enlaces::enlacePendiente().poner(EnlaceDelRadar{.causa = QStringLiteral("09332-2022-00411")});
        QCOMPARE(p->puesto(), Destino::radar);
        QCOMPARE(p->navegador(Destino::radar)->count(), 1);
        QCOMPARE(p->vueltasAlRadar().valor(), 1);
        // Emptied by the radar: nothing more.
        enlaces::enlacePendiente().poner(std::nullopt);
        QCOMPARE(p->puesto(), Destino::radar);
    }

    void preguntaDesdeElInicio()
    {
        auto p = pantalla();
        auto *inicio = p->findChild<InicioPage *>();
        auto *campo = inicio->caja()->campo();
        // What the home screen hands on; the chat takes it from the holder at once.
        QStringList entregadas;
        connect(&p->preguntaDeFuera(), &AvisaCambios::cambio, this, [&] {
            if (p->preguntaDeFuera().valor())
                entregadas.append(*p->preguntaDeFuera().valor());
        });
        // One line when empty, growing up to four, then scrolling.
        const int unaLinea = campo->height();
        campo->setPlainText(QStringLiteral("uno\ndos\ntres\ncuatro"));
        const int cuatro = campo->height();
        QVERIFY(cuatro > 3 * unaLinea / 2);
        campo->setPlainText(QStringLiteral("uno\ndos\ntres\ncuatro\ncinco\nseis"));
        QCOMPARE(campo->height(), cuatro);
        campo->setFocus();
        campo->setPlainText(QStringLiteral("  ¿Cuál es el plazo para apelar?  "));
        QTest::mouseClick(inicio->caja()->enviar(), Qt::LeftButton);
        QCOMPARE(p->puesto(), Destino::chat);
        QCOMPARE(entregadas.last(), QStringLiteral("¿Cuál es el plazo para apelar?"));
        QVERIFY(campo->toPlainText().isEmpty());
        QVERIFY(!campo->hasFocus());

        // Shift+Enter starts a new line: a newline in the question, never U+2028.
        p->ir(Destino::inicio);
        QTest::keyClicks(campo, QStringLiteral("uno"));
        QTest::keyClick(campo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(campo, QStringLiteral("dos"));
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(entregadas.last(), QStringLiteral("uno\ndos"));

        // Only blanks: handed on empty, with Enter.
        p->ir(Destino::inicio);
        QTest::keyClicks(campo, QStringLiteral("   "));
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(entregadas.last(), QString());
        QCOMPARE(p->puesto(), Destino::chat);
    }

    void barra()
    {
        auto p = pantalla();
        auto *barra = p->findChild<BarraInferior *>();
        const Colores &c = Colores::de();
        QCOMPARE(vozDe(barra->elemento(Destino::jurimetria)), QStringLiteral("Jurimetría"));
        QCOMPARE(barra->elemento(Destino::perfil), nullptr);
        QCOMPARE(colorDe(barra->elemento(Destino::inicio)), c.acento);
        // Screen readers hear which item is the current one.
        const auto marcado = [&](Destino d) {
            const QAccessible::State s = QAccessible::queryAccessibleInterface(barra->elemento(d))->state();
            return s.checkable && s.checked;
        };
        QVERIFY(marcado(Destino::inicio));
        QTest::mouseClick(barra->elemento(Destino::normativa), Qt::LeftButton);
        QCOMPARE(p->puesto(), Destino::normativa);
        QCOMPARE(colorDe(barra->elemento(Destino::normativa)), c.acento);
        QCOMPARE(colorDe(barra->elemento(Destino::inicio)), c.textoApagado);
        QVERIFY(marcado(Destino::normativa));
        QVERIFY(!marcado(Destino::inicio));
        // The account has no item: none is highlighted.
        p->findChild<InicioPage *>()->avatar()->tocar();
        QCOMPARE(p->puesto(), Destino::perfil);
        for (Destino d : {Destino::inicio, Destino::chat, Destino::compendio, Destino::normativa, Destino::radar,
                          Destino::jurimetria})
            QCOMPARE(colorDe(barra->elemento(d)), c.textoApagado);
        QCOMPARE(barra->elemento(Destino::radar)->minimumHeight(), 48);
        QVERIFY(!barra->conPunto());
    }

    void tarjetasDelInicio_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("dosColumnas");
        QTest::newRow("767") << 767 << false;
        QTest::newRow("768") << 768 << true;
    }
    void tarjetasDelInicio()
    {
        QFETCH(int, ancho);
        QFETCH(bool, dosColumnas);
        InicioPage inicio(*sesion_);
        inicio.resize(ancho, 900);
        inicio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&inicio));
        const QList<Pulsable *> t = inicio.tarjetas();
        QCOMPARE(t.size(), 7);
        const auto en = [&](int i) { return QRect(t[i]->mapTo(&inicio, QPoint()), t[i]->size()); };
        QTRY_VERIFY(en(1).top() > en(0).bottom());
        if (dosColumnas) {
            QCOMPARE(en(1).top(), en(2).top());
            QCOMPARE(en(2).left() - en(1).right() - 1, 16);
            QCOMPARE(en(1).width(), en(2).width());
            QCOMPARE(en(0).width(), en(2).right() - en(1).left() + 1);
            QCOMPARE(en(1).top() - en(0).bottom() - 1, 16);
        } else {
            for (int i = 1; i < 7; ++i) {
                QCOMPARE(en(i).left(), en(0).left());
                QCOMPARE(en(i).width(), en(0).width());
                QCOMPARE(en(i).top() - en(i - 1).bottom() - 1, 11);
            }
        }
    }

    void saludoEInicial()
    {
        InicioPage inicio(*sesion_);
        QCOMPARE(inicio.saludo()->texto(), QStringLiteral("Hola, María"));
        QCOMPARE(vozDe(inicio.avatar()), QStringLiteral("Perfil"));
        QCOMPARE(inicio.avatar()->findChild<TextoAcotado *>()->texto(), QStringLiteral("M"));
        // Without a name: no greeting and an empty circle.
        sesion_->nombreGuardado(QString());
        QVERIFY(inicio.saludo()->isHidden() || inicio.saludo()->parentWidget()->isHidden());
        QCOMPARE(inicio.avatar()->findChild<TextoAcotado *>()->texto(), QString());
    }

    void marcaDeChatGptSegunElTema()
    {
        InicioPage inicio(*sesion_);
        inicio.resize(1280, 900);
        inicio.show();
        // The black mark on the light theme, the white one on the dark theme.
        const auto tinta = [&] {
            QWidget *marca = buscar::cualquiera<QWidget>(&inicio, [](QWidget *w) { return w->accessibleName() == u"ChatGPT"; });
            const QImage imagen = marca->grab().toImage();
            bool negro = false, blanco = false;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x) {
                    const QColor c = imagen.pixelColor(x, y);
                    negro |= c.alpha() == 255 && std::max({c.red(), c.green(), c.blue()}) < 30;
                    blanco |= c.alpha() == 255 && std::min({c.red(), c.green(), c.blue()}) > 250;
                }
            return negro ? Qt::black : blanco ? Qt::white : Qt::transparent;
        };
        Tema::actual().forzar(false);
        QCOMPARE(tinta(), Qt::black);
        Tema::actual().forzar(true);
        QCOMPARE(tinta(), Qt::white);
        Tema::actual().forzar(std::nullopt);
    }

    void bienvenida_data()
    {
        const QString terminada = QStringLiteral("Tu sesión terminó. Vuelve a iniciar sesión.");
        QTest::addColumn<QSize>("ventana");
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("teléfono") << QSize(390, 800) << false << QString();
        QTest::newRow("ancha, con alta") << QSize(1280, 832) << true << QString();
        QTest::newRow("teléfono, con aviso") << QSize(390, 800) << true << terminada;
        QTest::newRow("ancha, con aviso") << QSize(1280, 832) << false << terminada;
    }
    void bienvenida()
    {
        QFETCH(QSize, ventana);
        QFETCH(bool, alta);
        QFETCH(QString, aviso);
        BienvenidaPage b(alta, aviso);
        QSignalSpy entradas(&b, &BienvenidaPage::pideEntrar);
        b.resize(ventana);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QCOMPARE(b.crearCuenta() != nullptr, alta);
        // The notice stands above the ways on, whole, and has the keyboard, for a screen
        // reader to read it.
        QCOMPARE(b.aviso() != nullptr, !aviso.isEmpty());
        if (b.aviso()) {
            QCOMPARE(buscar::vozDe(b.aviso()), aviso);
            QCOMPARE(b.focusWidget(), b.aviso());
            QWidget *debajo = b.crearCuenta() ? static_cast<QWidget *>(b.crearCuenta()) : b.entrar();
            QVERIFY(b.aviso()->mapTo(&b, QPoint(0, b.aviso()->height())).y() <= debajo->mapTo(&b, QPoint()).y());
            QVERIFY(b.aviso()->mapTo(&b, QPoint()).y() >= b.acciones()->y());
        }
        QCOMPARE(lo_cortado::en(&b), QStringList());
        if (ventana.width() < 600) {
            QCOMPARE(b.presentacion()->height(), 376);
            QCOMPARE(b.acciones()->y(), 376 - 22);
        } else {
            for (QWidget *bloque : {b.presentacion(), b.acciones()}) {
                const QRect columna = bloque->layout()->itemAt(0)->geometry();
                QCOMPARE(columna.width(), 520);
                QCOMPARE(columna.left(), (1280 - 520) / 2);
            }
            QCOMPARE(b.acciones()->y(), b.presentacion()->height() - 24);
        }
        // The actions sit at the bottom, and the whole sign-in line is the link.
        QVERIFY(b.entrar()->mapTo(&b, QPoint(0, b.entrar()->height())).y() > ventana.height() - 60);
        QCOMPARE(vozDe(b.entrar()), QStringLiteral("¿Ya tienes cuenta? Inicia sesión"));
        QTest::mouseClick(b.entrar(), Qt::LeftButton, {}, QPoint(4, b.entrar()->height() / 2));
        QCOMPARE(entradas.size(), 1);
    }
};

QTEST_MAIN(PruebaPrincipal)
#include "prueba_principal.moc"
