/*
 * Lays out two items, the texts first and the badge second, and decides for each width whether the
 * badge fits beside the texts or drops below them. recorrer is the single pass used both to
 * measure and to place: alto calls it without a rectangle to get a height, and colocar calls it
 * with the interior to set geometries. The fit test rests on the widest word among the shown
 * TextoAcotado pieces of the first item.
 */
#include "app_quira/piezas/insignia_al_final.h"

#include "app_quira/piezas/texto_acotado.h"

#include <QWidget>

#include <algorithm>

InsigniaAlFinal::InsigniaAlFinal(int separacion, QWidget *padre) : CapaConHijos(padre), separacion_(separacion) {}

// Gathers the first item's TextoAcotado descendants, plus the widget itself if it is one, and
// skips hidden ones. No items, or a first item without a widget, gives 0, so the texts then ask
// for no room.
int InsigniaAlFinal::palabraMasAncha() const
{
    const QList<QLayoutItem *> hijos = visibles();
    if (hijos.isEmpty() || !hijos.first()->widget())
        return 0;
    QWidget *textos = hijos.first()->widget();
    QList<TextoAcotado *> todos = textos->findChildren<TextoAcotado *>();
    if (auto *t = qobject_cast<TextoAcotado *>(textos))
        todos.append(t);
    int r = 0;
    for (const TextoAcotado *t : std::as_const(todos))
        if (!t->isHidden())
            r = std::max(r, t->anchoSinPartir());
    return r;
}

bool InsigniaAlFinal::alLado(int ancho) const
{
    const QList<QLayoutItem *> hijos = visibles();
    if (hijos.size() < 2)
        return true;
    // The badge is capped at the whole width. Example: ancho 300, separacion 8 and a badge of 60
    // leave 232 for the texts; a widest word of 240 sends the badge below.
    const int insignia = std::min(hijos.at(1)->sizeHint().width(), ancho);
    return ancho - separacion_ - insignia >= palabraMasAncha();
}

int InsigniaAlFinal::recorrer(int ancho, const QRect *interior) const
{
    const QList<QLayoutItem *> hijos = visibles();
    if (hijos.isEmpty())
        return 0;
    QLayoutItem *textos = hijos.first();
    QLayoutItem *insignia = hijos.size() > 1 ? hijos.at(1) : nullptr;
    if (!insignia) {
        const int h = altoDe(textos, ancho);
        if (interior)
            textos->setGeometry(QRect(interior->topLeft(), QSize(ancho, h)));
        return h;
    }
    const QSize s(std::min(insignia->sizeHint().width(), ancho), insignia->sizeHint().height());
    if (alLado(ancho)) {
        const int w = ancho - separacion_ - s.width();
        const int ht = altoDe(textos, w);
        const int h = std::max(ht, s.height());
        if (interior) {
            textos->setGeometry(QRect(interior->left(), interior->top(), w, ht));
            // right() + 1 is the edge just past the interior, so the badge ends flush with it; its
            // top centres it in the row height h.
            insignia->setGeometry(QRect(QPoint(interior->right() + 1 - s.width(), interior->top() + (h - s.height()) / 2), s));
        }
        return h;
    }
    const int ht = altoDe(textos, ancho);
    if (interior) {
        textos->setGeometry(QRect(interior->topLeft(), QSize(ancho, ht)));
        insignia->setGeometry(QRect(interior->topLeft() + QPoint(0, ht + separacion_), s));
    }
    return ht + separacion_ + s.height();
}

int InsigniaAlFinal::alto(int ancho) const
{
    return recorrer(ancho, nullptr);
}

void InsigniaAlFinal::colocar(const QRect &interior)
{
    recorrer(interior.width(), &interior);
}

QSize InsigniaAlFinal::sizeHint() const
{
    int ancho = 0;
    int alto = 0;
    for (const QLayoutItem *item : visibles()) {
        ancho += item->sizeHint().width();
        alto = std::max(alto, item->sizeHint().height());
    }
    if (visibles().size() > 1)
        ancho += separacion_;
    return conMargenes(QSize(ancho, alto));
}

QSize InsigniaAlFinal::minimumSize() const
{
    int ancho = 0;
    for (const QLayoutItem *item : visibles())
        ancho = std::max(ancho, item->minimumSize().width());
    return conMargenes(QSize(ancho, 0));
}

