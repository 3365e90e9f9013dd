#pragma once

#include <QColor>
#include <QString>

class QTextCursor;
class QTextDocument;

// Shapes drawn inside a line of text: the outcome pill of a table cell and the
// cursor of an answer being written.
namespace objetos_en_linea {

// Lets the document draw them.
void registrar(QTextDocument *documento);

// An outcome pill: `texto` in `color` on the theme's tint, with round ends.
void pildora(QTextCursor &cursor, const QString &texto, const QColor &color, const QColor &fondo);
// The magenta cursor, 8 by 17, centred on the line, 2 from the text before it.
void cursor(QTextCursor &cursor);

// The selected text as plain text: a pill as its words, the cursor as nothing.
QString textoPlano(const QTextCursor &seleccion);

} // namespace objetos_en_linea
