#include "app_quira/piezas/navegacion.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/navegador.h"
#include "app_services/common/fallas.h"
#include "app_services/runtime/errores.h"

#include <QDesktopServices>
#include <QUrl>

namespace piezas {

namespace {

// An address that is not to leave the app: only web pages open outside.
class DireccionRechazada : public Falla
{
public:
    explicit DireccionRechazada(const QString &esquema)
        : Falla(QStringLiteral("UnsupportedError"),
                QStringLiteral("solo se abren fuera de la aplicación direcciones web, no «%1:»").arg(esquema))
    {
    }
};

// What a route shows: the page on the page background, with its origin label.
QWidget *ruta(QWidget *pagina, std::optional<QString> deDonde)
{
    auto *fondo = new QWidget;
    fondo->setAutoFillBackground(true);
    fondo->setBackgroundRole(QPalette::Window);
    auto *capa = capas::columna(fondo);
    capa->addWidget(pagina);
    if (!deDonde)
        return fondo;
    return new DeDonde(std::move(*deDonde), fondo);
}

QCoro::Task<> abrirAfuera(QString direccion)
{
    const QUrl url(direccion);
    if (!url.isValid())
        throw ErrorDeFormato(QStringLiteral("dirección que no se puede leer: %1").arg(direccion));
    const QString esquema = url.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        throw DireccionRechazada(esquema);
    if (url.host().isEmpty())
        throw ErrorDeFormato(QStringLiteral("dirección web sin servidor: %1").arg(direccion));
    // A refusal of the desktop (no browser) is no error of the app's.
    QDesktopServices::openUrl(url);
    co_return;
}

// The stack above `desde`; without one `pagina` has nowhere to go and is deleted.
Navegador *pilaPara(QWidget *desde, QWidget *pagina)
{
    Navegador *navegador = Navegador::de(desde);
    if (!navegador)
        delete pagina;
    return navegador;
}

} // namespace

QCoro::Task<> abrir(QWidget *desde, QWidget *pagina, std::optional<QString> deDonde)
{
    if (Navegador *navegador = pilaPara(desde, pagina))
        co_await navegador->push(ruta(pagina, std::move(deDonde)));
}

QCoro::Task<> sustituir(QWidget *desde, QWidget *pagina)
{
    if (Navegador *navegador = pilaPara(desde, pagina))
        co_await navegador->replace(ruta(pagina, DeDonde::de(desde)));
}

QCoro::Task<> abrirFuera(QString direccion)
{
    Errores::avisar(abrirAfuera(std::move(direccion)));
    co_return;
}

} // namespace piezas
