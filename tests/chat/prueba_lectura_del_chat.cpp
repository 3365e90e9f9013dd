/*
 * Checks how the chat proxy reads its inputs: event-stream bodies into ChatEvento lists,
 * Content-Type charsets into text, a turn's references into links, labels and readings, and a
 * saved report header. Most checks are data-driven, so each `_data` method adds rows and the
 * matching slot fetches them and compares one compact string or count. The helpers build
 * references by serializing a JSON object and decoding it again. That way every reference passes
 * through `chat::referenciasDe`, just as a server payload would.
 */
#include "app_quira/proxy/chat/chat_evento.h"
#include "app_quira/proxy/chat/chat_informe.h"
#include "app_quira/proxy/chat/referencias_del_turno.h"
#include "app_services/common/escritor_json.h"
#include "app_services/common/fallas.h"

#include <QTest>

namespace {

// Events as "n:tipo:contenido" joined by "|", with "~" for a null content.
QString resumen(const QList<ChatEvento> &eventos)
{
    QStringList r;
    for (const ChatEvento &e : eventos)
        r.append(QStringLiteral("%1:%2:%3").arg(e.n()).arg(e.tipo(), e.contenido().value_or(QStringLiteral("~"))));
    // An empty list joins to "", which the rows use to mean that no event was read.
    return r.join(u'|');
}

// A reply's references, each given as (turn, kind, content written as text).
QList<Json> referencias(const QList<std::tuple<ValorJson, ValorJson, ValorJson>> &refs)
{
    // The turn is a ValorJson rather than an int so rows can pass a string "40" or a null and
    // check that such turns never match.
    QList<ValorJson> lista;
    for (const auto &[turno, tipo, contenido] : refs)
        lista.append(ObjetoJson {{"IdConversacionTurno", turno}, {"Tipo", tipo}, {"Contenido", contenido}});
    // The list is wrapped under "R", written to text and decoded, so the references reach
    // `referenciasDe` as decoded JSON and not as hand-built values.
    return chat::referenciasDe(Json::decode(ObjetoJson {{"R", lista}}.serializar())[u"R"]);
}

QList<Json> conEnlaces(const QByteArray &contenido)
{
    // Every links test queries turn 40, so this helper puts the given content in a single
    // "enlaces" reference on that turn.
    return referencias({{40, "enlaces", QString::fromUtf8(contenido)}});
}

} // namespace

// Each slot pair targets one reader. The expected values are the only record here of which fields
// are kept, converted or dropped.
class PruebaLecturaDelChat : public QObject
{
    Q_OBJECT

private slots:
    // Only lines starting with "data:" followed by a space are read. Comments, text that is not
    // JSON and JSON that is not an object are skipped without stopping the lines that follow.
    void lineasDeEventos_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("esperado");

