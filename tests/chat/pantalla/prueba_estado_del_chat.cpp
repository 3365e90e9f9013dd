#include "app_quira/pantallas/chat/pantalla/estado_del_chat.h"
#include "app_quira/pantallas/chat/permiso_de_ia.h"
#include "app_services/runtime/errores.h"
#include "servicio/chat_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <limits>
#include <memory>

using buscar::esperarQue;

Q_DECLARE_METATYPE(ChatDePrueba::Desvios)

namespace {

const Chat kChat;
const QString kDespido = QStringLiteral("¿Qué indemnización corresponde por un despido intempestivo?");

QString rutaDeEventos(qint64 c, qint64 t)
{
    return QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/eventos").arg(c).arg(t);
}

QStringList idsDe(const QList<ChatMensaje> &mensajes)
{
    QStringList ids;
    for (const ChatMensaje &m : mensajes)
        ids.append(m.id());
    return ids;
}

} // namespace

// The chat screen's state and operations, driven against the stand-in assistant.
class PruebaEstadoDelChat : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<ChatPageState> estado_;
    RitmoDelChat ritmo_;
    int permisos_ = 0;    // times the consent was asked for
    int darHasta_ = 1000; // the consent is given the first this many times
    bool retenerPermiso_ = false; // the consent waits for `decidirPermiso`, as its sheet waits for the lawyer

    ServicioDePrueba &servicio() { return entorno_->servicio; }
    ChatDePrueba &asistente() { return *servicio().findChild<ChatDePrueba *>(); }
    ChatPageState &estado() { return *estado_; }

    QList<Peticion> polls(qint64 c, qint64 t) { return servicio().peticionesA(rutaDeEventos(c, t)); }
    static qint64 desdeDe(const Peticion &p) { return p.parametro(QStringLiteral("desde")).value_or(QString()).toLongLong(); }

    // Runs until the screen is idle again (the turn ended and was read again).
    bool hastaQueTermine() { return esperarQue([this] { return !estado().ocupado(); }, 20000); }

    // From the turn's first poll on, poll number k meets the body `cuerpo` gives for it
    // (none: the stand-in's own answer); `c` and `t` name the turn followed.
    void servirSondeos(qint64 &c, qint64 &t, std::function<std::optional<QByteArray>(qsizetype)> cuerpo)
    {
        connect(&estado(), &ChatPageState::cambio, this, [this, &c, &t, cuerpo, servidos = qsizetype(0)]() mutable {
            if (!estado().turnoEnCurso())
                return;
            std::tie(c, t) = *estado().turnoEnCurso();
            if (polls(c, t).size() != servidos)
                return; // the next poll has its body already
            if (const std::optional<QByteArray> b = cuerpo(servidos++))
                servicio().programar(rutaDeEventos(c, t), Percance::conCuerpo(*b));
        });
    }

    // Runs the event loop until the turn has been polled `n` times. QTest::qWaitFor naps
    // 10 ms between its rounds, which would space the polls themselves.
    bool hastaQueSondee(qint64 c, qint64 t, qsizetype n)
    {
        QEventLoop bucle;
        const auto mirar = [&] {
            if (polls(c, t).size() >= n)
                bucle.quit();
        };
        connect(&estado(), &ChatPageState::cambio, &bucle, mirar);
        QTimer::singleShot(10000, &bucle, &QEventLoop::quit);
        QTimer::singleShot(0, &bucle, mirar);
        bucle.exec();
        return polls(c, t).size() >= n;
    }

    // The place of the last event of the batch where the held assistant stops: that of
    // its first text.
    static qint64 ultimoSostenido()
    {
        qint64 n = 0;
        for (const QList<EventoDelGuion> &lote : GuionDelChat::para(kDespido).lotes()) {
            n += lote.size();
            if (std::any_of(lote.begin(), lote.end(), [](const EventoDelGuion &e) { return e.first == u"texto"; }))
                break;
        }
        return n;
    }

    std::pair<qint64, qint64> preguntarYSeguir(const QString &pregunta)
    {
        Errores::avisar(estado().enviar(pregunta));
        if (!esperarQue([this] { return estado().turnoEnCurso().has_value(); }))
            return {0, 0};
        return *estado().turnoEnCurso();
    }

signals:
    void decidirPermiso(bool dado);

