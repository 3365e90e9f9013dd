/*
 * Formats the counts of a CausasResultado as Spanish phrases. A total at the ceiling is shown as
 * "más de" one less than it, e.g. 10001 gives "más de 10000 causas".
 */
#include "app_quira/proxy/compendio.h"

namespace compendio {

QString cuantasCausas(const CausasResultado &r)
{
    if (r.totalAlcanzaElTecho())
        return QStringLiteral("más de %1 causas").arg(r.total() - 1);
    return QStringLiteral("%1 %2").arg(r.total()).arg(r.total() == 1 ? u"causa" : u"causas");
}

std::optional<QString> cuantasResoluciones(const CausasResultado &r)
{
    if (!r.totalResoluciones())
        return std::nullopt;
    const qint64 n = *r.totalResoluciones();
    // Rulings are shown as "más de" when either the case total or the ruling total hit its
    // ceiling.
    if (r.totalAlcanzaElTecho() || r.totalResolucionesAlcanzaElTecho())
        return QStringLiteral("más de %1 resoluciones").arg(n - 1);
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? u"resolución" : u"resoluciones");
}

} // namespace compendio
