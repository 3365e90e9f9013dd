/*
 * Builds the texts of the network failures and sorts a caught failure by whether its outcome is
 * uncertain. Each failure passes a kind name and a readable message to Falla, and ApiException
 * prints only the URI's path. resultadoIncierto rethrows the stored exception to match its type.
 */
#include "app_services/utilities/fallas_de_red.h"

#include <QNetworkReply>

ApiException::ApiException(int statusCode, QUrl uri)
    : Falla(QStringLiteral("ApiException"),
            QStringLiteral("ApiException(%1, %2)").arg(statusCode).arg(uri.path())),
      statusCode_(statusCode), uri_(std::move(uri))
{
}

namespace {

// Whole seconds as such ("30"); a limit scaled down for tests keeps its fraction.
QString segundos(std::chrono::milliseconds duracion)
{
    // Dividing by 1000.0 turns 30000 ms into "30" and 1500 ms into "1.5".
    return QString::number(duracion.count() / 1000.0);
}

} // namespace

TiempoAgotado::TiempoAgotado(const QString &ruta, std::chrono::milliseconds duracion)
    : Falla(QStringLiteral("TimeoutException"),
            QStringLiteral("La llamada a ") + ruta + QStringLiteral(" pasó de ") + segundos(duracion)
                + QStringLiteral(" s.")),
      duracion_(duracion)
{
}

CuerpoDemasiadoGrande::CuerpoDemasiadoGrande(const QString &ruta, qint64 limite)
    : Falla(QStringLiteral("CuerpoDemasiadoGrande"),
            QStringLiteral("La respuesta de ") + ruta + QStringLiteral(" pasa de ") + QString::number(limite)
                + QStringLiteral(" bytes."))
{
}

ErrorDeRed::ErrorDeRed(int codigo, const QString &texto)
    : Falla(QStringLiteral("ClientException"), texto), codigo_(codigo)
{
}

bool resultadoIncierto(const std::exception_ptr &falla)
{
    try {
        std::rethrow_exception(falla);
    } catch (const TiempoAgotado &) {
        return true;
    } catch (const ErrorDeRed &e) {
        switch (e.codigo()) {
        // These codes mean the request never reached the service, so nothing was done; any other
        // transport error, such as a cut connection, may have struck after the request was sent.
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::UnknownProxyError:
            return false;
        default:
            return true;
        }
    } catch (...) {
        // Any other failure, an ApiException included, counts as a certain outcome.
        return false;
    }
}
