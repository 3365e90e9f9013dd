/*
 * Small building blocks of the detail screens: a card button with a border, the content of a
 * notice with a gold sign, a gold card combining that content with an optional button, a centred
 * accent link, and a disclaimer with a stripe. Each one places its content in a column layout on
 * itself. The button and the link keep their label so `setTexto` can change it later, and they
 * take taps through a `Pulsable`.
 */
#include "app_quira/piezas/avisos_de_detalle.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>

BotonDeTarjeta::BotonDeTarjeta(const QString &texto, std::function<void()> alTocar,
                               std::optional<Tinta> colorDelBorde, QWidget *parent)
    : QWidget(parent)
{
    rotulo_ = new TextoAcotado(texto, Letra::manrope(12, {.color = &Colores::textoFuerte, .peso = 700}));
    rotulo_->setAlineacion(Qt::AlignHCenter);
    // Without a border colour, the theme's ordinary border is used.
    auto *caja = new Caja(rotulo_, &Colores::tinte, colorDelBorde.value_or(&Colores::borde), 9, QMargins(10, 10, 10, 10));
    pulsable_ = new Pulsable(caja, std::move(alTocar));
    capas::columna(this)->addWidget(pulsable_);
}

void BotonDeTarjeta::setTexto(const QString &texto)
{
    rotulo_->setTexto(texto);
}

ContenidoDeAviso::ContenidoDeAviso(std::optional<QString> titulo, const QString &texto,
                                   const QList<QTextLayout::FormatRange> &formatos, QWidget *parent)
    : QWidget(parent)
{
    auto *fila = capas::fila(this, 9);
    // The sign sits 2 lower than the top of the text.
    auto *senal = new QWidget;
    capas::columna(senal)->addWidget(Svg::icono(icono::aviso, &Colores::oro, 14));
    senal->layout()->setContentsMargins(0, 2, 0, 0);
    fila->addWidget(senal, 0, Qt::AlignTop);

    auto *textos = new QWidget;
    auto *columna = capas::columna(textos, 3);
    if (titulo)
        columna->addWidget(new TextoAcotado(*titulo, Letra::manrope(11.5, {.color = &Colores::oro, .peso = 700})));
    auto *cuerpo = new TextoAcotado(QString(), Letra::manrope(11.5, {.alto = 1.55, .color = &Colores::textoSegundo}));
    // The format ranges are applied to `texto`, so their offsets count within that text.
    cuerpo->setTexto(texto, formatos);
    columna->addWidget(cuerpo);
    fila->addWidget(textos, 1);
}

// `boton` may be null, and the card then holds only the notice content.
AvisoDorado::AvisoDorado(std::optional<QString> titulo, const QString &texto,
                         const QList<QTextLayout::FormatRange> &formatos, BotonDeTarjeta *boton, QWidget *parent)
    : QWidget(parent)
{
    auto *contenido = new QWidget;
    auto *columna = capas::columna(contenido, 11);
    columna->addWidget(new ContenidoDeAviso(std::move(titulo), texto, formatos));
    if (boton)
        columna->addWidget(boton);
    // With a button, the padding grows by one on each side: 14,13 against 13,12.
    const QMargins relleno = boton ? QMargins(14, 13, 14, 13) : QMargins(13, 12, 13, 12);
    capas::columna(this)->addWidget(new Tarjeta(contenido, &Colores::oro, relleno));
}

EnlaceCentrado::EnlaceCentrado(const QString &texto, std::function<void()> alTocar, qreal tamanoDeLetra,
                               int margenVertical, QWidget *parent)
    : QWidget(parent)
{
    rotulo_ = new TextoAcotado(texto, Letra::manrope(tamanoDeLetra, {.color = &Colores::acento, .peso = 600}));
    rotulo_->setAlineacion(Qt::AlignHCenter);
    auto *caja = new QWidget;
    capas::columna(caja)->addWidget(rotulo_);
    // The vertical margin sits inside the `Pulsable`, so it widens the tap area above and below
    // the text.
    caja->layout()->setContentsMargins(0, margenVertical, 0, margenVertical);
    pulsable_ = new Pulsable(caja, std::move(alTocar));
    capas::columna(this)->addWidget(pulsable_);
}

void EnlaceCentrado::setTexto(const QString &texto)
{
    rotulo_->setTexto(texto);
}

Descargo::Descargo(const QString &texto, bool resaltado, QWidget *parent) : QWidget(parent)
{
    auto *cuerpo = new TextoAcotado(texto, Letra::manrope(13.5, {.alto = 1.5, .color = &Colores::textoSegundo}));
    // `resaltado` picks a gold stripe, and otherwise the stripe is red. Either way it is 3 wide
    // beside the padded text.
    capas::columna(this)->addWidget(new ConFranja(resaltado ? Tinta(&Colores::oro) : Tinta(&Colores::rojo), 3,
                                             &Colores::tinte, std::nullopt, 10, QMargins(16, 13, 16, 13), cuerpo));
}
