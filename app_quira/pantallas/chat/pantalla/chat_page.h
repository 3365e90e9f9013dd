#pragma once

#include "app_quira/notificadores/valor.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/proxy/chat/chat.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class CabeceraDelChat;
class ChatPageState;
class ChatMensaje;
class ConIrAbajo;
class Dictado;
class EscribirAlChat;
class HistorialDelChat;
class Pulsable;
class QScrollArea;
class QVBoxLayout;
class TextoAcotado;
class TiradorDelLateral;
struct OpcionesDeLaRespuesta;

// The side panel's widths.
namespace lateral_del_chat {
inline constexpr qreal kMinimo = 200;
inline constexpr qreal kMaximo = 480;
// The pinned panel: the width chosen by dragging, else 250 on a window at least 1024
// wide, else 210.
qreal fijo(qreal anchoDeVentana, std::optional<qreal> elegido);
// The panel over a narrow window: 0.86 of its width, at most 320.
qreal sobrepuesto(qreal anchoDeVentana);
// A stored width, taken only from 200 to 480.
std::optional<qreal> leido(const std::optional<QVariant> &guardado);
} // namespace lateral_del_chat

// The assistant's tab: a header with the conversation's title, the questions and
// answers, the composer, and the history of conversations at the side, pinned on a wide
// window (its width dragged and remembered) and over the screen on a narrow one.
class ChatPage : public QWidget, public foco::EnSuOrden
{
    Q_OBJECT

public:
    ChatPage(Chat chat, Valor<std::optional<QString>> &preguntaDeFuera, Valor<int> &vueltasAlChat,
             std::function<void()> alMiCuenta, const QString &nombre, QWidget *parent = nullptr);
    ~ChatPage() override;

    ChatPageState &estado() const { return *estado_; }

    // The wide layout: the window is at least 768 wide.
    bool ancha() const;
    bool fijo() const { return fijo_; }
    std::optional<qreal> anchoDelLateral() const { return anchoDelLateral_; }
    bool lateralVisible() const;
    // The panel as laid out last.
    QRect rectoDelLateral() const;

    CabeceraDelChat *cabecera() const { return cabecera_; }
    HistorialDelChat *historial() const { return historial_; }
    EscribirAlChat *escribir() const { return escribir_; }
    TiradorDelLateral *tirador() const { return tirador_; }
    Pulsable *cortina() const { return cortina_; }
    QScrollArea *lista() const { return vista_; }
    ConIrAbajo *conIrAbajo() const { return conIrAbajo_; }
    // The bubble's widget: a `BurbujaDePregunta` or a `ChatRespuesta`.
    QWidget *burbuja(const QString &id) const { return burbujas_.value(id); }
    TextoAcotado *textoVacio() const { return vacio_; }
    TextoAcotado *pie() const { return pie_; }

    void fijar(bool fijo);
    void guardarElAncho(std::optional<qreal> ancho);

    // The panel, the main column, the scrim, whichever lies on top.
    QList<QWidget *> hijosEnOrden() const override;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    void recordarElLateral();
    void reconstruir();
    void mostrarMensajes();
    void colocar();
    void pulsarElLateral();
    // Closes the narrow layout's drawer without a choice (Escape, the scrim): the focus
    // goes back to what had it when the drawer opened.
    void cerrarElHistorial();
    // The drawer over the main column takes the keyboard: the focus goes into it, and
    // the column under it is out of Tab's reach.
    void taparLaColumna();
    // The drawer gone (or the window widened), the column is in reach again: a drawer
    // closed by a choice (a conversation, "Nueva consulta") leaves the focus in the
    // composer, one closed without a choice gives it back.
    void destaparLaColumna();
    // `w` is in the drawer or is its scrim.
    bool enElCajon(const QWidget *w) const;
    void arrastrar(qreal distancia);
    void alDesplazar(int valor);
    void alDesplazarElUsuario(int valor);
    void bajar();
    void irAlFinal();
    void irArriba();
    void verInforme(const QString &id);
    QWidget *respuesta(const ChatMensaje &m);
    void materializar();
    // The held bubbles that never came into view, a few at each turn of the loop.
    void materializarLasDemas();
    // Tab follows what is seen: the conversations at the side, the width handle, the
    // header, the bubbles in order and each answer's text views with their links, the
    // button to the end, the composer.
    void ordenarElTab();
    // A control reached from the keyboard is scrolled into view.
    void mostrarElFoco(QWidget *enfocado);
    OpcionesDeLaRespuesta opciones(const ChatMensaje &m) const;

    Chat chat_;
    Valor<std::optional<QString>> &preguntaDeFuera_;
    std::function<void()> alMiCuenta_;
    ChatPageState *estado_;
    Dictado *dictado_;
    bool fijo_ = true;
    std::optional<qreal> anchoDelLateral_;
    QRect lateralColocado_;
    bool propio_ = false; // the list is being scrolled by the screen itself
    bool enfocado_ = false;
    // What the panel shows, to give it a new list only when it changed.
    const void *listaMostrada_ = nullptr;
    std::optional<qint64> actualMostrada_;
    bool panelPuesto_ = false;
    foco::Guardado antesDelHistorial_; // what had the focus when the drawer opened
    foco::Tapados columnaTapada_; // the main column, while the drawer covers it
    bool sinEleccion_ = false; // the drawer is being closed without a choice

    QWidget *lateral_;
    HistorialDelChat *historial_;
    TiradorDelLateral *tirador_;
    QWidget *principal_;
    CabeceraDelChat *cabecera_;
    QScrollArea *vista_;
    ConIrAbajo *conIrAbajo_;
    QWidget *columna_;
    QVBoxLayout *capaDeBurbujas_;
    TextoAcotado *vacio_;
    TextoAcotado *pie_;
    EscribirAlChat *escribir_;
    Pulsable *cortina_;
    QHash<QString, QWidget *> burbujas_;
    QStringList aLaVista_; // held answers that came into view
    bool materializando_ = false; // the held bubbles are being made, a few at a time
};
