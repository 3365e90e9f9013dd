#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QPropertyAnimation;
class Pulsable;

namespace ir_abajo {
class BotonRedondo;
}

// A view whose newest content is at its end (the chat, the home screen), with a round
// "Ir al final" button centred `distanciaAbajo` above its bottom edge, shown while the
// end of `controlador` lies more than 48 px below what is visible. While it shows, the
// view gives the button a band of its own at the bottom, so that it covers nothing. The
// decision is taken once the scroll or the change of size has been laid out, at most
// once per turn of the event loop. A tap runs `alTocar` when given, else scrolls to
// the end. Without a controller (none yet, or it went) nothing shows and a tap does
// nothing.
class ConIrAbajo : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kUmbral = 48;

    ConIrAbajo(QAbstractScrollArea *controlador, QWidget *hijo, qreal distanciaAbajo,
               std::function<void()> alTocar = {}, QWidget *parent = nullptr);
    ~ConIrAbajo() override;

    QAbstractScrollArea *controlador() const { return controlador_; }
    void setControlador(QAbstractScrollArea *controlador);

    bool mostrado() const;
    Pulsable *boton() const;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void programar();
    void medir();
    void tocar();

    QPointer<QAbstractScrollArea> controlador_;
    std::function<void()> alTocar_;
    qreal distanciaAbajo_;
    ir_abajo::BotonRedondo *boton_;
    bool programada_ = false;
    QList<QMetaObject::Connection> escuchas_;
};

// A scrolling view with a round "Volver al inicio" button over it, centred
// `distanciaAbajo` (plus the bottom safe-area inset) above its bottom edge, shown once
// the view has been scrolled down more than half its visible height. Only the view
// itself counts, not the views inside it. A tap scrolls back to the top.
//
// The button floats over the content, but scrolled to the end it covers none: the
// content of a QScrollArea ends in room at least as tall as the band the button
// takes with as much again above it. The bottom margin of the content's own layout
// counts as part of that room; what it lacks is added below it.
class ConIrArriba : public QWidget
{
    Q_OBJECT

public:
    ConIrArriba(QAbstractScrollArea *hijo, qreal distanciaAbajo, QWidget *parent = nullptr);
    ~ConIrArriba() override;

    QAbstractScrollArea *hijo() const { return hijo_; }
    bool mostrado() const;
    Pulsable *boton() const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    bool debeMostrarse() const;
    void revisar();
    void tocar();
    QWidget *contenido() const;
    void dejarSitio();

    QPointer<QAbstractScrollArea> hijo_;
    qreal distanciaAbajo_;
    ir_abajo::BotonRedondo *boton_;
    // The view has told of a scroll or a change of its size.
    bool conPosicion_ = false;
    bool programada_ = false;
};

namespace ir_abajo {
// Scrolls `vista` to `destino` in `ms`, easing out (at once when motion is reduced).
void desplazar(QAbstractScrollArea *vista, int destino, int ms = 350);
} // namespace ir_abajo
