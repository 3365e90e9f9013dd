/*
 * Reads a turn's stored report header from its JSON text, giving none unless it is an object with
 * a text subject or title.
 */
#include "app_quira/proxy/chat/chat_informe.h"

#include "app_quira/proxy/chat/json_libre.h"

std::optional<ChatInforme> ChatInforme::deLoGuardado(const std::optional<QString> &texto)
{
    const auto valor = json_libre::deTexto(texto);
    const auto obj = valor ? valor->objeto() : std::nullopt;
    if (!obj)
        return std::nullopt;
    // A key of another type spoils the whole header, as a broken one would.
    const JsonValor asunto = obj->exacto(u"asunto"), titulo = obj->exacto(u"titulo");
    // A missing or null key is allowed and reads as empty, but a number or list under either key
    // rejects the header.
    for (const JsonValor &v : {asunto, titulo})
        if (!v.esNulo() && v.tipo() != JsonValor::Tipo::Texto)
            return std::nullopt;
    ChatInforme informe(json_libre::texto(asunto).value_or(QString()),
                        json_libre::texto(titulo).value_or(QString()));
    if (informe.asunto().isEmpty() && informe.titulo().isEmpty())
        return std::nullopt;
    return informe;
}
