/*
 * Builds link targets for articles and cases, and normalises case numbers so that one case written
 * in different ways gets the same "causa:" key. destinoDeCausa takes its key from idDeCausa and
 * its label from formato::numeroDeCausa. causaDeLaCorte gives the form a court case number takes
 * before it is keyed.
 */
#include "app_quira/texto/destino.h"

#include "app_quira/formato/formato.h"
#include "app_services/common/expresion_ecma.h"

#include <algorithm>

namespace lo_leido {

bool Destino::abrible() const
{
    // A target with only clave, tipo and rotulo set, such as an unresolved article, is not
    // openable.
    return norma || idArticulo || idConsulta || idActuacion || causa;
}

Destino destinoDeArticulo(const QString &norma, const QString &numero)
{
    return {.clave = QStringLiteral("art:") + norma + u':' + numero,
            .tipo = QStringLiteral("Norma"),
            .rotulo = QStringLiteral("Art. ") + numero,
            .norma = norma,
            .numero = numero};
}

QString idDeCausa(const QString &texto)
{
    // Read unit by unit: a long answer names thousands of cases.
    const bool letra = std::any_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
    QString id;
    id.reserve(texto.size());
    for (const QChar c : texto)
        if (letra ? !expresion_ecma::esBlanco(c) : c >= u'0' && c <= u'9')
            id += c;
    return letra ? std::move(id).toUpper() : id;
}

Destino destinoDeCausa(const QString &texto)
{
    const QString id = idDeCausa(texto);
    return {.clave = QStringLiteral("causa:") + id,
            .tipo = QStringLiteral("Causa"),
            .rotulo = formato::numeroDeCausa(id),
            .causa = id};
}

std::optional<QString> causaDeLaCorte(const QString &texto)
{
    static const QRegularExpression corte =
        expresion_ecma::compilar(QStringLiteral("^(\\d{1,4})-(\\d{2})-([A-Z]{2})(?:/\\d{2}[A-Z]?)?$"));
    // Without a hyphen the pattern cannot match, so the regular expression is not run.
    if (!texto.contains(u'-'))
        return std::nullopt;
    const QRegularExpressionMatch m = corte.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // E.g. "5-19-IN/20" gives "0005-19-IN": the first part is padded to four digits and the part
    // after the slash is dropped.
    return m.captured(1).rightJustified(4, u'0') + u'-' + m.captured(2) + u'-' + m.captured(3);
}

} // namespace lo_leido
