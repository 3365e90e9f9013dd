// The records of the case radar and of jurimetrics, read from small fixtures,
// and the bodies that jurimetrics and the cases behind a figure send.
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_quira/proxy/jurimetria/jurimetria_filtro.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "app_quira/proxy/radar/radar.h"
#include "app_quira/proxy/radar/radar_tablero.h"
#include "app_services/common/fallas.h"

#include <QTest>

namespace {

// Parses a fixture with Json::decode and hands the result to the type's static fromJson. Any
// ErrorDeTipo thrown while reading passes through unchanged, which the QVERIFY_THROWS_EXCEPTION
// checks depend on.
template <typename T>
T leer(const char *json)
{
    return T::fromJson(Json::decode(QByteArray(json)));
}

// Flattens movements to their ids as strings so that a whole ordering can be checked with one
// QCOMPARE. A movement without an id shows as "0".
QStringList ids(const QList<RadarMovimiento> &movimientos)
{
    QStringList r;
    for (const RadarMovimiento &m : movimientos)
        r.append(QString::number(m.id().value_or(0)));
    return r;
}

// Collects the judicatura id of each step, in list order. A step with no judicatura, or a
// judicatura with no id, gives an empty string.
QStringList desdes(const QList<RadarPaso> &pasos)
{
    QStringList r;
    for (const RadarPaso &p : pasos)
        r.append(p.judicatura() ? p.judicatura()->id().value_or(QString()) : QString());
    return r;
}

// The expected body when no filter is set. It holds thirteen keys in a fixed order, all null. The
// comparison is on serialized bytes, so the key order matters as much as the values.
const QByteArray kTodoNulo = R"({"Texto":null,"Categoria":null,"Judicatura":null,"Anio":null,"TipoAccion":null,)"
                             R"("Entidad":null,"Etapa":null,"Ponente":null,"ResultadoDeLaDemanda":null,)"
                             R"("ResultadoDelRecurso":null,"ResultadoDeLaApelacion":null,"Materia":null,"Favoritas":null})";

} // namespace

// Each private slot is a QtTest case. A slot ending in _data supplies the rows that the slot of
// the same name then reads with QFETCH.
class PruebaRegistrosDelRadar : public QObject
{
    Q_OBJECT

private slots:
    void tablero()
    {
        const auto t = leer<RadarTablero>(R"({"EnSeguimiento":2,"Avisos":["Revisión tardía",3,null,"Sin servicio"],
            "Causas":[{"IdJuicio":"17230-2024-01458","Partes":[{"Nombre":"Ana"}],"SinRevisar":true,"DiasQuieta":0,
                       "Ultima":{"Id":980013,"Fecha":"2026-12-07"}},
                      {"IdJuicio":"09359-2022-01134","SilenciadaDesde":"2026-12-01"}]})");
        QCOMPARE(t.enSeguimiento(), 2);
        // "SeMoviron" is absent from the fixture and reads as 0, unlike the per-case counts below,
        // which stay unset.
        QCOMPARE(t.seMovieron(), 0);
        // The entries 3 and null in "Avisos" are dropped without error. Only the string entries
        // are kept, in their original order.
        QCOMPARE(t.avisos(), (QStringList {"Revisión tardía", "Sin servicio"}));
        const RadarCausa &movida = t.causas()[0];
        QVERIFY(movida.sinRevisar());
        QCOMPARE(movida.diasQuieta(), 0);
        QCOMPARE(movida.ultima()->id(), 980013);
        QCOMPARE(movida.partes().first().esActor(), std::nullopt); // unknown, not false
        const RadarCausa &quieta = t.causas()[1];
        QCOMPARE(quieta.ultima().has_value(), false);
        QCOMPARE(quieta.diasQuieta(), std::nullopt); // no count, not 0
        QVERIFY(!quieta.sinRevisar());

        // Silencing shown before the service confirms it: the copy changes that field only.
        const RadarCausa reactivada = quieta.conSilencio(std::nullopt);
        QCOMPARE(reactivada.silenciadaDesde(), std::nullopt);
        QCOMPARE(reactivada.idJuicio(), quieta.idJuicio());
        const QDateTime hoy(QDate(2026, 12, 14), QTime(9, 0));
        // conCausas swaps in the new list of cases and keeps every other field, as the avisos
        // check two lines below confirms.
        const RadarTablero conSilencio = t.conCausas({movida.conSilencio(hoy), reactivada});
        QCOMPARE(conSilencio.causas()[0].silenciadaDesde(), hoy);
        QCOMPARE(conSilencio.causas()[0].ultima()->id(), 980013);
        QCOMPARE(conSilencio.avisos(), t.avisos());
        // The source board is unchanged after both conSilencio and conCausas, so both of them
        // return new values.
        QCOMPARE(t.causas()[0].silenciadaDesde(), std::nullopt);

