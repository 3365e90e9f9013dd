#include "servicio/rutas.h"

namespace rutas {

void registrarTodas(ServicioDePrueba &servicio)
{
    ambiente(servicio);
    documentos(servicio);
}

} // namespace rutas
