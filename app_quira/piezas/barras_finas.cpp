#include "app_quira/piezas/barras_finas.h"

#include "app_quira/tema/colores.h"
#include "app_quira/tema/tema.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace barras_finas {

namespace {

QString css(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

void pintar(QScrollBar *barra)
{
    const Colores &c = Colores::de();
    barra->setStyleSheet(QStringLiteral("QScrollBar{background:transparent;width:10px;height:10px;margin:0}"
                                        "QScrollBar::handle{background:%1;border-radius:3px;margin:2px}"
                                        "QScrollBar::handle:hover{background:%2}"
                                        "QScrollBar::handle:vertical{min-height:32px}"
                                        "QScrollBar::handle:horizontal{min-width:32px}"
                                        "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0}"
                                        "QScrollBar::add-page,QScrollBar::sub-page{background:none}")
                             .arg(css(colores::conOpacidad(c.textoTenue, 0.35)),
                                  css(colores::conOpacidad(c.textoTenue, 0.6))));
}

} // namespace

void poner(QAbstractScrollArea *vista)
{
    for (QScrollBar *barra : {vista->verticalScrollBar(), vista->horizontalScrollBar()}) {
        pintar(barra);
        // Again once a change of theme has settled: a style sheet is too slow to set at
        // every step of the transition.
        QObject::connect(&Tema::actual(), &Tema::cambio, barra, [barra] {
            const Tema &t = Tema::actual();
            if (t.colores().fondo == (t.oscuro() ? Colores::oscuro() : Colores::claro()).fondo)
                pintar(barra);
        });
    }
}

} // namespace barras_finas
