// Feeds arbitrary bytes to the reader of a turn's event lines, under each kind of
// declared Content-Type: any input must give events or a format error.
#include "app_quira/proxy/chat/chat_evento.h"
#include "app_services/common/fallas.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    if (largo == 0)
        return 0;
    static const QByteArray tipos[] = {"text/event-stream; charset=utf-8", "text/event-stream",
                                       "application/json", "text/plain; charset=us-ascii",
                                       "application/json; charset=\"latin1\"", ""};
    const QByteArray &tipo = tipos[datos[0] % std::size(tipos)];
    const QByteArrayView cuerpo(reinterpret_cast<const char *>(datos) + 1, qsizetype(largo - 1));
    try {
        for (const ChatEvento &e : ChatEvento::delCuerpo(cuerpo, tipo)) {
            (void)e.n();
            (void)e.tipo().size();
            (void)e.contenido();
            (void)e.fecha();
        }
    } catch (const ErrorDeFormato &) {
    }
    return 0;
}
