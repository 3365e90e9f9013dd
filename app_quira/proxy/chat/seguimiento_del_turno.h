#pragma once

#include "app_quira/proxy/chat/chat_evento.h"
#include "app_quira/proxy/chat/chat_mensaje.h"

#include <QList>

#include <chrono>
#include <utility>

// The cursor of a turn being followed by polling: the number the next poll asks
// after, whether an event that ends the turn ("fin", "error", "detenido") has been
// seen, and how long to wait before the next poll. Each numbered event is applied once
// to the answer's bubble.
class SeguimientoDelTurno
{
public:
    qint64 desde() const { return desde_; }
    bool terminado() const { return terminado_; }
    // How long the next poll waits, counted from the start of the last one: nothing after
    // a batch that brought an event not applied before; after one that brought nothing
    // new, Plazos::pausaDelChat, doubled after each other such batch up to
    // Plazos::pausaMaximaDelChat. A service that holds a poll open while nothing happens
    // is asked again at once; one that answers at once with nothing is not asked again
    // and again.
    std::chrono::milliseconds pausa() const { return pausa_; }

    // Applies a poll's events to the bubble, or only follows them when the bubble
    // is not shown. The whole batch is applied even past an ending event. Numbered
    // events go in the order of their numbers; one whose number was applied before
    // (sent again by the service) is dropped, and the first such drop of the turn writes
    // one line. An event without a number is applied where it stands and leaves the
    // cursor where it was.
    //
    // The next poll asks after the highest number applied, whatever the numbering: a
    // service may leave gaps, or number from a sequence that several turns share. A
    // number beyond what a JSON number carries exactly (2^53) is no number a service
    // means: it is applied once but never moves the cursor, where a service that answers
    // only after `desde` would never answer again.
    void aplicar(const QList<ChatEvento> &lote, ChatMensaje *burbuja);

private:
    bool aplicado(qint64 n) const;
    void anotar(qint64 n);

    qint64 desde_ = 0;
    bool terminado_ = false;
    bool descartoAlguno_ = false;
    std::chrono::milliseconds pausa_ {0};
    // The numbers applied, as runs without a gap (first and last), in order: a turn
    // numbered one by one keeps one run however long it goes on.
    QList<std::pair<qint64, qint64>> aplicados_;
};
