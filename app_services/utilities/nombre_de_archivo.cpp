/*
 * Reduces a file name received from outside to a single base name, or to none when nothing is left
 * of it.
 */
#include "app_services/utilities/nombre_de_archivo.h"

#include <QRegularExpression>

namespace nombre_de_archivo {

std::optional<QString> base(const QString &nombre)
{
    // With neither separator, both indexes are -1, so mid(0) keeps the whole name.
    const qsizetype corte = std::max(nombre.lastIndexOf(u'/'), nombre.lastIndexOf(u'\\'));
    QString b = nombre.mid(corte + 1);
    b.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    static const QRegularExpression puntos(QStringLiteral("\\.{2,}"));
    b.replace(puntos, QStringLiteral("."));
    b = b.trimmed();
    // Trimming after each dot also drops dots split by blanks, so ". .a" becomes "a".
    while (b.startsWith(u'.'))
        b = b.mid(1).trimmed();
    if (b.isEmpty())
        return std::nullopt;
    return b;
}

} // namespace nombre_de_archivo
