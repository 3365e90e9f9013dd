// The facet chips of the legislation index: which chips each family shows for the
// filters in force and the facets of its last result, in order, and what each does;
// then, on the page, what a chip sends.
#include "app_quira/pantallas/normativa/chips_de_normativa.h"
#include "app_quira/pantallas/normativa/normativa_page.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/fila_desplazable.h"
#include "tests/comun/focos_vistos.h"
#include "tests/normativa/mundo_de_normativa.h"

#include <QSet>

// Checks how chips_de_normativa turns the filters in force and an optional last result into the
// ordered chip row of the legislation index: deNormas for the norm families and deConsultas for
// the consultations. Most checks reduce the returned chips to one summary string with resumen, or
// pick one chip by its text with chip and apply its elegir or cambio to a FiltrosDeNormativa. The
// last two slots open a NormativaPage inside a MundoDeNormativa and watch the requests it sends
// and where keyboard focus ends. The metatype declaration lets FiltrosDeNormativa travel as a
// QTest data column.
Q_DECLARE_METATYPE(FiltrosDeNormativa)

namespace {

using Clase = ChipDeNormativa::Clase;

// Fills a fixed reply template with no rows, a zero total, TotalDeEscaneo set to deEscaneo and the
// facet text pasted in verbatim, so facetas must itself be JSON object text; for example ("{}", 3)
// decodes {"Filas":[],"Total":0,"TotalDeEscaneo":3,"Facetas":{}}.
NormativaResultado resultadoDeNormas(const QString &facetas, int deEscaneo = 0)
{
    return NormativaResultado::fromJson(Json::decode(
        QStringLiteral(R"({"Filas":[],"Total":0,"TotalDeEscaneo":%1,"Facetas":%2})").arg(deEscaneo).arg(facetas).toUtf8()));
}

// Writes each chip as its text, with × before a chip of class puesto and ▾ before a desplegable,
// joined by ", ", so a whole row compares as one string such as "▾Materia, ▾Estado, Troncal"; an
// empty list gives an empty string.
QString resumen(const QList<ChipDeNormativa> &chips)
{
    QStringList r;
    for (const ChipDeNormativa &c : chips)
        r.append((c.clase == Clase::puesto ? QStringLiteral("×") : c.clase == Clase::desplegable ? QStringLiteral("▾") : QString())
                 + c.texto);
    return r.join(QStringLiteral(", "));
}

// Returns the first chip whose text matches exactly; with no match qFatal ends the test process,
// so a missing chip stops the run rather than yielding a reference to nothing.
const ChipDeNormativa &chip(const QList<ChipDeNormativa> &chips, const QString &texto)
{
    for (const ChipDeNormativa &c : chips)
        if (c.texto == texto)
            return c;
    qFatal("no hay chip %s", qPrintable(texto));
}

// Two subjects, a single type, two states carrying labels and one named entity: enough to show
// that a facet with one value gets no chooser (there is no ▾Tipo) while a facet with two values
// does.
const QString kDosMaterias = QStringLiteral(
    R"({"Materia":[{"Valor":"penal","Cuantas":4},{"Valor":"civil","Cuantas":2}],)"
    R"("Tipo":[{"Valor":"Código","Cuantas":3}],)"
    R"("Estado":[{"Valor":"vigente","Cuantas":5,"Rotulo":"Vigente"},{"Valor":"derogada","Cuantas":1,"Rotulo":"Derogada"}],)"
    R"("Entidades":[{"Valor":"asamblea","Nombre":"Asamblea Nacional"}]})");

} // namespace

