/*
 * A rounded pill in a Caja, made clickable by Pulsable; `setElegido` swaps its fill, border, text
 * colour and weight between the magenta chosen look and the tinted one.
 */
#include "app_quira/pantallas/radar/chip_del_radar.h"

#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/texto_acotado.h"

ChipDelRadar::ChipDelRadar(const QString &t, std::function<void()> alTocar)
    : Pulsable(nullptr, std::move(alTocar), t, kEnLinea), texto_(new TextoAcotado(t, Letra::manrope(12.5))),
      caja_(new Caja(texto_, &Colores::tinte, Tinta(&Colores::borde), 100, QMargins(13, 7, 13, 7)))
{
    ponerChild(caja_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setElegido(false);
}

void ChipDelRadar::setElegido(bool elegido)
{
    // An unchanged state restyles nothing.
    if (marcado() == elegido)
        return;
    setMarcado(elegido);
    caja_->setFondo(elegido ? Tinta(magentaDeMarca) : Tinta(&Colores::tinte));
    caja_->setBorde(elegido ? std::nullopt : std::optional<Tinta>(&Colores::borde));
    texto_->setEstilo(Letra::manrope(12.5, {.color = elegido ? Tinta(tintaOscura) : Tinta(&Colores::textoCuerpo),
                                            .peso = elegido ? 700 : 500}));
}
