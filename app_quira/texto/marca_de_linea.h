#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

// A mark that begins a line after its blanks (a table's rule line, a scanned passage's
// fence, a caption in bold): its ECMAScript pattern, which starts with "^\s*", and the
// texts it can begin with after those blanks. A line is tried against the pattern only
// when it begins as the mark can: most lines meet no pattern at all, and a match costs
// far more than a look at a line's first units.
class MarcaDeLinea
{
public:
    MarcaDeLinea(const QString &ecma, std::initializer_list<QStringView> comienzos);

    // The pattern's match in `linea`, or none. Even an empty match costs two
    // allocations, so a line that does not begin as the mark can makes none.
    std::optional<QRegularExpressionMatch> en(QStringView linea) const;
    bool casa(QStringView linea) const { return en(linea).has_value(); }

private:
    // The line begins as the mark can.
    bool puede(QStringView linea) const;

    QRegularExpression patron_;
    QList<QStringView> comienzos_;
};
