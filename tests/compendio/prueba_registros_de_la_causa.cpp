// The record of one case: its rulings round by round, the side that appealed,
// the parties, the court file as the radar's, the analysed reading and the
// similar cases.
#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/proxy/compendio/ficha_de_resolucion.h"
#include "app_quira/proxy/compendio/similares.h"
#include "app_services/common/fallas.h"
#include "tests/compendio/causa_en_vueltas.h"

#include <QTest>

namespace {

Causa causa(const QByteArray &json)
{
    return Causa::fromJson(Json::decode(json));
}

// Turns an empty optional into the word "none" so that data rows can name an absent value. An
// optional holding an empty string stays "", which is why a row can expect "" for one query and
// "none" for another.
QString texto(const std::optional<QString> &t)
{
    return t.value_or(QStringLiteral("none"));
}

} // namespace

// Qt Test runs each private slot as a test function. A slot named foo_data fills a table, and
// QTest runs foo once per row, with QFETCH pulling that row's columns by name.
class PruebaRegistrosDeLaCausa : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a query on the shared fixture kCausaEnVueltas and gives its expected text.
    // The fixture has rounds 1 and 3 but no round 2, yet ultimaVuelta is still 3. porVuelta lists
    // round 3 as "7,6", while deLaVueltaActual gives "6,7" in record order, so only porVuelta
    // reorders. The row names read casacionQueAbrio(n) as looking at round n−1. For 2 it takes the
    // first ruling of round 1. For 3 it finds nothing because round 2 is empty. For 1 there is no
    // earlier round.
    void vueltas_data()
    {
        QTest::addColumn<QString>("que");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("porVuelta") << "porVuelta" << "1:1,2,4,3,8,5 3:7,6";
        QTest::newRow("ultimaVuelta") << "ultimaVuelta" << "3";
        QTest::newRow("deLaVueltaActual en el orden del registro") << "deLaVueltaActual" << "6,7";
        QTest::newRow("deInstancia incluye la constitucional") << "deInstancia" << "7";
        QTest::newRow("laDeInstancia") << "laDeInstancia" << "7";
        QTest::newRow("deApelacion") << "deApelacion" << "6";
        QTest::newRow("deCasacion") << "deCasacion" << "";
        QTest::newRow("casacionQueAbrio(2): la primera de la vuelta 1") << "casacionQueAbrio2" << "2020-06-15";
        QTest::newRow("casacionQueAbrio(3): ninguna en la vuelta 2") << "casacionQueAbrio3" << "none";
        QTest::newRow("casacionQueAbrio(1)") << "casacionQueAbrio1" << "none";
        QTest::newRow("soloDeLaCorte") << "soloDeLaCorte" << "false";
    }
    // Dispatches on the query name to one accessor and renders its result as text, so one table
    // can cover accessors of different return types.
    void vueltas()
    {
        QFETCH(QString, que);
        QFETCH(QString, esperado);
        const Causa c = causa(kCausaEnVueltas);
        // Keeps only the ISO calendar date, so the time of day and the zone never affect a
        // comparison.
        auto fecha = [](const std::optional<QDateTime> &f) {
            return f ? f->date().toString(Qt::ISODate) : QStringLiteral("none");
        };
        QString r;
        if (que == u"porVuelta") {
            r = porVueltaComoTexto(c);
        } else if (que == u"ultimaVuelta") {
            r = QString::number(c.ultimaVuelta());
        } else if (que == u"deLaVueltaActual") {
            r = idsDe(c.deLaVueltaActual());
        } else if (que == u"deInstancia") {
            r = idsDe(c.deInstancia());
        } else if (que == u"laDeInstancia") {
            r = c.laDeInstancia() ? QString::number(c.laDeInstancia()->idActuacion()) : QStringLiteral("none");
        } else if (que == u"deApelacion") {
            r = idsDe(c.deApelacion());
        } else if (que == u"deCasacion") {
            r = idsDe(c.deCasacion());
        } else if (que.startsWith(u"casacionQueAbrio")) {
            // Takes only the last character as the round number, so "casacionQueAbrio2" asks for
            // round 2. A round of ten or more cannot be expressed in a row name.
            r = fecha(c.casacionQueAbrio(que.right(1).toInt()));
        } else if (que == u"soloDeLaCorte") {
            r = c.soloDeLaCorte() ? QStringLiteral("true") : QStringLiteral("false");
        }
        QCOMPARE(r, esperado);
    }

    // Small inline cases for the edges of the round grouping. Each row gives a Resoluciones array
    // and the four expected results.
    void vueltasDeCasosPequenos_data()
    {
        QTest::addColumn<QByteArray>("resoluciones");
        QTest::addColumn<QString>("porVuelta");
        QTest::addColumn<qint64>("ultima");
        QTest::addColumn<bool>("soloDeLaCorte");
        QTest::addColumn<QString>("casacionQueAbrio2");

        // With no rulings, porVuelta renders as "", ultimaVuelta still reports 1 and soloDeLaCorte
        // is false.
        QTest::newRow("sin resoluciones") << QByteArray("[]") << "" << qint64(1) << false << "none";
        // The ruling without a Vuelta key lands in round 1. Rounds render in ascending order ("1:2
        // 3:1") even though the JSON lists round 3 first.
        QTest::newRow("vueltas 1 y 3") << QByteArray(R"([{"IdActuacion":1,"Vuelta":3},{"IdActuacion":2}])")
                                       << "1:2 3:1" << qint64(3) << false << "none";
        // A single ruling whose Etapa is "constitucional" is enough for soloDeLaCorte to be true.
        QTest::newRow("solo la Corte") << QByteArray(R"([{"IdActuacion":1,"Etapa":"constitucional"}])")
                                       << "1:1" << qint64(1) << true << "none";
        // The first ruling of round 1 has a CasadaPor with no Fecha, so casacionQueAbrio(2) yields
        // none. The dated CasadaPor on the second ruling is not used.
        QTest::newRow("la primera casada no tiene fecha")
            << QByteArray(R"([{"IdActuacion":1,"CasadaPor":{"Es":"sin fecha"}},{"IdActuacion":2,"CasadaPor":{"Fecha":"2020-01-02"}},{"IdActuacion":3,"Vuelta":2}])")
            << "1:1,2 2:3" << qint64(2) << false << "none";
        // Ruling 4, dated 2019, moves to the front. Rulings 1, 2 and 3 share 2020-01-01 and keep
        // their input order, "apelación" included, giving "1:4,1,2,3".
        QTest::newRow("misma fecha y etapa conservan el orden")
            << QByteArray(R"([{"IdActuacion":1,"Etapa":"x","Fecha":"2020-01-01"},{"IdActuacion":2,"Etapa":"y","Fecha":"2020-01-01"},{"IdActuacion":3,"Etapa":"apelación","Fecha":"2020-01-01"},{"IdActuacion":4,"Fecha":"2019-01-01"}])")
            << "1:4,1,2,3" << qint64(1) << false << "none";
    }
    void vueltasDeCasosPequenos()
    {
        QFETCH(QByteArray, resoluciones);
        QFETCH(QString, porVuelta);
        QFETCH(qint64, ultima);
        QFETCH(bool, soloDeLaCorte);
        QFETCH(QString, casacionQueAbrio2);
        // Wraps the bare array as the Resoluciones member of a case object, so every row goes
        // through the full Causa reader.
        const Causa c = causa("{\"Resoluciones\":" + resoluciones + "}");
        QCOMPARE(porVueltaComoTexto(c), porVuelta);
        QCOMPARE(c.ultimaVuelta(), ultima);
        QCOMPARE(c.soloDeLaCorte(), soloDeLaCorte);
        const auto abrio = c.casacionQueAbrio(2);
        QCOMPARE(abrio ? abrio->date().toString(Qt::ISODate) : QStringLiteral("none"), casacionQueAbrio2);
    }

    // ladoQueRecurrio returns an optional bool, rendered as "true", "false" or "none". In these
    // rows "contribuyente" gives true and "SRI" or "gad" gives false. An unknown word or no data
    // gives none.
    void ladoQueRecurrio_data()
    {
        QTest::addColumn<QByteArray>("resolucion");
        QTest::addColumn<QString>("lado");

        // The word is matched regardless of case and surrounding blanks. "ambas partes" gives none
        // even though the only appealing party is an actor.
        QTest::newRow("ambas partes en mayúsculas entre blancos")
            << QByteArray(R"({"Recurrente":"  AMBAS PARTES ","Partes":[{"EsActor":true,"EsRecurrente":true}]})") << "none";
        QTest::newRow("SRI sin recurrentes") << QByteArray(R"({"Recurrente":"SRI"})") << "false";
        QTest::newRow("contribuyente sin recurrentes") << QByteArray(R"({"Recurrente":"contribuyente"})") << "true";
        QTest::newRow("gad") << QByteArray(R"({"Recurrente":"gad","Partes":[{"EsActor":true,"EsRecurrente":false}]})") << "false";
        QTest::newRow("palabra desconocida") << QByteArray(R"({"Recurrente":"tercero"})") << "none";
        QTest::newRow("nadie dice nada") << QByteArray(R"({})") << "none";
        // Appellants on both sides give none, overriding the word "actor" in Recurrente.
        QTest::newRow("recurrentes de ambos lados aunque diga actor")
            << QByteArray(R"({"Recurrente":"actor","Partes":[{"EsActor":true,"EsRecurrente":true},{"EsActor":false,"EsRecurrente":true}]})") << "none";
        // An appellant with no EsActor flag counts as not an actor, so the result is false despite
        // the word "actor".
        QTest::newRow("un recurrente sin EsActor")
            << QByteArray(R"({"Recurrente":"actor","Partes":[{"Nombres":"X","EsRecurrente":true}]})") << "false";
        // With no Recurrente word, the appealing parties alone decide. Both are actors, so the
        // result is true; the non-appealing party is ignored.
        QTest::newRow("dos recurrentes actores")
            << QByteArray(R"({"Partes":[{"EsActor":true,"EsRecurrente":true},{"EsActor":false},{"EsActor":true,"EsRecurrente":true}]})") << "true";
    }
    void ladoQueRecurrio()
    {
        QFETCH(QByteArray, resolucion);
        QFETCH(QString, lado);
        const auto r = Resolucion::fromJson(Json::decode(resolucion)).ladoQueRecurrio();
        QCOMPARE(r ? (*r ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("none"), lado);
    }

    // The expected list holds "Nombres/EnCalidadDe" for each kept party, in the order
    // partesSinRepetir returns them.
    void partesSinRepetir_data()
    {
        QTest::addColumn<QByteArray>("partes");
        QTest::addColumn<QStringList>("quedan"); // Nombres/EnCalidadDe of each party kept

        // The same name on opposite sides (EsActor true versus absent) is not a repeat, so both
        // are kept.
        QTest::newRow("mismo nombre a cada lado")
            << QByteArray(R"([{"Nombres":"Juan Pérez","EsActor":true,"EnCalidadDe":"a"},{"Nombres":"Juan Pérez","EnCalidadDe":"b"}])")
            << QStringList({"Juan Pérez/a", "Juan Pérez/b"});
        // A missing TipoLitigante and an empty one count as the same. The second "SRI" is dropped
        // and the first occurrence is kept.
        QTest::newRow("tipo de litigante ausente y vacío")
            << QByteArray(R"([{"Nombres":"SRI","EnCalidadDe":"a"},{"Nombres":"SRI","TipoLitigante":"","EnCalidadDe":"b"}])")
            << QStringList({"SRI/a"});
        // Name plus TipoLitigante decides a repeat. The third entry matches the first and is
        // dropped, while the "Persona" one stays in second place.
        QTest::newRow("distinto tipo de litigante")
            << QByteArray(R"([{"Nombres":"SRI","TipoLitigante":"Entidad","EnCalidadDe":"a"},{"Nombres":"SRI","TipoLitigante":"Persona","EnCalidadDe":"b"},{"Nombres":"SRI","TipoLitigante":"Entidad","EnCalidadDe":"c"}])")
            << QStringList({"SRI/a", "SRI/b"});
    }
    void partesSinRepetir()
    {
        QFETCH(QByteArray, partes);
        QFETCH(QStringList, quedan);
        const Resolucion r = Resolucion::fromJson(Json::decode("{\"Partes\":" + partes + "}"));
        QStringList nombres;
        for (const Parte &p : r.partesSinRepetir())
            nombres.append(p.nombres() + u'/' + p.enCalidadDe().value_or(QString()));
        QCOMPARE(nombres, quedan);
    }

    // comoSeLee joins number, process and place with " · ". loDeDetras is the same join without
    // the number.
    void juicioDeOrigen_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("comoSeLee");
        QTest::addColumn<QString>("loDeDetras");
        QTest::newRow("todo") << QByteArray(R"({"Numero":"17230-2015-0042","Lugar":"Quito","Proceso":"Ordinario"})")
                              << "17230-2015-0042 · Ordinario · Quito" << "Ordinario · Quito";
        // A blank number is treated as absent, while " Quito " is passed through with its spaces.
        QTest::newRow("número en blanco y lugar sin recortar") << QByteArray(R"({"Numero":"  ","Lugar":" Quito "})")
                                                              << " Quito " << " Quito ";
        // With only a number, loDeDetras has nothing left and gives none. IdJuicio feeds neither
        // text.
        QTest::newRow("solo el número") << QByteArray(R"({"Numero":"0042","IdJuicio":"x"})") << "0042" << "none";
        // An empty Proceso counts as absent, so both readings give none.
        QTest::newRow("nada") << QByteArray(R"({"Proceso":""})") << "none" << "none";
    }
    void juicioDeOrigen()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, comoSeLee);
        QFETCH(QString, loDeDetras);
        const JuicioDeOrigen o = JuicioDeOrigen::fromJson(Json::decode(json));
        QCOMPARE(texto(o.comoSeLee()), comoSeLee);
        QCOMPARE(texto(o.loDeDetras()), loDeDetras);
    }

    // Reads one ruling carrying most optional members, then a nearly empty one, to pin values and
    // defaults.
    void resolucionCompleta()
    {
        const Resolucion r = Resolucion::fromJson(Json::decode(R"({
            "IdActuacion": 4.9, "Etapa": "casación", "Anio": 2021, "Escaneo": "sí",
            "LecturaDelAgente": {"SinContenido": ["lectura.pruebas", 3]},
            "Jueces": ["Ana Ruiz", "Luis Mora"], "Rotulos": {"ParteActora": "Trabajador"},
            "CuantiaValor": 1250.5, "CausalesAnalizadas": [{"Causal": "Caso quinto", "Veredicto": "no procede"}],
            "JuicioDeOrigen": {"Numero": "0042"}, "Lectura": {"Sintesis": "Se casa la sentencia."},
            "ResumenDeLaCausa": 12, "Vuelta": 2})"));
        // IdActuacion 4.9 is read as 4, so a fractional number is truncated rather than rejected.
        QCOMPARE(r.idActuacion(), 4);
        QVERIFY(r.esDeInstancia() == false && !r.esApelacion() && !r.esConstitucional());
        // noTiene looks names up in LecturaDelAgente.SinContenido. The number 3 in that list does
        // not break the read.
        QVERIFY(r.noTiene(QStringLiteral("lectura.pruebas")));
        QVERIFY(!r.noTiene(QStringLiteral("actosImpugnados")));
        QCOMPARE(r.jueces().size(), 2);
        QCOMPARE(r.rotulos().parteActora(), "Trabajador");
        // Without ParteDemandada in Rotulos, the label falls back to "Demandado".
        QCOMPARE(r.rotulos().parteDemandada(), "Demandado");
        QCOMPARE(r.cuantiaValor(), std::optional<double>(1250.5));
        QCOMPARE(texto(r.causalesAnalizadas().first().veredicto()), "no procede");
        QCOMPARE(texto(r.juicioDeOrigen()->numero()), "0042");
        QCOMPARE(texto(r.lectura()->sintesis()), "Se casa la sentencia.");
        QCOMPARE(r.vuelta(), 2);

        // A LecturaDelAgente that is a string rather than an object reads as an empty SinContenido
        // instead of throwing.
        const Resolucion vacia = Resolucion::fromJson(Json::decode(R"({"LecturaDelAgente":"nada"})"));
        QVERIFY(vacia.sinContenido().isEmpty());
        // With no Vuelta, no IdActuacion and no Etapa, the ruling is in round 1, has id 0 and
        // counts as a first-instance ruling.
        QCOMPARE(vacia.vuelta(), 1);
        QCOMPARE(vacia.idActuacion(), 0);
        QVERIFY(vacia.esDeInstancia());
        QVERIFY(!vacia.lectura() && !vacia.casadaPor() && !vacia.anio());
    }

    // A case flagged SinResoluciones, with no Caratula and a Rotulos that is a string, still reads
    // without error.
    void causaSinCaratulaNiResoluciones()
    {
        const Causa c = causa(R"({"Causa":"17230-2024-00001","SinResoluciones":true,"Rotulos":"x",
            "Avisos":["Sin sentencias aún",1],"Expediente":{"Materia":"Laboral"},"Vueltas":3})");
        QVERIFY(!c.actor() && !c.demandado());
        QVERIFY(c.sinResoluciones());
        // Because Rotulos is not an object, the default axis label is used.
        QCOMPARE(c.rotulos().eje1(), "Eje 1 · la demanda");
        // Non-string entries in Avisos are dropped.
        QCOMPARE(c.avisos(), QStringList({"Sin sentencias aún"}));
        QCOMPARE(texto(c.expediente()->materia()), "Laboral");
        QVERIFY(!c.laDeInstancia());
        // The top-level "Vueltas": 3 does not create rounds; porVuelta is built only from the
        // rulings, and here there are none.
        QVERIFY(c.porVuelta().isEmpty());
        QCOMPARE(causa(kCausaEnVueltas).actor(), std::optional<QString>("Rosa Elena Quishpe"));
    }

    // Converts a court file into the radar's record. The case id comes from the caller, and every
    // radar-only field is expected to stay empty.
    void comoFichaDelRadar()
    {
        const ExpedienteDeLaCausa e = ExpedienteDeLaCausa::fromJson(Json::decode(R"({
            "ConstanciaEs": "Datos del sistema de la Función Judicial.", "ComoSeRecoge": "Cada noche.",
            "CargaEs": "Cargando el expediente.", "JuezEs": "Juez: Ana Ruiz", "Materia": "Laboral",
            "TipoAccion": "Despido intempestivo", "FechaIngreso": "2024-02-01", "Estado": "En trámite",
            "Judicatura": {"Id": "17371", "Nombre": "Unidad Judicial de Trabajo de Quito"},
            "CuantasActuaciones": 4,
            "Sorteos": [{"Ponente": "Luis Mora"}, {"Ponente": "Ana Ruiz"}],
            "Partes": [{"Tipo": "Actor", "Nombre": "Rosa Quishpe", "EsActor": true}, {"Nombre": "Textiles S.A."}],
            "Recorrido": [{"Judicatura": {"Id": "17371"}, "Desde": "2024-02-01", "Actuaciones": 4}],
            "Movimientos": [{"Id": 11, "Fecha": "2024-02-03", "Tipo": "Providencia", "TieneDocumento": true}]})"));
        // The id passed here becomes idJuicio, since the court file JSON carries none.
        const RadarFicha f = e.comoFichaDelRadar(QStringLiteral("17371-2024-00123"));
        const RadarCausa &c = f.causa();
        QCOMPARE(c.idJuicio(), "17371-2024-00123");
        QCOMPARE(texto(c.materia()), "Laboral");
        QCOMPARE(texto(c.tipoAccion()), "Despido intempestivo");
        QCOMPARE(c.fechaIngreso()->date(), QDate(2024, 2, 1));
        QCOMPARE(texto(c.judicatura()->nombre()), "Unidad Judicial de Trabajo de Quito");
        QCOMPARE(c.partes().size(), 2);
        QCOMPARE(c.partes()[0].esActor(), std::optional<bool>(true));
        // A party without EsActor keeps it as nullopt rather than false.
        QCOMPARE(c.partes()[1].esActor(), std::nullopt);
        QCOMPARE(texto(c.estado()), "En trámite");
        QCOMPARE(c.cuantasActuaciones(), 4);
        QCOMPARE(texto(c.cargaEs()), "Cargando el expediente.");
        // Watch-state fields the court file cannot supply default to false or empty.
        QVERIFY(!c.sinRevisar());
        QVERIFY(!c.ultima() && !c.diasQuieta() && !c.seSigueDesde() && !c.silenciadaDesde());
        QVERIFY(!c.avisoDelSilencio() && !c.vigilanciaEs() && !c.silencioEs() && !c.rondaEs());
        QCOMPARE(f.movimientos().size(), 1);
        QCOMPARE(f.movimientos().first().id(), std::optional<qint64>(11));
        QVERIFY(f.movimientos().first().tieneDocumento());
        QCOMPARE(f.recorrido().first().actuaciones(), 4);
        QVERIFY(!f.recorrido().first().hasta());
        QCOMPARE(texto(f.juezEs()), "Juez: Ana Ruiz");
        // With two sorteos, the ponente is taken from the last one ("Ana Ruiz"), not the first.
        QCOMPARE(texto(f.ponente()), "Ana Ruiz");
        QCOMPARE(texto(f.comoSeRecoge()), "Cada noche.");
        QCOMPARE(texto(f.constanciaEs()), "Datos del sistema de la Función Judicial.");

        // An empty Sorteos list gives no ponente.
        QVERIFY(!ExpedienteDeLaCausa::fromJson(Json::decode(R"({"Sorteos":[]})")).ponente());
        // If the last sorteo lacks Ponente, the result is none; there is no fallback to an earlier
        // sorteo.
        QVERIFY(!ExpedienteDeLaCausa::fromJson(Json::decode(R"({"Sorteos":[{"Ponente":"A"},{}]})")).ponente());
        // A sorteo that is a string rather than an object throws ErrorDeTipo.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, ExpedienteDeLaCausa::fromJson(Json::decode(R"({"Sorteos":["A"]})")));
    }

    // When the radar record is read directly, top-level IdJuicio, DiasQuieta, Ultima and
    // SinRevisar land under causa(), while Sorteos feeds the record's own ponente.
    void radarFichaLeida()
    {
        const RadarFicha f = RadarFicha::fromJson(Json::decode(R"({"IdJuicio":"X","DiasQuieta":12,
            "Ultima":{"Id":3,"DetectadaEl":"2024-05-02T08:00:00Z"},"SinRevisar":true,"Sorteos":[{"Ponente":"B"}]})"));
        QCOMPARE(f.causa().idJuicio(), "X");
        QCOMPARE(f.causa().diasQuieta(), std::optional<qint64>(12));
        QCOMPARE(f.causa().ultima()->id(), std::optional<qint64>(3));
        QVERIFY(f.causa().sinRevisar());
        QCOMPARE(texto(f.ponente()), "B");
    }

    // Covers the analysed reading: absence versus emptiness, dropped entries and defaults of
    // nested parts.
    void lectura()
    {
        auto leer = [](const char *json) { return Lectura::fromJson(Json::decode(QByteArray(json))); };
        const Lectura sinNada = leer("{}");
        QVERIFY(!sinNada.jurisprudencia());
        QVERIFY(!sinNada.argumentosDelActor() && !sinNada.argumentosDelDemandado());
        QVERIFY(sinNada.pruebasDelActor().isEmpty() && sinNada.pruebasDelDemandado().isEmpty());
        // A null Jurisprudencia reads the same as a missing one, while an empty array is present
        // with size 0.
        QVERIFY(leer(R"({"Jurisprudencia":null})").jurisprudencia() == std::nullopt);
        QCOMPARE(leer(R"({"Jurisprudencia":[]})").jurisprudencia()->size(), 0);
        // An object where a list is expected throws instead of being ignored.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, leer(R"({"Jurisprudencia":{"Cita":"x"}})"));

        const Lectura l = leer(R"({
            "Argumentos": {"Actor": {"Puntos": ["Fue despedida sin causa.", 4], "Normativa": [{"Cuerpo": "Código del Trabajo", "Articulo": "188"}]}},
            "Pruebas": {"Demandado": [{"Prueba": "Acta de finiquito", "Practicada": "sí"}]},
            "ObjetoTramos": [{"Texto": "Según el art. 188", "Slug": "codigo-del-trabajo", "Articulo": "188", "AFecha": "2019-01-01"}, {}],
            "Jurisprudencia": [{"Cita": "Sentencia 1158-17-EP/21"}],
            "Fundamento": [{"Objeto": "Despido", "Tramos": [{"Texto": "t"}], "Ubicacion": "considerando 5"}],
            "NormaDecisiva": {"Slug": "codigo-del-trabajo"},
            "VotosSeparados": [{"Juez": "Luis Mora"}],
            "Conformacion": 3})");
        // The non-string entry 4 in Puntos is dropped, leaving one point.
        QCOMPARE(l.argumentosDelActor()->puntos(), QStringList({"Fue despedida sin causa."}));
        // A norm without Etiqueta yields an empty string, not an optional.
        QCOMPARE(l.argumentosDelActor()->normativa().first().etiqueta(), QString());
        QCOMPARE(texto(l.argumentosDelActor()->normativa().first().articulo()), "188");
        QVERIFY(!l.argumentosDelDemandado());
        // Pruebas with only a Demandado list leaves the actor's evidence empty rather than absent.
        QVERIFY(l.pruebasDelActor().isEmpty());
        QCOMPARE(texto(l.pruebasDelDemandado().first().practicada()), "sí");
        QCOMPARE(texto(l.objetoTramos()[0].aFecha()), "2019-01-01");
        // An empty tramo object still becomes an entry, with empty text and no slug.
        QCOMPARE(l.objetoTramos()[1].texto(), QString());
        QVERIFY(!l.objetoTramos()[1].slug());
        QCOMPARE(l.jurisprudencia()->first().cita(), "Sentencia 1158-17-EP/21");
        // A fundamento's texto is not filled from Objeto and stays empty when no Texto is given.
        QCOMPARE(l.fundamento().first().texto(), QString());
        QCOMPARE(l.fundamento().first().tramos().size(), 1);
        QCOMPARE(l.normaDecisiva()->etiqueta(), QString());
        // A separate vote without Voto or Tipo defaults to 0 and an empty string.
        QCOMPARE(l.votosSeparados().first().voto(), 0);
        QCOMPARE(l.votosSeparados().first().tipo(), QString());
        QCOMPARE(texto(l.votosSeparados().first().juez()), "Luis Mora");
    }

    // A value of the wrong type anywhere in the case fails the whole read.
    void tiposErroneos_data()
    {
        // Each row puts a single wrongly typed value at a different depth of a case: top level,
        // ruling, party, reading, chronology and court file.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("Causa numérica") << QByteArray(R"({"Causa":5})");
        QTest::newRow("resolución que no es objeto") << QByteArray(R"({"Resoluciones":[1]})");
        QTest::newRow("Vuelta de texto") << QByteArray(R"({"Resoluciones":[{"Vuelta":"2"}]})");
        QTest::newRow("Categorias de texto") << QByteArray(R"({"Categorias":"despido"})");
        QTest::newRow("Archivada de texto") << QByteArray(R"({"Archivada":"sí"})");
        QTest::newRow("FechaPrimera numérica") << QByteArray(R"({"FechaPrimera":2020})");
        QTest::newRow("EsRecurrente de texto") << QByteArray(R"({"Resoluciones":[{"Partes":[{"EsRecurrente":"sí"}]}]})");
        QTest::newRow("Actor de la carátula numérico") << QByteArray(R"({"Caratula":{"Actor":1}})");
        QTest::newRow("jurisprudencia dentro de la lectura") << QByteArray(R"({"Resoluciones":[{"Lectura":{"Jurisprudencia":"x"}}]})");
        QTest::newRow("SinContenido que no es lista") << QByteArray(R"({"Resoluciones":[{"LecturaDelAgente":{"SinContenido":"x"}}]})");
        QTest::newRow("hito con IdActuacion de texto") << QByteArray(R"({"Cronologia":[{"IdActuacion":"7"}]})");
        QTest::newRow("movimiento del expediente") << QByteArray(R"({"Expediente":{"Movimientos":[{"TieneDocumento":1}]}})");
        QTest::newRow("DeclaraNulidad de texto") << QByteArray(R"({"Resoluciones":[{"CasadaPor":{"DeclaraNulidad":"no"}}]})");
    }
    void tiposErroneos()
    {
        QFETCH(QByteArray, json);
        // Throwing from the causa() helper shows that nested readers let the error propagate
        // instead of skipping the bad part.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, causa(json));
    }

    void fichaDeResolucion()
    {
        // A ruling record built from a minimal object, checking that Fecha is kept as free text
        // rather than parsed.
        const FichaDeResolucion f = FichaDeResolucion::fromJson(Json::decode(R"({"Causa":"X","Fecha":"15 de junio de 2020","Partes":[{"Nombres":"A"}]})"));
        QCOMPARE(texto(f.fecha()), "15 de junio de 2020");
        QCOMPARE(f.partes().size(), 1);
        // Without Sentido, sentido() is empty.
        QVERIFY(!f.sentido());
    }

    // cuantos is how many similar cases to generate, with −1 meaning the Similares key is left
    // out. quedan is how many the reader keeps.
    void similares_data()
    {
        QTest::addColumn<int>("cuantos");
        QTest::addColumn<int>("quedan");
        // Eleven entries in give ten kept, so the list is capped at ten.
        QTest::newRow("once") << 11 << 10;
        QTest::newRow("tres") << 3 << 3;
        QTest::newRow("ninguno") << -1 << 0; // no "Similares" key
    }
    void similares()
    {
        QFETCH(int, cuantos);
        QFETCH(int, quedan);
        // The object is left open here so the optional Similares member can be appended before the
        // closing brace.
        QByteArray json = R"({"Es":"Causas con el mismo criterio")";
        if (cuantos >= 0) {
            json += R"(,"Similares":[)";
            for (int i = 0; i < cuantos; ++i)
                json += (i ? "," : "") + QStringLiteral(R"({"Causa":"C%1","PorQueSeParece":"igual","Anio":2020,"TribunalCorto":"CNJ"})").arg(i).toUtf8();
            json += "]";
        }
        json += "}";
        const Similares s = Similares::fromJson(Json::decode(json));
        QCOMPARE(texto(s.es()), "Causas con el mismo criterio");
        QCOMPARE(s.similares().size(), quedan);
        // The last kept entry is C(quedan−1), for example C9 when eleven are sent. This shows the
        // first ten are kept in input order.
        if (quedan)
            QCOMPARE(s.similares().last().causa(), QStringLiteral("C%1").arg(quedan - 1));
    }
};

// Runs the tests without a GUI application object. The .moc include after it is needed because a
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(PruebaRegistrosDeLaCausa)
#include "prueba_registros_de_la_causa.moc"