        QVERIFY(leer<RadarTablero>("{}").causas().isEmpty());
        // A wrong type inside a case throws, for a numeric IdJuicio or a string EsActor. Wrong
        // types in the top-level "Avisos" list are filtered out instead.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, leer<RadarTablero>(R"({"Causas":[{"IdJuicio":1}]})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, leer<RadarTablero>(R"({"Causas":[{"Partes":[{"EsActor":"sí"}]}]})"));
    }

    // Movements are ordered newest first. Each uses Fecha when present and otherwise DetectadaEl.
    // Movement 4 shows that Fecha wins: its date 2024-06-10 puts it first, even though its
    // DetectadaEl is the oldest date in the fixture. Movement 6 has a timestamp and still falls
    // between the dates on either side of it. Movements with no usable date, such as 2 with none
    // and 5 with an unparseable one, go last in their read order.
    void fichaPorFecha()
    {
        const auto f = leer<RadarFicha>(R"({"IdJuicio":"1","Movimientos":[
                {"Id":1,"Fecha":"2024-03-01"},
                {"Id":2},
                {"Id":3,"DetectadaEl":"2024-05-02"},
                {"Id":4,"Fecha":"2024-06-10","DetectadaEl":"2024-01-01"},
                {"Id":5,"Fecha":"no es fecha"},
                {"Id":6,"Fecha":"2023-12-31T23:00:00"}],
            "Recorrido":[{"Judicatura":{"Id":"B"},"Desde":"2020-02-01"},{"Judicatura":{"Id":"X"}},
                         {"Judicatura":{"Id":"A"},"Desde":"2019-05-01","Hasta":"2020-01-31"}]})");
        QCOMPARE(ids(f.movimientosPorFecha()), (QStringList {"4", "3", "1", "6", "2", "5"}));
        // The route runs oldest first by Desde: A starts 2019-05-01 and B starts 2020-02-01. X has
        // no Desde and goes last.
        QCOMPARE(desdes(f.recorridoPorFecha()), (QStringList {"A", "B", "X"}));
        QCOMPARE(ids(f.movimientos()), (QStringList {"1", "2", "3", "4", "5", "6"})); // the record stays as read
    }

    void avisos()
    {
        // Telefono and Resoluciones are absent from the fixture and read as false. The number 8 in
        // "Horas" is dropped from the offered hours.
        const auto a = leer<RadarAvisos>(R"({"Correo":true,"Movimientos":true,"Hora":"07:00",
            "Horas":["06:00","07:00",8],"Silenciadas":[{"IdJuicio":"17230-2024-01458","SilenciadaDesde":"2026-12-01"}]})");
        // con takes a struct with designated fields. Only the fields named are replaced, and the
        // rest are copied from a.
        const RadarAvisos otraHora = a.con({.hora = QStringLiteral("18:00")});
        QCOMPARE(otraHora.hora(), QStringLiteral("18:00"));
        QVERIFY(otraHora.correo() && otraHora.movimientos() && !otraHora.telefono() && !otraHora.resoluciones());
        QCOMPARE(otraHora.horas(), (QStringList {"06:00", "07:00"}));
        QCOMPARE(otraHora.silenciadas().size(), 1);
        const RadarAvisos sinCorreo = a.con({.correo = false, .telefono = true});
        QVERIFY(!sinCorreo.correo() && sinCorreo.telefono());
        QCOMPARE(sinCorreo.hora(), QStringLiteral("07:00"));
        // The saved settings are the four switches and the hour, never the offered hours or the silenced cases.
        QCOMPARE(Radar::cuerpoDeAvisos(otraHora).serializar(),
                 QByteArray(R"({"Correo":true,"Telefono":false,"Movimientos":true,"Resoluciones":false,"Hora":"18:00"})"));
    }

    // Each row pairs a filter with the exact bytes its body must serialize to. The cases covered
    // are an empty filter, a numeric year, and a year that is not a number.
    void cuerpoDeLaJurimetria_data()
    {
        QTest::addColumn<JurimetriaFiltro>("filtro");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::newRow("nada puesto: trece claves nulas") << JurimetriaFiltro() << kTodoNulo;
        // "2021" is sent as the number 2021, and the single materia becomes a one-element array.
        // Favoritas true is sent as true.
        QTest::newRow("año y materia")
            << JurimetriaFiltro(QStringLiteral("despido"), FiltrosPuestos({.anio = "2021", .materia = "36"}), true)
            << QByteArray(R"({"Texto":"despido","Categoria":null,"Judicatura":null,"Anio":2021,"TipoAccion":null,)"
                          R"("Entidad":null,"Etapa":null,"Ponente":null,"ResultadoDeLaDemanda":null,)"
                          R"("ResultadoDelRecurso":null,"ResultadoDeLaApelacion":null,"Materia":["36"],"Favoritas":true})");
        // "20a4" cannot be read as a year, so Anio becomes null rather than failing. An empty text
        // and favourites set to false are both sent as null.
        QTest::newRow("año que no es número")
            << JurimetriaFiltro({}, FiltrosPuestos({.judicatura = "17371", .anio = "20a4", .etapa = "casación",
                                                     .resultadoDelRecurso = "casa"}), false)
            << QByteArray(R"({"Texto":null,"Categoria":null,"Judicatura":"17371","Anio":null,"TipoAccion":null,)"
                          R"("Entidad":null,"Etapa":"casación","Ponente":null,"ResultadoDeLaDemanda":null,)"
                          R"("ResultadoDelRecurso":"casa","ResultadoDeLaApelacion":null,"Materia":null,"Favoritas":null})");
    }
    void cuerpoDeLaJurimetria()
    {
        QFETCH(JurimetriaFiltro, filtro);
        QFETCH(QByteArray, cuerpo);
        QCOMPARE(filtro.cuerpo().serializar(), cuerpo);
        // Every row must give all thirteen keys, whether they are set or not.
        QCOMPARE(filtro.cuerpo().campos().size(), 13);
    }

    void filtroCon()
    {
        const JurimetriaFiltro f(QStringLiteral("despido"), FiltrosPuestos({.materia = "36"}), false);
        const JurimetriaFiltro otro = f.con({.favoritas = true});
        QCOMPARE(otro.texto(), QStringLiteral("despido"));
        QCOMPARE(otro.puestos().materia(), QStringLiteral("36"));
        QVERIFY(otro.favoritas());
        // Passing an empty QString explicitly clears the text. This means con tells "not given"
        // apart from "given empty".
        QCOMPARE(f.con({.texto = QString()}).texto(), QString());
    }

    // The filter asks for niega-demanda, but the figure's own ResultadoDeLaDemanda
    // (acepta-demanda) replaces it. The figure's EsSentencia is written after the filter's keys,
    // and Favoritas is never sent.
    void filtroDeLaCifra_data()
    {
        QTest::addColumn<bool>("soloFavoritas");
        QTest::addColumn<std::optional<QSet<QString>>>("favoritas");
        QTest::addColumn<QByteArray>("peticion");
        const QByteArray base = R"({"Texto":null,"Categoria":null,"Judicatura":null,"Anio":null,"TipoAccion":null,)"
                                R"("Entidad":null,"Etapa":null,"Ponente":null,"ResultadoDeLaDemanda":"acepta-demanda",)"
                                R"("ResultadoDelRecurso":null,"ResultadoDeLaApelacion":null,"Materia":["36"])";
        // Without soloFavoritas, the favourites set passed in ("b") is ignored and no "Causas" key
        // is written.
        QTest::newRow("todas las causas") << false << std::optional<QSet<QString>>(QSet<QString> {"b"})
                                          << base + R"(,"EsSentencia":true})";
        // With soloFavoritas, "Causas" lists the favourites sorted, so "01333…" comes before
        // "09359…" whatever order the set returns them in.
        QTest::newRow("favoritas") << true << std::optional<QSet<QString>>(QSet<QString> {"09359-2022-01134", "01333-2022-00491"})
                                   << base + R"(,"Causas":["01333-2022-00491","09359-2022-01134"],"EsSentencia":true})";
        // Favourites that are not yet known (nullopt) still send "Causas", as an empty list.
        QTest::newRow("favoritas sin conocer") << true << std::optional<QSet<QString>>() << base + R"(,"Causas":[],"EsSentencia":true})";
    }
    void filtroDeLaCifra()
    {
        QFETCH(bool, soloFavoritas);
        QFETCH(std::optional<QSet<QString>>, favoritas);
        QFETCH(QByteArray, peticion);
        const JurimetriaFiltro filtro({}, FiltrosPuestos({.resultadoDeLaDemanda = "niega-demanda", .materia = "36"}), soloFavoritas);
        // The favourable figure, which counts rulings: its unit's keys and its own outcome.
        ObjetoJson claves = FiltroDeLaCifra::universoDe(QStringLiteral("sentencias"));
        claves.poner(QStringLiteral("ResultadoDeLaDemanda"), QStringLiteral("acepta-demanda"));
        QCOMPARE(FiltroDeLaCifra::deLaJurimetria(filtro, claves, favoritas).peticion().serializar(), peticion);
    }

    void universoDe()
    {
        // The "causas" unit adds no keys. "resoluciones", "sentencias" and an empty unit name each
        // add EsSentencia true.
        QCOMPARE(FiltroDeLaCifra::universoDe(QStringLiteral("causas")).serializar(), QByteArray("{}"));
        QCOMPARE(FiltroDeLaCifra::universoDe(QStringLiteral("resoluciones")).serializar(), QByteArray(R"({"EsSentencia":true})"));
        QCOMPARE(FiltroDeLaCifra::universoDe(QString()).serializar(), QByteArray(R"({"EsSentencia":true})"));
    }

    void observatorio()
    {
        // Malformed entries are mixed in here to show which ones are dropped silently: the
        // non-object label map under "36", the numeric code 1, and the string "Favorables" for
        // 2016.
        const auto o = leer<JurimetriaObservatorio>(R"({"Materia":"100","Comparables":53,
            "RotulosPorMateria":{"100":{"ParteActora":"Accionante"},"36":"no es objeto"},
            "Favorables":{"Porciento":37.7,"Cuantas":20,"Base":53,"Unidad":"causas","Aplica":true,"Codigos":["acepta-accion",1]},
            "DuracionMedia":{"Aplica":false},"DuracionMediaAnios":1.11,
            "PorAnio":[{"Anio":2016,"Aceptadas":{"Cuantas":2},"Favorables":"no es objeto"},{"Anio":2017}],
            "Categorias":[{"Codigo":"motivacion","Etiqueta":"","Valor":"Motivación"},{"Codigo":"salud","Etiqueta":""},{"Etiqueta":""}],
            "PorTribunal":[{"Etapa":"casación","Favorables":{"Aplica":null}},{"Etapa":"apelación"},{"Etapa":"primera instancia"}],
            "MapaDePonentes":[{"Ponente":"Mariana Cevallos","Sentido":"favorable","Cuantas":2,"Codigos":["acepta la acción"]}]})");
        // Materia "100" makes esDeLaCorte true, while the second fixture's "36" makes it false.
        QVERIFY(o.esDeLaCorte());
        QCOMPARE(o.rotulosPorMateria().keys(), QList<QString> {"100"});
        QCOMPARE(o.favorables().porciento(), 37.7);
        QCOMPARE(o.favorables().codigos(), QStringList {"acepta-accion"});
        // Reads as not applicable with this fixture. The second fixture, whose "DuracionMedia" is
        // not an object, reads as applicable.
        QVERIFY(!o.aplica());
        // An absent figure is the empty figure, which applies and has no share...
        QCOMPARE(o.subenACasacion().porciento(), std::nullopt);
        QVERIFY(o.subenACasacion().aplica());
        QCOMPARE(o.subenACasacion().unidad(), QString());
        // ...but accepted claims, when absent, are no figure at all.
        QCOMPARE(o.aceptadas().has_value(), false);
        QCOMPARE(o.porAnio()[0].aceptadas()->cuantas(), 2);
        QVERIFY(o.porAnio()[0].favorables().aplica());
        QCOMPARE(o.porAnio()[1].aceptadas().has_value(), false);
        // A category's text is its Valor, otherwise its Codigo, otherwise empty. An empty Etiqueta
        // is never used.
        QCOMPARE(o.categorias()[0].texto(), QStringLiteral("Motivación"));
        QCOMPARE(o.categorias()[1].texto(), QStringLiteral("salud"));
        QCOMPARE(o.categorias()[2].texto(), QString());
        // The stage string decides esCasacion and esApelacion. "primera instancia" is neither.
        QVERIFY(o.porTribunal()[0].esCasacion() && !o.porTribunal()[0].esApelacion());
        QVERIFY(o.porTribunal()[0].favorables().aplica()); // null: the default
        QVERIFY(o.porTribunal()[1].esApelacion());
        QVERIFY(!o.porTribunal()[2].esCasacion() && !o.porTribunal()[2].esApelacion());
        QCOMPARE(o.mapaDePonentes().first().cuantas(), 2);

        const auto vacio = leer<JurimetriaObservatorio>(R"({"Materia":"36","DuracionMedia":"sin objeto"})");
        QVERIFY(!vacio.esDeLaCorte());
        QVERIFY(vacio.aplica());
        QCOMPARE(vacio.comparables(), 0);
        // A figure that is present but holds a wrongly typed field throws: a string Porciento, or
        // a string Aplica. A null Aplica falls back to the default instead.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, leer<JurimetriaObservatorio>(R"({"Favorables":{"Porciento":"37"}})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, leer<JurimetriaObservatorio>(R"({"DuracionMedia":{"Aplica":"sí"}})"));
    }
};

// The tests run without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(PruebaRegistrosDelRadar)
#include "prueba_registros_del_radar.moc"
