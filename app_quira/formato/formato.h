#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

// The text forms every screen shows: dates, amounts, counts, case numbers and case
// titles, and the accent-free key of searches and sorting. They keep no state and
// accept any input.
namespace formato {

// "05/03/2024": day and month of two digits, the year as it is ("01/01/5"); the
// fields as the value carries them. Nothing (invalid or none) gives "".
QString fecha(const QDateTime &fecha);
QString fecha(const QDate &fecha);
QString fecha(const std::optional<QDateTime> &fecha);
QString fecha(const std::optional<QDate> &fecha);

// á é í ó ú ü ñ of either case made a e i o u u n, then the whole text in lower case.
QString sinTildes(const QString &texto);

// A number of 14 characters as 5-4-5 with dashes; any other length as it is.
QString numeroDeCausa(const QString &numero);

// The title of a case: "actor vs. demandado", or the side that is not empty.
QString caratula(const QString &actor, const QString &demandado);

// The first character in upper case; the rest as it is.
QString conMayuscula(const QString &texto);
// Lower case, then `conMayuscula`.
QString enFrase(const QString &texto);
// Lower case, every piece between single spaces with its first character in upper
// case; runs of spaces are kept.
QString enNombre(const QString &texto);

// "$1,234.50"; "-" in front of a negative amount ("-$0.00" for -0.004).
QString dinero(double valor);
// "1.234.567"; "-1.234".
QString miles(qint64 n);

// The words that agree with a count of `n`: `uno` for exactly one, `varios` for any
// other number, none included ("ver la única causa", "ver las 3 causas").
QString singularOPlural(qint64 n, const QString &uno, const QString &varios);
// The count and its noun: "1 causa", "0 causas", "1234 causas".
QString cuantos(qint64 n, const QString &uno, const QString &varios);

// The positions of `etiquetas` in the order of a chooser: when every label, trimmed,
// is a run of decimal digits, by their value from the largest (of any length);
// otherwise by `sinTildes` of the label.
QList<qsizetype> ordenParaCombo(const QStringList &etiquetas);

// A new list of the elements in the order of a chooser, by the labels `etiqueta`
// gives them. The caller's collection is left as it is.
template <typename Coleccion, typename Etiqueta>
auto ordenarParaCombo(const Coleccion &elementos, Etiqueta etiqueta)
{
    using T = std::remove_cvref_t<decltype(*std::begin(elementos))>;
    QList<const T *> todos;
    QStringList etiquetas;
    for (const auto &e : elementos) {
        todos.append(&e);
        etiquetas.append(etiqueta(e));
    }
    QList<T> r;
    r.reserve(todos.size());
    for (const qsizetype i : ordenParaCombo(etiquetas))
        r.append(*todos.at(i));
    return r;
}

} // namespace formato
