#pragma once

#include "app_quira/notificadores/valor.h"
#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/chat/chat_conversacion.h"
#include "app_quira/proxy/chat/chat_mensaje.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

// What the chat screen shows and does with one conversation, without any widget: the
// bubbles, the history, and the operations that send a question, follow its turn by
// polling, stop it, open a stored conversation and start a new one. The screen draws
// it on every `cambio`; the tests drive it against the stand-in.
class ChatPageState : public QObject
{
    Q_OBJECT

public:
    // The consent before a question (true: it may be sent), and the dictation cut off
    // before it is sent.
    using ConPermiso = std::function<QCoro::Task<bool>()>;
    using CortarDictado = std::function<QCoro::Task<>()>;

    ChatPageState(Chat chat, ConPermiso conPermiso, CortarDictado cortarDictado, QObject *parent = nullptr);
    // A follow loop applies nothing more once the screen is gone.
    ~ChatPageState() override;

    const QList<ChatMensaje> &mensajes() const { return mensajes_; }
    const QList<ChatConversacion> &conversaciones() const { return conversaciones_; }
    std::optional<qint64> idConversacion() const { return idConversacion_; }
    const QString &tituloAbierto() const { return tituloAbierto_; }
    bool ocupado() const { return ocupado_; }
    std::optional<std::pair<qint64, qint64>> turnoEnCurso() const { return turnoEnCurso_; }
    bool deteniendo() const { return deteniendo_; }
    bool reconectando() const { return reconectando_; }
    int generacion() const { return generacion_; }

    // The list keeps its end in view.
    bool pegadoAlFinal() const { return pegadoAlFinal_; }
    void setPegadoAlFinal(bool pegado) { pegadoAlFinal_ = pegado; }
    // The narrow layout's history overlay is open.
    bool historial() const { return historial_; }
    void setHistorial(bool abierto);
    // The composer's text.
    const QString &campo() const { return campo_; }
    void setCampo(const QString &texto);

    // The header's title: the history entry of the open conversation, else the title
    // last read, else "Consulta a Quira".
    QString titulo() const;
    // Some bubble is a refusal for lack of access: nothing more may be asked here.
    bool bloqueado() const;
    bool puedeDetener() const { return turnoEnCurso_ && !deteniendo_; }
    // The service refused to stop the turn followed: the next stop ends the follow here
    // instead, and marks the answer stopped.
    bool noSeDetuvo() const { return turnoEnCurso_ && noSeDetuvo_ == generacion_; }

    // The operations; none reports an error to its caller.
    QCoro::Task<> enviar(std::optional<QString> texto = std::nullopt);
    QCoro::Task<> seguir(qint64 idConversacion, qint64 idTurno);
    QCoro::Task<> detener();
    QCoro::Task<> abrir(qint64 idConversacion);
    void nueva();
    QCoro::Task<> refrescarHistorial();
    void alVolverAlChat();
    // Takes the question handed in from the home screen, once.
    void deFuera(Valor<std::optional<QString>> &pregunta);
    // The history panel deleted a conversation.
    void alBorrar(qint64 idConversacion);
    // The question asked before the bubble `id`; empty when there is none.
    QString preguntaDe(const QString &id) const;
    void alFinal();

    // What was written that the service has not taken: the questions handed in that wait
    // for the consent, the question being posted, then the composer's text.
    QString borrador() const;
    // Takes up what the chat held when the session ended: the composer's text, and the
    // conversation open, read again with its answer still being written.
    void retomar(std::optional<qint64> idConversacion, const QString &borrador);

    // The viewer's title of an answer's report: "Informe · " and its subject.
    static QString tituloDelInforme(const ChatMensaje &respuesta);

signals:
    void cambio();
    // The list should jump to its end after the next frame, when it keeps its end in view.
    void bajar();
    void campoCambio();

private:
    qsizetype indiceDe(const QString &id) const;
    // The end of a followed turn, while the loop of generation `g` is current: the
    // conversation read again, then the screen idle. After a stop of the turn
    // `noDetenido` refused as too late, a turn the read says is still running is
    // followed instead.
    QCoro::Task<> cerrarElTurno(qint64 idConversacion, int g, std::optional<qint64> noDetenido = std::nullopt);
    // The bubbles of a conversation read, the answer of its running turn emptied to be
    // followed from its first event; returns that turn.
    std::optional<qint64> ponerLeida(const ChatConversacionAbierta &leida);
    // Follows no turn: the composer may ask again.
    void reposar();
    void dejarDeSeguir();

    Chat chat_;
    ConPermiso conPermiso_;
    CortarDictado cortarDictado_;

    QList<ChatMensaje> mensajes_;
    QList<ChatConversacion> conversaciones_;
    std::optional<qint64> idConversacion_;
    QString tituloAbierto_;
    bool ocupado_ = false;
    std::optional<std::pair<qint64, qint64>> turnoEnCurso_;
    bool deteniendo_ = false;
    bool reconectando_ = false;
    int generacion_ = 0;
    // The follow loop, by its generation, whose turn the service has stopped: it polls
    // no more, even when the turn's "detenido" never comes.
    int detenida_ = 0;
    // The follow loop, by its generation, whose stop the service refused.
    int noSeDetuvo_ = 0;
    // Counts what the screen shows: every open and every new conversation moves it on,
    // so that a reply asked for under an earlier one is not applied over a later one.
    int vista_ = 0;
    int historia_ = 0; // the request counter of the history reads
    bool pegadoAlFinal_ = true;
    bool historial_ = false;
    QString campo_;
    // The questions handed in, none in a bubble, while the consent is read or asked for.
    QStringList retenidas_;
    // A question's consent is being read or asked for (the dictation cut off after it).
    bool pidiendoPermiso_ = false;
};
