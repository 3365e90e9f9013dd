/*
 * Creates a user with one POST that passes empty options, so no session is asked for, and always
 * requests e-mail verification.
 */
#include "app_quira/proxy/cuenta/registro.h"

#include "app_services/utilities/http_client_api.h"

QCoro::Task<ResponseModel<Registro::Alta>> Registro::crear(QString nombre, QString correo, QString contrasena,
                                                           bool aceptaTerminos) const
{
    // VerificarCorreo is fixed at true; the caller cannot turn it off.
    ObjetoJson cuerpo {{"Nombre", nombre}, {"Email", correo}, {"Contrasena", contrasena},
                       {"AceptaTerminos", aceptaTerminos}, {"VerificarCorreo", true}};
    const RespuestaHttp r = co_await HttpClientApi::post(QStringLiteral("/api/usuario/Registro"), std::move(cuerpo), {});
    co_return ResponseModel<Alta>::fromJson(HttpClientApi::readObject(r), [](const JsonValor &data) -> std::optional<Alta> {
        const auto objeto = data.objeto();
        // There is data only when the value is an object whose Usuario is a text. The dereference
        // of texto below relies on that type check, and PorVerificar is read beside it as a flag.
        if (!objeto || (*objeto)[u"Usuario"].tipo() != JsonValor::Tipo::Texto)
            return std::nullopt;
        return Alta {objeto->logico(u"PorVerificar"), *objeto->texto(u"Usuario")};
    });
}
