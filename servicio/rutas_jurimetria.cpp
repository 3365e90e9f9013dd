/*
 * Registers one POST route for ruling statistics, which feeds the body and the signed-in user's
 * favourites to observatorio; when there are no figures, it answers with a warning and null data.
 */
#include "servicio/rutas.h"

#include "servicio/jurimetria_de_prueba.h"
#include "servicio/preferencias_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

// The statistics of rulings for a query and its filters.
namespace rutas {

void jurimetria(ServicioDePrueba &s)
{
    s.ruta("POST", "/api/jurimetria/observatorio", Acceso::clienteYSesion, [&s](const Peticion &p) {
        // The optional session is dereferenced unchecked because clienteYSesion access turns away
        // any request without one before this handler runs.
        const QStringList &favoritas = PreferenciasDePrueba::de(s).de(s.sesionDe(p)->usuario).favoritas;
        const auto data = jurimetria_de_prueba::observatorio(p.cuerpoJson(), favoritas);
        if (!data)
            return Respuesta::sobre(ValorJson(), {Message(QStringLiteral("No tenemos cifras de esa materia."), MessageType::warning)});
        return Respuesta::sobre(*data);
    });
}

} // namespace rutas
