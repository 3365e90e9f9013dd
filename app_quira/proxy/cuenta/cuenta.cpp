/*
 * Reads and writes the signed-in user's account with requests that carry the session. The three
 * writes share enviar, which posts a body and folds the reply into the texts to show and a done
 * flag. Only the read catches and logs failures.
 */
#include "app_quira/proxy/cuenta/cuenta.h"

#include "app_services/common/respuesta.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/http_client_api.h"

#include <QStringList>

QCoro::Task<std::optional<InformacionFiscal>> Cuenta::leerInformacionFiscal() const
{
    try {
        const RespuestaHttp r = co_await HttpClientApi::get(QStringLiteral("/api/cliente/InformacionFiscal"),
                                                            {.withSession = true});
        const auto respuesta =
            ResponseModel<InformacionFiscal>::fromJson(HttpClientApi::readObject(r), leerObjeto<InformacionFiscal>);
        // An envelope with error messages yields none, just as a thrown failure does, so the
        // caller never gets partial data.
        if (respuesta.hasErrors())
            co_return std::nullopt;
        co_return respuesta.data();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<Cuenta::Respuesta> Cuenta::guardarInformacionFiscal(InformacionFiscal informacion) const
{
    return enviar(QStringLiteral("/api/cliente/InformacionFiscal"), informacion.toJson());
}

QCoro::Task<Cuenta::Respuesta> Cuenta::cambiarClave(QString actual, QString nueva, QString confirmacion) const
{
    return enviar(QStringLiteral("/api/auth/password"),
                  {{"currentPassword", actual}, {"newPassword", nueva}, {"confirmNewPassword", confirmacion}});
}

QCoro::Task<Cuenta::Respuesta> Cuenta::eliminar(QString usuario) const
{
    return enviar(QStringLiteral("/api/quira/cuenta/Eliminar"), {{"usuario", usuario}});
}

QCoro::Task<Cuenta::Respuesta> Cuenta::enviar(QString ruta, ObjetoJson cuerpo) const
{
    const RespuestaHttp r = co_await HttpClientApi::post(std::move(ruta), std::move(cuerpo), {.withSession = true});
    // Only a JSON boolean counts as data; any other type, such as the text "true" or a number,
    // gives no data.
    const auto respuesta = ResponseModel<bool>::fromJson(HttpClientApi::readObject(r), [](const JsonValor &data) {
        return data.tipo() == JsonValor::Tipo::Logico ? data.logico() : std::nullopt;
    });
    // Empty texts are skipped so they add no blank lines: the texts "A", "" and "B" give "A\nB",
    // and no texts at all give none.
    QStringList textos;
    for (const Message &m : respuesta.messages())
        if (!m.text().isEmpty())
            textos.append(m.text());
    // ok needs both a valid envelope and data that is true; false or missing data gives false,
    // even when there are no messages.
    co_return Respuesta {textos.isEmpty() ? std::nullopt : std::optional(textos.join(u'\n')),
                         respuesta.isValid() && respuesta.data() == true};
}
