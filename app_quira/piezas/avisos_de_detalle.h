#pragma once

#include "app_quira/tema/colores.h"

#include <QList>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <optional>

class Pulsable;
class TextoAcotado;

// A tinted button of a card: its text centred in bold, a border (`Colores.borde`
// unless given), at least 44 high.
class BotonDeTarjeta : public QWidget
{
    Q_OBJECT

public:
    BotonDeTarjeta(const QString &texto, std::function<void()> alTocar, std::optional<Tinta> colorDelBorde = std::nullopt,
                   QWidget *parent = nullptr);

    Pulsable *pulsable() const { return pulsable_; }
    // Its words now ("Cargando…" while what it asked for comes).
    void setTexto(const QString &texto);

private:
    TextoAcotado *rotulo_;
    Pulsable *pulsable_;
};

// A gold warning sign beside an optional title and a text, which may carry styled
// parts (`formatos`).
class ContenidoDeAviso : public QWidget
{
    Q_OBJECT

public:
    ContenidoDeAviso(std::optional<QString> titulo, const QString &texto,
                     const QList<QTextLayout::FormatRange> &formatos = {}, QWidget *parent = nullptr);
};

// A notice on a gold-bordered card, with its button below when given.
class AvisoDorado : public QWidget
{
    Q_OBJECT

public:
    AvisoDorado(std::optional<QString> titulo, const QString &texto, const QList<QTextLayout::FormatRange> &formatos = {},
                BotonDeTarjeta *boton = nullptr, QWidget *parent = nullptr);
};

// A centred link in the accent colour, at least 44 high; without `alTocar` it does
// nothing.
class EnlaceCentrado : public QWidget
{
    Q_OBJECT

public:
    EnlaceCentrado(const QString &texto, std::function<void()> alTocar, qreal tamanoDeLetra, int margenVertical,
                   QWidget *parent = nullptr);

    Pulsable *pulsable() const { return pulsable_; }
    // Its words now ("Cargando…" while what it asked for comes).
    void setTexto(const QString &texto);

private:
    TextoAcotado *rotulo_;
    Pulsable *pulsable_;
};

// A disclaimer: the text on a tinted box with a 3-wide left edge, gold when
// `resaltado`, red otherwise.
class Descargo : public QWidget
{
    Q_OBJECT

public:
    Descargo(const QString &texto, bool resaltado, QWidget *parent = nullptr);
};
