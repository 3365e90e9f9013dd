/*
 * Shows the text cut to a line limit, with a link below it that opens and closes the text. Two
 * flags drive the link: abierto_ is flipped by each click, and desborda_ follows the cut text's
 * overflow reports. mostrar is the one place where both flags reach the label and its visibility.
 * While the text is open, overflow reports are ignored, so the link stays put until the text is
 * closed again.
 */
#include "app_quira/piezas/texto_largo.h"

#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QVBoxLayout>

TextoLargo::TextoLargo(const QString &texto, const Estilo &estilo, int maximoDeLineas, QWidget *parent)
    : QWidget(parent), cuerpo_(new TextoAcotado(texto, estilo, maximoDeLineas)),
      rotulo_(new TextoAcotado(QStringLiteral("Ver más"), Letra::manrope(12.5, {.color = &Colores::acento}))),
      maximo_(maximoDeLineas)
{
    // The transparent box puts 4 above and 2 below the label, so the clickable area is a little
    // taller than the words.
    auto *margen = new Caja(rotulo_, QColor(Qt::transparent), std::nullopt, 0, QMargins(0, 4, 0, 2));
    enlace_ = new Pulsable(margen, [this] { alternar(); }, QString(), Pulsable::kEnLinea);
    enlace_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(cuerpo_);
    capa->addWidget(enlace_, 0, Qt::AlignLeft);
    capa->addStretch(1); // more room than it needs stays below the link
    // The cut text tells after each layout whether it fitted.
    connect(cuerpo_, &TextoAcotado::desbordaCambio, this, &TextoLargo::medir);
    // Sets the label to "Ver más" and hides the link, because desborda_ stays false until the
    // first measurement arrives.
    mostrar();
}

QString TextoLargo::texto() const
{
    return cuerpo_->texto();
}

void TextoLargo::setTexto(const QString &texto)
{
    cuerpo_->setTexto(texto);
}

void TextoLargo::alternar()
{
    abierto_ = !abierto_;
    // While open the limit is 0; closing restores the limit given to the constructor.
    cuerpo_->setMaximoDeLineas(abierto_ ? 0 : maximo_);
    mostrar();
    if (!abierto_) {
        // The cut text measures itself once laid out again; read its answer after that.
        QMetaObject::invokeMethod(this, &TextoLargo::medir, Qt::QueuedConnection);
    }
}

void TextoLargo::medir()
{
    // While open, desborda_ keeps its last value; the queued call made on closing takes the new
    // reading.
    if (abierto_)
        return;
    const bool desborda = cuerpo_->desborda();
    // Only a change in overflow touches the link.
    if (desborda == desborda_)
        return;
    desborda_ = desborda;
    mostrar();
}

void TextoLargo::mostrar()
{
    rotulo_->setTexto(abierto_ ? QStringLiteral("Ver menos") : QStringLiteral("Ver más"));
    enlace_->setVisible(desborda_ || abierto_);
}
