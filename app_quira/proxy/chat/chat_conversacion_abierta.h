#pragma once

#include "app_quira/proxy/chat/chat_mensaje.h"
#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>

// An opened conversation: two bubbles per turn, with what each answer read and
// what the service verified, and the turn still running, if any.
class ChatConversacionAbierta
{
public:
    ChatConversacionAbierta(qint64 idConversacion, QString titulo, QList<ChatMensaje> mensajes,
                            std::optional<qint64> turnoEnCurso)
        : idConversacion_(idConversacion), titulo_(std::move(titulo)), mensajes_(std::move(mensajes)),
          turnoEnCurso_(turnoEnCurso) {}

    // From the reply's data object; `idPedido` stands when the header names no id.
    // Raises ErrorDeTipo for a value of another type in the header or the turns;
    // the references are read leniently.
    static ChatConversacionAbierta fromJson(const Json &data, qint64 idPedido);

    qint64 idConversacion() const { return idConversacion_; }
    const QString &titulo() const { return titulo_; }
    const QList<ChatMensaje> &mensajes() const { return mensajes_; }
    // The last turn that is queued or being written.
    std::optional<qint64> turnoEnCurso() const { return turnoEnCurso_; }

private:
    qint64 idConversacion_;
    QString titulo_;
    QList<ChatMensaje> mensajes_;
    std::optional<qint64> turnoEnCurso_;
};
