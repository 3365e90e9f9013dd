/*
 * Registers the routes and demo data of every feature on one service, calling each feature's
 * registrar in turn.
 */
#include "servicio/rutas.h"

namespace rutas {

void registrarTodas(ServicioDePrueba &servicio)
{
    ambiente(servicio);
    compendio(servicio);
    cuenta(servicio);
    datosDeCuenta(servicio);
    documentos(servicio);
    chat(servicio);
    normativa(servicio);
    radar(servicio);
    jurimetria(servicio);
}

} // namespace rutas
