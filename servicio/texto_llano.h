#pragma once

#include <QString>

// A legal text in plain words, as a search's snippets give it: no mark-up, a table
// read out row by row, and passages cut between words.
namespace texto_llano {

// The text as running prose: captions, scanned passages, quoted wordings and source
// notes as they read, bold, headings, list marks and table rules taken out, and each
// table row a sentence ("Hasta tres años: tres meses de remuneración."), its cells
// named by their column's heading where the table has more than two columns.
QString deTextoLegal(const QString &texto);

// About `largo` units of a plain text that take in the one at `donde`, from up to
// `antes` units before it, cut between words, with "…" on each side where the text
// goes on.
QString pasaje(const QString &llano, qsizetype donde, qsizetype antes, qsizetype largo);

} // namespace texto_llano
