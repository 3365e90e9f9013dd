#pragma once

#include <QString>

// Text from the service where Qt reads mark-up: a tooltip takes any text that looks
// like mark-up as rich text, so "<img width=900>" would be drawn as a picture.
namespace texto_llano {

// The text for a tooltip, shown as it stands: unchanged when Qt would take it for
// plain text, else escaped inside a paragraph (its line breaks kept).
QString paraAyuda(const QString &texto);

} // namespace texto_llano
