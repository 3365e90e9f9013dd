/*
 * Reads the subject of a report answer and shows the answer one line per TextoAcotado widget.
 * mostrar splits the text on newlines, grows the widget list to the line count, resets only the
 * lines whose text differs, and deletes widgets past the end, so widget i always shows line i.
 */
#include "app_quira/pantallas/chat/respuesta/costura_del_texto.h"

#include "app_quira/piezas/texto_acotado.h"
#include "app_services/common/expresion_ecma.h"

#include <QVBoxLayout>

namespace costura {

QString textoLimpio(const QString &texto)
{
    return texto;
}

std::optional<QString> asuntoDelInforme(const QString &texto)
{
    static const QRegularExpression kInforme =
        expresion_ecma::compilar(QStringLiteral("^\\s*##\\s+Informe\\s*[·:|-]\\s*(.+?)\\s*$"));
    QString primera;
    // Blank lines before the heading are skipped, and only the first line that is not blank is
    // tested; an all-blank text leaves it empty, which never matches.
    for (const QStringView linea : QStringView(texto).split(u'\n')) {
        if (!linea.trimmed().isEmpty()) {
            primera = linea.toString();
            break;
        }
    }
    const QRegularExpressionMatch m = kInforme.match(primera);
    if (!m.hasMatch())
        return std::nullopt;
    // Bold markers are dropped from the capture: "## Informe · **IVA**" gives "IVA", and a capture
    // made only of markers gives none.
    const QString asunto = m.captured(1).remove(QStringLiteral("**")).trimmed();
    return asunto.isEmpty() ? std::nullopt : std::optional(asunto);
}

} // namespace costura

TextoDeLaRespuesta::TextoDeLaRespuesta(QWidget *parent) : QWidget(parent), capa_(new QVBoxLayout(this))
{
    capa_->setContentsMargins(0, 0, 0, 0);
    capa_->setSpacing(4);
}

void TextoDeLaRespuesta::mostrar(const QString &texto, const OpcionesDelTexto &)
{
    // Text that has not changed returns early and touches no widget.
    if (texto == texto_)
        return;
    texto_ = texto;
    const QList<QStringView> lineas = QStringView(texto).split(u'\n');
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (i == lineas_.size()) {
            lineas_.append(new TextoAcotado(QString(), Letra::manrope(14, {.alto = 1.6, .color = &Colores::textoCuerpo})));
            capa_->addWidget(lineas_.last());
        }
        if (lineas_[i]->texto() != lineas[i])
            lineas_[i]->setTexto(lineas[i].toString());
    }
    while (lineas_.size() > lineas.size())
        delete lineas_.takeLast();
}
