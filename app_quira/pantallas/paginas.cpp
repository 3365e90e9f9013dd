#include "app_quira/pantallas/paginas.h"

#include "app_quira/pantallas/provisional.h"

namespace paginas {

QWidget *acceso(Sesion &, bool crear, std::function<void()>, std::function<void()>)
{
    return new PaginaProvisional(crear ? QStringLiteral("Crear cuenta") : QStringLiteral("Inicia sesión"));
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
    return new PaginaProvisional(QStringLiteral("Artículo"));
}

QWidget *norma(const QString &, std::optional<QString>)
{
    return new PaginaProvisional(QStringLiteral("Norma"));
}

QWidget *redaccion(qint64, std::optional<QString>)
{
    return new PaginaProvisional(QStringLiteral("Redacción"));
}

QWidget *consulta(qint64)
{
    return new PaginaProvisional(QStringLiteral("Consulta"));
}

} // namespace paginas
