#pragma once

#include <QString>

namespace texto_limpio {

// An answer's mark-up taken out for copying and reading aloud: headings, quote
// markers, rule lines and table rules removed, bold, star italics and code
// unwrapped, runs of blank lines made one, trimmed. List markers, table pipes,
// underscore italics and citations stay as written.
QString textoLimpio(const QString &texto);

} // namespace texto_limpio
