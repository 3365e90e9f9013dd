/*
 * Simulates the chat back end in memory: per-user conversations and their turns, answers written
 * batch by batch from a script, and event polls that read those batches. A question creates a turn
 * whose QTimer writes one batch per tick through escribirLote. That call numbers each event in
 * anotar and wakes waiting polls with entregar. Polls arrive through eventos, which fails the poll
 * for a scripted cut, answers with the events after the client's number, or parks the poll until
 * the next batch or a timeout. The desvios_ settings bend numbering, repetition, cuts and stopping
 * to produce gaps, repeats, huge numbers, dropped polls and refused stops. A user's scripted
 * conversations are seeded on first access.
 */
#include "servicio/chat_de_prueba.h"

#include <algorithm>
#include <limits>

namespace {

// Turn states as sent in Estado; COLA and CURSO count as running.
const QString kCola = QStringLiteral("COLA");
const QString kCurso = QStringLiteral("CURSO");
const QString kListo = QStringLiteral("LISTO");
const QString kDetenido = QStringLiteral("DETENIDO");
const QString kFallo = QStringLiteral("FALLO");

constexpr qsizetype kLargoDelTitulo = 60;

// The service writes its own dates in local time, without a zone.
QString fecha(const QDateTime &d)
{
    return d.toLocalTime().toString(Qt::ISODateWithMs);
}

QString tituloDe(const QString &pregunta)
{
    // Cuts a long question at the last space at or before position 60 and marks the cut with an
    // ellipsis; with no such space the cut falls at 60. Example: a 70-character question whose
    // last space within the limit is at 55 gives those 55 characters plus "…".
    const QString p = pregunta.simplified();
    if (p.size() <= kLargoDelTitulo)
        return p;
    const qsizetype corte = p.lastIndexOf(u' ', kLargoDelTitulo);
    return p.left(corte > 0 ? corte : kLargoDelTitulo) + QStringLiteral("…");
}

Respuesta respuestaDeEventos(const QByteArray &cuerpo)
{
    // Every poll answer, empty or not, goes out as a 200 event stream.
    return Respuesta {200,
                      {{"Content-Type", "text/event-stream; charset=utf-8"}, {"Cache-Control", "no-cache"}},
                      cuerpo};
}

} // namespace

// One pace shared by all chats, read each time a timer is started.
RitmoDelChat &RitmoDelChat::actual()
{
    static RitmoDelChat ritmo;
    return ritmo;
}

bool ChatDePrueba::Turno::enCurso() const
{
    return estado == kCola || estado == kCurso;
}

ChatDePrueba::ChatDePrueba(QObject *parent) : QObject(parent) {}

void ChatDePrueba::sembrar(const QString &usuario)
{
    // Runs once per user; later calls return at once. Each script with a seed becomes a finished
    // one-turn conversation, dated its seed's hours back, with no writer timer.
    if (sembrados_.value(usuario))
        return;
    sembrados_.insert(usuario, true);
    const QDateTime ahora = QDateTime::currentDateTime();
    for (const GuionDelChat &g : GuionDelChat::todos()) {
        if (!g.semilla)
            continue;
        QDateTime cuando = ahora.addSecs(-3600LL * g.semilla->horas);
        // Seeded a few hours back, it stays in today's group even when the stand-in starts after midnight.
        if (g.semilla->horas < 24 && cuando.date() != ahora.date())
            cuando = ahora.date().startOfDay();
        // The conversation is created three minutes before its answer. Example: at 01:00 a 3-hour
        // seed would land at 22:00 the day before and is moved to 00:00 today, while the creation
        // three minutes earlier still falls on the day before.
        Conversacion &c = nueva(usuario, g.titulo, cuando.addSecs(-180));
        c.actividad = cuando;
        c.fijada = g.semilla->fijada;
        c.sinLeer = g.semilla->sinLeer;
        // Turn ids come from one counter shared by every conversation.
        Turno &t = turnos_[siguienteTurno_];
        t.id = siguienteTurno_++;
        t.idConversacion = c.id;
        t.pregunta = g.pregunta;
        t.respuesta = g.respuesta;
        t.estado = kListo;
        t.fecPregunta = c.creacion;
        t.fecRespuesta = cuando;
        t.guion = &g;
        c.turnos.append(t.id);
    }
}

