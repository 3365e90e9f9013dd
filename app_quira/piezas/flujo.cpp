/*
 * Wraps the visible children into lines. `recorrer` walks them once and starts a new line when the
 * next child would pass the width; it either only measures the height or also sets each geometry.
 * `sizeHint` assumes a single line.
 */
#include "app_quira/piezas/flujo.h"

#include <algorithm>

Flujo::Flujo(int separacion, int entreFilas, Qt::Alignment alineacion, QWidget *padre)
    : CapaConHijos(padre), separacion_(separacion), entreFilas_(entreFilas), alineacion_(alineacion)
{
}

int Flujo::recorrer(int ancho, const QRect *interior) const
{
    struct Puesto
    {
        QLayoutItem *item;
        int x;
        QSize tamano;
    };
    QList<Puesto> fila;
    int y = 0;
    int altoDeFila = 0;
    // Closing a line places its children when placing, each shifted down within the line by the
    // alignment, then advances y by the line's height.
    const auto cerrar = [&] {
        if (interior) {
            for (const Puesto &p : fila) {
                int dy = 0;
                if (alineacion_ & Qt::AlignBottom)
                    dy = altoDeFila - p.tamano.height();
                else if (alineacion_ & Qt::AlignVCenter)
                    dy = (altoDeFila - p.tamano.height()) / 2;
                p.item->setGeometry(QRect(interior->topLeft() + QPoint(p.x, y + dy), p.tamano));
            }
        }
        y += altoDeFila;
        fila.clear();
        altoDeFila = 0;
    };
    int x = 0;
    for (QLayoutItem *item : visibles()) {
        // A child wider than the line is capped at the line's width; with a non-negative gap it
        // then starts a line of its own.
        const int w = std::min(item->sizeHint().width(), ancho);
        // Example: width 100, gap 8, children 40, 40, 30 go at 0 and 48; then 88+8+30 > 100, so
        // the third starts a new line at x 0.
        if (!fila.isEmpty() && x + separacion_ + w > ancho) {
            cerrar();
            y += entreFilas_;
            x = 0;
        } else if (!fila.isEmpty()) {
            x += separacion_;
        }
        const QSize tamano(w, altoDe(item, w));
        fila.append({item, x, tamano});
        altoDeFila = std::max(altoDeFila, tamano.height());
        x += w;
    }
    if (!fila.isEmpty())
        cerrar();
    return y;
}

int Flujo::alto(int ancho) const
{
    return recorrer(ancho, nullptr);
}

void Flujo::colocar(const QRect &interior)
{
    recorrer(interior.width(), &interior);
}

QSize Flujo::sizeHint() const
{
    int ancho = 0;
    int alto = 0;
    const QList<QLayoutItem *> hijos = visibles();
    for (const QLayoutItem *item : hijos) {
        const QSize s = item->sizeHint();
        ancho += s.width();
        alto = std::max(alto, s.height());
    }
    ancho += separacion_ * std::max<qsizetype>(0, hijos.size() - 1);
    return conMargenes(QSize(ancho, alto));
}

QSize Flujo::minimumSize() const
{
    int ancho = 0;
    for (const QLayoutItem *item : visibles())
        ancho = std::max(ancho, item->minimumSize().width());
    return conMargenes(QSize(ancho, 0));
}
