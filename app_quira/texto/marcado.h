#pragma once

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

    QStringList textos() const;
    bool operator==(const TrozoDeQuira &otro) const;
};

// The lines of a text: split at every "\n" (a "\r" stays in its line), each with
// its offsets in the text.
QList<Tira> lineasDe(const QString &texto);

// The block parser.
QList<TrozoDeQuira> trozos(const QList<Tira> &lineas);
QList<TrozoDeQuira> trozos(const QString &texto);

// The block parser with a memory, for a text that grows while it is written. A blank
// line closes everything the parser holds open, so the text is read in runs of lines
// that each end at a blank line; a run that is the same, at the same place, as in
// the last reading keeps its blocks, and only the run being written is parsed again.
class Lector
{
public:
    QList<TrozoDeQuira> leer(const QString &texto);

private:
    struct Tramo
    {
        qsizetype inicio;
        QString texto;
        QList<TrozoDeQuira> trozos;
    };
    QList<Tramo> tramos_;
};

// The ECMAScript pattern of a table's rule line ("|---|:--:|") after the blanks that
// begin it, up to "$". Each run of blanks is taken whole and cells are not tried again
// in fewer pieces, so that the engine never backtracks over a long run.
QString rayaDeTabla();

// The cells of a table row line: trimmed, without the outer pipes.
QList<Tira> celdasDeLaFila(const Tira &linea);

// A bold mark whose closing half has not arrived: the last "**" taken out when the
// text holds an odd number of them.
QString sinMarcaAbierta(const QString &texto);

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
