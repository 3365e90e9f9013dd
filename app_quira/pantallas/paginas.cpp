#include "app_quira/pantallas/paginas.h"

#include "app_quira/pantallas/provisional.h"

namespace paginas {

QWidget *acceso(Sesion &, bool crear, std::function<void()>, std::function<void()> alVolver)
{
    return new PaginaProvisional(crear ? QStringLiteral("Crear cuenta") : QStringLiteral("Inicia sesión"),
                                 std::move(alVolver));
}

QWidget *chat(Valor<std::optional<QString>> &, Valor<int> &, std::function<void()>, const QString &)
{
    return new PaginaProvisional(QStringLiteral("Asistente"));
}

QWidget *compendio()
{
    return new PaginaProvisional(QStringLiteral("Compendio"));
}

QWidget *normativa(const QString &)
{
    return new PaginaProvisional(QStringLiteral("Normativa"));
}

QWidget *radar(Valor<int> &, std::function<void(bool)>)
{
    return new PaginaProvisional(QStringLiteral("Radar"));
}

QWidget *jurimetria()
{
    return new PaginaProvisional(QStringLiteral("Jurimetría"));
}

QWidget *perfil(Sesion &, std::function<void()>)
{
    return new PaginaProvisional(QStringLiteral("Mi cuenta"));
}

QWidget *articulo(std::optional<qint64>, std::optional<QString>, std::optional<QString>, std::optional<QString>)
{
    return PaginaProvisional::deDetalle(QStringLiteral("Artículo"), QStringLiteral("Normativa"));
}

QWidget *norma(const QString &, std::optional<QString>)
{
    return PaginaProvisional::deDetalle(QStringLiteral("Norma"), QStringLiteral("Normativa"));
}

QWidget *redaccion(qint64, std::optional<QString>)
{
    return PaginaProvisional::deDetalle(QStringLiteral("Redacción"), QStringLiteral("Normativa"));
}

QWidget *consulta(qint64)
{
    return PaginaProvisional::deDetalle(QStringLiteral("Consulta"), QStringLiteral("Normativa"));
}

} // namespace paginas
