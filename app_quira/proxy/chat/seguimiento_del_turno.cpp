#include "app_quira/proxy/chat/seguimiento_del_turno.h"

#include "app_services/utilities/plazos.h"

#include <QDebug>

#include <algorithm>

namespace {

using Tramo = std::pair<qint64, qint64>;

// The highest number a JSON number carries exactly: a service's numbers stay below it.
constexpr qint64 kMayorNumeroCreible = qint64(1) << 53;

// The first run that starts after `n`.
QList<Tramo>::const_iterator trasDe(const QList<Tramo> &tramos, qint64 n)
{
    return std::upper_bound(tramos.cbegin(), tramos.cend(), n, [](qint64 v, const Tramo &t) { return v < t.first; });
}

} // namespace

bool SeguimientoDelTurno::aplicado(qint64 n) const
{
    const auto despues = trasDe(aplicados_, n);
    return despues != aplicados_.cbegin() && std::prev(despues)->second >= n;
}

void SeguimientoDelTurno::anotar(qint64 n)
{
    const qsizetype i = trasDe(aplicados_, n) - aplicados_.cbegin();
    const bool conElAnterior = i > 0 && aplicados_[i - 1].second == n - 1;
    const bool conElSiguiente = i < aplicados_.size() && aplicados_[i].first - 1 == n;
    if (conElAnterior && conElSiguiente) {
        aplicados_[i - 1].second = aplicados_[i].second;
        aplicados_.removeAt(i);
    } else if (conElAnterior) {
        aplicados_[i - 1].second = n;
    } else if (conElSiguiente) {
        aplicados_[i].first = n;
    } else {
        aplicados_.insert(i, {n, n});
    }
}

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

    bool nuevo = false;
    for (const qsizetype i : std::as_const(cual)) {
        const ChatEvento &e = lote[i];
        // An ending event ends the follow even when it comes again.
        if (e.tipo() == u"fin" || e.tipo() == u"error" || e.tipo() == u"detenido")
            terminado_ = true;
        if (e.n() != 0) {
            if (aplicado(e.n())) {
                // Sent again by the service: its effect is already in the bubble. Said
                // once a turn: a service that sends a turn again at every poll would
                // otherwise fill the log.
                if (!descartoAlguno_)
                    qDebug().noquote() << QStringLiteral("[app] chat: el servicio envió otra vez eventos ya aplicados "
                                                         "(el %1, %2); se descartan")
                                              .arg(e.n())
                                              .arg(e.tipo());
                descartoAlguno_ = true;
                continue;
            }
            anotar(e.n());
            nuevo = true;
            if (e.n() <= kMayorNumeroCreible)
                desde_ = std::max(desde_, e.n());
        }
        if (burbuja)
            *burbuja = std::move(*burbuja).conEvento(e);
    }

    const Plazos &plazos = Plazos::actuales();
    if (nuevo)
        pausa_ = std::chrono::milliseconds(0);
    else
        pausa_ = pausa_.count() == 0 ? plazos.pausaDelChat : std::min(2 * pausa_, plazos.pausaMaximaDelChat);
}