        QTest::newRow("solo cuenta data: con objeto")
            << QByteArray("data: {\"n\":1,\"tipo\":\"atiende\"}\n\n: comentario\ndata: no es JSON\n")
            << "1:atiende:~";
        // Without the space after the colon the line is not an event at all, so the row expects
        // nothing.
        QTest::newRow("sin espacio tras data:") << QByteArray("data:{\"n\":1,\"tipo\":\"paso\"}\n") << "";
        // Only one space is removed, so the payload keeps a leading space, which the JSON reader
        // still accepts.
        QTest::newRow("dos espacios es JSON con espacio")
            << QByteArray("data:  {\"n\":2,\"tipo\":\"fin\"}") << "2:fin:~";
        // CRLF, a lone CR and LF each end a line, and the last line is read even with no
        // terminator.
        QTest::newRow("fines de línea mezclados")
            << QByteArray("data: {\"n\":1,\"tipo\":\"texto\",\"contenido\":\"a\"}\r\n"
                          "data: {\"n\":2,\"tipo\":\"texto\",\"contenido\":\"b\"}\r"
                          "data: {\"n\":3,\"tipo\":\"texto\",\"contenido\":\"c\"}\n"
                          "data: {\"n\":4,\"tipo\":\"fin\"}")
            << "1:texto:a|2:texto:b|3:texto:c|4:fin:~";
        // A missing "n" reads as 0 rather than skipping the event.
        QTest::newRow("sin n es cero") << QByteArray("data: {\"tipo\":\"paso\",\"contenido\":\"x\"}") << "0:paso:x";
        // A number is a whole number from 0 up; any other is a malformed line, skipped,
        // and the lines around it still count.
        QTest::newRow("n con fracción se salta")
            << QByteArray("data: {\"n\":1.5,\"tipo\":\"texto\",\"contenido\":\"x\"}\ndata: {\"n\":1,\"tipo\":\"texto\",\"contenido\":\"a\"}")
            << "1:texto:a";
        QTest::newRow("n negativo se salta")
            << QByteArray("data: {\"n\":-3,\"tipo\":\"paso\"}\ndata: {\"n\":-0.5,\"tipo\":\"paso\"}\ndata: {\"n\":4,\"tipo\":\"fin\"}")
            << "4:fin:~";
        // 7.0 counts as a whole number, so it is accepted, unlike 1.5.
        QTest::newRow("n entero con punto") << QByteArray("data: {\"n\":7.0,\"tipo\":\"fin\"}") << "7:fin:~";
        // 9223372036854775807 is the largest signed 64-bit value. One more, or 1e300, no longer
        // fits, so those lines are skipped.
        QTest::newRow("n enorme es un número")
            << QByteArray("data: {\"n\":9223372036854775807,\"tipo\":\"fin\"}") << "9223372036854775807:fin:~";
        QTest::newRow("n mayor que un entero se salta")
            << QByteArray("data: {\"n\":9223372036854775808,\"tipo\":\"paso\"}\ndata: {\"n\":1e300,\"tipo\":\"paso\"}") << "";
        QTest::newRow("n de texto se salta")
            << QByteArray("data: {\"n\":\"3\",\"tipo\":\"paso\"}\ndata: {\"n\":4,\"tipo\":\"fin\"}") << "4:fin:~";
        // A non-string "contenido" drops the whole event, not just the field.
        QTest::newRow("contenido no texto se salta")
            << QByteArray("data: {\"n\":1,\"tipo\":\"texto\",\"contenido\":5}") << "";
        QTest::newRow("data que no es objeto")
            << QByteArray("data: [1,2]\ndata: \"texto\"\ndata: 3\ndata: null\ndata: {\"n\":9,\"tipo\":\"fin\"}")
            << "9:fin:~";
        QTest::newRow("tipo desconocido se conserva") << QByteArray("data: {\"n\":1,\"tipo\":\"otro\"}") << "1:otro:~";
        // Here "N" and "Tipo" are still read, so event keys match without regard to case, unlike
        // report and reading keys below.
        QTest::newRow("claves sin mayúsculas") << QByteArray("data: {\"N\":3,\"Tipo\":\"paso\"}") << "3:paso:~";
        QTest::newRow("vacío") << QByteArray() << "";
        // A truncated final object and an empty body both yield an empty list rather than an
        // exception.
        QTest::newRow("JSON cortado") << QByteArray("data: {\"n\":1,\"tipo\":\"tex") << "";
    }
    void lineasDeEventos()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, esperado);
        // The content type is fixed to UTF-8 so these rows test only line handling.
        QCOMPARE(resumen(ChatEvento::delCuerpo(cuerpo, "text/event-stream; charset=utf-8")), esperado);
    }

    void fechaDelEvento()
    {
        // A timestamp ending in "Z" is read as UTC. Text that is not a date, or a missing "fecha",
        // leaves it empty.
        const auto e = ChatEvento::delCuerpo("data: {\"n\":1,\"tipo\":\"espera\",\"fecha\":\"2024-03-11T10:00:00Z\"}\n"
                                            "data: {\"n\":2,\"tipo\":\"paso\",\"fecha\":\"ayer\"}\n"
                                            "data: {\"n\":3,\"tipo\":\"paso\"}",
                                            "text/event-stream; charset=utf-8");
        // All three events are kept, so a bad or missing date does not drop its event.
        QCOMPARE(e.size(), 3);
        QCOMPARE(e[0].fecha(), QDateTime(QDate(2024, 3, 11), QTime(10, 0), Qt::UTC));
        QVERIFY(!e[1].fecha());
        QVERIFY(!e[2].fecha());
    }

    // The rows define the charset rules. An event stream with no charset, an unknown charset or a
    // missing Content-Type decodes as ISO-8859-1, so the two UTF-8 bytes of "í" become two
    // characters. JSON with no charset decodes as UTF-8. Parameter names and values match ignoring
    // case, and quotes are allowed.
    void juegoDeCaracteres_data()
    {
        QTest::addColumn<QByteArray>("tipo");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("texto"); // "error": the call fails

        const QByteArray utf8 = "art\xc3\xad" "culo";
        QTest::newRow("event-stream sin charset es ISO-8859-1") << QByteArray("text/event-stream") << utf8
                                                                << QString::fromLatin1(utf8);
        QTest::newRow("charset utf-8") << QByteArray("text/event-stream; charset=utf-8") << utf8 << "artículo";
        QTest::newRow("charset entre comillas y mayúsculas")
            << QByteArray("text/event-stream;Charset=\"UTF-8\"") << utf8 << "artículo";
        QTest::newRow("json sin charset es UTF-8") << QByteArray("application/json") << utf8 << "artículo";
        QTest::newRow("json con charset desconocido")
            << QByteArray("application/json; charset=windows-1252") << utf8 << QString::fromLatin1(utf8);
        QTest::newRow("sin Content-Type") << QByteArray() << utf8 << QString::fromLatin1(utf8);
        QTest::newRow("latin1 declarado") << QByteArray("text/plain; charset=latin1") << QByteArray("\xe1") << "á";
        // Invalid or overlong UTF-8, and US-ASCII containing a byte above 0x7F, make `decodificar`
        // throw ErrorDeFormato instead of substituting characters.
        QTest::newRow("UTF-8 inválido") << QByteArray("text/event-stream; charset=utf-8")
                                        << QByteArray("a\xff\xfe") << "error";
        QTest::newRow("UTF-8 sobrelargo") << QByteArray("application/json") << QByteArray("\xc0\xaf") << "error";
        QTest::newRow("US-ASCII con byte alto") << QByteArray("text/plain; charset=us-ascii") << utf8 << "error";
        QTest::newRow("US-ASCII limpio") << QByteArray("text/plain; charset=US-ASCII") << QByteArray("data") << "data";
    }
    void juegoDeCaracteres()
    {
        QFETCH(QByteArray, tipo);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, texto);
        // The "error" sentinel turns the row into an exception check, and the early return skips
        // the comparison.
        if (texto == u"error") {
            QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, ChatEvento::decodificar(cuerpo, tipo));
            return;
        }
        QCOMPARE(ChatEvento::decodificar(cuerpo, tipo), texto);
    }

    // A reference counts only when its turn is the number 40, its Tipo is exactly "enlaces" and
    // its content is a string holding a JSON object. Any other case gives no links and no labels.
    void enlacesYRotulosDelTurno_data()
    {
        QTest::addColumn<QList<Json>>("refs");
        QTest::addColumn<int>("enlaces"); // -1: none
        QTest::addColumn<bool>("rotulos");

        QTest::newRow("sin referencia enlaces") << referencias({{40, "leer_articulo", "{}"}}) << -1 << false;
        QTest::newRow("lista vacía") << conEnlaces(R"({"enlaces": []})") << 0 << false;
        QTest::newRow("contenido roto") << conEnlaces(R"({"enlaces": [)") << -1 << false;
        QTest::newRow("contenido vacío") << conEnlaces("") << -1 << false;
        QTest::newRow("contenido no objeto") << conEnlaces("[1]") << -1 << false;
        // Links and labels are read independently: a non-list "enlaces" yields no links while an
        // object "rotulos" is still returned.
        QTest::newRow("enlaces no lista") << conEnlaces(R"({"enlaces": {}, "rotulos": {}})") << -1 << true;
        // A list under "rotulos" yields no labels, while the empty "enlaces" list still gives zero
        // links.
        QTest::newRow("rotulos no objeto") << conEnlaces(R"({"enlaces": [], "rotulos": []})") << 0 << false;
        QTest::newRow("otro turno") << referencias({{41, "enlaces", R"({"enlaces": []})"}}) << -1 << false;
        QTest::newRow("Tipo en otra grafía") << referencias({{40, "Enlaces", R"({"enlaces": []})"}}) << -1 << false;
        QTest::newRow("turno como texto") << referencias({{"40", "enlaces", R"({"enlaces": []})"}}) << -1 << false;
        QTest::newRow("contenido número") << referencias({{40, "enlaces", 5}}) << -1 << false;
        QTest::newRow("contenido ausente") << referencias({{40, "enlaces", ValorJson()}}) << -1 << false;
        // Only the first matching reference is read, so the labels in the second are never seen.
        QTest::newRow("la segunda se ignora")
            << referencias({{40, "enlaces", R"({"enlaces": [{"cita":"a","tipo":"norma"}]})"},
                            {40, "enlaces", R"({"enlaces": [], "rotulos": {}})"}})
            << 1 << false;
        // Bad entries are dropped one by one instead of voiding the list, and exactly one of these
        // six survives. The empty "rotulos" object still counts as labels.
        QTest::newRow("citas buenas y malas")
            << conEnlaces(R"({"enlaces": [{"cita":"","tipo":"x"}, {"cita":"a"}, 7, {"Cita":"b","tipo":"x"},
                                          {"cita":"c","tipo":""}, {"cita":3,"tipo":"x"}], "rotulos": {}})")
            << 1 << true;
    }
    void enlacesYRotulosDelTurno()
    {
        QFETCH(QList<Json>, refs);
        QFETCH(int, enlaces);
        QFETCH(bool, rotulos);
        const auto e = chat::enlacesDe(refs, 40);
        // -1 stands for an empty optional, so an empty list (0) stays distinguishable from no
        // links.
        QCOMPARE(e ? int(e->size()) : -1, enlaces);
        QCOMPARE(chat::rotulosDe(refs, 40).has_value(), rotulos);
    }

    void campoDeLaCita()
    {
        // Scalar fields are turned into text: 12 gives "12", 2.5 gives "2.5" and true gives
        // "true". A null or a list gives none.
        const auto e = *chat::enlacesDe(conEnlaces(R"({"enlaces": [
            {"cita":"Art. 76","tipo":"articulo","norma":12,"numero":"76","causa":true,"id_consulta":7.9,
             "posiciones":[{"inicio":5,"fin":"9"}, {"inicio":5,"fin":9.0}, 3, {"inicio":1e300,"fin":2},
                           {"fin":20,"inicio":10}]},
            {"cita":"x","tipo":"consulta","norma":2.5,"numero":null,"causa":[1],"id_consulta":"7","posiciones":{}}
        ]})"), 40);
        QCOMPARE(e.size(), 2);
        QCOMPARE(e[0].cita(), QStringLiteral("Art. 76"));
        QCOMPARE(e[0].norma(), QStringLiteral("12"));
        QCOMPARE(e[0].numero(), QStringLiteral("76"));
        QCOMPARE(e[0].causa(), QStringLiteral("true"));
        // 7.9 is truncated to 7, while the string "7" gives no id.
        QCOMPARE(e[0].idConsulta(), 7);
        // Of the five position entries, only two survive, giving {5,9} and {10,20}. Key order does
        // not matter, and neither 3 nor the entry with 1e300 is kept.
        QCOMPARE(e[0].posiciones(), (QList<PosicionDeCita> {{5, 9}, {10, 20}}));
        QCOMPARE(e[1].norma(), QStringLiteral("2.5"));
        QVERIFY(!e[1].numero());
        QVERIFY(!e[1].causa());
        QVERIFY(!e[1].idConsulta());
        // A "posiciones" object rather than a list gives an empty list.
        QVERIFY(e[1].posiciones().isEmpty());
    }

    void rotulos()
    {
        // Each label kind keeps only well-formed entries and drops the rest silently. The
        // assertions below give the resulting counts.
        const auto r = *chat::rotulosDe(conEnlaces(R"({"rotulos": {
            "articulos": [
                {"norma":"constitucion","nombre":"Constitución","numero":"76","etiqueta":"  ","id":9,
                 "tipo":"   ","tipoCorto":"CRE","publicado":"RO 449","vigencia":"Vigente"},
                {"norma":"constitucion","nombre":"Constitución","etiqueta":"Art. 76"},
                {"norma":"","nombre":"x","numero":"1"},
                {"norma":"cogep","numero":"268"},
                {"norma":"cogep","nombre":"","numero":"268","etiqueta":"Art. 268 num. 5","idPedido":"3"}
            ],
            "articulosPorId": [{"norma":"ct","nombre":"Código del Trabajo","numero":"188","idPedido":5021.7}],
            "normas": [{"norma":"ct","nombre":"Código del Trabajo","tipo":" Código "}, {"nombre":"sin id"}, []],
            "consultas": [{"id":917,"entidad":"SRI","oficio":" "}, {"id":"917"}],
            "sentencias": [
                {"idActuacion":1158,"causa":"1158-17-EP","sentido":"Acepta","partes":[
                    {"nombres":"María Andrade","esActor":"true"}, {"nombres":"Banco del Pacífico","esActor":true},
                    {"esActor":true}, 3]},
                {"idActuacion":12,"sentido":"Niega"},
                {"idActuacion":"12","causa":""}
            ],
            "causas": [{"causa":"17230201901234","tieneSentencia":1}, {"causa":"09332202300077","tieneSentencia":false}]
        }})"), 40);

        // Of five article entries, only the first and fifth remain.
        QCOMPARE(r.articulos().size(), 2);
        const RotuloDeArticulo &a = r.articulos()[0];
        QCOMPARE(a.comoSeCita(), QStringLiteral("Art. 76"));
        // A blank "  " label reads as none, and `comoSeCita` still gives "Art. 76". The blank
        // "tipo" likewise reads as none.
        QVERIFY(!a.etiqueta());
        QVERIFY(!a.norma().tipo());
        QCOMPARE(a.norma().tipoCorto(), QStringLiteral("CRE"));
        QCOMPARE(r.articulos()[1].comoSeCita(), QStringLiteral("Art. 268 num. 5"));
        // The string "3" gives no idPedido, while 5021.7 truncates to 5021.
        QVERIFY(!r.articulos()[1].idPedido());
        QCOMPARE(r.articulosPorId().first().idPedido(), 5021);
        // The entry without "norma" and the list entry are dropped.
        QCOMPARE(r.normas().size(), 1);
        QCOMPARE(r.normas().first().tipo(), QStringLiteral(" Código ")); // kept untrimmed
        QCOMPARE(r.consultas().size(), 1);
        // A string id "917" drops that consultation, and a blank "oficio" reads as none.
        QVERIFY(!r.consultas().first().oficio);
        QCOMPARE(r.sentencias().size(), 1);
        const RotuloDeSentencia &s = r.sentencias().first();
        // The part without "nombres" and the bare 3 are dropped. The string "true" for "esActor"
        // does not count as true.
        QCOMPARE(s.partes.size(), 2);
        QVERIFY(!s.partes[0].esActor);
        QVERIFY(s.partes[1].esActor);
        QCOMPARE(s.sentido, QStringLiteral("Acepta"));
        // A numeric 1 for "tieneSentencia" drops the entry, so only the one with false remains.
        QCOMPARE(r.causas().size(), 1);
        QCOMPARE(r.causas().first().causa, QStringLiteral("09332202300077"));
    }

    void lecturas()
    {
        // Readings are every turn-40 reference except "enlaces", including those whose Tipo is a
        // number or null.
        const auto refs = referencias({{40, "leer_articulo", R"({"norma":"constitucion","numero":"76","Norma":"x"})"},
                                       {40, "enlaces", R"({"enlaces": []})"},
                                       {41, "leer_articulo", "{}"},
                                       {40, "compendio", "no es JSON"},
                                       {40, "expediente", 12},
                                       {40, 7, "[1]"},
                                       {40, ValorJson(), ValorJson()}});
        const auto l = chat::lecturasDe(refs, 40);
        // Six references are on turn 40 and the "enlaces" one is excluded, leaving five.
        QCOMPARE(l.size(), 5);
        QCOMPARE(l[0].tipo(), QStringLiteral("leer_articulo"));
        QCOMPARE(l[0].valor(u"norma").texto(), QStringLiteral("constitucion"));
        // A missing key answers with a Nulo value instead of failing.
        QCOMPARE(l[0].valor(u"NUMERO").tipo(), JsonValor::Tipo::Nulo); // keys are matched exactly
        for (int i = 1; i < 5; ++i)
            QVERIFY(l[i].contenido().claves().isEmpty());
        // Index 3 is the reading whose Tipo was the number 7, and it reads as an empty type.
        QCOMPARE(l[3].tipo(), QString());
    }

    void referenciasQueNoSonObjetos()
    {
        const Json j = Json::decode(R"({"R": [1, {"Tipo":"a"}, null, "x"], "S": {"Tipo":"a"}})");
        // Only object elements are kept, and a non-list input gives an empty list.
        QCOMPARE(chat::referenciasDe(j[u"R"]).size(), 1);
        QVERIFY(chat::referenciasDe(j[u"S"]).isEmpty());
    }

    void cabeceraDelInforme_data()
    {
        // An invalid QVariant stands for a null stored value.
        QTest::addColumn<QVariant>("texto"); // invalid: null
        QTest::addColumn<QString>("esperado"); // "asunto|titulo", or "" for none

        QTest::newRow("nulo") << QVariant() << "";
        QTest::newRow("vacío") << QVariant(QString()) << "";
        QTest::newRow("objeto vacío") << QVariant("{}") << "";
        QTest::newRow("ambos vacíos") << QVariant(R"({"asunto":"","titulo":""})") << "";
        QTest::newRow("asunto") << QVariant(R"({"asunto":"Despido ineficaz"})") << "Despido ineficaz|";
        QTest::newRow("título") << QVariant(R"({"titulo":"Informe"})") << "|Informe";
        // A non-string field voids the whole header, even with a valid "titulo".
        QTest::newRow("asunto número") << QVariant(R"({"asunto":3,"titulo":"T"})") << "";
        QTest::newRow("roto") << QVariant(R"({"asunto":)") << "";
        QTest::newRow("lista") << QVariant(R"(["a"])") << "";
        QTest::newRow("clave en otra grafía") << QVariant(R"({"Asunto":"A"})") << "";
    }
    void cabeceraDelInforme()
    {
        QFETCH(QVariant, texto);
        QFETCH(QString, esperado);
        // An invalid QVariant becomes nullopt, and any other becomes the stored text.
        const auto i = ChatInforme::deLoGuardado(texto.isValid() ? std::optional(texto.toString()) : std::nullopt);
        // Joining with "|" lets one comparison cover both fields, and "" means no header was
        // returned.
        QCOMPARE(i ? i->asunto() + u'|' + i->titulo() : QString(), esperado);
    }
};

// The GUI-less main runs the slots without a window system. The .moc include is required because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(PruebaLecturaDelChat)
#include "prueba_lectura_del_chat.moc"
