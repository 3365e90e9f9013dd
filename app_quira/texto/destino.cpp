#include "app_quira/texto/destino.h"

#include "app_quira/formato/formato.h"
#include "app_services/common/expresion_ecma.h"

namespace lo_leido {

bool Destino::abrible() const
{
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
    static const QRegularExpression letra = expresion_ecma::compilar(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression blanco = expresion_ecma::compilar(QStringLiteral("\\s"));
    static const QRegularExpression noDigito = expresion_ecma::compilar(QStringLiteral("[^0-9]"));
    QString id = texto;
    if (letra.match(texto).hasMatch())
        return id.remove(blanco).toUpper();
    return id.remove(noDigito);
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
    const QRegularExpressionMatch m = corte.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).rightJustified(4, u'0') + u'-' + m.captured(2) + u'-' + m.captured(3);
}

} // namespace lo_leido
