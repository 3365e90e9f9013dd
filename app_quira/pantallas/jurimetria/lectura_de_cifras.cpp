/*
 * Turns a jurimetrics figure into the text the sections show and into the keys that open its cases
 * in the case search. The share and count readers feed figure captions, the filter builders
 * produce ObjetoJson keys that callers merge with unidas, and the unit helpers make a unit name
 * agree with a count.
 */
#include "app_quira/pantallas/jurimetria/lectura_de_cifras.h"

#include "app_quira/formato/formato.h"
#include <cmath>

namespace lectura_de_cifras {

qint64 redondo(double x)
{
    return qint64(std::round(x));
}

std::optional<QString> comoPorciento(const JurimetriaCifra &cifra)
{
    if (!cifra.porciento())
        return std::nullopt;
    return QString::number(redondo(*cifra.porciento())) + u'%';
}

qint64 favorablesDe(const JurimetriaCifra &cifra)
{
    if (cifra.cuantas())
        return *cifra.cuantas();
    // Without a count the share is applied to the base: 62.5% of a base of 40 gives 25; with no
    // share either, the result is 0.
    return redondo(cifra.porciento().value_or(0) / 100.0 * double(cifra.base()));
}

ObjetoJson filtroDeLosCodigos(const QStringList &codigos, const QString &sentido)
{
    // A single code goes under ResultadoDeLaDemanda as a string, two or more under
    // ResultadosDeLaDemanda as a list.
    if (codigos.size() == 1)
        return ObjetoJson {{"ResultadoDeLaDemanda", codigos.first()}};
    if (codigos.size() > 1) {
        QList<ValorJson> lista;
        for (const QString &c : codigos)
            lista.append(c);
        return ObjetoJson {{"ResultadosDeLaDemanda", lista}};
    }
    return filtroDelSentido(sentido);
}

ObjetoJson filtroDelSentido(const QString &sentido)
{
    static const QList<std::pair<QString, QString>> tabla = {
        {QStringLiteral("acepta la demanda"), QStringLiteral("acepta-demanda")},
        {QStringLiteral("acepta parcialmente la demanda"), QStringLiteral("acepta-parcial")},
        {QStringLiteral("niega la demanda"), QStringLiteral("niega-demanda")},
        {QStringLiteral("casa la sentencia"), QStringLiteral("casa")},
        {QStringLiteral("casa parcialmente la sentencia"), QStringLiteral("casa-parcial")},
        {QStringLiteral("no casa la sentencia"), QStringLiteral("no-casa")},
        {QStringLiteral("no consta"), QStringLiteral("no-consta")}};
    const QString clave = sentido.toLower();
    for (const auto &[texto, codigo] : tabla)
        if (texto == clave)
            return ObjetoJson {{"ResultadoDeLaDemanda", codigo}};
    return {};
}

ObjetoJson unidas(ObjetoJson a, const ObjetoJson &b)
{
    for (const auto &[clave, valor] : b.campos())
        a.fijar(clave, valor);
    return a;
}

QString unidadPara(qint64 n, const QString &unidad, const QString &porDefecto)
{
    static const std::pair<QString, QString> singulares[] {{QStringLiteral("causas"), QStringLiteral("causa")},
                                                           {QStringLiteral("sentencias"), QStringLiteral("sentencia")},
                                                           {QStringLiteral("resoluciones"), QStringLiteral("resolución")}};
    const QString &varios = unidad.isEmpty() ? porDefecto : unidad;
    QString uno = varios;
    // The plurals in the table are distinct, so at most one pair matches: "causas" with a count of
    // 1 reads "causa", while a unit not in the table, such as "votos", keeps its own form for any
    // count.
    for (const auto &[plural, singular] : singulares)
        if (plural == varios)
            uno = singular;
    return formato::singularOPlural(n, uno, varios);
}

QString cuantasEn(qint64 n, const QString &unidad, const QString &porDefecto)
{
    return QString::number(n) + u' ' + unidadPara(n, unidad, porDefecto);
}

} // namespace lectura_de_cifras
