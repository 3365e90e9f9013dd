/*
 * Qt Test suite that decodes small JSON records into the ficha types and checks what the record
 * display derives from them: data rows, open rulings, axes, titles, colours, grid columns,
 * reasoning groups and separate votes. The anonymous-namespace helpers turn bytes into Resolucion
 * or Causa objects and flatten the results into one string, so each case is a single QCOMPARE
 * against readable text. Most checks come in pairs: QTest first runs the `_data` slot to build the
 * rows, then calls the slot of the same name once per row, and QFETCH reads that row's columns.
 * One check builds a real RejillaAuto layout and compares pixel geometries.
 */
#include "app_quira/pantallas/ficha/logica_de_la_ficha.h"
#include "app_quira/piezas/rejilla_auto.h"

#include <QTest>
#include <QWidget>

using namespace ficha;

namespace {

// Every fixture passes through this, so all cases share one decoding path.
Json leer(const QByteArray &texto)
{
    return Json::decode(texto);
}

// Shorthand so each case can hand a raw JSON literal straight to Resolucion::fromJson.
Resolucion resolucion(const QByteArray &json)
{
    return Resolucion::fromJson(leer(json));
}

// Same as above for a whole case record, which holds the list of rulings under "Resoluciones".
Causa causa(const QByteArray &json)
{
    return Causa::fromJson(leer(json));
}

// Renders each row as etiqueta=valor, shows an absent value as ∅ and joins the rows with " | ".
// For example, a row Ponente with value Ana and a row Otros jueces with no value give "Ponente=Ana
// | Otros jueces=∅". An empty list gives an empty QString, which is what the "nada" row expects.
QString filasComoTexto(const QList<FilaDeDato> &filas)
{
    QStringList r;
    for (const FilaDeDato &f : filas)
        r.append(f.etiqueta + u'=' + f.valor.value_or(QStringLiteral("∅")));
    return r.join(QStringLiteral(" | "));
}

// Keeps only the ids that primerasAbiertas maps to true and returns them as a sorted
// comma-separated string, for example "3,4". It returns an empty string when none is open.
QString idsAbiertas(const Causa &c)
{
    const QHash<qint64, bool> abiertas = primerasAbiertas(c);
    QList<qint64> ids;
    for (auto it = abiertas.cbegin(); it != abiertas.cend(); ++it)
        if (it.value())
            ids.append(it.key());
    // QHash iteration order is unspecified, so without this sort the joined ids could come out as
    // "4,3" and the comparison would fail at random.
    std::sort(ids.begin(), ids.end());
    QStringList r;
    for (qint64 id : ids)
        r.append(QString::number(id));
    return r.join(u',');
}

} // namespace