class PruebaChipsDeNormativa : public QObject
{
    Q_OBJECT

private slots:
    void deNormas_data()
    {
        // Each row gives the filters in force, the facet text (empty meaning no result yet), the
        // scanned count, the division and the expected summary.
        QTest::addColumn<FiltrosDeNormativa>("filtros");
        QTest::addColumn<QString>("facetas");
        QTest::addColumn<int>("deEscaneo");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("chips");

        // With no result the norms division still shows the Troncal mark, while tratados shows
        // nothing at all.
        QTest::newRow("sin resultado aún") << FiltrosDeNormativa() << QString() << 0 << "normas" << "Troncal";
        QTest::newRow("sin resultado, tratados") << FiltrosDeNormativa() << QString() << 0 << "tratados" << "";
        QTest::newRow("una materia no se elige")
            << FiltrosDeNormativa() << R"({"Materia":[{"Valor":"penal","Cuantas":4}]})" << 0 << "normas" << "Troncal";
        QTest::newRow("dos materias, un tipo, dos estados")
            << FiltrosDeNormativa() << kDosMaterias << 0 << "normas" << "▾Materia, ▾Estado, Troncal";
        // The entity chooser comes first and only in resoluciones, and a scanned count of 2 makes
        // that row end with De escaneo instead of Troncal.
        QTest::newRow("la entidad solo en resoluciones")
            << FiltrosDeNormativa() << kDosMaterias << 2 << "resoluciones" << "▾Entidad, ▾Materia, ▾Estado, De escaneo";
        // Every filter in force becomes a × chip named from the facets where it can be: asamblea
        // as its Nombre, derogada by its Rotulo, penal capitalised, and Ley, absent from the
        // facets, as given; Limpiar closes the row.
        FiltrosDeNormativa puestos;
        puestos.entidadDeNormas = QStringLiteral("asamblea");
        puestos.materia = QStringLiteral("penal");
        puestos.tipo = QStringLiteral("Ley");
        puestos.estado = QStringLiteral("derogada");
        QTest::newRow("los puestos con sus nombres")
            << puestos << kDosMaterias << 0 << "normas" << "×Asamblea Nacional, ×Penal, ×Ley, ×Derogada, Troncal, Limpiar";
        // Values missing from the facets: the entity falls back to its raw value "corte", while
        // the subject is still capitalised to "Laboral"; the Estado chooser stays because it has
        // two values.
        FiltrosDeNormativa perdida;
        perdida.materia = QStringLiteral("laboral");
        perdida.entidadDeNormas = QStringLiteral("corte");
        QTest::newRow("un valor perdido, con mayúscula")
            << perdida << kDosMaterias << 0 << "tratados" << "×corte, ×Laboral, ▾Estado, Limpiar";
        // There is no facet text here, but the scanned count of 1 still makes a result, and De
        // escaneo is offered beside the Troncal mark in force.
        FiltrosDeNormativa troncal;
        troncal.marca = QStringLiteral("troncal");
        QTest::newRow("troncal puesto en tratados") << troncal << QString() << 1 << "tratados" << "De escaneo, ×Troncal, Limpiar";
        // A mark in force keeps its × chip even when nothing is scanned.
        FiltrosDeNormativa escaneo;
        escaneo.marca = QStringLiteral("escaneo");
        QTest::newRow("de escaneo puesto sin escaneadas") << escaneo << QString() << 0 << "normas" << "×De escaneo, Troncal, Limpiar";
    }
    void deNormas()
    {
        QFETCH(FiltrosDeNormativa, filtros);
        QFETCH(QString, facetas);
        QFETCH(int, deEscaneo);
        QFETCH(QString, division);
        QFETCH(QString, chips);
        // The result is absent only when the facet text is empty and the scanned count is zero;
        // otherwise empty facets become "{}", as in the troncal row whose count is 1.
        const std::optional<NormativaResultado> r =
            facetas.isEmpty() && deEscaneo == 0 ? std::nullopt
                                                : std::optional(resultadoDeNormas(facetas.isEmpty() ? "{}" : facetas, deEscaneo));
        // The optional goes on as a pointer, nullptr meaning no result yet.
        QCOMPARE(resumen(chips_de_normativa::deNormas(filtros, r ? &*r : nullptr, division)), chips);
    }

