#pragma once

#include "app_quira/notificadores/valor.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class QObject;

// The host has a LaVoz of its own, which speaks; this is the app's, which asks it to.
namespace en_voz_alta {

// Reading answers aloud through the host, over the speech channel: one text at a time
// in the whole app. Every row of answer actions listens to `leyendo` and offers "Dejar
// de leer" while its own text is the one read.
class LaVoz
{
public:
    LaVoz() = delete;

    // The host's side of the channel, handed over at start; null: no host, and every
    // reading fails (logged).
    static void usarCanal(QObject *canal);

    // The text being read, exactly as it was given to `leer` (with its mark-up); none
    // while nothing is read.
    static Valor<std::optional<QString>> &leyendo();

    // Reads a bubble's text aloud, in place of whatever was being read. A failure is
    // logged and ends the reading when it is still the current one.
    static QCoro::Task<> leer(QString texto);
    // Stops reading at once; a failure is logged and changes nothing else.
    static QCoro::Task<> callar();
};

} // namespace en_voz_alta
