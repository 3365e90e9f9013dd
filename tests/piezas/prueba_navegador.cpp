/*
 * Tests the navigation stack `Navegador` and the `piezas` and `paginas` routines that open one
 * page from another and pass the origin label along. `push`, `replace`, `clearAndPush` and the
 * opening routines return coroutine tasks. `Espera` runs each task on its own and keeps whether it
 * ended, and with what value, in state it shares with the coroutine. `Pestana` builds a shown,
 * active window with a stack and controls outside it, so that `FocosVistos` can record each move
 * of the keyboard focus. Each slot builds its own stack. The desktop URL handlers that
 * `abrirFuera` installs are removed again before that slot ends.
 */
#include "app_quira/pantallas/normativa/articulo_page.h"
#include "app_quira/pantallas/normativa/consulta_page.h"
#include "app_quira/pantallas/normativa/norma_page.h"
#include "app_quira/pantallas/normativa/redaccion_page.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/con_lateral.h"
#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "tests/comun/buscar.h"
#include "tests/comun/focos_vistos.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include <QDesktopServices>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

using buscar::vozDe;

namespace {

// A wait on a pushed page: whether it is over, and with which result. The wait may
// end after the test (a stack that goes lets its waits go later), so it shares its
// state with the coroutine.
class Espera
{
public:
    // Starts a coroutine that outlives this call. The state and the task are lambda parameters,
    // not captures: a coroutine lambda's captures live in the temporary lambda object, which is
    // gone at the end of the statement, while parameters are copied into the coroutine frame. The
    // `shared_ptr` copy keeps `Estado` alive even if this `Espera` is destroyed first.
    void esperar(QCoro::Task<QVariant> t)
    {
        [](std::shared_ptr<Estado> e, QCoro::Task<QVariant> t) -> QCoro::Task<> {
            // Resumes once the page leaves the stack. For example, after `pop(42)` the result is
            // 42, and the test reads it right after `pop` returns, with no event-loop turn in
            // between.
            e->resultado = co_await std::move(t);
            e->lista = true;
        }(estado_, std::move(t));
    }
    // Overload for tasks that carry no value; `resultado` stays an invalid `QVariant`.
    void esperar(QCoro::Task<> t)
    {
        [](std::shared_ptr<Estado> e, QCoro::Task<> t) -> QCoro::Task<> {
            co_await std::move(t);
            e->lista = true;
        }(estado_, std::move(t));
    }
    bool lista() const { return estado_->lista; }
    const QVariant &resultado() const { return estado_->resultado; }

private:
    // Shared by `Espera` and every coroutine it started, so a wait that ends late still writes to
    // live memory.
    struct Estado
    {
        bool lista = false;
        QVariant resultado;
    };
    std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
};

// The page has no parent until the stack takes it. Tests tell pages apart by `objectName`.
QWidget *pagina(const QString &nombre)
{
    auto *w = new QWidget;
    w->setObjectName(nombre);
    return w;
}

// A tab as the app shows it, in an active window: its stack, whose first page holds a
// field and a control that opens pages, above a bar with a control of its own (the tab
// bar's "Inicio").
struct Pestana
{
    // Declared first, so it is destroyed last. By then it owns every widget placed in its layout.
    QWidget ventana;
    QLineEdit *campo = new QLineEdit;
    Pulsable *abre = new Pulsable(new QWidget, [] {}, QStringLiteral("Abre"));
    Navegador *pila;
    Pulsable *inicio = new Pulsable(new QWidget, [] {}, QStringLiteral("Inicio"));

    Pestana()
    {
        auto *raiz = new QWidget;
        auto *columna = new QVBoxLayout(raiz);
        columna->addWidget(campo);
        columna->addWidget(abre);
        // `raiz` is the stack's first page, so `campo` is the first control the focus falls back
        // to when a page leaves.
        pila = new Navegador(raiz);
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(pila);
        capa->addWidget(inicio);
        ventana.resize(400, 400);
        ventana.show();
        // `QApplication::focusWidget` reports only the active window's focus. Without this call
        // the focus checks would see nothing, since no window manager activates the window in a
        // test.
        QApplication::setActiveWindow(&ventana);
    }

