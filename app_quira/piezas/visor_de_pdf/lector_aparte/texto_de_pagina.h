#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

class QPdfDocument;

// One place where a search pattern matched: a run of characters of a page,
// counted as PDFium counts them.
struct Coincidencia
{
    int indice = 0; // the page, from 0
    int inicio = 0;
    int largo = 0;
};

// The text of one page, as the viewer searches it. The same routine serves the
// viewer's worker and the separate reader processes, so that both find exactly
// the same matches.
struct TextoDePagina
{
    QString texto;
    QList<int> caracter; // of each UTF-16 unit, when they are not one to one

    static TextoDePagina de(QPdfDocument &documento, int indice);
    // Appends the matches of `patron` on page `indice` to `en`, in order.
    void buscar(const QRegularExpression &patron, int indice, QList<Coincidencia> &en) const;

private:
    int aCaracter(qsizetype unidad) const;
};
