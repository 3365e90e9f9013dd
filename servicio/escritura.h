#pragma once

#include <QString>

// How the stand-in's texts join what they are made of, as a lawyer writes it.
namespace escritura {

// "de" before the name of a norm or a court, with the article its first word takes:
// "del Código del Trabajo", "de la Constitución de la República del Ecuador",
// "de la Ley Orgánica de Régimen Tributario Interno", "de la Sala de lo Laboral …".
QString de(const QString &nombre);

// A text closed by one full stop: "Florícola Rosas de Cayambe S.A." stays as it is.
QString conPunto(const QString &texto);

} // namespace escritura
