/*
 * Builds the primary button as a Pulsable around a magenta Caja holding a centred label; the label
 * is kept so that texto and setTexto read and change it.
 */
#include "app_quira/piezas/boton_magenta.h"

#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/texto_acotado.h"

BotonMagenta::BotonMagenta(const QString &texto, std::function<void()> onTap, qreal radio, int relleno,
                           qreal tamanoDeLetra, QWidget *parent)
    : Pulsable(nullptr, std::move(onTap), QString(), kBoton, parent),
      texto_(new TextoAcotado(texto, Letra::manrope(tamanoDeLetra, {.color = tintaOscura, .peso = 700})))
{
    texto_->setAlineacion(Qt::AlignHCenter);
    auto *caja = new Caja(texto_, magentaDeMarca, std::nullopt, radio, QMargins(relleno, relleno, relleno, relleno));
    ponerChild(caja);
    // Its width grows to fill its row, while its height stays what it needs.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString BotonMagenta::texto() const
{
    return texto_->texto();
}

void BotonMagenta::setTexto(const QString &texto)
{
    texto_->setTexto(texto);
}
