#pragma once

#include "app_quira/proxy/chat/enlace_comprobado.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;
class TextoAcotado;

// Where the answer view meets the answer renderer and the sources, which are being
// built apart: until they land, the text shows as plain paragraphs and is copied and
// read as written.
namespace costura {

// The answer as plain text, for the clipboard and for speech.
QString textoLimpio(const QString &texto);
// The subject of a report answer: its first line that is not blank reads
// "## Informe · subject" (or ":", "|", "-"); none otherwise.
std::optional<QString> asuntoDelInforme(const QString &texto);

} // namespace costura

// What the answer text is drawn with, besides the text.
struct OpcionesDelTexto
{
    std::optional<QList<EnlaceComprobado>> enlaces; // the citations the service verified
    bool incompleta = false;                        // more text is still to come
    std::optional<QString> norma;                   // the turn's single norm
    bool cursor = false;                            // the cursor that shows it is being written
};

// The answer text. Only the lines that changed are laid out again, so that revealing a
// long answer costs the same at its end as at its start.
class TextoDeLaRespuesta : public QWidget
{
    Q_OBJECT

public:
    explicit TextoDeLaRespuesta(QWidget *parent = nullptr);

    void mostrar(const QString &texto, const OpcionesDelTexto &opciones = {});
    const QString &texto() const { return texto_; }

private:
    QString texto_;
    QVBoxLayout *capa_;
    QList<TextoAcotado *> lineas_;
};
