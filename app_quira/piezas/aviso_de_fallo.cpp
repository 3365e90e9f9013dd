#include "app_quira/piezas/aviso_de_fallo.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

AvisoDeFallo::AvisoDeFallo(const QString &texto, QWidget *parent)
    : QWidget(parent), texto_(new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoFuerte})))
{
    auto *fila = new QWidget;
    auto *capaDeFila = new QHBoxLayout(fila);
    capaDeFila->setContentsMargins(0, 0, 0, 0);
    capaDeFila->setSpacing(10);
    capaDeFila->addWidget(Svg::icono(icono::aviso, &Colores::rojo, 16), 0, Qt::AlignTop);
    capaDeFila->addWidget(texto_, 1);
    auto *caja = new Caja(fila, &Colores::tinte, Tinta(&Colores::rojo), 10, QMargins(12, 10, 12, 10));
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 16);
    capa->addWidget(caja);
    setAccessibleDescription(QStringLiteral("Aviso"));
    setTexto(texto);
}

QString AvisoDeFallo::texto() const
{
    return texto_->texto();
}

void AvisoDeFallo::setTexto(const QString &texto)
{
    if (texto == texto_->texto())
        return;
    texto_->setTexto(texto);
    setAccessibleName(texto);
    // A live region: the new failure is announced without moving the focus.
    QAccessibleEvent anuncio(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&anuncio);
}
