#pragma once

#include "app_quira/proxy/chat/chat_lectura.h"
#include "app_quira/proxy/chat/enlace_comprobado.h"
#include "app_quira/proxy/chat/rotulos_del_turno.h"
#include "app_services/common/json.h"

#include <QList>

#include <optional>

// What the references of an opened conversation ("Referencias") say about one
// turn. One reference of the kind "enlaces" holds the verified citations and the
// labels; every other one is something the assistant read. Never raises.
namespace chat {

// The references of a reply; elements that are not objects are left out.
QList<Json> referenciasDe(const JsonValor &valor);

// The readings of the turn, in list order.
QList<ChatLectura> lecturasDe(const QList<Json> &referencias, qint64 idTurno);
// The verified citations of the turn: possibly empty (nothing verified), or none
// (nothing known, or the reference could not be read).
std::optional<QList<EnlaceComprobado>> enlacesDe(const QList<Json> &referencias, qint64 idTurno);
std::optional<RotulosDelTurno> rotulosDe(const QList<Json> &referencias, qint64 idTurno);

} // namespace chat
