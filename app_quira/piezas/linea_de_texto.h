#pragma once

#include "app_quira/tema/letra.h"

#include <QLineEdit>

// The one-line text field inside the app's boxes: no frame and no fill of its own,
// the text in `estilo`, `margenVertical` above and below it, the hint in
// `Colores.textoApagado`, and the action the keyboard's Enter key is labelled with.
class LineaDeTexto : public QLineEdit
{
    Q_OBJECT

public:
    LineaDeTexto(const Estilo &estilo, int margenVertical, QWidget *parent = nullptr);

    void setAccion(Qt::EnterKeyType accion) { accion_ = accion; }
    Qt::EnterKeyType accion() const { return accion_; }

    QVariant inputMethodQuery(Qt::InputMethodQuery consulta) const override;

private:
    Qt::EnterKeyType accion_ = Qt::EnterKeyDefault;
};
