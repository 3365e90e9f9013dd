#pragma once

#include "app_quira/proxy/chat/chat_evento.h"
#include "app_quira/proxy/chat/chat_mensaje.h"

#include <QList>

// The cursor of a turn being followed by polling: the number of the last event
// applied, and whether an event that ends the turn ("fin", "error", "detenido")
// has been seen. Each numbered event is applied once, in the order of its number,
// to the answer's bubble.
class SeguimientoDelTurno
{
public:
    qint64 desde() const { return desde_; }
    bool terminado() const { return terminado_; }

    // Applies a poll's events to the bubble, or only follows them when the bubble
    // is not shown. The whole batch is applied even past an ending event. Numbered
    // events go in the order of their numbers; one numbered at or below the last
    // applied (repeated by the service, or late) is dropped. An event without a
    // number is applied where it stands and leaves the cursor where it was.
    void aplicar(const QList<ChatEvento> &lote, ChatMensaje *burbuja);

private:
    qint64 desde_ = 0;
    bool terminado_ = false;
};
