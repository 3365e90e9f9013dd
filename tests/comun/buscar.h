#pragma once

#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>

// Finders of the screen tests: what a user sees and what a screen reader names,
// the way a test asks for it ("the button «Guardar»", "the field «Correo»").
namespace buscar {

// The first widget under `raiz` that is shown and meets `cumple`. A piece just put
// in a shown layout shows once the loop runs: it waits up to `ms` for one.
template <typename W = QWidget>
W *visible(QWidget *raiz, const std::function<bool(W *)> &cumple, int ms = 150)
{
    W *hallado = nullptr;
    const auto buscarlo = [&] {
        for (W *w : raiz->findChildren<W *>())
            if (w->isVisibleTo(raiz) && cumple(w))
                return (hallado = w) != nullptr;
        return false;
    };
    if (buscarlo() || QTest::qWaitFor(buscarlo, ms))
        return hallado;
    return nullptr;
}

// Every W under `raiz` that meets `cumple` (every one when it is not given), shown or
// hidden, in the order they were made.
template <typename W = QWidget>
QList<W *> todos(QWidget *raiz, const std::function<bool(W *)> &cumple = {})
{
    QList<W *> r;
    for (W *w : raiz->findChildren<W *>())
        if (!cumple || cumple(w))
            r.append(w);
    return r;
}

// The first W under `raiz` that meets `cumple`, shown or hidden: what a test checks
// before it shows (a button still hidden, the rows of a sheet); null when none does.
template <typename W = QWidget>
W *cualquiera(QWidget *raiz, const std::function<bool(W *)> &cumple)
{
    for (W *w : raiz->findChildren<W *>())
        if (cumple(w))
            return w;
    return nullptr;
}

// The W under `raiz` shown as far out as `desde` (by default `raiz` itself), in the
// order they were made, or from top to bottom when `deArribaAbajo`.
template <typename W = QWidget>
QList<W *> vistos(QWidget *raiz, const QWidget *desde = nullptr)
{
    return todos<W>(raiz, [desde = desde ? desde : raiz](W *w) { return w->isVisibleTo(desde); });
}
template <typename W = QWidget>
QList<W *> deArribaAbajo(QWidget *raiz, const QWidget *desde = nullptr)
{
    QList<W *> r = vistos<W>(raiz, desde);
    std::stable_sort(r.begin(), r.end(), [](W *a, W *b) { return a->y() < b->y(); });
    return r;
}

// A widget whose own text (`texto()`: a TextoAcotado, a BotonDeCuenta) is `texto`.
inline auto conTexto(const QString &texto)
{
    return [texto](const auto *w) { return w->texto() == texto; };
}

// A button of any type by its text, shown or hidden: the answers of a sheet, the
// buttons of a form.
template <typename B>
B *botonDe(QWidget *raiz, const QString &texto)
{
    return cualquiera<B>(raiz, conTexto(texto));
}

// A button by what it says or its spoken label; the primary button of that text
// first, since a tab may read the same.
inline Pulsable *boton(QWidget *raiz, const QString &texto)
{
    if (auto *b = visible<BotonMagenta>(raiz, [&](BotonMagenta *b) { return b->texto() == texto; }))
        return b;
    return visible<Pulsable>(raiz, [&](Pulsable *p) { return p->etiqueta() == texto || p->textosDentro() == texto; });
}

// A text field by its accessible name, which is its label.
inline QLineEdit *campo(QWidget *raiz, const QString &etiqueta)
{
    return visible<QLineEdit>(raiz, [&](QLineEdit *l) { return l->accessibleName() == etiqueta; });
}

// What a screen reader says for `w`.
inline QString vozDe(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// The texts under `w` that are not hidden, in the order they were made.
inline QStringList textos(QWidget *w)
{
    QStringList r;
    for (auto *t : w->findChildren<TextoAcotado *>())
        if (!t->isHidden())
            r.append(t->texto());
    return r;
}

// Every text under `w`, hidden ones too, in the order they were made.
inline QStringList todosLosTextos(QWidget *w)
{
    QStringList r;
    for (const TextoAcotado *t : w->findChildren<TextoAcotado *>())
        r.append(t->texto());
    return r;
}

// The texts under `w` that a user sees, in the order they were made, without the
// empty ones: shown as far out as `desde` (by default `w` itself), so that a page
// covered by another one shows none.
inline QStringList textosVistos(QWidget *w, const QWidget *desde = nullptr)
{
    QStringList r;
    for (const TextoAcotado *t : w->findChildren<TextoAcotado *>())
        if (t->isVisibleTo(desde ? desde : w) && !t->texto().isEmpty())
            r.append(t->texto());
    return r;
}

// Runs the loop until `condicion` holds; the ceiling is generous, for a busy machine:
// a test waits for the event, never for a time.
inline bool esperarQue(const std::function<bool()> &condicion, int ms = 10000)
{
    return condicion() || QTest::qWaitFor(condicion, ms);
}

} // namespace buscar
