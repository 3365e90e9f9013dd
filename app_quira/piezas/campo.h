#pragma once

#include "app_quira/tema/colores.h"

#include <QWidget>

#include <functional>
#include <optional>

class Caja;
class LineaDeTexto;
class Pulsable;
class QLineEdit;

// The kind of keyboard a field asks for.
enum class Teclado { texto, correo, nombre, numero, telefono };
// The action the keyboard's Enter key stands for. `siguiente` moves to the next field.
enum class AccionDelTeclado { ninguna, siguiente, listo, enviar, buscar };

struct OpcionesDeCampo
{
    QString pista;
    bool esContrasena = false;
    Teclado tipoDeTeclado = Teclado::texto;
    AccionDelTeclado accionDelTeclado = AccionDelTeclado::listo;
    std::function<void()> alEnviar;
    // The most UTF-16 units the field takes; none: no limit.
    std::optional<int> largoMaximo;
    bool habilitado = true;
    bool conError = false;
};

// The labelled text field of the app's forms: the label, 6 px, and a sunken box with
// a one-line input whose border tells the state (red with an error, whatever the
// focus; violet while focused). A password field hides its text behind "•" and has an
// eye that shows it. The input (`controlador()`) is the caller's to read and fill.
class Campo : public QWidget
{
    Q_OBJECT

public:
    Campo(const QString &etiqueta, const OpcionesDeCampo &opciones, QWidget *parent = nullptr);
    ~Campo() override;

    QLineEdit *controlador() const;
    QString texto() const;

    bool conError() const { return conError_; }
    void setConError(bool conError);
    void setHabilitado(bool habilitado);
    void setPista(const QString &pista);

    // The password shows in clear.
    bool mostrar() const { return mostrar_; }
    // The eye, for a password field; none otherwise.
    Pulsable *ojo() const { return ojo_; }
    // The colour of the box's border as drawn now.
    QColor colorDelBorde() const;

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    class Ojo;
    class Limite;

    void alternar();
    void aplicarMostrar();
    Tinta tintaDelBorde() const;

    LineaDeTexto *linea_;
    Caja *caja_;
    Pulsable *ojo_ = nullptr;
    Ojo *dibujoDelOjo_ = nullptr;
    std::function<void()> alEnviar_;
    AccionDelTeclado accion_;
    bool esContrasena_;
    bool conError_;
    bool mostrar_ = false;
};
