/*
 * Exercises the court file page of a followed case. Each test signs in kUsuaria of organization 11
 * and opens the page over a Navegador in a 1280×900 window. It then checks what the page shows and
 * which requests it sent. causas() reads the demo dashboard through Radar, and conFicha picks a
 * case by querying CompendioCausa for each one. abrir clears the request log before opening, and
 * elegirEnElMenu taps an option in the page's menu sheet. Percance schedules failures, delays or
 * replacement bodies on a route before the page is opened.
 */
#include "app_quira/pantallas/ficha/marco.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/cuerpo_del_expediente.h"
#include "app_quira/pantallas/radar/expediente_page.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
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

#include <QTest>

#include <memory>

// Lets Percance be a QTest data column in fallos.
Q_DECLARE_METATYPE(Percance)

// The court file of a followed case against the stand-in, signed in as its demo user.
class PruebaExpediente : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<VentanaDePrueba> ventana_;
    // Handed to each court file page in abrir; reset after the window in cleanup.
    std::unique_ptr<AvisosDelRadar> avisos_;
    Navegador *navegador_ = nullptr;

    ServicioDePrueba &servicio() { return entorno_->servicio; }

    // The followed cases of the demo: with news first, the quiet one last.
    QList<RadarCausa> causas() { return esperar(Radar().tablero()).data()->causas(); }
    // A followed case whose record the compendium has (or has not, with rulings).
    QString conFicha(bool conResoluciones)
    {
        // Returns the id of the first case that meets three conditions: the compendium has data
        // for it, its sinResoluciones differs from conResoluciones, and it has a last movement.
        // When none matches, it returns an empty string, which callers check.
        for (const RadarCausa &c : causas()) {
            const auto r = esperar(CompendioCausa().causa(c.idJuicio()));
            if (r.data() && r.data()->sinResoluciones() != conResoluciones && c.ultima())
                return c.idJuicio();
        }
        return {};
    }

    // deDonde becomes the back label; std::nullopt is also accepted, and etiquetaDeVuelta shows
    // the page then falls back to "Radar".
    ExpedientePage *abrir(const QString &id, std::optional<QString> deDonde = QStringLiteral("Radar"))
    {
        // Clearing the log first lets tests count only the requests made by this opening.
        servicio().limpiarRegistro();
        Errores::avisar(piezas::abrir(navegador_->cima(), paginas::expediente(id, *avisos_), deDonde));
        QCoreApplication::processEvents();
        // Can be null if no page was pushed; the callers dereference it directly.
        return navegador_->cima()->findChild<ExpedientePage *>();
    }
    bool muestra(QWidget *w, const QString &texto) { return buscar::textosVistos(w, &ventana_->marco).contains(texto); }
    void elegirEnElMenu(ExpedientePage *p, const QString &opcion)
    {
        // Opens the menu, which shows a Hoja over the page's host. The option is then found by
        // label and tapped, and a missing option fails with its name.
        Errores::avisar(p->menu());
        Hoja *hoja = Hoja::sobre(hoja::anfitrionDe(p));
        QVERIFY(hoja);
        Pulsable *b = buscar::cualquiera<Pulsable>(hoja, [&](Pulsable *p) { return p->etiqueta() == opcion; });
        QVERIFY2(b, qPrintable(opcion));
        b->tocar();
    }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        avisos_ = std::make_unique<AvisosDelRadar>(Radar());
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
        navegador_ = new Navegador(new QWidget);
        hoja::serAnfitrion(navegador_);
        // Wide window, so the whole court file lays out at desktop width.
        ventana_ = std::make_unique<VentanaDePrueba>(navegador_, QSize(1280, 900), true);
    }
    void cleanup()
    {
        ventana_.reset();
        avisos_.reset();
        entorno_.reset();
    }

    void abreYMarcaLoVisto()
    {
        // The first demo case has unseen news, which is what makes the page send "revisado".
        const RadarCausa causa = causas().first();
        QVERIFY(causa.sinRevisar());
        ExpedientePage *p = abrir(causa.idJuicio());
        // Checked before the event loop runs, so loading must already be flagged when the page
        // appears.
        QVERIFY(p->cargando());
        QTRY_VERIFY(!p->cargando());
        QCOMPARE(p->cabecera()->etiqueta(), QStringLiteral("Radar"));
        QCOMPARE(p->cabecera()->titulo()->texto(), causa.idJuicio());
        QVERIFY(p->ficha().has_value());
        QVERIFY(muestra(p, QStringLiteral("Siguiendo")));

        // The file, then "seen" up to the case's last movement, sent as a number.
        QList<Peticion> radar;
        for (const Peticion &r : servicio().registro())
            if (r.ruta.startsWith(QLatin1String("/api/radar/")))
                radar.append(r);
        // Exactly two radar requests: first a GET of the file with the id at segment 3, then
        // "revisado" with Hasta sent as a JSON number equal to the id of the last movement.
        QCOMPARE(radar.size(), 2);
        QCOMPARE(radar[0].metodo, QByteArray("GET"));
        QCOMPARE(radar[0].segmentos.value(3), causa.idJuicio());
        QCOMPARE(radar[1].ruta, QStringLiteral("/api/radar/revisado"));
        QCOMPARE(radar[1].cuerpoJson()[u"Hasta"].tipo(), JsonValor::Tipo::Numero);
        QCOMPARE(radar[1].cuerpoJson().entero(u"Hasta"), p->ficha()->causa().ultima()->id());
        // The compendium is asked for its reviewed records only.
        const QList<Peticion> compendio = servicio().peticionesA(QStringLiteral("/api/compendio/causa/") + causa.idJuicio());
        QCOMPARE(compendio.size(), 1);
        // An empty raw query means the compendium request carries no parameters.
        QVERIFY(compendio.first().consultaCruda.isEmpty());
    }

    void sinUltimaNoMarca_data()
    {
        QTest::addColumn<QByteArray>("ultima");
        // One case has no last movement at all; the other has one without an Id.
        QTest::newRow("sin última") << QByteArray("null");
        QTest::newRow("última sin id") << QByteArray(R"({"Fecha":"2025-01-02","Tipo":"Auto"})");
    }
    // The file still loads, but with no movement id to send, no "revisado" request goes out.
    void sinUltimaNoMarca()
    {
        QFETCH(QByteArray, ultima);
        const QString id = causas().first().idJuicio();
        servicio().programar(QStringLiteral("/api/radar/causa/") + id, Percance::conCuerpo(
            R"({"Messages":[],"Data":{"IdJuicio":")" + id.toUtf8() + R"(","Ultima":)" + ultima + R"(,"Movimientos":[]}})"));
        ExpedientePage *p = abrir(id);
        QTRY_VERIFY(!p->cargando());
        QVERIFY(p->ficha().has_value());
        QVERIFY(servicio().peticionesA(QStringLiteral("/api/radar/revisado")).isEmpty());
    }

    void fallos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("texto");
        const QString frase = QStringLiteral("No se pudo abrir el expediente en este momento.");
        QTest::newRow("500") << Percance::conEstado(500) << frase;
        QTest::newRow("json roto") << Percance::jsonRoto() << frase;
        QTest::newRow("tiempo") << Percance::retraso(8000) << frase;
        // The empty first message is skipped, and the non-empty one is shown instead of the
        // sentence.
        QTest::newRow("sin datos, con mensaje")
            << Percance::conCuerpo(R"({"Messages":[{"TextMessage":"","MessageType":2},)"
                                   R"({"TextMessage":"La causa no está en tu Radar.","MessageType":2}],"Data":null})")
            << QStringLiteral("La causa no está en tu Radar.");
        // Data as an empty array with no messages still counts as a failed load.
        QTest::newRow("sin datos ni mensaje") << Percance::conCuerpo(R"({"Messages":[],"Data":[]})") << frase;
    }
    void fallos()
    {
        QFETCH(Percance, percance);
        const QString id = causas().first().idJuicio();
        // Only a held reply meets a short limit: on a busy machine a quick one could pass it.
        if (percance.retrasoMs)
            Plazos::actuales().peticion = std::chrono::milliseconds(1500);
        servicio().programar(QStringLiteral("/api/radar/causa/") + id, percance);
        ExpedientePage *p = abrir(id);
        QTRY_VERIFY(!p->cargando());
        QVERIFY(!p->ficha());
        QFETCH(QString, texto);
        // On failure, prints every visible text joined by " | ".
        QVERIFY2(muestra(p, texto), qPrintable(buscar::textosVistos(p, &ventana_->marco).join(QStringLiteral(" | "))));
        QVERIFY(!muestra(p, QStringLiteral("Siguiendo")));
    }

    void falloAlMarcarLoVisto()
    {
        // Only "revisado" fails; the file itself loads normally.
        servicio().programar(QStringLiteral("/api/radar/revisado"), Percance::conEstado(500));
        ExpedientePage *p = abrir(causas().first().idJuicio());
        QTRY_VERIFY(!p->cargando());
        // The file stays, with the sentence as its notice line.
        QVERIFY(p->ficha().has_value());
        QVERIFY(muestra(p, QStringLiteral("Siguiendo")));
        QVERIFY(muestra(p, QStringLiteral("No se pudo abrir el expediente en este momento.")));
    }

    void silenciarSinServicio()
    {
        ExpedientePage *p = abrir(causas().first().idJuicio());
        QTRY_VERIFY(!p->cargando());
        Percance caido = Percance::conEstado(503);
        // A 503 held 100 ms leaves time to see the silenced state before the failure undoes it.
        caido.retrasoMs = 100;
        servicio().programar(QStringLiteral("/api/radar/silenciar"), caido);
        elegirEnElMenu(p, QStringLiteral("Silenciar en el correo"));
        // Shown at once...
        QTRY_VERIFY(muestra(p, QStringLiteral("Silenciada")));
        QVERIFY(muestra(p, QStringLiteral("Silenciada desde hoy · no entra al correo")));
        QVERIFY(!muestra(p, QStringLiteral("No se pudo cambiar el correo de esta causa.")));
        // ...and undone when the service fails.
        QTRY_VERIFY(muestra(p, QStringLiteral("Siguiendo")));
        QVERIFY(muestra(p, QStringLiteral("No se pudo cambiar el correo de esta causa.")));
        // The file's own case holds no silence date once it is undone.
        QVERIFY(!p->ficha()->causa().silenciadaDesde());
    }

    void silencioQueGuardaLaLista()
    {
        ExpedientePage *p = abrir(causas().first().idJuicio());
        QTRY_VERIFY(!p->cargando());
        CuerpoDelExpediente *cuerpo = p->cuerpoDelExpediente();
        // verMas grows the movement list to 15 visible. Silencing and reactivating must keep the
        // same CuerpoDelExpediente, still at 15, so the body is not rebuilt.
        cuerpo->verMas();
        elegirEnElMenu(p, QStringLiteral("Silenciar en el correo"));
        QTRY_VERIFY(!servicio().peticionesA(QStringLiteral("/api/radar/silenciar")).isEmpty());
        QCOMPARE(p->cuerpoDelExpediente(), cuerpo);
        QCOMPARE(cuerpo->visibles(), 15);
        // The silenced case reactivates from its card, and the list still stands.
        buscar::boton(p, QStringLiteral("Reactivar el correo"))->tocar();
        QTRY_VERIFY(!servicio().peticionesA(QStringLiteral("/api/radar/reactivar")).isEmpty());
        QTRY_VERIFY(muestra(p, QStringLiteral("Siguiendo")));
        QCOMPARE(cuerpo->visibles(), 15);
    }

    void cartaDelCompendio()
    {
        // Still waiting for the compendium: in progress, and nothing to tap.
        const QString conRecord = conFicha(true);
        QVERIFY(!conRecord.isEmpty());
        // Held well beyond the file's own load, which a busy machine slows down.
        servicio().programar(QStringLiteral("/api/compendio/causa/") + conRecord, Percance::retraso(3000));
        ExpedientePage *p = abrir(conRecord);
        QTRY_VERIFY(!p->cargando());
        QVERIFY(muestra(p, QStringLiteral("Esta causa está en trámite")));
        // Up to 10 s, since the compendium reply is held for 3000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(muestra(p, QStringLiteral("Esta causa está en el Compendio")), 10000);
        QCOMPARE(p->enElCompendio(), true);
        Pulsable *carta = buscar::boton(p, QStringLiteral("Esta causa está en el Compendio"));
        QVERIFY(carta);
        carta->tocar();
        // Tapping the card pushes a new page that holds no court file page.
        QTRY_VERIFY(navegador_->cima() != p->parentWidget() && !navegador_->cima()->findChild<ExpedientePage *>());
        // The record page opened from the card names this page as its back label.
        QCOMPARE(navegador_->cima()->findChild<ficha::Cabecera *>()->etiqueta(), QStringLiteral("el expediente"));
    }

    void enTramite()
    {
        // conFicha(false) picks a case with a compendium record but no rulings, so enElCompendio
        // ends false.
        const QString sinRecord = conFicha(false);
        QVERIFY(!sinRecord.isEmpty());
        ExpedientePage *p = abrir(sinRecord);
        QTRY_COMPARE(p->enElCompendio(), std::optional<bool>(false));
        QVERIFY(muestra(p, QStringLiteral("Esta causa está en trámite")));
        // "En trámite" is shown as plain text, never as a tappable label.
        for (Pulsable *b : p->findChildren<Pulsable *>())
            QVERIFY(b->etiqueta() != QStringLiteral("Esta causa está en trámite"));
    }

    void dejarDosVeces()
    {
        const QString id = causas().first().idJuicio();
        ExpedientePage *p = abrir(id);
        QTRY_VERIFY(!p->cargando());
        elegirEnElMenu(p, QStringLiteral("Dejar de seguir"));
        // The first "Dejar de seguir" succeeds, and the page keeps its header.
        QTRY_VERIFY(muestra(p, QStringLiteral("Ya no sigues esta causa. Sus movimientos dejan de consultarse.")));
        QVERIFY(muestra(p, QStringLiteral("Siguiendo"))); // the page and its header stay
        // The second time the service refuses: its words, not a success.
        elegirEnElMenu(p, QStringLiteral("Dejar de seguir"));
        // The second attempt must show the refusal naming the id, and not repeat the success line.
        QTRY_VERIFY(muestra(p, QStringLiteral("No sigues la causa %1.").arg(id)));
        QVERIFY(!muestra(p, QStringLiteral("Ya no sigues esta causa. Sus movimientos dejan de consultarse.")));
        // Both attempts reach the service; the page does not block the second one.
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/radar/dejar")).size(), 2);
    }

    // One day still, one stretch, one act: each in the singular.
    void unoDeCadaCosa()
    {
        const QString id = causas().first().idJuicio();
        // The body has DiasQuieta 1 and a single stretch with one act, so each count must read in
        // the singular; its Desde is shown day-first as dd/MM/yyyy.
        servicio().programar(QStringLiteral("/api/radar/causa/") + id, Percance::conCuerpo(
            R"({"Messages":[],"Data":{"IdJuicio":")" + id.toUtf8() + R"(","DiasQuieta":1,"Movimientos":[],)"
            R"("Recorrido":[{"Judicatura":{"Id":"j","Nombre":"Sala"},"Desde":"2025-01-02","Actuaciones":1}]}})"));
        ExpedientePage *p = abrir(id);
        QTRY_VERIFY(!p->cargando());
        const QStringList vistos = buscar::textosVistos(p, &ventana_->marco);
        for (const QString &texto : {QStringLiteral("1 día"), QStringLiteral("1 tramo"), QStringLiteral("02/01/2025 · 1 actuación")})
            QVERIFY2(vistos.contains(texto), qPrintable(texto + QStringLiteral(" en ") + vistos.join(u'|')));
    }

    void etiquetaDeVuelta()
    {
        const QString id = causas().first().idJuicio();
        // The given label shows as passed; after pop, std::nullopt falls back to "Radar".
        QCOMPARE(abrir(id, QStringLiteral("Avisos"))->cabecera()->etiqueta(), QStringLiteral("Avisos"));
        navegador_->pop();
        QCOMPARE(abrir(id, std::nullopt)->cabecera()->etiqueta(), QStringLiteral("Radar"));
    }

    void cerradaAntesDeLaRespuesta()
    {
        const QString id = causas().first().idJuicio();
        // The load is held 100 ms; the page is popped first, and the 250 ms wait outlasts the
        // hold.
        servicio().programar(QStringLiteral("/api/radar/causa/") + id, Percance::retraso(100));
        abrir(id);
        navegador_->pop();
        // The late reply changes nothing and marks nothing seen.
        QTest::qWait(250);
        QVERIFY(servicio().peticionesA(QStringLiteral("/api/radar/revisado")).isEmpty());
    }

    // With QUIRA_CAPTURAS set to a folder, the court file and its menu are saved there
    // as PNG files, narrow and wide.
    void capturas()
    {
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        const QString tema = Tema::actual().oscuro() ? "oscuro" : "claro";
        const QList<RadarCausa> todas = causas();
        // Two cases: one whose compendium record has rulings, and the last one on the dashboard.
        for (const auto &[nombre, id] : {std::pair {QStringLiteral("expediente"), conFicha(true)},
                                         std::pair {QStringLiteral("expediente_silenciada"), todas.last().idJuicio()}}) {
            ExpedientePage *p = abrir(id);
            // enElCompendio is an optional, so the condition holds once the compendium has
            // answered, whether true or false.
            QTRY_VERIFY(!p->cargando() && p->enElCompendio());
            for (const int ancho : {390, 1280}) {
                // Widths under 1024 get a 1500 px tall frame, others 1100.
                ventana_->marco.resize(ancho, ancho < 1024 ? 1500 : 1100);
                QTest::qWait(100);
                const QString sufijo = QStringLiteral("_%1_%2.png").arg(ancho).arg(tema);
                QVERIFY(ventana_->marco.grab().save(carpeta + "/" + nombre + sufijo));
                // Only the first case also saves its menu; the menu sheet is closed before the
                // next width.
                if (nombre != QLatin1String("expediente"))
                    continue;
                Errores::avisar(p->menu());
                QTest::qWait(150);
                QVERIFY(ventana_->marco.grab().save(carpeta + "/expediente_menu" + sufijo));
                Hoja::sobre(hoja::anfitrionDe(p))->cerrar();
                QTest::qWait(50);
            }
            // Popping returns to the root before the next case opens.
            navegador_->pop();
        }
    }
};

QTEST_MAIN(PruebaExpediente)
#include "prueba_expediente.moc"
