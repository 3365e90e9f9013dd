#pragma once

#include "app_services/common/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The kinds of message in the envelope, with the service's codes. The stand-in
// service writes the same codes.
enum class MessageType { information = 0, error = 1, warning = 2, confirmation = 3, success = 4 };

namespace message_type {
MessageType fromValue(std::optional<qint64> codigo);
qint64 value(MessageType tipo);
} // namespace message_type

class Message
{
public:
    Message(QString text, MessageType type) : text_(std::move(text)), type_(type) {}
    static Message fromJson(const Json &json);

    const QString &text() const { return text_; }
    MessageType type() const { return type_; }

private:
    QString text_;
    MessageType type_;
};

// The envelope of every reply: the messages for the user and the data, read by
// the caller's reader from whatever JSON value stands under "Data".
template <typename T>
class ResponseModel
{
public:
    ResponseModel(QList<Message> messages, std::optional<T> data)
        : messages_(std::move(messages)), data_(std::move(data)) {}

    // `lector` takes the raw JsonValor of "Data" and returns std::optional<T>.
    template <typename Lector>
    static ResponseModel fromJson(const Json &json, Lector &&lector)
    {
        QList<Message> mensajes;
        for (const Json &m : json.lista(u"Messages"))
            mensajes.append(Message::fromJson(m));
        return ResponseModel(std::move(mensajes), lector(json[u"Data"]));
    }

    const QList<Message> &messages() const { return messages_; }
    const std::optional<T> &data() const { return data_; }
    bool hasErrors() const
    {
        for (const Message &m : messages_)
            if (m.type() == MessageType::error)
                return true;
        return false;
    }
    bool isValid() const { return !hasErrors(); }
    std::optional<Message> message() const
    {
        if (messages_.isEmpty())
            return std::nullopt;
        return messages_.first();
    }

private:
    QList<Message> messages_;
    std::optional<T> data_;
};

// The usual reader of "Data": the record's fromJson when it is an object, else none.
template <typename T>
std::optional<T> leerObjeto(const JsonValor &valor)
{
    if (auto obj = valor.objeto())
        return T::fromJson(*obj);
    return std::nullopt;
}
