/*
 * Holds a process-wide radar notice counter starting at 0, and a coroutine that completes at once.
 */
#include "app_quira/notificadores/notificaciones.h"

namespace notificaciones {

Valor<int> &avisoDelRadar()
{
    static Valor<int> aviso(0);
    return aviso;
}

QCoro::Task<> activarLasNotificaciones()
{
    co_return;
}

} // namespace notificaciones
