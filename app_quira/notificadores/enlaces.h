#pragma once

#include "app_quira/notificadores/valor.h"

#include <QString>

#include <optional>

// A deep link into the case radar: the dashboard, its alert settings, or the court
// file of one followed case.
struct EnlaceDelRadar
{
    bool refrescar = false; // the radar queries its dashboard again
    std::optional<QString> causa;
    bool avisos = false;

    // The radar link of an address, read from its path segments alone ("radar";
    // "radar", "avisos"; "radar", "causa", id), as a bare path or the path of a full
    // address; none when it does not point into the radar. A case id that is not a
    // case number leaves the plain radar link, which opens no court file.
    static std::optional<EnlaceDelRadar> de(const QString &direccion);

    bool operator==(const EnlaceDelRadar &) const = default;
};

namespace enlaces {

// The radar link waiting for the radar, for the whole process: the root fills it,
// the main screen and the radar read it, the radar empties it once taken.
Valor<std::optional<EnlaceDelRadar>> &enlacePendiente();

// The link among the program's arguments (the first is the program itself): the
// first one that is not a flag, or none.
std::optional<QString> delArranque(const QStringList &argumentos);

} // namespace enlaces
