#pragma once

#include "app_quira/piezas/fila_desplazable.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextTable>
#include <QWidget>

#include <algorithm>
#include <cmath>

// What a person would call a cut text on a laid-out window: a text laid out wider
// than what shows it or given less height than its lines, a word broken inside
// itself, a text cut short in a row that scrolls sideways, a text or control lying
// on another or under a focus ring, a control (and its focus ring) reaching out of
// the window. Each fault is one line naming the text.
namespace lo_cortado {

// A few words of what `w` shows, to name it in a fault.
inline QString nombre(const QWidget *w)
{
    QString t;
    if (const auto *a = qobject_cast<const TextoAcotado *>(w))
        t = a->texto();
    else if (const auto *b = qobject_cast<const BloqueDeTexto *>(w))
        t = b->toPlainText();
    else if (const auto *p = qobject_cast<const Pulsable *>(w))
        t = p->etiqueta().isEmpty() ? p->textosDentro() : p->etiqueta();
    t = t.simplified();
    if (t.size() > 60)
        t = t.left(60) + QChar(0x2026);
    return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" «") + t + QStringLiteral("»");
}

// Where the text of `t` is drawn across it, from its left edge: its widest line, placed
// by its alignment.
inline std::pair<int, int> tramo(const TextoAcotado *t)
{
    const int ancho = std::min(t->width(), t->sizeHint().width());
    const int libre = t->width() - ancho;
    const int desde = t->alineacion() & Qt::AlignRight ? libre : t->alineacion() & Qt::AlignHCenter ? libre / 2 : 0;
    return {desde, desde + ancho};
}

// Whether the line break before `posicion` of `texto` falls where a line may break.
inline bool cortaBien(const QString &texto, int posicion)
{
    QTextBoundaryFinder f(QTextBoundaryFinder::Line, texto);
    f.setPosition(posicion);
    return f.isAtBoundary();
}

// The right edge of what `w` shows, in window coordinates, that a person can reach:
// the nearest edge of an ancestor that clips it without scrolling sideways.
inline std::optional<int> bordeQueLoCorta(const QWidget *w, int derecha)
{
    std::optional<int> borde;
    for (const QWidget *a = w->parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(a->parentWidget()))
            if (area->viewport() == a && area->horizontalScrollBar()->maximum() > 0)
                return borde; // it scrolls to the rest
        const int suyo = a->mapTo(w->window(), QPoint(a->width(), 0)).x();
        if (suyo < derecha && (!borde || suyo < *borde))
            borde = suyo;
    }
    return borde;
}

inline void deTexto(const TextoAcotado *t, QStringList &fallos)
{
    const QStringList lineas = t->lineasMostradas();
    // Lines of the whole text: each one starts where a line may break.
    const int enteras = t->desborda() ? int(lineas.size()) - 1 : int(lineas.size());
    int desde = 0;
    for (int i = 0; i < enteras; ++i) {
        const int en = int(t->texto().indexOf(lineas.at(i), desde));
        if (en < 0)
            break;
        if (i > 0 && !cortaBien(t->texto(), en))
            fallos.append(QStringLiteral("palabra partida en %1: «%2» / «%3»")
                              .arg(nombre(t), lineas.at(i - 1), lineas.at(i)));
        desde = en + int(lineas.at(i).size());
    }
    if (t->desborda())
        for (const QObject *a = t->parent(); a; a = a->parent())
            if (qobject_cast<const FilaDesplazable *>(a)) {
                fallos.append(QStringLiteral("cortado en una fila que se desplaza: %1").arg(nombre(t)));
                break;
            }
    if (const int pide = t->heightForWidth(t->width()); t->height() < pide)
        fallos.append(QStringLiteral("%1 tiene %2 px de alto y sus líneas piden %3").arg(nombre(t)).arg(t->height()).arg(pide));
    const int derecha = t->mapTo(t->window(), QPoint(tramo(t).second, 0)).x();
    if (const auto borde = bordeQueLoCorta(t, derecha); borde && *borde < derecha - 1)
        fallos.append(QStringLiteral("%1 llega a x=%2 y se ve hasta x=%3").arg(nombre(t)).arg(derecha).arg(*borde));
}

inline void deBloque(const BloqueDeTexto *b, QStringList &fallos)
{
    const bool deLado = b->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int visible = b->viewport()->width();
    b->document()->size(); // laid out to its end, as when it is painted
    qreal mayor = 0;
    for (QTextBlock bloque = b->document()->begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextLayout *capa = bloque.layout();
        if (!capa || QTextCursor(bloque).currentTable())
            continue;
        const QString texto = bloque.text();
        for (int i = 0; i < capa->lineCount(); ++i) {
            const QTextLine linea = capa->lineAt(i);
            mayor = std::max(mayor, capa->position().x() + linea.x() + linea.naturalTextWidth());
            if (i > 0 && !cortaBien(texto, linea.textStart()))
                fallos.append(QStringLiteral("palabra partida en %1: «%2»")
                                  .arg(nombre(b), texto.mid(linea.textStart(), linea.textLength()).trimmed()));
        }
    }
    if (!deLado && mayor > visible + 0.5)
        fallos.append(QStringLiteral("%1 se escribe %2 de ancho en %3").arg(nombre(b)).arg(std::ceil(mayor)).arg(visible));
}

