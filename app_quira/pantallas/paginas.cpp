#include "app_quira/pantallas/paginas.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/acceso/acceso_page.h"
#include "app_quira/pantallas/compendio/compendio_page.h"
#include "app_quira/pantallas/jurimetria/jurimetria_page.h"
#include "app_quira/pantallas/normativa/norma_page.h"
#include "app_quira/pantallas/normativa/normativa_page.h"
#include "app_quira/pantallas/perfil/perfil_page.h"
#include "app_quira/pantallas/provisional.h"
#include "app_quira/pantallas/radar/avisos_page.h"
#include "app_quira/pantallas/radar/expediente_page.h"

namespace paginas {

QWidget *acceso(Sesion &sesion, bool crear, std::function<void()> alEntrar, std::function<void()> alVolver)
{
    return new AccesoPage(sesion, crear, std::move(alEntrar), std::move(alVolver));
}

QWidget *chat(Valor<std::optional<QString>> &, Valor<int> &, std::function<void()>, const QString &)
{
    return new PaginaProvisional(QStringLiteral("Asistente"));
}

QWidget *compendio()
{
    return new CompendioPage(Compendio());
}

QWidget *normativa(const QString &division)
{
    return new NormativaPage(NormativaApi(), division);
}

QWidget *radar(Valor<int> &, std::function<void(bool)>)
{
    return new PaginaProvisional(QStringLiteral("Radar"));
}

QWidget *jurimetria()
{
    return new JurimetriaPage(Jurimetria(), Compendio());
}

QWidget *perfil(Sesion &sesion, std::function<void()> alSalir)
{
    return new PerfilPage(sesion, std::move(alSalir));
}

QWidget *articulo(std::optional<qint64>, std::optional<QString>, std::optional<QString>, std::optional<QString>)
{
    return PaginaProvisional::deDetalle(QStringLiteral("Artículo"), QStringLiteral("Normativa"));
}

QWidget *norma(const QString &identificador, std::optional<QString> nombre)
{
    return new NormaPage(identificador, std::move(nombre), NormativaApi());
}

QWidget *redaccion(qint64, std::optional<QString>)
{
    return PaginaProvisional::deDetalle(QStringLiteral("Redacción"), QStringLiteral("Normativa"));
}

QWidget *consulta(qint64)
{
    return PaginaProvisional::deDetalle(QStringLiteral("Consulta"), QStringLiteral("Normativa"));
}

QWidget *ficha(const QString &numero, const CompendioCausa &, const QStringList &)
{
    return PaginaProvisional::deDetalle(formato::numeroDeCausa(numero), QStringLiteral("Compendio"));
}

QWidget *expediente(const QString &idJuicio)
{
    return new ExpedientePage(idJuicio, Radar(), CompendioCausa(true));
}

QWidget *avisos()
{
    return new AvisosPage(Radar());
}

} // namespace paginas
