/*
 * Opens the page a chat target points to. It tries, in order, a cited norm, an article by id, a
 * consultation and a case record; the first present field wins and the later ones are ignored. For
 * the case record, an empty or absent causa is looked up from the ruling's record first.
 */
#include "app_quira/pantallas/chat/respuesta/abrir_destino.h"

#include "app_quira/pantallas/paginas.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"

#include <QPointer>
#include <QWidget>

namespace lo_leido {

namespace {

const QString kDeDonde = QStringLiteral("Asistente IA");

} // namespace

QCoro::Task<> abrirDestino(QWidget *desde, Destino destino)
{
    if (destino.norma) {
        auto abierta = paginas::abrirNormaCitada(desde, kDeDonde, *destino.norma, destino.numero);
        co_await std::move(abierta);
        co_return;
    }
    if (destino.idArticulo) {
        auto abierta =
            piezas::abrir(desde, paginas::articulo(*destino.idArticulo, std::nullopt, std::nullopt, std::nullopt), kDeDonde);
        co_await std::move(abierta);
        co_return;
    }
    if (destino.idConsulta) {
        auto abierta = paginas::abrirConsulta(desde, *destino.idConsulta, kDeDonde);
        co_await std::move(abierta);
        co_return;
    }
    QString causa = destino.causa.value_or(QString());
    // A non-empty causa skips the lookup. Only an empty one with an idActuacion fetches the
    // ruling's record, whose causa then fills it.
    if (causa.isEmpty() && destino.idActuacion) {
        const QPointer<QWidget> vigia(desde);
        auto pedida = LoQueSeSabe::ficha(*destino.idActuacion);
        const std::optional<FichaDeResolucion> ficha = co_await std::move(pedida);
        // `desde` was destroyed during the request: nothing is opened.
        if (!vigia)
            co_return;
        if (ficha)
            causa = ficha->causa();
    }
    // Reached with no field set, a failed lookup, or a record whose causa is empty: nothing opens.
    if (causa.isEmpty())
        co_return;
    auto abierta = piezas::abrir(desde, paginas::ficha(causa, LoQueSeSabe::compendio(), {}), kDeDonde);
    co_await std::move(abierta);
}

} // namespace lo_leido
