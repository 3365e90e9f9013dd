#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <initializer_list>

// A mark that begins a line after its blanks (a heading's "#", a quote's ">", a table
// row's "|"): its ECMAScript pattern, which starts with "^\s*", and the texts it can
// begin with after those blanks. A line is tried against the pattern only when it
// begins as the mark can: most lines meet no pattern at all, and a match costs far
// more than a look at a line's first units.
class MarcaDeLinea
{
public:
    MarcaDeLinea(const QString &ecma, std::initializer_list<QStringView> comienzos);

    // The pattern's match in `linea` (none when the line does not begin as the mark can).
    QRegularExpressionMatch en(QStringView linea) const;
    // Where the mark ends in `linea`, or -1 when the line does not start with it.
    qsizetype fin(QStringView linea) const;
    bool casa(QStringView linea) const { return fin(linea) >= 0; }
    // The line could start with the mark: it begins as the mark can.
    bool puede(QStringView linea) const;

private:
    QRegularExpression patron_;
    QList<QStringView> comienzos_;
};
