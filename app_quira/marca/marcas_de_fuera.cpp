/*
 * Gives one mark as SVG text loaded from the resources and the other as a resource path picked by
 * theme.
 */
#include "app_quira/marca/marcas_de_fuera.h"

#include <QFile>

namespace marcas_de_fuera {

QString claude()
{
    // Read once per process. If the resource cannot be opened, the empty string is cached and
    // returned from then on.
    static const QString texto = [] {
        QFile archivo(QStringLiteral(":/marca/claude/claude.svg"));
        return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
    }();
    return texto;
}

QString chatGpt(bool oscuro)
{
    // The white file for the dark theme, the black file for the light theme.
    return oscuro ? QStringLiteral(":/marca/openai/OAI_OpenAI-Blossom_White.svg")
                  : QStringLiteral(":/marca/openai/OAI_OpenAI-Blossom_Black.svg");
}

} // namespace marcas_de_fuera