// What the record shows, worked out from its records: data rows, the first open
// rulings, cards and axes, reasoning groups, separate votes, grid columns, colours.
class PruebaLogicaDeLaFicha : public QObject
{
    Q_OBJECT

private slots:
    // Rows expected to hold: no Sala row when TribunalDetalle equals Tribunal; judges other than
    // the ponente joined with " · "; a sustanciador who matches the ponente is dropped; a
    // non-empty Impuestos list beats Impuesto; CuantiaValor 1234.5 beats the Cuantia text and
    // shows as $1,234.50; Rotulos can hide or rename the amount; a blank Lugar is left out.
    void filasDeLaResolucion_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("filas");
        QTest::newRow("nada") << QByteArray("{}") << QString();
        QTest::newRow("sala igual al tribunal, jueces solo el ponente")
            << QByteArray(R"({"Tribunal":"Sala A","TribunalDetalle":"Sala A","Ponente":"Ana","Jueces":["Ana"]})")
            << QStringLiteral("Ponente=Ana");
        QTest::newRow("sala distinta, otros jueces")
            << QByteArray(R"({"Tribunal":"A","TribunalDetalle":"Sala A","Ponente":"Ana","Jueces":["Ana","Luis","Eva"]})")
            << QStringLiteral("Sala=Sala A | Ponente=Ana | Otros jueces=Luis · Eva");
        QTest::newRow("sustanciador es el ponente")
            << QByteArray(R"({"Ponente":"Ana María Ruiz","JuezSustanciador":"RUIZ ANA"})")
            << QStringLiteral("Ponente=Ana María Ruiz");
        QTest::newRow("sin ponente el sustanciador queda")
            << QByteArray(R"({"JuezSustanciador":"Ruiz Ana"})") << QStringLiteral("Juez sustanciador=Ruiz Ana");
        QTest::newRow("impuesto suelto, acción en frase")
            << QByteArray(R"({"Impuestos":[],"Impuesto":"IVA","Accion":"IMPUGNACIÓN DE ACTO"})")
            << QStringLiteral("Acción=Impugnación de acto | Impuesto=IVA");
        QTest::newRow("la lista de impuestos gana")
            << QByteArray(R"({"Impuestos":["IVA","Renta"],"Impuesto":"ICE"})") << QStringLiteral("Impuesto=IVA · Renta");
        QTest::newRow("institución con cantón")
            << QByteArray(R"({"Institucion":"GAD","InstitucionCanton":"1701","InstitucionCantonNombre":"QUITO","Entidad":"E"})")
            << QStringLiteral("Institución=GAD de Quito");
        QTest::newRow("cantón sin institución: la entidad")
            << QByteArray(R"({"InstitucionCanton":"1701","InstitucionCantonNombre":"QUITO","Entidad":"SRI"})")
            << QStringLiteral("Institución=SRI");
        QTest::newRow("territorio, cuantía valor gana, año")
            << QByteArray(R"({"TerritorioNombre":"SAN JOSÉ DE CHIMBO","Cuantia":"USD 5","CuantiaValor":1234.5,"Anio":2019})")
            << QStringLiteral("Territorio=San José De Chimbo | Cuantía=$1,234.50 | Año de la causa=2019");
        QTest::newRow("cuantía oculta")
            << QByteArray(R"({"Cuantia":"USD 5","Rotulos":{"Oculta":["cuantia"]}})") << QString();
        QTest::newRow("cuantía con rótulo propio")
            << QByteArray(R"({"Cuantia":"USD 5","Rotulos":{"Cuantia":"Monto glosado"}})")
            << QStringLiteral("Monto glosado=USD 5");
        QTest::newRow("juicio de origen")
            << QByteArray(R"({"JuicioDeOrigen":{"Numero":"17230-2018-00001","Proceso":"Ordinario","Lugar":" "}})")
            << QStringLiteral("Juicio de origen=17230-2018-00001 · Ordinario");
    }
    // Qualified with ficha:: because inside the class the unqualified name would resolve to this
    // slot.
    void filasDeLaResolucion()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, filas);
        QCOMPARE(filasComoTexto(ficha::filasDeLaResolucion(resolucion(json))), filas);
    }

    // Expected matching ignores case, accents, word order, extra spaces and an extra surname, but
    // a different surname does not match. A missing or blank name never matches.
    void esLaMismaPersona_data()
    {
        QTest::addColumn<std::optional<QString>>("a");
        QTest::addColumn<std::optional<QString>>("b");
        QTest::addColumn<bool>("misma");
        QTest::newRow("orden y tildes") << std::optional<QString>(QStringLiteral("Juan Pérez"))
                                        << std::optional<QString>(QStringLiteral("PEREZ GOMEZ  JUAN")) << true;
        QTest::newRow("otro apellido") << std::optional<QString>(QStringLiteral("Juan Pérez"))
                                       << std::optional<QString>(QStringLiteral("Juan Pereira")) << false;
        QTest::newRow("falta uno") << std::optional<QString>() << std::optional<QString>(QStringLiteral("Juan")) << false;
        QTest::newRow("en blanco") << std::optional<QString>(QStringLiteral("  ")) << std::optional<QString>(QStringLiteral("Juan"))
                                   << false;
    }
    // Both argument orders are checked, so the relation must be symmetric; "falta uno" must fail
    // with nullopt on either side.
    void esLaMismaPersona()
    {
        QFETCH(std::optional<QString>, a);
        QFETCH(std::optional<QString>, b);
        QFETCH(bool, misma);
        QCOMPARE(ficha::esLaMismaPersona(a, b), misma);
        QCOMPARE(ficha::esLaMismaPersona(b, a), misma);
    }

    // Unlike the general rows, the casación rows keep all four labels and show ∅ when a value is
    // empty. Otros jueces is empty here because Ana is the only judge. The recurrent party's text
    // is trimmed and capitalised, so " sri " becomes "Sri".
    void casacionYRecurso()
    {
        const Resolucion r = resolucion(R"({"Etapa":"casación","Ponente":"Ana","Jueces":["Ana"],"Recurrente":"actor",
                                            "CausalesInvocadas":["Caso 1","Caso 5"]})");
        QCOMPARE(filasComoTexto(filasDeLaCasacion(r)),
                 QStringLiteral("Ponente=Ana | Otros jueces=∅ | Secretaria=∅ | Fecha de emisión=∅"));
        QCOMPARE(filasComoTexto(filasDelRecurso(r)), QStringLiteral("Recurrente=Actor | Causales invocadas=Caso 1 · Caso 5"));
        const Resolucion sri = resolucion(R"({"Etapa":"casación","Recurrente":" sri "})");
        QCOMPARE(filasComoTexto(filasDelRecurso(sri)), QStringLiteral("Recurrente=Sri | Causales invocadas=∅"));
    }

    // Expected: the latest stage present is the one open, with casación above apelación above
    // instancia. Instancia and constitucional both stay open when neither appeal nor cassation
    // exists. Rulings from earlier rounds (Vuelta) stay closed. The row that repeats an
    // IdActuacion across two rounds expects no id open.
    void primerasAbiertas_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("abiertas");
        QTest::newRow("instancia y apelación: la apelación")
            << QByteArray(R"({"Resoluciones":[{"IdActuacion":1,"Etapa":"instancia"},{"IdActuacion":2,"Etapa":"apelación"}]})")
            << QStringLiteral("2");
        QTest::newRow("con casación: las de casación")
            << QByteArray(R"({"Resoluciones":[{"IdActuacion":1,"Etapa":"instancia"},{"IdActuacion":2,"Etapa":"apelación"},
                 {"IdActuacion":3,"Etapa":"casación"},{"IdActuacion":4,"Etapa":"casación"}]})")
            << QStringLiteral("3,4");
        QTest::newRow("solo instancia: todas")
            << QByteArray(R"({"Resoluciones":[{"IdActuacion":1,"Etapa":"instancia"},{"IdActuacion":2,"Etapa":"constitucional"}]})")
            << QStringLiteral("1,2");
        QTest::newRow("vueltas anteriores cerradas")
            << QByteArray(R"({"Resoluciones":[{"IdActuacion":1,"Etapa":"casación","Vuelta":1},{"IdActuacion":2,"Etapa":"instancia","Vuelta":2}]})")
            << QStringLiteral("2");
        QTest::newRow("un id en dos vueltas")
            << QByteArray(R"({"Resoluciones":[{"IdActuacion":7,"Etapa":"apelación","Vuelta":2},{"IdActuacion":7,"Etapa":"apelación","Vuelta":1}]})")
            << QString();
    }
    // Each row's expected ids are already sorted, matching the order idsAbiertas produces.
    void primerasAbiertas()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, abiertas);
        QCOMPARE(idsAbiertas(causa(json)), abiertas);
    }

    // The round date is printed as dd/MM/yyyy inside an upper-case line, and a null date leaves
    // only "VUELTA n". For a constitutional ruling with an empty Tipo, the card line is just the
    // Tribunal because there is no date or ponente, and the PDF title falls back to "instancia".
    // In notaDeCasacion an explicit Es text wins over the sentence built from Fecha and
    // DeclaraNulidad, and a ruling without CasadaPor gives nullopt.
    void rotulosDeLaVueltaYTarjetas()
    {
        QCOMPARE(textoDeLaVuelta(2, QDateTime(QDate(2021, 3, 5), QTime(10, 0))),
                 QStringLiteral("VUELTA 2 · TRAS LA CASACIÓN DEL 05/03/2021"));
        QCOMPARE(textoDeLaVuelta(1, std::nullopt), QStringLiteral("VUELTA 1"));

        const Resolucion apelacion = resolucion(R"({"Etapa":"apelación","Fecha":"2020-02-01","Ponente":"Ana"})");
        QCOMPARE(tituloDelAcordeon(apelacion), QStringLiteral("Sentencia de apelación"));
        QCOMPARE(lineaDelAcordeon(apelacion), QStringLiteral("Corte Provincial · 01/02/2020 · Ponente: Ana"));
        QCOMPARE(tituloDelPdf(apelacion), QStringLiteral("Sentencia oficial de apelación"));
        const Resolucion corte = resolucion(R"({"Etapa":"constitucional","Tipo":"","Tribunal":"CCE"})");
        QCOMPARE(tituloDelAcordeon(corte), QStringLiteral("Resolución de la Corte Constitucional"));
        QCOMPARE(lineaDelAcordeon(corte), QStringLiteral("CCE"));
        QCOMPARE(tituloDelPdf(corte), QStringLiteral("Sentencia oficial de instancia"));
        QCOMPARE(fraseDeEtapa(corte), QStringLiteral("de la Corte Constitucional"));

        const Resolucion conEs = resolucion(R"({"CasadaPor":{"Fecha":"2021-03-05","DeclaraNulidad":true,"Es":"Casada."}})");
        QCOMPARE(notaDeCasacion(conEs), QStringLiteral("Casada."));
        const Resolucion sinEs = resolucion(R"({"CasadaPor":{"Fecha":"2021-03-05","DeclaraNulidad":true}})");
        QCOMPARE(notaDeCasacion(sinEs), QStringLiteral("Casada en casación el 05/03/2021 · declaró la nulidad"));
        QCOMPARE(notaDeCasacion(apelacion), std::nullopt);
    }

    // The arguments are minimum width 150 and gap 11, so n columns need n·150+(n−1)·11. Two
    // columns need 311 (hence "justo dos"), and three need 472, so 330 still gives 2. A width of
    // 80 still gets 1 column. A width of 2000 would fit 12 but is capped at the 3 cells, and zero
    // cells gives 1.
    void columnas_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("celdas");
        QTest::addColumn<int>("columnas");
        QTest::newRow("caben dos") << 330 << 3 << 2;
        QTest::newRow("justo dos") << 311 << 5 << 2;
        QTest::newRow("más estrecho que una") << 80 << 3 << 1;
        QTest::newRow("no más que las celdas") << 2000 << 3 << 3;
        QTest::newRow("sin celdas") << 2000 << 0 << 1;
    }
    void columnas()
    {
        QFETCH(int, ancho);
        QFETCH(int, celdas);
        QFETCH(int, columnas);
        QCOMPARE(columnasDeRejilla(ancho, 150, 11, celdas), columnas);
    }

    // Three cells that fit two columns: the last one half wide, or the whole width.
    void rejillaAuto_data()
    {
        // With sinRelleno false the last cell keeps the column width of 155; with true it
        // stretches over the full 320.
        QTest::addColumn<bool>("sinRelleno");
        QTest::addColumn<int>("anchoDeLaUltima");
        QTest::newRow("rellena") << false << 155;
        QTest::newRow("sin relleno") << true << 320;
    }
    void rejillaAuto()
    {
        QFETCH(bool, sinRelleno);
        QFETCH(int, anchoDeLaUltima);
        // Stack parent for the layout; the cells added below never become visible.
        QWidget w;
        auto *rejilla = new RejillaAuto({.anchoMinimo = 150, .separacion = 10, .entreFilas = 4, .sinRelleno = sinRelleno}, &w);
        QList<QWidget *> celdas;
        for (int i = 0; i < 3; ++i) {
            celdas.append(new QWidget);
            // Minimum heights of 20, 30 and 40, so row one is 30 high and row two is 40 high.
            celdas.last()->setMinimumHeight(20 + i * 10);
            rejilla->addWidget(celdas.last());
        }
        // Setting the geometry directly runs the layout at once, without showing or resizing a
        // window.
        rejilla->setGeometry(QRect(0, 0, 320, 200));
        QCOMPARE(rejilla->columnas(320), 2);
        QCOMPARE(celdas[0]->geometry(), QRect(0, 0, 155, 30)); // a row as high as its tallest
        // The column width is (320−10)/2 = 155, and the second column starts at 155+10 = 165.
        QCOMPARE(celdas[1]->geometry(), QRect(165, 0, 155, 30));
        // The second row starts at the first row's height of 30 plus entreFilas 4, which gives 34.
        QCOMPARE(celdas[2]->geometry(), QRect(0, 34, anchoDeLaUltima, 40));
        // The total is 34 + 40 = 74: the second row's top plus its tallest cell.
        QCOMPARE(rejilla->heightForWidth(320), 74);
    }

    // Expected: an apelación adds a third axis, and without one the second axis is "el recurso". A
    // recorded ResultadoDelRecurso outranks EstadoDeCasacion. An unknown estado leaves an empty
    // state text. Only the bubble insignia carries result text.
    void ejes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("ejes");
        QTest::newRow("con apelación")
            << QByteArray(R"({"Resoluciones":[{"Etapa":"instancia"},{"Etapa":"apelación"}],"EstadoDeCasacion":"pendiente"})")
            << QStringLiteral("Eje 1 · la demanda/Resuelta en instancia | Eje 2 · la apelación/Resuelta en la Corte Provincial | "
                              "Eje 3 · la casación/En la Corte Nacional/burbuja:Casación pendiente");
        QTest::newRow("no admitido: la píldora")
            << QByteArray(R"({"Resoluciones":[{"Etapa":"instancia"}],"EstadoDeCasacion":"no admitido"})")
            << QStringLiteral("Eje 1 · la demanda/Resuelta en instancia | Eje 2 · el recurso/Recurso no admitido");
        QTest::newRow("casación gana al estado")
            << QByteArray(R"({"Resoluciones":[{"Etapa":"casación"}],"EstadoDeCasacion":"en plazo","ResultadoDelRecurso":"casa"})")
            << QStringLiteral("Eje 1 · la demanda/Sin sentencia de instancia | Eje 2 · el recurso/Resuelto en la CNJ");
        QTest::newRow("otro estado: sin línea") << QByteArray(R"({"EstadoDeCasacion":"otro"})")
                                              << QStringLiteral("Eje 1 · la demanda/Sin sentencia de instancia | Eje 2 · el recurso/");
    }
    void ejes()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, ejes);
        QStringList r;
        // Each axis flattens to etiqueta/estado, plus "/burbuja:" and its resultado when the
        // insignia is the bubble.
        for (const Eje &e : ejesDe(causa(json))) {
            QString t = e.etiqueta + u'/' + e.estado;
            if (e.insignia == Eje::Insignia::burbuja)
                t += QStringLiteral("/burbuja:") + e.resultado.value_or(QString());
            r.append(t);
        }
        QCOMPARE(r.join(QStringLiteral(" | ")), ejes);
    }

    // The claim's axis and the amount read the lower court's ruling that stands: the
    // current round's, or, when a cassation sent the case back above first instance,
    // that of the latest earlier round that has one no cassation annulled. Each ruling
    // carries its own amount, so the amount tells which one was read.
    void laSentenciaDeInstanciaQueRige_data()
    {
        // In these rows, entries without Vuelta act as round 1, and an empty CasadaPor object
        // still marks a ruling as annulled. The amount comes only from the instance ruling, so an
        // appeal's 110 never shows: "una vuelta sin instancia" expects ∅. In the reversed
        // three-round row, round 2's first instance (200) rules because only its appeal was
        // annulled.
        QTest::addColumn<QByteArray>("resoluciones");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("cuantia");
        const QString resuelta = QStringLiteral("Resuelta en instancia"), sin = QStringLiteral("Sin sentencia de instancia");
        // Round 1 up to a cassation that annulled the appeal; round 2 a new trial up to
        // another such cassation; round 3 at the appeal.
        const QByteArray vuelta1 = R"({"Etapa":"instancia","CuantiaValor":100},
            {"Etapa":"apelación","CuantiaValor":110,"CasadaPor":{"Fecha":"2021-03-05"}},{"Etapa":"casación","CuantiaValor":120})";
        const QByteArray vuelta2 = R"({"Etapa":"instancia","Vuelta":2,"CuantiaValor":200},
            {"Etapa":"apelación","Vuelta":2,"CuantiaValor":210,"CasadaPor":{}},{"Etapa":"casación","Vuelta":2,"CuantiaValor":220})";
        const QByteArray vuelta3 = R"({"Etapa":"apelación","Vuelta":3,"CuantiaValor":310})";

        QTest::newRow("una vuelta") << QByteArray(R"([{"Etapa":"instancia","CuantiaValor":100},{"Etapa":"apelación","CuantiaValor":110}])")
                                    << resuelta << "$100.00";
        QTest::newRow("una vuelta sin instancia") << QByteArray(R"([{"Etapa":"apelación","CuantiaValor":110}])") << sin << "∅";
        QTest::newRow("la vuelta 2 empieza en la apelación")
            << "[" + vuelta1 + R"(,{"Etapa":"apelación","Vuelta":2,"CuantiaValor":210}])" << resuelta << "$100.00";
        QTest::newRow("la vuelta 2 empieza en la casación")
            << "[" + vuelta1 + R"(,{"Etapa":"casación","Vuelta":2,"CuantiaValor":220}])" << resuelta << "$100.00";
        QTest::newRow("la vuelta 2 es un juicio nuevo")
            << QByteArray(R"([{"Etapa":"instancia","CuantiaValor":100,"CasadaPor":{}},{"Etapa":"casación","CuantiaValor":120},
                 {"Etapa":"instancia","Vuelta":2,"CuantiaValor":200},{"Etapa":"apelación","Vuelta":2,"CuantiaValor":210}])")
            << resuelta << "$200.00";
        QTest::newRow("tres vueltas: la de la última que tuvo instancia")
            << "[" + vuelta1 + "," + vuelta2 + "," + vuelta3 + "]" << resuelta << "$200.00";
        QTest::newRow("tres vueltas de la más nueva a la más vieja")
            << "[" + vuelta3 + "," + vuelta2 + "," + vuelta1 + "]" << resuelta << "$200.00";
        QTest::newRow("tres vueltas: la 2 también empezó en la apelación")
            << "[" + vuelta1 + R"(,{"Etapa":"apelación","Vuelta":2,"CuantiaValor":210,"CasadaPor":{}},)" + vuelta3 + "]"
            << resuelta << "$100.00";
        QTest::newRow("una instancia anulada no rige")
            << QByteArray(R"([{"Etapa":"instancia","CuantiaValor":100,"CasadaPor":{}},{"Etapa":"casación","CuantiaValor":120},
                 {"Etapa":"casación","Vuelta":2,"CuantiaValor":220}])")
            << sin << "∅";
    }
    // Checks the state of the first axis, the amount row and the count of instance rulings against
    // one and the same expectation.
    void laSentenciaDeInstanciaQueRige()
    {
        QFETCH(QByteArray, resoluciones);
        QFETCH(QString, estado);
        QFETCH(QString, cuantia);
        // Splices the rulings array into a record object so the rows can stay bare arrays.
        const Causa c = causa("{\"Resoluciones\":" + resoluciones + "}");
        QCOMPARE(ejesDe(c).first().estado, estado);
        // Relies on Cuantía being the last key row, and wraps it in a one-element list to reuse
        // filasComoTexto.
        QCOMPARE(filasComoTexto({filasClave(c).last()}), QStringLiteral("Cuantía=") + cuantia);
        // One round's ruling stands, whatever the order of the record: never an older one beside it.
        QCOMPARE(c.deInstancia().size(), estado == u"Resuelta en instancia" ? 1 : 0);
    }

    // An appeal's outcome is a code: its axis words it with the subject's labels.
    void ejeDeLaApelacionConSuRotulo()
    {
        // The second axis keeps the raw code in resultado and takes the Etiqueta of the matching
        // Rotulos.Resultados entry as its rotulo. The Sentido text is not what the axis shows.
        const QList<Eje> ejes = ejesDe(causa(R"({"Resoluciones":[{"Etapa":"instancia"},{"Etapa":"apelación"}],)"
                                             R"("ResultadoDeLaApelacion":"rechaza-recurso","Rotulos":{"Resultados":)"
                                             R"([{"Codigo":"rechaza-recurso","Sentido":"Rechaza el recurso","Etiqueta":"Rechaza el recurso del actor"}]}})"));
        QCOMPARE(ejes.size(), 3);
        QCOMPARE(ejes[1].resultado, std::optional<QString>("rechaza-recurso"));
        QCOMPARE(ejes[1].rotulo, std::optional<QString>("Rechaza el recurso del actor"));
    }

    // Expected: a missing result and "no-consta" are muted, the code "sin-fondo" and the phrase
    // "Sin pronunciamiento sobre el fondo" share the body colour, and a capitalised
    // "Niega-demanda" is red.
    void decision_data()
    {
        QTest::addColumn<std::optional<QString>>("resultado");
        QTest::addColumn<QString>("color");
        QTest::newRow("ninguna") << std::optional<QString>() << QStringLiteral("textoTenue");
        QTest::newRow("no consta") << std::optional<QString>(QStringLiteral("no-consta")) << QStringLiteral("textoTenue");
        QTest::newRow("sin fondo") << std::optional<QString>(QStringLiteral("sin-fondo")) << QStringLiteral("textoCuerpo");
        QTest::newRow("frase sin fondo") << std::optional<QString>(QStringLiteral("Sin pronunciamiento sobre el fondo"))
                                         << QStringLiteral("textoCuerpo");
        QTest::newRow("niega") << std::optional<QString>(QStringLiteral("Niega-demanda")) << QStringLiteral("rojo");
        QTest::newRow("acepta") << std::optional<QString>(QStringLiteral("acepta")) << QStringLiteral("verde");
    }
    void decision()
    {
        QFETCH(std::optional<QString>, resultado);
        QFETCH(QString, color);
        // colorDeLaDecision returns a pointer to a Colores member, so the test compares member
        // pointers and never depends on actual colour values.
        const QHash<QString, QColor Colores::*> miembros {{QStringLiteral("textoTenue"), &Colores::textoTenue},
                                                          {QStringLiteral("textoCuerpo"), &Colores::textoCuerpo},
                                                          {QStringLiteral("rojo"), &Colores::rojo},
                                                          {QStringLiteral("verde"), &Colores::verde}};
        QVERIFY(colorDeLaDecision(resultado) == miembros.value(color));
        const Causa sin = causa("{}");
        // A case with no decision shows an em dash rather than an empty string.
        QCOMPARE(textoDeLaDecision(sin), QStringLiteral("—"));
    }

    void marcas()
    {
        // The empty Entidad is skipped, and Materia and TipoAccion are upper-cased and joined with
        // " · ". A non-empty Categorias list or Archivada true is enough for hayMarcas.
        QCOMPARE(entidadDeLasMarcas(causa(R"({"Materia":"Laboral","Entidad":"","TipoAccion":"Despido"})")),
                 QStringLiteral("LABORAL · DESPIDO"));
        QVERIFY(hayMarcas(causa(R"({"Categorias":["Despido"]})")));
        QVERIFY(hayMarcas(causa(R"({"Archivada":true})")));
        QVERIFY(!hayMarcas(causa("{}")));
    }

    // Points 1, 2 and 4 share a location, 3 has another: only the consecutive run
    // gets a heading; a single point with a location gets none.
    void porApartado()
    {
        // Ubicacion is compared after trimming, so points 0 and 1 merge. Point 3 has the same text
        // but is not adjacent, so it stands alone without a heading. A missing or empty Ubicacion,
        // and the lone "X", get no heading.
        const Lectura l = Lectura::fromJson(leer(R"({"Fundamento":[
            {"Ubicacion":"Considerando 5"},{"Ubicacion":" Considerando 5 "},{"Ubicacion":"Considerando 6"},
            {"Ubicacion":"Considerando 5"},{},{"Ubicacion":""},{"Ubicacion":"X"}]})"));
        const QList<Apartado> grupos = ficha::porApartado(l.fundamento());
        const QList<Apartado> esperados {{{0, 1}, QStringLiteral("Considerando 5")}, {{2}, std::nullopt}, {{3}, std::nullopt},
                                         {{4}, std::nullopt}, {{5}, std::nullopt}, {{6}, std::nullopt}};
        QCOMPARE(grupos, esperados);
        // The point number is index + 1, padded to two digits: 4 becomes "05" and 11 becomes "12".
        QCOMPARE(numeroDelPunto(4), QStringLiteral("05"));
        QCOMPARE(numeroDelPunto(11), QStringLiteral("12"));
    }

    // Expected: entries sharing a Voto number form one vote, and literals that differ only by
    // surrounding spaces count as one. An entry without Juez adds no name. "disidente" entries are
    // left out. Salvado comes before concurrente whatever the input order, and two votes give the
    // plural title.
    void votos_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("secciones");
        QTest::newRow("un voto en dos entradas")
            << QByteArray(R"([{"Voto":1,"Tipo":"salvado","Juez":"Ana","Literal":" No. "},{"Voto":1,"Tipo":"salvado","Juez":"Luis","Literal":"No."}])")
            << QStringLiteral("Voto salvado: Ana y Luis «No.»");
        QTest::newRow("dos votos, dos literales")
            << QByteArray(R"([{"Voto":1,"Tipo":"salvado","Juez":"Ana","Literal":"A"},{"Voto":2,"Tipo":"salvado","Juez":"Luis","Literal":"B"}])")
            << QStringLiteral("Votos salvados: Ana «A» / Luis «B»");
        QTest::newRow("salvado y concurrente, otro tipo fuera")
            << QByteArray(R"([{"Voto":3,"Tipo":"concurrente","Juez":"Eva"},{"Voto":1,"Tipo":"salvado","Juez":"Ana"},{"Voto":2,"Tipo":"disidente","Juez":"X"}])")
            << QStringLiteral("Voto salvado: Ana || Voto concurrente: Eva");
        QTest::newRow("tres nombres") << QByteArray(R"([{"Voto":1,"Tipo":"concurrente","Juez":"A"},{"Voto":1,"Tipo":"concurrente","Juez":"B"},{"Voto":1,"Tipo":"concurrente","Juez":"C"},{"Voto":1,"Tipo":"concurrente"}])")
                                      << QStringLiteral("Voto concurrente: A, B y C");
        QTest::newRow("sin votos") << QByteArray("[]") << QString();
    }
    void votos()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, secciones);
        const Lectura l = Lectura::fromJson(leer("{\"VotosSeparados\":" + json + "}"));
        QStringList r;
        // Rebuilds the display: when the whole type has exactly one distinct literal it is quoted
        // once at the end, and otherwise each group carries its own literal.
        for (const VotosDeUnTipo &t : votosSeparados(l)) {
            const QStringList literales = literalesDe(t.votos);
            QStringList grupos;
            for (const GrupoDeVotos &g : gruposDeVotos(t.votos))
                grupos.append(enLista(g.jueces) + (literales.size() != 1 && g.literal ? QStringLiteral(" «%1»").arg(*g.literal) : QString()));
            r.append(t.titulo + QStringLiteral(": ") + grupos.join(QStringLiteral(" / "))
                     + (literales.size() == 1 ? QStringLiteral(" «%1»").arg(literales.first()) : QString()));
        }
        QCOMPARE(r.join(QStringLiteral(" || ")), secciones);
        // A missing separate-votes list yields no sections.
        QVERIFY(votosSeparados(std::nullopt).isEmpty());
    }

    void normaYVeredictos()
    {
        // An explicit Etiqueta wins. Articulo without Cuerpo gives nullopt, and both together give
        // "art. 10 · COGEP".
        QCOMPARE(etiquetaDeLaNorma(Norma::fromJson(leer(R"({"Articulo":"10","Cuerpo":"COGEP"})"))), QStringLiteral("art. 10 · COGEP"));
        QCOMPARE(etiquetaDeLaNorma(Norma::fromJson(leer(R"({"Articulo":"10"})"))), std::nullopt);
        QCOMPARE(etiquetaDeLaNorma(Norma::fromJson(leer(R"({"Etiqueta":"Art. 5","Articulo":"10","Cuerpo":"X"})"))), QStringLiteral("Art. 5"));
        // Verdict words match regardless of case ("ACOGIDA", "Rechazada"). "inadmitida" keeps full
        // opacity without fill, and "No analizada" is drawn at 0.85.
        QVERIFY(aspectoDelVeredicto(QStringLiteral("ACOGIDA")).color == &Colores::verde);
        QVERIFY(aspectoDelVeredicto(QStringLiteral("Rechazada")).color == &Colores::rojo);
        QCOMPARE(aspectoDelVeredicto(QStringLiteral("inadmitida")).opacidad, 1.0);
        QVERIFY(!aspectoDelVeredicto(QStringLiteral("inadmitida")).relleno);
        QCOMPARE(aspectoDelVeredicto(QStringLiteral("No analizada")).opacidad, 0.85);
    }

    // The pair labels the actor's side first and the defendant's side second: the side that
    // appealed is marked Recurrente, and "ambas partes" falls back to the neutral Actor and
    // Demandado.
    void ladosDeLaCasacion()
    {
        const auto actor = ficha::ladosDeLaCasacion(resolucion(R"({"Recurrente":"actor"})"));
        QCOMPARE(actor, std::pair(QStringLiteral("Recurrente"), QStringLiteral("Contraparte")));
        const auto demandado = ficha::ladosDeLaCasacion(resolucion(R"({"Recurrente":"demandado"})"));
        QCOMPARE(demandado, std::pair(QStringLiteral("Contraparte"), QStringLiteral("Recurrente")));
        const auto ambas = ficha::ladosDeLaCasacion(resolucion(R"({"Recurrente":"ambas partes"})"));
        QCOMPARE(ambas, std::pair(QStringLiteral("Actor"), QStringLiteral("Demandado")));
    }
};

// QTEST_MAIN supplies main() and runs the private slots in declaration order. The .moc include
// below is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PruebaLogicaDeLaFicha)
#include "prueba_logica_de_la_ficha.moc"
