// The legislation index against the stand-in: what each division, search, chip and
// page sends, which reply it applies, what it counts and what stays on a failure.
#include "app_quira/pantallas/normativa/normativa_page.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/pantallas/normativa/filas_de_normativa.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/fila_desplazable.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/utilities/plazos.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/comun/focos_vistos.h"
#include "tests/normativa/mundo_de_normativa.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace std::chrono_literals;

// Registering Percance lets QTest::addColumn and QFETCH carry it in the data rows of fallos.
// ValorJson is registered for the same reason, for sinPdfNiOrigen.
Q_DECLARE_METATYPE(Percance)
Q_DECLARE_METATYPE(ValorJson)

namespace {

// The tests expect every division except "consultas" to query this path, as lineasDeCuenta shows
// for "tratados" and "resoluciones".
const QString kBuscar = QStringLiteral("/api/normativa/buscar");
// Only the "consultas" division is scripted and checked on this path.
const QString kConsultas = QStringLiteral("/api/normativa/consultas");

// A page of norm results: `filas` rows of the demo's norms over and over.
QByteArray paginaDeNormas(int filas, qint64 total, std::optional<int> siguiente, ObjetoJson facetas = {})
{
    // `i % normas.size()` cycles through the demo's norms, so any row count works. For example,
    // 2000 rows repeat the same records.
    const auto &normas = normativa_de_prueba::NormativaDePrueba::unica().normas();
    QList<ValorJson> lista;
    for (int i = 0; i < filas; ++i)
        lista.append(json_de_normativa::fila(normas[i % normas.size()]));
    // `Total` is set apart from the number of rows, so a 30-row page can claim 1234 norms. A
    // missing `siguiente` becomes JSON null, which the tests treat as the last page: the link then
    // goes away.
    return cuerpoDe(ObjetoJson {{"Filas", lista},
                                {"Total", total},
                                {"Siguiente", siguiente ? ValorJson(*siguiente) : ValorJson()},
                                {"Facetas", facetas}});
}

} // namespace

