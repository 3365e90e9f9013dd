#pragma once

#include "app_quira/proxy/normativa/articulado.h"

#include <QWidget>

class Pulsable;
class TextoAcotado;

// One row of a norm's article index or of a search inside it: how the article is
// cited, in accent monospace, and its heading (else the start of its text) with the
// matching passage below. The label stands left of the text when the row has room
// for it and 160 more, else above it. A tap opens the article, labelled "la norma".
class FilaDeArticulo : public QWidget
{
    Q_OBJECT

public:
    FilaDeArticulo(const ArticuloDelIndice &articulo, QString norma, QWidget *parent = nullptr);

    const ArticuloDelIndice &articulo() const { return articulo_; }
    Pulsable *pulsable() const { return pulsable_; }
    TextoAcotado *rotulo() const { return rotulo_; }
    // The label beside the text (at the row's present width).
    bool alLado() const;

private:
    ArticuloDelIndice articulo_;
    QString norma_;
    Pulsable *pulsable_;
    TextoAcotado *rotulo_;
};
