#include "app_quira/notificadores/enlaces.h"

#include <QStringList>
#include <QUrl>

std::optional<EnlaceDelRadar> EnlaceDelRadar::de(const QString &direccion)
{
    const QUrl url(direccion);
    if (!url.isValid())
        return std::nullopt;
    // Split before decoding, so that an encoded "/" stays inside its segment.
    QStringList segmentos;
    for (const QString &s : url.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segmentos.append(QUrl::fromPercentEncoding(s.toUtf8()));
    segmentos.removeAll(QString());

    if (segmentos.isEmpty() || segmentos.first() != QLatin1String("radar"))
        return std::nullopt;
    if (segmentos.size() == 2 && segmentos[1] == QLatin1String("avisos"))
        return EnlaceDelRadar{.avisos = true};
    if (segmentos.size() == 3 && segmentos[1] == QLatin1String("causa"))
        return EnlaceDelRadar{.causa = segmentos[2]};
    return EnlaceDelRadar{};
}

namespace enlaces {

Valor<std::optional<EnlaceDelRadar>> &enlacePendiente()
{
    static Valor<std::optional<EnlaceDelRadar>> pendiente;
    return pendiente;
}

std::optional<QString> delArranque(const QStringList &argumentos)
{
    for (const QString &a : argumentos.mid(1))
        if (!a.startsWith(QLatin1Char('-')))
            return a;
    return std::nullopt;
}

} // namespace enlaces