    // A page whose first control is its back link.
    static QWidget *conVolver()
    {
        // The back link comes before the field, so a pushed page's first control is the one
        // `volverDe` returns.
        auto *p = new QWidget;
        auto *columna = new QVBoxLayout(p);
        columna->addWidget(new Pulsable(new QWidget, [] {}, QStringLiteral("Volver")));
        columna->addWidget(new QLineEdit);
        return p;
    }
    // Takes the first `Pulsable` below the page. In pages built by `conVolver` that is the back
    // link.
    static Pulsable *volverDe(QWidget *pagina) { return pagina->findChild<Pulsable *>(); }
};

// The title of the detail page on top.
TextoAcotado *titulo(Navegador &n)
{
    // Goes from the top page through its detail screen and header down to the title widget, where
    // labels and texts are read.
    return n.cima()->findChild<PantallaDeDetalle *>()->cabecera()->titulo();
}

} // namespace

// Records the addresses the desktop would open.
class Escritorio : public QObject
{
    Q_OBJECT

public:
    // Each address the desktop handler received, in the order it came.
    QList<QUrl> abiertas;

public slots:
    // `setUrlHandler` names this slot by the string "abrir", so its name and `QUrl` parameter must
    // stay as they are.
    void abrir(const QUrl &url) { abiertas.append(url); }
};

// The navigation stack, and the routines that open one feature's pages from another
// with the origin label.
class PruebaNavegador : public QObject
{
    Q_OBJECT

private slots:
    // The wait on a pushed page ends only when that page leaves, and it ends with the value given
    // to `pop`.
    void laPaginaSaleConSuResultado()
    {
        Navegador n(pagina("raiz"));
        QWidget *a = pagina("a");
        Espera e;
        e.esperar(n.push(a));
        QCOMPARE(n.cima(), a);
        QVERIFY(n.puedeVolver());
        QVERIFY(!e.lista());
        // Returns true because a page above the first one was removed.
        QVERIFY(n.pop(42));
        QVERIFY(e.lista());
        QCOMPARE(e.resultado().toInt(), 42);
        QCOMPARE(n.cima()->objectName(), QStringLiteral("raiz"));
        // The first page stays.
        QVERIFY(!n.pop());
        QCOMPARE(n.count(), 1);
        // The page that left is deleted afterwards.
        QPointer<QWidget> ida(a);
        QTRY_VERIFY(!ida);
    }

    // `replace` ends the replaced page's wait with the given value. `popToRoot` ends all waits
    // above the first page with no value. `clearAndPush` drops even the first page.
    void reemplazarVaciarYVolverAlPrincipio()
    {
        Navegador n(pagina("raiz"));
        Espera b, c, d, e;
        b.esperar(n.push(pagina("b")));
        // `b` is gone, so its wait is over with "reemplazada". `c` takes its place, and the count
        // stays 2.
        c.esperar(n.replace(pagina("c"), QStringLiteral("reemplazada")));
        QVERIFY(b.lista());
        QCOMPARE(b.resultado().toString(), QStringLiteral("reemplazada"));
        QCOMPARE(n.count(), 2);
        QCOMPARE(n.cima()->objectName(), QStringLiteral("c"));

        d.esperar(n.push(pagina("d")));
        // Removes `c` and `d` at once. Both waits end, and `d`'s result is an invalid `QVariant`.
        n.popToRoot();
        QVERIFY(c.lista() && d.lista());
        QVERIFY(!d.resultado().isValid());
        QCOMPARE(n.count(), 1);
        n.popToRoot(); // nothing above the first page

        // Afterwards `e` is the only page and the new first page. A later `pop` would leave it in
        // place.
        e.esperar(n.clearAndPush(pagina("e")));
        QCOMPARE(n.count(), 1);
        QCOMPARE(n.cima()->objectName(), QStringLiteral("e"));
        QVERIFY(!e.lista());
        // The replacing page of a stack with one page takes its place too.
        Espera f;
        f.esperar(n.replace(pagina("f")));
        QVERIFY(e.lista());
        QCOMPARE(n.count(), 1);
    }

    void laPilaQueSeVaSueltaASusEsperasDespues()
    {
        // On the heap so that it can be deleted in the middle of the test, while `a`'s wait is
        // still open.
        auto *n = new Navegador(pagina("raiz"));
        QPointer<QWidget> a = pagina("a");
        Espera e;
        e.esperar(n->push(a));
        // Deleting the stack deletes its pages at once (`a` becomes null), but the waits end only
        // at a later turn of the event loop.
        delete n;
        QVERIFY(!a);
        QVERIFY(!e.lista()); // not inside the destruction
        QTRY_VERIFY(e.lista());
        QVERIFY(!e.resultado().isValid());
    }