    // The options of the choosers: the subject capitalised and counted, the validity
    // by its label.
    void opciones()
    {
        const NormativaResultado r = resultadoDeNormas(kDosMaterias);
        const auto chips = chips_de_normativa::deNormas({}, &r, QStringLiteral("normas"));
        const auto &materia = chip(chips, QStringLiteral("Materia"));
        // Each option keeps the raw value for the filter, a display text (the subject capitalised,
        // the state from its Rotulo) and the count from Cuantas, in the facet's order.
        QCOMPARE(materia.opciones.size(), 2);
        QCOMPARE(materia.opciones[0].valor, QStringLiteral("penal"));
        QCOMPARE(materia.opciones[0].texto, QStringLiteral("Penal"));
        QCOMPARE(materia.opciones[0].cuantas, 4);
        const auto &estado = chip(chips, QStringLiteral("Estado"));
        QCOMPARE(estado.opciones[1].texto, QStringLiteral("Derogada"));
        QCOMPARE(estado.opciones[1].valor, QStringLiteral("derogada"));
        // elegir writes the chosen raw value into the filter that chip belongs to.
        FiltrosDeNormativa f;
        materia.elegir(f, QStringLiteral("civil"));
        QCOMPARE(f.materia, QStringLiteral("civil"));
    }

    // One mark at a time; each "Limpiar" clears its own family alone.
    void marcasYLimpiar()
    {
        // Filters of both families are in force: mark and subject for the norms, year and cited
        // norm for the consultations.
        FiltrosDeNormativa f;
        f.marca = QStringLiteral("troncal");
        f.materia = QStringLiteral("penal");
        f.anio = QStringLiteral("2021");
        f.citada = QStringLiteral("codigo-civil");
        // A scanned count of 3 makes the De escaneo chip appear beside the mark in force.
        const NormativaResultado r = resultadoDeNormas(QStringLiteral("{}"), 3);
        // Choosing De escaneo replaces the Troncal mark instead of adding a second one.
        chip(chips_de_normativa::deNormas(f, &r, QStringLiteral("normas")), QStringLiteral("De escaneo")).cambio(f);
        QCOMPARE(f.marca, QStringLiteral("escaneo"));

        // cambio is applied to a copy, so f keeps its escaneo mark and subject for the checks
        // below.
        FiltrosDeNormativa limpio = f;
        chip(chips_de_normativa::deNormas(f, &r, QStringLiteral("normas")), QStringLiteral("Limpiar")).cambio(limpio);
        // Only the consultations' year and cited norm survive the norms' Limpiar; every other
        // field is back to its default.
        FiltrosDeNormativa esperado;
        esperado.anio = f.anio;
        esperado.citada = f.citada;
        QCOMPARE(limpio, esperado);

        FiltrosDeNormativa g = f;
        // With no result deConsultas still offers Limpiar, because f has a year and a cited norm
        // in force.
        chip(chips_de_normativa::deConsultas(f, nullptr), QStringLiteral("Limpiar")).cambio(g);
        // The consultations' Limpiar drops year, cited norm and entity and leaves the norms' mark
        // and subject untouched.
        QVERIFY(!g.anio && !g.citada && !g.entidadDeConsultas);
        QCOMPARE(g.marca, f.marca);
        QCOMPARE(g.materia, f.materia);
    }