ChatDePrueba::Conversacion &ChatDePrueba::nueva(const QString &usuario, const QString &titulo,
                                                const QDateTime &cuando)
{
    // Takes the next conversation id; creation and last activity both start at the given time.
    Conversacion &c = conversaciones_[siguienteConversacion_];
    c.id = siguienteConversacion_++;
    c.usuario = usuario;
    c.titulo = titulo;
    c.creacion = c.actividad = cuando;
    return c;
}

QList<const ChatDePrueba::Conversacion *> ChatDePrueba::conversacionesDe(const QString &usuario)
{
    // Seeds the user first, then lists only that user's conversations, latest activity first; ties
    // keep the container's order.
    sembrar(usuario);
    QList<const Conversacion *> r;
    for (const Conversacion &c : std::as_const(conversaciones_))
        if (c.usuario == usuario)
            r.append(&c);
    std::stable_sort(r.begin(), r.end(),
                     [](const Conversacion *a, const Conversacion *b) { return a->actividad > b->actividad; });
    return r;
}

ChatDePrueba::Conversacion *ChatDePrueba::conversacion(const QString &usuario, qint64 id)
{
    sembrar(usuario);
    const auto it = conversaciones_.find(id);
    // A conversation of another user reads as absent, the same as a missing id.
    return it != conversaciones_.end() && it->usuario == usuario ? &*it : nullptr;
}

ChatDePrueba::Turno *ChatDePrueba::turno(const QString &usuario, qint64 idConversacion, qint64 idTurno)
{
    const Conversacion *c = conversacion(usuario, idConversacion);
    // A turn id is honoured only if it belongs to that conversation of that user.
    if (!c || !c->turnos.contains(idTurno))
        return nullptr;
    return &turnos_[idTurno];
}

std::pair<qint64, qint64> ChatDePrueba::preguntar(const QString &usuario, Conversacion *c,
                                                  const QString &pregunta)
{
    const QDateTime ahora = QDateTime::currentDateTime();
    // With no conversation a new one is opened, titled from the question. The turn starts queued
    // with the script chosen for the question, and that script's batches are copied into it.
    if (!c)
        c = &nueva(usuario, tituloDe(pregunta), ahora);
    c->actividad = ahora;

    Turno &t = turnos_[siguienteTurno_];
    t.id = siguienteTurno_++;
    t.idConversacion = c->id;
    t.pregunta = pregunta;
    t.estado = kCola;
    t.fecPregunta = ahora;
    t.guion = &GuionDelChat::para(pregunta);
    t.lotes = t.guion->lotes();
    c->turnos.append(t.id);

    // The first batch goes out at once; the rest follow at the pace of the demo.
    t.escritor = new QTimer(this);
    const qint64 id = t.id;
    // The timer captures the id, not the turn, and looks the turn up again at each tick.
    connect(t.escritor, &QTimer::timeout, this, [this, id] { escribirLote(id); });
    t.escritor->start(RitmoDelChat::actual().loteMs);
    escribirLote(id);
    return {c->id, t.id};
}

void ChatDePrueba::escribirLote(qint64 idTurno)
{
    Turno &t = turnos_[idTurno];
    // Ticks after the turn has ended or run out of batches do nothing.
    if (!t.enCurso() || t.siguienteLote >= t.lotes.size())
        return;
    const QList<EventoDelGuion> &lote = t.lotes[t.siguienteLote++];
    // Whether text had been written before this batch, so the batch that brings the first text can
    // be recognized.
    const bool empezado = t.primerTexto != 0;
    for (const auto &[tipo, contenido] : lote)
        anotar(t, tipo, contenido);
    // With holding on, the batch that brings the first text of a still-running answer holds the
    // turn: its timer stops until soltar resumes it.
    if (sostener_ && !empezado && t.primerTexto && t.enCurso()) {
        t.sostenido = true;
        t.escritor->stop();
    }
    // An empty batch wakes no poll.
    if (!lote.isEmpty())
        entregar(idTurno);
}

void ChatDePrueba::soltar()
{
    // Resumes every held turn, writing its next batch straight away.
    for (Turno &t : turnos_) {
        if (!t.sostenido)
            continue;
        t.sostenido = false;
        t.cortesHechos = t.guion->cortes; // the connection comes back with it
        if (t.escritor) {
            t.escritor->start(RitmoDelChat::actual().loteMs);
            escribirLote(t.id);
        }
    }
}

