/*
 * Supplies one fixed Spanish legal answer in Markdown-style text with a heading, bold and italic
 * spans, inline code, a numbered list, a two-paragraph quote, a three-column table, a rule and a
 * bullet list.
 */
#pragma once

#include <QString>

// A long answer of the assistant with every kind of block, for views and captures.
inline QString respuestaDeMuestra()
{
    // The second list item continues on an indented line, the table mixes date formats, and the
    // text ends after the last bullet with no newline.
    return QStringLiteral(
        "## Plazo para **demandar** por despido intempestivo\n"
        "Según el Art. 188 del Código del Trabajo, el trabajador despedido tiene derecho a una "
        "indemnización. La acción prescribe según los arts. 635 y 637; véase también la causa "
        "17230202400123 y la sentencia 12-20-EP/21 de la Corte.\n"
        "\n"
        "1. Presente la demanda dentro de *tres años*.\n"
        "2. Adjunte el `aviso de salida`\n"
        "   y el contrato.\n"
        "\n"
        "> La indemnización se calcula sobre la última remuneración.\n"
        ">\n"
        "> Ver Art. 188.\n"
        "\n"
        "| Causa | Fecha | Resultado |\n"
        "|---|---|---|\n"
        "| 17230202400123 | 12/03/2024 | Con lugar |\n"
        "| 1234-20-EP | 2021-05-04 | **Sin lugar** |\n"
        "| 09332201900456 | 01/02/2019 | Parcialmente aceptado |\n"
        "\n"
        "---\n"
        "- Es importante conservar los recibos.\n"
        "- Consulte a su abogado.");
}
