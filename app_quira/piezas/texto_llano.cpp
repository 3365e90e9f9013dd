/*
 * Escapes service text for a tooltip only when Qt would read it as rich text.
 */
#include "app_quira/piezas/texto_llano.h"

#include <QTextDocument>

namespace texto_llano {

QString paraAyuda(const QString &texto)
{
    if (!Qt::mightBeRichText(texto))
        return texto;
    return Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal);
}

} // namespace texto_llano