// The widgets a layout places, through its nested layouts.
inline void colocados(const QLayout *capa, QList<QWidget *> &r)
{
    for (int i = 0; i < capa->count(); ++i) {
        QLayoutItem *item = capa->itemAt(i);
        if (QWidget *w = item->widget())
            r.append(w);
        else if (const QLayout *l = item->layout())
            colocados(l, r);
    }
}

inline void encimados(const QWidget *w, QStringList &fallos)
{
    if (!w->layout())
        return;
    QList<QWidget *> hijos;
    colocados(w->layout(), hijos);
    hijos.removeIf([w](const QWidget *h) { return !h->isVisibleTo(w) || h->width() <= 0 || h->height() <= 0; });
    for (qsizetype i = 0; i < hijos.size(); ++i)
        for (qsizetype j = i + 1; j < hijos.size(); ++j) {
            const QRect comun = hijos[i]->geometry() & hijos[j]->geometry();
            if (comun.width() > 1 && comun.height() > 1)
                fallos.append(QStringLiteral("%1 encima de %2").arg(nombre(hijos[j]), nombre(hijos[i])));
        }
}

inline void fueraDeLaVentana(const QWidget *w, QStringList &fallos)
{
    if (!w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return;
    for (const QWidget *a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(a))
            return; // scrolled to when it takes the focus
    const QRect enLaVentana(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    if (!w->window()->rect().contains(enLaVentana))
        fallos.append(QStringLiteral("%1 sale de la ventana").arg(nombre(w)));
}

// The focus ring is drawn 2 px wide just inside a control's edge: no text of the
// control with the focus may lie under it.
inline void bajoElAnillo(const QWidget *w, QStringList &fallos)
{
    const auto *p = qobject_cast<const Pulsable *>(w);
    if (!p || !p->hasFocus())
        return;
    for (const TextoAcotado *t : p->findChildren<TextoAcotado *>()) {
        if (!t->isVisibleTo(p))
            continue;
        const auto [desde, hasta] = tramo(t);
        const int izquierda = t->mapTo(p, QPoint(desde, 0)).x();
        const int derecha = t->mapTo(p, QPoint(hasta, 0)).x();
        if (izquierda < 3 || derecha > p->width() - 3)
            fallos.append(QStringLiteral("%1 bajo el anillo del foco").arg(nombre(t)));
    }
}

// Every fault under `raiz`, which is shown and laid out.
inline QStringList en(const QWidget *raiz)
{
    QStringList fallos;
    QList<const QWidget *> todos{raiz};
    for (const QWidget *w : raiz->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow())
            todos.append(w);
    for (const QWidget *w : todos) {
        if (const auto *t = qobject_cast<const TextoAcotado *>(w))
            deTexto(t, fallos);
        else if (const auto *b = qobject_cast<const BloqueDeTexto *>(w))
            deBloque(b, fallos);
        encimados(w, fallos);
        fueraDeLaVentana(w, fallos);
        bajoElAnillo(w, fallos);
    }
    fallos.removeDuplicates();
    return fallos;
}

// What the round "Volver al inicio" button of `con` lies over: every piece of its view's
// content that shows something of its own (no shown piece inside it) and whose part in
// sight meets the button. None when the button is hidden.
inline QStringList bajoElBoton(const ConIrArriba *con)
{
    QStringList fallos;
    const QAbstractScrollArea *vista = con->hijo();
    if (!vista || !con->mostrado())
        return fallos;
    const QRect boton = con->boton()->geometry();
    const QRect enVista(vista->viewport()->mapTo(con, QPoint()), vista->viewport()->size());
    for (const QWidget *w : vista->viewport()->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(con) || w->width() <= 0 || w->height() <= 0)
            continue;
        const QList<QWidget *> dentro = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        if (std::any_of(dentro.cbegin(), dentro.cend(), [w](const QWidget *h) { return h->isVisibleTo(w); }))
            continue;
        const QRect r = QRect(w->mapTo(con, QPoint()), w->size()) & enVista;
        if (r.intersects(boton))
            fallos.append(QStringLiteral("%1 bajo «Volver al inicio»").arg(nombre(w)));
    }
    return fallos;
}

} // namespace lo_cortado
