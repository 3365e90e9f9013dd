#pragma once

#include <QWidget>

#include <functional>

class Caja;
class LineaDeTexto;
class QLineEdit;
class Pulsable;

// The X that empties a search field: shown (6 from the field) only while the field
// has text, however the text came or went; a tap runs `onBorrar`, which empties the
// field and resets the results.
class BorrarLaBusqueda : public QWidget
{
    Q_OBJECT

public:
    BorrarLaBusqueda(QLineEdit *controlador, std::function<void()> onBorrar, QWidget *parent = nullptr);

private:
    void seguir();

    QLineEdit *controlador_;
};

// The search bar of the search screens: the brand symbol, the field, its X and the
// action button. Enter in the field calls `onBuscar` even while `ocupado`; the button
// does then nothing and is dimmed. The bar never changes the text itself: its field
// (`campo()`) is the caller's to read and clear.
class CajaDeBusqueda : public QWidget
{
    Q_OBJECT

public:
    CajaDeBusqueda(const QString &pista, std::function<void()> onBuscar, std::function<void()> onBorrar,
                   const QString &boton, bool ocupado = false,
                   std::function<void(const QString &)> onChanged = {}, QWidget *parent = nullptr);

    QLineEdit *campo() const;

    bool ocupado() const { return ocupado_; }
    void setOcupado(bool ocupado);

    // The action button, for tests and screens that name it.
    Pulsable *boton() const { return boton_; }
    // The last of its controls that Tab reaches (the field while the button does
    // nothing): what a screen puts controls made later after.
    QWidget *ultimoControl() const;

private:
    LineaDeTexto *campo_;
    Pulsable *boton_;
    Caja *fondoDelBoton_;
    std::function<void()> onBuscar_;
    bool ocupado_ = false;
};
