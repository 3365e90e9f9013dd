/*
 * Links the app to its API server. resolver asks the environment directory through
 * Account::getHttpServer and vets the address. enlazar stores that address as HttpClientApi's
 * linked server and then synchronises Reloj. preparar runs before requests and does whichever step
 * is still pending. Failures are logged through Errores instead of being raised to the caller.
 */
#include "app_services/runtime/directorio_de_ambientes.h"

#include "app_services/common/fallas.h"
#include "app_services/proxy/account.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/http_client_api.h"

#include <QHostAddress>
#include <QUrl>

namespace {

// Every session request carries the client secret, the token and, on sign-in,
// the password: only an encrypted server, or this very machine, may have them.
bool esAdmisible(const QString &servidor)
{
    // StrictMode rejects malformed addresses, and one without a host fails outright.
    const QUrl url(servidor, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return true;
    if (esquema != QLatin1String("http"))
        return false;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || QHostAddress(host).isLoopback();
}

} // namespace

QCoro::Task<std::optional<ApplicationClientResult>> DirectorioDeAmbientes::resolver()
{
    try {
        const ApplicationClientResult r = co_await Account::getHttpServer();
        const QString servidor = r.server().value_or(QString());
        if (servidor.isEmpty())
            co_return std::nullopt;
        // The thrown text drops the address's user info and query, so neither reaches the log that
        // the catch below writes.
        if (!esAdmisible(servidor))
            throw ErrorDeEstado(QStringLiteral("el directorio dio un servidor sin https: ")
                                + QUrl(servidor).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString());
        co_return r;
    } catch (...) {
        Errores::anotar(std::current_exception());
        co_return std::nullopt;
    }
}

QCoro::Task<bool> DirectorioDeAmbientes::enlazar()
{
    const auto r = co_await resolver();
    if (!r)
        co_return false;
    // resolver returns an answer only when server() holds a non-empty address, so the dereference
    // has a value.
    HttpClientApi::setLinkedServer(*r->server());
    co_await Reloj::sincronizar();
    co_return true;
}

QCoro::Task<> DirectorioDeAmbientes::preparar()
{
    if (HttpClientApi::linkedServer().isEmpty())
        co_await enlazar();
    else if (!Reloj::sincronizado())
        Errores::avisar(Reloj::sincronizar()); // a request never waits on the clock
}
