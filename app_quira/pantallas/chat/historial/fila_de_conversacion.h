#pragma once

#include "app_quira/proxy/chat/chat.h"
#include "app_quira/proxy/chat/chat_conversacion.h"

#include <QWidget>

#include <QCoro/QCoroTask>

class Caja;
class LineaDeTexto;
class Pulsable;
class QVBoxLayout;
class Svg;
class TextoAcotado;

namespace historial {
class Punto;
}

// One conversation in the history panel: the line that opens it, and its own menu to
// pin or unpin, rename or delete it. The panel keeps a row by its conversation's id,
// so that an open menu or a rename under way survives a new list.
class FilaDeConversacion : public QWidget
{
    Q_OBJECT

public:
    FilaDeConversacion(Chat chat, const ChatConversacion &conversacion, bool actual, QWidget *parent = nullptr);

    // The entry as the latest list gives it, and whether it is open on the chat screen.
    void poner(const ChatConversacion &conversacion, bool actual);

    const ChatConversacion &conversacion() const { return conversacion_; }
    bool actual() const { return actual_; }
    bool menuAbierto() const { return menu_; }
    bool renombrando() const { return renombrando_; }
    bool confirmando() const { return confirmando_; }
    // The rename field, none before the row was first renamed.
    LineaDeTexto *campo() const { return campo_; }
    Pulsable *botonAbrir() const { return abrir_; }
    Pulsable *botonOpciones() const { return opciones_; }

signals:
    void abrir(qint64 idConversacion);
    void refrescar();
    void borrada(qint64 idConversacion);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    QCoro::Task<> fijar();
    QCoro::Task<> guardarTitulo();
    QCoro::Task<> borrar();
    void renombrar();
    void mostrar();
    void hacerMenu();
    void hacerRenombrar();
    void hacerBorrar();
    void sumar(QWidget *parte, int lugar);

    Chat chat_;
    ChatConversacion conversacion_;
    bool actual_;
    bool menu_ = false;
    bool renombrando_ = false;
    bool confirmando_ = false;

    QVBoxLayout *columna_;
    QWidget *linea_;
    Pulsable *abrir_;
    Svg *chincheta_;
    historial::Punto *punto_;
    TextoAcotado *titulo_;
    Pulsable *opciones_;
    // Made the first time they show.
    Caja *cajaDelMenu_ = nullptr;
    TextoAcotado *textoDeFijar_ = nullptr;
    Caja *cajaDeRenombrar_ = nullptr;
    LineaDeTexto *campo_ = nullptr;
    Caja *cajaDeBorrar_ = nullptr;
    TextoAcotado *pregunta_ = nullptr;
    Pulsable *cancelar_ = nullptr;
};