    void deConsultas()
    {
        // Consultation facets count with Cantidad and give the years as integers.
        const ConsultasResultado r = ConsultasResultado::fromJson(Json::decode(
            R"({"Filas":[],"Total":0,"Facetas":{"Anios":[{"Valor":2021,"Cantidad":3},{"Valor":2020,"Cantidad":1}],)"
            R"("Normas":[{"Valor":"codigo-civil","Nombre":"Código Civil","Cantidad":2}],)"
            R"("Entidades":[{"Valor":"sri","Nombre":"Servicio de Rentas Internas","Cantidad":4}]}})"));
        // Choosers come in the order entity, year, cited norm.
        QCOMPARE(resumen(chips_de_normativa::deConsultas({}, &r)), QStringLiteral("▾Entidad, ▾Año, ▾Norma citada"));
        // Year options carry no count even though the facet gives Cantidad.
        QVERIFY(!chip(chips_de_normativa::deConsultas({}, &r), QStringLiteral("Año")).opciones[0].cuantas);
        FiltrosDeNormativa f;
        f.anio = QStringLiteral("2021");
        f.citada = QStringLiteral("codigo-civil");
        f.entidadDeConsultas = QStringLiteral("sri");
        // Filters in force are named from the facets: entity and norm by their Nombre, the year by
        // its digits.
        QCOMPARE(resumen(chips_de_normativa::deConsultas(f, &r)),
                 QStringLiteral("×Servicio de Rentas Internas, ×2021, ×Código Civil, Limpiar"));
        // No filters and no result give an empty row.
        QCOMPARE(resumen(chips_de_normativa::deConsultas({}, nullptr)), QString());
    }

    // On the page: a closed sheet sends nothing; a chosen year goes as an integer,
    // from the first page; "Limpiar" keeps the text.
    void enLaPagina()
    {
        // The page opens on the consultations division and is left to finish its first load.
        MundoDeNormativa mundo;
        auto *pagina = new NormativaPage(NormativaApi(), QStringLiteral("consultas"));
        mundo.mostrar(pagina);
        QTRY_VERIFY(!pagina->cargando());
        // Taps the first tappable piece of the chip row whose inner text equals texto; returning
        // false lets QVERIFY report a chip that is not there.
        auto tocarChip = [&](const QString &texto) {
            for (QWidget *w : pagina->chips()->piezas())
                if (auto *p = qobject_cast<Pulsable *>(w); p && p->textosDentro() == texto) {
                    p->tocar();
                    return true;
                }
            return false;
        };
        const QString ruta = QStringLiteral("/api/normativa/consultas");
        // A text search first gives facets to choose from, and a request count that later requests
        // are measured against.
        pagina->caja()->campo()->setText(QStringLiteral("renta"));
        pagina->buscar();
        QTRY_VERIFY(!pagina->cargando());
        const qsizetype antes = mundo.a(ruta).size();

        QVERIFY(tocarChip(QStringLiteral("Año")));
        Hoja *h = nullptr;
        QTRY_VERIFY((h = Hoja::sobre(hoja::anfitrionDe(pagina))) != nullptr);
        QCOMPARE(h->titulo(), QStringLiteral("Año"));
        // Closing the sheet with no value must not search: after a short wait the count is
        // unchanged.
        h->cerrar();
        QTest::qWait(50);
        QCOMPARE(mundo.a(ruta).size(), antes);

        QVERIFY(tocarChip(QStringLiteral("Año")));
        QTRY_VERIFY((h = Hoja::sobre(hoja::anfitrionDe(pagina))) != nullptr);
        // The sheet hands back the year as a string; the request body carries it as the integer
        // 2021, starts again at Desde 0 and keeps the searched text.
        h->cerrar(QVariant(QStringLiteral("2021")));
        QTRY_COMPARE(mundo.a(ruta).size(), antes + 1);
        const Json cuerpo = mundo.a(ruta).last().cuerpoJson();
        QCOMPARE(cuerpo.entero(u"Anio"), 2021);
        QCOMPARE(cuerpo.entero(u"Desde"), 0);
        QCOMPARE(cuerpo.texto(u"Texto"), QStringLiteral("renta"));
        // Waiting for the load lets the row be rebuilt with the Limpiar chip that the year put in
        // force.
        QTRY_VERIFY(!pagina->cargando());

        QVERIFY(tocarChip(QStringLiteral("Limpiar")));
        QTRY_COMPARE(mundo.a(ruta).size(), antes + 2);
        // Limpiar sends one more request with no year but the same text.
        QVERIFY(!mundo.a(ruta).last().cuerpoJson().entero(u"Anio"));
        QCOMPARE(mundo.a(ruta).last().cuerpoJson().texto(u"Texto"), QStringLiteral("renta"));
    }

