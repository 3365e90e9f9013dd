#include "app_quira/piezas/vista_de_pagina.h"

#include "app_quira/piezas/barras_finas.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>

namespace vista_de_pagina {

namespace {

// Makes the content follow the view's width once the view has one. Given a resizable
// view at once, Qt would lay the whole content out then at its narrowest width, which
// no one sees, and again at the view's.
class AlPrimerAncho : public QObject
{
public:
    explicit AlPrimerAncho(QScrollArea *vista) : QObject(vista), vista_(vista) { vista->viewport()->installEventFilter(this); }

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Resize) {
            objeto->removeEventFilter(this);
            vista_->setWidgetResizable(true);
            deleteLater();
        }
        return false;
    }

private:
    QScrollArea *vista_;
};

} // namespace

void preparar(QScrollArea *vista, QWidget *contenido)
{
    vista->setFrameShape(QFrame::NoFrame);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setFocusPolicy(Qt::NoFocus);
    barras_finas::poner(vista);
    // setWidget shows the content, which lays it out at the size it has, a guess: its
    // layout waits for the view's width.
    QLayout *capa = contenido->layout();
    if (capa)
        capa->setEnabled(false);
    vista->setWidget(contenido);
    if (capa)
        capa->setEnabled(true);
    if (vista->viewport()->isVisible()) // already has its width
        vista->setWidgetResizable(true);
    else
        new AlPrimerAncho(vista);
    // setWidget turns the content's filling on: it would cover the page's background.
    contenido->setAutoFillBackground(false);
    vista->viewport()->setAutoFillBackground(false);
}

} // namespace vista_de_pagina
