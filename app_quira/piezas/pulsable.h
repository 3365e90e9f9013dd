#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnilloDeFoco;
class QVariantAnimation;

// Every tappable element of the app: a button, link, chip or bar item. It is at least
// `altoMinimo` high: a content that can grow fills that room, one of a fixed size sits
// at its left, centred in its height. It takes presses over its whole rectangle,
// shows the content at 98 % of its size while pressed, and runs `onTap` on a press
// released over it. Dragging away first cancels the press. Without `onTap` it still
// shrinks but does nothing. Screen readers see a button named `etiqueta`, or by the
// texts inside without one. It reaches the keyboard focus with Tab (when it has an
// action) and Space or Enter tap it. It sets no mouse cursor of its own.
class Pulsable : public QWidget
{
    Q_OBJECT

public:
    // The minimum heights in use.
    static constexpr int kBoton = 44;
    static constexpr int kElementoDeBarra = 48;
    static constexpr int kEnLinea = 0;

    explicit Pulsable(QWidget *child, std::function<void()> onTap = {}, const QString &etiqueta = QString(),
                      int altoMinimo = kBoton, QWidget *parent = nullptr);
    ~Pulsable() override;

    QWidget *child() const { return child_; }

    const std::function<void()> &onTap() const { return onTap_; }
    void setOnTap(std::function<void()> onTap);

    // The spoken label; empty: the texts inside name the button.
    QString etiqueta() const { return etiqueta_; }
    void setEtiqueta(const QString &etiqueta);

    int altoMinimo() const { return altoMinimo_; }

    // One of a set of choices (a bar's tab): whether it is the current one, as screen
    // readers hear it. None for a plain button.
    std::optional<bool> marcado() const { return marcado_; }
    void setMarcado(std::optional<bool> marcado);

    // A control that unfolds what is under it: whether it is unfolded, as screen
    // readers hear it. None for a plain button.
    std::optional<bool> desplegado() const { return desplegado_; }
    void setDesplegado(std::optional<bool> desplegado);

    // What screen readers call it: a button, or a link.
    QAccessible::Role rol() const { return rol_; }
    void setRol(QAccessible::Role rol) { rol_ = rol; }

    // A press is under way.
    bool pulsado() const { return pulsado_; }
    // The scale the content is drawn at: 1, 0.98 while pressed, in between while it moves.
    qreal escala() const { return escala_; }

    // Runs `onTap`, as a tap does.
    void tocar();
    // The piece whose tap is running now, if any: what opens during it (a sheet) was
    // opened by it, by a click as well as by a key.
    static Pulsable *enCurso();

    // Whether it shows the ring of the keyboard focus now.
    bool muestraElAnillo() const;

    // The texts inside, as screen readers read them, joined by spaces.
    QString textosDentro() const;

signals:
    void pulsadoCambio(bool pulsado);

protected:
    // For pieces that build their content after the Pulsable.
    void ponerChild(QWidget *child);

    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    class Efecto;

    void setPulsado(bool pulsado);
    void ponerEscala(qreal escala);

    QWidget *child_;
    std::function<void()> onTap_;
    QString etiqueta_;
    std::optional<bool> marcado_;
    std::optional<bool> desplegado_;
    QAccessible::Role rol_ = QAccessible::Button;
    int altoMinimo_;
    bool pulsado_ = false;
    qreal escala_ = 1;
    Efecto *efecto_;
    AnilloDeFoco *anillo_;
    QVariantAnimation *animacion_;
};