    // By the keyboard, on the page: an option chosen in a chip's sheet leaves the focus
    // on the chip of that filter now, a mark chosen on its chip in force, a filter
    // removed on the chip that takes its place; straight, with no stop on the chip that
    // goes nor on the others after it, and there still once the reply made the row anew.
    void elFocoQuedaEnSuChip()
    {
        MundoDeNormativa mundo;
        auto *pagina = new NormativaPage(NormativaApi(), QStringLiteral("normas"));
        mundo.mostrar(pagina);
        QTRY_VERIFY(!pagina->cargando());
        // Chips are found by their accessible voice, since a chip in force reads "Quitar: "
        // followed by its name.
        const auto chip = [&](const QString &voz) -> Pulsable * {
            for (QWidget *w : pagina->chips()->piezas())
                if (auto *p = qobject_cast<Pulsable *>(w); p && buscar::vozDe(p) == voz)
                    return p;
            return nullptr;
        };
        // Enter on the chip `voz` (on the first option of its sheet when it opens one):
        // the focus lands on `queda` alone (empty: the chip of the option in force).
        const auto paso = [&](const QString &voz, QString queda) {
            Pulsable *p = chip(voz);
            QVERIFY2(p, qPrintable(voz));
            // Focus is given as if by Tab, so the page treats it as keyboard focus.
            p->setFocus(Qt::TabFocusReason);
            FocosVistos focos(p); // by their names: the chips go
            // The search count before the step proves afterwards that the step sent one.
            const qsizetype pedidos = mundo.a(QStringLiteral("/api/normativa/buscar")).size();
            QTest::keyClick(p, Qt::Key_Return);
            // Only a chip that opens a sheet enters here; a mark chip searches straight away.
            if (Hoja *h = Hoja::sobre(mundo.navegador)) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // "Cerrar"
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the first option
                QVERIFY(h->isAncestorOf(QApplication::focusWidget()));
                // With no name given, the chip that must keep focus is the removal chip of the
                // option about to be chosen, named "Quitar: " plus that option's voice.
                if (queda.isEmpty())
                    queda = QStringLiteral("Quitar: ") + buscar::vozDe(QApplication::focusWidget());
                // Focus moves inside the sheet are forgotten so only what follows the choice is
                // checked.
                focos.olvidar();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            // Waiting for the new request and then for the load ensures the row was rebuilt from
            // the reply before focus is checked.
            QTRY_VERIFY(mundo.a(QStringLiteral("/api/normativa/buscar")).size() > pedidos);
            QTRY_VERIFY(!pagina->cargando());
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(buscar::vozDe(QApplication::focusWidget()), queda);
            QVERIFY(!focos.fuera().isEmpty());
            // Every name recorded after the choice is queda, so focus went straight there and
            // never stopped on another chip.
            QCOMPARE(QSet<QString>(focos.fuera().cbegin(), focos.fuera().cend()), QSet<QString>{queda});
            QVERIFY(focos.conAnillo());
        };
        // The steps chain: choose a Tipo option, turn Troncal on, then remove it; each runs only
        // if the one before passed, because a failed check inside paso returns from the lambda
        // alone.
        paso(QStringLiteral("Tipo"), QString());
        if (!QTest::currentTestFailed())
            paso(QStringLiteral("Troncal"), QStringLiteral("Quitar: Troncal"));
        if (!QTest::currentTestFailed())
            paso(QStringLiteral("Quitar: Troncal"), QStringLiteral("Troncal"));
    }
};

QTEST_MAIN(PruebaChipsDeNormativa)
#include "prueba_chips_de_normativa.moc"
