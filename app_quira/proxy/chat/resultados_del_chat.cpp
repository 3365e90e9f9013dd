/*
 * Turns the service's HTTP status and body into ChatAceptada or ChatReporte. Both parse the body
 * with sobreDe, which catches Falla so that a broken body reads as none. The status decides
 * success, and the envelope's first non-empty message becomes the sentence for the user.
 */
#include "app_quira/proxy/chat/resultados_del_chat.h"

#include "app_services/common/fallas.h"
#include "app_services/common/respuesta.h"

namespace {

const QString kNoDisponible = QStringLiteral("El chat de Quira no está disponible en este momento.");

bool esExito(int estado)
{
    // Any 2xx counts, e.g. 204; 300 does not.
    return estado >= 200 && estado <= 299;
}

// The reply's envelope with its data object; none when the body cannot be read so.
std::optional<ResponseModel<Json>> sobreDe(const QByteArray &cuerpo)
{
    try {
        return ResponseModel<Json>::fromJson(Json::decode(cuerpo), [](const JsonValor &v) { return v.objeto(); });
    } catch (const Falla &) {
        return std::nullopt;
    }
}

std::optional<QString> primerTexto(const std::optional<ResponseModel<Json>> &sobre)
{
    if (sobre)
        for (const Message &m : sobre->messages())
            if (!m.text().isEmpty())
                return m.text();
    return std::nullopt;
}

} // namespace

ChatAceptada ChatAceptada::rechazada()
{
    return {false, std::nullopt, std::nullopt, kNoDisponible, QStringLiteral("otro")};
}

ChatAceptada ChatAceptada::deLaRespuesta(int estado, const QByteArray &cuerpo)
{
    const auto sobre = sobreDe(cuerpo);
    // Taken needs all three at once: a 2xx status, a readable envelope and a data object; any one
    // missing falls through to the refusal below.
    if (esExito(estado) && sobre && sobre->data()) {
        try {
            const Json &data = *sobre->data();
            return {true, data.entero(u"IdConversacion"), data.entero(u"IdConversacionTurno"), std::nullopt,
                    std::nullopt};
        } catch (const ErrorDeTipo &) {
            // Ids of another type: the reply is as unreadable as a broken one.
        }
    }
    // A refusal carries the service's first message, or else the fixed sentence; only 403 gives
    // "acceso", so a 500, or a 200 without data, gives "otro".
    return {false, std::nullopt, std::nullopt, primerTexto(sobre).value_or(kNoDisponible),
            estado == 403 ? QStringLiteral("acceso") : QStringLiteral("otro")};
}

ChatReporte ChatReporte::deLaRespuesta(int estado, const QByteArray &cuerpo)
{
    const auto sobre = sobreDe(cuerpo);
    // A 2xx fails when the envelope reports errors, but an unreadable body on a 2xx still counts
    // as done; 409 sets yaReportada while hecho stays false.
    return {esExito(estado) && !(sobre && sobre->hasErrors()), primerTexto(sobre), estado == 409};
}
