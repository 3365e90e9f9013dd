/*
 * Turns dates, amounts, counts, case numbers and labels into display text, and works out the order
 * of a chooser's labels. The functions share no state. The helpers in the unnamed namespace pad
 * two-digit fields, group digits by threes, test for all-digit text and compare runs of digits by
 * value. The `fecha` overloads unwrap an optional or a date-time and end in the QDate one.
 * `ordenParaCombo` picks numeric or accent-free text order and returns positions rather than
 * labels.
 */
#include "app_quira/formato/formato.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace formato {

namespace {

QString dosCifras(int n)
{
    // Width 2 with fill '0' pads on the left, so 5 gives "05"; a value with more digits is not
    // cut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A separator before every group of three digits counted from the right.
QString agrupar(const QString &cifras, QChar separador)
{
    QString r;
    // Room for the digits plus one separator for each group of three: 7 digits reserve 9, which is
    // 7 digits and 2 separators.
    r.reserve(cifras.size() + cifras.size() / 3);
    for (qsizetype i = 0; i < cifras.size(); ++i) {
        // A separator goes before position i when the digits still to come are a multiple of
        // three, and i > 0 keeps one off the front. For "1234567", i=1 leaves 6 and i=4 leaves 3,
        // giving "1,234,567".
        if (i > 0 && (cifras.size() - i) % 3 == 0)
            r += separador;
        r += cifras.at(i);
    }
    return r;
}

bool sonCifras(QStringView texto)
{
    // Empty text does not count as digits, so a single empty label sends `ordenParaCombo` to the
    // text order. Only ASCII 0-9 count as digits.
    return !texto.isEmpty()
           && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Compares two runs of digits by value without reading them into a number, so that
// no length overflows.
int compararCifras(QStringView a, QStringView b)
{
    const auto sinCeros = [](QStringView s) {
        qsizetype i = 0;
        // Leading zeros are dropped but the last character is kept, so "000" becomes "0" and "007"
        // equals "7".
        while (i + 1 < s.size() && s.at(i) == u'0')
            ++i;
        return s.mid(i);
    };
    a = sinCeros(a);
    b = sinCeros(b);
    // Once the zeros are gone, the longer run is the larger value: "100" beats "99".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // For runs of equal length, character order is numeric order; the result is negative, zero or
    // positive.
    return a.compare(b);
}

} // namespace

QString fecha(const QDate &f)
{
    if (!f.isValid())
        return {};
    // Day first, then month, then the year without padding.
    return dosCifras(f.day()) + u'/' + dosCifras(f.month()) + u'/' + QString::number(f.year());
}

QString fecha(const QDateTime &f)
{
    // Only the date part is used, and the time is dropped.
    return f.isValid() ? fecha(f.date()) : QString();
}

QString fecha(const std::optional<QDateTime> &f)
{
    return f ? fecha(*f) : QString();
}

QString fecha(const std::optional<QDate> &f)
{
    return f ? fecha(*f) : QString();
}

QString sinTildes(const QString &texto)
{
    // The two tables line up by position: the character at index i of `con` becomes index i of
    // `sin`, so both must keep the same length and order.
    static const QString con = QStringLiteral("áéíóúüñÁÉÍÓÚÜÑ");
    static const QString sin = QStringLiteral("aeiouunaeiouun");
    QString r = texto;
    for (QChar &c : r) {
        const qsizetype i = con.indexOf(c);
        if (i >= 0)
            c = sin.at(i);
    }
    return r.toLower();
}

QString numeroDeCausa(const QString &numero)
{
    // Only the length is checked, so any 14 characters, letters included, get dashes.
    if (numero.size() != 14)
        return numero;
    // Pieces of 5, 4 and 5: "12345678901234" gives "12345-6789-01234".
    return numero.left(5) + u'-' + numero.mid(5, 4) + u'-' + numero.mid(9);
}

QString caratula(const QString &actor, const QString &demandado)
{
    // When both sides are empty the result is empty.
    if (actor.isEmpty())
        return demandado;
    if (demandado.isEmpty())
        return actor;
    return actor + QLatin1String(" vs. ") + demandado;
}

QString conMayuscula(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    return QString(texto.at(0)).toUpper() + texto.mid(1);
}

QString enFrase(const QString &texto)
{
    return conMayuscula(texto.toLower());
}

QString enNombre(const QString &texto)
{
    // Splitting on one space leaves empty pieces between neighbouring spaces, and join puts back
    // one space per split, so runs of spaces come through unchanged.
    QStringList piezas = texto.toLower().split(u' ');
    for (QString &p : piezas)
        p = conMayuscula(p);
    return piezas.join(u' ');
}

QString dinero(double valor)
{
    // The rounding uses the magnitude and the sign comes from the original value, so -0.004 rounds
    // to "0.00" and still prints "-$0.00".
    const QString magnitud = QString::number(std::fabs(valor), 'f', 2);
    const qsizetype punto = magnitud.indexOf(u'.');
    const QString entero = punto < 0 ? magnitud : magnitud.left(punto);
    const QString decimales = punto < 0 ? QString() : magnitud.mid(punto + 1);
    // 1234.5 gives "1234.50", which becomes "$1,234.50".
    return (valor < 0 ? QLatin1String("-$") : QLatin1String("$")) + agrupar(entero, u',') + u'.' + decimales;
}

QString miles(qint64 n)
{
    const QString cifras = QString::number(n);
    // The minus sign comes off before grouping so it is not counted as a digit: -1234 gives
    // "1234", then "1.234", then "-1.234".
    if (n < 0)
        return u'-' + agrupar(cifras.mid(1), u'.');
    return agrupar(cifras, u'.');
}

QString singularOPlural(qint64 n, const QString &uno, const QString &varios)
{
    // Only exactly 1 takes `uno`; 0, negative counts and larger counts take `varios`.
    return n == 1 ? uno : varios;
}

QString cuantos(qint64 n, const QString &uno, const QString &varios)
{
    return QString::number(n) + u' ' + singularOPlural(n, uno, varios);
}

QList<qsizetype> ordenParaCombo(const QStringList &etiquetas)
{
    QList<qsizetype> orden(etiquetas.size());
    // Starts from the positions 0..n-1 and sorts those, leaving the labels where they are.
    std::iota(orden.begin(), orden.end(), 0);
    QStringList recortadas;
    for (const QString &e : etiquetas)
        recortadas.append(e.trimmed());
    const bool numeros = !etiquetas.isEmpty()
                         && std::all_of(recortadas.cbegin(), recortadas.cend(), [](const QString &e) {
                                return sonCifras(e);
                            });
    if (numeros) {
        // A stable sort with a "greater than" test puts the largest value first, and equal values
        // such as "7" and "007" keep their input order.
        std::stable_sort(orden.begin(), orden.end(), [&](qsizetype a, qsizetype b) {
            return compararCifras(recortadas.at(a), recortadas.at(b)) > 0;
        });
        return orden;
    }
    QStringList claves;
    // The text keys come from the untrimmed labels, so leading spaces count here.
    for (const QString &e : etiquetas)
        claves.append(sinTildes(e));
    // QString's < compares UTF-16 code units rather than using a locale; equal keys keep their
    // input order.
    std::stable_sort(orden.begin(), orden.end(),
                     [&](qsizetype a, qsizetype b) { return claves.at(a) < claves.at(b); });
    return orden;
}

} // namespace formato
