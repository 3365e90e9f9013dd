#pragma once

#include "app_quira/piezas/texto_acotado.h"

#include <QList>

#include <optional>

// The plain texts of the detail pages.

// An explanatory line: Manrope 11 in `Colores.textoApagado`, line height 1.5.
class Explica : public TextoAcotado
{
    Q_OBJECT

public:
    explicit Explica(const QString &texto, QWidget *parent = nullptr);
};

// A failure line: Manrope 12.5 in `Colores.rojo`, line height 1.5. Screen readers
// know it as an alert.
class TextoDeFallo : public TextoAcotado
{
    Q_OBJECT

public:
    explicit TextoDeFallo(const QString &texto, QWidget *parent = nullptr);

    // Shows the failure `texto`, or hides the line without one. A failure that comes
    // into sight, or another in its place, is read out at once: the line takes the
    // keyboard focus, which Tab also gives it while it shows.
    void mostrar(const std::optional<QString> &texto);
};

// A text as paragraphs, one per line of it that is not blank, 10 apart.
class Parrafos : public QWidget
{
    Q_OBJECT

public:
    Parrafos(const QString &texto, const Estilo &estilo, QWidget *parent = nullptr);

    // The lines of the text, trimmed, without the empty ones, in order.
    static QStringList partir(const QString &texto);
};
