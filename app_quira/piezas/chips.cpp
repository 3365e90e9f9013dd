#include "app_quira/piezas/chips.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>

namespace {

constexpr qreal kPildora = 100;
const QMargins kRelleno(11, 6, 11, 6);

// As wide as its content and no wider, narrower where its row is (its text then
// wraps), and as high as its lines at the width it is given: a fixed height is the
// height at its natural width, one line, and would cut a wrapped text to it.
void ajustar(QWidget *chip)
{
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Minimum);
}

// The pill's row: the pieces in order, `separacion` apart, centred on the line.
Caja *pildora(Tinta fondo, std::optional<Tinta> borde, std::initializer_list<QWidget *> piezas, int separacion)
{
    auto *caja = new Caja(nullptr, fondo, borde, kPildora, kRelleno);
    auto *fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(separacion);
    for (QWidget *w : piezas)
        fila->addWidget(w, 0, Qt::AlignVCenter);
    caja->capa()->addLayout(fila);
    ajustar(caja);
    return caja;
}

} // namespace

ChipDesplegable::ChipDesplegable(const QString &texto, std::function<void()> onTap, bool sinFlecha, QWidget *parent)
    : Pulsable(nullptr, std::move(onTap), texto, kEnLinea, parent)
{
    auto *rotulo = new TextoAcotado(texto, Letra::manrope(11, {.color = &Colores::textoSegundo}));
    ponerChild(sinFlecha ? pildora(&Colores::superficie, &Colores::borde, {rotulo}, 4)
                                  : pildora(&Colores::superficie, &Colores::borde,
                                            {rotulo, Svg::icono(icono::chevronAbajo, &Colores::textoSegundo, 11)}, 4));
    ajustar(this);
}

ChipPuesto::ChipPuesto(const QString &texto, std::function<void()> onTap, bool cambiar, QWidget *parent)
    : Pulsable(nullptr, std::move(onTap),
               (cambiar ? QStringLiteral("Cambiar: ") : QStringLiteral("Quitar: ")) + texto, kEnLinea, parent)
{
    auto *rotulo = new TextoAcotado(texto, Letra::manrope(11, {.color = tintaOscura, .peso = 600}));
    ponerChild(pildora(&Colores::oroClaro, std::nullopt,
                                {rotulo, Svg::icono(cambiar ? icono::chevronAbajo : icono::equis, tintaOscura, 10)}, 5));
    ajustar(this);
}

ChipFavoritos::ChipFavoritos(bool activo, std::function<void()> onTap, QWidget *parent)
    : Pulsable(nullptr, std::move(onTap), QString(), kEnLinea, parent),
      estrella_(Svg::icono(icono::estrella, &Colores::textoCuerpo, 12)),
      texto_(new TextoAcotado(QStringLiteral("Favoritos"), Letra::manrope(11, {.color = &Colores::textoCuerpo})))
{
    caja_ = pildora(&Colores::superficie, &Colores::borde, {estrella_, texto_}, 6);
    ponerChild(caja_);
    ajustar(this);
    activo_ = !activo;
    setActivo(activo);
}

void ChipFavoritos::setActivo(bool activo)
{
    if (activo == activo_)
        return;
    activo_ = activo;
    const Tinta tinta = activo_ ? Tinta(&Colores::oro) : Tinta(&Colores::textoCuerpo);
    caja_->setFondo(activo_ ? Tinta(&Colores::tinte) : Tinta(&Colores::superficie));
    caja_->setBorde(activo_ ? Tinta(&Colores::oro) : Tinta(&Colores::borde));
    estrella_->setTexto(activo_ ? icono::estrellaLlena : icono::estrella);
    estrella_->setColores({{QStringLiteral("c"), tinta}});
    texto_->setEstilo(Letra::manrope(11, {.color = tinta}));
    setEtiqueta(activo_ ? QStringLiteral("Quitar el filtro de favoritos") : QStringLiteral("Ver sólo las favoritas"));
}
