#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

// Dates as the service writes them (ISO 8601: date, optional time with a fraction,
// optional zone). Without a zone the time is local.
namespace fecha_iso {
std::optional<QDateTime> leer(QStringView texto); // none when it cannot be read
} // namespace fecha_iso
