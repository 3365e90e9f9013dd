#include "servicio/rutas.h"

namespace rutas {

void registrarTodas(ServicioDePrueba &servicio)
{
    ambiente(servicio);
    cuenta(servicio);
    documentos(servicio);
    chat(servicio);
}

} // namespace rutas
