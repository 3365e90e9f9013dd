#pragma once

#include "app_quira/piezas/pulsable.h"

class Caja;
class Svg;
class TextoAcotado;

// The filter chips: pills as wide as their content, without a minimum height; in a
// narrower row a chip takes the row's width and its text wraps onto more lines.

// A chip that opens a chooser: its text and, unless `sinFlecha`, a down chevron.
class ChipDesplegable : public Pulsable
{
    Q_OBJECT

public:
    ChipDesplegable(const QString &texto, std::function<void()> onTap, bool sinFlecha = false,
                    QWidget *parent = nullptr);
};

// A filter that is set: a gold pill with its text and an X that takes it away, or
// with `cambiar` a chevron that changes it.
class ChipPuesto : public Pulsable
{
    Q_OBJECT

public:
    ChipPuesto(const QString &texto, std::function<void()> onTap, bool cambiar = false, QWidget *parent = nullptr);
};

// "Favoritos" with a star: outlined while off, filled in gold while on.
class ChipFavoritos : public Pulsable
{
    Q_OBJECT

public:
    ChipFavoritos(bool activo, std::function<void()> onTap, QWidget *parent = nullptr);

    bool activo() const { return activo_; }
    void setActivo(bool activo);

private:
    bool activo_ = false;
    Caja *caja_;
    Svg *estrella_;
    TextoAcotado *texto_;
};
