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

// A path of the web host without its leading slashes: one of the service's would
// make "//" of it, a path that names another host.
QString sinBarrasDelante(QString ruta)
{
    while (ruta.startsWith(u'/'))
        ruta.remove(0, 1);
    return ruta;
}

// An address split for the fetch, or why it cannot be fetched.
struct Partes
{
    QString servidor;
    QString ruta;
    Consulta consulta;
    QString porque; // empty when the address can be fetched
};

Partes partir(const QString &direccion)
{
    const QUrl url(direccion.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https"))
        return {.porque = QStringLiteral("la dirección del documento no es una dirección web: «%1»").arg(direccion.trimmed())};
    Partes partes;
    for (const auto &[clave, valor] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        partes.consulta.append({clave, valor});
    partes.servidor = esquema + QStringLiteral("://") + url.authority(QUrl::FullyEncoded);
    partes.ruta = url.path(QUrl::FullyEncoded);
    if (partes.ruta.isEmpty())
        partes.ruta = QStringLiteral("/");
    if (partes.ruta.startsWith(QLatin1String("//"))) // read alone, such a path names another host
        partes.porque = QStringLiteral("la ruta del documento empieza por «//»: «%1»").arg(direccion.trimmed());
    return partes;
}

} // namespace

TraerPdf enLaWeb(QString ruta)
{
    const QString web = ajustes::web();
    if (web.isEmpty())
        return nada(QStringLiteral("no hay servidor web de documentos"));
    return de(web, QStringLiteral("/") + sinBarrasDelante(std::move(ruta)), {});
}

TraerPdf deLaDireccion(QString direccion)
{
    Partes partes = partir(direccion);
    if (!partes.porque.isEmpty())
        return nada(std::move(partes.porque));
    return de(std::move(partes.servidor), std::move(partes.ruta), std::move(partes.consulta));
}

bool hayRuta(const std::optional<QString> &ruta)
{
    return ruta && !sinBarrasDelante(ruta->trimmed()).isEmpty();
}

bool esDireccionWeb(const std::optional<QString> &direccion)
{
    return direccion && partir(*direccion).porque.isEmpty();
}

} // namespace documento_publico
