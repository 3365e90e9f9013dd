#pragma once

#include "servicio/guiones_del_chat.h"
#include "servicio/servicio_de_prueba.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

// How fast the stand-in assistant writes. Tests run it fast; the run command
// at a pace a person can follow.
struct RitmoDelChat
{
    int loteMs = 300;     // between two batches of a turn's events
    int esperaMs = 1500;  // how long an empty poll is held before it is answered

    static RitmoDelChat &actual();
};

// The stand-in assistant: each user's conversations, the turns it writes event by
// event over timers, and the polls it holds until there is something to tell.
// It lives as a child of the stand-in service, which routes requests to it.
class ChatDePrueba : public QObject
{
    Q_OBJECT
public:
    struct Turno
    {
        qint64 id = 0;
        qint64 idConversacion = 0;
        QString pregunta;
        QString respuesta; // as written so far
        QString estado;    // COLA, CURSO, LISTO, FALLO, DETENIDO
        QDateTime fecPregunta;
        std::optional<QDateTime> fecRespuesta;
        const GuionDelChat *guion = nullptr;
        QList<QByteArray> eventos; // the lines of its events, in order
        QList<qint64> numeros;     // where each of them stands in the turn's numbering, rising
        qint64 enviados = 0;       // event lines sent to the client, repeats included
        QList<QList<EventoDelGuion>> lotes;
        qsizetype siguienteLote = 0;
        QPointer<QTimer> escritor;
        qint64 primerTexto = 0; // where its first "texto" event stands in the numbering; 0 before it
        bool sostenido = false; // paused at its first text until released
        int cortesHechos = 0;   // polls already failed by the script's dropped connection
        bool reportado = false;
        QByteArray pdf; // the report, made on the first request
        int paginasDelPdf = 0;

        bool enCurso() const;
        // Whether the script's dropped connection is still to come, the answer begun:
        // held, the turn has failed none of its polls yet.
        bool corteDebido() const { return guion->cortes > cortesHechos && primerTexto; }
    };
    struct Conversacion
    {
        qint64 id = 0;
        QString usuario;
        QString titulo;
        QDateTime creacion;
        QDateTime actividad;
        bool fijada = false;
        bool sinLeer = false;
        QList<qint64> turnos;
    };

    explicit ChatDePrueba(QObject *parent);

    // The user's conversations, most recent activity first. A user seen for the
    // first time gets the demo history.
    QList<const Conversacion *> conversacionesDe(const QString &usuario);
    Conversacion *conversacion(const QString &usuario, qint64 id);
    Turno *turno(const QString &usuario, qint64 idConversacion, qint64 idTurno);
    const Turno &turno(qint64 id) const { return *turnos_.constFind(id); }

    // Starts a turn in the conversation, or in a new one when none is given;
    // returns the conversation's id and the turn's id.
    std::pair<qint64, qint64> preguntar(const QString &usuario, Conversacion *conversacion,
                                        const QString &pregunta);
    // Answers the poll with the events after `desde`, or holds it until there are some.
    void eventos(Turno &turno, qint64 desde, const Responder &responder);
    // Stops a running turn; false when it had already ended, or when it refuses to.
    bool detener(Turno &turno);
    void borrar(const QString &usuario, qint64 idConversacion);

    // How another service answers a turn's polls, which the stand-in plays for tests of
    // the app against it. None by default.
    struct Desvios
    {
        bool ignoraDesde = false;      // every poll gets the turn's events from its first
        bool vaciosAlInstante = false; // a poll with nothing new is answered empty at once, not held
        // How the turn's events are numbered: from `primerNumero`, `paso` apart, the number
        // `falta` left out (the event that would take it, and each after it, take the next),
        // as a service that numbers from a sequence several turns share, or leaves gaps.
        qint64 primerNumero = 1;
        int paso = 1;
        qint64 falta = 0;
        qint64 numeroAbsurdo = 0;      // from the turn's event at this place (1 for the first), `absurdos` events
        int absurdos = 1;              // go out numbered up to 2^63 - 1: the last so, each before it one less
        qint64 repetido = 0;           // the turn's event at this place goes out twice, its line repeated
        bool rehusaDetener = false;    // a stop is refused with 409, as though the turn had ended, and it goes on
    };
    void setDesvios(Desvios desvios) { desvios_ = desvios; }

    // Held, every turn pauses once its first text is written, and a dropped connection
    // lasts, until `soltar`: a script that drives the app looks at a state that stays.
    void setSostener(bool sostener) { sostener_ = sostener; }
    void soltar();

    bool permiso(const QString &usuario) const { return permisos_.value(usuario); }
    void setPermiso(const QString &usuario, bool acepta) { permisos_.insert(usuario, acepta); }

    // The conversation as the service reads it back: header, turns and references.
    ValorJson comoJson(const Conversacion &c) const;
    ValorJson filaJson(const Conversacion &c) const;

private:
    struct Espera
    {
        int id;
        qint64 turno;
        qint64 desde;
        Responder responder;
    };

    void sembrar(const QString &usuario);
    Conversacion &nueva(const QString &usuario, const QString &titulo, const QDateTime &cuando);
    void escribirLote(qint64 idTurno);
    void anotar(Turno &t, const QString &tipo, const std::optional<QString> &contenido);
    void terminar(Turno &t, const QString &estado);
    void entregar(qint64 idTurno);
    // The lines after `desde`, counted as sent.
    QByteArray eventosDesde(Turno &t, qint64 desde);
    bool cortado(Turno &t, qint64 desde);

    QMap<qint64, Conversacion> conversaciones_;
    QMap<qint64, Turno> turnos_;
    QHash<QString, bool> permisos_;
    QHash<QString, bool> sembrados_;
    QList<Espera> esperas_;
    qint64 siguienteConversacion_ = 100;
    qint64 siguienteTurno_ = 4000;
    int siguienteEspera_ = 1;
    bool sostener_ = false;
    Desvios desvios_;
};
