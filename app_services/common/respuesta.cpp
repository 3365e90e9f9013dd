/*
 * Turns the envelope's message entries into Message values, mapping the service's numeric codes
 * onto MessageType and reading each entry through the Json reader.
 */
#include "app_services/common/respuesta.h"

namespace message_type {

MessageType fromValue(std::optional<qint64> codigo)
{
    // An absent code, or a number that matches none of the five kinds, such as 7, falls through to
    // information.
    if (codigo) {
        for (MessageType t : {MessageType::information, MessageType::error, MessageType::warning,
                              MessageType::confirmation, MessageType::success})
            if (value(t) == *codigo)
                return t;
    }
    return MessageType::information;
}

qint64 value(MessageType tipo)
{
    return qint64(tipo);
}

} // namespace message_type

Message Message::fromJson(const Json &json)
{
    json.texto(u"Title"); // read so that a wrong type fails the envelope, not kept
    return Message(json.texto(u"TextMessage").value_or(QString()),
                   message_type::fromValue(json.entero(u"MessageType")));
}
