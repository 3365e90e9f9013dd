#include "app_quira/notificadores/enlaces.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

// A case number as the court file writes it: 14 digits, with or without the hyphens
// after the fifth and the ninth. Anything else from a link never reaches an address.
// Anchored at the very end: a "$" would let a final line break through.
bool esNumeroDeJuicio(const QString &id)
{
    static const QRegularExpression forma(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{5}-?[0-9]{4}-?[0-9]{5}")));
    return forma.match(id).hasMatch();
}

} // namespace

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
    if (segmentos.size() == 3 && segmentos[1] == QLatin1String("causa") && esNumeroDeJuicio(segmentos[2]))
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
