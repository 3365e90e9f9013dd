#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the service answered to a question: taken, with its conversation and its
// new turn, or refused, with a sentence for the user and the reason.
struct ChatAceptada
{
    bool aceptada = false;
    std::optional<qint64> idConversacion;
    std::optional<qint64> idConversacionTurno;
    std::optional<QString> mensaje;
    std::optional<QString> motivo; // "acceso" or "otro"

    // The answer when the request itself failed.
    static ChatAceptada rechazada();
    // From the reply's status and body: taken only with a 2xx status and a data object.
    static ChatAceptada deLaRespuesta(int estado, const QByteArray &cuerpo);
};

// What the service answered to a stop: done; refused because the turn had ended
// already (409); or not done, for any other status or error.
enum class Detencion { hecha, yaTerminada, fallida };

// What the service answered to the report of an answer.
struct ChatReporte
{
    bool hecho = false;
    std::optional<QString> mensaje;
    bool yaReportada = false; // the answer had been reported before (409)

    static ChatReporte deLaRespuesta(int estado, const QByteArray &cuerpo);
};
