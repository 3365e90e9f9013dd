/*
 * Drives the chat answer view and its helper functions under QtTest, with the device clock pinned
 * to one fixed moment. Data rows check the pure functions for durations, relative times, page
 * counts and the typewriter cut. ChatRespuesta is then built from ChatMensaje bubbles and
 * inspected through its child widgets, its timers and its signals. init swaps the clock in the
 * shared Plazos settings and cleanup restores the saved copy, so every slot sees the same now and
 * leaves the shared timing settings as it found them. The animation switch is cleared once up
 * front, so the typewriter runs unless a slot sets the switch itself.
 */
#include "app_quira/pantallas/chat/respuesta/acciones_de_la_respuesta.h"
#include "app_quira/pantallas/chat/respuesta/piezas_de_la_respuesta.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/pantallas/chat/respuesta/tarjetas_de_lo_leido.h"
#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"
#include "app_quira/formato/formato.h"
#include "app_services/utilities/plazos.h"
#include "tests/comun/buscar.h"

#include <QSignalSpy>
#include <QTest>

// Registers the message type so data rows can carry a ChatMensaje column that QFETCH reads back.
Q_DECLARE_METATYPE(ChatMensaje)
#include <QTimer>

using namespace respuesta;

namespace {

// A fixed local instant that init hands to the device clock; every expected time text is computed
// against it.
const QDateTime kAhora(QDate(2024, 3, 11), QTime(10, 0), Qt::LocalTime);

// Builds an answer bubble with a fixed id, the quira author and conversation turn 2, overwriting
// whatever the caller put in those fields; only the other fields of c pass through.
ChatMensaje burbuja(EstadoDelTurno estado, const QString &texto = QString(), ChatMensaje::Campos c = {})
{
    c.id = QStringLiteral("r-1-2");
    c.quien = ChatQuien::quira;
    c.estado = estado;
    c.texto = texto;
    c.idConversacionTurno = 2;
    return ChatMensaje(c);
}

// The pieces of the view shown now, top to bottom, named by what they are.
QStringList piezas(const ChatRespuesta &r)
{
    // Pairs of vertical offset in the view and label; a label carries the piece's own text or
    // count, so one row can check content and order together.
    QList<std::pair<int, QString>> vistas;
    auto anotar = [&](QWidget *w, const QString &nombre) {
        // isVisibleTo skips pieces hidden inside the view, judged relative to the view rather than
        // the screen.
        if (w->isVisibleTo(&r))
            vistas.append({w->mapTo(&r, QPoint()).y(), nombre});
    };
    for (auto *w : r.findChildren<EnEspera *>())
        anotar(w, QStringLiteral("espera"));
    for (auto *w : r.findChildren<Pensando *>())
        anotar(w, QStringLiteral("pensando"));
    for (auto *w : r.findChildren<Linea *>())
        anotar(w, QStringLiteral("linea"));
    for (auto *w : r.findChildren<Aviso *>())
        anotar(w, QStringLiteral("aviso: ") + w->texto());
    for (auto *w : r.findChildren<TextoDeQuira *>())
        anotar(w, QStringLiteral("texto: ") + w->entrada().texto);
    for (auto *w : r.findChildren<LoLeido *>())
        anotar(w, QStringLiteral("fuentes: ") + QString::number(w->tarjetas().size()));
    for (auto *w : r.findChildren<TarjetaDelInforme *>())
        anotar(w, QStringLiteral("informe: ") + w->titulo());
    for (auto *w : r.findChildren<AccionesDeLaRespuesta *>())
        anotar(w, QStringLiteral("acciones"));
    // A stable sort by height: pieces at the same offset keep the order of the loops above, so the
    // label order is deterministic.
    std::stable_sort(vistas.begin(), vistas.end(), [](auto &a, auto &b) { return a.first < b.first; });
    QStringList r2;
    for (const auto &[y, nombre] : vistas)
        r2.append(nombre);
    return r2;
}

// Lays the view out as shown, so that its pieces stand in their places.
void colocar(ChatRespuesta &r)
{
    // A fixed size and a real show let the layout give each piece a position; without them the
    // offsets would not follow the top-to-bottom order.
    r.resize(600, 800);
    r.show();
    // Handles the pending show and layout events before the caller reads positions.
    QCoreApplication::processEvents();
}

} // namespace

