#pragma once

#include "app_quira/pantallas/chat/historial/reglas_del_historial.h"
#include "app_quira/proxy/chat/chat.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class ConIrArriba;
class FilaDeConversacion;
class Pulsable;
class QVBoxLayout;
class TextoAcotado;

// The chat screen's side panel: a new conversation, the choice of order and grouping
// (both remembered), the conversations grouped under their headings, each row with its
// own menu, and the account at the foot. It holds no list of its own: it shows what
// the chat screen gives it and asks it to read the history again after every change.
class HistorialDelChat : public QWidget
{
    Q_OBJECT

public:
    HistorialDelChat(Chat chat, const QString &nombre, QWidget *parent = nullptr);

    void poner(const QList<ChatConversacion> &conversaciones, std::optional<qint64> idActual);

    historial::Orden orden() const { return orden_; }
    historial::Agrupado agrupado() const { return agrupado_; }
    // The row of a conversation, none when it is not in the list.
    FilaDeConversacion *fila(qint64 idConversacion) const { return filas_.value(idConversacion); }
    // The headings shown, in order, with the room above each.
    QList<std::pair<QString, int>> encabezados() const;
    Pulsable *botonDeOrden() const { return botonDeOrden_; }
    Pulsable *botonDeAgrupar() const { return botonDeAgrupar_; }

signals:
    void abrir(qint64 idConversacion);
    void nueva();
    void refrescar();
    void borrada(qint64 idConversacion);
    void miCuenta();

private:
    enum class Menu { ninguno, orden, agrupado };

    void recordar();
    static void guardar(const QString &clave, const QString &valor);
    void abrirMenu(Menu menu);
    void elegirOrden(historial::Orden orden);
    void elegirAgrupado(historial::Agrupado agrupado);
    void mostrarBotones();
    void mostrarMenu();
    void mostrarLista();

    Chat chat_;
    QList<ChatConversacion> conversaciones_;
    std::optional<qint64> idActual_;
    historial::Orden orden_ = historial::Orden::actividad;
    historial::Agrupado agrupado_ = historial::Agrupado::fecha;
    Menu menuAbierto_ = Menu::ninguno;

    Pulsable *botonDeOrden_;
    TextoAcotado *valorDeOrden_;
    Pulsable *botonDeAgrupar_;
    TextoAcotado *valorDeAgrupar_;
    QWidget *menu_;
    QVBoxLayout *opciones_;
    QVBoxLayout *lista_;
    QList<QWidget *> encabezados_;
    QHash<qint64, FilaDeConversacion *> filas_;
};
