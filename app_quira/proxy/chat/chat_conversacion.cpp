/*
 * Builds one history row from its JSON and makes the read copy of a row. The age group comes from
 * Chat::cuandoDe and the caller's `hoy`, while an unreadable or absent date falls back to the
 * clock, read once per row.
 */
#include "app_quira/proxy/chat/chat_conversacion.h"

#include "app_quira/proxy/chat/chat.h"
#include "app_services/common/fecha_iso.h"
#include "app_services/runtime/reloj.h"

ChatConversacion ChatConversacion::fromJson(const Json &json, const QDate &hoy)
{
    const auto actividad = json.texto(u"FecActividad");
    const auto creacion = json.texto(u"FecCreacion");
    const auto fechaDeActividad = actividad ? fecha_iso::leer(*actividad) : std::nullopt;
    const auto fechaDeCreacion = creacion ? fecha_iso::leer(*creacion) : std::nullopt;
    const QDateTime ahora = Reloj::ahora();
    // A missing creation date takes the activity date, so a row with only FecActividad has both
    // dates equal; with neither date, both are the same `ahora`.
    return ChatConversacion({json.entero(u"IdConversacion").value_or(0),
                             json.texto(u"Titulo").value_or(QString()),
                             fechaDeActividad.value_or(ahora),
                             fechaDeCreacion ? *fechaDeCreacion : fechaDeActividad.value_or(ahora),
                             Chat::cuandoDe(actividad, hoy),
                             json.logico(u"EnCurso"),
                             json.logico(u"Fijada"),
                             json.logico(u"SinLeer")});
}

ChatConversacion ChatConversacion::leida() const
{
    ChatConversacion r = *this;
    r.c_.sinLeer = false;
    return r;
}
