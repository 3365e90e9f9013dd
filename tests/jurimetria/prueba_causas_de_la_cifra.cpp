/*
 * Tests the screen that lists the cases behind one jurimetrics figure, driving it through a test
 * session that records each request to the case endpoint and can delay or fail the replies. Each
 * test builds a fresh session and page through abrir, which returns only once the first result is
 * in and nothing is pending. buscar types into the search box and fires the search, and pedidas
 * reads the recorded requests back. Together they let the tests check paging offsets, the text
 * sent, and which late replies the page keeps or drops. cleanup drops the session and nulls the
 * page pointer so each test starts empty.
 */
#include "app_quira/pantallas/compendio/lista_de_causas.h"
#include "app_quira/pantallas/jurimetria/causas_de_la_cifra.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/pulsable.h"
#include "tests/jurimetria/sesion_de_prueba.h"

#include <QLineEdit>

// The cases behind a figure against the stand-in.
class PruebaCausasDeLaCifra : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionDeJurimetria> s_;
    // Not deleted by the test itself; cleanup only nulls it after the session is reset.
    CausasDeLaCifra *pagina_ = nullptr;

    // Requests to the case endpoint in the order sent, so constLast is the latest one.
    QList<Peticion> pedidas() const { return s_->peticiones(QStringLiteral("/api/compendio/causas")); }
    void abrir(ObjetoJson filtro)
    {
        s_ = std::make_unique<SesionDeJurimetria>(QStringLiteral("36"));
        pagina_ = new CausasDeLaCifra(QStringLiteral("Favorables al trabajador"), QString(), FiltroDeLaCifra(std::move(filtro)),
                                      Compendio());
        s_->mostrar(pagina_);
        // The tests start only after the first page has landed, so its request is always the first
        // in pedidas.
        QTRY_VERIFY(pagina_->resultado() && !pagina_->ocupada());
    }
    void buscar(const QString &texto)
    {
        pagina_->caja()->campo()->setText(texto);
        // Calls buscar right after setting the text, so the search goes out without waiting on any
        // typing.
        pagina_->buscar();
    }
    static ObjetoJson laboral() { return ObjetoJson {{"Materia", QList<ValorJson> {"36"}}, {"Anio", ValorJson()}}; }

