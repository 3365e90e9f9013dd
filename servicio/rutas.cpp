#include "servicio/rutas.h"

namespace rutas {

void registrarTodas(ServicioDePrueba &servicio)
{
    ambiente(servicio);
    chat(servicio);
}

} // namespace rutas
