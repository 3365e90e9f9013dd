#include "app_quira/piezas/vista_de_pagina.h"

#include "app_quira/piezas/barras_finas.h"

#include <QScrollArea>

namespace vista_de_pagina {

void preparar(QScrollArea *vista, QWidget *contenido)
{
    vista->setFrameShape(QFrame::NoFrame);
    vista->setWidgetResizable(true);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setFocusPolicy(Qt::NoFocus);
    barras_finas::poner(vista);
    vista->setWidget(contenido);
    // setWidget turns the content's filling on: it would cover the page's background.
    contenido->setAutoFillBackground(false);
    vista->viewport()->setAutoFillBackground(false);
}

} // namespace vista_de_pagina
