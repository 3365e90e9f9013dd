#pragma once

#include "servicio/material_del_compendio.h"

#include <QList>
#include <QString>

// What the judicial system writes in a court file, in the words of the procedure the
// case follows: a criminal trial speaks of the prosecution and the accused, a
// constitutional guarantee of the party that brings the action and the body it is
// brought against, every other subject of a claim and its defendant. And what comes
// after a judgment is not a hearing: copies, the file sent back, the archive.
namespace actuaciones_de_prueba {

enum class Procedimiento {
    civil,     // labour, civil, family and tax claims
    penal,
    garantias, // a constitutional guarantee before an ordinary judge
    corte,     // an extraordinary protection action before the Constitutional Court
};

Procedimiento procedimientoDe(const material_del_compendio::Materia &materia,
                              const material_del_compendio::Judicatura &judicatura);

struct Actuacion
{
    const char *tipo;
    const char *detalle;
};

// A case's first acts, from its filing to the call to its hearing, in their order;
// their texts may carry {actor} and {demandado}.
const QList<Actuacion> &delInicio(Procedimiento procedimiento);
// Acts of a case being heard, in no particular order.
const QList<Actuacion> &enTramite(Procedimiento procedimiento);
// What follows a judgment, in its order: copies asked for and given, the file sent
// back (when a higher court ruled last) or on to whom the law names, the notice, the
// archive.
QList<Actuacion> trasLaSentencia(Procedimiento procedimiento, bool deUnTribunalSuperior);

} // namespace actuaciones_de_prueba
