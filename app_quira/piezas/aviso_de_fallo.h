#pragma once

#include "app_quira/piezas/caja.h"

class TextoAcotado;

// The failure notice of the access and account forms: a red-bordered box on the violet wash
// with a warning triangle and the text, 16 below it. Screen readers read each new
// failure out at once: it is an alert named by its text, and takes the focus.
class AvisoDeFallo : public QWidget
{
    Q_OBJECT

public:
    explicit AvisoDeFallo(QWidget *parent = nullptr);

    QString texto() const;
    // Shows the notice with `texto`; an empty text hides it.
    void setTexto(const QString &texto);

private:
    TextoAcotado *texto_;
};
