#pragma once

#include "app_quira/piezas/pulsable.h"

class TextoAcotado;

// The primary button: the full width, filled with the brand magenta, its label
// centred in bold Manrope in the dark ink. It has no spoken label of its own: its
// text names it.
class BotonMagenta : public Pulsable
{
    Q_OBJECT

public:
    BotonMagenta(const QString &texto, std::function<void()> onTap, qreal radio, int relleno,
                 qreal tamanoDeLetra = 15, QWidget *parent = nullptr);

    QString texto() const;
    void setTexto(const QString &texto);

private:
    TextoAcotado *texto_;
};
