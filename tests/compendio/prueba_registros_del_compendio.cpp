// The records of a case search: result pages, rows, facets, subject labels and
// the filter set, read from small fixtures.
#include "app_quira/proxy/compendio/categoria.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/comun/filtros_puestos.h"
#include "app_services/common/fallas.h"

#include <QTest>

namespace {

// Decodes an inline JSON fixture and reads it as one result page, so each test can state its page
// as a single literal.
CausasResultado pagina(const char *json)
{
    return CausasResultado::fromJson(Json::decode(QByteArray(json)));
}

// Maps an absent optional to the word "none". This lets an absent value sit in a QString column of
// a data table and be compared with QCOMPARE.
QString texto(const std::optional<QString> &t)
{
    return t.value_or(QStringLiteral("none"));
}

// Collects the case number of every row, in order. Comparing these lists checks both which rows a
// page holds and the order they come in.
QStringList numeros(const CausasResultado &r)
{
    QStringList n;
    for (const CausaFila &f : r.filas())
        n.append(f.causa());
    return n;
}

} // namespace

class PruebaRegistrosDelCompendio : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a page with the two count phrases expected for it. Worked: a Total of 10001
    // that reaches the ceiling reads "más de 10000 causas", one less than the total, and the same
    // rule turns 20001 resolutions into "más de 20000".
    void cuentas_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("causas");
        QTest::addColumn<QString>("resoluciones");

        QTest::newRow("techo") << QByteArray(R"({"Total":10001,"TotalAlcanzaElTecho":true,"TotalResoluciones":20001})")
                               << "más de 10000 causas" << "más de 20000 resoluciones";
        QTest::newRow("una y una") << QByteArray(R"({"Total":1,"TotalResoluciones":1})") << "1 causa" << "1 resolución";
        // An empty object still gives zero cases, in the plural. A missing resolution count gives
        // no phrase at all, shown here as "none".
        QTest::newRow("ninguna, sin cuenta de resoluciones") << QByteArray(R"({})") << "0 causas" << "none";
        QTest::newRow("solo las resoluciones tocan techo")
            << QByteArray(R"({"Total":5,"TotalResoluciones":10001,"TotalResolucionesAlcanzaElTecho":true})")
            << "5 causas" << "más de 10000 resoluciones";
        // A null resolution ceiling takes the flag of the case total. Worked: with Total 3 and 9
        // resolutions, both read as one less, so "más de 2" and "más de 8".
        QTest::newRow("techo nulo hereda el del total")
            << QByteArray(R"({"Total":3,"TotalAlcanzaElTecho":true,"TotalResoluciones":9,"TotalResolucionesAlcanzaElTecho":null})")
            << "más de 2 causas" << "más de 8 resoluciones";
        // Counts are written without thousands separators.
        QTest::newRow("miles sin separadores") << QByteArray(R"({"Total":1234,"TotalResoluciones":5678})")
                                               << "1234 causas" << "5678 resoluciones";
    }
    void cuentas()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, causas);
        QFETCH(QString, resoluciones);
        const CausasResultado r = CausasResultado::fromJson(Json::decode(json));
        QCOMPARE(compendio::cuantasCausas(r), causas);
        QCOMPARE(texto(compendio::cuantasResoluciones(r)), resoluciones);
    }

    // The resolution ceiling flag falls back to the case total's flag only when its own key is
    // absent. An explicit false overrides a true from the total, and its own true needs no total.
    void techoDeResoluciones()
    {
        QVERIFY(pagina(R"({"TotalAlcanzaElTecho":true})").totalResolucionesAlcanzaElTecho());
        QVERIFY(!pagina(R"({"TotalAlcanzaElTecho":true,"TotalResolucionesAlcanzaElTecho":false})")
                     .totalResolucionesAlcanzaElTecho());
        QVERIFY(pagina(R"({"TotalResolucionesAlcanzaElTecho":true})").totalResolucionesAlcanzaElTecho());
    }

    void conMas()
    {
        // The first page carries a next-page marker, a resolution count, a spelling suggestion and
        // facets, and the merged result must lose all four.
        const CausasResultado primera = pagina(R"({
            "Filas":[{"Causa":"A"},{"Causa":"B"}],"Total":3,"Siguiente":2,"TotalResoluciones":9,
            "QuisoDecir":[{"Escribio":"desahucio","Quizas":"deshaucio"}],
            "RotulosPorMateria":{"36":{"Eje1":"Primera"},"12":{"Decision":"Fallo"}},
            "Facetas":{"Anio":[{"Valor":"2020","Cuantas":2}]}})");
        const CausasResultado segunda = pagina(R"({
            "Filas":[{"Causa":"C"}],"Total":4,"TotalAlcanzaElTecho":true,
            "RotulosPorMateria":{"36":{"Eje1":"Segunda"},"100":{}}})");
        // conMas appends the second page's rows after the first's. The total, the ceiling flags,
        // the next marker, the resolution count, the suggestions and the facets all come from the
        // second page, which lacks most of them. Labels by subject are merged: on a shared key the
        // later page wins ("36" becomes "Segunda"), and keys from either page are kept, giving 3.
        const CausasResultado todo = primera.conMas(segunda);
        QCOMPARE(numeros(todo), QStringList({"A", "B", "C"}));
        QVERIFY(!todo.siguiente());
        QCOMPARE(todo.total(), 4);
        QVERIFY(!todo.totalResoluciones());
        QVERIFY(todo.totalAlcanzaElTecho() && todo.totalResolucionesAlcanzaElTecho());
        QCOMPARE(todo.quisoDecir(), 0);
        QVERIFY(todo.facetas().anio().isEmpty());
        QCOMPARE(todo.rotulosPorMateria().size(), 3);
        QCOMPARE(todo.rotulosPorMateria().value("36").eje1(), "Segunda");
        QCOMPARE(todo.rotulosPorMateria().value("12").decision(), "Fallo");
        // The pages themselves are unchanged.
        QCOMPARE(numeros(primera), QStringList({"A", "B"}));
        QCOMPARE(primera.rotulosPorMateria().value("36").eje1(), "Primera");
    }

    void fila()
    {
        // The row mixes valid entries with odd ones (a number inside Categorias, an empty
        // stage-result object, an unparsable date) to show which of them are dropped or defaulted
        // instead of failing the page.
        const CausasResultado r = pagina(R"({"Filas":[{
            "ResultadosPorEtapa":[{"Etapa":"apelación","Resultado":"Con lugar","Codigo":"CL","IdActuacion":9},{}],
            "IdMateria":36,"Causa":"17230-2019-01234","Materia":"Laboral","Categorias":["despido",3,"visto bueno"],
            "Afinidad":0.82,"Archivada":true,"CuantiaValor":15000,"FechaUltima":"2022-11-30T00:00:00",
            "Etapas":["primera instancia","apelación"],
            "Resoluciones":[{"Etapa":"casación","Vuelta":2,"Fecha":"bad","CasoElTexto":true}]}]})");
        QCOMPARE(r.filas().size(), 1);
        const CausaFila &f = r.filas().first();
        // IdMateria arrives as the number 36 and is read back as the string "36".
        QCOMPARE(f.idMateria(), std::optional<QString>("36"));
        QCOMPARE(f.causa(), "17230-2019-01234");
        // Entries in Categorias that are not strings are skipped, so the number 3 disappears
        // without an error.
        QCOMPARE(f.categorias(), QStringList({"despido", "visto bueno"}));
        QCOMPARE(f.afinidad(), std::optional<double>(0.82));
        QCOMPARE(f.cuantiaValor(), std::optional<double>(15000));
        QVERIFY(f.archivada());
        // Tribunal is not in the fixture, so the optional is empty.
        QVERIFY(!f.tribunal());
        QCOMPARE(f.fechaUltima()->date(), QDate(2022, 11, 30));
        QCOMPARE(f.resultadosPorEtapa().size(), 2);
        QCOMPARE(f.resultadosPorEtapa()[0].codigo(), std::optional<QString>("CL"));
        // An empty stage-result object defaults to round 1 and an empty stage name.
        QCOMPARE(f.resultadosPorEtapa()[1].vuelta(), 1);
        QCOMPARE(f.resultadosPorEtapa()[1].etapa(), QString());
        // The text "bad" does not parse as a date, so fecha is empty and the page is still read.
        QVERIFY(!f.resoluciones()[0].fecha());
        QVERIFY(f.resoluciones()[0].casoElTexto());
        // The only resolution is at "casación" in round 2, which is its latest round, so the row
        // counts as having reached cassation.
        QVERIFY(f.llegoACasacion());
    }

    // A row reaches cassation when a resolution of its last round is at the stage "casación".
    // Resolutions without Vuelta share one round, and the stage is compared exactly, so "Casación"
    // with a capital does not count.
    void llegoACasacion_data()
    {
        QTest::addColumn<QByteArray>("resoluciones");
        QTest::addColumn<bool>("llego");
        QTest::newRow("sin resoluciones") << QByteArray("[]") << false;
        QTest::newRow("casación en la única vuelta")
            << QByteArray(R"([{"Etapa":"apelación"},{"Etapa":"casación"}])") << true;
        QTest::newRow("casación solo en la vuelta 1 de 2")
            << QByteArray(R"([{"Etapa":"casación","Vuelta":1},{"Etapa":"apelación","Vuelta":2}])") << false;
        QTest::newRow("casación escrita de otro modo") << QByteArray(R"([{"Etapa":"Casación"}])") << false;
    }
    void llegoACasacion()
    {
        QFETCH(QByteArray, resoluciones);
        QFETCH(bool, llego);
        // Wraps the fixture array as the Resoluciones of a single row, so each data row only has
        // to state the resolutions.
        const CausasResultado r = CausasResultado::fromJson(
            Json::decode("{\"Filas\":[{\"Resoluciones\":" + resoluciones + "}]}"));
        QCOMPARE(r.filas().first().llegoACasacion(), llego);
    }

    void facetas()
    {
        // Facet entries whose Valor is empty or missing are dropped: of the three Entidad entries
        // only the "SRI" one survives.
        const CausasResultado r = pagina(R"({"Facetas":{
            "Entidad":[{"Valor":"","Cuantas":4},{"Valor":"SRI","Etiqueta":"Servicio de Rentas Internas","Corto":"SRI","Cuantas":3},{"Cuantas":1}],
            "PonenteCobertura":{"Es":"El 80 % de las resoluciones nombra a su ponente."},
            "RequierenMateria":["Ponente",7,"Categoria"],"RequierenMateriaEs":"Elige primero una materia.",
            "SonDelCorpus":true}})");
        const Facetas &f = r.facetas();
        QCOMPARE(f.entidad().size(), 1);
        QCOMPARE(f.entidad().first().etiqueta(), std::optional<QString>("Servicio de Rentas Internas"));
        QCOMPARE(f.entidad().first().cuantas(), 3);
        QCOMPARE(texto(f.ponenteCobertura()), "El 80 % de las resoluciones nombra a su ponente.");
        // sinMateria gives the shared message only for facets listed in RequierenMateria. "Anio"
        // is not listed, so it gets nothing.
        QCOMPARE(texto(f.sinMateria("Ponente")), "Elige primero una materia.");
        QCOMPARE(texto(f.sinMateria("Anio")), "none");
        QVERIFY(f.judicatura().isEmpty());

        // Facetas given as an array instead of an object reads as if it were absent: every list is
        // empty and every message is missing, with no exception.
        const Facetas vacias = pagina(R"({"Facetas":[1]})").facetas();
        QVERIFY(vacias.entidad().isEmpty() && vacias.requierenMateria().isEmpty());
        QVERIFY(!vacias.ponenteCobertura() && !vacias.requierenMateriaEs());
    }

    void categoria()
    {
        const Categoria c = Categoria::fromJson(Json::decode(R"({"Valor":"despido","Etiqueta":"Despido intempestivo","Cuantas":12,"Materia":"36"})"));
        QCOMPARE(c.valor(), "despido");
        // Madre is not in the fixture, so it reads empty.
        QVERIFY(!c.madre());
        // Missing keys give an empty label and a count of zero, not an error.
        const Categoria sinNada = Categoria::fromJson(Json::decode("{}"));
        QCOMPARE(sinNada.etiqueta(), QString());
        QCOMPARE(sinNada.cuantas(), 0);
    }

    // A value of the wrong type anywhere fails the whole page.
    void tiposErroneos_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("Total de texto") << QByteArray(R"({"Total":"12"})");
        QTest::newRow("fila que no es objeto") << QByteArray(R"({"Filas":[{"Causa":"A"},"B"]})");
        QTest::newRow("Causa numérica") << QByteArray(R"({"Filas":[{"Causa":17230}]})");
        QTest::newRow("Etapas que no es lista") << QByteArray(R"({"Filas":[{"Etapas":"apelación"}]})");
        QTest::newRow("Afinidad de texto") << QByteArray(R"({"Filas":[{"Afinidad":"alta"}]})");
        QTest::newRow("IdActuacion de texto") << QByteArray(R"({"Filas":[{"ResultadosPorEtapa":[{"IdActuacion":"9"}]}]})");
        QTest::newRow("QuisoDecir con Quizas numérico") << QByteArray(R"({"QuisoDecir":[{"Quizas":1}]})");
        QTest::newRow("SonDelCorpus de texto") << QByteArray(R"({"Facetas":{"SonDelCorpus":"sí"}})");
        QTest::newRow("faceta sin objeto") << QByteArray(R"({"Facetas":{"Anio":[2020]}})");
        QTest::newRow("rótulo numérico") << QByteArray(R"({"RotulosPorMateria":{"36":{"Eje1":1}}})");
        QTest::newRow("techo de resoluciones de texto") << QByteArray(R"({"TotalResolucionesAlcanzaElTecho":"no"})");
    }
    void tiposErroneos()
    {
        QFETCH(QByteArray, json);
        // fromJson throws ErrorDeTipo for each of these rows, whether the bad value sits at the
        // top level, in a row, in a stage result, in a suggestion, in the facets or in the labels.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, CausasResultado::fromJson(Json::decode(json)));
    }

    void rotulosPorDefecto()
    {
        // Blank labels fall back to their defaults and the others are trimmed. A null Cuantia also
        // takes its default.
        const Rotulos r = Rotulos::fromJson(Json::decode(R"({"Eje1":"   ","Decision":"  Sentencia  ","Cuantia":null,"Oculta":["cuantia",2]})"));
        QCOMPARE(r.eje1(), "Eje 1 · la demanda");
        QCOMPARE(r.decision(), "Sentencia");
        QCOMPARE(r.cuantia(), "Cuantía");
        QCOMPARE(r.objeto(), "Actos impugnados");
        // sinObjeto holds while Objeto is absent, even though objeto() then returns its default
        // text. A real Objeto clears it and is trimmed.
        QVERIFY(r.sinObjeto());
        QVERIFY(r.oculta(QStringLiteral("cuantia")));
        QVERIFY(!r.oculta(QStringLiteral("objeto")));
        QVERIFY(!Rotulos::fromJson(Json::decode(R"({"Objeto":" Norma impugnada "})")).sinObjeto());
        QCOMPARE(Rotulos::fromJson(Json::decode(R"({"Objeto":" Norma impugnada "})")).objeto(), "Norma impugnada");

        // With no JSON at all, every label takes its default and every list is empty.
        const Rotulos nada = Rotulos::fromJson(std::nullopt);
        QCOMPARE(nada.parteActora(), "Actor");
        QCOMPARE(nada.posturaDemandada(), "De la parte demandada");
        QVERIFY(nada.sinObjeto() && nada.resultados().isEmpty() && nada.oculta().isEmpty());
    }

    void rotulosResultado_data()
    {
        QTest::addColumn<QByteArray>("resultados");
        QTest::addColumn<QString>("codigo"); // "none" for null
        QTest::addColumn<QString>("etiqueta");

        const QByteArray favorable = R"([{"Sentido":"favorable","Etiqueta":"  A favor  "}])";
        // The input is trimmed and lowercased before the lookup, so " Favorable " finds the entry
        // stored as "favorable", and the label it finds comes back trimmed.
        QTest::newRow("por sentido, recortado") << favorable << " Favorable " << "A favor";
        // A blank label counts as no label, so the input comes back as given, blanks included.
        QTest::newRow("etiqueta en blanco devuelve la entrada")
            << QByteArray(R"([{"Sentido":"favorable","Etiqueta":"  "}])") << " Favorable " << " Favorable ";
        // Stored codes are compared as written against the lowercased input. A stored "r2"
        // therefore matches "R2", but a stored "R2" never matches anything.
        QTest::newRow("código guardado en minúsculas") << QByteArray(R"([{"Codigo":"r2","Etiqueta":"Rechazada"}])") << "R2" << "Rechazada";
        QTest::newRow("código guardado en mayúsculas no casa") << QByteArray(R"([{"Codigo":"R2","Etiqueta":"Rechazada"}])") << "R2" << "R2";
        // The first entry that matches wins, whether it matches by code or by sense.
        QTest::newRow("la primera que casa") << QByteArray(R"([{"Codigo":"x","Etiqueta":"Otra"},{"Sentido":"X","Etiqueta":"Segunda"},{"Codigo":"x","Etiqueta":"Tercera"}])") << "x" << "Otra";
        // A null input gives no label. A blank input, or one with no matching entry, comes back
        // unchanged.
        QTest::newRow("nulo") << favorable << "none" << "none";
        QTest::newRow("en blanco") << favorable << "   " << "   ";
        QTest::newRow("sin entrada") << favorable << "desfavorable" << "desfavorable";
    }
    void rotulosResultado()
    {
        QFETCH(QByteArray, resultados);
        QFETCH(QString, codigo);
        QFETCH(QString, etiqueta);
        const Rotulos r = Rotulos::fromJson(Json::decode("{\"Resultados\":" + resultados + "}"));
        // The data column writes "none" for a null input, so it is turned back into an empty
        // optional here.
        const auto entrada = codigo == u"none" ? std::nullopt : std::optional(codigo);
        QCOMPARE(texto(r.resultado(entrada)), etiqueta);
    }

    void rotulosRecurrenteYPorMateria()
    {
        const Rotulos r = Rotulos::fromJson(Json::decode(R"({"ParteActora":"Accionante","ParteDemandada":"Accionado"})"));
        // The role text is trimmed and matched without regard to case: "  Actor " maps to
        // ParteActora and "DEMANDADO" to ParteDemandada. Any other role, or none, gives no label.
        QCOMPARE(texto(r.recurrente(QStringLiteral("  Actor "))), "Accionante");
        QCOMPARE(texto(r.recurrente(QStringLiteral("DEMANDADO"))), "Accionado");
        QCOMPARE(texto(r.recurrente(QStringLiteral("tercero"))), "none");
        QCOMPARE(texto(r.recurrente(std::nullopt)), "none");

        // porMateria given something that is not an object yields an empty map. Inside an object,
        // values that are not objects are dropped ("12" below), yet a wrong type inside a label
        // set still throws.
        QVERIFY(Rotulos::porMateria(Json::decode(R"({"a":[{"x":1}]})")[u"a"]).isEmpty());
        const auto mapa = Rotulos::porMateria(Json::decode(R"({"m":{"36":{"Eje1":"Despido"},"12":"texto"}})")[u"m"]);
        QCOMPARE(mapa.keys(), QStringList({"36"}));
        QCOMPARE(mapa.value("36").eje1(), "Despido");
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, Rotulos::fromJson(Json::decode(R"({"Resultados":[{"Codigo":3}]})")));
    }

    void filtros()
    {
        // A default filter set has nothing set, while any single field, such as anio or materia,
        // counts as a filter.
        const FiltrosPuestos vacios;
        QVERIFY(!vacios.hayAlguno());
        QVERIFY(FiltrosPuestos({.anio = "2020"}).hayAlguno());
        QVERIFY(FiltrosPuestos({.materia = "36"}).hayAlguno());

        const FiltrosPuestos f({.judicatura = "17230", .anio = "2021", .materia = "36"});
        // enOtraMateria sets the new subject, keeps the year and clears the judicatura, as the
        // comparison shows.
        const FiltrosPuestos otra = f.enOtraMateria(QStringLiteral("12"));
        QCOMPARE(otra, FiltrosPuestos({.anio = "2021", .materia = "12"}));

        // con replaces only the fields it is given, and an explicit empty string clears a field.
        // Every other field keeps its value.
        const FiltrosPuestos cambiado = f.con({.judicatura = QString(), .ponente = "Ana Ruiz"});
        QCOMPARE(cambiado.judicatura(), QString());
        QCOMPARE(cambiado.ponente(), "Ana Ruiz");
        QCOMPARE(cambiado.anio(), "2021");
        QCOMPARE(cambiado.materia(), "36");
        QCOMPARE(f.judicatura(), "17230"); // the original stays
    }
};

QTEST_GUILESS_MAIN(PruebaRegistrosDelCompendio)
#include "prueba_registros_del_compendio.moc"
