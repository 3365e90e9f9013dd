#pragma once

#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_services/common/respuesta.h"

#include <QWidget>

#include <exception>
#include <functional>

class BotonMagenta;
class Pulsable;
class QGraphicsOpacityEffect;
class QLineEdit;
class QVBoxLayout;

// The pieces that the e-mail verification and the password recovery share.
namespace codigo_por_correo {

// The service's texts that the screens recognise, character for character.
extern const QString kVencido;
extern const QString kSinCuenta;

// The outcome of the last code operation.
struct Estado
{
    enum class Tipo { normal, reenviado, fallo };
    Tipo tipo = Tipo::normal;
    QString mensaje;     // of a failure
    bool vencido = false; // the failure is the expired code

    static Estado normal() { return {}; }
    static Estado reenviado() { return {Tipo::reenviado, {}, false}; }
    // A failure; `vencido` exactly when the text is the expired-code one.
    static Estado fallo(const QString &mensaje) { return {Tipo::fallo, mensaje, mensaje == kVencido}; }
    // A failure never shown as the expired code: of a request for a new code, or of
    // a call that did not get through.
    static Estado falloSinVencer(const QString &mensaje) { return {Tipo::fallo, mensaje, false}; }
    bool esFallo() const { return tipo == Tipo::fallo; }
};

// The text of a refusal: its non-empty messages joined by one space, or the general one.
QString errorDe(const QList<Message> &mensajes);
// The text of a failed call: the wait after a 429, or the general one.
QString errorDe(const std::exception_ptr &error);

// A bold piece in the second text colour: the address inside a sentence.
TextoConEnlaces::Tramo fuerte(const QString &texto);

// A column without margins or spacing.
QVBoxLayout *columnaEn(QWidget *w);

// The six cells of the code over an invisible field that takes the typing: digits
// only, at most six; a paste keeps only its digits. Enter reports `completa`.
class CajaDeCodigo : public QWidget
{
    Q_OBJECT

public:
    explicit CajaDeCodigo(QWidget *parent = nullptr);

    QLineEdit *controlador() const { return campo_; }
    QString codigo() const;
    void setConFallo(bool conFallo);
    bool conFallo() const { return conFallo_; }
    // The border colour of cell `i` as drawn now.
    QColor bordeDeLaCelda(int i) const;

signals:
    void cambio();
    void completa();

protected:
    void paintEvent(QPaintEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void limpiar();

    QWidget *fila_;
    QLineEdit *campo_;
    bool conFallo_ = false;
};

// The line under the code box: the note, the new code sent, or the failure.
class EstadoDelCodigo : public QWidget
{
    Q_OBJECT

public:
    explicit EstadoDelCodigo(QWidget *parent = nullptr);
    void setEstado(const Estado &estado);

private:
    QVBoxLayout *capa_;
};

// An icon and a text in one colour, 12 below.
QWidget *linea(const QString &icono, Tinta color, TextoConEnlaces *texto);
// A red status line, told to screen readers at once: the clock when `vencido`.
QWidget *aviso(const QList<TextoConEnlaces::Tramo> &texto, bool vencido);

// A link in the accent colour, tappable over 44 high.
Pulsable *enlace(const QString &texto, std::function<void()> alPulsar);
// A left chevron and a muted text, left-aligned, 6 below.
QWidget *volver(const QString &texto, std::function<void()> alPulsar);
// The title, 6 below.
QWidget *titulo(const QString &texto);
// A muted paragraph, 20 below.
QWidget *bajada(const QList<TextoConEnlaces::Tramo> &trozos);
// A note in the muted colour.
QWidget *nota(const QString &texto, qreal tamano);

// The primary button, at half opacity while it has no action.
class Boton : public QWidget
{
    Q_OBJECT

public:
    explicit Boton(QWidget *parent = nullptr);
    void poner(const QString &texto, std::function<void()> accion);
    BotonMagenta *boton() const { return boton_; }

private:
    BotonMagenta *boton_;
    QGraphicsOpacityEffect *opacidad_;
};

// "¿No te llegó?" and the link that asks for another code.
class PedirOtro : public QWidget
{
    Q_OBJECT

public:
    explicit PedirOtro(QWidget *parent = nullptr);
    void setPidiendo(bool pidiendo);

signals:
    void pedir();

private:
    Pulsable *enlace_;
    TextoAcotado *texto_;
};

} // namespace codigo_por_correo
