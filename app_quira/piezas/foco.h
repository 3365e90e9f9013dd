#pragma once

#include <QList>
#include <QPointer>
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

// Gives the focus to the first field inside `dentro`, or without one to the first
// control that Tab would reach, once what was just put on screen is shown.
void alPrimero(QWidget *dentro);

// Puts every widget inside `dentro` right after `antes` in the Tab order (those that
// take no focus too, where they show), in the order their layouts show them (those laid by hand in the order their piece gives,
// else the order made): a piece built later (an opened form, a card added above the
// last one) is reached where it shows, not at the end of the window. Returns the last
// one put (`antes` if none).
QWidget *trasDe(QWidget *antes, QWidget *dentro);

// Puts `pieza` itself and then every widget inside it
// right after `antes`, as `trasDe` does. Returns the last one put.
QWidget *conTodoTrasDe(QWidget *antes, QWidget *pieza);

// What had the keyboard focus when a piece opened over it (a sheet, a drawer), to be
// given back when the piece closes.
class Guardado
{
public:
    // Keeps the widget that has the focus now.
    void guardar();
    // Gives it the focus back, with the ring that shows it there, while it still shows
    // and takes it; false when it cannot.
    bool devolver();

private:
    QPointer<QWidget> widget_;
};

} // namespace foco
