/*
 * Matches a line against a block mark's pattern only after a cheap check that the line, past its
 * leading blanks, starts with one of the mark's listed beginnings.
 */
#include "app_quira/texto/marca_de_linea.h"

#include "app_services/common/expresion_ecma.h"

#include <algorithm>

// `comienzos_` keeps views, not copies, so the texts passed in must outlive the mark, as string
// literals do.
MarcaDeLinea::MarcaDeLinea(const QString &ecma, std::initializer_list<QStringView> comienzos)
    : patron_(expresion_ecma::compilar(ecma)), comienzos_(comienzos)
{
}

bool MarcaDeLinea::puede(QStringView linea) const
{
    // From the line's first unit that ECMAScript's "\s" does not match.
    qsizetype i = 0;
    while (i < linea.size() && expresion_ecma::esBlanco(linea.at(i)))
        ++i;
    const QStringView resto = linea.sliced(i);
    return std::any_of(comienzos_.begin(), comienzos_.end(), [&](QStringView c) { return resto.startsWith(c); });
}

std::optional<QRegularExpressionMatch> MarcaDeLinea::en(QStringView linea) const
{
    if (!puede(linea))
        return std::nullopt;
    QRegularExpressionMatch m = patron_.match(linea);
    if (!m.hasMatch())
        return std::nullopt;
    return m;
}