private slots:
    void init()
    {
        ritmo_ = RitmoDelChat::actual();
        RitmoDelChat::actual() = {.loteMs = 3, .esperaMs = 40};
        entorno_ = std::make_unique<Entorno>();
        Plazos::actuales().reintentoDelChat = std::chrono::milliseconds(20);
        Session::current().authToken = servicio().emitirToken({QStringLiteral("ana.torres"), 11});
        Session::current().organization.id = 11;
        QCOMPARE(esperar(kChat.guardarPermiso(true)), true);
        permisos_ = 0;
        darHasta_ = 1000;
        retenerPermiso_ = false;
        estado_ = std::make_unique<ChatPageState>(
            kChat,
            [this]() -> QCoro::Task<bool> {
                const bool dar = ++permisos_ <= darHasta_;
                if (retenerPermiso_)
                    co_return co_await qCoro(this, &PruebaEstadoDelChat::decidirPermiso);
                co_return dar;
            },
            []() -> QCoro::Task<> { co_return; });
    }
    void cleanup()
    {
        estado_.reset();
        entorno_.reset();
        RitmoDelChat::actual() = ritmo_;
    }

    // A whole turn: the pending question, its acceptance, the events, the end and the
    // conversation read again, with what went to the service.
    void unTurnoEntero()
    {
        QList<bool> ocupado;
        QStringList primeros;
        connect(&estado(), &ChatPageState::cambio, this, [&] {
            ocupado.append(estado().ocupado());
            if (primeros.isEmpty() && !estado().mensajes().isEmpty())
                primeros = idsDe(estado().mensajes());
        });
        estado().setCampo(QStringLiteral("  ") + kDespido + QStringLiteral("  "));
        Errores::avisar(estado().enviar());
        QVERIFY(esperarQue([&] { return !primeros.isEmpty(); }));
        QCOMPARE(primeros, QStringList {QStringLiteral("mio-0")});
        QCOMPARE(estado().campo(), QString()); // the composer is cleared
        QVERIFY(hastaQueTermine());

        const QList<Peticion> preguntas = servicio().peticionesA(QStringLiteral("/api/chat/consultas"));
        QCOMPARE(preguntas.size(), 1);
        QCOMPARE(preguntas[0].cuerpo, QByteArray(R"({"IdConversacion":null,"Pregunta":")") + kDespido.toUtf8() + "\"}");
        const qint64 c = *estado().idConversacion();
        const ChatDePrueba::Conversacion *conv = asistente().conversacion(QStringLiteral("ana.torres"), c);
        QVERIFY(conv);
        const qint64 t = conv->turnos.first();
        const auto pedidos = polls(c, t);
        QVERIFY(pedidos.size() >= 2);
        QCOMPARE(desdeDe(pedidos.first()), 0);
        for (qsizetype i = 1; i < pedidos.size(); ++i)
            QVERIFY(desdeDe(pedidos[i]) > desdeDe(pedidos[i - 1]));
        // Read again at the end: the bubbles are the service's own.
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/chat/conversaciones/%1").arg(c)).size(), 1);
        QCOMPARE(idsDe(estado().mensajes()),
                 (QStringList {chat::idDelMensaje(u"p", c, t), chat::idDelMensaje(u"r", c, t)}));
        const ChatMensaje &r = estado().mensajes()[1];
        QCOMPARE(r.estado(), EstadoDelTurno::listo);
        QCOMPARE(r.texto(), asistente().turno(t).respuesta);
        QVERIFY(r.enlaces());
        QVERIFY(!estado().turnoEnCurso());
        QVERIFY(!estado().reconectando());
        QVERIFY(ocupado.contains(true));
        // The history was read again: the header shows the title the service gave it.
        QVERIFY(esperarQue([&] { return estado().titulo() == conv->titulo; }));
        QCOMPARE(estado().tituloAbierto(), conv->titulo);

        // The next question goes to the same conversation.
        preguntarYSeguir(QStringLiteral("¿Y por desahucio?"));
        QVERIFY(hastaQueTermine());
        const QList<Peticion> despues = servicio().peticionesA(QStringLiteral("/api/chat/consultas"));
        QCOMPARE(despues.last().cuerpo,
                 QByteArray(R"({"IdConversacion":)") + QByteArray::number(c) + R"(,"Pregunta":"¿Y por desahucio?"})");
        QCOMPARE(estado().mensajes().size(), 4);
    }

    void unaPreguntaVaciaNoHaceNada()
    {
        esperar(estado().enviar(QStringLiteral("   ")));
        QCOMPARE(permisos_, 0);
        QVERIFY(estado().mensajes().isEmpty());
        QVERIFY(servicio().peticionesA(QStringLiteral("/api/chat/consultas")).isEmpty());
    }

    void rechazos_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("acceso");
        QTest::newRow("500 sin mensaje") << 500 << QByteArray()
                                         << QStringLiteral("El chat de Quira no está disponible en este momento.") << false;
        QTest::newRow("403 acceso") << 403 << Respuesta::conError(QStringLiteral("Tu plan no incluye el asistente."), 403).cuerpo
                                    << QStringLiteral("Tu plan no incluye el asistente.") << true;
    }
    void rechazos()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, texto);
        QFETCH(bool, acceso);
        Percance p = Percance::conEstado(status);
        p.cuerpo = cuerpo;
        servicio().programar(QStringLiteral("/api/chat/consultas"), p);
        estado().setCampo(kDespido);
        esperar(estado().enviar());
        QCOMPARE(idsDe(estado().mensajes()), (QStringList {QStringLiteral("mio-0"), QStringLiteral("no-1")}));
        const ChatMensaje &no = estado().mensajes()[1];
        QCOMPARE(no.texto(), texto);
        QCOMPARE(no.quien(), ChatQuien::quira);
        QCOMPARE(no.estado(), acceso ? EstadoDelTurno::acceso : EstadoDelTurno::fallo);
        QCOMPARE(estado().bloqueado(), acceso);
        QVERIFY(!estado().ocupado());
        QCOMPARE(estado().mensajes()[0].texto(), kDespido);
        QCOMPARE(estado().campo(), QString());
        // A new conversation clears the refusal, and questions can go again.
        estado().nueva();
        QVERIFY(!estado().bloqueado());
    }

    // The service holds no consent: it is forgotten and asked for again; declined, the
    // question goes back to the composer and nothing is shown.
    void sinPermisoEnElServicio()
    {
        asistente().setPermiso(QStringLiteral("ana.torres"), false);
        darHasta_ = 1; // the second ask is declined
        estado().setCampo(kDespido);
        esperar(estado().enviar());
        QCOMPARE(permisos_, 2);
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/chat/consultas")).size(), 1);
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/chat/permiso")).last().metodo, QByteArray("GET"));
        QVERIFY(estado().mensajes().isEmpty());
        QCOMPARE(estado().campo(), kDespido);
        QVERIFY(!estado().ocupado());
    }

    // Three failed polls in a row: the reconnect line throughout, then the poll goes on
    // from where the first failed one asked.
    void tresSondeosFallidos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::newRow("500") << Percance::conEstado(500);
        QTest::newRow("corte") << Percance::corte();
        QTest::newRow("sin respuesta") << Percance::retraso(5000);
    }
    void tresSondeosFallidos()
    {
        QFETCH(Percance, percance);
        RitmoDelChat::actual().loteMs = 30;
        bool programado = false;
        qsizetype antes = 0;
        QList<bool> reconectando;
        qint64 c = 0, t = 0;
        // Once the answer has some text, the next three polls fail.
        connect(&estado(), &ChatPageState::cambio, this, [&] {
            if (!estado().turnoEnCurso())
                return;
            std::tie(c, t) = *estado().turnoEnCurso();
            if (programado) {
                reconectando.append(estado().reconectando());
                return;
            }
            if (estado().mensajes().last().texto().isEmpty())
                return;
            programado = true;
            antes = polls(c, t).size();
            Plazos::actuales().peticion = std::chrono::milliseconds(1000);
            servicio().programar(rutaDeEventos(c, t), percance, 3);
        });
        Errores::avisar(estado().enviar(kDespido));
        QVERIFY(esperarQue([&] { return programado; }));
        QVERIFY(hastaQueTermine());

        const auto pedidos = polls(c, t);
        QVERIFY(pedidos.size() > antes + 3);
        for (qsizetype k = 1; k <= 3; ++k)
            QCOMPARE(desdeDe(pedidos[antes + k]), desdeDe(pedidos[antes]));
        QVERIFY(desdeDe(pedidos[antes]) > 0);
        QVERIFY(reconectando.startsWith(true));
        QVERIFY(!estado().reconectando());
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::listo);
        QCOMPARE(estado().mensajes().last().texto(), asistente().turno(t).respuesta);
    }

    // A batch holding "fin" in its middle is applied to its end; no other poll follows.
    void unLoteConFinEnMedio()
    {
        RitmoDelChat::actual().loteMs = 100000; // the assistant writes its first batch only
        qint64 c = 0, t = 0;
        connect(&estado(), &ChatPageState::cambio, this, [&] {
            if (estado().turnoEnCurso())
                std::tie(c, t) = *estado().turnoEnCurso();
        });
        Errores::avisar(estado().enviar(kDespido));
        QVERIFY(esperarQue([&] { return c != 0; }));
        // The next poll gets this batch, with a kind no bubble knows; the conversation
        // read at the end fails, so the bubble stays as the events left it.
        servicio().programar(rutaDeEventos(c, t),
                             Percance::conCuerpo("data: {\"n\":7,\"tipo\":\"texto\",\"contenido\":\"Uno\"}\n\n"
                                                 "data: {\"n\":8,\"tipo\":\"fin\"}\n\n"
                                                 "data: {\"n\":9,\"tipo\":\"texto\",\"contenido\":\" y dos\"}\n\n"
                                                 "data: {\"n\":10,\"tipo\":\"rareza\"}\n\n"));
        servicio().programar(QStringLiteral("/api/chat/conversaciones/%1").arg(c), Percance::conEstado(500));
        QVERIFY(hastaQueTermine());
        const qsizetype hechos = polls(c, t).size();
        const ChatMensaje &r = estado().mensajes().last();
        QVERIFY(r.texto().endsWith(u"Uno y dos"));
        QCOMPARE(r.estado(), EstadoDelTurno::curso); // as the events left it
        QVERIFY(!estado().turnoEnCurso());
        QCOMPARE(estado().mensajes().size(), 2);
        QTest::qWait(100);
        QCOMPARE(polls(c, t).size(), hechos);
    }

    // Events with a bad number: a fraction and a negative number are malformed lines,
    // skipped; a number far ahead, last of its batch, does not move the next poll's
    // cursor, and the next event is still applied.
    void numerosMalos()
    {
        RitmoDelChat::actual().loteMs = 100000; // the assistant writes its first batch only
        const QList<QByteArray> cuerpos {
            "data: {\"n\":1.5,\"tipo\":\"texto\",\"contenido\":\"Rumor\"}\n\n"
            "data: {\"n\":1,\"tipo\":\"texto\",\"contenido\":\"Hola\"}\n\n"
            "data: {\"n\":9223372036854775807,\"tipo\":\"texto\",\"contenido\":\" Grande\"}\n\n",
            "data: {\"n\":2,\"tipo\":\"texto\",\"contenido\":\" mundo\"}\n\n"
            "data: {\"n\":-4,\"tipo\":\"texto\",\"contenido\":\" eco\"}\n\n",
            "data: {\"n\":3,\"tipo\":\"fin\"}\n\n"};
        qint64 c = 0, t = 0;
        servirSondeos(c, t, [&](qsizetype k) -> std::optional<QByteArray> {
            // The conversation read at the end fails: the bubble stays as the events left it.
            if (k == 0)
                servicio().programar(QStringLiteral("/api/chat/conversaciones/%1").arg(c), Percance::conEstado(500));
            return k < cuerpos.size() ? std::optional(cuerpos[k]) : std::nullopt;
        });
        Errores::avisar(estado().enviar(kDespido));
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().texto(), QStringLiteral("Hola Grande mundo"));
        QList<qint64> desdes;
        for (const Peticion &p : polls(c, t))
            desdes.append(desdeDe(p));
        QCOMPARE(desdes, (QList<qint64> {0, 1, 2}));
    }

    // However the service numbers a turn's events (from a sequence several turns share,
    // leaving a number out, every third), each goes out once and nothing is written to
    // the log; an absurd number, two in a row, or a line sent twice cost one line for the
    // turn, and the answer arrives whole, each piece once.
    void numeraciones_data()
    {
        QTest::addColumn<ChatDePrueba::Desvios>("desvios");
        QTest::addColumn<int>("lineas");
        // The last event of the batch the held assistant stops at: polled again while held,
        // an absurd number there is sent again.
        const qint64 alFinal = ultimoSostenido();
        QTest::newRow("1, 2, 3") << ChatDePrueba::Desvios {} << 0;
        QTest::newRow("desde 1001") << ChatDePrueba::Desvios {.primerNumero = 1001} << 0;
        QTest::newRow("falta un numero") << ChatDePrueba::Desvios {.falta = 4} << 0;
        QTest::newRow("cada tres") << ChatDePrueba::Desvios {.primerNumero = 3, .paso = 3} << 0;
        QTest::newRow("un absurdo") << ChatDePrueba::Desvios {.numeroAbsurdo = alFinal} << 1;
        QTest::newRow("dos absurdos seguidos")
            << ChatDePrueba::Desvios {.numeroAbsurdo = alFinal - 1, .absurdos = 2} << 1;
        QTest::newRow("linea repetida") << ChatDePrueba::Desvios {.repetido = alFinal} << 1;
    }
    void numeraciones()
    {
        QFETCH(ChatDePrueba::Desvios, desvios);
        static int lineas = 0;
        static QtMessageHandler previo = nullptr;
        lineas = 0;
        previo = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &donde, const QString &texto) {
            if (texto.startsWith(QLatin1String("[app] chat:")))
                ++lineas;
            else
                previo(tipo, donde, texto);
        });
        asistente().setDesvios(desvios);
        asistente().setSostener(true); // until the final read is made to fail
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        const ChatDePrueba::Turno &turno = asistente().turno(t);
        // The conversation read at the end fails: the bubble stays as the events left it.
        servicio().programar(QStringLiteral("/api/chat/conversaciones/%1").arg(c), Percance::conEstado(500));
        QVERIFY(esperarQue([&] { return turno.sostenido; }));
        QVERIFY(hastaQueSondee(c, t, polls(c, t).size() + 3));
        asistente().soltar();
        const bool termino = hastaQueTermine();
        qInstallMessageHandler(previo);
        QVERIFY(termino);
        QVERIFY(turno.eventos.size() > 6);
        QCOMPARE(estado().mensajes().last().texto(), turno.respuesta);
        QTEST(lineas, "lineas");
        // What went out past each event once: an absurd number is sent again with each
        // later poll, as the cursor stays before it; a repeated line once more.
        const qsizetype deMas = turno.enviados - turno.eventos.size();
        const qsizetype permitido = desvios.numeroAbsurdo ? desvios.absurdos * polls(c, t).size() : desvios.repetido ? 1 : 0;
        QVERIFY2(deMas >= 0 && deMas <= permitido,
                 qPrintable(QStringLiteral("%1 events sent for %2").arg(turno.enviados).arg(turno.eventos.size())));
    }

    // An event numbered 2^63 - 1 at the end of the batch the assistant stops at a while:
    // alone, from a service that answers only after `desde` and from one that ignores
    // it; its line sent twice; or two absurd numbers in a row. Held, the follow asks a
    // few times, not again and again; released, the later events arrive, none is applied
    // twice, and the turn ends.
    void unNumeroAbsurdo_data()
    {
        QTest::addColumn<bool>("ignoraDesde");
        QTest::addColumn<bool>("repetido");
        QTest::addColumn<int>("absurdos");
        QTest::newRow("responde tras desde") << false << false << 1;
        QTest::newRow("ignora desde") << true << false << 1;
        QTest::newRow("linea repetida") << false << true << 1;
        QTest::newRow("dos seguidos") << false << false << 2;
    }
    void unNumeroAbsurdo()
    {
        QFETCH(bool, ignoraDesde);
        QFETCH(bool, repetido);
        QFETCH(int, absurdos);
        constexpr qint64 kAbsurdo = std::numeric_limits<qint64>::max();
        Plazos::actuales().pausaDelChat = std::chrono::milliseconds(10);
        Plazos::actuales().pausaMaximaDelChat = std::chrono::milliseconds(80);
        // Held, the assistant stops after the batch of its first text.
        const qint64 alFinal = ultimoSostenido();
        asistente().setSostener(true);
        asistente().setDesvios({.ignoraDesde = ignoraDesde,
                                .numeroAbsurdo = alFinal - absurdos + 1,
                                .absurdos = absurdos,
                                .repetido = repetido ? alFinal : 0});
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        // The conversation read at the end fails: the bubble stays as the events left it.
        servicio().programar(QStringLiteral("/api/chat/conversaciones/%1").arg(c), Percance::conEstado(500));
        const ChatDePrueba::Turno &turno = asistente().turno(t);
        QVERIFY(esperarQue([&] { return turno.sostenido && estado().mensajes().last().texto() == turno.respuesta; }));

        QElapsedTimer reloj;
        reloj.start();
        const qsizetype antes = polls(c, t).size();
        QVERIFY(hastaQueSondee(c, t, antes + 6));
        QVERIFY2(reloj.elapsed() >= 0.9 * (10 + 20 + 40 + 80), qPrintable(QString::number(reloj.elapsed())));

        asistente().soltar();
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().texto(), turno.respuesta);
        for (const Peticion &p : polls(c, t))
            QVERIFY(desdeDe(p) < kAbsurdo);
    }

    // A service that answers a poll with nothing new at once, empty, rather than holding
    // it: between such polls the follow waits a pause that grows, and the turn still
    // arrives whole.
    void vaciosAlInstante()
    {
        RitmoDelChat::actual().loteMs = 100000; // the assistant writes its first batch only
        Plazos::actuales().pausaDelChat = std::chrono::milliseconds(10);
        Plazos::actuales().pausaMaximaDelChat = std::chrono::milliseconds(80);
        asistente().setDesvios({.vaciosAlInstante = true});
        QElapsedTimer reloj;
        reloj.start();
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        // The first poll brings the first batch; the next seven nothing, with pauses of
        // 10, 20, 40, 80, 80 and 80 ms between them.
        QVERIFY(hastaQueSondee(c, t, 8));
        QVERIFY2(reloj.elapsed() >= 0.9 * (10 + 20 + 40 + 80 + 80 + 80), qPrintable(QString::number(reloj.elapsed())));
        ChatDePrueba::Turno &turno = *asistente().turno(QStringLiteral("ana.torres"), c, t);
        turno.escritor->start(3);
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().texto(), turno.respuesta);
    }

    // An empty poll is held a while by the service: following a slow turn makes few polls.
    void sinPausaNoInunda()
    {
        RitmoDelChat::actual() = {.loteMs = 150, .esperaMs = 40};
        QElapsedTimer reloj;
        reloj.start();
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        QVERIFY(hastaQueTermine());
        const qint64 ms = reloj.elapsed();
        const qsizetype lotes = asistente().turno(t).lotes.size();
        // A poll either brings a batch or is held for an empty answer of its own.
        QVERIFY2(polls(c, t).size() <= lotes + ms / 40 + 2,
                 qPrintable(QStringLiteral("%1 polls in %2 ms for %3 batches").arg(polls(c, t).size()).arg(ms).arg(lotes)));
    }

    void detener()
    {
        RitmoDelChat::actual().loteMs = 40;
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(estado().puedeDetener());
        auto pedida = estado().detener();
        QVERIFY(estado().deteniendo());
        QVERIFY(!estado().puedeDetener());
        esperar(std::move(pedida));
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::detenido);
        QVERIFY(!estado().deteniendo());
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener").arg(c).arg(t)).size(), 1);
    }

    // A stop the service refuses while the follow cannot hear the turn's end (its polls
    // fail). Refused because the turn had ended: the follow ends at once, with the
    // conversation read again. Refused otherwise: the screen says so, the turn goes on
    // being followed, and the next press stops following it here, asking nothing more.
    void detenerRechazado_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<bool>("yaTerminada");
        QTest::newRow("ya había terminado") << Percance() << true;
        QTest::newRow("500") << Percance::conEstado(500) << false;
        QTest::newRow("sin respuesta") << Percance::corte() << false;
    }
    void detenerRechazado()
    {
        QFETCH(Percance, percance);
        QFETCH(bool, yaTerminada);
        asistente().setSostener(true); // the assistant stops at its first text until released
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        const ChatDePrueba::Turno &turno = asistente().turno(t);
        QVERIFY(esperarQue([&] { return turno.sostenido && !estado().mensajes().last().texto().isEmpty(); }));
        servicio().programar(rutaDeEventos(c, t), Percance::conEstado(503), 100000);
        asistente().soltar();
        QVERIFY(esperarQue([&] { return !turno.enCurso() && estado().reconectando(); }));
        const QString ruta = QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener").arg(c).arg(t);
        servicio().programar(ruta, percance, 2); // Qt sends it again once when the connection drops

        esperar(estado().detener());
        const qsizetype pedidas = servicio().peticionesA(ruta).size();
        if (yaTerminada) {
            QVERIFY(!estado().ocupado());
            QVERIFY(!estado().turnoEnCurso());
            QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::listo);
            QCOMPARE(estado().mensajes().last().texto(), turno.respuesta);
        } else {
            QVERIFY(estado().noSeDetuvo());
            QVERIFY(estado().puedeDetener());
            QVERIFY(estado().ocupado());
            const qsizetype hechos = polls(c, t).size();
            QVERIFY(esperarQue([&] { return polls(c, t).size() > hechos; })); // still followed
            esperar(estado().detener());
            QCOMPARE(servicio().peticionesA(ruta).size(), pedidas);
            QVERIFY(!estado().ocupado());
            QVERIFY(!estado().turnoEnCurso());
            QVERIFY(!estado().noSeDetuvo());
            QVERIFY(!estado().reconectando());
            QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::detenido);
        }
        // Nothing more is asked of the turn.
        const qsizetype hechos = polls(c, t).size();
        QTest::qWait(100);
        QVERIFY(polls(c, t).size() <= hechos + 1); // the poll under way, if any
    }

    // A stop refused as though the turn had ended (409) while the service goes on writing
    // it, as one that raced the stop or is wrong does: the conversation read again says
    // the turn runs, so it is followed again from its first event, as on opening the
    // conversation, never left looking finished, and the composer says the stop was not
    // done. Let be, the answer arrives whole; pressed again, the button stops waiting
    // here, asking the service nothing more, so nothing loops on a service that refuses
    // every stop and says every time the turn runs. A read again that fails is tried
    // again as a poll is, the answer reconnecting, never left cut where it stood.
    void detenerRechazadoMientrasEscribe_data()
    {
        QTest::addColumn<bool>("otraVez");
        QTest::addColumn<int>("lecturasFallidas");
        QTest::newRow("hasta el final") << false << 0;
        QTest::newRow("pulsado otra vez") << true << 0;
        QTest::newRow("relectura fallida") << false << 1;
        QTest::newRow("relectura fallida tres veces") << false << 3;
    }
    void detenerRechazadoMientrasEscribe()
    {
        QFETCH(bool, otraVez);
        QFETCH(int, lecturasFallidas);
        asistente().setSostener(true); // the assistant stops at its first text until released
        asistente().setDesvios({.rehusaDetener = true});
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        const ChatDePrueba::Turno &turno = asistente().turno(t);
        const QString r = chat::idDelMensaje(u"r", c, t);
        QVERIFY(esperarQue([&] { return turno.sostenido && estado().mensajes().last().texto() == turno.respuesta; }));
        const QString ruta = QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener").arg(c).arg(t);
        const QString conversacion = QStringLiteral("/api/chat/conversaciones/%1").arg(c);
        if (lecturasFallidas)
            servicio().programar(conversacion, Percance::conEstado(500), lecturasFallidas);
        bool reconecto = false;
        connect(&estado(), &ChatPageState::cambio, this, [&] {
            if (estado().reconectando()) {
                reconecto = true;
                // Said while it reads again: the stop was not done, the answer still runs.
                QVERIFY(estado().noSeDetuvo());
                QVERIFY(estado().puedeDetener());
                QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::curso);
            }
        });

        esperar(estado().detener());
        QCOMPARE(reconecto, lecturasFallidas > 0);
        QCOMPARE(servicio().peticionesA(ruta).size(), 1);
        QCOMPARE(servicio().peticionesA(conversacion).size(), 1 + lecturasFallidas);
        QVERIFY(turno.enCurso());
        QVERIFY(estado().ocupado());
        QCOMPARE(estado().turnoEnCurso(), std::pair(c, t));
        QVERIFY(estado().noSeDetuvo());
        QVERIFY(estado().puedeDetener());
        QCOMPARE(estado().mensajes().last().id(), r);
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::curso);
        // Followed again from the first event: the text so far comes back.
        QVERIFY(esperarQue([&] { return estado().mensajes().last().texto() == turno.respuesta; }));

        if (otraVez) {
            esperar(estado().detener());
            QCOMPARE(servicio().peticionesA(ruta).size(), 1);
            QVERIFY(!estado().ocupado());
            QVERIFY(!estado().turnoEnCurso());
            QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::detenido);
            const qsizetype hechos = polls(c, t).size();
            asistente().soltar();
            QTest::qWait(100);
            QVERIFY(polls(c, t).size() <= hechos + 1); // the poll under way, if any
            QCOMPARE(servicio().peticionesA(conversacion).size(), 1 + lecturasFallidas);
            return;
        }
        asistente().soltar();
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::listo);
        QCOMPARE(estado().mensajes().last().texto(), turno.respuesta);
        QVERIFY(estado().mensajes().last().enlaces());
        QCOMPARE(servicio().peticionesA(ruta).size(), 1);
    }

    // A stop refused as too late, and every read of the conversation after it fails: the
    // read is tried again at the retry's pace, not at once, with the reconnecting line
    // and the composer saying the stop was not done; pressed again, the button stops
    // waiting here and nothing more is asked.
    void detenerRechazadoYLecturasFallidas()
    {
        asistente().setSostener(true);
        asistente().setDesvios({.rehusaDetener = true});
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        const ChatDePrueba::Turno &turno = asistente().turno(t);
        QVERIFY(esperarQue([&] { return turno.sostenido && estado().mensajes().last().texto() == turno.respuesta; }));
        const QString conversacion = QStringLiteral("/api/chat/conversaciones/%1").arg(c);
        servicio().programar(conversacion, Percance::conEstado(500), 1000);
        Plazos::actuales().reintentoDelChat = std::chrono::milliseconds(50);

        QElapsedTimer reloj;
        reloj.start();
        Errores::avisar(estado().detener());
        QVERIFY(esperarQue([&] { return servicio().peticionesA(conversacion).size() >= 4; }));
        const qint64 ms = reloj.elapsed();
        QVERIFY2(ms >= 0.9 * 3 * 50, qPrintable(QString::number(ms)));
        QVERIFY(estado().reconectando());
        QVERIFY(estado().noSeDetuvo());
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::curso);
        QCOMPARE(estado().mensajes().last().texto(), turno.respuesta);

        esperar(estado().detener());
        QVERIFY(!estado().ocupado());
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::detenido);
        const qsizetype lecturas = servicio().peticionesA(conversacion).size();
        QTest::qWait(200);
        QVERIFY(servicio().peticionesA(conversacion).size() <= lecturas + 1); // the read under way, if any
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/chat/conversaciones/%1/turnos/%2/detener").arg(c).arg(t)).size(), 1);
    }

    // A service that answers every poll with more steps and never ends the turn: the
    // answer keeps its latest steps, and a stop the service takes ends the polling at
    // once, though the turn's "detenido" never comes.
    void unTurnoSinFin()
    {
        RitmoDelChat::actual().loteMs = 100000; // the assistant writes its first batch only
        qint64 c = 0, t = 0;
        // Every poll meets the next twenty steps.
        servirSondeos(c, t, [](qsizetype k) -> std::optional<QByteArray> {
            QByteArray cuerpo;
            for (qsizetype n = 20 * k + 1; n <= 20 * k + 20; ++n)
                cuerpo += QStringLiteral("data: {\"n\":%1,\"tipo\":\"paso\",\"contenido\":\"Pensando %1\"}\n\n").arg(n).toUtf8();
            return cuerpo;
        });
        Errores::avisar(estado().enviar(kDespido));
        const auto numero = [](const ChatPaso &p) { return p.texto.section(u' ', 1).toInt(); };
        QVERIFY(esperarQue([&] {
            const QList<ChatPaso> &pasos = estado().mensajes().last().pasos();
            return !pasos.isEmpty() && numero(pasos.last()) >= 120;
        }));
        const QList<ChatPaso> &pasos = estado().mensajes().last().pasos();
        QCOMPARE(pasos.size(), ChatMensaje::kPasosQueGuarda);
        QCOMPARE(numero(pasos.first()), numero(pasos.last()) - ChatMensaje::kPasosQueGuarda + 1); // the latest

        esperar(estado().detener());
        const qsizetype hechos = polls(c, t).size();
        QVERIFY(hastaQueTermine());
        QVERIFY(polls(c, t).size() <= hechos + 1); // the poll under way, if any
        QCOMPARE(estado().mensajes().last().estado(), EstadoDelTurno::detenido); // as the service stored it
        QVERIFY(!estado().deteniendo());
    }

    // Ask in A, open B before A's question is taken: the screen stays on B, and A's turn
    // is neither shown nor followed (its own work goes on at the service).
    void abrirOtraMientrasSeEnvia()
    {
        RitmoDelChat::actual().loteMs = 20;
        esperar(estado().refrescarHistorial());
        QVERIFY(estado().conversaciones().size() >= 2);
        const qint64 a = estado().conversaciones()[0].idConversacion();
        const qint64 b = estado().conversaciones()[1].idConversacion();
        esperar(estado().abrir(a));
        QCOMPARE(estado().idConversacion(), a);

        servicio().programar(QStringLiteral("/api/chat/consultas"), Percance::retraso(300));
        auto enA = estado().enviar(kDespido);
        esperar(estado().abrir(b));
        QCOMPARE(estado().idConversacion(), b);
        const QStringList deB = idsDe(estado().mensajes());
        const qsizetype lecturas = servicio().peticionesA(QStringLiteral("/api/chat/conversaciones")).size();
        esperar(std::move(enA));
        // A's question was taken; the history may be read again for it.
        const ChatDePrueba::Conversacion *convA = asistente().conversacion(QStringLiteral("ana.torres"), a);
        const qint64 turnoA = convA->turnos.last();
        QVERIFY(esperarQue([&] { return !asistente().turno(turnoA).enCurso(); }));
        QVERIFY(esperarQue([&] { return servicio().peticionesA(QStringLiteral("/api/chat/conversaciones")).size() > lecturas; }));
        QTest::qWait(50);
        QCOMPARE(estado().idConversacion(), b);
        QCOMPARE(idsDe(estado().mensajes()), deB);
        QCOMPARE(estado().titulo(), asistente().conversacion(QStringLiteral("ana.torres"), b)->titulo);
        QVERIFY(!estado().ocupado());
        QVERIFY(!estado().turnoEnCurso());
        QVERIFY(polls(a, turnoA).isEmpty());
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/chat/conversaciones/%1").arg(a)).size(), 1);
    }

    // Two opens overlap: the later one is shown, whichever reply comes last.
    void dosAperturasSeSolapan()
    {
        esperar(estado().refrescarHistorial());
        const qint64 a = estado().conversaciones()[0].idConversacion();
        const qint64 b = estado().conversaciones()[1].idConversacion();
        servicio().programar(QStringLiteral("/api/chat/conversaciones/%1").arg(a), Percance::retraso(200));
        auto primera = estado().abrir(a);
        esperar(estado().abrir(b));
        esperar(std::move(primera));
        QCOMPARE(estado().idConversacion(), b);
        QCOMPARE(estado().mensajes().first().id().section(u'-', 1, 1).toLongLong(), b);
    }

    // Opening the conversation of a running turn follows it from its first event over an
    // empty answer: the text already read is written once, not twice.
    void reanudarUnTurno()
    {
        RitmoDelChat::actual().loteMs = 5;
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        ChatDePrueba::Turno &turno = *asistente().turno(QStringLiteral("ana.torres"), c, t);
        QVERIFY(esperarQue([&] { return turno.respuesta.size() > 40; }));
        turno.escritor->stop(); // the assistant pauses half-way
        const QString leido = turno.respuesta;
        estado().nueva();

        QStringList textos;
        connect(&estado(), &ChatPageState::cambio, this, [&] {
            for (const ChatMensaje &m : estado().mensajes())
                if (m.id() == chat::idDelMensaje(u"r", c, t))
                    textos.append(m.texto());
        });
        const qsizetype antes = polls(c, t).size();
        esperar(estado().abrir(c));
        QVERIFY(estado().turnoEnCurso());
        // The replay from the first event has been applied once the poll after it is out.
        // (the old loop's last poll may still come in first.)
        QVERIFY(esperarQue([&] {
            const auto p = polls(c, t);
            for (qsizetype i = antes; i < p.size(); ++i)
                if (desdeDe(p[i]) == 0)
                    return i + 1 < p.size();
            return false;
        }));
        QCOMPARE(textos.last(), leido);
        for (const QString &texto : textos)
            QVERIFY2(leido.startsWith(texto), qPrintable(texto));
        turno.escritor->start();
        QVERIFY(hastaQueTermine());
        QCOMPARE(estado().mensajes().last().texto(), turno.respuesta);
    }

    void unaPreguntaDeFueraEmpiezaOtraConversacion()
    {
        RitmoDelChat::actual().loteMs = 40;
        const auto [c, t] = preguntarYSeguir(kDespido);
        QVERIFY(c != 0);
        Valor<std::optional<QString>> deFuera;
        deFuera.poner(QStringLiteral("¿Qué es la casación?"));
        estado().deFuera(deFuera);
        QCOMPARE(deFuera.valor(), std::nullopt);
        QVERIFY(!estado().idConversacion());
        QVERIFY(esperarQue([&] { return estado().turnoEnCurso() && estado().turnoEnCurso()->first != c; }));
        QCOMPARE(estado().mensajes().first().texto(), QStringLiteral("¿Qué es la casación?"));
        estado().deFuera(deFuera); // taken once
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/chat/consultas")).size(), 2);
        const QList<Peticion> preguntas = servicio().peticionesA(QStringLiteral("/api/chat/consultas"));
        QVERIFY(preguntas.last().cuerpo.startsWith(R"({"IdConversacion":null,)"));
    }

    // A second question while the first's consent is read or asked for (typed in the
    // composer, or handed in from the home screen): one consent is asked, the first
    // question goes when it is given, and the second waits in the composer, before what
    // was there; refused, the first waits there too. Nothing is lost, nothing posted twice.
    void dosPreguntasAlPermiso_data()
    {
        QTest::addColumn<bool>("primeraDeFuera");
        QTest::addColumn<bool>("segundaDeFuera");
        QTest::addColumn<bool>("dado");
        QTest::addColumn<QString>("queda"); // in the composer: "1" the first, "2" the second
        QTest::newRow("de fuera y escrita, dado") << true << false << true << "2";
        QTest::newRow("de fuera y escrita, negado") << true << false << false << "1 2";
        QTest::newRow("de fuera y de fuera, dado") << true << true << true << "2";
        QTest::newRow("de fuera y de fuera, negado") << true << true << false << "1 2";
        QTest::newRow("escrita y de fuera, dado") << false << true << true << "2";
        QTest::newRow("escrita y de fuera, negado") << false << true << false << "2 1";
    }
    void dosPreguntasAlPermiso()
    {
        QFETCH(bool, primeraDeFuera);
        QFETCH(bool, segundaDeFuera);
        QFETCH(bool, dado);
        QFETCH(QString, queda);
        const QString preguntas[] = {kDespido, QStringLiteral("¿Y si el despido fue verbal?")};
        retenerPermiso_ = true;
        Valor<std::optional<QString>> deFuera;
        const auto preguntar = [&](bool deInicio, const QString &pregunta) {
            if (deInicio) {
                deFuera.poner(pregunta);
                estado().deFuera(deFuera);
            } else {
                estado().setCampo(pregunta);
                Errores::avisar(estado().enviar());
            }
        };
        preguntar(primeraDeFuera, preguntas[0]);
        QCOMPARE(permisos_, 1);
        preguntar(segundaDeFuera, preguntas[1]);
        QCOMPARE(permisos_, 1);
        emit decidirPermiso(dado);
        if (dado)
            QVERIFY(esperarQue([&] { return estado().turnoEnCurso().has_value(); }));

        QStringList esperado;
        for (const QString &n : queda.split(u' '))
            esperado.append(preguntas[n.toInt() - 1]);
        QTRY_COMPARE(estado().campo(), esperado.join(u' '));
        QCOMPARE(permisos_, 1);
        const QList<Peticion> posts = servicio().peticionesA(QStringLiteral("/api/chat/consultas"));
        QCOMPARE(posts.size(), dado ? 1 : 0);
        if (dado) {
            QVERIFY(posts[0].cuerpo.contains(preguntas[0].toUtf8()));
            QCOMPARE(estado().mensajes().first().texto(), preguntas[0]);
        }
        QVERIFY(estado().mensajes().size() <= 2);
    }

    void borrarLaAbierta()
    {
        esperar(estado().refrescarHistorial());
        const qint64 a = estado().conversaciones()[0].idConversacion();
        const qint64 b = estado().conversaciones()[1].idConversacion();
        esperar(estado().abrir(a));
        estado().alBorrar(b);
        QCOMPARE(estado().idConversacion(), a);
        QVERIFY(!estado().mensajes().isEmpty());
        estado().alBorrar(a);
        QVERIFY(!estado().idConversacion());
        QVERIFY(estado().mensajes().isEmpty());
        QCOMPARE(estado().titulo(), QStringLiteral("Consulta a Quira"));
    }

    void abrirMarcaLeidaYFallaSinCambiar()
    {
        esperar(estado().refrescarHistorial());
        qint64 sinLeer = 0;
        for (const ChatConversacion &c : estado().conversaciones())
            if (c.sinLeer())
                sinLeer = c.idConversacion();
        QVERIFY(sinLeer != 0);
        esperar(estado().abrir(sinLeer));
        for (const ChatConversacion &c : estado().conversaciones())
            QVERIFY(!c.sinLeer() || c.idConversacion() != sinLeer);
        const QStringList antes = idsDe(estado().mensajes());
        const qint64 otra = estado().conversaciones().last().idConversacion();
        servicio().programar(QStringLiteral("/api/chat/conversaciones/%1").arg(otra), Percance::conEstado(500));
        esperar(estado().abrir(otra));
        QCOMPARE(idsDe(estado().mensajes()), antes);
        QVERIFY(!estado().ocupado());
    }

    void preguntaDe()
    {
        estado().setCampo(QString());
        servicio().programar(QStringLiteral("/api/chat/consultas"), Percance::conEstado(500));
        esperar(estado().enviar(QStringLiteral("Primera")));
        QCOMPARE(estado().preguntaDe(QStringLiteral("no-1")), QStringLiteral("Primera"));
        QCOMPARE(estado().preguntaDe(QStringLiteral("mio-0")), QString());
        QCOMPARE(estado().preguntaDe(QStringLiteral("nada")), QString());
    }

    void tituloDelInforme_data()
    {
        QTest::addColumn<std::optional<ChatInforme>>("informe");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("asunto") << std::optional(ChatInforme(QStringLiteral("Despido"), QStringLiteral("T")))
                                << QString() << QStringLiteral("Informe · Despido");
        QTest::newRow("título") << std::optional(ChatInforme(QString(), QStringLiteral("Título")))
                                << QString() << QStringLiteral("Informe · Título");
        QTest::newRow("del texto") << std::optional<ChatInforme>() << QStringLiteral("## Informe · Casación\n\nTexto")
                                   << QStringLiteral("Informe · Casación");
        QTest::newRow("nada") << std::optional(ChatInforme(QString(), QString())) << QStringLiteral("Texto")
                              << QStringLiteral("Informe · Quira");
    }
    void tituloDelInforme()
    {
        QFETCH(std::optional<ChatInforme>, informe);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        const ChatMensaje m({.quien = ChatQuien::quira, .texto = texto, .informe = informe});
        QCOMPARE(ChatPageState::tituloDelInforme(m), titulo);
    }
};

QTEST_MAIN(PruebaEstadoDelChat)
#include "prueba_estado_del_chat.moc"
