/*
 * Defines the two SVG texts of the brand symbol and the widget that draws the full one. The full
 * text uses the variables "tx" and "mg", and the compact one uses "c" and "mg". The widget is a
 * square `Svg` whose colours come from `colores`: "tx" takes the given ink, or
 * `Colores::textoFuerte` when none is given, and "mg" takes `magentaDeMarca`. `setColor` builds
 * that list again and hands it to `setColores`, which repaints with the new ink.
 */
#include "app_quira/marca/isotipo.h"

// On a 64-unit grid: spokes and rim strokes run from the centre (32,32), and the small nodes are
// filled in "tx". Only the larger node at (32,11) uses "mg", so a colour list without "mg" leaves
// that node's var() attribute unreplaced.
const QString Isotipo::svg = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" fill=\"none\">"
    "<g stroke=\"var(--tx)\" stroke-width=\"2.4\" stroke-linecap=\"round\">"
    "<path d=\"M32 32 32 11M32 32 51 21M32 32 51 43M32 32 32 53M32 32 13 43M32 32 13 21\"/>"
    "<path d=\"M32 11 51 21M51 43 32 53M13 43 13 21\"/>"
    "</g>"
    "<circle cx=\"51\" cy=\"21\" r=\"3.4\" fill=\"var(--tx)\"/>"
    "<circle cx=\"51\" cy=\"43\" r=\"3.4\" fill=\"var(--tx)\"/>"
    "<circle cx=\"32\" cy=\"53\" r=\"3.4\" fill=\"var(--tx)\"/>"
    "<circle cx=\"13\" cy=\"43\" r=\"3.4\" fill=\"var(--tx)\"/>"
    "<circle cx=\"13\" cy=\"21\" r=\"3.4\" fill=\"var(--tx)\"/>"
    "<circle cx=\"32\" cy=\"32\" r=\"4.6\" fill=\"var(--tx)\"/>"
    "<circle cx=\"32\" cy=\"11\" r=\"6\" fill=\"var(--mg)\"/>"
    "</svg>");

// Uses "c" where the full text uses "tx", so `colores()` does not fill it: whoever draws it must
// supply "c" and "mg".
const QString Isotipo::compacto = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" fill=\"none\">"
    "<path d=\"M32 32 32 11M32 32 51 43M32 32 13 43\" stroke=\"var(--c)\" stroke-width=\"3.5\" "
    "stroke-linecap=\"round\"/>"
    "<circle cx=\"32\" cy=\"32\" r=\"6\" fill=\"var(--c)\"/>"
    "<circle cx=\"32\" cy=\"11\" r=\"8\" fill=\"var(--mg)\"/>"
    "</svg>");

// The symbol is square, so `tamano` serves as both width and height.
Isotipo::Isotipo(qreal tamano, std::optional<Tinta> color, QWidget *parent)
    : Svg(svg, colores(color), tamano, tamano, parent)
{
}

void Isotipo::setColor(std::optional<Tinta> color)
{
    setColores(colores(color));
}

TintasDeSvg Isotipo::colores(std::optional<Tinta> color)
{
    // "tx" follows the caller's ink or falls back to the strong text colour, while "mg" is always
    // the fixed brand magenta.
    return {{QStringLiteral("tx"), color.value_or(&Colores::textoFuerte)},
            {QStringLiteral("mg"), magentaDeMarca}};
}
