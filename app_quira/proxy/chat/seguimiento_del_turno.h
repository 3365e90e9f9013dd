#pragma once

#include "app_quira/proxy/chat/chat_evento.h"
#include "app_quira/proxy/chat/chat_mensaje.h"

#include <QList>

#include <utility>

// The cursor of a turn being followed by polling: the number the next poll asks
// after, and whether an event that ends the turn ("fin", "error", "detenido") has
// been seen. Each numbered event is applied once to the answer's bubble.
class SeguimientoDelTurno
{
public:
    qint64 desde() const { return desde_; }
    bool terminado() const { return terminado_; }

    // Applies a poll's events to the bubble, or only follows them when the bubble
    // is not shown. The whole batch is applied even past an ending event. Numbered
    // events go in the order of their numbers; one whose number was applied before
    // (sent again by the service) is dropped. An event without a number is applied
    // where it stands and leaves the cursor where it was. The next poll asks after
    // the number of the batch's last numbered event in the order the service sent
    // them, so that a number far ahead of the others holds the cursor only until the
    // event after it.
    void aplicar(const QList<ChatEvento> &lote, ChatMensaje *burbuja);

private:
    bool aplicado(qint64 n) const;
    void anotar(qint64 n);

    qint64 desde_ = 0;
    bool terminado_ = false;
    // The numbers applied, as runs without a gap (first and last), in order: a turn
    // numbered one by one keeps one run however long it goes on.
    QList<std::pair<qint64, qint64>> aplicados_;
};
