#pragma once

#include "app_quira/notificadores/valor.h"

#include <QCoro/QCoroTask>

namespace notificaciones {

// News of the radar from outside the app. Nothing changes it on this platform; the
// main screen takes any change as a sign that the radar has news.
Valor<int> &avisoDelRadar();

// This platform has no notices to switch on: done at once.
QCoro::Task<> activarLasNotificaciones();

} // namespace notificaciones
