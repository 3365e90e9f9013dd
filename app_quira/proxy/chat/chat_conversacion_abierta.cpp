/*
 * Turns the data object of an opened conversation into its bubbles: each turn in "Turnos" yields a
 * question bubble and then an answer bubble. The answer bubble carries the readings, links and
 * labels built from that turn's references. The references are grouped by turn before the turns
 * are walked. The last turn whose state is queued or running becomes the conversation's running
 * turn.
 */
#include "app_quira/proxy/chat/chat_conversacion_abierta.h"

#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/chat/json_libre.h"
#include "app_quira/proxy/chat/referencias_del_turno.h"
#include "app_services/common/campos.h"

#include <QHash>

namespace {

// Expects the upper-cased state; any text not named here, the empty one included, reads as
// finished.
EstadoDelTurno estadoDe(const QString &texto)
{
    if (texto == u"COLA" || texto == u"CURSO")
        return EstadoDelTurno::curso;
    if (texto == u"FALLO")
        return EstadoDelTurno::fallo;
    if (texto == u"DETENIDO")
        return EstadoDelTurno::detenido;
    return EstadoDelTurno::listo;
}

} // namespace

ChatConversacionAbierta ChatConversacionAbierta::fromJson(const Json &data, qint64 idPedido)
{
    const auto cabecera = data.objeto(u"Cabecera");
    const qint64 id = cabecera ? cabecera->entero(u"IdConversacion").value_or(idPedido) : idPedido;
    // The references by their turn, so that a long conversation is not read once per turn.
    QHash<qint64, QList<Json>> porTurno;
    // A reference whose IdConversacionTurno is missing or not a whole number is dropped and shows
    // under no turn.
    for (Json &r : chat::referenciasDe(data[u"Referencias"]))
        if (const std::optional<qint64> t = json_libre::numero(r[u"IdConversacionTurno"]))
            porTurno[*t].append(std::move(r));

    QList<ChatMensaje> mensajes;
    std::optional<qint64> enCurso;
    for (const Json &turno : data.lista(u"Turnos")) {
        // A turn without an id takes 0, so its bubble ids use 0 and it picks up any references
        // grouped under 0.
        const qint64 t = turno.entero(u"IdConversacionTurno").value_or(0);
        const QString estado = turno.texto(u"Estado").value_or(QString()).toUpper();
        // `value` gives an empty list for a turn that has no references.
        const QList<Json> referencias = porTurno.value(t);
        mensajes.append(ChatMensaje({.id = chat::idDelMensaje(u"p", id, t),
                                     .quien = ChatQuien::abogado,
                                     .texto = turno.texto(u"Pregunta").value_or(QString())}));
        mensajes.append(ChatMensaje({.id = chat::idDelMensaje(u"r", id, t),
                                     .quien = ChatQuien::quira,
                                     .estado = estadoDe(estado),
                                     .texto = turno.texto(u"Respuesta").value_or(QString()),
                                     .lecturas = chat::lecturasDe(referencias, t),
                                     .enlaces = chat::enlacesDe(referencias, t),
                                     .rotulos = chat::rotulosDe(referencias, t),
                                     .informe = ChatInforme::deLoGuardado(turno.texto(u"Informe")),
                                     .idConversacionTurno = t,
                                     .fecPregunta = campos::fecha(turno, u"FecPregunta"),
                                     .fecRespuesta = campos::fecha(turno, u"FecRespuesta")}));
        // A later running turn overwrites an earlier one, so with two in the list the last one
        // wins.
        if (estado == u"COLA" || estado == u"CURSO")
            enCurso = t;
    }
    return ChatConversacionAbierta(id, cabecera ? cabecera->texto(u"Titulo").value_or(QString()) : QString(),
                                   std::move(mensajes), enCurso);
}
