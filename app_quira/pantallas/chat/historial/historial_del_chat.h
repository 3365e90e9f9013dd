#pragma once

#include "app_quira/pantallas/chat/historial/reglas_del_historial.h"
#include "app_quira/proxy/chat/chat.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class ConIrArriba;
class FilaDeConversacion;
class ListaPorTandas;
class Pulsable;
class QVBoxLayout;
class TextoAcotado;

// The chat screen's side panel: a new conversation, the choice of order and grouping
// (both remembered), the conversations grouped under their headings, each row with its
// own menu, and the account at the foot. It holds no list of its own: it shows what
// the chat screen gives it and asks it to read the history again after every change.
// Headings and rows are built only near the view, a history of thousands as light as
// a short one; a row goes by its conversation's id, so that an open menu or a rename
// under way survives a new list.
class HistorialDelChat : public QWidget
{
    Q_OBJECT

public:
    HistorialDelChat(Chat chat, const QString &nombre, QWidget *parent = nullptr);

    void poner(const QList<ChatConversacion> &conversaciones, std::optional<qint64> idActual);

    historial::Orden orden() const { return orden_; }
    historial::Agrupado agrupado() const { return agrupado_; }
    // The row of a conversation, none when it is not in the list or not built now.
    FilaDeConversacion *fila(qint64 idConversacion) const;
    // The headings of the list, in order, with the room above each.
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
    QWidget *hacer(qsizetype indice);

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
    ListaPorTandas *lista_;
    // What the list shows, in order: each entry its group, and its row in the group
    // (-1: the group's heading).
    QList<historial::GrupoDelHistorial> grupos_;
    QList<std::pair<qsizetype, qsizetype>> entradas_;
    QHash<qint64, qsizetype> posiciones_; // of each conversation's row among them
};
