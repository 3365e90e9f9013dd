/*
 * Checks the free reading functions behind the jurimetrics screen without building any widget. It
 * covers how a figure becomes a percent, a favourable count, a note and a unit, and how result
 * codes or a verdict's text become a request filter. It also covers where the trend chart places
 * years and how it splits its lines, and how rankings and maps group, order and name their
 * entries. Each case decodes JSON literals into records through the helpers below and compares the
 * function's result. The data-driven slots pair a _data table with a body that fetches each row,
 * and no slot shares state with another.
 */
#include "app_quira/pantallas/jurimetria/cifras.h"
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"
#include "app_quira/pantallas/jurimetria/mapas.h"
#include "app_quira/pantallas/jurimetria/rankings.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_services/common/json.h"

#include <QTest>

namespace {

// Decodes one JSON object straight into a figure; used by the percent and note tables, whose rows
// each hold a single object.
JurimetriaCifra cifra(const char *json)
{
    return JurimetriaCifra::fromJson(Json::decode(QByteArray(json)));
}

// A JSON list of records.
template <typename T>
QList<T> lista(const char *json)
{
    // Json::decode is handed an object, so the array text is wrapped under the key "l" and read
    // back with lista(u"l"): "[{...},{...}]" becomes {"l":[{...},{...}]}, and each element passes
    // through T::fromJson in its original order.
    QList<T> r;
    for (const Json &a : Json::decode(QByteArray("{\"l\":") + json + '}').lista(u"l"))
        r.append(T::fromJson(a));
    return r;
}

// Shorthand for the year records that the trend tests feed to tendencia.
QList<JurimetriaAnio> anios(const char *json)
{
    return lista<JurimetriaAnio>(json);
}

} // namespace

