/*
 * Unit tests for the chat records: how a reply bubble folds streamed events, how
 * SeguimientoDelTurno applies polled batches and paces the next poll, and how server JSON and HTTP
 * replies become conversations, history rows, acceptance and report results, and PDF file names.
 * Each slot feeds fixed input and compares either a compact summary string or single fields. init
 * replaces the device clock in the shared Plazos with a fixed moment, and cleanup puts the saved
 * copy back. As a result, every expectation that depends on "now" reads 09:30 on 2024-03-11, and
 * no slot leaks its timings into the next. Data-driven slots pair a _data table with a body that
 * reads each row through QFETCH or QTEST.
 */
#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/chat/seguimiento_del_turno.h"
#include "app_services/common/escritor_json.h"
#include "app_services/common/fallas.h"
#include "app_services/utilities/plazos.h"

#include <QTest>

// Registering these types lets QTest hold them as data-table columns in eventosSobreLaBurbuja_data
// and grupoPorFecha_data.
Q_DECLARE_METATYPE(QList<ChatEvento>)
Q_DECLARE_METATYPE(ChatCuando)

namespace {

// The fixed "now" returned by the clock during every slot; the "09:30" expectations and the
// fallback dates in filaDelHistorial come from it.
const QDateTime kAhora(QDate(2024, 3, 11), QTime(9, 30), Qt::LocalTime);

// Event number n defaults to 1, and content and date are absent unless given. The bubble-only rows
// ignore n, while the SeguimientoDelTurno slots pass explicit numbers and use 0 for an event
// without a number.
ChatEvento ev(const QString &tipo, const std::optional<QString> &contenido = std::nullopt,
              std::optional<QDateTime> fecha = std::nullopt, qint64 n = 1)
{
    return ChatEvento(n, tipo, contenido, fecha);
}

// The starting bubble is a quira reply in progress with id "r-12-40" and turn 40;
// eventosSobreLaBurbuja checks that id and turn survive every event.
ChatMensaje respuestaVacia()
{
    return ChatMensaje({.id = QStringLiteral("r-12-40"), .quien = ChatQuien::quira, .estado = EstadoDelTurno::curso,
                        .idConversacionTurno = 40});
}

// The bubble in a few words: "texto|retirado|estado|pasos|espera".
QString resumen(const ChatMensaje &m)
{
    // Each step is written as "text@HH:mm" and the steps are joined by commas, so a step with no
    // content still shows, as "@09:30".
    QStringList pasos;
    for (const ChatPaso &p : m.pasos())
        pasos.append(p.texto + u'@' + p.fecha.toString(QStringLiteral("HH:mm")));
    // The state is written as its integer value, which is why the expected strings in
    // eventosSobreLaBurbuja_data insert int(EstadoDelTurno::...) through %1.
    return QStringList {m.texto(), m.retirado() ? QStringLiteral("retirado") : QString(),
                        QString::number(int(m.estado())), pasos.join(u','),
                        m.esperaDesde() ? m.esperaDesde()->toString(QStringLiteral("HH:mm")) : QString()}
        .join(u'|');
}

// Short helper the fromJson slots use to decode a JSON literal.
Json data(const QByteArray &texto)
{
    return Json::decode(texto);
}

} // namespace

class PruebaRegistrosDelChat : public QObject
{
    Q_OBJECT

    Plazos plazos_;

private slots:
    // The whole Plazos is copied before relojDelEquipo is replaced; taking the copy afterwards
    // would make cleanup restore the fake clock.
    void init()
    {
        plazos_ = Plazos::actuales();
        Plazos::actuales().relojDelEquipo = [] { return kAhora; };
    }
    // Restoring the saved copy also undoes the pause lengths that pausas sets.
    void cleanup() { Plazos::actuales() = plazos_; }

