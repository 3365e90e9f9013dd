#include "app_quira/proxy/chat/seguimiento_del_turno.h"

void SeguimientoDelTurno::aplicar(const QList<ChatEvento> &lote, ChatMensaje *burbuja)
{
    for (const ChatEvento &e : lote) {
        desde_ = qMax(desde_, e.n());
        if (e.tipo() == u"fin" || e.tipo() == u"error" || e.tipo() == u"detenido")
            terminado_ = true;
        if (burbuja)
            *burbuja = std::move(*burbuja).conEvento(e);
    }
}
