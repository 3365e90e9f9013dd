#pragma once

class ServicioDePrueba;

// Each feature registers its routes and demo data in its own file.
namespace rutas {
void registrarTodas(ServicioDePrueba &servicio);
void ambiente(ServicioDePrueba &servicio);
void cuenta(ServicioDePrueba &servicio);
void compendio(ServicioDePrueba &servicio);
} // namespace rutas
