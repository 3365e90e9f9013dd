#include "app_quira/pantallas/documento_publico.h"

#include "app_services/common/fallas.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/runtime/errores.h"

#include <QUrl>
#include <QUrlQuery>

namespace documento_publico {

namespace {

// What the viewer runs for an address it cannot fetch: nothing, once logged.
TraerPdf nada(QString porque)
{
    return [porque = std::move(porque)]() -> QCoro::Task<std::optional<PdfDelServidor>> {
        Errores::anotar(Falla(QStringLiteral("DocumentoRechazado"), porque));
        co_return std::nullopt;
    };
}

TraerPdf de(QString servidor, QString ruta, Consulta consulta)
{
    return [servidor = std::move(servidor), ruta = std::move(ruta), consulta = std::move(consulta)] {
        return PdfDelServidor::pedirDe(servidor, ruta, consulta);
    };
}

} // namespace

TraerPdf enLaWeb(QString ruta)
{
    const QString web = ajustes::web();
    if (web.isEmpty())
        return nada(QStringLiteral("no hay servidor web de documentos"));
    // A leading slash of the service's path would make "//" of it, a path that
    // names another host.
    while (ruta.startsWith(u'/'))
        ruta.remove(0, 1);
    return de(web, QStringLiteral("/") + ruta, {});
}

TraerPdf deLaDireccion(QString direccion)
{
    const QUrl url(direccion.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https"))
        return nada(QStringLiteral("la dirección del documento no es una dirección web: «%1»").arg(direccion.trimmed()));
    Consulta consulta;
    for (const auto &[clave, valor] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        consulta.append({clave, valor});
    const QString servidor = esquema + QStringLiteral("://") + url.authority(QUrl::FullyEncoded);
    QString ruta = url.path(QUrl::FullyEncoded);
    if (ruta.isEmpty())
        ruta = QStringLiteral("/");
    if (ruta.startsWith(QLatin1String("//"))) // read alone, such a path names another host
        return nada(QStringLiteral("la ruta del documento empieza por «//»: «%1»").arg(direccion.trimmed()));
    return de(servidor, ruta, std::move(consulta));
}

} // namespace documento_publico
