#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// The radar's on/off switch: a pill-shaped track with a round knob, magenta when on.
// A tap does not change it: it asks for the opposite state with `pedido`, and the
// owner answers with `setEncendido` when it agrees. Screen readers see a toggle
// named by `etiqueta`, with its state. Without an owner's action, disable it.
class Interruptor : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kAncho = 40;
    static constexpr int kAlto = 24;

    Interruptor(bool encendido, const QString &etiqueta, QWidget *parent = nullptr);

    bool encendido() const { return isChecked(); }
    // Moves the knob over 150 ms, at once under reduced motion.
    void setEncendido(bool encendido);
    // Where the knob stands: 0 at the left (off), 1 at the right (on).
    qreal posicion() const { return posicion_; }

    QSize sizeHint() const override;

signals:
    // A tap: the state the user asks for, the opposite of the current one.
    void pedido(bool encendido);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void nextCheckState() override;
    bool hitButton(const QPoint &punto) const override;

private:
    qreal posicion_;
    QVariantAnimation *animacion_;
};
