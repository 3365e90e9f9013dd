/*
 * Qt Test cases that drive SimilaresPage against a scripted session and check what the page shows
 * and which requests it sends. Each test function first calls abrir, which opens a
 * SesionDeJurimetria for subject "36" and picks the first labour case that has rulings. It then
 * builds the page with mostrar and waits until it stops loading. The session records every
 * request, so the checks count calls to the case's similars route and to the case-rows route.
 * Service answers are set per route with programar before the request they shape is sent, and
 * cleanup drops the session after every test.
 */
#include "app_quira/pantallas/compendio/fila_de_causa.h"
#include "app_quira/pantallas/jurimetria/similares_page.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "servicio/busqueda_de_causas.h"
#include "servicio/compendio_de_prueba.h"
#include "app_quira/tema/tema.h"
#include "tests/comun/buscar.h"
#include "tests/jurimetria/sesion_de_prueba.h"

#include <QDir>

// The similar cases of a case against the stand-in.
class PruebaSimilaresPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionDeJurimetria> s_;
    SimilaresPage *pagina_ = nullptr;
    QString numero_;

    // Built from numero_, so it only means something after abrir has chosen the case.
    QString rutaDeSimilares() const { return QStringLiteral("/api/compendio/similares/") + numero_; }
    // Counting these requests tells a fresh fetch from an axis served out of the page's cache.
    qsizetype similares() const { return s_->peticiones(rutaDeSimilares()).size(); }
    // Requests are listed in the order they were sent, so constLast is the newest rows search.
    QList<Peticion> filas() const { return s_->peticiones(QStringLiteral("/api/compendio/causas")); }
    // Cases of the labour subject with rulings, in the case law's order.
    static QStringList laborales(int cuantas)
    {
        QStringList r;
        // Walks every case but appends only while fewer than cuantas are collected; with cuantas
        // 13 it returns at most 13 numbers, or fewer if the case law has fewer.
        for (const compendio_de_prueba::Causa &c : compendio_de_prueba::CompendioDePrueba::unico().causas())
            if (c.materia->codigo == u"36" && !c.resoluciones.isEmpty() && r.size() < cuantas)
                r.append(c.numero);
        return r;
    }
    static QByteArray respuestaDe(const QStringList &numeros)
    {
        // Each number becomes one similar whose reason reads "Igual que <number>", with no
        // messages and a null Es.
        QList<ValorJson> l;
        for (const QString &n : numeros)
            l.append(ObjetoJson {{"Causa", n}, {"PorQueSeParece", QStringLiteral("Igual que ") + n}});
        return ValorJson(ObjetoJson {{"Messages", QList<ValorJson>()}, {"Data", ObjetoJson {{"Es", ValorJson()}, {"Similares", l}}}})
            .serializar();
    }
    void abrir()
    {
        s_ = std::make_unique<SesionDeJurimetria>(QStringLiteral("36"));
        // first() needs at least one labour case with rulings in the case law.
        numero_ = laborales(1).first();
    }
    void mostrar()
    {
        // Uses numero_, so abrir must run before mostrar.
        pagina_ = new SimilaresPage(numero_, CompendioCausa(true), Compendio());
        s_->mostrar(pagina_);
    }
    void esperar()
    {
        // Polls until loading ends or the QTRY timeout fails the test.
        QTRY_VERIFY(!pagina_->cargando());
    }

