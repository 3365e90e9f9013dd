#pragma once

#include "app_quira/piezas/foco.h"

#include <QCoro/QCoroTask>

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class Caja;
class LineaDeTexto;
class Pulsable;
class QLineEdit;
class QVariantAnimation;

// One option of a choice sheet: `valor` is what choosing it gives, `texto` what it
// shows (its sort and filter key); `cuantas` is the caller's count, not shown.
struct OpcionDeHoja
{
    QString valor;
    QString texto;
    std::optional<int> cuantas;
};

// The filter field of option sheets: every change hands the whole text over.
class CajaDeFiltrar : public QWidget
{
    Q_OBJECT

public:
    CajaDeFiltrar(const QString &pista, std::function<void(const QString &)> alCambiar, QWidget *parent = nullptr);

    QLineEdit *campo() const;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    LineaDeTexto *campo_;
    Caja *caja_;
};

// A radio mark: a ring, magenta with a dot in it when `elegida`.
class Redondita : public QWidget
{
    Q_OBJECT

public:
    explicit Redondita(bool elegida, QWidget *parent = nullptr);

    bool elegida() const { return elegida_; }
    void setElegida(bool elegida);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    bool elegida_;
};

// An open bottom sheet: a panel risen from the bottom of its host (the caller's tab)
// over a curtain, with a grab handle, the title, a close button and the content. The
// curtain, the close button, Escape and dragging the panel down close it without a
// value; the content closes it with one through `cerrar`. While open it holds the
// keyboard: what its curtain covers takes neither the focus nor a key, so that Tab
// and Shift+Tab go round the sheet's own controls, and Escape closes it from any of
// them. Closed, it gives the keyboard focus back to the control that opened it, by a
// key or a click (closed with a value, once its waiter has acted on it: to the control
// that took the opener's place then, if any). It goes with its host.
class Hoja : public QWidget
{
    Q_OBJECT

public:
    // The most of the window's height the panel takes.
    static constexpr qreal kAltoMaximo = 0.7;

    // Without `conCabecera` the panel shows only the grab handle above the content,
    // which then carries its own title and buttons; `titulo` still names it.
    Hoja(QWidget *anfitrion, const QString &titulo, bool conCabecera = true, int margenInferior = 26,
         qreal altoMaximo = kAltoMaximo);
    ~Hoja() override;

    // Puts the content below the title and rises.
    void abrir(QWidget *contenido);
    // Closes the sheet, giving `valor` to whoever waits for it. Only the first close counts.
    void cerrar(std::optional<QVariant> valor = std::nullopt);
    // The button Enter presses, as a dialog's default one, unless the focus is on another
    // control that takes Enter itself.
    void setPredeterminado(Pulsable *boton);
    bool cerrada() const { return cerrada_; }

    QFuture<std::optional<QVariant>> resultado() { return promesa_.future(); }
    QWidget *panel() const;
    QWidget *contenido() const { return contenido_; }
    QString titulo() const { return titulo_; }

    // The sheet open over `anfitrion`, if any.
    static Hoja *sobre(const QWidget *anfitrion);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    class Panel;
    friend class Panel;

    void colocar();
    int altoDelPanel(int ancho) const;
    void mover(qreal subida);
    void arrastrar(qreal bajada);
    void soltar();

    QString titulo_;
    Panel *panel_;
    QWidget *contenido_ = nullptr;
    QPromise<std::optional<QVariant>> promesa_;
    foco::Guardado focoAnterior_; // gets the keyboard focus back on closing
    foco::Tapados tapados_; // what the curtain covers, while the sheet is open
    bool cerradaConTecla_ = false;
    QPointer<Pulsable> predeterminado_;
    QVariantAnimation *animacion_;
    qreal subida_ = 0; // 0 hidden below, 1 fully risen
    qreal bajada_ = 0; // how far a drag has pulled the panel down
    bool cerrada_ = false;
    qreal altoMaximo_;
};

namespace hoja {

using Contenido = std::function<QWidget *(Hoja &)>;

// Makes `w` the widget the sheets of the pieces inside it rise over (a tab's stack).
void serAnfitrion(QWidget *w);
// The nearest host above `contexto`, else its window.
QWidget *anfitrionDe(QWidget *contexto);

// Shows a sheet with the built content and completes with the value it is closed
// with, or none when it is dismissed.
QCoro::Task<std::optional<QVariant>> mostrar(QWidget *contexto, Contenido contenido, QString titulo);
// The same with a panel of the grab handle and the content alone, at most
// `altoMaximo` of the window's height.
QCoro::Task<std::optional<QVariant>> mostrarSinCabecera(QWidget *contexto, Contenido contenido, QString titulo,
                                                        int margenInferior, qreal altoMaximo = Hoja::kAltoMaximo);
// A view as tall as `contenido`, which scrolls once the sheet has less room.
QWidget *desplazable(QWidget *contenido);

template <typename T>
QCoro::Task<std::optional<T>> mostrarHoja(QWidget *contexto, Contenido contenido, QString titulo)
{
    const std::optional<QVariant> valor = co_await mostrar(contexto, std::move(contenido), std::move(titulo));
    if (!valor)
        co_return std::nullopt;
    co_return valor->template value<T>();
}

// The option list of a choice sheet, sorted for a chooser when `ordenar`, with a filter
// field above it past 10 options; completes with the chosen `valor`, or none.
QCoro::Task<std::optional<QString>> elegirEnHoja(QWidget *contexto, QList<OpcionDeHoja> opciones, QString titulo,
                                                 bool ordenar = true);

// A paragraph of explanation; completes when the sheet is closed.
QCoro::Task<> explicarEnHoja(QWidget *contexto, QString texto, QString titulo);

} // namespace hoja
