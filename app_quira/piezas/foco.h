#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The keyboard focus among a screen's controls. Qt's focus chain also holds the
// containers and texts between them, which take no focus.
namespace foco {

// A piece that lays its children by hand in an order other than the one they were
// made in (a long list builds the rows near the view first) tells the order they
// show in, which Tab follows.
class EnSuOrden
{
public:
    // Its children in the order they show; any it leaves out follow in the order made.
    virtual QList<QWidget *> hijosEnOrden() const = 0;

protected:
    ~EnSuOrden() = default;
};

// The next widget after `desde` that Tab would reach in its window; null when none.
QWidget *siguiente(QWidget *desde);

// The first control inside `dentro` that Tab would reach; null when none.
QWidget *primero(QWidget *dentro);

// Gives the focus now to the first field inside `dentro`, or without one to the first
// control that Tab would reach; whether one took it.
bool enElPrimero(QWidget *dentro);

// The same once what was just put on screen is shown.
void alPrimero(QWidget *dentro);

// Before `saliente` is hidden or swapped for another: lets go of the keyboard focus
// inside it, which Qt would hand on down the window first (to the tab bar), a stop a
// screen reader says. Whether it was there.
bool soltar(QWidget *saliente);

// Gives the focus to `preferido` while it shows inside `pagina`, else to where `pagina`
// last had it, else to its first control, else to `pagina` itself.
void entrar(QWidget *pagina, QWidget *preferido = nullptr);

// Puts every widget inside `dentro` right after `antes` in the Tab order (those that
// take no focus too, where they show), in the order their layouts show them (those laid by hand in the order their piece gives,
// else the order made): a piece built later (an opened form, a card added above the
// last one) is reached where it shows, not at the end of the window. Returns the last
// one put (`antes` if none).
QWidget *trasDe(QWidget *antes, QWidget *dentro);

// Puts `pieza` itself and then every widget inside it
// right after `antes`, as `trasDe` does. Returns the last one put.
QWidget *conTodoTrasDe(QWidget *antes, QWidget *pieza);

// `nuevo` takes the place of `viejo`, which goes (hidden now, deleted later): the focus
// given back to `viejo` once what covered it closes (a sheet, a drawer) goes to `nuevo`.
void relevar(QWidget *viejo, QWidget *nuevo);

// A control of a row that is made again as its owner's state changes (a row of filter
// chips): the filter it stands for (empty: none), and whether a tap removes that filter.
struct EnLaFila
{
    QWidget *control = nullptr;
    QString filtro;
    bool quita = false;
};

// The controls of a row were `antes` and are `ahora`, placed in it: each that leaves
// names the one that takes its place (`relevar`): that filter's control now (one that
// removes it again, for one that removed it); else the one now where it stood, else
// the last. `conFoco`, the control that had the keyboard focus before the change
// (still, or let go of already), when it leaves, gives it to the one in its place,
// with the ring when `conAnillo`: the focus lands there straight, not on the next
// control down the window.
void relevarEnLaFila(const QList<EnLaFila> &antes, const QList<EnLaFila> &ahora, QWidget *conFoco, bool conAnillo);

// The widgets that a piece laid over them (a sheet, a drawer) covers while it shows:
// they take neither the keyboard focus, a key nor a shortcut, so that Tab goes round
// the piece's own controls and a key never acts behind it. Uncovered, each is as it
// was: one disabled already stays so, and one that two pieces cover comes back once
// both have gone, in whatever order they go. Gone without `destapar`, it uncovers
// nothing: the piece goes with what it covers (its host, its page).
class Tapados
{
public:
    Tapados() = default;
    Tapados(const Tapados &) = delete;
    Tapados &operator=(const Tapados &) = delete;

    // Covers `debajo` too, each with everything inside it.
    void tapar(const QWidgetList &debajo);
    // Uncovers everything `tapar` covered.
    void destapar();
    // Between `tapar` and `destapar`.
    bool tapando() const { return tapando_; }

private:
    QList<QPointer<QWidget>> tapados_;
    bool tapando_ = false;
};

// What had the keyboard focus when a piece opened over it (a sheet, a drawer), and the
// control whose tap opened it, to be given back when the piece closes. Opened by a
// click, the control that opened it had no focus of its own: it gets the focus all the
// same, not wherever the keyboard was before.
class Guardado
{
public:
    // Keeps the widget that has the focus now and the control being tapped, if any.
    void guardar();
    // Whether the keyboard opened the piece: no control was tapped, or the one tapped
    // had the focus.
    bool porTeclado() const;
    // Gives the focus to the control that opened the piece, else to what had it, while
    // it still shows and takes it (or to the control that took its place, `relevar`);
    // with the ring that shows it there when `conAnillo` (the keyboard opened or closed
    // the piece). False when neither can take it.
    bool devolver(bool conAnillo);

private:
    QPointer<QWidget> anterior_;
    QPointer<QWidget> quienAbrio_;
};

} // namespace foco
