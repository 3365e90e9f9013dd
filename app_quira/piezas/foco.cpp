#include "app_quira/piezas/foco.h"

#include "app_quira/piezas/pulsable.h"

#include <QApplication>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace foco {

namespace {

// How many pieces cover a widget now, kept on the widget itself: two pieces may cover
// it, and go in either order.
const char *const kVecesTapado = "quiraVecesTapado";

// Kept inside a widget whose place another took.
class Relevo : public QObject
{
public:
    Relevo(QWidget *viejo, QWidget *nuevo) : QObject(viejo), nuevo_(nuevo) {}
    QWidget *nuevo() const { return nuevo_; }

private:
    QPointer<QWidget> nuevo_;
};

// The control that stands where `w` stood: `w` itself, or the one that took its place,
// and the one that took that one's.
QWidget *enSuLugar(QWidget *w)
{
    // Bounded: each rebuild adds one step at most.
    for (int i = 0; w && i < 16; ++i) {
        const QObjectList hijos = w->children();
        const auto relevo = std::find_if(hijos.cbegin(), hijos.cend(),
                                         [](const QObject *o) { return dynamic_cast<const Relevo *>(o); });
        if (relevo == hijos.cend())
            return w;
        w = static_cast<const Relevo *>(*relevo)->nuevo();
    }
    return w;
}

bool alcanzable(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

void deLaCapa(const QLayout *capa, const QWidget *dueno, QList<QWidget *> &r)
{
    for (int i = 0; i < capa->count(); ++i) {
        QLayoutItem *item = capa->itemAt(i);
        if (QWidget *w = item->widget(); w && w->parentWidget() == dueno)
            r.append(w);
        else if (const QLayout *dentro = item->layout())
            deLaCapa(dentro, dueno, r);
    }
}

// The widgets inside `w`, depth first, each level in its layout's order (the order
// they show in), then those laid by hand in the order their piece gives (the rows of
// a long list), else in the order made (a link over its words).
void enOrden(const QWidget *w, QList<QWidget *> &r)
{
    QList<QWidget *> hijos;
    if (const QLayout *capa = w->layout())
        deLaCapa(capa, w, hijos);
    if (const auto *propio = dynamic_cast<const EnSuOrden *>(w))
        for (QWidget *h : propio->hijosEnOrden())
            if (h->parentWidget() == w && !hijos.contains(h))
                hijos.append(h);
    const QSet<QWidget *> puestos(hijos.cbegin(), hijos.cend());
    for (QObject *o : w->children())
        if (auto *h = qobject_cast<QWidget *>(o); h && !h->isWindow() && !puestos.contains(h))
            hijos.append(h);
    for (QWidget *h : std::as_const(hijos)) {
        r.append(h);
        enOrden(h, r);
    }
}

// Puts `w` right after `previo` in Qt's focus chain, whether it takes the focus or
// not; returns what the next one goes after.
QWidget *ponerTras(QWidget *previo, QWidget *w)
{
    // A widget that hands its focus to another shares its policy with it: it stays
    // where it is.
    if (w->focusPolicy() == Qt::NoFocus && w->focusProxy())
        return previo;
    // Qt moves only a widget that takes the focus: one that takes none (a row, a
    // text, a Pulsable without an action yet) is given it for the move. Every widget
    // of a piece is put, not only its controls: left where it was made, at the end
    // of the window's chain, the list that holds some rows would stay behind the
    // controls that follow it, and the rows put after it would fall behind them too.
    const Qt::FocusPolicy dePrevio = previo->focusPolicy(), deW = w->focusPolicy();
    previo->setFocusPolicy(dePrevio == Qt::NoFocus ? Qt::TabFocus : dePrevio);
    w->setFocusPolicy(deW == Qt::NoFocus ? Qt::TabFocus : deW);
    // Qt first walks back from `w` over every widget that takes no focus, to see
    // whether `previo` already comes before it: over every widget made since the
    // last piece was put, a long list's new rows among them. The widget right before
    // `w`, given the focus for the move, ends it there; never one that holds `w`,
    // which must stay before it.
    QWidget *antes = w->previousInFocusChain();
    const bool pararAntes =
        antes != previo && antes->focusPolicy() == Qt::NoFocus && !antes->focusProxy() && !antes->isAncestorOf(w);
    if (pararAntes)
        antes->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(previo, w);
    if (pararAntes)
        antes->setFocusPolicy(Qt::NoFocus);
    previo->setFocusPolicy(dePrevio);
    w->setFocusPolicy(deW);
    return w;
}

// The first field inside `dentro` when `campoAntes` and there is one, else the first
// control that Tab would reach there.
QWidget *primeroDentro(const QWidget *dentro, bool campoAntes)
{
    QWidget *primero = nullptr;
    for (QWidget *w = dentro->nextInFocusChain(); w && w != dentro; w = w->nextInFocusChain()) {
        if (!dentro->isAncestorOf(w) || !alcanzable(w))
            continue;
        if (!campoAntes || w->inherits("QLineEdit") || w->inherits("QTextEdit"))
            return w;
        if (!primero)
            primero = w;
    }
    return primero;
}

} // namespace

QWidget *siguiente(QWidget *desde)
{
    for (QWidget *w = desde->nextInFocusChain(); w && w != desde; w = w->nextInFocusChain())
        if (w->window() == desde->window() && alcanzable(w))
            return w;
    return nullptr;
}

QWidget *primero(QWidget *dentro)
{
    return primeroDentro(dentro, false);
}

bool enElPrimero(QWidget *dentro)
{
    if (!dentro->isVisible())
        return false;
    // A field first, else the first control (a list of buttons).
    QWidget *w = primeroDentro(dentro, true);
    if (w)
        w->setFocus(Qt::OtherFocusReason);
    return w != nullptr;
}

void alPrimero(QWidget *dentro)
{
    QTimer::singleShot(0, dentro, [yo = QPointer<QWidget>(dentro)] {
        if (yo)
            enElPrimero(yo);
    });
}

bool soltar(QWidget *saliente)
{
    QWidget *conFoco = saliente->window()->focusWidget();
    if (!conFoco || !saliente->isAncestorOf(conFoco))
        return false;
    conFoco->clearFocus();
    return true;
}

void entrar(QWidget *pagina, QWidget *preferido)
{
    const auto muestra = [pagina](const QWidget *w) {
        return w && (w == pagina || pagina->isAncestorOf(w)) && w->isVisible() && w->isEnabled();
    };
    for (QWidget *w : {preferido, pagina->focusWidget(), primero(pagina)}) {
        if (muestra(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    pagina->setFocus(Qt::OtherFocusReason);
}

QWidget *trasDe(QWidget *antes, QWidget *dentro)
{
    // In the order they show, whatever the order they were made in.
    QList<QWidget *> todos;
    enOrden(dentro, todos);
    QWidget *previo = antes;
    for (QWidget *w : std::as_const(todos))
        previo = ponerTras(previo, w);
    return previo;
}

QWidget *conTodoTrasDe(QWidget *antes, QWidget *pieza)
{
    return trasDe(ponerTras(antes, pieza), pieza);
}

void relevar(QWidget *viejo, QWidget *nuevo)
{
    if (viejo && nuevo && viejo != nuevo)
        new Relevo(viejo, nuevo);
}

void relevarEnLaFila(const QList<EnLaFila> &antes, const QList<EnLaFila> &ahora, QWidget *conFoco, bool conAnillo)
{
    if (ahora.isEmpty())
        return;
    const auto esta = [](const QList<EnLaFila> &fila, const QWidget *w) {
        return std::any_of(fila.cbegin(), fila.cend(), [w](const EnLaFila &e) { return e.control == w; });
    };
    for (qsizetype i = 0; i < antes.size(); ++i) {
        const EnLaFila &sale = antes.at(i);
        if (esta(ahora, sale.control))
            continue;
        const auto delFiltro = std::find_if(ahora.cbegin(), ahora.cend(), [&sale](const EnLaFila &e) {
            return !sale.filtro.isEmpty() && e.filtro == sale.filtro;
        });
        // A chip that removed its filter and left gives way to the one where it stood, not
        // to that filter's chooser come back further on.
        const bool mismoFiltro = delFiltro != ahora.cend() && (!sale.quita || delFiltro->quita);
        QWidget *sucesor = mismoFiltro ? delFiltro->control : ahora.at(std::min(i, ahora.size() - 1)).control;
        relevar(sale.control, sucesor);
        if (sale.control == conFoco)
            sucesor->setFocus(conAnillo ? Qt::TabFocusReason : Qt::MouseFocusReason);
    }
}

void Tapados::tapar(const QWidgetList &debajo)
{
    tapando_ = true;
    for (QWidget *w : debajo) {
        const int veces = w->property(kVecesTapado).toInt();
        // Disabled by its own: it stays as it is, and so once uncovered.
        if (veces == 0 && w->testAttribute(Qt::WA_ForceDisabled))
            continue;
        w->setProperty(kVecesTapado, veces + 1);
        // Disabled, nothing inside it takes the focus, a key or a shortcut; a control
        // inside disabled or enabled meanwhile is so once uncovered.
        if (veces == 0)
            w->setEnabled(false);
        tapados_.append(w);
    }
}

void Tapados::destapar()
{
    tapando_ = false;
    for (const QPointer<QWidget> &w : std::exchange(tapados_, {})) {
        if (!w)
            continue;
        const int veces = w->property(kVecesTapado).toInt() - 1;
        w->setProperty(kVecesTapado, veces > 0 ? QVariant(veces) : QVariant());
        if (veces <= 0)
            w->setEnabled(true);
    }
}

void Guardado::guardar()
{
    anterior_ = QApplication::focusWidget();
    quienAbrio_ = Pulsable::enCurso();
}

bool Guardado::porTeclado() const
{
    return !quienAbrio_ || quienAbrio_ == anterior_;
}

bool Guardado::devolver(bool conAnillo)
{
    for (QWidget *w : {enSuLugar(quienAbrio_), enSuLugar(anterior_)}) {
        if (w && w->isVisible() && w->isEnabled()) {
            w->setFocus(conAnillo ? Qt::OtherFocusReason : Qt::MouseFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace foco
