/*
 * Builds a sunken Caja holding one row: the message on the left takes the extra width, and on the
 * right sits a Pulsable that wraps a small tinted Caja labelled "Reintentar", both vertically
 * centred.
 */
#include "app_quira/piezas/fallo_con_reintento.h"

#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>

FalloConReintento::FalloConReintento(const QString &texto, std::function<void()> onReintentar, QWidget *parent)
    : Caja(nullptr, &Colores::superficieHundida, &Colores::linea, 11, QMargins(15, 15, 15, 15), parent)
{
    auto *boton = new Caja(new TextoAcotado(QStringLiteral("Reintentar"),
                                            Letra::manrope(11.5, {.color = &Colores::textoSegundo, .peso = 600})),
                           &Colores::tinte, &Colores::borde, 8, QMargins(12, 7, 12, 7));
    reintentar_ = new Pulsable(boton, std::move(onReintentar), QString(), Pulsable::kEnLinea);
    // Fixed in both directions, the button keeps its own size; the message's stretch factor of 1
    // absorbs the rest of the row.
    reintentar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(12);
    fila->addWidget(new TextoAcotado(texto, Letra::manrope(12.5, {.color = &Colores::textoCuerpo})), 1,
                    Qt::AlignVCenter);
    fila->addWidget(reintentar_, 0, Qt::AlignVCenter);
    capa()->addLayout(fila);
}
