#pragma once

#include "app_quira/proxy/chat/chat_evento.h"
#include "app_quira/proxy/chat/chat_informe.h"
#include "app_quira/proxy/chat/chat_lectura.h"
#include "app_quira/proxy/chat/enlace_comprobado.h"
#include "app_quira/proxy/chat/rotulos_del_turno.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Who speaks in a bubble: the user (a lawyer) or the assistant.
enum class ChatQuien { abogado, quira };

// The state of a bubble's turn: finished, running (queued or being written),
// failed, stopped by the user, refused for lack of access.
enum class EstadoDelTurno { listo, curso, fallo, detenido, acceso };

// One step of the assistant's thinking, with its time.
struct ChatPaso
{
    QString texto;
    QDateTime fecha;
    bool operator==(const ChatPaso &) const = default;
};

// One chat bubble. Immutable: `con` and `conEvento` make a changed copy. Their
// rvalue forms take the bubble over instead, so that applying a whole turn's
// events one after another appends to the text in place rather than copying it
// each time:
//     burbuja = std::move(burbuja).conEvento(evento);
class ChatMensaje
{
public:
    struct Campos
    {
        QString id;
        ChatQuien quien = ChatQuien::abogado;
        EstadoDelTurno estado = EstadoDelTurno::listo;
        QString texto;
        QList<ChatLectura> lecturas;
        std::optional<QList<EnlaceComprobado>> enlaces;
        std::optional<RotulosDelTurno> rotulos;
        std::optional<ChatInforme> informe;
        std::optional<qint64> idConversacionTurno;
        std::optional<QDateTime> fecPregunta;
        std::optional<QDateTime> fecRespuesta;
        QList<ChatPaso> pasos;
        std::optional<QDateTime> esperaDesde;
        bool retirado = false;
    };
    explicit ChatMensaje(Campos campos) : c_(std::move(campos)) {}

    // The fields a copy may change; the others are always kept. `sinEspera` clears
    // the waiting time whatever `esperaDesde` says.
    struct Cambios
    {
        std::optional<QString> id;
        std::optional<QString> texto;
        std::optional<EstadoDelTurno> estado;
        std::optional<QList<ChatPaso>> pasos;
        std::optional<QDateTime> esperaDesde;
        std::optional<bool> retirado;
        bool sinEspera = false;
    };
    ChatMensaje con(Cambios cambios) const &;
    ChatMensaje con(Cambios cambios) &&;

    // The most thinking steps a bubble keeps, the latest: a service that reports steps
    // without end would grow the bubble, and the card that lists them, for as long as
    // it talks. No answer comes near it.
    static constexpr qsizetype kPasosQueGuarda = 50;

    // The bubble as the event changes it. The event's number is not looked at:
    // the same "texto" applied twice appends its piece twice.
    ChatMensaje conEvento(const ChatEvento &evento) const &;
    ChatMensaje conEvento(const ChatEvento &evento) &&;

    const QString &id() const { return c_.id; }
    ChatQuien quien() const { return c_.quien; }
    EstadoDelTurno estado() const { return c_.estado; }
    const QString &texto() const { return c_.texto; }
    const QList<ChatLectura> &lecturas() const { return c_.lecturas; }
    const std::optional<QList<EnlaceComprobado>> &enlaces() const { return c_.enlaces; }
    const std::optional<RotulosDelTurno> &rotulos() const { return c_.rotulos; }
    const std::optional<ChatInforme> &informe() const { return c_.informe; }
    std::optional<qint64> idConversacionTurno() const { return c_.idConversacionTurno; }
    const std::optional<QDateTime> &fecPregunta() const { return c_.fecPregunta; }
    const std::optional<QDateTime> &fecRespuesta() const { return c_.fecRespuesta; }
    const QList<ChatPaso> &pasos() const { return c_.pasos; }
    const std::optional<QDateTime> &esperaDesde() const { return c_.esperaDesde; }
    bool retirado() const { return c_.retirado; }

private:
    static ChatMensaje cambiado(ChatMensaje m, Cambios cambios);
    static ChatMensaje aplicado(ChatMensaje m, const ChatEvento &evento);

    Campos c_;
};
