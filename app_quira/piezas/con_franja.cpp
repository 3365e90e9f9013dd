#include "app_quira/piezas/con_franja.h"

#include <QPainter>

ConFranja::ConFranja(Tinta colorFranja, int anchoFranja, Tinta fondo, std::optional<Tinta> borde, qreal radio,
                     const QMargins &relleno, QWidget *child, QWidget *parent)
    : Caja(child, fondo, borde, 0, relleno + QMargins(anchoFranja, 0, 0, 0), parent), colorFranja_(colorFranja),
      anchoFranja_(anchoFranja)
{
    setEsquinas(Esquinas::derecha(radio));
}

void ConFranja::paintEvent(QPaintEvent *evento)
{
    Caja::paintEvent(evento);
    // The stripe is content: it lies over the border along the square left edge.
    QPainter p(this);
    p.fillRect(QRect(0, 0, anchoFranja_, height()), colorFranja_.actual());
}
