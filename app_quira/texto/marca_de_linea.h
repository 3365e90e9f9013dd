#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <initializer_list>

// A mark that begins a line after its blanks (a table's rule line, a scanned passage's
// fence, a caption in bold): its ECMAScript pattern, which starts with "^\s*", and the
// texts it can begin with after those blanks. A line is tried against the pattern only
// when it begins as the mark can: most lines meet no pattern at all, and a match costs
// far more than a look at a line's first units.
class MarcaDeLinea
{
public:
    MarcaDeLinea(const QString &ecma, std::initializer_list<QStringView> comienzos);

    // The pattern's match in `linea` (none when the line does not begin as the mark can).
    QRegularExpressionMatch en(QStringView linea) const;
    bool casa(QStringView linea) const { return en(linea).hasMatch(); }

private:
    // The line begins as the mark can.
    bool puede(QStringView linea) const;

    QRegularExpression patron_;
    QList<QStringView> comienzos_;
};
