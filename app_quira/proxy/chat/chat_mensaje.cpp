/*
 * Makes changed copies of a bubble, either from a set of changes or from one event of a running
 * turn. The const forms hand a copy to the static helpers, and the rvalue forms hand over the
 * moved bubble.
 */
#include "app_quira/proxy/chat/chat_mensaje.h"

#include "app_services/runtime/reloj.h"

ChatMensaje ChatMensaje::con(Cambios cambios) const &
{
    return cambiado(*this, std::move(cambios));
}

ChatMensaje ChatMensaje::con(Cambios cambios) &&
{
    return cambiado(std::move(*this), std::move(cambios));
}

ChatMensaje ChatMensaje::conEvento(const ChatEvento &evento) const &
{
    return aplicado(*this, evento);
}

ChatMensaje ChatMensaje::conEvento(const ChatEvento &evento) &&
{
    return aplicado(std::move(*this), evento);
}

ChatMensaje ChatMensaje::cambiado(ChatMensaje m, Cambios cambios)
{
    Campos &c = m.c_;
    if (cambios.id)
        c.id = std::move(*cambios.id);
    if (cambios.texto)
        c.texto = std::move(*cambios.texto);
    if (cambios.estado)
        c.estado = *cambios.estado;
    if (cambios.pasos)
        c.pasos = std::move(*cambios.pasos);
    if (cambios.esperaDesde)
        c.esperaDesde = std::move(cambios.esperaDesde);
    if (cambios.retirado)
        c.retirado = *cambios.retirado;
    // Applied last, so it wins over an `esperaDesde` given in the same changes.
    if (cambios.sinEspera)
        c.esperaDesde.reset();
    return m;
}

ChatMensaje ChatMensaje::aplicado(ChatMensaje m, const ChatEvento &e)
{
    Campos &c = m.c_;
    const QString &tipo = e.tipo();
    // An event without a date takes the clock's now, read only in a branch that needs it.
    auto hora = [&e] { return e.fecha() ? *e.fecha() : Reloj::ahora(); };

    if (tipo == u"paso") {
        // At 50 steps the oldest is dropped before the new one is appended, so the count never
        // passes kPasosQueGuarda.
        if (c.pasos.size() >= kPasosQueGuarda)
            c.pasos.removeFirst();
        c.pasos.append({e.contenido().value_or(QString()), hora()});
        c.esperaDesde.reset();
    } else if (tipo == u"espera") {
        c.esperaDesde = hora();
    } else if (tipo == u"atiende") {
        c.esperaDesde.reset();
    } else if (tipo == u"texto") {
        if (e.contenido())
            c.texto += *e.contenido();
        c.retirado = false;
        c.esperaDesde.reset();
    } else if (tipo == u"limpiar") {
        // The bubble is marked withdrawn only when there was text to clear; a later "texto" event
        // resets the mark.
        c.retirado = !c.texto.isEmpty();
        c.texto.clear();
    } else if (tipo == u"error") {
        c.estado = EstadoDelTurno::fallo;
    } else if (tipo == u"detenido") {
        c.estado = EstadoDelTurno::detenido;
    }
    // "fin" and kinds not known here leave the bubble as it was.
    return m;
}
