#pragma once

#include "app_quira/proxy/compendio/causa.h"

#include <QStringList>

// One case in three rounds: round 1 went up to cassation, which annulled the
// appeal (id 2); round 2 left no ruling in the compendium; round 3 is under way.
inline const char *const kCausaEnVueltas = R"({
  "Causa": "09332-2018-00871",
  "Caratula": {"Actor": "Rosa Elena Quishpe", "Demandado": "Textiles del Pacífico S.A."},
  "Resoluciones": [
    {"IdActuacion": 1, "Etapa": "primera instancia", "Fecha": "2019-03-10"},
    {"IdActuacion": 2, "Etapa": "apelación", "Fecha": "2019-09-02", "Vuelta": 1,
     "CasadaPor": {"Fecha": "2020-06-15", "DeclaraNulidad": true, "Es": "La Sala casó la sentencia."}},
    {"IdActuacion": 3, "Etapa": "casación", "Fecha": "2020-06-15T16:00:00", "Vuelta": 1},
    {"IdActuacion": 4, "Etapa": "primera instancia", "Fecha": "2020-06-15T16:00:00", "Vuelta": 1},
    {"IdActuacion": 5, "Etapa": "apelación", "Vuelta": 1},
    {"IdActuacion": 6, "Etapa": "apelación", "Fecha": "2021-02-01", "Vuelta": 3},
    {"IdActuacion": 7, "Etapa": "constitucional", "Fecha": "2021-01-01", "Vuelta": 3},
    {"IdActuacion": 8, "Etapa": "casación", "Fecha": "2021-05-01", "Vuelta": 1, "CasadaPor": {}}
  ]
})";

// The ids of rulings, "1,2,4".
inline QString idsDe(const QList<Resolucion> &resoluciones)
{
    QStringList r;
    for (const Resolucion &x : resoluciones)
        r.append(QString::number(x.idActuacion()));
    return r.join(u',');
}

// The rulings of a case vuelta by vuelta, "1:1,2,4 3:7,6".
inline QString porVueltaComoTexto(const Causa &causa)
{
    QStringList v;
    for (const Causa::Vuelta &vuelta : causa.porVuelta())
        v.append(QStringLiteral("%1:%2").arg(vuelta.vuelta).arg(idsDe(vuelta.resoluciones)));
    return v.join(u' ');
}
