/*
 * Answers whether to drop animations, checking the environment variable first and then the
 * desktop's setting.
 */
#include "app_quira/tema/movimiento.h"

#include "app_quira/tema/ajustes_del_escritorio.h"

#include <QCoreApplication>

namespace movimiento {

bool reducido()
{
    if (qEnvironmentVariableIntValue("QUIRA_SIN_ANIMACION") == 1)
        return true;
    if (!QCoreApplication::instance())
        return false;
    // An unknown setting counts as animations allowed.
    return AjustesDelEscritorio::delProceso().animaciones() == false;
}

} // namespace movimiento
