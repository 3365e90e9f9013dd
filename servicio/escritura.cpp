/*
 * Joins norm and court names and sentences the way Spanish legal prose writes them.
 */
#include "servicio/escritura.h"

#include <QStringList>

namespace escritura {

QString de(const QString &nombre)
{
    static const QStringList femeninas = {"Codificación", "Constitución", "Convención", "Corte", "Declaración", "Decisión",
                                          "Instrucción", "Ley", "Norma", "Ordenanza", "Resolución", "Sala", "Unidad"};
    static const QStringList plurales = {"Leyes", "Normas"};
    // Only the first word picks the article: "Leyes …" takes "de las", a listed feminine noun
    // takes "de la", and any other word takes "del".
    const QString primera = nombre.section(u' ', 0, 0);
    if (plurales.contains(primera))
        return QStringLiteral("de las ") + nombre;
    return (femeninas.contains(primera) ? QStringLiteral("de la ") : QStringLiteral("del ")) + nombre;
}

QString conPunto(const QString &texto)
{
    // A full stop is added only when missing, so an empty text becomes ".".
    return texto.endsWith(u'.') ? texto : texto + u'.';
}

} // namespace escritura