    // Rows record how each event type changes the bubble. Text appends. "limpiar" empties the text
    // and marks it withdrawn. "espera" starts a wait, which a later text, step or "atiende"
    // clears. "error" and "detenido" change only the state. Unknown types change nothing.
    void eventosSobreLaBurbuja_data()
    {
        QTest::addColumn<QList<ChatEvento>>("eventos");
        QTest::addColumn<QString>("esperado");
        // Ten o'clock differs from the clock's 09:30, so each summary shows whether the event's
        // own date or the clock was used.
        const QDateTime diez(QDate(2024, 3, 11), QTime(10, 0), Qt::LocalTime);
        const int curso = int(EstadoDelTurno::curso);

        QTest::newRow("texto en trozos") << QList {ev("texto", "Hola"), ev("texto", " mundo")}
                                         << QStringLiteral("Hola mundo||%1||").arg(curso);
        // After "Hola", limpiar leaves empty text with the withdrawn mark, giving "|retirado|…".
        QTest::newRow("limpiar retira lo escrito")
            << QList {ev("texto", "Hola"), ev("limpiar")} << QStringLiteral("|retirado|%1||").arg(curso);
        // The second limpiar finds nothing written and clears the withdrawn mark again, so that
        // field of the summary ends up empty.
        QTest::newRow("limpiar sobre vacío no retira")
            << QList {ev("texto", "Hola"), ev("limpiar"), ev("limpiar")} << QStringLiteral("||%1||").arg(curso);
        // Text after limpiar replaces the withdrawn state: the summary shows "Otra" and no
        // withdrawn mark.
        QTest::newRow("texto tras limpiar empieza de nuevo")
            << QList {ev("texto", "Hola"), ev("limpiar"), ev("texto", "Otra")}
            << QStringLiteral("Otra||%1||").arg(curso);
        // Equal consecutive pieces are both appended; the bubble does no deduplication of its own.
        QTest::newRow("el mismo texto dos veces") << QList {ev("texto", "a"), ev("texto", "a")}
                                                  << QStringLiteral("aa||%1||").arg(curso);
        // A text event with no content appends nothing, where an empty string would have been a
        // valid piece.
        QTest::newRow("texto nulo no añade") << QList {ev("texto", "a"), ev("texto")}
                                             << QStringLiteral("a||%1||").arg(curso);
        // The step takes its own 10:00 date, and the wait field is empty afterwards, so a step
        // ends the wait.
        QTest::newRow("espera y paso") << QList {ev("espera", {}, diez), ev("paso", "Leyendo el art. 76", diez)}
                                       << QStringLiteral("||%1|Leyendo el art. 76@10:00|").arg(curso);
        // With no date on the event, the wait starts at the clock's 09:30.
        QTest::newRow("espera sin fecha es ahora") << QList {ev("espera")}
                                                    << QStringLiteral("||%1||09:30").arg(curso);
        // A step with neither content nor date is still recorded, with empty text and the clock's
        // time.
        QTest::newRow("paso sin fecha ni contenido") << QList {ev("paso")} << QStringLiteral("||%1|@09:30|").arg(curso);
        QTest::newRow("espera y texto") << QList {ev("espera", {}, diez), ev("texto", "x")}
                                        << QStringLiteral("x||%1||").arg(curso);
        QTest::newRow("espera y atiende") << QList {ev("espera", {}, diez), ev("atiende")}
                                          << QStringLiteral("||%1||").arg(curso);
        // "fin" keeps a running wait, so 10:00 is still shown, unlike "texto" or "atiende" in the
        // two rows above.
        QTest::newRow("espera sigue tras fin") << QList {ev("espera", {}, diez), ev("fin")}
                                               << QStringLiteral("||%1||10:00").arg(curso);
        // A failure keeps the partial text and only switches the state to fallo.
        QTest::newRow("error conserva el texto") << QList {ev("texto", "a medias"), ev("error")}
                                                 << QStringLiteral("a medias||%1||").arg(int(EstadoDelTurno::fallo));
        QTest::newRow("detenido conserva el texto")
            << QList {ev("texto", "a medias"), ev("detenido")}
            << QStringLiteral("a medias||%1||").arg(int(EstadoDelTurno::detenido));
        // Type matching is case-sensitive: "Texto" with content "b" and an empty type are both
        // ignored, as is "fin" for the text.
        QTest::newRow("fin y otros no cambian") << QList {ev("texto", "a"), ev("fin"), ev("Texto", "b"), ev("")}
                                                << QStringLiteral("a||%1||").arg(curso);
    }
    // Each row is folded twice: through the const conEvento that returns a copy, and through the
    // rvalue overload on a value that is reassigned from its own moved result. Both must give the
    // same summary, and the untouched `inicial` shows the copy form leaves its source as it was.
    void eventosSobreLaBurbuja()
    {
        QFETCH(QList<ChatEvento>, eventos);
        QFETCH(QString, esperado);
        const ChatMensaje inicial = respuestaVacia();
        ChatMensaje porCopia = inicial, porMovimiento = inicial;
        for (const ChatEvento &e : eventos) {
            porCopia = porCopia.conEvento(e);
            porMovimiento = std::move(porMovimiento).conEvento(e);
        }
        QCOMPARE(resumen(porCopia), esperado);
        QCOMPARE(resumen(porMovimiento), esperado);
        QCOMPARE(resumen(inicial), resumen(respuestaVacia())); // the original never changes
        QCOMPARE(porCopia.id(), QStringLiteral("r-12-40"));
        QCOMPARE(porCopia.idConversacionTurno(), 40);
    }

