#pragma once

#include "app_quira/texto/marca_de_linea.h"
#include "app_quira/texto/tira.h"

#include <QList>
#include <QString>
#include <QStringList>

// The line-based mark-up the assistant writes its answers in: headings, paragraphs,
// bullet and numbered lists, quotes, pipe tables and rule lines, and the inline marks
// bold, italic and code. Pure functions of the text; any input gives blocks.
namespace marcado {

enum class Clase { parrafo, titulo, lista, cita, tabla };

// One block of an answer. Its texts keep where they came from in the answer.
struct TrozoDeQuira
{
    Clase clase = Clase::parrafo;
    // parrafo: its lines as written; titulo: the heading text; lista: the item texts
    // without their markers; cita: the quoted lines without their marker.
    QList<Tira> lineas;
    bool ordenada = false;      // lista: numbered
    QStringList numeros;        // numbered lista: each item's number as written
    QList<QList<Tira>> filas;   // tabla: the header row, then the body rows
    bool sigue = false;         // parrafo: the rest of the one before, cut off for its length

    QStringList textos() const;
    bool operator==(const TrozoDeQuira &otro) const;
};

// The start of the first line at or after `linea`, a line's start, that is not blank
// (white space alone, as QString::trimmed sees it), or -1 when every line left is. A
// run of blank lines is passed over unit by unit, without cutting it into lines.
qsizetype primeraNoBlanca(QStringView texto, qsizetype linea);

// The block parser, over lines or over a text split at every "\n" (a "\r" stays in
// its line).
QList<TrozoDeQuira> trozos(const QList<Tira> &lineas);
QList<TrozoDeQuira> trozos(const QString &texto);

// A run of lines that ends at a blank line, or at the end of the text. A blank line
// closes everything the parser holds open, so a run's blocks are those the whole text
// gives there, whatever stands after it: a text that grows is read again from the
// run being written, and a long one a run at a time.
struct Corrida
{
    qsizetype inicio = 0;
    qsizetype fin = 0;    // past its blank line; the text's end for the last one
    bool cerrada = false; // ended by a blank line: nothing written after it changes it
    QList<TrozoDeQuira> trozos;
};

// The runs of `texto` from `desde`, the start of a run, up to `hasta`, the end of one
// (the text's end when negative), with their blocks; every offset is the text's. A
// closed run without blocks (each blank line after the one that closed a run is one)
// is left out: nothing is read from it, and ten megabytes of blank lines would give
// ten million of them.
QList<Corrida> corridas(const QString &texto, qsizetype desde = 0, qsizetype hasta = -1);

// `trozos` with each paragraph longer than twice `largo` given in parts of one line
// each, the parts after the first marked `sigue`: its text and mark-up, joined, cut
// at least `largo` apart, where a new sentence starts when one does within another
// `largo`, else between words, and never inside an inline mark or next to a line
// break. Each part gives the inline cut and the citations that the paragraph gives
// over the same stretch.
QList<TrozoDeQuira> enPartes(QList<TrozoDeQuira> trozos, qsizetype largo);

// The ECMAScript pattern of a table's rule line ("|---|:--:|") after the blanks that
// begin it, up to "$". Each run of blanks is taken whole and cells are not tried again
// in fewer pieces, so that the engine never backtracks over a long run.
QString rayaDeTabla();

// The mark of a table's rule line under its first row: legal texts have them too.
const MarcaDeLinea &rayaDeLaTabla();

// The cells of a table row line: trimmed, without the outer pipes.
QList<Tira> celdasDeLaFila(const Tira &linea);

// A bold mark whose closing half has not arrived: the last "**" taken out when the
// text holds an odd number of them.
QString sinMarcaAbierta(const QString &texto);

// A table's line still being written, left out: a row joins its table only once its
// closing "|" has come, and a head only once its rule line has, and until then either
// would show as a line of pipes. The last line when it starts with "|", and then the
// line that ends the text when it starts a table: a line with "|" under one without.
QString sinTablaAbierta(const QString &texto);

// What a text still being written shows: its valid units, without the table line or
// the bold mark still open.
QString aMedioEscribir(const QString &texto);

// `texto` without every "**", from the left without overlap, in one pass: a search
// for the next one after each, as QString::remove makes, is slow over a long run.
QString sinDobleAsterisco(QStringView texto);

enum class Marca { ninguna, negrita, cursiva, codigo };

// A piece of a line: text between marks, or the inside of one mark.
struct PiezaDeLinea
{
    Marca marca = Marca::ninguna;
    Tira texto;
};

// The inline cut: a line as the text between marks and the insides of the marks,
// left to right; marks do not nest.
QList<PiezaDeLinea> enLinea(const Tira &linea);

// Lone UTF-16 surrogates made U+FFFD, unit for unit: the regular-expression engine
// refuses text that is not valid UTF-16.
QString valido(const QString &texto);

} // namespace marcado

// Lists of these grow by reallocating their memory, not by moving each element.
Q_DECLARE_TYPEINFO(marcado::TrozoDeQuira, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(marcado::Corrida, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(marcado::PiezaDeLinea, Q_RELOCATABLE_TYPE);