    // The keyboard focus goes straight from page to page, never through the tab bar
    // (which a screen reader would say): to a pushed page's first control, and back to
    // what opened a page that leaves while it still shows, else to the first control.
    void elFocoVuelveAQuienAbrio_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("aQuienAbrio");
        QTest::newRow("vuelve a quien abrió") << QStringLiteral("pop") << true;
        QTest::newRow("de la que la sustituyó, a quien abrió la primera") << QStringLiteral("sustituir") << true;
        QTest::newRow("de todas a la vez, a quien abrió la primera") << QStringLiteral("todas") << true;
        QTest::newRow("quien abrió se fue: el primer control") << QStringLiteral("borrado") << false;
        QTest::newRow("quien abrió no se ve: el primer control") << QStringLiteral("escondido") << false;
    }
    // Each case opens a page from `abre`, then removes it in one of the ways listed in the data
    // table. Only focus changes made by the removal are checked.
    void elFocoVuelveAQuienAbrio()
    {
        QFETCH(QString, como);
        QFETCH(bool, aQuienAbrio);
        Pestana t;
        t.abre->setFocus(Qt::TabFocusReason);
        QWidget *a = Pestana::conVolver();
        // Created after `abre` takes the focus, so it records only what `push` moves.
        FocosVistos focos;
        t.pila->push(a);
        // Exactly one focus change: straight to the new page's back link, with nothing in between.
        QCOMPARE(focos.enfocados(), QWidgetList{Pestana::volverDe(a)});

        if (como == u"sustituir") {
            QWidget *b = Pestana::conVolver();
            t.pila->replace(b);
            QCOMPARE(QApplication::focusWidget(), Pestana::volverDe(b));
        } else if (como == u"todas") {
            t.pila->push(Pestana::conVolver());
        } else if (como == u"borrado") {
            delete t.abre;
        } else if (como == u"escondido") {
            t.abre->hide();
        }
        // Forgets the focus changes seen so far, so only those caused by the removal below are
        // compared.
        focos.olvidar();
        if (como == u"todas")
            t.pila->popToRoot();
        else
            QVERIFY(t.pila->pop());
        QCOMPARE(focos.enfocados(), QWidgetList{aQuienAbrio ? static_cast<QWidget *>(t.abre) : t.campo});
        QVERIFY(focos.conAnillo());
    }

    // A focus the user put outside the stack stays there when a page leaves.
    void elFocoFueraDeLaPilaSeQueda()
    {
        // `inicio` lies outside the stack's widgets, so the focus the user gave it is not the
        // stack's to move.
        Pestana t;
        t.abre->setFocus(Qt::TabFocusReason);
        t.pila->push(Pestana::conVolver());
        t.inicio->setFocus(Qt::TabFocusReason);
        FocosVistos focos;
        QVERIFY(t.pila->pop());
        QVERIFY(focos.enfocados().isEmpty());
        QCOMPARE(QApplication::focusWidget(), t.inicio);
    }

    // `de` returns the nearest enclosing stack: a page in a stack that is itself a page of another
    // stack gives the inner one. A stack inside no other gives null.
    void cadaPaginaEncuentraSuPilaMasCercana()
    {
        Navegador raiz(pagina("raiz"));
        auto *pestana = new Navegador(pagina("inicio"));
        raiz.push(pestana);
        QWidget *p = pagina("p");
        pestana->push(p);
        QCOMPARE(Navegador::de(p), pestana);
        QCOMPARE(Navegador::de(pestana), &raiz);
        QCOMPARE(Navegador::de(&raiz), nullptr);
    }

    // `abrir` pushes onto the stack holding the page it is opened from. Its label becomes the new
    // page's origin. The page is placed inside a parent with background filling.
    void abrirConYSinEtiqueta()
    {
        Navegador n(pagina("raiz"));
        QWidget *norma = pagina("norma");
        auto abierta = piezas::abrir(n.cima(), norma, QStringLiteral("Asistente IA"));
        QCOMPARE(n.count(), 2);
        QCOMPARE(DeDonde::de(norma), QStringLiteral("Asistente IA"));
        QVERIFY(norma->parentWidget()->autoFillBackground());

        // From the norm, an article with the norm's label: the nearest label wins.
        QWidget *articulo = pagina("articulo");
        auto otra = piezas::abrir(norma, articulo, QStringLiteral("la norma"));
        QCOMPARE(DeDonde::de(articulo), QStringLiteral("la norma"));
        // A `DeDonde` wrapper inside a page gives its contents a nearer label than the page's own.
        auto *dentro = new DeDonde(QStringLiteral("el caso"), new QWidget, articulo);
        QCOMPARE(DeDonde::de(dentro->findChild<QWidget *>()), QStringLiteral("el caso"));

        QWidget *sin = pagina("sin");
        auto sinEtiqueta = piezas::abrir(articulo, sin);
        QCOMPARE(DeDonde::de(sin), std::nullopt);
        QCOMPARE(n.count(), 4);
    }

    void sustituirConservaLaEtiqueta_data()
    {
        QTest::addColumn<std::optional<QString>>("etiqueta");
        QTest::newRow("el caso") << std::optional<QString>(QStringLiteral("el caso"));
        QTest::newRow("sin etiqueta") << std::optional<QString>();
    }
    // `sustituir` puts the new page in the old one's place and carries over the old label, with or
    // without one. It also ends the wait on the replaced page.
    void sustituirConservaLaEtiqueta()
    {
        QFETCH(std::optional<QString>, etiqueta);
        Navegador n(pagina("raiz"));
        QWidget *primero = pagina("primero");
        Espera abierto;
        abierto.esperar(piezas::abrir(n.cima(), primero, etiqueta));
        QWidget *vecino = pagina("vecino");
        auto sustitucion = piezas::sustituir(primero, vecino);
        QCOMPARE(n.count(), 2);
        QCOMPARE(DeDonde::de(vecino), etiqueta);
        QVERIFY(abierto.lista());

        // A wording put in the current page's place keeps its label too, never `deDonde`.
        auto redaccion = paginas::abrirRedaccion(vecino, 7, std::nullopt, QStringLiteral("otra"), true);
        QCOMPARE(n.count(), 2);
        QVERIFY(n.cima()->findChild<RedaccionPage *>());
        QCOMPARE(DeDonde::de(titulo(n)), etiqueta);
    }

    void normaCitada_data()
    {
        QTest::addColumn<std::optional<QString>>("articulo");
        QTest::addColumn<QString>("abre");
        QTest::newRow("con artículo") << std::optional<QString>(QStringLiteral("12")) << QStringLiteral("Artículo");
        QTest::newRow("artículo vacío") << std::optional<QString>(QString()) << QStringLiteral("Norma");
        QTest::newRow("sin artículo") << std::optional<QString>() << QStringLiteral("Norma");
    }
    // An empty article string opens the norm's page, just as a missing one does. Only a non-empty
    // number opens the article page.
    void normaCitada()
    {
        QFETCH(std::optional<QString>, articulo);
        QFETCH(QString, abre);
        Navegador n(pagina("raiz"));
        auto abierta = paginas::abrirNormaCitada(n.cima(), QStringLiteral("el caso"), QStringLiteral("coip"), articulo);
        QCOMPARE(n.count(), 2);
        // The norm's page titles itself once the norm is read; the article's shows its number until then.
        if (abre == u"Norma") {
            QVERIFY(n.cima()->findChild<NormaPage *>());
        } else {
            QVERIFY(n.cima()->findChild<ArticuloPage *>());
            QCOMPARE(titulo(n)->texto(), *articulo);
        }
        QCOMPARE(DeDonde::de(titulo(n)), QStringLiteral("el caso"));
        n.show();
        CabeceraDeDetalle *cabecera = n.cima()->findChild<CabeceraDeDetalle *>();
        QCOMPARE(cabecera->etiqueta(), QStringLiteral("el caso"));
        QCOMPARE(vozDe(cabecera->volver()), QStringLiteral("Volver al caso"));
        // Opened from the title widget inside the current page. The label it is given becomes the
        // nearest one for the new top page.
        auto consulta = paginas::abrirConsulta(titulo(n), 3, QStringLiteral("la norma"));
        QVERIFY(n.cima()->findChild<ConsultaPage *>());
        QCOMPARE(DeDonde::de(titulo(n)), QStringLiteral("la norma"));
    }

    void laVozDeVolverEsUnaFraseEspanola_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("voz");
        QTest::newRow("a el se contrae") << QStringLiteral("el caso") << QStringLiteral("Volver al caso");
        QTest::newRow("el expediente") << QStringLiteral("el expediente") << QStringLiteral("Volver al expediente");
        QTest::newRow("artículo de título") << QStringLiteral("La causa") << QStringLiteral("Volver a la causa");
        QTest::newRow("El de título se contrae") << QStringLiteral("El caso") << QStringLiteral("Volver al caso");
        QTest::newRow("la") << QStringLiteral("la norma") << QStringLiteral("Volver a la norma");
        QTest::newRow("nombre de pantalla") << QStringLiteral("Mi cuenta") << QStringLiteral("Volver a Mi cuenta");
        QTest::newRow("nombre con sigla") << QStringLiteral("Asistente IA") << QStringLiteral("Volver a Asistente IA");
        QTest::newRow("palabra que empieza por el") << QStringLiteral("elementos") << QStringLiteral("Volver a elementos");
        QTest::newRow("número de causa") << QStringLiteral("17230-2019-00412") << QStringLiteral("Volver a 17230-2019-00412");
    }
    // `volverA` puts "Volver a " before the label. It turns "a el" into "al" whatever the
    // article's case, and lowercases a leading "La". For example, "El caso" gives "Volver al
    // caso". Only a whole-word article is contracted, so "elementos" stays as it is.
    void laVozDeVolverEsUnaFraseEspanola()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, voz);
        QCOMPARE(DeDonde::volverA(etiqueta), voz);
    }

    void abrirFuera_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("registro"); // empty: opened
        QTest::newRow("web") << QStringLiteral("https://quira.ec/quira-claude?desde=app") << QString();
        QTest::newRow("web sin cifrar") << QStringLiteral("HTTP://quira.ec/x") << QString();
        QTest::newRow("archivo")
            << QStringLiteral("file:///etc/passwd")
            << QStringLiteral("[app] UnsupportedError: solo se abren fuera de la aplicación direcciones web, no «file:»");
        QTest::newRow("sin esquema")
            << QStringLiteral("www.quira.ec")
            << QStringLiteral("[app] UnsupportedError: solo se abren fuera de la aplicación direcciones web, no «:»");
        QTest::newRow("ilegible") << QStringLiteral("http://[no")
                                  << QStringLiteral("[app] FormatException: dirección que no se puede leer: http://[no");
        QTest::newRow("web sin servidor")
            << QStringLiteral("https:///solo/ruta")
            << QStringLiteral("[app] FormatException: dirección web sin servidor: https:///solo/ruta");
    }
    // All three schemes are routed to a local recorder, so nothing really opens. Because "file"
    // has a handler too, a rejected address shows that `abrirFuera` refused it, not that a handler
    // was missing. The task is expected to be finished on return, with exactly one address
    // recorded when no log message is expected. The scheme check ignores letter case ("HTTP"
    // passes).
    void abrirFuera()
    {
        QFETCH(QString, direccion);
        QFETCH(QString, registro);
        Escritorio escritorio;
        for (const char *esquema : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(esquema), &escritorio, "abrir");
        if (!registro.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(registro));
        auto tarea = piezas::abrirFuera(direccion);
        QVERIFY(tarea.isReady());
        QCOMPARE(escritorio.abiertas.size(), registro.isEmpty() ? 1 : 0);
        // `escritorio` is local. The handlers are removed so none is left pointing at an object
        // that no longer exists.
        for (const char *esquema : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(esquema));
    }

    void loQueDijo_data()
    {
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("queda");
        QTest::newRow("vacío en medio") << QStringList {"Uno.", "", "Tres."} << QStringLiteral("Uno. Tres.");
        QTest::newRow("ninguno") << QStringList {} << QStringLiteral("No se pudo.");
        QTest::newRow("solo vacíos") << QStringList {"", ""} << QStringLiteral("No se pudo.");
    }
    // Joins the non-empty texts with a space, whatever each message's type; with none left it
    // returns the fallback. For example, "Uno.", "", "Tres." gives "Uno. Tres.".
    void loQueDijo()
    {
        QFETCH(QStringList, textos);
        QFETCH(QString, queda);
        QList<Message> mensajes;
        MessageType tipo = MessageType::error;
        for (const QString &t : textos) {
            mensajes.append(Message(t, tipo));
            tipo = MessageType::information; // of every kind
        }
        QCOMPARE(piezas::loQueDijo(mensajes, QStringLiteral("No se pudo.")), queda);
    }

    // With no lateral pieces `alLado` returns a plain column with a spacing of 12. With lateral
    // pieces it uses a `ConLateral` layout, which sets them in a row on a window 1280 pixels wide.
    void alLado()
    {
        QWidget ventana;
        ventana.resize(1280, 800);
        // Without lateral pieces, the plain column even on a wide window.
        QWidget *solo = piezas::alLado({}, {new QWidget, new QWidget});
        solo->setParent(&ventana);
        auto *columna = qobject_cast<QVBoxLayout *>(solo->layout());
        QVERIFY(columna);
        QCOMPARE(columna->spacing(), 12);
        QCOMPARE(columna->count(), 2);
        QWidget *conLateral = piezas::alLado({new QWidget}, {new QWidget});
        conLateral->setParent(&ventana);
        QVERIFY(dynamic_cast<ConLateral *>(conLateral->layout()));
        // Shown so that the layout is set to the window's real width before `enFila` is read.
        ventana.show();
        QVERIFY(dynamic_cast<ConLateral *>(conLateral->layout())->enFila());
    }
};

QTEST_MAIN(PruebaNavegador)
#include "prueba_navegador.moc"
