/*
 * Carries out the updater hooks for a platform where the package manager does the updating. The
 * start-up step and the background check finish at once; only the flag scan decides anything.
 */
#include "app_quira/main/actualizador.h"

#include "app_services/runtime/errores.h"

namespace actualizador {

const QStringList kBanderas = {QStringLiteral("--quira-install"), QStringLiteral("--quira-updated"),
                               QStringLiteral("--quira-obsolete"), QStringLiteral("--quira-uninstall")};

QCoro::Task<> arrancar()
{
    co_return;
}

QCoro::Task<bool> prepararElActualizador(QStringList argumentos, PasoDeArranque paso)
{
    try {
        // A step that throws is logged and the start goes on: true comes back before any flag is
        // read.
        co_await paso();
    } catch (...) {
        Errores::anotar(std::current_exception());
        co_return true;
    }
    for (const QString &a : argumentos)
        if (kBanderas.contains(a))
            co_return false;
    co_return true;
}

QCoro::Task<> buscarActualizacion()
{
    co_return;
}

} // namespace actualizador