// Each test function, and each data row, runs against a fresh MundoDeNormativa made in init and
// destroyed in cleanup.
class PruebaNormativaPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<MundoDeNormativa> mundo_;
    // Set by abrir. cleanup does not clear it, so tests that read it call abrir first.
    NormativaPage *pagina_ = nullptr;

    ServicioDePrueba &servicio() { return mundo_->servicio(); }
    // Reads the recorded requests anew on each call, so QTRY_COMPARE on its size polls until a
    // request arrives.
    QList<Peticion> busquedas() { return mundo_->a(kBuscar); }

    void abrir(const QString &division = QStringLiteral("normas"), QSize tamano = {1280, 900})
    {
        // The division passed here picks the first query's `Division` and the texts used for
        // counts and links.
        pagina_ = new NormativaPage(NormativaApi(), division);
        mundo_->mostrar(pagina_, tamano);
    }
    void esperarFin()
    {
        // QTRY polls and processes events for up to 10 s, until the current query, its reply or
        // its failure has settled.
        QTRY_VERIFY_WITH_TIMEOUT(!pagina_->cargando(), 10000);
    }
    void tocar(Pulsable *p)
    {
        QVERIFY(p);
        // processEvents delivers what the tap posts before the caller checks the page.
        p->tocar();
        QCoreApplication::processEvents();
    }
    void tocarChip(const QString &texto)
    {
        // Finds the chip by its visible text; the first match wins, and the test fails if none
        // matches.
        for (QWidget *w : pagina_->chips()->piezas())
            if (auto *p = qobject_cast<Pulsable *>(w); p && p->textosDentro() == texto) {
                tocar(p);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no hay chip ") + texto));
    }
    QStringList chips()
    {
        QStringList r;
        // Unlike tocarChip, this casts without checking, so it relies on every chip piece being a
        // Pulsable.
        for (QWidget *w : pagina_->chips()->piezas())
            r.append(static_cast<Pulsable *>(w)->textosDentro());
        return r;
    }
    QString textoDelEnlace()
    {
        // Returns an empty string while the link is hidden, so comparing with QString() asserts
        // there is no further page.
        return pagina_->enlaceMas()->isVisibleTo(pagina_) ? pagina_->enlaceMas()->pulsable()->textosDentro() : QString();
    }

private slots:
    void init()
    {
        mundo_ = std::make_unique<MundoDeNormativa>();
    }
    void cleanup()
    {
        mundo_.reset();
        // fallos shortens the request limit. Without this reset, later tests would inherit a 300
        // ms timeout.
        Plazos::actuales() = Plazos();
    }

    // Opening the tab asks once, with the empty text, the "normas" division and
    // nulls for every filter; while it runs the skeleton shows and no empty text.
    void primeraConsulta()
    {
        // The 150 ms delay keeps the query in flight, so the loading state and the skeleton can be
        // checked before the reply.
        servicio().programar(kBuscar, Percance::retraso(150));
        abrir();
        QVERIFY(pagina_->cargando());
        QVERIFY(pagina_->espera() && pagina_->espera()->isVisibleTo(pagina_));
        QVERIFY(!pagina_->nada()->isVisibleTo(pagina_));
        QTRY_COMPARE(busquedas().size(), 1);
        // The body is compared byte for byte: key order, nulls and the first page, `Desde` 0 with
        // `Tope` 30, are all part of it.
        QCOMPARE(busquedas().first().cuerpo,
                 QByteArray(R"({"Texto":"","Division":"normas","Entidad":null,"Materia":null,"Tipo":null,)"
                            R"("Estado":null,"Troncal":null,"DeEscaneo":null,"Desde":0,"Tope":30})"));
        esperarFin();
        QTRY_VERIFY(pagina_->caja()->campo()->hasFocus());
        // After loading, espera() is null, not just hidden.
        QVERIFY(!pagina_->espera());
        QCOMPARE(pagina_->filas()->cuantas(), 30);
        // The demo has 63 norms, so the first page shows 30 rows while the count reads the total.
        QCOMPARE(pagina_->cuenta()->texto(), QStringLiteral("63 normas"));
        QVERIFY(!pagina_->nada()->isVisibleTo(pagina_));
        QCOMPARE(textoDelEnlace(), QStringLiteral("Cargar 30 normas más"));

        // The current tab sends nothing.
        tocar(pagina_->pestana(QStringLiteral("normas")));
        // The short wait gives any stray request time to be recorded before the count is checked.
        QTest::qWait(50);
        QCOMPARE(busquedas().size(), 1);
    }

    // From "normas" to "tratados": the subject stays, the type and the entity go,
    // and the rows of "normas" stay until the reply.
    void cambioDeDivision()
    {
        abrir();
        esperarFin();
        // Setting filters sends a query of its own. The tab change after it makes three in all:
        // opening, filtering and switching.
        pagina_->filtrar([](FiltrosDeNormativa &f) {
            f.materia = QStringLiteral("Penal");
            f.tipo = QStringLiteral("Código orgánico");
            f.entidadDeNormas = QStringLiteral("asamblea-nacional");
        });
        esperarFin();
        const qsizetype deNormas = pagina_->filas()->cuantas();
        servicio().programar(kBuscar, Percance::retraso(200));
        tocar(pagina_->pestana(QStringLiteral("tratados")));
        QTRY_COMPARE(busquedas().size(), 3);
        const Json cuerpo = busquedas().last().cuerpoJson();
        QCOMPARE(cuerpo.texto(u"Division"), QStringLiteral("tratados"));
        QCOMPARE(cuerpo.texto(u"Materia"), QStringLiteral("Penal"));
        // A null JSON field reads as an empty optional, so these checks prove the type and the
        // entity were sent as null.
        QVERIFY(!cuerpo.texto(u"Tipo"));
        QVERIFY(!cuerpo.texto(u"Entidad"));
        QVERIFY(pagina_->cargando());
        // The old division's rows stay on screen while the new query is in flight.
        QCOMPARE(pagina_->filas()->cuantas(), deNormas);
        // The placeholder follows the new division at once, before the reply.
        QCOMPARE(pagina_->caja()->campo()->placeholderText(), QStringLiteral("Busque un tratado por su nombre…"));
        esperarFin();
        // The dropped filters stay cleared after the reply lands.
        QVERIFY(!pagina_->filtros().tipo && !pagina_->filtros().entidadDeNormas);
    }

    // A reply or failure that comes after a newer query started changes nothing.
    void respuestaViejaSeDescarta_data()
    {
        QTest::addColumn<int>("estado");
        QTest::newRow("con datos") << 200;
        QTest::newRow("fallida") << 500;
    }
    void respuestaViejaSeDescarta()
    {
        QFETCH(int, estado);
        abrir();
        esperarFin();
        // The slow reply, either three rows or a 500, is meant for the "civil" query. The last
        // check requires the rows that finally show to come from "trabajo".
        Percance lenta = Percance::retraso(300);
        if (estado != 200)
            lenta.estado = estado;
        else
            lenta.cuerpo = paginaDeNormas(3, 3, std::nullopt);
        servicio().programar(kBuscar, lenta);
        pagina_->caja()->campo()->setText(QStringLiteral("civil"));
        pagina_->buscar();
        pagina_->caja()->campo()->setText(QStringLiteral("trabajo"));
        pagina_->buscar();
        // Three requests: the opening one, "civil" and "trabajo".
        QTRY_COMPARE(busquedas().size(), 3);
        esperarFin();
        const qsizetype filas = pagina_->filas()->cuantas();
        // 400 ms is longer than the 300 ms delay, so the stale reply has surely arrived before the
        // checks.
        QTest::qWait(400); // the old reply lands meanwhile
        // Even a stale 500 must not leave a failure text behind.
        QVERIFY(!pagina_->fallo());
        QCOMPARE(pagina_->filas()->cuantas(), filas);
        QVERIFY(qobject_cast<FilaDeNorma *>(pagina_->filas()->fila(0))->fila().nombre().contains(u"Trabajo"));
    }

    // "Cargar 30 normas más" asks from `Siguiente` and appends; the count is the new
    // page's; the rows shown before stay the same widgets.
    void cargarMasAgrega()
    {
        // A full page of 30 with a total of 1234 and `Siguiente` 30, so the link offers more.
        servicio().programar(kBuscar, Percance::conCuerpo(paginaDeNormas(30, 1234, 30)));
        abrir();
        esperarFin();
        // Thousands are grouped with a dot: 1234 shows as "1.234".
        QCOMPARE(pagina_->cuenta()->texto(), QStringLiteral("1.234 normas"));
        QCOMPARE(textoDelEnlace(), QStringLiteral("Cargar 30 normas más"));
        // The first row's widget is kept to check that appending reuses it rather than rebuilding
        // the list.
        QWidget *primera = pagina_->filas()->fila(0);

        // The total is 1233 on purpose, so the count must come from the new page. The null
        // `Siguiente` marks it as the last page.
        Percance ultima = Percance::conCuerpo(paginaDeNormas(30, 1233, std::nullopt));
        ultima.retrasoMs = 100;
        servicio().programar(kBuscar, ultima);
        tocar(pagina_->enlaceMas()->pulsable());
        QCOMPARE(textoDelEnlace(), QStringLiteral("Cargando…"));
        // While the next page loads, the link reads "Cargando…" and is disabled.
        QVERIFY(!pagina_->enlaceMas()->pulsable()->isEnabled());
        esperarFin();
        // `Desde` takes the previous reply's `Siguiente`, 30.
        QCOMPARE(busquedas().last().cuerpoJson().entero(u"Desde"), 30);
        QCOMPARE(pagina_->filas()->cuantas(), 60);
        QCOMPARE(pagina_->filas()->fila(0), primera);
        QCOMPARE(pagina_->cuenta()->texto(), QStringLiteral("1.233 normas"));
        QCOMPARE(textoDelEnlace(), QString());
    }

    // From the search box Tab reaches the filter chips, in their order, and then the
    // rows: the chips sit above the list, though they come with each result, after
    // the page was built; also once another division's made them anew.
    void tabDesdeLaCaja_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QString>("division"); // switched to after the first result
        // An empty division means the test stays on "normas".
        QTest::newRow("al abrir") << 1280 << QString();
        QTest::newRow("en un teléfono") << 390 << QString();
        QTest::newRow("en otra división") << 1280 << QStringLiteral("tratados");
    }
    void tabDesdeLaCaja()
    {
        QFETCH(int, ancho);
        QFETCH(QString, division);
        abrir(QStringLiteral("normas"), {ancho, 900});
        esperarFin();
        if (!division.isEmpty()) {
            tocar(pagina_->pestana(division));
            esperarFin();
        }
        // Rows are built after the result, so the test waits for the first one before walking the
        // tab chain.
        QTRY_VERIFY(pagina_->filas()->fila(0));
        QStringList esperadas;
        // The expected order is the order of the chip pieces, compared by their spoken text.
        for (QWidget *chip : pagina_->chips()->piezas())
            esperadas.append(buscar::vozDe(chip));
        // At least four chips, so the order check means something.
        QVERIFY(esperadas.size() >= 4);

        QWidget *w = pagina_->caja()->campo();
        w->setFocus(Qt::TabFocusReason);
        QStringList chips;
        // The walk is capped at 60 Tab presses and stops as soon as focus enters the rows.
        for (int i = 0; i < 60 && !pagina_->filas()->isAncestorOf(w); ++i) {
            QTest::keyClick(w, Qt::Key_Tab);
            w = QApplication::focusWidget();
            QVERIFY(w);
            // Every stop outside the box and the rows is recorded. A stray stop such as the tab
            // bar then shows up and breaks the comparison.
            if (!pagina_->caja()->isAncestorOf(w) && !pagina_->filas()->isAncestorOf(w)) // the box's own button first
                chips.append(buscar::vozDe(w));
        }
        // On failure, the message lists the stops seen.
        QVERIFY2(pagina_->filas()->isAncestorOf(w), qPrintable(chips.join(u'|')));
        QCOMPARE(chips, esperadas);
    }

    // A filter set or removed from its chip by the keyboard: the chips are made anew,
    // and the focus goes straight to the chip now in its place, with its ring; nothing
    // else takes it on the way, neither a row below nor the tab bar.
    void elFocoSigueEnSuChip_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("queda");
        // The first row picks "Laboral" from the "Materia" chip; the second removes it, leaving
        // the plain "Materia" chip.
        QTest::newRow("una materia elegida") << "Materia" << "Laboral";
        QTest::newRow("la materia quitada") << "Laboral" << "Materia";
    }
    void elFocoSigueEnSuChip()
    {
        QFETCH(QString, chip);
        QFETCH(QString, queda);
        abrir();
        esperarFin();
        // For the removal row, the subject is set first, so that a "Laboral" chip exists.
        if (chip == u"Laboral") {
            pagina_->filtrar([](FiltrosDeNormativa &f) { f.materia = QStringLiteral("Laboral"); });
            esperarFin();
        }
        // The old chip widgets are kept to prove that the focused chip afterwards is a new one.
        const QList<QWidget *> antes = pagina_->chips()->piezas();
        const qsizetype lugar = chips().indexOf(chip);
        QVERIFY(lugar >= 0);
        // Focus is given with a keyboard reason, as a Tab press would give it.
        antes[lugar]->setFocus(Qt::TabFocusReason);
        FocosVistos vistos(pagina_->chips());
        pagina_->filtrar([&chip](FiltrosDeNormativa &f) {
            // This toggles the subject: clearing it when the chip is "Laboral", setting "Laboral"
            // otherwise.
            f.materia = chip == u"Laboral" ? std::nullopt : std::optional(QStringLiteral("Laboral"));
        });
        esperarFin();
        QCOMPARE(vistos.fuera(), QStringList());
        QWidget *ahora = QApplication::focusWidget();
        QVERIFY(pagina_->chips()->piezas().contains(ahora));
        QVERIFY(!antes.contains(ahora));
        QCOMPARE(static_cast<Pulsable *>(ahora)->textosDentro(), queda);
        QVERIFY(static_cast<Pulsable *>(ahora)->muestraElAnillo());
    }

    // A long index builds only the rows near the view, at its top and at its end.
    void unIndiceLargoSoloLasCercanas()
    {
        // 2000 rows and a total of 2000 with no next page, so the whole index is in one list.
        servicio().programar(kBuscar, Percance::conCuerpo(paginaDeNormas(2000, 2000, std::nullopt)));
        abrir();
        esperarFin();
        QCOMPARE(pagina_->filas()->cuantas(), 2000);
        const auto hechas = [this] {
            // Deferred deletes are flushed first, so rows already released are not counted.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return pagina_->filas()->findChildren<FilaDeNorma *>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        QTRY_VERIFY(pagina_->filas()->fila(0));
        // Fewer than 80 of the 2000 rows exist as widgets.
        QVERIFY2(hechas() < 80, qPrintable(QString::number(hechas())));
        QScrollBar *barra = pagina_->pagina()->controlador()->verticalScrollBar();
        // Jumping to the maximum is repeated, up to 50 times, because the maximum can grow as rows
        // near the end are built.
        for (int i = 0; i < 50 && !pagina_->filas()->fila(1999); ++i) {
            barra->setValue(barra->maximum());
            QCoreApplication::processEvents();
        }
        QVERIFY(pagina_->filas()->fila(1999));
        // After scrolling to the end, the first row no longer exists.
        QVERIFY(!pagina_->filas()->fila(0));
        QVERIFY2(hechas() < 80, qPrintable(QString::number(hechas())));
    }

    // After a failed division change the rows of "normas" stay, and their next page
    // continues "normas", with their own settings and nouns.
    void masSigueLoQueExtiende()
    {
        // 30 rows of 45 with `Siguiente` 30.
        servicio().programar(kBuscar, Percance::conCuerpo(paginaDeNormas(30, 45, 30)));
        abrir();
        esperarFin();
        // The next query, for "tratados", fails with a 500.
        servicio().programar(kBuscar, Percance::conEstado(500));
        tocar(pagina_->pestana(QStringLiteral("tratados")));
        esperarFin();
        QCOMPARE(pagina_->fallo().value_or(QString()), QStringLiteral("No se pudo consultar la normativa en este momento."));
        QCOMPARE(pagina_->filas()->cuantas(), 30);
        QCOMPARE(pagina_->cuenta()->texto(), QStringLiteral("45 normas"));
        QCOMPARE(textoDelEnlace(), QStringLiteral("Cargar 30 normas más"));

        // 15 more rows with no next page: 30 + 15 = 45, and then there is nothing left to load.
        servicio().programar(kBuscar, Percance::conCuerpo(paginaDeNormas(15, 45, std::nullopt)));
        tocar(pagina_->enlaceMas()->pulsable());
        esperarFin();
        const Json cuerpo = busquedas().last().cuerpoJson();
        // The tab tap went to "tratados", yet the next page asks for "normas" from 30.
        QCOMPARE(cuerpo.texto(u"Division"), QStringLiteral("normas"));
        QCOMPARE(cuerpo.entero(u"Desde"), 30);
        QCOMPARE(pagina_->filas()->cuantas(), 45);
        // A successful page clears the earlier failure.
        QVERIFY(!pagina_->fallo());
    }

    void lineasDeCuenta_data()
    {
        QTest::addColumn<QString>("division");
        QTest::addColumn<QByteArray>("respuesta");
        QTest::addColumn<QString>("cuenta");
        // Single results use the singular noun of each division.
        QTest::newRow("un tratado") << "tratados" << paginaDeNormas(1, 1, std::nullopt) << "1 tratado";
        QTest::newRow("una resolución") << "resoluciones" << paginaDeNormas(1, 1, std::nullopt) << "1 resolución";
        QTest::newRow("miles de normas") << "normas" << paginaDeNormas(2, 1234, std::nullopt) << "1.234 normas";
        // Empty rows; only the total and the year range shape the count line. The total defaults
        // to 1234.
        auto consultas = [](ValorJson desde, ValorJson hasta, qint64 total = 1234) {
            return cuerpoDe(ObjetoJson {{"Filas", QList<ValorJson>()}, {"Total", total}, {"Siguiente", ValorJson()},
                                        {"DesdeAnio", desde}, {"HastaAnio", hasta}});
        };
        // With both years, the range follows the count as "2015–2024".
        QTest::newRow("consultas con sus años") << "consultas" << consultas(2015, 2024)
                                                 << "1.234 consultas absueltas · 2015–2024";
        // With only a start year, no range is shown.
        QTest::newRow("consultas desde un año") << "consultas" << consultas(2015, ValorJson())
                                                 << "1.234 consultas absueltas";
        QTest::newRow("una consulta") << "consultas" << consultas(ValorJson(), ValorJson(), 1) << "1 consulta absuelta";
    }
    void lineasDeCuenta()
    {
        QFETCH(QString, division);
        QFETCH(QByteArray, respuesta);
        QFETCH(QString, cuenta);
        // The "consultas" division is scripted on its own path; every other division uses the
        // search path.
        servicio().programar(division == u"consultas" ? kConsultas : kBuscar, Percance::conCuerpo(respuesta));
        abrir(division);
        esperarFin();
        QCOMPARE(pagina_->cuenta()->texto(), cuenta);
    }

    // The size of a norm and the norms a consultation cites: one in the singular.
    void cuentasDeUnaFila_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("deConsulta");
        QTest::addColumn<QString>("texto");
        QTest::newRow("un artículo, una página") << QByteArray(R"({"Norma":"n","Articulos":1,"Paginas":1})") << false
                                                 << "1 artículo · 1 página";
        QTest::newRow("miles de artículos") << QByteArray(R"({"Norma":"n","Articulos":1234,"Paginas":2})") << false
                                            << "1.234 artículos · 2 páginas";
        QTest::newRow("una norma citada") << QByteArray(R"({"Consulta":7,"NormasCitadas":1})") << true << "1 norma citada";
        QTest::newRow("dos normas citadas") << QByteArray(R"({"Consulta":7,"NormasCitadas":2})") << true << "2 normas citadas";
    }
    void cuentasDeUnaFila()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, deConsulta);
        QFETCH(QString, texto);
        // The row is built alone, with no page. unique_ptr owns it, and the static_cast gives both
        // branches of the conditional one type.
        const std::unique_ptr<QWidget> fila(deConsulta ? static_cast<QWidget *>(new FilaDeConsulta(ConsultaFila::fromJson(Json::decode(json))))
                                                       : new FilaDeNorma(NormativaFila::fromJson(Json::decode(json))));
        // Passes if any text inside the row equals the expected line. On failure, every text is
        // listed.
        const QStringList textos = buscar::todosLosTextos(fila.get());
        QVERIFY2(textos.contains(texto), qPrintable(textos.join(u'|')));
    }

    // What fails shows the page's sentence, or the envelope's messages, and the
    // rows shown stay.
    void fallos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<int>("plazo"); // ms of the request's limit; 0: the usual one
        QTest::addColumn<QString>("texto");
        const QString frase = QStringLiteral("No se pudo consultar la normativa en este momento.");
        // The empty middle message is left out and the rest are joined with a space, giving "Uno
        // Dos".
        QList<Message> mensajes {Message(QStringLiteral("Uno"), MessageType::error), Message(QString(), MessageType::error),
                                 Message(QStringLiteral("Dos"), MessageType::error)};
        QTest::newRow("sin datos") << Percance::conCuerpo(Respuesta::sobre(ValorJson(), mensajes).cuerpo) << 0 << "Uno Dos";
        QTest::newRow("sin datos ni mensajes") << Percance::conCuerpo(Respuesta::sobre(ValorJson()).cuerpo) << 0 << frase;
        QTest::newRow("estado 500") << Percance::conEstado(500) << 0 << frase;
        QTest::newRow("json roto") << Percance::jsonRoto() << 0 << frase;
        // A 5000 ms delay against a 300 ms limit ends as a timeout.
        QTest::newRow("plazo vencido") << Percance::retraso(5000) << 300 << frase;
    }
    void fallos()
    {
        QFETCH(Percance, percance);
        QFETCH(int, plazo);
        QFETCH(QString, texto);
        abrir();
        esperarFin();
        const qsizetype filas = pagina_->filas()->cuantas();
        // The limit changes only for the timeout row; cleanup restores it.
        if (plazo > 0)
            Plazos::actuales().peticion = std::chrono::milliseconds(plazo);
        servicio().programar(kBuscar, percance);
        pagina_->caja()->campo()->setText(QStringLiteral("trabajo"));
        pagina_->buscar();
        esperarFin();
        QCOMPARE(pagina_->fallo().value_or(QString()), texto);
        QVERIFY(pagina_->textoDeFallo()->isVisibleTo(pagina_));
        QCOMPARE(pagina_->textoDeFallo()->texto(), texto);
        // The rows shown before the failed search stay.
        QCOMPARE(pagina_->filas()->cuantas(), filas);
    }

    // A scanned treaty's link opens its PDF from the public host without the session,
    // and not the norm; with no document, the row's source address; with neither,
    // nothing.
    void pdfDeUnaFilaDeEscaneo()
    {
        // Records the addresses the page asks to open outside the app, in `abiertas`.
        EscritorioDePrueba escritorio;
        abrir(QStringLiteral("tratados"));
        esperarFin();
        auto *fila = qobject_cast<FilaDeNorma *>(pagina_->filas()->fila(0));
        // The first demo treaty is a scan with a PDF link; the test needs it.
        QVERIFY(fila && fila->fila().deEscaneo() && fila->enlaceAlPdf());
        const QString slug = fila->fila().norma();

        QTest::mouseClick(fila->enlaceAlPdf(), Qt::LeftButton);
        // The viewer is pushed on top of the index, which makes two pages.
        QTRY_VERIFY(mundo_->navegador->cima()->findChild<VisorDePdf *>() != nullptr);
        QCOMPARE(mundo_->navegador->count(), 2);
        QTRY_COMPARE(mundo_->a(QStringLiteral("/documentos/normas/%1.pdf").arg(slug)).size(), 1);
        const Peticion documento = mundo_->a(QStringLiteral("/documentos/normas/%1.pdf").arg(slug)).first();
        // The document request carries neither session header.
        QVERIFY(!documento.cabecera("AuthToken"));
        QVERIFY(!documento.cabecera("ClientId"));
        // The viewer is popped, so the link can be tried again from the index.
        mundo_->navegador->pop();

        // The record without a document: the source address, outside.
        ObjetoJson sinDocumento = json_de_normativa::fila(*normativa_de_prueba::NormativaDePrueba::unica().norma(slug));
        // The link's detail query for this slug now gets the record without a document.
        servicio().programar(QStringLiteral("/api/normativa/norma/") + slug, Percance::conCuerpo(cuerpoDe(sinDocumento)));
        fila->enlaceAlPdf()->tocar();
        QTRY_COMPARE(escritorio.abiertas.size(), 1);
        // The address opened is the row's `Origen`.
        QCOMPARE(escritorio.abiertas.first().toString(), fila->fila().origen().value());
        // No viewer is pushed this time.
        QCOMPARE(mundo_->navegador->count(), 1);
    }

    // Neither a document nor a source (or one that is not a web address): nothing.
    void sinPdfNiOrigen_data()
    {
        QTest::addColumn<ValorJson>("origen");
        QTest::newRow("sin origen") << ValorJson();
        // Addresses that are not web addresses must open nothing either.
        QTest::newRow("javascript") << ValorJson("javascript:alert(1)");
        QTest::newRow("archivo") << ValorJson("file:///etc/passwd");
    }
    void sinPdfNiOrigen()
    {
        QFETCH(ValorJson, origen);
        EscritorioDePrueba escritorio;
        ObjetoJson fila = json_de_normativa::fila(normativa_de_prueba::NormativaDePrueba::unica().normas().first());
        // The record is forced to be a scan, with the row's `Origen` and the slug "sin-pdf".
        fila.fijar("DeEscaneo", true).fijar("Origen", origen).fijar("Norma", "sin-pdf");
        // The search reply has a single row and no `Siguiente` key.
        servicio().programar(kBuscar, Percance::conCuerpo(cuerpoDe(ObjetoJson {{"Filas", QList<ValorJson> {fila}}, {"Total", 1}})));
        servicio().programar(QStringLiteral("/api/normativa/norma/sin-pdf"), Percance::conCuerpo(cuerpoDe(fila)));
        abrir();
        esperarFin();
        auto *f = qobject_cast<FilaDeNorma *>(pagina_->filas()->fila(0));
        f->enlaceAlPdf()->tocar();
        // The detail is fetched once when the link is tapped.
        QTRY_COMPARE(mundo_->a(QStringLiteral("/api/normativa/norma/sin-pdf")).size(), 1);
        // The short wait lets any late open be recorded before checking that there was none.
        QTest::qWait(50);
        QCOMPARE(escritorio.abiertas.size(), 0);
        QCOMPARE(mundo_->navegador->count(), 1);
    }

    // Consultations page through the demo's 63; the notice of a cited norm shows.
    void consultas()
    {
        abrir(QStringLiteral("consultas"));
        esperarFin();
        // The demo has 63 consultations, so they page as 30, 30 and 3.
        QCOMPARE(pagina_->filas()->cuantas(), 30);
        QCOMPARE(textoDelEnlace(), QStringLiteral("Cargar 30 consultas más"));
        tocar(pagina_->enlaceMas()->pulsable());
        esperarFin();
        QCOMPARE(pagina_->filas()->cuantas(), 60);
        // The second page of consultations asks from 30.
        QCOMPARE(mundo_->a(kConsultas).last().cuerpoJson().entero(u"Desde"), 30);
        tocar(pagina_->enlaceMas()->pulsable());
        esperarFin();
        // 30 + 30 + 3 = 63, after which the link is gone.
        QCOMPARE(pagina_->filas()->cuantas(), 63);
        QCOMPARE(textoDelEnlace(), QString());
        // The page's aviso is not visible after the last page.
        QVERIFY(!pagina_->aviso()->isVisibleTo(pagina_));
    }
};

// QTEST_MAIN runs every private slot, wrapping each in init and cleanup. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(PruebaNormativaPage)
#include "prueba_normativa_page.moc"
