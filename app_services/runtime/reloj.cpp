/*
 * Keeps a process-wide offset between the device clock and the linked server's clock. sincronizar
 * asks the server for its date once and stores server minus device as desfase, together with the
 * server it belongs to. ahora adds that offset to the device clock. midiendo marks the server
 * being asked, so sincronizado is already true during a measure and a second call returns at once.
 */
#include "app_services/runtime/reloj.h"

#include "app_services/common/fallas.h"
#include "app_services/common/respuesta.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/plazos.h"

namespace {

struct Estado
{
    std::chrono::milliseconds desfase {0};
    QString servidorSincronizado;
    QString midiendo; // the server whose clock is being asked
};

Estado &estado()
{
    static Estado e;
    return e;
}

// ISO 8601; without a zone the text is the device's local time.
std::optional<QDateTime> fechaDelServidor(const JsonValor &valor)
{
    if (valor.tipo() != JsonValor::Tipo::Texto)
        return std::nullopt;
    const QString texto = *valor.texto();
    const QDateTime fecha = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!fecha.isValid())
        throw ErrorDeFormato(QStringLiteral("fecha y hora no válidas: ") + texto);
    return fecha;
}

} // namespace

QDateTime Reloj::ahora()
{
    return Plazos::actuales().relojDelEquipo().toLocalTime().addMSecs(estado().desfase.count());
}

QDate Reloj::hoy()
{
    return ahora().date();
}

std::chrono::milliseconds Reloj::desfase()
{
    return estado().desfase;
}

bool Reloj::sincronizado()
{
    const QString servidor = HttpClientApi::linkedServer();
    // Matches only the current linked server: after linking to another one, the stored offset no
    // longer applies until it is measured again.
    return servidor == estado().servidorSincronizado || servidor == estado().midiendo;
}

QCoro::Task<> Reloj::sincronizar()
{
    const QString servidor = HttpClientApi::linkedServer();
    if (servidor.isEmpty() || sincronizado())
        co_return;
    estado().midiendo = servidor;
    struct Fin
    {
        // Clears the mark on every way out (a co_return, an error or the normal end), so a failed
        // measure is tried again next time.
        ~Fin() { estado().midiendo.clear(); }
    } fin;
    try {
        const auto r = co_await HttpClientApi::get(QStringLiteral("/api/general/GetDateTime"),
                                                   {.withClient = false, .dentroDelEnlace = true});
        const auto sobre = ResponseModel<QDateTime>::fromJson(HttpClientApi::readObject(r),
                                                              fechaDelServidor);
        if (sobre.hasErrors() || !sobre.data())
            co_return;
        // Taken just after the reply was read; the latency is not compensated.
        const QDateTime delEquipo = Plazos::actuales().relojDelEquipo();
        // For example, a device time of 10:00:00.000 and a server time of 10:00:02.500 give
        // msecsTo = 2500, so ahora reads 2.5 s ahead.
        estado().desfase = std::chrono::milliseconds(delEquipo.msecsTo(*sobre.data()));
        estado().servidorSincronizado = servidor;
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}
