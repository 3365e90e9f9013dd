/*
 * Keeps the app's one Compartidor in a function-local static, made on first use as a
 * CompartidorPorArchivo; actual hands it out and poner swaps in another.
 */
#include "app_quira/piezas/visor_de_pdf/compartidor.h"

#include "app_quira/piezas/visor_de_pdf/compartidor_por_archivo.h"

namespace {

std::unique_ptr<Compartidor> &elActual()
{
    static std::unique_ptr<Compartidor> compartidor = std::make_unique<CompartidorPorArchivo>();
    return compartidor;
}

} // namespace

Compartidor &Compartidor::actual()
{
    return *elActual();
}

std::unique_ptr<Compartidor> Compartidor::poner(std::unique_ptr<Compartidor> otro)
{
    // Returns the replaced one so that it can be put back; otro must not be null, since actual()
    // dereferences it unconditionally.
    return std::exchange(elActual(), std::move(otro));
}
