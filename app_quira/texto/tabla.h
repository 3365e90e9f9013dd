#pragma once

#include "app_quira/texto/tira.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The model of a pipe table of an answer or a legal text: its result columns and its
// column widths. Rows are lists of cell texts, the header row first.
namespace tabla {

// How an outcome text in a cell reads: "bien", "mal", "medio", or none when it is
// not an outcome.
using Sentido = std::function<std::optional<QString>(const QString &)>;

// The cell at `columna`, empty beyond the row's end.
QString celdaDe(const QStringList &fila, qsizetype columna);
Tira celdaDe(const QList<Tira> &fila, qsizetype columna);
// The cell text with every "**" removed, trimmed.
QString limpio(const QString &celda);
// A cell that looks like data: a case number, a constitutional-court case or a date.
bool esDato(const QString &limpio);

// One flag per header cell: the column is a result column (at least one body row,
// and each of its body cells empty or an outcome).
QList<bool> columnasDeResultado(const QList<QStringList> &filas, const Sentido &sentido);

// What a cell is measured as.
enum class Medida { cabecera, pildora, dato, texto };
// The width of `texto` on one line in the face of `medida` (bold or not).
using Medir = std::function<qreal(const QString &texto, Medida medida, bool negrita)>;

// One width per header cell, from the widest word and the widest cell of each
// column, stretched to at least `disponible` (and to 140 a column, up to 420).
QList<qreal> anchosDeLasColumnas(const QList<QStringList> &filas, const QList<bool> &resultado, qreal minimo,
                                 qreal disponible, const Medir &medir);

QList<QStringList> textos(const QList<QList<Tira>> &filas);

} // namespace tabla