void ChatDePrueba::anotar(Turno &t, const QString &tipo, const std::optional<QString> &contenido)
{
    const qint64 lugar = t.eventos.size() + 1;
    // Each event's number is its 1-based place times the step, counted from the first number, and
    // one step further from the gap on. Example: first number 1, step 1 and gap at 3 give places 1
    // to 4 the numbers 1, 2, 4 and 5.
    qint64 n = desvios_.primerNumero + (lugar - 1) * desvios_.paso;
    if (desvios_.falta != 0 && n >= desvios_.falta)
        n += desvios_.paso;
    const qint64 tras = lugar - desvios_.numeroAbsurdo; // how far past the first absurd number
    // The absurdos events from place numeroAbsurdo on are sent with numbers ending at the largest
    // qint64. With two from place 5, place 5 sends max − 1 and place 6 sends max, while t.numeros
    // keeps the ordinary n.
    const bool absurdo = desvios_.numeroAbsurdo != 0 && tras >= 0 && tras < desvios_.absurdos;
    ObjetoJson evento {{"n", absurdo ? std::numeric_limits<qint64>::max() - (desvios_.absurdos - 1 - tras) : n},
                       {"tipo", tipo}};
    if (contenido)
        evento.poner(QStringLiteral("contenido"), *contenido);
    // Event dates are UTC, unlike the local dates written by fecha().
    evento.poner(QStringLiteral("fecha"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    t.eventos.append(evento.serializar());
    t.numeros.append(n);

    // Text and progress events mark the turn running, "limpiar" empties the answer so far, and the
    // three closing types end the turn with their state. The first text's number is what cuts and
    // holding wait for.
    if (tipo == u"texto") {
        t.estado = kCurso;
        if (!t.primerTexto)
            t.primerTexto = n;
        t.respuesta += contenido.value_or(QString());
    } else if (tipo == u"limpiar") {
        t.respuesta.clear();
    } else if (tipo == u"atiende" || tipo == u"paso") {
        t.estado = kCurso;
    } else if (tipo == u"fin") {
        terminar(t, kListo);
    } else if (tipo == u"detenido") {
        terminar(t, kDetenido);
    } else if (tipo == u"error") {
        terminar(t, kFallo);
    }
}

void ChatDePrueba::terminar(Turno &t, const QString &estado)
{
    // Stops and releases the writer timer, and makes the answer time the conversation's last
    // activity.
    t.estado = estado;
    t.sostenido = false;
    t.fecRespuesta = QDateTime::currentDateTime();
    if (t.escritor) {
        t.escritor->stop();
        t.escritor->deleteLater();
    }
    if (auto it = conversaciones_.find(t.idConversacion); it != conversaciones_.end())
        it->actividad = *t.fecRespuesta;
}

bool ChatDePrueba::detener(Turno &t)
{
    // Refused for a turn no longer running or when stopping is set to be refused. Otherwise the
    // stop event ends the turn and is passed to waiting polls.
    if (!t.enCurso() || desvios_.rehusaDetener)
        return false;
    anotar(t, QStringLiteral("detenido"), std::nullopt);
    entregar(t.id);
    return true;
}

void ChatDePrueba::borrar(const QString &usuario, qint64 idConversacion)
{
    const Conversacion *c = conversacion(usuario, idConversacion);
    if (!c)
        return;
    // Each turn is removed before entregar runs for it, so its waiting polls are answered with an
    // empty body. The conversation goes last because c points into it.
    for (qint64 id : c->turnos) {
        if (turnos_[id].escritor)
            turnos_[id].escritor->deleteLater();
        turnos_.remove(id);
        entregar(id);
    }
    conversaciones_.remove(idConversacion);
}

QByteArray ChatDePrueba::eventosDesde(Turno &t, qint64 desde)
{
    // Where the events after a number start; an absurd number goes where its event stands.
    const auto tras = [&t](qint64 numero) {
        // Index of the first event numbered above `numero`; this relies on t.numeros being
        // ascending, as it is with a positive step.
        return std::upper_bound(t.numeros.cbegin(), t.numeros.cend(), numero) - t.numeros.cbegin();
    };
    // A connection still to drop drops once the client has the answer's first text: a
    // poll that reaches it stops there, so that the next one meets the cut however far
    // the answer has been written meanwhile.
    qsizetype hasta = t.eventos.size();
    if (t.corteDebido() && desde < t.primerTexto)
        hasta = tras(t.primerTexto);
    QByteArray cuerpo;
    for (qsizetype i = tras(desde); i < hasta; ++i)
        for (int vez = i + 1 == desvios_.repetido ? 2 : 1; vez > 0; --vez) {
            cuerpo += "data: " + t.eventos[i] + "\n\n";
            ++t.enviados;
        }
    return cuerpo;
}

// Whether this poll meets the script's dropped connection: once the client has the
// answer's first text, polls fail a given number of times, or while the turn is held.
bool ChatDePrueba::cortado(Turno &t, qint64 desde)
{
    if (!t.corteDebido() || desde < t.primerTexto)
        return false;
    // While the turn is held, the poll fails without using up one of the script's cuts.
    if (!t.sostenido)
        ++t.cortesHechos;
    return true;
}

void ChatDePrueba::eventos(Turno &t, qint64 pedido, const Responder &responder)
{
    // With ignoraDesde every poll is answered from the beginning, whatever number the client sent.
    const qint64 desde = desvios_.ignoraDesde ? 0 : pedido;
    if (cortado(t, desde))
        return responder(Respuesta::vacia(503));
    const QByteArray cuerpo = eventosDesde(t, desde);
    // The poll is answered at once when there is something to send, when the turn is over, or when
    // empty answers must not wait.
    if (!cuerpo.isEmpty() || !t.enCurso() || desvios_.vaciosAlInstante)
        return responder(respuestaDeEventos(cuerpo));
    // Nothing new yet: the poll waits for the next batch, or answers empty in a while.
    const int id = siguienteEspera_++;
    esperas_.append({id, t.id, desde, responder});
    // If entregar answered this poll first, its id is gone and the timeout does nothing.
    QTimer::singleShot(RitmoDelChat::actual().esperaMs, this, [this, id] {
        for (qsizetype i = 0; i < esperas_.size(); ++i) {
            if (esperas_[i].id == id) {
                esperas_.takeAt(i).responder(respuestaDeEventos({}));
                return;
            }
        }
    });
}

void ChatDePrueba::entregar(qint64 idTurno)
{
    // Answers every waiting poll of the turn, each from its own number; a removed turn answers
    // them empty. takeAt shifts the list, so i advances only past other turns' polls.
    const auto t = turnos_.find(idTurno);
    for (qsizetype i = 0; i < esperas_.size();) {
        if (esperas_[i].turno != idTurno) {
            ++i;
            continue;
        }
        const Espera e = esperas_.takeAt(i);
        e.responder(respuestaDeEventos(t == turnos_.end() ? QByteArray() : eventosDesde(*t, e.desde)));
    }
}

ValorJson ChatDePrueba::filaJson(const Conversacion &c) const
{
    bool enCurso = false;
    // A conversation is running while any of its turns is.
    for (qint64 id : c.turnos)
        enCurso = enCurso || turno(id).enCurso();
    return ObjetoJson {{"IdConversacion", c.id},   {"Titulo", c.titulo},
                       {"FecCreacion", fecha(c.creacion)}, {"FecActividad", fecha(c.actividad)},
                       {"EnCurso", enCurso},       {"Fijada", c.fijada},
                       {"SinLeer", c.sinLeer}};
}

ValorJson ChatDePrueba::comoJson(const Conversacion &c) const
{
    QList<ValorJson> turnos, referencias;
    for (qint64 id : c.turnos) {
        const Turno &t = turno(id);
        // Informe is sent only for a finished answer; stopped or failed turns get null.
        const bool listo = t.estado == kListo;
        turnos.append(ObjetoJson {{"IdConversacionTurno", t.id},
                                  {"Pregunta", t.pregunta},
                                  {"Respuesta", t.respuesta},
                                  {"Estado", t.estado},
                                  {"FecPregunta", fecha(t.fecPregunta)},
                                  {"FecRespuesta", t.fecRespuesta ? ValorJson(fecha(*t.fecRespuesta)) : ValorJson()},
                                  {"Informe", listo ? ValorJson(t.guion->informe) : ValorJson()}});
        // What the assistant read and verified is kept only for an answer it finished.
        if (!listo)
            continue;
        for (const auto &[tipo, contenido] : t.guion->lecturas)
            referencias.append(ObjetoJson {{"IdConversacionTurno", t.id}, {"Tipo", tipo}, {"Contenido", contenido}});
        if (t.guion->enlaces)
            referencias.append(
                ObjetoJson {{"IdConversacionTurno", t.id}, {"Tipo", "enlaces"}, {"Contenido", *t.guion->enlaces}});
    }
    return ObjetoJson {{"Cabecera", ObjetoJson {{"IdConversacion", c.id},
                                                {"Titulo", c.titulo},
                                                {"FecCreacion", fecha(c.creacion)},
                                                {"FecActividad", fecha(c.actividad)},
                                                {"Fijada", c.fijada}}},
                       {"Turnos", turnos},
                       {"Referencias", referencias}};
}