    // `con` takes a partial set of designated fields: each field left out keeps the old value, and
    // each field given replaces it.
    void copiaConCambios()
    {
        const QDateTime diez(QDate(2024, 3, 11), QTime(10, 0), Qt::LocalTime);
        const ChatMensaje m = ChatMensaje({.id = QStringLiteral("mio-0"),
                                           .quien = ChatQuien::abogado,
                                           .texto = QStringLiteral("¿Plazo?"),
                                           .idConversacionTurno = 7,
                                           .fecPregunta = diez,
                                           .esperaDesde = diez});
        // Only the id is given, so text, wait, question date and author all carry over from m.
        const ChatMensaje a = m.con({.id = QStringLiteral("p-1-7")});
        QCOMPARE(a.id(), QStringLiteral("p-1-7"));
        QCOMPARE(a.texto(), m.texto());
        QCOMPARE(a.esperaDesde(), diez); // an absent value keeps the old one
        QCOMPARE(a.fecPregunta(), diez);
        QCOMPARE(a.quien(), ChatQuien::abogado);
        const ChatMensaje b = m.con({.esperaDesde = kAhora, .sinEspera = true});
        QVERIFY(!b.esperaDesde()); // sinEspera wins over a given time
        // An explicitly given empty QString does replace the text, unlike an absent one, while
        // idConversacionTurno is not given and stays 7.
        const ChatMensaje c = m.con({.texto = QString(), .estado = EstadoDelTurno::fallo, .pasos = QList<ChatPaso> {{}},
                                     .esperaDesde = kAhora, .retirado = true});
        QCOMPARE(c.esperaDesde(), kAhora);
        QCOMPARE(c.estado(), EstadoDelTurno::fallo);
        QCOMPARE(c.pasos().size(), 1);
        QVERIFY(c.retirado());
        QVERIFY(c.texto().isEmpty());
        QCOMPARE(c.idConversacionTurno(), 7);
    }

    // A service that reports steps without end: the bubble keeps the latest ones.
    void pasosSinFin()
    {
        // 120 steps arrive and only the newest are kept, "Pensando 71" through "Pensando 120".
        // That is 120 − 71 + 1 = 50, so these checks hold only if kPasosQueGuarda is 50.
        ChatMensaje burbuja = respuestaVacia();
        for (int i = 1; i <= 120; ++i)
            burbuja = std::move(burbuja).conEvento(ev("paso", QStringLiteral("Pensando %1").arg(i)));
        QCOMPARE(burbuja.pasos().size(), ChatMensaje::kPasosQueGuarda);
        QCOMPARE(burbuja.pasos().first().texto, QStringLiteral("Pensando 71"));
        QCOMPARE(burbuja.pasos().last().texto, QStringLiteral("Pensando 120"));
    }

    // The cursor desde follows the highest event number applied, the bubble pointer may be null,
    // and terminado turns true on "fin", "error" or "detenido".
    void seguimientoDelTurno()
    {
        SeguimientoDelTurno s;
        ChatMensaje burbuja = respuestaVacia();
        // The three events numbered 1 to 3 are applied in turn, leaving the cursor at 3 and the
        // text "Hola".
        s.aplicar({ev("atiende", {}, {}, 1), ev("texto", "Ho", {}, 2), ev("texto", "la", {}, 3)}, &burbuja);
        QCOMPARE(s.desde(), 3);
        QVERIFY(!s.terminado());
        // An event without a number must not send the next poll back to the start.
        s.aplicar({ev("texto", " y", {}, 0), ev("otro", {}, {}, 4)}, &burbuja);
        QCOMPARE(s.desde(), 4);
        QCOMPARE(burbuja.texto(), QStringLiteral("Hola y"));
        // The whole batch is applied even after the end; no bubble: only the cursor moves.
        s.aplicar({ev("fin", {}, {}, 5), ev("texto", "!", {}, 6)}, &burbuja);
        QVERIFY(s.terminado());
        QCOMPARE(s.desde(), 6);
        QCOMPARE(burbuja.texto(), QStringLiteral("Hola y!"));
        s.aplicar({ev("texto", "?", {}, 7)}, nullptr);
        QCOMPARE(s.desde(), 7);

        // "error" and "detenido" end the turn as "fin" does; each gets a fresh tracker with the
        // default number 1 and no bubble.
        for (const char *fin : {"error", "detenido"}) {
            SeguimientoDelTurno otro;
            otro.aplicar({ev(QString::fromLatin1(fin))}, nullptr);
            QVERIFY(otro.terminado());
        }
    }

