/*
 * Exercises the chat client against the test service that Entorno starts, through asking,
 * following a turn, stopping, reporting, history edits, consent, refusals, injected faults and PDF
 * fetches. A turn is followed by polling: seguir() loops over eventos() from the cursor of a
 * SeguimientoDelTurno, which applies each batch to a reply bubble and advances its cursor until
 * the turn ends. encuestar() does one such poll and turns an ApiException into its status code.
 * Each test runs between init(), which sets a fast global RitmoDelChat, a new environment, a
 * session for organization 11 and consent granted, and cleanup(), which drops the environment and
 * restores the rhythm.
 */
#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/chat/seguimiento_del_turno.h"
#include "app_services/common/fallas.h"
#include "servicio/chat_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// One client shared by every helper and test; the service and session it reaches are the ones
// init() sets up for the current test.
const Chat kChat;

// What one followed turn left: its bubble, the kinds of event in order, and the
// cursor each poll asked from.
struct Seguido
{
    // The reply as SeguimientoDelTurno::aplicar has built it up over every poll so far.
    ChatMensaje burbuja;
    // One entry per event received, in arrival order, so a kind that comes many times, such as
    // "texto", repeats.
    QStringList tipos;
    // The cursor read before each poll; unTurnoCompleto uses it to show that the polls only moved
    // forward.
    QList<qint64> desdes;
};

// Follows the turn as the chat screen does, until an event ends it; `antes` runs
// before each poll, with what has been followed so far.
ChatMensaje enCurso(qint64 c, qint64 t)
{
    // The bubble starts in state curso with the "r" id of this conversation and turn, the same id
    // the stored answer carries later, which unTurnoCompleto checks.
    return ChatMensaje({.id = chat::idDelMensaje(u"r", c, t), .quien = ChatQuien::quira,
                        .estado = EstadoDelTurno::curso, .idConversacionTurno = t});
}

// Polls until the cursor reports the turn ended; no exception is caught here, so a failed poll
// ends the test, unlike encuestar().
Seguido seguir(qint64 c, qint64 t, const std::function<void(const Seguido &)> &antes = {})
{
    Seguido s {enCurso(c, t), {}, {}};
    SeguimientoDelTurno cursor;
    // The 500-poll cap keeps a turn that never ends from looping forever; the caller's checks on
    // the last event then fail.
    for (int poll = 0; !cursor.terminado() && poll < 500; ++poll) {
        if (antes)
            antes(s);
        // Recorded before the request, so desdes[0] is the initial cursor, which unTurnoCompleto
        // expects to be 0.
        s.desdes.append(cursor.desde());
        const QList<ChatEvento> lote = esperar(kChat.eventos(c, t, cursor.desde()));
        for (const ChatEvento &e : lote)
            s.tipos.append(e.tipo());
        // The event kinds are logged before aplicar() sees the batch, so tipos also holds events
        // the cursor may ignore.
        cursor.aplicar(lote, &s.burbuja);
    }
    return s;
}

// With no conversation id the question opens a new conversation (the request body then carries
// "IdConversacion":null); passing one asks inside that conversation.
ChatAceptada preguntar(const QString &pregunta, std::optional<qint64> conversacion = std::nullopt)
{
    return esperar(kChat.preguntar(pregunta, conversacion));
}

// One poll of a followed turn, applied as the chat screen applies it: the status of a
// failed poll, else 200.
int encuestar(qint64 c, qint64 t, SeguimientoDelTurno &cursor, ChatMensaje &burbuja)
{
    // Only ApiException is caught, so format errors still propagate and fail the test.
    try {
        // When eventos() throws, aplicar() is never reached, so the cursor and bubble stay as they
        // were; unaConexionQueSeCorta relies on that to resume from the same cursor.
        cursor.aplicar(esperar(kChat.eventos(c, t, cursor.desde())), &burbuja);
        return 200;
    } catch (const ApiException &e) {
        return e.statusCode();
    }
}

} // namespace

// The chat API against the stand-in assistant.
class PruebaChat : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // RitmoDelChat::actual() is global and several tests change it, so init() saves it here and
    // cleanup() puts it back.
    RitmoDelChat ritmo_;
    // Only valid between init() and cleanup(); outside them entorno_ is null.
    ServicioDePrueba &servicio() { return entorno_->servicio; }