// The answer's view: its time texts, the typewriter and the pieces of each state.
class PruebaRespuesta : public QObject
{
    Q_OBJECT

    Plazos plazos_;

private slots:
    // Cleared so the typewriter animates by default; sinAnimacionesTodoDeUnaVez sets the switch
    // only for its own run.
    void initTestCase() { qunsetenv("QUIRA_SIN_ANIMACION"); }
    void init()
    {
        // Keeps a copy of the shared timing settings before this slot changes them.
        plazos_ = Plazos::actuales();
        // Pins the clock that every time text is measured against, so relative texts stay stable.
        Plazos::actuales().relojDelEquipo = [] { return kAhora; };
    }
    // Restores the settings, undoing any clock or interval change a slot made.
    void cleanup() { Plazos::actuales() = plazos_; }

    void duracion_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        // Minutes are not rolled into hours, so 3600 s gives 60 m 0 s; a negative count clamps to
        // 0 s.
        QTest::newRow("cero") << 0LL << "0 s";
        QTest::newRow("bajo el minuto") << 59LL << "59 s";
        QTest::newRow("un minuto") << 60LL << "1 m 0 s";
        QTest::newRow("minutos y segundos") << 125LL << "2 m 5 s";
        QTest::newRow("una hora") << 3600LL << "60 m 0 s";
        QTest::newRow("negativo") << -3LL << "0 s";
    }
    void duracion()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        QCOMPARE(respuesta::duracion(segundos), texto);
    }

    void segundosDesde()
    {
        QCOMPARE(respuesta::segundosDesde(std::nullopt), std::nullopt);
        // Being 59.999 s ago gives 59, so partial seconds are dropped, not rounded; a time in the
        // future gives 0, and no time gives no value.
        QCOMPARE(respuesta::segundosDesde(kAhora.addMSecs(-59'999)), 59);
        QCOMPARE(respuesta::segundosDesde(kAhora.addSecs(30)), 0);
    }

    void hace_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        // Thresholds: under a minute reads as a moment, up to 59 minutes counts minutes, up to 23
        // hours counts hours, and 24 to under 48 hours is ayer; a future time also reads as a
        // moment.
        QTest::newRow("59 s") << 59LL << "hace un momento";
        QTest::newRow("60 s") << 60LL << "hace 1 minuto";
        QTest::newRow("59 min") << 59 * 60LL << "hace 59 minutos";
        QTest::newRow("60 min") << 3600LL << "hace 1 hora";
        QTest::newRow("23 h 59 min") << 23 * 3600 + 59 * 60LL << "hace 23 horas";
        QTest::newRow("24 h") << 24 * 3600LL << "ayer";
        QTest::newRow("47 h 59 min") << 47 * 3600 + 59 * 60LL << "ayer";
        QTest::newRow("futuro") << -600LL << "hace un momento";
    }
    void hace()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        QCOMPARE(Hace::texto(kAhora.addSecs(-segundos), kAhora), texto);
    }

    void haceDosDiasEsLaFecha()
    {
        // At 48 hours the relative text gives way to the formatted date, both from the static
        // function and from a Hace widget reading the pinned clock.
        const QDateTime antes = kAhora.addSecs(-48 * 3600);
        QCOMPARE(Hace::texto(antes, kAhora), formato::fecha(antes));
        Hace hace(antes);
        QCOMPARE(hace.texto(), formato::fecha(antes));
    }

    void laEdadSeLeeOtraVez()
    {
        // The default interval is 30 s; shrinking it to 5 ms on the shared settings before Hace is
        // built makes the widget recompute quickly.
        QCOMPARE(std::chrono::milliseconds(Plazos().edad), std::chrono::seconds(30));
        Plazos::actuales().edad = std::chrono::milliseconds(5);
        const QDateTime respuesta = kAhora.addSecs(-30);
        Hace hace(respuesta);
        QCOMPARE(hace.texto(), QStringLiteral("hace un momento"));
        // The clock moves to 125 s after the answer, which is 2 whole minutes, so the text changes
        // once the widget recomputes; QTRY waits for that.
        Plazos::actuales().relojDelEquipo = [respuesta] { return respuesta.addSecs(125); };
        QTRY_COMPARE(hace.texto(), QStringLiteral("hace 2 minutos"));
    }

    void corte_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("pintado");
        QTest::addColumn<qint64>("dt");
        QTest::addColumn<int>("esperado");
        // "uno dos tres": the target falls inside "dos", the cut before " tres".
        QTest::newRow("dentro de una palabra") << "uno dos tres" << 3 << 100LL << 7;
        // A 0 ms frame still moves two units: 3 + 2 = 5 lands inside "dos", and the cut runs on to
        // the space at 7, the same cut the 100 ms row reaches.
        QTest::newRow("un cuadro de 0 ms avanza dos") << "uno dos tres" << 3 << 0LL << 7;
        // From 7, two units reach 9 inside "tres", which has no space after it, so the cut is the
        // full length, 12.
        QTest::newRow("sin espacio tras la meta") << "uno dos tres" << 7 << 0LL << 12;
        // From 0, two units land on the space at 2, which is already a cut.
        QTest::newRow("meta en un espacio") << "ab cd" << 0 << 0LL << 2;
        // 600 ms covers all 12 remaining units, so the whole text is shown.
        QTest::newRow("más allá del final") << "uno dos tres" << 0 << 600LL << 12;
        // 6000 units to go over 16 ms: ceil(160) = 160 units, then the next space.
        QTest::newRow("una parte de lo que falta")
            << QString(QStringLiteral("palabra ")).repeated(750) << 0 << 16LL << 167;
    }
    void corte()
    {
        QFETCH(QString, texto);
        QFETCH(int, pintado);
        QFETCH(qint64, dt);
        QFETCH(int, esperado);
        QCOMPARE(respuesta::corte(texto, pintado, dt), esperado);
    }

    void cadaEstadoMuestraSusPiezas_data()
    {
        QTest::addColumn<ChatMensaje>("mensaje");
        QTest::addColumn<bool>("conAcciones"); // the screen offers "Reintentar" and "Volver a preguntar"
        QTest::addColumn<QStringList>("esperado");
        const QString texto = QStringLiteral("Lo escrito hasta aquí.");
        // Each row lists the labels expected from top to bottom; the action row appears only under
        // a finished answer.
        QTest::newRow("lista") << burbuja(EstadoDelTurno::listo, texto) << true
                               << QStringList {"texto: " + texto, "acciones"};
        // A finished answer with no text shows nothing, not even the actions.
        QTest::newRow("lista sin texto") << burbuja(EstadoDelTurno::listo) << true << QStringList();
        // What the turn read, with its labels: the sources under a finished answer only.
        const ChatMensaje::Campos leido {
            .lecturas = {ChatLectura(QStringLiteral("ficha_de_norma"), Json::decode(R"({"norma":"cogep"})")),
                         ChatLectura(QStringLiteral("leer_sentencia"), Json::decode(R"({"id_actuacion":7})"))},
            .rotulos = RotulosDelTurno::deLoGuardado(JsonValor::leer(
                R"({"normas":[{"norma":"cogep","nombre":"Código Orgánico General de Procesos"}],
                    "sentencias":[{"idActuacion":7,"causa":"0012-20-EP"}]})"))};
        QTest::newRow("lista con fuentes") << burbuja(EstadoDelTurno::listo, texto, leido) << true
                                           << QStringList {"texto: " + texto, "fuentes: 2", "acciones"};
        // A stopped answer shows its text and a notice, but neither sources nor actions, even when
        // reads are attached.
        QTest::newRow("detenida con fuentes") << burbuja(EstadoDelTurno::detenido, texto, leido) << true
                                              << QStringList {"texto: " + texto, "aviso: Respuesta detenida."};
        // Text that opens with a report heading is replaced by a ready message and a card titled
        // with the heading's text after the marks.
        QTest::newRow("informe con fuentes")
            << burbuja(EstadoDelTurno::listo, QStringLiteral("## Informe · Despido\n\nTexto"), leido) << true
            << QStringList {"texto: El informe en PDF está listo.", "informe: Informe · Despido", "acciones"};
        // A failure hides the partial text and shows only its notice.
        QTest::newRow("fallo con texto") << burbuja(EstadoDelTurno::fallo, texto) << true
                                         << QStringList {"aviso: La respuesta no llegó."};
        // In the access state the message's own text becomes the notice.
        QTest::newRow("acceso") << burbuja(EstadoDelTurno::acceso, QStringLiteral("Tu plan no incluye el chat.")) << true
                                << QStringList {"aviso: Tu plan no incluye el chat."};
        QTest::newRow("detenida") << burbuja(EstadoDelTurno::detenido, texto) << true
                                  << QStringList {"texto: " + texto, "aviso: Respuesta detenida."};
        QTest::newRow("en espera") << burbuja(EstadoDelTurno::curso, QString(), {.esperaDesde = kAhora.addSecs(-65)})
                                   << false << QStringList {"espera"};
        QTest::newRow("pensando") << burbuja(EstadoDelTurno::curso, QString(), {.pasos = {{"Analizando", kAhora}}})
                                  << false << QStringList {"pensando"};
        QTest::newRow("escribiendo") << burbuja(EstadoDelTurno::curso, texto) << false
                                     << QStringList {"texto: " + texto};
        // A withdrawn paragraph with no text shows the thinking block with the Linea piece under
        // it.
        QTest::newRow("párrafo retirado") << burbuja(EstadoDelTurno::curso, QString(), {.retirado = true}) << false
                                          << QStringList {"pensando", "linea"};
        // While the answer runs, a report heading shows a preparing text and no card yet.
        QTest::newRow("informe en curso")
            << burbuja(EstadoDelTurno::curso, QStringLiteral("## Informe · Despido\n\nTexto")) << false
            << QStringList {"texto: Preparando el informe…"};
        QTest::newRow("informe listo")
            << burbuja(EstadoDelTurno::listo, QStringLiteral("## Informe · Despido\n\nTexto")) << true
            << QStringList {"texto: El informe en PDF está listo.", "informe: Informe · Despido", "acciones"};
        // With a ChatInforme attached, the raw text stays as it is and the card title takes the
        // report's own title after the "Informe · " prefix.
        QTest::newRow("informe releído") << burbuja(EstadoDelTurno::listo, QStringLiteral("## Informe · Despido\n\nTexto"),
                                                    {.informe = ChatInforme(QString(), QStringLiteral("Informe jurídico"))})
                                         << true
                                         << QStringList {"texto: ## Informe · Despido\n\nTexto",
                                                         "informe: Informe · Informe jurídico", "acciones"};
    }
    void cadaEstadoMuestraSusPiezas()
    {
        QFETCH(ChatMensaje, mensaje);
        QFETCH(bool, conAcciones);
        QFETCH(QStringList, esperado);
        // Both offers follow the row's flag, which decides whether the action row can appear.
        ChatRespuesta r(mensaje, {.conReintentar = conAcciones, .conVolverAPreguntar = conAcciones});
        colocar(r);
        QCOMPARE(piezas(r), esperado);
        // The one-second timer runs only while the answer is being written.
        auto *segundero = r.findChild<QTimer *>();
        // When no timer is found, the check expects a state other than curso.
        QCOMPARE(segundero && segundero->isActive(), mensaje.estado() == EstadoDelTurno::curso);
    }

    void losAvisosOfrecenVolver()
    {
        const QString texto = QStringLiteral("Algo.");
        ChatRespuesta r(burbuja(EstadoDelTurno::fallo, texto), {.conReintentar = true});
        QSignalSpy reintentar(&r, &ChatRespuesta::reintentar);
        // findChild returns the first Aviso; in the failed state it is the only notice.
        auto *fallo = r.findChild<Aviso *>();
        QVERIFY(fallo->accion() && fallo->accion()->isVisibleTo(&r));
        fallo->accion()->tocar();
        QCOMPARE(reintentar.size(), 1);
        // While an answer runs the screen offers none.
        r.actualizar(burbuja(EstadoDelTurno::fallo, texto), {});
        // The same Aviso pointer stays valid after the update, and only its action is hidden.
        QVERIFY(!fallo->accion()->isVisibleTo(&r));

        r.actualizar(burbuja(EstadoDelTurno::detenido, texto), {.conVolverAPreguntar = true});
        QSignalSpy volver(&r, &ChatRespuesta::volverAPreguntar);
        // Picks the notice that is shown for the stopped state and identifies it by its text.
        Aviso *detenido = buscar::visible<Aviso>(&r, [](Aviso *) { return true; }, 0);
        QVERIFY(detenido);
        QCOMPARE(detenido->texto(), QStringLiteral("Respuesta detenida."));
        detenido->accion()->tocar();
        QCOMPARE(volver.size(), 1);
    }

    void pensandoConSusTiempos()
    {
        // Each step's time is the next step's start minus its own: 70 − 64 = 6 s, Buscando's −1
        // clamps to 0 s, and 65 − 62 = 3 s; the last step runs to now, 62 s shown as 1 m 2 s, and
        // the total runs from the question 75 s ago.
        const QList<ChatPaso> pasos {{"Analizando", kAhora.addSecs(-70)},
                                     {"Buscando", kAhora.addSecs(-64)},
                                     {"Leyendo", kAhora.addSecs(-65)}, // later than the next one
                                     {"Calculando", kAhora.addSecs(-62)}};
        ChatRespuesta r(burbuja(EstadoDelTurno::curso, QString(), {.fecPregunta = kAhora.addSecs(-75), .pasos = pasos}),
                        {});
        auto *pensando = r.findChild<Pensando *>();
        QCOMPARE(pensando->textos(), QStringList({"Analizando", "Buscando", "Leyendo", "Calculando"}));
        QCOMPARE(pensando->tiempos(), QStringList({"6 s", "0 s", "3 s", "1 m 2 s"}));
        QCOMPARE(pensando->total(), QStringLiteral("1 m 15 s"));

        // A second later, with the one-second timer.
        Plazos::actuales().relojDelEquipo = [] { return kAhora.addSecs(1); };
        // Queued on the view so the interval change runs from the event loop; an interval of 1 ms
        // brings the next tick at once, with the clock now 1 s later.
        QMetaObject::invokeMethod(&r, [&] { r.findChild<QTimer *>()->setInterval(1); });
        QTRY_COMPARE(pensando->tiempos().last(), QStringLiteral("1 m 3 s"));
        QCOMPARE(pensando->total(), QStringLiteral("1 m 16 s"));

        // Without a question time the total is empty.
        r.actualizar(burbuja(EstadoDelTurno::curso, QString(), {.pasos = pasos}), {});
        QCOMPARE(pensando->total(), QString());
    }

    void enEsperaDesde()
    {
        ChatRespuesta r(burbuja(EstadoDelTurno::curso, QString(), {.esperaDesde = kAhora.addSecs(-125)}), {});
        // 125 s have passed since the wait began, formatted as 2 m 5 s behind a separator dot.
        QCOMPARE(r.findChild<EnEspera *>()->tiempo(), QStringLiteral("· 2 m 5 s"));
    }

    void laMaquinaDeEscribir()
    {
        // Made with its text, a view shows all of it at once.
        ChatRespuesta r(burbuja(EstadoDelTurno::curso, QStringLiteral("uno")), {});
        // Built with its text already present, the view shows it in full and does not animate.
        QCOMPARE(r.pintado(), QStringLiteral("uno"));
        QVERIFY(!r.escribiendo());

        // The first frame comes at once, 0 ms into the ticker: two units, then on to a space.
        const QString texto = QStringLiteral("uno dos tres cuatro cinco seis siete ocho");
        r.actualizar(burbuja(EstadoDelTurno::curso, texto), {});
        QVERIFY(r.escribiendo());
        // From 3 painted, the first frame adds two units to reach 5 inside "dos" and cuts at the
        // space, 7.
        QCOMPARE(r.pintado(), QStringLiteral("uno dos"));
        QCOMPARE(r.findChild<TextoDeQuira *>()->entrada().texto, QStringLiteral("uno dos"));
        // 34 units to go over 100 ms: ceil(5.67) = 6, into "cuatro", and on to the space after it.
        r.avanzar(std::chrono::milliseconds(100));
        QCOMPARE(r.pintado(), QStringLiteral("uno dos tres cuatro"));
        r.avanzar(std::chrono::milliseconds(100)); // a frame of 0 ms still moves on
        // 22 units left over 100 ms gives ceil(3.67) = 4, and 19 + 4 = 23 falls inside "cinco", so
        // the cut is 25.
        QCOMPARE(r.pintado(), QStringLiteral("uno dos tres cuatro cinco"));
        r.avanzar(std::chrono::milliseconds(700));
        // 700 ms is more than the remaining 16 units need, so the whole text is painted.
        QCOMPARE(r.pintado(), texto);
        r.avanzar(std::chrono::milliseconds(716));
        // One more frame after the end leaves the writing state.
        QVERIFY(!r.escribiendo());

        // A withdrawn text and the one that follows: revealed from its start.
        r.actualizar(burbuja(EstadoDelTurno::curso, QString(), {.retirado = true}), {});
        r.actualizar(burbuja(EstadoDelTurno::curso, QStringLiteral("otra cosa")), {});
        QVERIFY(r.escribiendo());
        // The new text starts from zero: two units land inside "otra", and the cut is its end, 4.
        QCOMPARE(r.pintado(), QStringLiteral("otra"));
        QTRY_VERIFY(!r.escribiendo()); // the frames run by themselves
        QCOMPARE(r.pintado(), QStringLiteral("otra cosa"));
    }

    void sinAnimacionesTodoDeUnaVez()
    {
        ChatRespuesta r(burbuja(EstadoDelTurno::curso, QStringLiteral("uno")), {});
        // Set after construction and before the update, so only the update's reveal is skipped and
        // the text reaches the piece whole.
        qputenv("QUIRA_SIN_ANIMACION", "1");
        r.actualizar(burbuja(EstadoDelTurno::curso, QStringLiteral("uno dos tres")), {});
        QCOMPARE(r.findChild<TextoDeQuira *>()->entrada().texto, QStringLiteral("uno dos tres"));
        // Unset so later slots animate again.
        qunsetenv("QUIRA_SIN_ANIMACION");
    }

    void laTarjetaDelInformeAbreSoloConLosIds()
    {
        const ChatMensaje informe = burbuja(EstadoDelTurno::listo, QStringLiteral("## Informe · Despido\n\nTexto"));
        ChatRespuesta r(informe, {});
        QSignalSpy abrir(&r, &ChatRespuesta::abrirElInforme);
        auto *tarjeta = r.findChild<TarjetaDelInforme *>();
        QCOMPARE(tarjeta->detalle(), QStringLiteral("Con las citas, la tabla y los fundamentos. A4"));
        // The card is shown disabled until the options carry conInforme, and a touch meanwhile
        // emits nothing.
        QVERIFY(!tarjeta->isEnabled());
        tarjeta->tocar();
        QCOMPARE(abrir.size(), 0);
        // The same message with conInforme enables the card, and only then does a touch emit
        // abrirElInforme, once.
        r.actualizar(informe, {.conInforme = true});
        QVERIFY(tarjeta->isEnabled());
        tarjeta->tocar();
        QCOMPARE(abrir.size(), 1);
    }

    void textoDePaginas()
    {
        // No count gives an empty suffix; a count of one takes the singular and larger counts the
        // plural.
        QCOMPARE(respuesta::textoDePaginas(std::nullopt), QString());
        QCOMPARE(respuesta::textoDePaginas(1), QStringLiteral(" · 1 página"));
        QCOMPARE(respuesta::textoDePaginas(3), QStringLiteral(" · 3 páginas"));
    }
};

QTEST_MAIN(PruebaRespuesta)
#include "prueba_respuesta.moc"
