#pragma once

#include "app_quira/tema/colores.h"

#include <QFont>

#include <optional>

// A text style: the font with its size, weight and letter spacing, the line height
// and the colour (none: the colour of the text around it).
struct Estilo
{
    QFont fuente;
    qreal tamano = 14;               // logical pixels
    std::optional<qreal> alto;       // line height as a multiple of `tamano`; none: the face's
    std::optional<Tinta> color;

    // The height of one line in logical pixels.
    qreal interlineado() const;
    // Where the baseline lies below the top of a line.
    qreal lineaDeBase() const;
    // The ellipsis that ends a cut text, and its width.
    static constexpr QChar kPuntos {0x2026};
    qreal anchoDeLosPuntos() const;
};

// The named values of a text style.
struct OpcionesDeLetra
{
    std::optional<qreal> alto;
    std::optional<Tinta> color;
    qreal em = 0;   // letter spacing in ems of the size
    int peso = 400; // 100 to 900
};

// The app's only source of text styles, in its two faces.
struct Letra
{
    using Opciones = OpcionesDeLetra;

    // Manrope keeps its ligatures: Qt 6.4 offers no way to switch off one font
    // feature without switching off kerning with it.
    static Estilo manrope(qreal tamano, const Opciones &opciones = {});
    static Estilo mono(qreal tamano, const Opciones &opciones = {});

    static const QString familiaManrope;
    static const QString familiaMono;
};
