#pragma once

#include "app_quira/tema/letra.h"

#include <QWidget>

class AvisoDeFallo;
class BotonMagenta;
class Pulsable;

// The screen of a user who is not signed in: the product in a few lines over the hero
// background, and at the bottom the ways on: sign in, and sign up when the service
// offers it. Above them, a notice of why the user is here, when there is one: it takes
// the keyboard focus when the screen shows, so that a screen reader reads it.
class BienvenidaPage : public QWidget
{
    Q_OBJECT

public:
    explicit BienvenidaPage(bool ofreceElAlta, const QString &aviso = QString(), QWidget *parent = nullptr);

    QWidget *presentacion() const { return presentacion_; }
    QWidget *acciones() const { return acciones_; }
    // "Crear cuenta gratis"; null when sign-up is not offered.
    BotonMagenta *crearCuenta() const { return crearCuenta_; }
    Pulsable *entrar() const { return entrar_; }
    // The notice; null without one.
    AvisoDeFallo *aviso() const { return aviso_; }

    QSize minimumSizeHint() const override;

signals:
    void pideEntrar();
    void pideCrearCuenta();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool event(QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void colocar();

    QWidget *presentacion_;
    QWidget *acciones_;
    AvisoDeFallo *aviso_ = nullptr;
    BotonMagenta *crearCuenta_ = nullptr;
    Pulsable *entrar_;
    bool avisado_ = false;
};

namespace bienvenida {
// The width of the character "0" in a style: a measure of a line's length.
qreal ch(const Estilo &estilo);
} // namespace bienvenida
