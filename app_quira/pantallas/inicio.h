#pragma once

#include "app_quira/pantallas/principal.h"

#include <QWidget>

class Pulsable;
class QTextEdit;
class QScrollArea;
class Sesion;
class TextoAcotado;

namespace inicio {
class CajaDeConsulta;
class Accesos;
}

// The home tab: a greeting, a box to ask the assistant at once, and the app's features
// as cards that switch to their tab; two more open the service's pages about its case
// law in two outside assistants.
class InicioPage : public QWidget
{
    Q_OBJECT

public:
    explicit InicioPage(Sesion &sesion, QWidget *parent = nullptr);

    Pulsable *avatar() const { return avatar_; }
    TextoAcotado *saludo() const { return saludo_; }
    inicio::CajaDeConsulta *caja() const { return caja_; }
    // The cards, the first one first.
    QList<Pulsable *> tarjetas() const;
    QScrollArea *vista() const { return vista_; }

signals:
    // Switch the main screen to a tab.
    void irA(principal::Destino destino);
    // Hand a question to the assistant.
    void preguntar(const QString &texto);

private:
    void ponerElNombre();

    Sesion &sesion_;
    Pulsable *avatar_;
    TextoAcotado *inicial_;
    TextoAcotado *saludo_;
    inicio::CajaDeConsulta *caja_;
    inicio::Accesos *accesos_;
    QScrollArea *vista_;
};

namespace inicio {

// The question box: the brand symbol, a field of one to four lines, and the send
// button. Enter, or the button, hands the trimmed text on and empties the field.
class CajaDeConsulta : public QWidget
{
    Q_OBJECT

public:
    explicit CajaDeConsulta(QWidget *parent = nullptr);

    QTextEdit *campo() const { return campo_; }
    Pulsable *enviar() const { return enviar_; }
    void preguntar();

signals:
    void preguntada(const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QTextEdit *campo_;
    Pulsable *enviar_;
};

} // namespace inicio
