#include "app_quira/piezas/aviso_de_fallo.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QVBoxLayout>

AvisoDeFallo::AvisoDeFallo(QWidget *parent)
    : QWidget(parent),
      texto_(new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoFuerte})))
{
    auto *fila = new QHBoxLayout;
    fila->setSpacing(10);
    fila->addWidget(Svg::icono(icono::aviso, &Colores::rojo, 16), 0, Qt::AlignTop);
    fila->addWidget(texto_, 1);
    auto *caja = new Caja(nullptr, &Colores::tinte, &Colores::rojo, 12, QMargins(14, 12, 14, 12));
    caja->capa()->addLayout(fila);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 16);
    capa->addWidget(caja);
    setObjectName(QStringLiteral("avisoDeFallo"));
    hide();
}

QString AvisoDeFallo::texto() const
{
    return isHidden() ? QString() : texto_->texto();
}

void AvisoDeFallo::setTexto(const QString &texto)
{
    const bool nuevo = texto != this->texto();
    texto_->setTexto(texto);
    setAccessibleName(texto);
    setVisible(!texto.isEmpty());
    if (nuevo && !texto.isEmpty()) {
        QAccessibleEvent alerta(texto_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alerta);
    }
}
