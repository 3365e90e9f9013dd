#pragma once

#include "app_quira/proxy/chat/chat_mensaje.h"

#include <QWidget>

class Dictado;
class LineaDeTexto;
class Pulsable;
class QHBoxLayout;
class Svg;
class TextoAcotado;
class Caja;

// The chat screen's header: the button that shows or hides the conversations, and the
// brand symbol with the conversation's title. A double click on the title asks for
// the top of the list.
class CabeceraDelChat : public QWidget
{
    Q_OBJECT

public:
    explicit CabeceraDelChat(QWidget *parent = nullptr);

    void poner(const QString &titulo, bool lateralVisible);
    QString titulo() const;
    Pulsable *botonDelLateral() const { return lateral_; }

signals:
    void pulsarElLateral();
    void tocarDosVeces();

protected:
    void paintEvent(QPaintEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Pulsable *lateral_;
    QWidget *zona_;
    TextoAcotado *titulo_;
};

// One question of the user: the text in white on a violet bubble at the right, at most
// 0.78 of the window's width, and under it the actions of its text.
class BurbujaDePregunta : public QWidget
{
    Q_OBJECT

public:
    explicit BurbujaDePregunta(const QString &texto, QWidget *parent = nullptr);

    QString texto() const;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void ajustar();

    Caja *burbuja_;
    TextoAcotado *texto_;
};

// The composer: the question's one-line field, the dictation button, the send or stop
// button, and the note while an answer is being written.
class EscribirAlChat : public QWidget
{
    Q_OBJECT

public:
    EscribirAlChat(Dictado *dictado, QWidget *parent = nullptr);

    struct Estado
    {
        bool vacia = true;
        bool bloqueado = false;
        bool ocupado = false;
        bool puedeDetener = false;
        bool noSeDetuvo = false; // the service refused a stop: the button stops the wait here
        QString nota; // none when empty
    };
    void poner(const Estado &estado);

    LineaDeTexto *campo() const { return campo_; }
    Pulsable *boton() const { return boton_; }
    QWidget *botonDeDictar() const { return dictar_; }
    TextoAcotado *nota() const { return nota_; }

signals:
    void enviar();
    void detener();

private:
    void mostrarBoton();
    void pulsar();
    bool botonConFoco() const;
    void darElFocoAlCampo();

    Dictado *dictado_;
    Estado estado_;
    Caja *caja_;
    LineaDeTexto *campo_;
    QWidget *dictar_;
    Pulsable *boton_;
    Caja *disco_;
    Svg *icono_;
    TextoAcotado *nota_;
};

// The bar across the foot of the main column that holds the composer, with a dividing
// line above it.
class BarraDelComposer : public QWidget
{
    Q_OBJECT

public:
    explicit BarraDelComposer(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;
};

// The drag handle at the right edge of the pinned panel: it tells each horizontal
// movement of a drag, its end, and a double click. From the keyboard, each arrow is a
// short drag and Home the double click; reached by Tab, it shows the focus ring.
class TiradorDelLateral : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAncho = 6;

    explicit TiradorDelLateral(QWidget *parent = nullptr);

    bool encima() const { return encima_; }
    bool arrastrando() const { return arrastrando_; }

signals:
    void arrastrar(qreal distancia);
    void soltar();
    void tocarDosVeces();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void cancelar();

    bool encima_ = false;
    bool arrastrando_ = false;
    bool anillo_ = false;
    qreal ultimo_ = 0;
};

// A bubble far above the end of a long conversation, held until it first comes into
// view: it takes about the room the bubble will, and its text is laid out only then.
class BurbujaDiferida : public QWidget
{
    Q_OBJECT

public:
    explicit BurbujaDiferida(const ChatMensaje &mensaje, QWidget *parent = nullptr);

    const ChatMensaje &mensaje() const { return mensaje_; }
    void poner(const ChatMensaje &mensaje) { mensaje_ = mensaje; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;

signals:
    // Painted for the first time: it is in view.
    void aLaVista();

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    ChatMensaje mensaje_;
    bool avisada_ = false;
};
