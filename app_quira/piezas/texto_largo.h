#pragma once

#include "app_quira/tema/letra.h"

#include <QWidget>

class Pulsable;
class TextoAcotado;

// A long text cut to `maximoDeLineas` lines with an ellipsis, and below it "Ver más",
// which shows it whole and turns into "Ver menos". The link shows only when the cut
// text did not fit, as measured on the layout made for display once it is laid out.
// While open, the link stays whatever the text; after closing, the next measurement
// brings it up to date. A new text keeps the piece open or cut.
class TextoLargo : public QWidget
{
    Q_OBJECT

public:
    TextoLargo(const QString &texto, const Estilo &estilo, int maximoDeLineas, QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    QString texto() const;

    bool abierto() const { return abierto_; }
    bool desborda() const { return desborda_; }
    TextoAcotado *cuerpo() const { return cuerpo_; }
    // "Ver más" or "Ver menos", shown only while it applies.
    Pulsable *enlace() const { return enlace_; }

private:
    void alternar();
    void medir();
    void mostrar();

    TextoAcotado *cuerpo_;
    TextoAcotado *rotulo_;
    Pulsable *enlace_;
    int maximo_;
    bool abierto_ = false;
    bool desborda_ = false;
};
