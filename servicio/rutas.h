#pragma once

class ServicioDePrueba;

// Each feature registers its routes and demo data in its own file.
namespace rutas {
void registrarTodas(ServicioDePrueba &servicio);
void ambiente(ServicioDePrueba &servicio);
void compendio(ServicioDePrueba &servicio);
void datosDeCuenta(ServicioDePrueba &servicio);
void cuenta(ServicioDePrueba &servicio);
void documentos(ServicioDePrueba &servicio);
void chat(ServicioDePrueba &servicio);
void normativa(ServicioDePrueba &servicio);
void radar(ServicioDePrueba &servicio);
void jurimetria(ServicioDePrueba &servicio);
} // namespace rutas
