#include "app_quira/pantallas/radar/avisos_page.h"

#include "app_quira/piezas/texto_acotado.h"

#include <QVBoxLayout>

AvisosPage::AvisosPage(Radar, QWidget *parent) : QWidget(parent)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(16, 4, 16, 16);
    capa->addWidget(new TextoAcotado(QStringLiteral("Avisos"),
                                     Letra::manrope(20, {.color = &Colores::textoFuerte, .peso = 800})));
    capa->addStretch(1);
}