private slots:
    void cleanup()
    {
        s_.reset();
        // The pointer is only cleared here; the page is not deleted in this method.
        pagina_ = nullptr;
    }

    void porEje()
    {
        abrir();
        mostrar();
        esperar();
        QCOMPARE(similares(), 1);
        QCOMPARE(s_->peticiones(rutaDeSimilares()).first().consulta.queryItemValue(QStringLiteral("tope")), QStringLiteral("11"));
        QCOMPARE(s_->peticiones(rutaDeSimilares()).first().consulta.queryItemValue(QStringLiteral("eje")), QStringLiteral("todo"));
        const Similares todo = *pagina_->mostrado();
        QVERIFY(!todo.similares().isEmpty());
        // Rows asked once, for exactly the numbers of the answer.
        QCOMPARE(filas().size(), 1);
        const Json cuerpo = filas().first().cuerpoJson();
        // The rows search asks for exactly as many rows as there are similars.
        QCOMPARE(cuerpo[u"Tope"].entero(), std::optional<qint64>(todo.similares().size()));
        QCOMPARE(cuerpo[u"Causas"].lista()->size(), todo.similares().size());
        QCOMPARE(pagina_->filas().size(), todo.similares().size());
        QCOMPARE(pagina_->filas().first()->fila().causa(), todo.similares().first().causa());

        pagina_->elegirEje(QStringLiteral("criterio"));
        esperar();
        // A new axis sends a second similars request.
        QCOMPARE(similares(), 2);
        // Only the numbers not fetched before.
        QSet<QString> antes;
        for (const Similar &x : todo.similares())
            antes.insert(x.causa());
        // A rows request goes out only if the "criterio" answer brought numbers not fetched
        // before, so the check is guarded.
        if (filas().size() == 2) {
            const auto pedidas = *filas().constLast().cuerpoJson()[u"Causas"].lista();
            for (const JsonValor &n : pedidas)
                QVERIFY(!antes.contains(*n.texto()));
            QCOMPARE(filas().constLast().cuerpoJson()[u"Tope"].entero(), std::optional<qint64>(pedidas.size()));
        }
        const qsizetype pedidasDeFilas = filas().size();
        pagina_->elegirEje(QStringLiteral("todo"));
        esperar();
        QCOMPARE(similares(), 2); // from the cache
        QCOMPARE(filas().size(), pedidasDeFilas);
        QCOMPARE(pagina_->mostrado()->similares().size(), todo.similares().size());
        // Picking the axis already chosen sends no request, even without waiting.
        pagina_->elegirEje(QStringLiteral("todo")); // the chosen one does nothing
        QCOMPARE(similares(), 2);

        // By keyboard: the chips are made anew, and the focus stays on the one picked.
        QTRY_VERIFY(pagina_->chips()[1]->isVisible());
        // Chip index 1 is the "argumentos" axis, as the check after the key press shows.
        pagina_->chips()[1]->setFocus(Qt::TabFocusReason);
        QVERIFY(pagina_->chips()[1]->hasFocus());
        QTest::keyClick(pagina_->chips()[1], Qt::Key_Space);
        QCOMPARE(pagina_->eje(), QStringLiteral("argumentos"));
        // The chips are rebuilt after the change, so the focus check polls until it lands on the
        // new chip at the same index.
        QTRY_VERIFY(pagina_->chips()[1]->hasFocus());
        QCOMPARE(pagina_->chips()[1]->marcado(), std::optional<bool>(true));
    }

    void cambioDescartado()
    {
        abrir();
        mostrar();
        esperar();
        // The 300 ms delay keeps the "argumentos" request pending while the axis is switched back.
        s_->entorno.servicio.programar(rutaDeSimilares(), Percance::retraso(300));
        pagina_->elegirEje(QStringLiteral("argumentos"));
        QVERIFY(pagina_->cargando());
        QCOMPARE(pagina_->eje(), QStringLiteral("argumentos"));
        pagina_->elegirEje(QStringLiteral("todo"));
        esperar();
        // Waiting longer than the delay lets the discarded reply arrive.
        QTest::qWait(500); // the dropped reply arrives meanwhile
        pagina_->elegirEje(QStringLiteral("argumentos"));
        esperar();
        QCOMPARE(similares(), 3); // asked again: the dropped answer was not kept
    }

    void filasQueFaltan()
    {
        abrir();
        // mid(1) drops the opened case itself, leaving up to 12 other numbers.
        const QStringList doce = laborales(13).mid(1);
        s_->entorno.servicio.programar(rutaDeSimilares(), Percance::conCuerpo(respuestaDe(doce)));
        // The search returns every row but the first one's.
        const QByteArray sinLaPrimera = ValorJson(ObjetoJson {
            {"Messages", QList<ValorJson>()},
            {"Data", busqueda_de_causas::buscar(Json::decode(ValorJson(ObjetoJson {
                {"Causas", QList<ValorJson>(doce.cbegin() + 1, doce.cbegin() + 10)}, {"Tope", 30}}).serializar()))}}).serializar();
        // The scripted rows answer is the real search run over doce[1] to doce[9] with a Tope of
        // 30, so it has nine rows and no row for doce[0].
        s_->entorno.servicio.programar(QStringLiteral("/api/compendio/causas"), Percance::conCuerpo(sinLaPrimera));
        mostrar();
        esperar();
        // Only 10 of the 12 similars are kept, matching the Tope of 10 in the rows request.
        QCOMPARE(pagina_->mostrado()->similares().size(), 10); // 10 of 12
        QCOMPARE(filas().first().cuerpoJson()[u"Tope"].entero(), std::optional<qint64>(10));
        const QList<FilaDeCausa *> mostradas = pagina_->filas();
        // Ten were asked for and nine came back, so the row for doce[0] is simply absent.
        QCOMPARE(mostradas.size(), 9);
        QVERIFY(std::none_of(mostradas.cbegin(), mostradas.cend(), [&](FilaDeCausa *f) { return f->fila().causa() == doce.first(); }));
    }

    void sinNada()
    {
        abrir();
        s_->entorno.servicio.programar(rutaDeSimilares(),
                                       Percance::conCuerpo(R"({"Messages":[],"Data":{"Es":"No hay parecidas.","Similares":[]}})"));
        mostrar();
        esperar();
        QVERIFY(pagina_->filas().isEmpty());
        // An empty list sends no rows search at all, and the Es text is shown instead.
        QCOMPARE(filas().size(), 0);
        QVERIFY(buscar::textosVistos(pagina_, pagina_->window()).contains(QStringLiteral("No hay parecidas.")));
    }

    // The rows' search fails: a failure, and nothing kept for the axis.
    void laBusquedaDeFilasFalla_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("error");
        // With messages, the first message's text becomes the error; with none, the page uses its
        // generic text.
        QTest::newRow("mensajes") << QByteArray(R"({"Messages":[{"TextMessage":"Sin filas."}],"Data":null})") << QStringLiteral("Sin filas.");
        QTest::newRow("nada") << QByteArray(R"({"Messages":[],"Data":null})") << QStringLiteral("No se pudieron buscar las causas similares.");
    }
    void laBusquedaDeFilasFalla()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, error);
        abrir();
        mostrar();
        esperar();
        const Similares todo = *pagina_->mostrado();
        s_->entorno.servicio.programar(QStringLiteral("/api/compendio/causas"), Percance::conCuerpo(cuerpo));
        pagina_->elegirEje(QStringLiteral("jurisprudencia"));
        esperar();
        // If "jurisprudencia" brought no new number, no rows search went out and there is nothing
        // to check.
        if (filas().size() < 2)
            QSKIP("this axis brought no new case");
        QCOMPARE(pagina_->error(), std::optional<QString>(error));
        QCOMPARE(pagina_->mostrado()->similares().size(), todo.similares().size()); // the list before stays
        pagina_->elegirEje(QStringLiteral("todo"));
        esperar();
        pagina_->elegirEje(QStringLiteral("jurisprudencia"));
        esperar();
        // The failed axis was not cached, so coming back to it sends a third similars request, and
        // this time no error shows.
        QCOMPARE(similares(), 3);
        QVERIFY(!pagina_->error());
    }

    // Both themes, narrow and wide, to look at: QUIRA_CAPTURAS=<folder>.
    void capturas()
    {
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        // Screenshots are only taken when a folder is given.
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        abrir();
        mostrar();
        esperar();
        // Four images: light and dark, each at widths 390 and 1280 with a height of 1300.
        for (const bool oscuro : {false, true}) {
            Tema::actual().forzar(oscuro);
            for (const int ancho : {390, 1280}) {
                s_->ventana->marco.resize(ancho, 1300);
                // The short wait gives the resized layout time to settle before the grab.
                QTest::qWait(80);
                s_->ventana->marco.grab().save(
                    QDir(carpeta).filePath(QStringLiteral("similares_%1_%2.png").arg(oscuro ? "oscuro" : "claro").arg(ancho)));
            }
        }
        // nullopt stops forcing a theme after the captures.
        Tema::actual().forzar(std::nullopt);
    }

    void fallaLaPrimera()
    {
        abrir();
        // The first similars request answers with HTTP status 500.
        s_->entorno.servicio.programar(rutaDeSimilares(), Percance::conEstado(500));
        mostrar();
        esperar();
        QCOMPARE(pagina_->error(), std::optional<QString>(QStringLiteral("No se pudieron buscar las causas similares.")));
        QVERIFY(!pagina_->mostrado());
        QCOMPARE(pagina_->chips().size(), 4);
        QCOMPARE(pagina_->chips().first()->textosDentro(), QStringLiteral("Todo el caso"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(PruebaSimilaresPage)
#include "prueba_similares_page.moc"
