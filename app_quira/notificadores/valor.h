#pragma once

#include <QObject>

#include <utility>

// The signal of every value holder: a template cannot declare signals itself.
class AvisaCambios : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void cambio();
};

// A value that tells its listeners when it changes: a pending link, a question handed
// from one tab to another, a counter that asks a screen to read its data again.
// Setting the value it already holds notifies nobody.
template <typename T>
class Valor : public AvisaCambios
{
public:
    explicit Valor(T inicial = T(), QObject *padre = nullptr) : AvisaCambios(padre), valor_(std::move(inicial)) {}

    const T &valor() const { return valor_; }

    void poner(T nuevo)
    {
        if (nuevo == valor_)
            return;
        valor_ = std::move(nuevo);
        emit cambio();
    }

private:
    T valor_;
};
