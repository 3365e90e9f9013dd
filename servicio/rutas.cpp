#include "servicio/rutas.h"

namespace rutas {

void registrarTodas(ServicioDePrueba &servicio)
{
    ambiente(servicio);
<<<<<<< HEAD
    compendio(servicio);
=======
    cuenta(servicio);
>>>>>>> main
}

} // namespace rutas
