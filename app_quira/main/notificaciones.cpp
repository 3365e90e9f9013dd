/*
 * Holds a process-wide radar notice value that starts at 0; turning notifications on finishes at
 * once.
 */
#include "app_quira/main/notificaciones.h"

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
