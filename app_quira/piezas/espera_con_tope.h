#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class Pulsable;

// A placeholder with a time cap: it shows `child` while the caller waits, and when it
// is still there `Plazos::esperaConTope` (15 s) after it was first shown, the line
// "No se pudo cargar." with a "Reintentar" button in its place. "Reintentar" shows
// the placeholder again, starts a new wait and runs `onReintentar`. The caller
// replaces the box as soon as its data or its own error comes; the box knows
// nothing of the request. A new wait (another document) is a new box.
class EsperaConTope : public QWidget
{
    Q_OBJECT

public:
    EsperaConTope(std::function<void()> onReintentar, QWidget *child, QWidget *parent = nullptr);

    // The caller rebuilt: neither starts nor stops the wait.
    void setOnReintentar(std::function<void()> onReintentar);

    QWidget *child() const { return child_; }
    bool agotado() const { return agotado_; }
    // The running cap, for whoever needs to see it.
    const QTimer &tope() const { return tope_; }
    Pulsable *reintentar() const { return reintentar_; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void armar();
    void mostrar();

    std::function<void()> onReintentar_;
    QWidget *child_;
    QWidget *fallo_;
    Pulsable *reintentar_;
    QTimer tope_;
    bool armado_ = false;
    bool agotado_ = false;
};
