#pragma once

#include "app_services/common/json.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The age group of a conversation in the history: today, this week, earlier.
enum class ChatCuando { hoy, semana, antes };

// One row of the history of conversations.
class ChatConversacion
{
public:
    struct Campos
    {
        qint64 idConversacion = 0;
        QString titulo;
        QDateTime fecActividad;
        QDateTime fecCreacion;
        ChatCuando cuando = ChatCuando::hoy;
        bool enCurso = false;
        bool fijada = false;
        bool sinLeer = false;
    };
    explicit ChatConversacion(Campos campos) : c_(std::move(campos)) {}

    // `hoy` is taken once for the whole list. Raises ErrorDeTipo for a value of
    // another type; a date that cannot be read is the clock's now.
    static ChatConversacion fromJson(const Json &json, const QDate &hoy);

    // The same row, read (the chat screen marks the conversation it opens).
    ChatConversacion leida() const;

    qint64 idConversacion() const { return c_.idConversacion; }
    const QString &titulo() const { return c_.titulo; }
    const QDateTime &fecActividad() const { return c_.fecActividad; }
    const QDateTime &fecCreacion() const { return c_.fecCreacion; }
    ChatCuando cuando() const { return c_.cuando; }
    bool enCurso() const { return c_.enCurso; }
    bool fijada() const { return c_.fijada; }
    bool sinLeer() const { return c_.sinLeer; }

private:
    Campos c_;
};
