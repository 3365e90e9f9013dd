/*
 * Draws the `Raya` hairline and holds the radar screens' shared helpers: the dimmed text style,
 * the swap of a column's widgets in place, and the line icons as SVG text whose stroke colour is
 * left as `var(--c)`.
 */
#include "app_quira/pantallas/radar/piezas_del_radar.h"

#include "app_quira/tema/colores.h"

#include <QLayout>
#include <QPainter>

Raya::Raya(QWidget *parent) : QWidget(parent)
{
    // One pixel high and free to stretch across, so the fill in `paintEvent` is exactly the line.
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Raya::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Colores::de().linea);
}

namespace piezas_del_radar {

Estilo apagado(qreal tamano)
{
    return Letra::manrope(tamano, {.alto = 1.5, .color = &Colores::textoApagado});
}

void reemplazar(QWidget *lugar, const QList<QWidget *> &nuevos)
{
    QLayout *capa = lugar->layout();
    // `takeAt(0)` empties the layout from the front until it returns null; a widget also found in
    // `nuevos` is only detached here and added back below, so it is neither hidden nor destroyed.
    while (QLayoutItem *item = capa->takeAt(0)) {
        QWidget *w = item->widget();
        if (w && !nuevos.contains(w)) {
            // It may be running the tap that brought the change.
            w->hide();
            w->deleteLater();
        }
        // Deleting the layout item leaves its widget alone; the widgets that go are released only
        // through `deleteLater`.
        delete item;
    }
    // The order of `nuevos` becomes the order of the column, kept pieces included.
    for (QWidget *w : nuevos)
        capa->addWidget(w);
}

const QString campana = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"var(--c)\" "
    "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
    "<path d=\"M6 8a6 6 0 0 1 12 0c0 7 3 9 3 9H3s3-2 3-9\"/>"
    "<path d=\"M10.3 21a1.94 1.94 0 0 0 3.4 0\"/></svg>");

const QString campanaTachada = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"var(--c)\" "
    "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
    "<path d=\"M8.7 3A6 6 0 0 1 18 8c0 3.2.6 5.4 1.4 6.9\"/>"
    "<path d=\"M17 17H3s3-2 3-9c0-.8.1-1.5.4-2.2\"/>"
    "<path d=\"M10.3 21a1.94 1.94 0 0 0 3.4 0\"/><path d=\"m2 2 20 20\"/></svg>");

const QString mas = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"none\" stroke=\"var(--c)\" "
    "stroke-width=\"2.4\" stroke-linecap=\"round\"><path d=\"M12 5v14M5 12h14\"/></svg>");

} // namespace piezas_del_radar
