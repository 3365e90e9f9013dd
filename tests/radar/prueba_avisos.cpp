/*
 * Exercises the alert settings page in a test window. Each test builds a fresh Entorno, signs in
 * kUsuaria of organization 11, and puts a Navegador in a 390×800 VentanaDePrueba. The page is then
 * opened over it with the back label "Mi cuenta", sharing one AvisosDelRadar. The tests click
 * Interruptor switches and tap buttons, then read three things back: what the page holds, which
 * texts are visible in the window frame, and which requests reached the settings and preview
 * routes. Percance schedules a delay, error status or body on a route before the action it should
 * hit.
 */
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/avisos_page.h"
#include "app_quira/pantallas/radar/expediente_page.h"
#include "app_quira/pantallas/radar/interruptor.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

// Lets Percance be a QTest data column and be read with QFETCH in guardarQueFalla.
Q_DECLARE_METATYPE(Percance)

namespace {
// Settings route. Reads and saves both go here, and only its POST requests count as saves.
const QString kAvisos = QStringLiteral("/api/radar/avisos");
// Preview route. The number of requests to it is how the tests tell whether the preview was read
// again.
const QString kAsiLlega = QStringLiteral("/api/radar/asi-llega");
} // namespace

// The alert settings against the stand-in, opened from the account.
class PruebaAvisos : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<VentanaDePrueba> ventana_;
    // Handed to the page by reference in abrir, so it must outlive the window; cleanup resets the
    // window first.
    std::unique_ptr<AvisosDelRadar> avisos_;
    Navegador *navegador_ = nullptr;
    // Set by abrir and nulled in cleanup, so no test sees a page from the one before.
    AvisosPage *pagina_ = nullptr;

    ServicioDePrueba &servicio() { return entorno_->servicio; }

    // Opens the settings page over the current top page without waiting for its data. One
    // processEvents pass lets the pushed page exist before it is looked up, and the test fails
    // here if none appears.
    void abrir()
    {
        Errores::avisar(piezas::abrir(navegador_->cima(), paginas::avisos(*avisos_), QStringLiteral("Mi cuenta")));
        QCoreApplication::processEvents();
        pagina_ = navegador_->cima()->findChild<AvisosPage *>();
        QVERIFY(pagina_);
    }
    void abrirCargada()
    {
        abrir();
        // Both the settings and the preview must have arrived before switches are clicked;
        // otherwise they are still disabled, as primeraLecturaFallida shows.
        QTRY_VERIFY(pagina_->avisos() && pagina_->asiLlega());
    }
    Interruptor *interruptor(const QString &titulo)
    {
        // Finds a switch by its accessible name, which holds the row's title.
        return buscar::cualquiera<Interruptor>(pagina_, [&](Interruptor *i) { return i->accessibleName() == titulo; });
    }
    // Filters the settings route to POSTs, so the page's own reads of that route are not counted
    // as saves.
    QList<Peticion> guardados()
    {
        QList<Peticion> r;
        for (const Peticion &p : servicio().peticionesA(kAvisos))
            if (p.metodo == "POST")
                r.append(p);
        return r;
    }
    // Counted before and after an action; the difference tells whether that action read the
    // preview again.
    qsizetype lecturasDelCorreo() { return servicio().peticionesA(kAsiLlega).size(); }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        avisos_ = std::make_unique<AvisosDelRadar>(Radar());
        // Session token and organization are set before the page exists, so its first read already
        // goes out signed in.
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
        navegador_ = new Navegador(new QWidget);
        // Makes the navigator the host over which sheets open.
        hoja::serAnfitrion(navegador_);
        ventana_ = std::make_unique<VentanaDePrueba>(navegador_, QSize(390, 800), true);
    }
    void cleanup()
    {
        // Tears down in dependency order: the window and its pages first, then the AvisosDelRadar
        // they refer to, then the environment serving them.
        ventana_.reset();
        avisos_.reset();
        entorno_.reset();
        pagina_ = nullptr;
    }

    // Correo starts on. The first click shows it off at once and posts Correo=false, held 300 ms.
    // The second click shows it on and posts Correo=true, answered promptly, which reads the
    // preview once (lecturas + 1). The 400 ms wait lets the held reply arrive before the final
    // checks.
    void dosCambiosSeguidos()
    {
        abrirCargada();
        QCOMPARE(pagina_->cabecera()->etiqueta(), QStringLiteral("Mi cuenta"));
        Interruptor *correo = interruptor(QStringLiteral("Correo diario"));
        QVERIFY(correo->isEnabled() && correo->encendido());
        const qsizetype lecturas = lecturasDelCorreo();

        // The first answer comes late, after the second change was answered.
        servicio().programar(kAvisos, Percance::retraso(300));
        QTest::mouseClick(correo, Qt::LeftButton);
        QVERIFY(!correo->encendido()); // shown at once
        // Waiting for the first POST before clicking again makes sure the two saves go out in
        // order.
        QTRY_COMPARE(guardados().size(), 1);
        QTest::mouseClick(correo, Qt::LeftButton);
        QVERIFY(correo->encendido());
        QTRY_COMPARE(lecturasDelCorreo(), lecturas + 1);
        QTest::qWait(400);

        const QList<Peticion> cuerpos = guardados();
        QCOMPARE(cuerpos.size(), 2);
        // A save sends the whole settings, all five keys, not only the one that changed.
        QCOMPARE(cuerpos[0].cuerpoJson().claves(),
                 (QStringList {"Correo", "Telefono", "Movimientos", "Resoluciones", "Hora"}));
        QCOMPARE(cuerpos[0].cuerpoJson().logico(u"Correo"), false);
        QCOMPARE(cuerpos[1].cuerpoJson().logico(u"Correo"), true);
        // The late answer to the first change was dropped, and read nothing again.
        QVERIFY(correo->encendido());
        QVERIFY(pagina_->avisos()->correo());
        QCOMPARE(lecturasDelCorreo(), lecturas + 1);
    }

    // Saving the phone switch must not read the preview again, while changing the hour must.
    void quienLeeElCorreo()
    {
        abrirCargada();
        const qsizetype lecturas = lecturasDelCorreo();
        QTest::mouseClick(interruptor(QStringLiteral("Notificaciones")), Qt::LeftButton);
        QTRY_VERIFY(pagina_->avisos()->telefono() && guardados().size() == 1);
        // Gives a stray preview read 50 ms to show up before the count is compared.
        QTest::qWait(50);
        QCOMPARE(lecturasDelCorreo(), lecturas);

        // The chosen hour does nothing; another one is saved and reads the preview again.
        const QString elegida = pagina_->avisos()->hora();
        buscar::boton(pagina_, elegida)->tocar();
        // Still 1: tapping the current hour sent nothing.
        QCOMPARE(guardados().size(), 1);
        buscar::boton(pagina_, QStringLiteral("18:00"))->tocar();
        QCOMPARE(pagina_->avisos()->hora(), QStringLiteral("18:00"));
        QTRY_COMPARE(lecturasDelCorreo(), lecturas + 1);
        QCOMPARE(guardados().last().cuerpoJson().texto(u"Hora"), QStringLiteral("18:00"));
        // The preview line takes the new hour once the fresh read answers.
        QTRY_VERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(QStringLiteral("hoy · 18:00")));
    }

    void guardarQueFalla_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("texto");
        // Status, timeout and broken JSON all end in the same generic sentence.
        QTest::newRow("500") << Percance::conEstado(500) << "No se pudieron guardar los avisos.";
        QTest::newRow("tiempo") << Percance::retraso(8000) << "No se pudieron guardar los avisos.";
        QTest::newRow("json roto") << Percance::jsonRoto() << "No se pudieron guardar los avisos.";
        // With words, the refusal's messages are shown joined by a space.
        QTest::newRow("rechazo con palabras")
            << Percance::conCuerpo(R"({"Messages":[{"TextMessage":"Hoy no se puede.","MessageType":1},)"
                                   R"({"TextMessage":"Prueba mañana.","MessageType":1}],"Data":null})")
            << "Hoy no se puede. Prueba mañana.";
        // A refusal without words is not a silent success.
        QTest::newRow("rechazo mudo") << Percance::conCuerpo(R"({"Messages":[{"TextMessage":"","MessageType":1}],"Data":null})")
                                      << "No se pudieron guardar los avisos.";
    }
    // Movimientos starts on. The click turns it off, and its save meets the scheduled failure. The
    // page's notice must equal the expected text and be visible in the frame.
    void guardarQueFalla()
    {
        QFETCH(Percance, percance);
        QFETCH(QString, texto);
        abrirCargada();
        // Only a held reply meets a short limit: on a busy machine a quick one could pass it.
        if (percance.retrasoMs)
            Plazos::actuales().peticion = std::chrono::milliseconds(1500);
        Interruptor *movimientos = interruptor(QStringLiteral("Movimiento en mis causas"));
        QVERIFY(movimientos->encendido());
        servicio().programar(kAvisos, percance);
        QTest::mouseClick(movimientos, Qt::LeftButton);
        QTRY_COMPARE(pagina_->aviso().value_or(QString()), texto);
        QVERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(texto));
        QVERIFY(!movimientos->encendido()); // the new value stays
        // The next change clears the line.
        QTest::mouseClick(interruptor(QStringLiteral("Resolución en una causa seguida")), Qt::LeftButton);
        // Checked without waiting, so the notice must be gone as soon as the click is handled, not
        // when its reply arrives.
        QVERIFY(!buscar::textosVistos(pagina_, &ventana_->marco).contains(texto));
    }

    // The first read fails with 500, so the page settles with no settings loaded.
    void primeraLecturaFallida()
    {
        servicio().programar(kAvisos, Percance::conEstado(500));
        abrir();
        QTRY_VERIFY(!pagina_->cargando());
        QVERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(QStringLiteral("No se pudieron abrir los avisos.")));
        const QList<Interruptor *> todos = pagina_->findChildren<Interruptor *>();
        // All four switches stay on screen, off, disabled and reported disabled to accessibility.
        // Clicking each must post nothing.
        QCOMPARE(todos.size(), 4);
        for (Interruptor *i : todos) {
            QVERIFY(i->isVisibleTo(&ventana_->marco));
            QVERIFY(!i->encendido());
            QVERIFY(!i->isEnabled());
            QVERIFY(QAccessible::queryAccessibleInterface(i)->state().disabled);
            QTest::mouseClick(i, Qt::LeftButton);
        }
        QVERIFY(guardados().isEmpty());
        // With nothing loaded, the silenced count reads zero.
        QVERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(QStringLiteral("SILENCIADAS · 0")));
        // The hour strip waits as a one-bar placeholder.
        int barras = 0;
        for (const Esqueleto *e : pagina_->findChildren<Esqueleto *>())
            if (e->isVisibleTo(&ventana_->marco) && e->barras() == 1)
                ++barras;
        QVERIFY(barras >= 1);
    }

    // The demo account starts with one silenced case. Reactivating it posts that case's IdJuicio,
    // empties the list and reads the preview again.
    void reactivar()
    {
        abrirCargada();
        QCOMPARE(pagina_->avisos()->silenciadas().size(), 1);
        const RadarSilenciada s = pagina_->avisos()->silenciadas().first();
        QTRY_VERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(QStringLiteral("SILENCIADAS · 1")));
        QVERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(s.idJuicio()));
        // The date is written day·month; for the fifth of March it reads "Silenciada desde el
        // 05·03".
        QVERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(QStringLiteral("Silenciada desde el ")
                                  + s.silenciadaDesde()->toString(QStringLiteral("dd·MM"))));
        const qsizetype lecturas = lecturasDelCorreo();
        buscar::boton(pagina_, QStringLiteral("Reactivar ") + s.idJuicio())->tocar();
        QTRY_VERIFY(pagina_->avisos()->silenciadas().isEmpty());
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/radar/reactivar")).last().cuerpoJson().texto(u"IdJuicio"),
                 s.idJuicio());
        QTRY_VERIFY(buscar::textosVistos(pagina_, &ventana_->marco).contains(QStringLiteral("SILENCIADAS · 0")));
        QTRY_COMPARE(lecturasDelCorreo(), lecturas + 1);
    }

    void enlacesDelCorreo()
    {
        abrirCargada();
        // "Cambiar qué me avisan" brings "Cómo te avisamos" into view.
        QScrollBar *barra = pagina_->cuerpo()->vista()->verticalScrollBar();
        QCOMPARE(barra->value(), 0);
        buscar::boton(pagina_, QStringLiteral("Cambiar qué me avisan"))->tocar();
        QVERIFY(barra->value() > 0);
        const QRect visible = pagina_->cuerpo()->vista()->viewport()->rect();
        // The top-left corner of the "Cómo te avisamos" block, mapped into viewport coordinates,
        // must lie inside the visible rect.
        const QPoint arriba = pagina_->comoTeAvisamos()->mapTo(pagina_->cuerpo()->vista()->viewport(), QPoint());
        QVERIFY(visible.contains(arriba));

        // A case of the preview opens its court file, from "Avisos".
        QVERIFY(!pagina_->asiLlega()->causas().isEmpty());
        const QString id = pagina_->asiLlega()->causas().first().idJuicio();
        QWidget *caja = nullptr;
        // The preview's card is the Pulsable whose inner texts start with the case id; if several
        // match, the last one found is used.
        for (Pulsable *b : pagina_->findChildren<Pulsable *>())
            if (b->textosDentro().startsWith(id))
                caja = b;
        QVERIFY(caja);
        static_cast<Pulsable *>(caja)->tocar();
        QTRY_VERIFY(navegador_->cima()->findChild<ExpedientePage *>());
        // The court file opened from here shows "Avisos" as its back label.
        QCOMPARE(navegador_->cima()->findChild<ExpedientePage *>()->cabecera()->etiqueta(), QStringLiteral("Avisos"));
        navegador_->pop();

        // "Ver en el Radar" goes back to whatever opened the page.
        buscar::boton(pagina_, QStringLiteral("Ver en el Radar"))->tocar();
        // "Ver en el Radar" pops the settings page itself, leaving only the root, so nothing is
        // left to go back to.
        QTRY_VERIFY(!navegador_->cima()->findChild<AvisosPage *>());
        QVERIFY(!navegador_->puedeVolver());
    }

    void cerradaAntesDeLaRespuesta()
    {
        // Holds the first read 100 ms; the page is popped before that, and the 200 ms wait
        // outlasts the hold.
        servicio().programar(kAvisos, Percance::retraso(100));
        abrir();
        navegador_->pop();
        QTest::qWait(200); // the late reply finds no page and touches nothing
        QVERIFY(!navegador_->puedeVolver());
    }

    // With QUIRA_CAPTURAS set to a folder, the page is saved there whole, narrow and
    // wide, with the demo's silenced case.
    void capturas()
    {
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        // The theme name goes into each file name, so light and dark runs do not overwrite each
        // other.
        const QString tema = Tema::actual().oscuro() ? "oscuro" : "claro";
        abrirCargada();
        for (const int ancho : {390, 1280}) {
            // Widths under 1024 get a 2300 px tall frame, others 1800, giving files such as
            // avisos_390_claro.png.
            ventana_->marco.resize(ancho, ancho < 1024 ? 2300 : 1800);
            QTest::qWait(100);
            QVERIFY(ventana_->marco.grab().save(QStringLiteral("%1/avisos_%2_%3.png").arg(carpeta).arg(ancho).arg(tema)));
        }
    }
};

// Builds main() to run every private slot, with init and cleanup around each.
QTEST_MAIN(PruebaAvisos)
#include "prueba_avisos.moc"
