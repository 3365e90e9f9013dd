#pragma once

#include "app_quira/proxy/chat/chat_conversacion.h"
#include "app_quira/proxy/chat/chat_conversacion_abierta.h"
#include "app_quira/proxy/chat/chat_evento.h"
#include "app_quira/proxy/comun/pdf_del_servidor.h"
#include "app_quira/proxy/chat/resultados_del_chat.h"

#include <QDate>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// The legal assistant's API. It holds no state; every call carries the client
// and session headers. The readers (`conversaciones`, `conversacion`, `eventos`)
// let ApiException, the time-out and type errors reach the caller; the actions
// never fail: their results say it, and the error goes to the log.
class Chat
{
public:
    QCoro::Task<QList<ChatConversacion>> conversaciones() const;
    // None when the reply carries no data object.
    QCoro::Task<std::optional<ChatConversacionAbierta>> conversacion(qint64 idConversacion) const;
    // The turn's events after the number `desde`, in the order the service wrote them.
    QCoro::Task<QList<ChatEvento>> eventos(qint64 idConversacion, qint64 idTurno, qint64 desde) const;

    // No conversation id starts a new conversation.
    QCoro::Task<ChatAceptada> preguntar(QString pregunta, std::optional<qint64> idConversacion) const;
    QCoro::Task<Detencion> detener(qint64 idConversacion, qint64 idTurno) const;
    QCoro::Task<bool> borrar(qint64 idConversacion) const;

    // Only the given fields are sent.
    struct Cambios
    {
        std::optional<QString> titulo;
        std::optional<bool> fijada;
    };
    QCoro::Task<bool> cambiar(qint64 idConversacion, Cambios cambios) const;

    // The consent to the use of AI as the service holds it; none when it cannot be read.
    QCoro::Task<std::optional<bool>> permiso() const;
    QCoro::Task<std::optional<bool>> guardarPermiso(bool acepta) const;

    // A note of only spaces is sent as none.
    QCoro::Task<ChatReporte> reportar(qint64 idConversacion, qint64 idTurno, QString motivo, QString nota) const;

    QCoro::Task<std::optional<PdfDelServidor>> informe(qint64 idConversacion, qint64 idTurno) const;
    QCoro::Task<std::optional<int>> paginasDelInforme(qint64 idConversacion, qint64 idTurno) const;

    // The history group of an activity written as ISO 8601, by calendar days to `hoy`.
    static ChatCuando cuandoDe(const std::optional<QString> &actividad, const QDate &hoy);
};

namespace chat {
// A bubble's id: the prefix ("p" for a stored question, "r" for its answer), the
// conversation and the turn.
QString idDelMensaje(QStringView prefijo, qint64 idConversacion, qint64 idTurno);
} // namespace chat