// The reading rules of the jurimetrics screen, the geometry of its trend chart and
// the groupings of its rankings and maps.
class PruebaLecturaDeJurimetria : public QObject
{
    Q_OBJECT

private slots:
    // Rows trace both readings of one figure. With no Porciento there is no text and a count of 0.
    // 62.5 shows as "63%", and with no Cuantas the count comes from the base: 62.5% of 8 is 5.
    // When Cuantas is present it wins: 3, though 12.5% of 8 would give 1. A 0.5 percent of base 1
    // shows as "1%" while its count comes out 0.
    void porciento_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("porciento");
        QTest::addColumn<qint64>("favorables");
        QTest::newRow("sin porciento") << QByteArray(R"({"Base":8})") << QString() << qint64(0);
        QTest::newRow("de la base") << QByteArray(R"({"Porciento":62.5,"Base":8})") << QStringLiteral("63%") << qint64(5);
        QTest::newRow("con cuantas") << QByteArray(R"({"Porciento":12.5,"Cuantas":3,"Base":8})") << QStringLiteral("13%") << qint64(3);
        QTest::newRow("medio abajo") << QByteArray(R"({"Porciento":0.5,"Base":1})") << QStringLiteral("1%") << qint64(0);
    }
    void porciento()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, porciento);
        QFETCH(qint64, favorables);
        const JurimetriaCifra c = cifra(json.constData());
        // value_or(QString()) turns a missing percent into an empty string, so the "sin porciento"
        // row can compare against QString().
        QCOMPARE(lectura_de_cifras::comoPorciento(c).value_or(QString()), porciento);
        QCOMPARE(lectura_de_cifras::favorablesDe(c), favorables);
    }

    // One code gives the singular key with a string; two give the plural key with an array. With
    // no codes the verdict's text is read instead, regardless of case, so "NO CONSTA" still maps
    // to no-consta. A text with a leading space is not trimmed and matches nothing, and an unknown
    // text likewise leaves the filter as "{}".
    void filtros_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("sentido");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("uno") << QStringList {"casa"} << QString() << QByteArray(R"({"ResultadoDeLaDemanda":"casa"})");
        QTest::newRow("dos") << QStringList {"casa", "no-casa"} << QString()
                             << QByteArray(R"({"ResultadosDeLaDemanda":["casa","no-casa"]})");
        QTest::newRow("por el texto") << QStringList() << QStringLiteral("Niega la demanda")
                                      << QByteArray(R"({"ResultadoDeLaDemanda":"niega-demanda"})");
        QTest::newRow("no consta") << QStringList() << QStringLiteral("NO CONSTA") << QByteArray(R"({"ResultadoDeLaDemanda":"no-consta"})");
        QTest::newRow("sin recortar") << QStringList() << QStringLiteral(" casa la sentencia") << QByteArray("{}");
        QTest::newRow("desconocido") << QStringList() << QStringLiteral("otras") << QByteArray("{}");
    }
    void filtros()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, sentido);
        QFETCH(QByteArray, cuerpo);
        QCOMPARE(lectura_de_cifras::filtroDeLosCodigos(codigos, sentido).serializar(), cuerpo);
    }

    // The note is empty when Total is 0, or when the base covers the whole total and no unit is
    // given. A partial base reads "sobre B de T unidad" and a full one "sobre T unidad", with
    // thousands split by a dot (1500 as "1.500"). The unit goes singular when the closing number
    // is 1, so 0 of 1 still reads "causa".
    void notas_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("nota");
        QTest::newRow("sin total") << QByteArray(R"({"Base":4,"Total":0,"Unidad":"causas"})") << QString();
        QTest::newRow("parte") << QByteArray(R"({"Base":40,"Total":50,"Unidad":"sentencias"})") << QStringLiteral("sobre 40 de 50 sentencias");
        QTest::newRow("todo sin unidad") << QByteArray(R"({"Base":50,"Total":50})") << QString();
        QTest::newRow("todo") << QByteArray(R"({"Base":1500,"Total":1500,"Unidad":"causas"})") << QStringLiteral("sobre 1.500 causas");
        QTest::newRow("una sola") << QByteArray(R"({"Base":1,"Total":1,"Unidad":"sentencias"})") << QStringLiteral("sobre 1 sentencia");
        QTest::newRow("ninguna de una") << QByteArray(R"({"Base":0,"Total":1,"Unidad":"causas"})") << QStringLiteral("sobre 0 de 1 causa");
    }
    void notas()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, nota);
        QCOMPARE(cifras::nota(cifra(json.constData())).value_or(QString()), nota);
    }

    // The units the service writes in the plural, for one in the singular; a unit it
    // does not name is left as it comes.
    void unidadPara_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("texto");
        QTest::newRow("una causa") << qint64(1) << "causas" << "causa";
        QTest::newRow("una sentencia") << qint64(1) << "sentencias" << "sentencia";
        QTest::newRow("una resolución") << qint64(1) << "resoluciones" << "resolución";
        // An empty unit falls back to the default passed as the third argument, which is then made
        // singular like any other unit.
        QTest::newRow("una, sin unidad: la de siempre") << qint64(1) << "" << "resolución";
        QTest::newRow("dos") << qint64(2) << "sentencias" << "sentencias";
        QTest::newRow("ninguna") << qint64(0) << "causas" << "causas";
        QTest::newRow("una de otra unidad") << qint64(1) << "fallos" << "fallos";
    }
    void unidadPara()
    {
        QFETCH(qint64, n);
        QFETCH(QString, unidad);
        QFETCH(QString, texto);
        QCOMPARE(lectura_de_cifras::unidadPara(n, unidad, QStringLiteral("resoluciones")), texto);
    }

    // The asserts pin the x range. With 5 years at width 600 the first sits at 38 and the last at
    // 600 - 16 = 584, and a single year takes the midpoint of that range, (584 + 38) / 2 = 311.
    // enY puts 100% at 12 and 0% at 146.
    void geometria()
    {
        // One year sits in the middle of its room.
        QCOMPARE(tendencia::xDe(0, 1, 600), (600 - 16 + 38) / 2.0);
        QCOMPARE(tendencia::xDe(0, 5, 600), 38.0);
        QCOMPARE(tendencia::xDe(4, 5, 600), 600.0 - 16);
        QCOMPARE(tendencia::enY(100), 12.0);
        QCOMPARE(tendencia::enY(0), 146.0);
        // Thinned years under 520: the first, the middle and the last.
        QList<int> conNumero;
        // At width 400 only years 0, 3 and 6 of seven get a number; at 520 year 1 gets one too, so
        // the thinning no longer applies there.
        for (int i = 0; i < 7; ++i)
            if (tendencia::conNumero(i, 7, 400))
                conNumero.append(i);
        QCOMPARE(conNumero, (QList<int> {0, 3, 6}));
        QVERIFY(tendencia::conNumero(1, 7, 520));
    }

    // The 2020 year has an empty Favorables, which breaks the line. tramos returns the 2019 point
    // alone and then 2021 to 2022 as a second run. The break keeps the missing year's slot, so the
    // second run starts at index 2 of 4, not 1.
    void lineaRota()
    {
        const QList<JurimetriaAnio> a = anios(R"([{"Anio":2019,"Favorables":{"Porciento":50}},
                                                 {"Anio":2020,"Favorables":{}},
                                                 {"Anio":2021,"Favorables":{"Porciento":25}},
                                                 {"Anio":2022,"Favorables":{"Porciento":75}}])");
        // The first series from seriesDe is the one these Favorables percents feed, as the two
        // runs checked below show.
        const SerieDeTendencia s = tendencia::seriesDe(QStringLiteral("al actor")).first();
        const QList<QPolygonF> t = tendencia::tramos(a, s, 400);
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].size(), 1);
        QCOMPARE(t[1].size(), 2);
        QCOMPARE(t[1][0], QPointF(tendencia::xDe(2, 4, 400), tendencia::enY(25)));
        // Dashes 2 long every 7, the last one cut at the end.
        const QList<QLineF> g = tendencia::guiones(QPolygonF {QPointF(0, 0), QPointF(15, 0)});
        // A 15-long polyline gives dashes at 0–2, 7–9 and 14–15, the last one clipped by the end
        // of the line.
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[1], QLineF(7, 0, 9, 0));
        QCOMPARE(g[2], QLineF(14, 0, 15, 0));
    }

    // Favorables has a percent only in 2018 and SubenACasacion only in 2019, so conservadas keeps
    // both series. delPrimeroAlUltimo then drops the leading 2016 and 2017 and the trailing 2020,
    // where no kept series has a value.
    void anosRecortados()
    {
        const QList<JurimetriaAnio> a = anios(R"([{"Anio":2016,"Favorables":{},"SubenACasacion":{}},
                                                 {"Anio":2017,"Favorables":{},"SubenACasacion":{}},
                                                 {"Anio":2018,"Favorables":{"Porciento":10},"SubenACasacion":{}},
                                                 {"Anio":2019,"Favorables":{},"SubenACasacion":{"Porciento":5}},
                                                 {"Anio":2020,"Favorables":{},"SubenACasacion":{}}])");
        const QList<SerieDeTendencia> s = tendencia::conservadas(a, tendencia::seriesDe(QStringLiteral("al actor")));
        QCOMPARE(s.size(), 2);
        const QList<JurimetriaAnio> mostrados = tendencia::delPrimeroAlUltimo(a, s);
        QCOMPARE(mostrados.size(), 2);
        QCOMPARE(mostrados.first().anio(), 2018);
        QCOMPARE(mostrados.last().anio(), 2019);
        // A series that applies to no year is left out.
        const QList<JurimetriaAnio> b = anios(R"([{"Anio":2016,"Favorables":{"Aplica":false},"SubenACasacion":{"Porciento":5}}])");
        // With Favorables marked Aplica:false and cassation holding a percent, only the cassation
        // series survives.
        QCOMPARE(tendencia::conservadas(b, tendencia::seriesDe(QString())).size(), 1);
        QCOMPARE(tendencia::conservadas(b, tendencia::seriesDe(QString())).first().nombre, QStringLiteral("Suben a la CNJ"));
    }

    // Traced: the t group adds its children's 3 and 2 to the parent record's own 4, giving 9. The
    // r group takes 7 from the second list instead of its single child's 1. The zero-count "v"
    // yields no group, "j" has no children, and the three groups come out as t, r, j.
    void categorias()
    {
        // A parent after its children keeps the name from the first child's parent;
        // a branch count replaces the sum; a top-level leaf stands alone.
        const auto grupos = rankings::agrupar(
            lista<JurimetriaGrupo>(R"([{"Codigo":"t.a","Etiqueta":"A","Madre":"Terminación","Cuantas":3},
                                      {"Codigo":"t.b","Etiqueta":"B","Madre":"Terminación","Cuantas":2},
                                      {"Codigo":"t","Etiqueta":"Terminación de la relación","Cuantas":4},
                                      {"Codigo":"r.x","Etiqueta":"X","Madre":"Remuneraciones","Cuantas":1},
                                      {"Codigo":"j","Etiqueta":"Jubilación","Cuantas":6},
                                      {"Codigo":"v","Etiqueta":"Vacía","Cuantas":0}])"),
            lista<JurimetriaGrupo>(R"([{"Codigo":"r","Etiqueta":"Remuneraciones","Cuantas":7}])"));
        QCOMPARE(grupos.size(), 3);
        QCOMPARE(grupos[0].codigo, QStringLiteral("t"));
        QCOMPARE(grupos[0].nombre, QStringLiteral("Terminación"));
        QCOMPARE(grupos[0].cuantas, 9);
        QCOMPARE(grupos[0].hijas.size(), 2);
        QCOMPARE(grupos[1].codigo, QStringLiteral("r"));
        QCOMPARE(grupos[1].cuantas, 7);
        QCOMPARE(grupos[2].codigo, QStringLiteral("j"));
        QVERIFY(grupos[2].hijas.isEmpty());
    }

    // porFavorables puts the highest percent first (80 before 50) and breaks a tie by the larger
    // Total (8 before 5). A tribunal with no percent goes last. std::stable_sort keeps input order
    // for any pair the comparator calls equal.
    void tribunales()
    {
        const auto t = lista<JurimetriaTribunal>(
            R"([{"Judicatura":"1","Etiqueta":"Sin porciento","Favorables":{"Base":9,"Total":9}},
                {"Judicatura":"2","Etiqueta":"Igual, menos total","Favorables":{"Porciento":50,"Base":4,"Total":5}},
                {"Judicatura":"3","Etiqueta":"Igual, más total","Favorables":{"Porciento":50,"Base":4,"Total":8}},
                {"Judicatura":"4","Etiqueta":"Más alto","Favorables":{"Porciento":80,"Base":1,"Total":1}}])");
        QList<JurimetriaTribunal> orden = t;
        std::stable_sort(orden.begin(), orden.end(), rankings::porFavorables);
        QStringList codigos;
        for (const JurimetriaTribunal &x : orden)
            codigos.append(x.judicatura());
        QCOMPARE(codigos, (QStringList {"4", "3", "2", "1"}));
    }

    // Expected names: the Etiqueta stands alone when it already holds the canton, compared without
    // case ("LOJA" in "Loja"), and a Corto holding the canton without its accent ("Tená" in "UJ
    // Tena") also stands alone. Corto is preferred to Etiqueta, and a canton it lacks is appended
    // after " · ". With Corto and canton both empty, the name falls back to the Judicatura code.
    void nombreDelTribunal_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("con el cantón") << QByteArray(R"({"Judicatura":"1","Etiqueta":"Unidad Judicial de Loja","CantonNombre":"LOJA"})")
                                       << QStringLiteral("Unidad Judicial de Loja");
        QTest::newRow("sin tildes") << QByteArray(R"({"Judicatura":"1","Corto":"UJ Tena","CantonNombre":"Tená"})")
                                    << QStringLiteral("UJ Tena");
        QTest::newRow("añade") << QByteArray(R"({"Judicatura":"1","Corto":"TDCT","Etiqueta":"Tribunal","CantonNombre":"Quito"})")
                               << QStringLiteral("TDCT · Quito");
        QTest::newRow("corto vacío") << QByteArray(R"({"Judicatura":"17510","Corto":"","CantonNombre":""})") << QStringLiteral("17510");
    }
    void nombreDelTribunal()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, nombre);
        QCOMPARE(rankings::nombreDelTribunal(JurimetriaTribunal::fromJson(Json::decode(json))), nombre);
    }

    // With true, the columns go by summed count with duplicates merged (desestima 5, acepta 2 + 1
    // = 3), and the "cc-365" column goes last despite its 50. With false they keep first-seen
    // order. opacidad gives 1.0 at the maximum, 0.625 at half and 0.12 at zero.
    void columnas()
    {
        const QList<mapas::CeldaDeColumna> celdas = {{"acepta", QStringLiteral("cc-acepta"), 2},
                                                     {"otras", QStringLiteral("cc-365"), 50},
                                                     {"desestima", QStringLiteral("cc-niega"), 5},
                                                     {"acepta", QStringLiteral("cc-acepta"), 1}};
        QCOMPARE(mapas::columnas(celdas, true), (QStringList {"desestima", "acepta", "otras"}));
        QCOMPARE(mapas::columnas(celdas, false), (QStringList {"acepta", "otras", "desestima"}));
        QCOMPARE(mapas::opacidad(10, 10), 1.0);
        QCOMPARE(mapas::opacidad(5, 10), 0.625);
        QCOMPARE(mapas::opacidad(0, 10), 0.12);
    }

    // t.a and t.b fold into a group coded "t", named from their Madre and summing 3 + 2 = 5. "j"
    // takes its name from the category list rather than the cell's own Etiqueta, and comes out
    // first. comoSeLee reads a code through the category label when the cell has no Etiqueta
    // ("t.b" → "B"), through the cell's Etiqueta when no category knows it, and as the bare code
    // otherwise.
    void gruposDeCriterio()
    {
        const auto mapa = lista<JurimetriaCelda>(R"([{"Categoria":"t.a","Etiqueta":"A","Sentido":"s","Cuantas":3},
                                                    {"Categoria":"j","Etiqueta":"Jubilación","Sentido":"s","Cuantas":9},
                                                    {"Categoria":"t.b","Sentido":"s","Cuantas":2},
                                                    {"Categoria":"x","Etiqueta":"X sola","Sentido":"s","Cuantas":1}])");
        const auto categorias = lista<JurimetriaGrupo>(R"([{"Codigo":"t.a","Etiqueta":"A","Madre":"Terminación"},
                                                          {"Codigo":"t.b","Etiqueta":"B","Madre":"Terminación"},
                                                          {"Codigo":"j","Etiqueta":"Jubilación patronal"}])");
        const auto g = mapas::gruposDeCriterio(mapa, categorias);
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].codigo, QStringLiteral("j"));
        QCOMPARE(g[0].nombre, QStringLiteral("Jubilación patronal"));
        QCOMPARE(g[1].codigo, QStringLiteral("t"));
        QCOMPARE(g[1].nombre, QStringLiteral("Terminación"));
        QCOMPARE(g[1].hijas, (QStringList {"t.a", "t.b"}));
        QCOMPARE(g[1].suma, 5);
        QCOMPARE(mapas::comoSeLee(QStringLiteral("t.b"), mapa, categorias), QStringLiteral("B"));
        QCOMPARE(mapas::comoSeLee(QStringLiteral("x"), mapa, categorias), QStringLiteral("X sola"));
        QCOMPARE(mapas::comoSeLee(QStringLiteral("z"), mapa, categorias), QStringLiteral("z"));
    }
};

QTEST_MAIN(PruebaLecturaDeJurimetria)
#include "prueba_lectura_de_jurimetria.moc"
