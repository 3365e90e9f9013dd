#pragma once

#include <QStringView>

// The block marks that begin a line of an answer or of a legal text, read unit by
// unit. Each reads exactly what its ECMAScript pattern, quoted beside it, matches at
// the line's start ("\s" is what expresion_ecma::esBlanco takes, "." any unit but a
// line terminator). Every line of a text is tried against them, and a pattern's match
// costs some thousand instructions where the reading costs a few per unit.
namespace marcas_de_bloque {

// Where the mark ends in `linea`, or -1 when the line does not start with it.
qsizetype titulo(QStringView linea);   // ^\s*#{1,6}\s+
qsizetype cita(QStringView linea);     // ^\s*>\s?
qsizetype vineta(QStringView linea);   // ^\s*[-*•+]\s+
qsizetype numerada(QStringView linea); // ^\s*\d+[.)]\s+
qsizetype barra(QStringView linea);    // ^\s*\|

// The whole line is the mark.
bool separador(QStringView linea); // ^\s*(?:-{3,}|\*{3,}|_{3,})\s*$
bool fila(QStringView linea);      // ^\s*\|.*\|\s*$

} // namespace marcas_de_bloque
