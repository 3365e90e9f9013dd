#pragma once

#include "app_quira/texto/destino.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace lo_leido {

// Opens the page of a target on the tab `desde` is shown in, with the origin label
// "Asistente IA": the article or the norm, an article known by id, the consultation,
// or the record of the case (of a ruling: its case, looked up first). Completes when
// the page is closed; nothing opens when the case cannot be found out or `desde` has
// gone meanwhile.
QCoro::Task<> abrirDestino(QWidget *desde, Destino destino);

} // namespace lo_leido
