#pragma once

#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/chat/chat_mensaje.h"
#include "app_quira/texto/destino.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class AccionesDeLaRespuesta;
class IsotipoQueGira;
class LoLeido;
class QHBoxLayout;
class QTimer;
class QVBoxLayout;
class TextoDeQuira;

namespace respuesta {

class Aviso;
class ConFilete;
class EnEspera;
class Linea;
class Pensando;
class TarjetaDelInforme;

// Whole seconds as the waiting and thinking cards show them: "59 s", "2 m 5 s".
QString duracion(qint64 segundos);
// The whole seconds from `desde` to the app clock's now, 0 when that lies ahead; none
// without a time.
std::optional<qint64> segundosDesde(const std::optional<QDateTime> &desde);
// One typewriter step: how much of `texto` is shown after `dtMs` milliseconds when
// `pintado` code units of it are. It closes about 1/600 of the distance to the end per
// millisecond, at least two units a step, and cuts before a space until it reaches the end.
qsizetype corte(const QString &texto, qsizetype pintado, qint64 dtMs);

} // namespace respuesta

// What the chat screen tells an answer's view besides the bubble.
struct OpcionesDeLaRespuesta
{
    std::optional<qint64> idConversacion;
    bool reconectando = false;        // the follow loop failed and is reconnecting
    bool conReintentar = false;       // a failed answer offers "Reintentar"
    bool conVolverAPreguntar = false; // a stopped answer offers "Volver a preguntar"
    bool conInforme = false;          // the report card opens the report
};

// One answer of the assistant in the chat: its progress while the turn runs (queued,
// thinking, reconnecting, a paragraph withdrawn), the text revealed as it grows, the end
// states with their notices, and once done the sources it rests on, the report card and
// the actions. Its citation links and source cards open their pages on the tab it is
// shown in. The chat screen makes one for each answer bubble and hands it every new
// bubble of the same id.
class ChatRespuesta : public QWidget
{
    Q_OBJECT

public:
    ChatRespuesta(const ChatMensaje &mensaje, const OpcionesDeLaRespuesta &opciones, QWidget *parent = nullptr);
    ~ChatRespuesta() override;

    // A new bubble for the same id: an event applied, the conversation read again.
    void actualizar(const ChatMensaje &mensaje, const OpcionesDeLaRespuesta &opciones);

    const ChatMensaje &mensaje() const { return mensaje_; }
    const OpcionesDeLaRespuesta &opciones() const { return opciones_; }
    // The part of the text revealed so far.
    const QString &pintado() const { return pintado_; }
    // The typewriter is revealing text.
    bool escribiendo() const;
    // One typewriter step, `t` after the ticker started: what a display frame runs.
    void avanzar(std::chrono::microseconds t);
    // The answer's link targets as shown: with what is known applied, without repeats.
    QList<lo_leido::Destino> destinos() const;
    // A report's subject: from its header, else from the text; empty when neither has one.
    static QString asuntoDe(const ChatMensaje &mensaje);

signals:
    void reintentar();
    void volverAPreguntar();
    void abrirElInforme();

private:
    class Ticker;
    enum Pieza : int;

    void alCambiar(const std::optional<ChatMensaje> &anterior);
    QCoro::Task<> pedirPaginas();
    QCoro::Task<> resolver();
    // The targets of the source cards.
    QList<lo_leido::Destino> destinosDeLasTarjetas(const QList<lo_leido::Destino> &mostrados) const;
    void reportar();
    // Brings the pieces in line with the bubble.
    void mostrar();
    // The elapsed times of the waiting and thinking cards, every second.
    void mostrarTiempos();
    void ordenar(const QList<QWidget *> &piezas);
    void ajustarAlAncho();

    bool esInforme() const;

    ChatMensaje mensaje_;
    OpcionesDeLaRespuesta opciones_;
    Chat chat_;
    QString pintado_;
    std::chrono::microseconds ultimoTick_ {0};
    std::optional<int> paginas_;
    QList<lo_leido::Destino> destinos_;
    std::optional<QString> norma_; // the turn's one norm
    std::shared_ptr<const RotulosDelTurno> rotulos_;

    Ticker *ticker_ = nullptr;
    QTimer *segundero_ = nullptr;
    QHBoxLayout *fila_;
    QVBoxLayout *columna_;
    IsotipoQueGira *isotipo_;
    QList<QWidget *> mostradas_;
    respuesta::EnEspera *enEspera_ = nullptr;
    respuesta::Linea *reconectando_ = nullptr;
    respuesta::Pensando *pensando_ = nullptr;
    respuesta::Linea *retirado_ = nullptr;
    respuesta::Aviso *fallo_ = nullptr;
    respuesta::Aviso *acceso_ = nullptr;
    TextoDeQuira *preparando_ = nullptr;
    TextoDeQuira *texto_ = nullptr;
    respuesta::Aviso *detenido_ = nullptr;
    LoLeido *loLeido_ = nullptr;
    respuesta::TarjetaDelInforme *informe_ = nullptr;
    respuesta::ConFilete *acciones_ = nullptr;
    AccionesDeLaRespuesta *filaDeAcciones_ = nullptr;
};
