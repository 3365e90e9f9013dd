#pragma once

#include "app_quira/proxy/chat/chat_lectura.h"
#include "app_quira/texto/destino.h"

#include <QList>
#include <QString>

#include <optional>

// What an answer rests on, read from the turn: the targets of the assistant's readings,
// of the "Fuentes" list the answer may end with, the turn's single norm and the subject
// of a report answer. Pure readers: nothing here asks the service.
namespace lo_leido {

// The target of one reading; none for another kind or without the values it needs
// (blank texts and numbers below 1 count as missing).
std::optional<Destino> destinoDe(const ChatLectura &lectura);
// One target per key, the first kept, in reading order.
QList<Destino> destinosDe(const QList<ChatLectura> &lecturas);
// The readings' targets, then those of the answer's "Fuentes" list whose key is new.
QList<Destino> destinosDelTurno(const QList<ChatLectura> &lecturas, const QString &texto);

// The targets of the answer's "Fuentes" section; empty without one.
QList<Destino> destinosDeLasFuentes(const QString &texto);
// The articles one line of that section names, by the norm's name as written.
QList<Destino> articulosDeLaFuente(const QString &linea);
// The norm name a line of that section names, or none.
std::optional<QString> laNormaDeLaLinea(const QString &linea);

// The slug of the turn's one norm: none when the readings name none or several.
std::optional<QString> normaDelTurno(const QList<ChatLectura> &lecturas);

// The subject of a report answer: its first line that is not blank reads
// "## Informe · subject" (or ":", "|", "-"), asterisks taken out; none otherwise.
std::optional<QString> asuntoDelInforme(const QString &texto);

// The key two names of one norm share: without accents, lower case, every other
// character than a letter, a digit or a space a space, single spaces, trimmed.
QString igualQue(const QString &nombre);

} // namespace lo_leido
