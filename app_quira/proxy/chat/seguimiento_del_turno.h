#pragma once

#include "app_quira/proxy/chat/chat_evento.h"
#include "app_quira/proxy/chat/chat_mensaje.h"

#include <QList>

// The cursor of a turn being followed by polling: the number of the last event
// applied, and whether an event that ends the turn ("fin", "error", "detenido")
// has been seen. Each batch is applied once, in order, to the answer's bubble.
class SeguimientoDelTurno
{
public:
    qint64 desde() const { return desde_; }
    bool terminado() const { return terminado_; }

    // Applies a poll's events to the bubble, or only follows them when the bubble
    // is not shown. The whole batch is applied even past an ending event. The
    // cursor never goes back: an event numbered lower (or without a number) does
    // not make the next poll ask again for events already applied.
    void aplicar(const QList<ChatEvento> &lote, ChatMensaje *burbuja);

private:
    qint64 desde_ = 0;
    bool terminado_ = false;
};