private slots:
    void cleanup()
    {
        s_.reset();
        pagina_ = nullptr;
    }

    void primeraPagina()
    {
        abrir(laboral());
        QCOMPARE(pedidas().size(), 1);
        // Desde 0 with Tope 30 asks for the first page of 30 rows.
        QCOMPARE(pedidas().first().cuerpo, QByteArray(R"({"Materia":["36"],"Modo":"exacta","Desde":0,"Tope":30})"));
        QVERIFY(pagina_->cuenta().endsWith(QStringLiteral(" causas · ") + *compendio::cuantasResoluciones(*pagina_->resultado())));
        QCOMPARE(pagina_->lista()->cuantas(), 30);
        // A non-null load-more control means the total exceeds the 30 rows shown.
        QVERIFY(pagina_->cargarMas());
        // Only spaces: no words sent, none in the count line.
        buscar(QStringLiteral("   "));
        QTRY_VERIFY(!pagina_->ocupada());
        // A search of spaces alone sends no Texto, so texto() has no value.
        QVERIFY(!pedidas().constLast().cuerpoJson()[u"Texto"].texto());
        QVERIFY(!pagina_->cuenta().contains(QStringLiteral("acotadas")));
        // The rows' record steps through this list.
        QCOMPARE(pagina_->lista()->numeros().size(), 30);
    }

    void cargarMasDescartado()
    {
        abrir(laboral());
        // The 400 ms delay keeps the load-more request in flight while the search starts.
        Percance lento = Percance::retraso(400);
        s_->entorno.servicio.programar(QStringLiteral("/api/compendio/causas"), lento);
        pagina_->cargarMas()->pulsable()->tocar();
        QVERIFY(pagina_->ocupada());
        QCOMPARE(pagina_->cargarMas()->pulsable()->textosDentro(), QStringLiteral("Cargando…"));
        buscar(QStringLiteral("despido"));
        // Three requests: the first page, the pending load-more and the search.
        QTRY_COMPARE(pedidas().size(), 3);
        QTRY_VERIFY(!pagina_->ocupada());
        // The search restarts at offset 0 instead of continuing from the load-more.
        QCOMPARE(pedidas().constLast().cuerpoJson()[u"Desde"].entero(), std::optional<qint64>(0));
        const qint64 total = pagina_->resultado()->total();
        // 600 ms is past the 400 ms delay, so the late reply has had time to arrive.
        QTest::qWait(600); // the load-more reply comes and is dropped
        QCOMPARE(pagina_->resultado()->total(), total);
        // With min(30, total) rows, the dropped reply added none.
        QCOMPARE(pagina_->lista()->cuantas(), std::min<qint64>(30, total));
        QVERIFY(pagina_->cuenta().endsWith(QStringLiteral("acotadas por «despido»")));
    }

    void vacias()
    {
        // Year 1990 yields no cases, so the page shows the empty message and no load-more.
        abrir(ObjetoJson {{"Materia", QList<ValorJson> {"36"}}, {"Anio", 1990}});
        QCOMPARE(pagina_->vacia(), QStringLiteral("Ninguna causa casa con esta cifra."));
        QVERIFY(!pagina_->cargarMas());
    }
    void vaciasConPalabras()
    {
        abrir(laboral());
        s_->entorno.servicio.programar(QStringLiteral("/api/compendio/causas"), Percance::retraso(300));
        buscar(QStringLiteral("zzzqqq"));
        QVERIFY(pagina_->vacia().isEmpty()); // not while asking
        QTRY_VERIFY(!pagina_->ocupada());
        QCOMPARE(pagina_->vacia(), QStringLiteral("Ninguna de estas causas casa con «zzzqqq»."));
    }

    // A search that fails keeps the rows of the one before, and what goes with them.
    void laBusquedaDeLasFilas()
    {
        abrir(laboral());
        buscar(QStringLiteral("trabajador"));
        QTRY_VERIFY(!pagina_->ocupada());
        QVERIFY(pagina_->cargarMas());
        const qsizetype filas = pagina_->lista()->cuantas();
        // Makes the next case request answer with status 500.
        s_->entorno.servicio.programar(QStringLiteral("/api/compendio/causas"), Percance::conEstado(500));
        buscar(QStringLiteral("despido"));
        QTRY_VERIFY(!pagina_->ocupada());
        QCOMPARE(pagina_->error(), std::optional<QString>(QStringLiteral("No se pudieron traer las causas de esta cifra.")));
        // The failed search leaves the row count, the count line and the load-more tied to
        // «trabajador».
        QCOMPARE(pagina_->lista()->cuantas(), filas);
        QVERIFY(pagina_->cuenta().endsWith(QStringLiteral("acotadas por «trabajador»")));
        pagina_->cargarMas()->pulsable()->tocar();
        QTRY_VERIFY(!pagina_->ocupada());
        // Load-more still sends the last successful text, not the failed one.
        QCOMPARE(pedidas().constLast().cuerpoJson()[u"Texto"].texto(), std::optional<QString>(QStringLiteral("trabajador")));
        QVERIFY(pagina_->lista()->cuantas() > filas);
    }

    // Several messages are joined with a space; an empty list falls back to the fixed error text.
    void fallos_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("error");
        QTest::newRow("mensajes") << QByteArray(R"({"Messages":[{"TextMessage":"Uno."},{"TextMessage":"Dos."}],"Data":null})")
                                  << QStringLiteral("Uno. Dos.");
        QTest::newRow("nada") << QByteArray(R"({"Messages":[],"Data":null})") << QStringLiteral("No se pudieron traer las causas de esta cifra.");
    }
    void fallos()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, error);
        // Built by hand so the failure is programmed before the first request; abrir would wait
        // for a result that never comes.
        s_ = std::make_unique<SesionDeJurimetria>(QStringLiteral("36"));
        s_->entorno.servicio.programar(QStringLiteral("/api/compendio/causas"), Percance::conCuerpo(cuerpo));
        pagina_ = new CausasDeLaCifra(QStringLiteral("Cifra"), QStringLiteral("3 causas"), FiltroDeLaCifra(laboral()), Compendio());
        s_->mostrar(pagina_);
        QTRY_VERIFY(pagina_->error());
        QCOMPARE(*pagina_->error(), error);
        QVERIFY(!pagina_->resultado());
        // With no result there is nothing to count, so the count line stays empty.
        QVERIFY(pagina_->cuenta().isEmpty());
        // An empty search retries the query, and the test expects this retry to get a result and
        // clear the error.
        buscar(QString());
        QTRY_VERIFY(pagina_->resultado());
        QVERIFY(!pagina_->error());
    }
};

QTEST_MAIN(PruebaCausasDeLaCifra)
#include "prueba_causas_de_la_cifra.moc"
