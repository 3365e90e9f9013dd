#include "app_services/common/fecha_iso.h"

namespace fecha_iso {

std::optional<QDateTime> leer(QStringView texto)
{
    QDateTime fecha = QDateTime::fromString(texto.toString(), Qt::ISODateWithMs);
    if (!fecha.isValid())
        return std::nullopt;
    return fecha;
}

} // namespace fecha_iso