    // Each numbered event once, in the order of its number within its batch, whatever
    // the numbering or what the service repeats or mixes up. The next poll asks after the
    // highest number applied, gaps or not; a number beyond 2^53, alone, repeated or two in
    // a row, is applied once and leaves the cursor where it was, so the service sends it
    // again rather than nothing more. A batch is written "n=piece|n=piece"; `desdes` is
    // the cursor after each batch; `lineas` the lines written for what was dropped: one
    // for the turn at most.
    void eventosUnaVez_data()
    {
        // Each row is split into batches of numbered text pieces; the rows below trace the rules
        // stated in the comment above, row by row.
        QTest::addColumn<QStringList>("lotes");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<qint64>>("desdes");
        QTest::addColumn<int>("lineas");
        // Its number is far beyond 2^53, so by the rule above it is applied once but never becomes
        // the cursor.
        const QString enorme = QStringLiteral("9223372036854775807= Grande");
        QTest::newRow("en orden") << QStringList {"1=Hola|2= mundo"} << "Hola mundo" << QList<qint64> {2} << 0;
        // Numbering need not start at 1: the cursor simply follows the highest applied number,
        // 1002 and then 1003.
        QTest::newRow("desde 1001") << QStringList {"1001=Hola|1002= mundo", "1003=!"} << "Hola mundo!"
                                    << QList<qint64> {1002, 1003} << 0;
        // Gaps between numbers (3, 6, 9) are not waited for; each batch is applied as it comes.
        QTest::newRow("cada tres") << QStringList {"3=Hola|6= mundo", "9=!"} << "Hola mundo!" << QList<qint64> {6, 9}
                                   << 0;
        // The second 1 in the same batch is dropped and writes one log line.
        QTest::newRow("evento repetido") << QStringList {"1=Hola|1=Hola|2= mundo"} << "Hola mundo" << QList<qint64> {2}
                                         << 1;
        // The same batch is sent three times, so it is dropped twice, yet only one line is
        // written, the "one for the turn at most".
        QTest::newRow("lote repetido") << QStringList {"1=Hola", "1=Hola", "1=Hola", "2= mundo"} << "Hola mundo"
                                       << QList<qint64> {1, 1, 1, 2} << 1;
        QTest::newRow("lote repetido tras otro") << QStringList {"1=Hola", "2= mundo", "1=Hola|2= mundo"}
                                                 << "Hola mundo" << QList<qint64> {1, 2, 2} << 1;
        // Within a batch, events are applied by number, so "Hola" goes before " mundo" although it
        // arrives second.
        QTest::newRow("fuera de orden") << QStringList {"2= mundo|1=Hola", "2= mundo"} << "Hola mundo"
                                        << QList<qint64> {2, 2} << 1;
        // Number 2 arrives after 3 was applied. It is below the cursor but was never applied, so
        // it is appended after "!", while the repeated 3 is dropped. Tracking is therefore per
        // number, not just by the cursor.
        QTest::newRow("uno tardio") << QStringList {"1=Hola|3=!", "2= mundo|3=!"} << "Hola! mundo"
                                    << QList<qint64> {3, 3} << 1;
        // Unnumbered events (0) are applied every time, repeats included, never log a line and
        // leave the cursor at 1.
        QTest::newRow("sin numero") << QStringList {"1=Hola|0= y|0= y", "0= z"} << "Hola y y z" << QList<qint64> {1, 1}
                                    << 0;
        // The huge number is applied in the first batch and dropped when it comes alone in the
        // second; the cursor stays at 1 until 3 arrives in the third.
        QTest::newRow("enorme al final del lote")
            << QStringList {"1=Hola|" + enorme, enorme, enorme + "|3= mundo"} << "Hola Grande mundo"
            << QList<qint64> {1, 1, 3} << 1;
        QTest::newRow("enorme siempre al final")
            << QStringList {"1=Hola|" + enorme, enorme, "3= mundo|" + enorme} << "Hola Grande mundo"
            << QList<qint64> {1, 1, 3} << 1;
        // Three repeats of the huge number across two batches still produce "Grande" once and a
        // single log line.
        QTest::newRow("enorme repetido") << QStringList {"1=Hola|" + enorme + "|" + enorme, enorme + "|" + enorme + "|3= mundo"}
                                         << "Hola Grande mundo" << QList<qint64> {1, 3} << 1;
        // Two consecutive huge numbers behave like one: each is applied once, in numeric order,
        // and the cursor jumps from 1 straight to 4.
        QTest::newRow("dos enormes seguidos")
            << QStringList {"1=Hola|9223372036854775806= Gran|9223372036854775807=de",
                            "9223372036854775806= Gran|9223372036854775807=de|4= mundo"}
            << "Hola Grande mundo" << QList<qint64> {1, 4} << 1;
        // 5 is applied ahead of the gap, and its two repeats are dropped. The late 2 and 3 are
        // still applied, and the cursor stays at 5.
        QTest::newRow("salto repetido") << QStringList {"1=Hola|5= Grande|5= Grande", "5= Grande|2= mundo|3=!"}
                                        << "Hola Grande mundo!" << QList<qint64> {5, 5} << 1;
        // Here the number is 2^53 + 1: it sorts after 2, giving "Hola mundo Grande". The cursor
        // stays at 2 and then moves to 3, and nothing is dropped, so no line is written.
        QTest::newRow("enorme en medio del lote")
            << QStringList {"1=Hola|9007199254740993= Grande|2= mundo", "3=!"} << "Hola mundo Grande!"
            << QList<qint64> {2, 3} << 0;
        // 2^53 itself is treated as an ordinary number: it becomes the cursor, and its repeat is
        // dropped with one line.
        QTest::newRow("el mayor exacto") << QStringList {"9007199254740992=Hola", "9007199254740992=Hola"} << "Hola"
                                         << QList<qint64> {9007199254740992, 9007199254740992} << 1;
        // The late 2 fills the gap, the repeated 3 is dropped and the new 4 moves the cursor to 4.
        QTest::newRow("salto que se llena") << QStringList {"1=Hola|3=!", "2= mundo|3=!|4=?"}
                                            << "Hola! mundo?" << QList<qint64> {3, 4} << 1;
    }
    void eventosUnaVez()
    {
        QFETCH(QStringList, lotes);
        // The counter is static because only a lambda without captures converts to the
        // QtMessageHandler function pointer. It is reset on each row because the static keeps its
        // value between rows.
        static int lineas = 0;
        lineas = 0;
        const QtMessageHandler previo = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {
            ++lineas;
        });
        SeguimientoDelTurno s;
        ChatMensaje burbuja = respuestaVacia();
        QList<qint64> desdes;
        for (const QString &lote : std::as_const(lotes)) {
            QList<ChatEvento> eventos;
            for (const QString &e : lote.split(u'|'))
                eventos.append(ev(QStringLiteral("texto"), e.section(u'=', 1), {}, e.section(u'=', 0, 0).toLongLong()));
            s.aplicar(eventos, &burbuja);
            desdes.append(s.desde());
        }
        // The previous handler is put back before the checks, because a failing QTEST returns at
        // once and would otherwise leave the counting handler installed.
        qInstallMessageHandler(previo);
        QTEST(burbuja.texto(), "texto");
        QTEST(desdes, "desdes");
        QTEST(lineas, "lineas");
        // Every event here is "texto", so no row may end the turn.
        QVERIFY(!s.terminado());
    }

    // After a batch that brings nothing new the next poll waits, longer after each such
    // batch up to the most; an event not applied before ends the wait. An event without
    // a number cannot be told new.
    void pausas()
    {
        // Trace of the expected list: a new event gives 0. Empty batches then give 250 and 500.
        // The repeated 1 is not new, so the pause doubles to 1000. The next empty batch gives
        // 2000, the cap. The unnumbered piece cannot count as new, so the pause stays 2000. The
        // new 2 resets it to 0, and a final empty batch gives 250.
        Plazos::actuales().pausaDelChat = std::chrono::milliseconds(250);
        Plazos::actuales().pausaMaximaDelChat = std::chrono::milliseconds(2000);
        const QList<QList<ChatEvento>> lotes {{ev("texto", "Hola", {}, 1)}, {}, {}, {ev("texto", "Hola", {}, 1)}, {},
                                              {ev("texto", " y", {}, 0)}, {ev("texto", "!", {}, 2)}, {}};
        SeguimientoDelTurno s;
        QList<qint64> pausas;
        for (const QList<ChatEvento> &lote : lotes) {
            s.aplicar(lote, nullptr);
            pausas.append(s.pausa().count());
        }
        QCOMPARE(pausas, (QList<qint64> {0, 250, 500, 1000, 2000, 2000, 0, 250}));
    }

    // Each turn yields two messages: the question "p-<conversation>-<turn>" from abogado, then the
    // reply "r-<conversation>-<turn>" from quira. Five turns therefore give 10 messages, and the
    // reply for turn k sits at an odd index.
    void conversacionAbierta()
    {
        const auto enlaces = QString::fromUtf8(
            ObjetoJson {{"enlaces", QList<ValorJson> {ObjetoJson {{"cita", "Art. 76"}, {"tipo", "articulo"}}}},
                        {"rotulos", ObjetoJson {}}}
                .serializar());
        const QByteArray texto = ObjetoJson {
            {"Cabecera", ObjetoJson {{"IdConversacion", 12}, {"Titulo", "Motivación"}}},
            {"Turnos",
             QList<ValorJson> {
                 ObjetoJson {{"IdConversacionTurno", 40}, {"Pregunta", "¿Qué es?"}, {"Respuesta", "Es..."},
                             {"Estado", "LISTO"}, {"FecPregunta", "2024-03-11T09:00:00"},
                             {"FecRespuesta", "no es fecha"},
                             {"Informe", R"({"asunto":"Motivación","titulo":"Informe"})"}},
                 ObjetoJson {{"IdConversacionTurno", 41}, {"Pregunta", "¿Y?"}, {"Estado", "curso"}},
                 ObjetoJson {{"IdConversacionTurno", 42}, {"Estado", "PENDIENTE"}, {"Informe", "{roto"}},
                 ObjetoJson {{"IdConversacionTurno", 43}, {"Estado", "fallo"}},
                 ObjetoJson {{"IdConversacionTurno", 44}, {"Estado", "Detenido"}},
             }},
            {"Referencias",
             QList<ValorJson> {ObjetoJson {{"IdConversacionTurno", 40}, {"Tipo", "leer_articulo"},
                                           {"Contenido", R"({"norma":"constitucion","numero":"76"})"}},
                               ObjetoJson {{"IdConversacionTurno", 40}, {"Tipo", "enlaces"}, {"Contenido", enlaces}},
                               ObjetoJson {{"IdConversacionTurno", 41}, {"Tipo", "compendio"}, {"Contenido", "{}"}},
                               3}}}.serializar();

        // 99 is only the id that was asked for; the header's 12 wins, as the existing note says.
        const auto c = ChatConversacionAbierta::fromJson(data(texto), 99);
        QCOMPARE(c.idConversacion(), 12); // the header's id wins over the one asked
        QCOMPARE(c.titulo(), QStringLiteral("Motivación"));
        QCOMPARE(c.turnoEnCurso(), 41);
        const auto &m = c.mensajes();
        QCOMPARE(m.size(), 10);
        QCOMPARE(m[0].id(), QStringLiteral("p-12-40"));
        QCOMPARE(m[0].quien(), ChatQuien::abogado);
        QCOMPARE(m[0].estado(), EstadoDelTurno::listo);
        // The question message carries neither turn id nor question date; both are kept on the
        // reply.
        QVERIFY(!m[0].idConversacionTurno());
        QVERIFY(!m[0].fecPregunta());
        const ChatMensaje &r = m[1];
        QCOMPARE(r.id(), QStringLiteral("r-12-40"));
        QCOMPARE(r.quien(), ChatQuien::quira);
        QCOMPARE(r.texto(), QStringLiteral("Es..."));
        QCOMPARE(r.idConversacionTurno(), 40);
        // The leer_articulo reference for turn 40 becomes a reading, whose "numero" field is read
        // back as "76".
        QCOMPARE(r.lecturas().size(), 1);
        QCOMPARE(r.lecturas().first().valor(u"numero").texto(), QStringLiteral("76"));
        QCOMPARE(r.enlaces()->size(), 1);
        // The empty "rotulos" object still counts as present.
        QVERIFY(r.rotulos());
        QCOMPARE(r.informe()->asunto(), QStringLiteral("Motivación"));
        QCOMPARE(r.fecPregunta(), QDateTime(QDate(2024, 3, 11), QTime(9, 0), Qt::LocalTime));
        // "no es fecha" does not parse, so the reply has no answer date instead of failing the
        // whole conversation.
        QVERIFY(!r.fecRespuesta());
        // m[3] is turn 41's reply. Its lowercase "curso" state makes it the turn in progress, and
        // its "compendio" reference is counted as a reading.
        QCOMPARE(m[3].estado(), EstadoDelTurno::curso);
        QCOMPARE(m[3].lecturas().size(), 1);
        QVERIFY(!m[3].enlaces());
        QVERIFY(m[3].texto().isEmpty());
        QCOMPARE(m[4].texto(), QString()); // no question
        // Turn 42's reply maps "PENDIENTE" to listo, and its unparseable "{roto" report leaves no
        // informe.
        QCOMPARE(m[5].estado(), EstadoDelTurno::listo);
        QVERIFY(!m[5].informe());
        QCOMPARE(m[7].estado(), EstadoDelTurno::fallo);
        // Turn 44's "Detenido" maps to detenido despite the capital letter, as turn 43's "fallo"
        // maps to fallo.
        QCOMPARE(m[9].estado(), EstadoDelTurno::detenido);
    }

    void conversacionAbiertaSinCabecera()
    {
        // With no header, the requested 99 is used and the title is empty. A turn without an id
        // yields the reply id "r-99-0", and a string in place of the reference list does not make
        // parsing fail.
        const auto c = ChatConversacionAbierta::fromJson(data(R"({"Turnos":[{"Estado":"COLA"}], "Referencias":"x"})"), 99);
        QCOMPARE(c.idConversacion(), 99);
        QCOMPARE(c.titulo(), QString());
        QCOMPARE(c.turnoEnCurso(), 0);
        QCOMPARE(c.mensajes()[1].id(), QStringLiteral("r-99-0"));

        // A turn that is not an object, or a Pregunta that is a number, throws ErrorDeTipo instead
        // of being skipped.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, ChatConversacionAbierta::fromJson(data(R"({"Turnos":[{}, 2]})"), 1));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo,
                                 ChatConversacionAbierta::fromJson(data(R"({"Turnos":[{"Pregunta":3}]})"), 1));
    }

    void filaDelHistorial()
    {
        const QDate hoy(2024, 3, 11);
        // Activity at 23:59 on the previous day already falls in semana, not hoy.
        const auto f = ChatConversacion::fromJson(
            data(R"({"IdConversacion":5,"Titulo":"Casación","FecActividad":"2024-03-10T23:59:00",
                     "FecCreacion":"2024-03-01T08:00:00","EnCurso":true,"Fijada":true,"SinLeer":true})"),
            hoy);
        QCOMPARE(f.idConversacion(), 5);
        QCOMPARE(f.cuando(), ChatCuando::semana);
        QCOMPARE(f.fecCreacion(), QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::LocalTime));
        QVERIFY(f.enCurso() && f.fijada() && f.sinLeer());
        // leida() returns a copy with sinLeer cleared and the other flags, such as fijada, kept.
        QVERIFY(!f.leida().sinLeer());
        QVERIFY(f.leida().fijada());

        // An unreadable activity date makes both dates fall back to the clock's kAhora, so the row
        // lands in hoy.
        const auto sinFechas = ChatConversacion::fromJson(data(R"({"FecActividad":"ayer"})"), hoy);
        QCOMPARE(sinFechas.fecActividad(), kAhora);
        QCOMPARE(sinFechas.fecCreacion(), kAhora);
        QCOMPARE(sinFechas.titulo(), QString());
        QCOMPARE(sinFechas.cuando(), ChatCuando::hoy);
        // With no creation date, the creation date copies the activity date.
        const auto soloActividad = ChatConversacion::fromJson(data(R"({"FecActividad":"2024-03-01T10:00:00"})"), hoy);
        QCOMPARE(soloActividad.fecCreacion(), soloActividad.fecActividad());

        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, ChatConversacion::fromJson(data(R"({"Titulo":7})"), hoy));
    }

    void grupoPorFecha_data()
    {
        QTest::addColumn<QVariant>("actividad");
        QTest::addColumn<QDate>("hoy");
        QTest::addColumn<ChatCuando>("esperado");
        // Rows pin the grouping rules. Any earlier calendar day up to six days back is semana, and
        // seven days is antes. The same day, a future date, and a missing, partial or unreadable
        // date all fall back to hoy.
        QTest::newRow("víspera a las 23:59") << QVariant("2024-03-10T23:59:00") << QDate(2024, 3, 11) << ChatCuando::semana;
        QTest::newRow("seis días") << QVariant("2024-03-10T23:59:00") << QDate(2024, 3, 16) << ChatCuando::semana;
        QTest::newRow("siete días") << QVariant("2024-03-10T23:59:00") << QDate(2024, 3, 17) << ChatCuando::antes;
        QTest::newRow("hoy") << QVariant("2024-03-11T00:00:00") << QDate(2024, 3, 11) << ChatCuando::hoy;
        QTest::newRow("futuro") << QVariant("2024-03-20") << QDate(2024, 3, 11) << ChatCuando::hoy;
        QTest::newRow("solo año y mes") << QVariant("2024-03") << QDate(2024, 3, 11) << ChatCuando::hoy;
        QTest::newRow("ilegible") << QVariant("10/03/2024 23:59") << QDate(2024, 3, 11) << ChatCuando::hoy;
        QTest::newRow("sin fecha") << QVariant() << QDate(2024, 3, 11) << ChatCuando::hoy;
        // These two calendar days span a weekend that holds a clock change in some time zones; the
        // group must still be semana.
        QTest::newRow("cambio de horario") << QVariant("2024-03-09T12:00:00") << QDate(2024, 3, 11) << ChatCuando::semana;
        // Crossing into a new year still counts one calendar day back.
        QTest::newRow("año anterior") << QVariant("2023-12-31T12:00:00") << QDate(2024, 1, 1) << ChatCuando::semana;
    }
    void grupoPorFecha()
    {
        QFETCH(QVariant, actividad);
        QFETCH(QDate, hoy);
        QFETCH(ChatCuando, esperado);
        // An invalid QVariant becomes std::nullopt, so cuandoDe receives no text at all rather
        // than an empty string.
        const auto texto = actividad.isValid() ? std::optional(actividad.toString()) : std::nullopt;
        QCOMPARE(Chat::cuandoDe(texto, hoy), esperado);
    }

    void preguntaAceptadaORechazada_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("esperado"); // "aceptada c t" or "motivo|mensaje"

        const QString noDisponible = QStringLiteral("El chat de Quira no está disponible en este momento.");
        // A 2xx status with a Data object is accepted, with either id allowed to be missing.
        QTest::newRow("aceptada") << 200 << QByteArray(R"({"Messages":[],"Data":{"IdConversacion":12,"IdConversacionTurno":40}})")
                                  << "aceptada 12 40";
        QTest::newRow("aceptada sin ids") << 201 << QByteArray(R"({"Data":{}})") << "aceptada - -";
        // Without Data, or with ids of the wrong type, the request is rejected as "otro" with the
        // fixed unavailable message.
        QTest::newRow("200 sin Data") << 200 << QByteArray(R"({"Messages":[]})") << "otro|" + noDisponible;
        // Status 403 yields the "acceso" reason. The message is the first non-empty TextMessage,
        // or the fixed text when the body cannot be read.
        QTest::newRow("403 con mensaje")
            << 403 << QByteArray(R"({"Messages":[{"TextMessage":"Sin acceso al chat.","MessageType":1}],"Data":null})")
            << "acceso|Sin acceso al chat.";
        QTest::newRow("500 sin cuerpo") << 500 << QByteArray() << "otro|" + noDisponible;
        QTest::newRow("primer mensaje no vacío")
            << 400 << QByteArray(R"({"Messages":[{"TextMessage":""},{"TextMessage":"Escribe una pregunta."}]})")
            << "otro|Escribe una pregunta.";
        QTest::newRow("ids de otro tipo") << 200 << QByteArray(R"({"Data":{"IdConversacion":"12"}})")
                                          << "otro|" + noDisponible;
        QTest::newRow("403 ilegible") << 403 << QByteArray("<html>") << "acceso|" + noDisponible;
        // An unpaired surrogate escape in the JSON becomes U+FFFD rather than failing the decode.
        QTest::newRow("mensaje con la mitad de un par")
            << 403 << QByteArray(R"({"Messages":[{"TextMessage":"Sin acceso \ud800 al chat.","MessageType":1}]})")
            << QStringLiteral("acceso|Sin acceso \uFFFD al chat.");
    }
    void preguntaAceptadaORechazada()
    {
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, esperado);
        const ChatAceptada a = ChatAceptada::deLaRespuesta(estado, cuerpo);
        auto id = [](std::optional<qint64> v) { return v ? QString::number(*v) : QStringLiteral("-"); };
        // On rejection, both motivo and mensaje are dereferenced, so every rejected row must set
        // both.
        QCOMPARE(a.aceptada ? QStringLiteral("aceptada %1 %2").arg(id(a.idConversacion), id(a.idConversacionTurno))
                            : *a.motivo + u'|' + *a.mensaje,
                 esperado);
    }

    void reporte_data()
    {
        QTest::addColumn<int>("estado");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("esperado"); // "hecho|mensaje|yaReportada"

        // The same 200 status counts as done with MessageType 4 but not with MessageType 1, so the
        // message type decides, not the status alone.
        QTest::newRow("tomado") << 200 << QByteArray(R"({"Messages":[{"TextMessage":"Gracias.","MessageType":4}]})")
                                << "1|Gracias.|0";
        QTest::newRow("sobre con error") << 200 << QByteArray(R"({"Messages":[{"TextMessage":"No.","MessageType":1}]})")
                                         << "0|No.|0";
        // A 204 with an empty body is done, with no message.
        QTest::newRow("cuerpo ilegible") << 204 << QByteArray() << "1||0";
        // Only the 409 row sets yaReportada, and it still carries the server's message.
        QTest::newRow("ya reportada") << 409 << QByteArray(R"({"Messages":[{"TextMessage":"Ya reportaste esta respuesta."}]})")
                                      << "0|Ya reportaste esta respuesta.|1";
        QTest::newRow("falla") << 500 << QByteArray() << "0||0";
    }
    void reporte()
    {
        QFETCH(int, estado);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, esperado);
        const ChatReporte r = ChatReporte::deLaRespuesta(estado, cuerpo);
        // A missing message prints as empty text, so "1||0" would not tell an absent message from
        // an empty one.
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(int(r.hecho)).arg(r.mensaje.value_or(QString())).arg(int(r.yaReportada)),
                 esperado);
    }

    void nombreDelPdf_data()
    {
        QTest::addColumn<QVariant>("cabecera"); // invalid: no header
        QTest::addColumn<QVariant>("nombre");   // invalid: none

        // A quoted name is taken whole, spaces included, and an unquoted one ends at the next ';'.
        QTest::newRow("entre comillas") << QVariant("attachment; filename=\"Informe 12.pdf\"") << QVariant("Informe 12.pdf");
        QTest::newRow("sin comillas hasta el punto y coma")
            << QVariant("inline; filename=Informe.pdf; size=300") << QVariant("Informe.pdf");
        QTest::newRow("sin cabecera") << QVariant() << QVariant();
        QTest::newRow("sin nombre") << QVariant("inline") << QVariant();
        // The parameter name is matched case-sensitively, so FILENAME yields no name.
        QTest::newRow("mayúsculas no cuentan") << QVariant("inline; FILENAME=\"a.pdf\"") << QVariant();
        // Path parts are stripped down to the last segment, so a name can never climb out of the
        // target folder.
        QTest::newRow("ruta con subidas") << QVariant("attachment; filename=\"../../.config/autostart/x.desktop\"")
                                          << QVariant("x.desktop");
        // In C++ source "\\\\" is two backslashes, so the header holds a Windows path with doubled
        // separators; only "Informe.pdf" survives.
        QTest::newRow("ruta de Windows") << QVariant("attachment; filename=\"C:\\\\Temp\\\\Informe.pdf\"")
                                         << QVariant("Informe.pdf");
        // A name that is only ".." or ends in a slash leaves nothing usable, so no name is given.
        QTest::newRow("solo subida") << QVariant("attachment; filename=\"..\"") << QVariant();
        QTest::newRow("solo barra") << QVariant("attachment; filename=\"docs/\"") << QVariant();
        // Consecutive dots are collapsed: "a..pdf" becomes "a.pdf".
        QTest::newRow("puntos seguidos") << QVariant("attachment; filename=\"a..pdf\"") << QVariant("a.pdf");
        QTest::newRow("acentos en UTF-8") << QVariant("attachment; filename=\"Resolución.pdf\"") << QVariant("Resolución.pdf");
    }
    void nombreDelPdf()
    {
        QFETCH(QVariant, cabecera);
        QFETCH(QVariant, nombre);
        // The header is passed as UTF-8 bytes, and the accented row checks that those bytes are
        // decoded back to the same name.
        const auto n = PdfDelServidor::nombreDe(cabecera.isValid() ? std::optional(cabecera.toString().toUtf8())
                                                                  : std::nullopt);
        QCOMPARE(n.has_value(), nombre.isValid());
        if (n)
            QCOMPARE(*n, nombre.toString());
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(PruebaRegistrosDelChat)
#include "prueba_registros_del_chat.moc"
