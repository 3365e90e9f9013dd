/*
 * Builds what a turn read from one reference, falling back to an empty object whenever the content
 * cannot be used.
 */
#include "app_quira/proxy/chat/chat_lectura.h"

#include "app_quira/proxy/chat/json_libre.h"

namespace {

const Json &objetoVacio()
{
    // Made once and copied into each reading that has no usable content.
    static const Json vacio = Json::decode("{}");
    return vacio;
}

} // namespace

ChatLectura ChatLectura::deLaReferencia(const Json &referencia)
{
    QString tipo = json_libre::texto(referencia[u"Tipo"]).value_or(QString());
    const auto valor = json_libre::deTexto(json_libre::texto(referencia[u"Contenido"]));
    auto contenido = valor ? valor->objeto() : std::nullopt;
    return ChatLectura(std::move(tipo), contenido ? *contenido : objetoVacio());
}