private slots:
    void init()
    {
        ritmo_ = RitmoDelChat::actual();
        // Batches every 3 ms and empty polls held 40 ms keep whole turns fast;
        // unaEncuestaVaciaEsperaAlSiguienteLote shows esperaMs is how long a poll with nothing new
        // is held.
        RitmoDelChat::actual() = {.loteMs = 3, .esperaMs = 40};
        // A new environment per test, so answered turns, programmed faults, extra routes and the
        // request log do not carry over; historialYAcciones expects four conversations in a fresh
        // one.
        entorno_ = std::make_unique<Entorno>();
        // The token names the user and organization 11, matching the organization id set next,
        // since every request must carry it.
        Session::current().authToken = servicio().emitirToken({QStringLiteral("ana.torres"), 11});
        Session::current().organization.id = 11;
        // Consent is granted first because, without it, permisoYRechazos shows a question refused
        // with motivo "acceso".
        QCOMPARE(esperar(kChat.guardarPermiso(true)), true);
    }
    void cleanup()
    {
        // Dropped before the rhythm is restored, so nothing still running in the service uses the
        // restored values.
        entorno_.reset();
        RitmoDelChat::actual() = ritmo_;
    }

    // Follows one whole turn and then checks that the stored conversation and the history agree
    // with what the polls built.
    void unTurnoCompleto()
    {
        const QString pregunta = QStringLiteral("¿Qué indemnización corresponde por un despido intempestivo?");
        const ChatAceptada a = preguntar(pregunta);
        QVERIFY(a.aceptada);
        const qint64 c = *a.idConversacion, t = *a.idConversacionTurno;

        const Seguido s = seguir(c, t);
        QCOMPARE(s.tipos.first(), QStringLiteral("espera"));
        QCOMPARE(s.tipos.last(), QStringLiteral("fin"));
        // The question about despido intempestivo runs five steps, and its answer arrives in more
        // than ten text events.
        QCOMPARE(s.tipos.count(QStringLiteral("paso")), 5);
        QVERIFY(s.tipos.count(QStringLiteral("texto")) > 10);
        QCOMPARE(s.desdes.first(), 0);
        // Sorted alone would allow two polls from the same cursor; the set-size check below rules
        // that out.
        QVERIFY(std::is_sorted(s.desdes.begin(), s.desdes.end()));
        // Every poll asked past what it had: no event reached the bubble twice.
        QCOMPARE(s.desdes.size(), QSet<qint64>(s.desdes.begin(), s.desdes.end()).size());
        QCOMPARE(s.burbuja.pasos().size(), 5);
        // Once the turn ends, the bubble keeps no waiting time.
        QVERIFY(!s.burbuja.esperaDesde());
        QVERIFY(s.burbuja.texto().startsWith(u"## Despido intempestivo"));

        // Read again, the conversation carries what the assistant read and verified.
        const auto abierta = esperar(kChat.conversacion(c));
        QVERIFY(abierta);
        QCOMPARE(abierta->idConversacion(), c);
        QVERIFY(!abierta->turnoEnCurso());
        // The question and its answer, with ids "p" and "r" built from the same conversation and
        // turn.
        QCOMPARE(abierta->mensajes().size(), 2);
        const ChatMensaje &p = abierta->mensajes()[0], &r = abierta->mensajes()[1];
        QCOMPARE(p.id(), chat::idDelMensaje(u"p", c, t));
        QCOMPARE(p.texto(), pregunta);
        QCOMPARE(r.id(), s.burbuja.id());
        QCOMPARE(r.estado(), EstadoDelTurno::listo);
        QCOMPARE(r.texto(), s.burbuja.texto());
        QVERIFY(r.fecRespuesta());
        // What the answer read comes back only on rereading the conversation, not through the
        // polled events shown here.
        QCOMPARE(r.lecturas().size(), 6);
        QCOMPARE(r.lecturas()[1].valor(u"numero").texto(), QStringLiteral("188"));
        QVERIFY(!r.informe());
        QCOMPARE(r.enlaces()->size(), 7);
        // For each verified link, every position range [inicio, fin) must spell its cita in the
        // text: inicio 10 and fin 13 give mid(10, 3).
        for (const EnlaceComprobado &e : *r.enlaces()) {
            QVERIFY(!e.posiciones().isEmpty());
            for (const PosicionDeCita &pos : e.posiciones())
                QCOMPARE(r.texto().mid(pos.inicio, pos.fin - pos.inicio), e.cita());
        }
        QCOMPARE(r.rotulos()->articulos().size(), 6);
        QCOMPARE(r.rotulos()->sentencias().first().partes.size(), 2);
        QCOMPARE(r.rotulos()->causas().first().causa, QStringLiteral("17371202001098"));

        const QList<ChatConversacion> historial = esperar(kChat.conversaciones());
        QCOMPARE(historial.first().idConversacion(), c);
        // The conversation was just active, so the history files it under hoy.
        QCOMPARE(historial.first().cuando(), ChatCuando::hoy);
        QVERIFY(!historial.first().enCurso());
        QCOMPARE(abierta->titulo(), historial.first().titulo());

        // Every request carried the client and the session.
        for (const Peticion &pet : servicio().registro()) {
            // ClientId need only be present; AuthToken must equal the session's token byte for
            // byte.
            QVERIFY(pet.cabecera("ClientId"));
            QCOMPARE(pet.cabecera("AuthToken"), Session::current().authToken.toUtf8());
        }
    }

    void unaEncuestaVaciaEsperaAlSiguienteLote()
    {
        // Batches 150 ms apart and held polls of up to 2 s, so an answer that arrives well before
        // 2 s can only come from the next batch.
        RitmoDelChat::actual().loteMs = 150;
        RitmoDelChat::actual().esperaMs = 2000;
        const ChatAceptada a = preguntar(QStringLiteral("¿Qué es el desahucio?"));
        const QString ruta = QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/eventos")
                                 .arg(*a.idConversacion).arg(*a.idConversacionTurno);
        // From cursor 0 the turn has exactly one event so far, so the next poll asks from 1.
        QCOMPARE(esperar(kChat.eventos(*a.idConversacion, *a.idConversacionTurno, 0)).size(), 1);
        // Nothing new yet: the poll is held and answered by the next batch, not at once
        // with nothing (the empty answer comes only after 2 s).
        const auto lote = esperar(kChat.eventos(*a.idConversacion, *a.idConversacionTurno, 1));
        QVERIFY(!lote.isEmpty());
        QCOMPARE(lote.first().tipo(), QStringLiteral("atiende"));
        // Its first event carries n() 2, one past the cursor 1 that the poll sent.
        QCOMPARE(lote.first().n(), 2);
        // The request log confirms that the desde query parameter went out as "1".
        QCOMPARE(servicio().peticionesA(ruta).last().parametro(QStringLiteral("desde")), QStringLiteral("1"));
    }

    void detenerTerminaElTurno()
    {
        // Held at its first text, so the stop always finds written text (a slow run
        // could otherwise reach the paragraph this answer withdraws first).
        servicio().findChild<ChatDePrueba *>()->setSostener(true);
        const ChatAceptada a = preguntar(QStringLiteral("¿Cómo se fundamenta un recurso de casación?"));
        const qint64 c = *a.idConversacion, t = *a.idConversacionTurno;

        // Opened while it runs, the conversation names the turn to resume.
        const auto enCurso = esperar(kChat.conversacion(c));
        // While the turn runs, the conversation names it as the one in progress, and its answer is
        // still in state curso.
        QCOMPARE(enCurso->turnoEnCurso(), t);
        QCOMPARE(enCurso->mensajes()[1].estado(), EstadoDelTurno::curso);
        QVERIFY(esperar(kChat.conversaciones()).first().enCurso());

        bool detenido = false;
        // The hook asks for the stop at the first poll after text appears; the detenido flag keeps
        // it from asking again once the stop is done.
        const Seguido s = seguir(c, t, [&](const Seguido &hastaAhora) {
            if (!detenido && !hastaAhora.burbuja.texto().isEmpty())
                detenido = esperar(kChat.detener(c, t)) == Detencion::hecha;
        });
        QVERIFY(detenido);
        QCOMPARE(s.tipos.last(), QStringLiteral("detenido"));
        QCOMPARE(s.burbuja.estado(), EstadoDelTurno::detenido);
        QVERIFY(!s.burbuja.texto().isEmpty());
        // A second stop of the same turn is reported as yaTerminada, not as a failure.
        QCOMPARE(esperar(kChat.detener(c, t)), Detencion::yaTerminada);

        const auto abierta = esperar(kChat.conversacion(c));
        const ChatMensaje &r = abierta->mensajes()[1];
        QCOMPARE(r.estado(), EstadoDelTurno::detenido);
        QCOMPARE(r.texto(), s.burbuja.texto());
        // A stopped answer keeps its text but gets no readings and no verified links.
        QVERIFY(r.lecturas().isEmpty());
        QVERIFY(!r.enlaces());
        QVERIFY(!abierta->turnoEnCurso());
    }

    void unTurnoEnColaYUnoQueFalla()
    {
        // The casación answer waits in the queue for several batches before it starts,
        // and withdraws a paragraph it had written.
        const ChatAceptada cola = preguntar(QStringLiteral("¿En qué casos procede la casación?"));
        const Seguido enCola = seguir(*cola.idConversacion, *cola.idConversacionTurno);
        // Its first two events are a wait and then attention, before any text.
        QCOMPARE(enCola.tipos.mid(0, 2), QStringList({"espera", "atiende"}));
        // "limpiar" is the event that withdraws the paragraph it had written.
        QVERIFY(enCola.tipos.contains(QStringLiteral("limpiar")));
        QCOMPARE(enCola.tipos.last(), QStringLiteral("fin"));

        // The arbitration answer fails once it has written a part.
        const ChatAceptada a = preguntar(QStringLiteral("¿Cómo se reconoce un laudo arbitral extranjero?"));
        const Seguido s = seguir(*a.idConversacion, *a.idConversacionTurno);
        QCOMPARE(s.tipos.last(), QStringLiteral("error"));
        QCOMPARE(s.burbuja.estado(), EstadoDelTurno::fallo);
        // The failed turn keeps the part it wrote before the error.
        QVERIFY(s.burbuja.texto().startsWith(u"## Arbitraje internacional"));
        const auto abierta = esperar(kChat.conversacion(*a.idConversacion));
        QCOMPARE(abierta->mensajes()[1].estado(), EstadoDelTurno::fallo);
        QVERIFY(!abierta->turnoEnCurso());
    }

    void elInformeEnPdf()
    {
        const ChatAceptada a = preguntar(QStringLiteral("Prepara un informe sobre el despido de una trabajadora embarazada"));
        const qint64 c = *a.idConversacion, t = *a.idConversacionTurno;
        // Asked before the turn is followed, the report has no page count yet.
        QCOMPARE(esperar(kChat.paginasDelInforme(c, t)), std::nullopt); // not made while it is written
        // Followed to its end so the report exists.
        seguir(c, t);

        const auto abierta = esperar(kChat.conversacion(c));
        const ChatMensaje &r = abierta->mensajes()[1];
        QCOMPARE(r.informe()->asunto(), QStringLiteral("Despido ineficaz de trabajadora embarazada"));
        QVERIFY(r.texto().startsWith(u"## Informe · Despido ineficaz"));

        const std::optional<int> paginas = esperar(kChat.paginasDelInforme(c, t));
        QVERIFY(paginas && *paginas >= 2);
        const auto pdf = esperar(kChat.informe(c, t));
        QVERIFY(pdf);
        QCOMPARE(pdf->nombre(), QStringLiteral("Informe - Despido ineficaz de trabajadora embarazada.pdf"));
        QBuffer bytes;
        bytes.setData(pdf->bytes());
        bytes.open(QIODevice::ReadOnly);
        QPdfDocument documento;
        documento.load(&bytes);
        // The PDF is loaded from memory, and its page count must match the count announced
        // beforehand.
        QCOMPARE(documento.pageCount(), *paginas);

        // The request before the PDF download is the page-count request: a HEAD carrying the
        // client secret and the token.
        const Peticion &cabeza = servicio().registro().at(servicio().registro().size() - 2);
        QCOMPARE(cabeza.metodo, QByteArray("HEAD"));
        QVERIFY(cabeza.cabecera("ClientSecret") && cabeza.cabecera("AuthToken"));
        // An answer that is no report has no PDF.
        const auto otra = preguntar(QStringLiteral("¿Qué es el debido proceso?"));
        seguir(*otra.idConversacion, *otra.idConversacionTurno);
        // A turn whose answer is no report yields no PDF.
        QVERIFY(!esperar(kChat.informe(*otra.idConversacion, *otra.idConversacionTurno)));
    }

    void historialYAcciones()
    {
        QList<ChatConversacion> h = esperar(kChat.conversaciones());
        QCOMPARE(h.size(), 4);
        // The history comes newest activity first.
        QVERIFY(std::is_sorted(h.begin(), h.end(), [](const ChatConversacion &x, const ChatConversacion &y) {
            return x.fecActividad() > y.fecActividad();
        }));
        QCOMPARE(h[0].cuando(), ChatCuando::hoy);
        QCOMPARE(h.last().cuando(), ChatCuando::antes);
        const qint64 id = h[1].idConversacion();

        // The log is cleared so entries 0 to 2 are the three PATCH requests below.
        servicio().limpiarRegistro();
        QVERIFY(esperar(kChat.cambiar(id, {.fijada = true})));
        QVERIFY(esperar(kChat.cambiar(id, {.titulo = QStringLiteral("Despido de la trabajadora"), .fijada = false})));
        // A change with no fields still goes out, as "{}", and succeeds.
        QVERIFY(esperar(kChat.cambiar(id, {})));
        // A title of only spaces is refused.
        QVERIFY(!esperar(kChat.cambiar(id, {.titulo = QStringLiteral("   ")})));
        const auto &reg = servicio().registro();
        QCOMPARE(reg[0].metodo, QByteArray("PATCH"));
        // Only the fields that are set are serialized, with their JSON names capitalized.
        QCOMPARE(reg[0].cuerpo, QByteArray(R"({"Fijada":true})"));
        QCOMPARE(reg[1].cuerpo, QByteArray(R"({"Titulo":"Despido de la trabajadora","Fijada":false})"));
        QCOMPARE(reg[2].cuerpo, QByteArray("{}"));
        h = esperar(kChat.conversaciones());
        QCOMPARE(h[1].titulo(), QStringLiteral("Despido de la trabajadora"));
        QVERIFY(!h[1].fijada());

        // Opening marks it read.
        const qint64 sinLeer = std::find_if(h.begin(), h.end(), [](const auto &x) { return x.sinLeer(); })
                                   ->idConversacion();
        esperar(kChat.conversacion(sinLeer));
        for (const ChatConversacion &x : esperar(kChat.conversaciones()))
            QVERIFY(!x.sinLeer());

        QVERIFY(esperar(kChat.borrar(id)));
        // Deleting the same conversation a second time returns false.
        QVERIFY(!esperar(kChat.borrar(id)));
        QCOMPARE(esperar(kChat.conversaciones()).size(), 3);
        // A deleted conversation cannot be opened: the read throws ApiException with status 404.
        try {
            esperar(kChat.conversacion(id));
            QFAIL("una conversación borrada no se abre");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), 404);
        }
    }

    void reportarUnaRespuesta()
    {
        const ChatConversacion primera = esperar(kChat.conversaciones()).first();
        const auto abierta = esperar(kChat.conversacion(primera.idConversacion()));
        // The answer is message 1, and its turn id is what reports are addressed to.
        const qint64 t = *abierta->mensajes()[1].idConversacionTurno();

        const ChatReporte r = esperar(kChat.reportar(primera.idConversacion(), t, QStringLiteral("incorrecta"),
                                                     QStringLiteral("   ")));
        QVERIFY(r.hecho);
        QCOMPARE(r.mensaje, QStringLiteral("Gracias, lo revisaremos."));
        // A note of only spaces is sent as null.
        QCOMPARE(servicio().registro().last().cuerpo, QByteArray(R"({"Motivo":"incorrecta","Nota":null})"));

        const ChatReporte otra = esperar(kChat.reportar(primera.idConversacion(), t, QStringLiteral("otro"),
                                                        QStringLiteral(" Cita un artículo derogado ")));
        QVERIFY(!otra.hecho);
        // A second report of the same answer is not made and is flagged yaReportada.
        QVERIFY(otra.yaReportada);
        QCOMPARE(otra.mensaje, QStringLiteral("Ya reportaste esta respuesta."));
        // The note still goes out trimmed of its outer spaces.
        QCOMPARE(servicio().registro().last().cuerpoJson().texto(u"Nota"), QStringLiteral("Cita un artículo derogado"));
    }

    void permisoYRechazos()
    {
        QCOMPARE(esperar(kChat.guardarPermiso(false)), false);
        // Consent withdrawn is kept: reading it back gives false.
        QCOMPARE(esperar(kChat.permiso()), false);
        const ChatAceptada sinPermiso = preguntar(QStringLiteral("¿Plazo de la casación?"));
        QVERIFY(!sinPermiso.aceptada);
        QCOMPARE(sinPermiso.motivo, QStringLiteral("acceso"));
        QVERIFY(sinPermiso.mensaje->contains(u"inteligencia artificial"));
        QCOMPARE(servicio().registro().last().cuerpo,
                 QByteArray(R"({"IdConversacion":null,"Pregunta":"¿Plazo de la casación?"})"));

        QCOMPARE(esperar(kChat.guardarPermiso(true)), true);
        const ChatAceptada primera = preguntar(QStringLiteral("¿Plazo de la casación?"));
        // While the answer is written, the service takes no other question in that conversation.
        const ChatAceptada mientras = preguntar(QStringLiteral("¿Y la caución?"), primera.idConversacion);
        QVERIFY(!mientras.aceptada);
        QCOMPARE(mientras.motivo, QStringLiteral("otro"));
        // Once the first turn is followed to its end, the same question is accepted in that
        // conversation.
        seguir(*primera.idConversacion, *primera.idConversacionTurno);
        const ChatAceptada segunda = preguntar(QStringLiteral("¿Y la caución?"), primera.idConversacion);
        QVERIFY(segunda.aceptada);
        QCOMPARE(segunda.idConversacion, primera.idConversacion);
        // Two questions and two answers.
        QCOMPARE(esperar(kChat.conversacion(*primera.idConversacion))->mensajes().size(), 4);
    }

    // Refusals chosen by the words of the question, while the consent stands: no turn starts.
    void rechazosPorLasPalabras_data()
    {
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin acceso") << QStringLiteral("¿Qué hago si quedé sin acceso al expediente?") << 403
                                    << QStringLiteral("acceso") << QStringLiteral("Tu plan no incluye el asistente de Quira.");
        QTest::newRow("otra sesión") << QStringLiteral("Lo pregunté ya en otra sesión") << 409 << QStringLiteral("otro")
                                     << QStringLiteral("Quira todavía está respondiendo en esta conversación.");
    }
    void rechazosPorLasPalabras()
    {
        QFETCH(QString, pregunta);
        QFETCH(int, estado);
        QFETCH(QString, motivo);
        QFETCH(QString, mensaje);
        // Asks inside the newest conversation and notes its message count, to show that a refusal
        // adds none.
        const qint64 c = esperar(kChat.conversaciones()).first().idConversacion();
        const qsizetype turnos = esperar(kChat.conversacion(c))->mensajes().size();

        const ChatAceptada a = preguntar(pregunta, c);
        QVERIFY(!a.aceptada);
        QCOMPARE(a.motivo, motivo);
        QCOMPARE(a.mensaje, mensaje);
        // The same question posted directly, because ChatAceptada carries only motivo and mensaje,
        // not the HTTP status behind them.
        const RespuestaHttp r = esperar(HttpClientApi::post(
            QStringLiteral("/api/chat/consultas"), ObjetoJson {{"IdConversacion", c}, {"Pregunta", pregunta}},
            {.withSession = true}));
        QCOMPARE(r.statusCode, estado);
        // A refusal by words neither changes consent nor adds messages.
        QCOMPARE(esperar(kChat.permiso()), true);
        QCOMPARE(esperar(kChat.conversacion(c))->mensajes().size(), turnos);
    }

    void unaConexionQueSeCorta_data()
    {
        QTest::addColumn<bool>("tarde");
        QTest::newRow("mientras escribe") << false;
        // A client slower than the service (a busy machine) first polls once the answer
        // is written: it still has the first text before the cut.
        QTest::newRow("ya escrita") << true;
    }
    // A dropped connection: from the answer's first text, three polls fail while the
    // service goes on writing; followed from where it was, the answer arrives whole.
    void unaConexionQueSeCorta()
    {
        QFETCH(bool, tarde);
        const QString pregunta = QStringLiteral("¿Y si la audiencia telemática se queda sin conexión?");
        const ChatAceptada a = preguntar(pregunta);
        QVERIFY(a.aceptada);
        const qint64 c = *a.idConversacion, t = *a.idConversacionTurno;
        // In the late case, waits up to 30 s until the stored answer is listo before the first
        // poll.
        if (tarde)
            QVERIFY(QTest::qWaitFor([c] {
                const auto conversacion = esperar(kChat.conversacion(c));
                return conversacion && conversacion->mensajes().size() == 2
                       && conversacion->mensajes()[1].estado() == EstadoDelTurno::listo;
            }, 30000));
        SeguimientoDelTurno cursor;
        ChatMensaje burbuja = enCurso(c, t);
        QList<qint64> fallidas;
        // Polls one at a time through encuestar(), so a failed poll is counted instead of ending
        // the test.
        for (int poll = 0; !cursor.terminado() && poll < 500; ++poll) {
            const qint64 desde = cursor.desde();
            const QString antes = burbuja.texto();
            if (const int estado = encuestar(c, t, cursor, burbuja); estado != 200) {
                QCOMPARE(estado, 503);
                QVERIFY(!antes.isEmpty()); // the cut comes once the answer has begun
                // A failed poll leaves the cursor where it was, so the next poll asks again from
                // the same place.
                QCOMPARE(cursor.desde(), desde);
                fallidas.append(desde);
            }
        }
        // Exactly three polls fail, each with 503, and all come after the first text.
        QCOMPARE(fallidas.size(), 3);
        QVERIFY(cursor.terminado());
        // Resumed from where it was, the text equals the scripted answer exactly, with nothing
        // repeated or lost.
        QCOMPARE(burbuja.texto(), GuionDelChat::para(pregunta).respuesta);
        QCOMPARE(esperar(kChat.conversacion(c))->mensajes()[1].estado(), EstadoDelTurno::listo);
    }

    // Held, the stand-in keeps each turn at its first text, and a dropped connection
    // cut, however often it is polled, until it is released.
    void turnosSostenidos()
    {
        // Held polls return after 5 ms, so polling a held turn does not wait.
        RitmoDelChat::actual().esperaMs = 5;
        ChatDePrueba &asistente = *servicio().findChild<ChatDePrueba *>();
        asistente.setSostener(true);
        // One followed turn: its question, the status its polls get while held, and its own cursor
        // and bubble.
        struct Turno
        {
            QString pregunta;
            int estadoSostenido;
            qint64 c = 0, t = 0;
            SeguimientoDelTurno cursor;
            ChatMensaje burbuja = ChatMensaje({});
        };
        // The first turn, while held, answers each poll with 200 and nothing new; the second,
        // whose question draws a dropped connection, answers each with 503.
        Turno turnos[] = {{QStringLiteral("¿Qué es el desahucio?"), 200},
                          {QStringLiteral("¿Y si la audiencia se queda sin conexión?"), 503}};
        for (Turno &x : turnos) {
            const ChatAceptada a = preguntar(x.pregunta);
            x.c = *a.idConversacion;
            x.t = *a.idConversacionTurno;
            x.burbuja = enCurso(x.c, x.t);
            // Each turn is polled until its first text appears, and every poll up to then
            // succeeds.
            for (int poll = 0; x.burbuja.texto().isEmpty() && poll < 500; ++poll)
                QCOMPARE(encuestar(x.c, x.t, x.cursor, x.burbuja), 200);
        }
        for (Turno &x : turnos) {
            const QString escrito = x.burbuja.texto();
            // Six more polls while held: each gets the turn's held status, and the text does not
            // change.
            for (int poll = 0; poll < 6; ++poll)
                QCOMPARE(encuestar(x.c, x.t, x.cursor, x.burbuja), x.estadoSostenido);
            QCOMPARE(x.burbuja.texto(), escrito);
            // The held turn is still the conversation's turn in progress.
            QCOMPARE(esperar(kChat.conversacion(x.c))->turnoEnCurso(), x.t);
        }

        // Once released, both turns run to their end and produce their full scripted answers.
        asistente.soltar();
        for (Turno &x : turnos) {
            for (int poll = 0; !x.cursor.terminado() && poll < 500; ++poll)
                QCOMPARE(encuestar(x.c, x.t, x.cursor, x.burbuja), 200);
            QCOMPARE(x.burbuja.texto(), GuionDelChat::para(x.pregunta).respuesta);
        }
    }

    void fallasDelServicio()
    {
        const QString consultas = QStringLiteral("/api/chat/consultas");
        const QString permiso = QStringLiteral("/api/chat/permiso");
        const QString noDisponible = QStringLiteral("El chat de Quira no está disponible en este momento.");

        servicio().programar(consultas, Percance::conEstado(500));
        ChatAceptada a = preguntar(QStringLiteral("x"));
        // On a 500 the message comes from the service's error body, and the motivo is "otro".
        QCOMPARE(a.mensaje, QStringLiteral("Falla provocada."));
        QCOMPARE(a.motivo, QStringLiteral("otro"));
        // With the connection cut twice, the client gives its own unavailable message.
        servicio().programar(consultas, Percance::corte(), 2);
        a = preguntar(QStringLiteral("x"));
        QVERIFY(!a.aceptada);
        QCOMPARE(a.mensaje, noDisponible);
        // A reply without the expected data is not taken as accepted.
        servicio().programar(consultas, Percance::conCuerpo(R"({"Messages":[]})"));
        QVERIFY(!preguntar(QStringLiteral("x")).aceptada);

        servicio().programar(permiso, Percance::conEstado(500));
        // A 500, or Data as an array, gives no answer; Data as an empty object reads as false.
        QCOMPARE(esperar(kChat.permiso()), std::nullopt);
        servicio().programar(permiso, Percance::conCuerpo(R"({"Data":[true]})"));
        QCOMPARE(esperar(kChat.permiso()), std::nullopt);
        servicio().programar(permiso, Percance::conCuerpo(R"({"Data":{}})"));
        QCOMPARE(esperar(kChat.permiso()), false);

        const QString historial = QStringLiteral("/api/chat/conversaciones");
        // Rows that are not objects, 3 and "x", are skipped, and the lowercase "data" key is not
        // read, so one row is left.
        servicio().programar(historial, Percance::conCuerpo(R"({"data":null,"Data":[3,{"IdConversacion":9},"x"]})"));
        const auto filas = esperar(kChat.conversaciones());
        QCOMPARE(filas.size(), 1);
        QCOMPARE(filas.first().idConversacion(), 9);
        // Data as an object rather than an array gives an empty history.
        servicio().programar(historial, Percance::conCuerpo(R"({"Data":{"IdConversacion":9}})"));
        QVERIFY(esperar(kChat.conversaciones()).isEmpty());
        // Each kind of failure has its own exception: status 503, broken JSON, and a field of the
        // wrong type.
        servicio().programar(historial, Percance::conEstado(503));
        QVERIFY_THROWS_EXCEPTION(ApiException, esperar(kChat.conversaciones()));
        servicio().programar(historial, Percance::jsonRoto());
        QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, esperar(kChat.conversaciones()));
        servicio().programar(historial, Percance::conCuerpo(R"({"Data":[{"Titulo":1}]})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, esperar(kChat.conversaciones()));

        const ChatConversacion una = esperar(kChat.conversaciones()).first();
        const QString abierta = QStringLiteral("/api/chat/conversaciones/%1").arg(una.idConversacion());
        // A conversation whose Data is null reads as empty.
        servicio().programar(abierta, Percance::conCuerpo(R"({"Data":null})"));
        QVERIFY(!esperar(kChat.conversacion(una.idConversacion())));

        const ChatAceptada enCurso = preguntar(QStringLiteral("¿Debido proceso?"));
        const QString eventos = QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/eventos")
                                    .arg(*enCurso.idConversacion).arg(*enCurso.idConversacionTurno);
        // A 502 on the events is thrown with its status and the path it came from.
        servicio().programar(eventos, Percance::conEstado(502));
        try {
            esperar(kChat.eventos(*enCurso.idConversacion, *enCurso.idConversacionTurno, 0));
            QFAIL("un estado 502 es un error");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), 502);
            QCOMPARE(e.uri().path(), eventos);
        }
        // A body that is not UTF-8 is a format error.
        servicio().programar(eventos, Percance::noUtf8());
        QVERIFY_THROWS_EXCEPTION(ErrorDeFormato,
                                 esperar(kChat.eventos(*enCurso.idConversacion, *enCurso.idConversacionTurno, 0)));
        // After failures the turn is followed from where it was.
        QCOMPARE(seguir(*enCurso.idConversacion, *enCurso.idConversacionTurno).tipos.last(), QStringLiteral("fin"));
        // A stop refused otherwise than for a turn already ended.
        const QString detener = QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener")
                                    .arg(*enCurso.idConversacion).arg(*enCurso.idConversacionTurno);
        // Both a 500 and a cut map to fallida, never to yaTerminada.
        for (const Percance &p : {Percance::conEstado(500), Percance::corte()}) {
            servicio().programar(detener, p, 2);
            QCOMPARE(esperar(kChat.detener(*enCurso.idConversacion, *enCurso.idConversacionTurno)), Detencion::fallida);
        }

        // With the conversation's path cut, the delete reports failure.
        servicio().programar(abierta, Percance::corte(), 2);
        QVERIFY(!esperar(kChat.borrar(una.idConversacion())));
    }

    void documentosDelServidor_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("documento");
        QTest::newRow("PDF") << "pdf" << true;
        QTest::newRow("solo la firma") << "firma" << false;
        QTest::newRow("206 con PDF") << "parcial" << false;
        QTest::newRow("204") << "vacio" << false;
        QTest::newRow("página HTML") << "html" << false;
        QTest::newRow("404") << "noexiste" << false;
    }
    void documentosDelServidor()
    {
        QFETCH(QString, caso);
        QFETCH(bool, documento);
        // A short body that starts with the PDF signature; only the pdf case returns it with
        // status 200.
        const QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
        servicio().ruta("GET", "/prueba/pdf/{}", Acceso::libre, [pdf](const Peticion &p) {
            const QString c = p.segmentos.last();
            if (c == u"pdf")
                return Respuesta {200, {{"Content-Disposition", "attachment; filename=\"../../Sentencia 12.pdf\""}}, pdf};
            if (c == u"firma")
                return Respuesta {200, {}, "%PDF"};
            if (c == u"parcial")
                return Respuesta {206, {}, pdf};
            if (c == u"vacio")
                return Respuesta::vacia(204);
            if (c == u"html")
                return Respuesta {200, {{"Content-Type", "text/html"}}, "<html>Sin documento</html>"};
            return Respuesta::conError(QStringLiteral("No existe."), 404);
        });
        // A document of the public web host goes without the client's or the user's headers.
        const auto r = esperar(PdfDelServidor::pedirDe(servicio().direccion(), QStringLiteral("/prueba/pdf/") + caso, {}));
        QCOMPARE(r.has_value(), documento);
        if (r) {
            QCOMPARE(r->bytes(), pdf);
            QCOMPARE(r->nombre(), QStringLiteral("Sentencia 12.pdf"));
        }
        const Peticion &p = servicio().registro().last();
        // None of the four client or session headers goes out with it.
        for (const char *cabecera : {"ClientId", "ClientSecret", "AuthToken", "CurrentOrganizationId"})
            QVERIFY2(!p.cabecera(cabecera), cabecera);
    }

    void paginasAnunciadas_data()
    {
        QTest::addColumn<QByteArray>("cabecera");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("paginas"); // 0: none
        QTest::newRow("doce") << QByteArray("12") << 200 << 12;
        QTest::newRow("cero") << QByteArray("0") << 200 << 0;
        QTest::newRow("no es número") << QByteArray("doce") << 200 << 0;
        QTest::newRow("sin cabecera") << QByteArray() << 200 << 0;
        QTest::newRow("otro estado") << QByteArray("12") << 204 << 0;
    }
    void paginasAnunciadas()
    {
        QFETCH(QByteArray, cabecera);
        QFETCH(int, estado);
        QFETCH(int, paginas);
        // The HEAD route requires client and session headers and sets the page header only when
        // the row gives one.
        servicio().ruta("HEAD", "/api/documento", Acceso::clienteYSesion, [=](const Peticion &) {
            Respuesta r {estado, {}, {}};
            if (!cabecera.isEmpty())
                r.cabeceras.append({"X-Kab-Paginas", cabecera});
            return r;
        });
        // value_or(0) turns "no count" into 0, so "0", a non-number, a missing header and status
        // 204 all read as no count.
        QCOMPARE(esperar(PdfDelServidor::paginas(QStringLiteral("/api/documento"))).value_or(0), paginas);
    }

    void soloDocumentosDeLaWeb()
    {
        // The marker that must never reach a request.
        const QByteArray secreto = "no debe salir de aquí";
        QTemporaryFile archivo;
        QVERIFY(archivo.open());
        archivo.write("%PDF-1.4 " + secreto);
        archivo.close();
        const QUrl local = QUrl::fromLocalFile(archivo.fileName());
        // A file scheme, a local file URL and an FTP host are all refused.
        QVERIFY(!esperar(PdfDelServidor::pedirDe(QStringLiteral("file://"), local.path(), {})));
        QVERIFY(!esperar(PdfDelServidor::pedir(local.toString())));
        QVERIFY(!esperar(PdfDelServidor::pedirDe(QStringLiteral("ftp://127.0.0.1"), QStringLiteral("/x"), {})));
        // At most the consent request from init() appears in the log, so none of the three was
        // sent.
        QVERIFY(servicio().registro().size() <= 1); // only the consent of init()
    }

    void unCuerpoDemasiadoGrandeSeCorta()
    {
        // The body is "%PDF" plus 4096 bytes, 4100 in all.
        const QByteArray grande(4096, 'x');
        servicio().ruta("GET", "/prueba/grande", Acceso::libre,
                        [grande](const Peticion &) { return Respuesta {200, {}, "%PDF" + grande}; });
        const auto pedir = [&](qint64 limite) {
            return esperar(HttpClientApi::getFromServer(servicio().direccion(), QStringLiteral("/prueba/grande"),
                                                        {}, {.limiteDelCuerpo = limite}));
        };
        // Under a 10 000-byte limit the whole 4100-byte body comes back.
        QCOMPARE(pedir(10'000).body.size(), 4100);
        try {
            // Over a 1000-byte limit, the request throws CuerpoDemasiadoGrande, whose text names
            // the path.
            pedir(1'000);
            QFAIL("un cuerpo más grande que el límite no se guarda");
        } catch (const CuerpoDemasiadoGrande &e) {
            QVERIFY(e.texto().contains(u"/prueba/grande"));
        }
    }
};

QTEST_MAIN(PruebaChat)
#include "prueba_chat.moc"
