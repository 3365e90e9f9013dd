#include "app_quira/proxy/chat/seguimiento_del_turno.h"

#include <QDebug>

#include <algorithm>

void SeguimientoDelTurno::aplicar(const QList<ChatEvento> &lote, ChatMensaje *burbuja)
{
    // The numbered events in the order of their numbers, in the places the numbered
    // ones hold; an event without a number stays where it came.
    QList<qsizetype> lugares;
    for (qsizetype i = 0; i < lote.size(); ++i)
        if (lote[i].n() != 0)
            lugares.append(i);
    QList<qsizetype> orden = lugares;
    std::stable_sort(orden.begin(), orden.end(), [&](qsizetype a, qsizetype b) { return lote[a].n() < lote[b].n(); });
    QList<qsizetype> cual(lote.size());
    for (qsizetype i = 0; i < lote.size(); ++i)
        cual[i] = i;
    for (qsizetype k = 0; k < lugares.size(); ++k)
        cual[lugares[k]] = orden[k];

    for (const qsizetype i : std::as_const(cual)) {
        const ChatEvento &e = lote[i];
        // An ending event ends the follow even when it comes again.
        if (e.tipo() == u"fin" || e.tipo() == u"error" || e.tipo() == u"detenido")
            terminado_ = true;
        if (e.n() != 0 && e.n() <= desde_) {
            // Sent again by the service: its effect is already in the bubble.
            qDebug().noquote() << QStringLiteral("[app] chat: evento %1 (%2) ya aplicado, se descarta")
                                      .arg(e.n())
                                      .arg(e.tipo());
            continue;
        }
        desde_ = qMax(desde_, e.n());
        if (burbuja)
            *burbuja = std::move(*burbuja).conEvento(e);
    }
}
