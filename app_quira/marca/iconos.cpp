/*
 * Defines the app's line icons as SVG text, each one built by `linea` around its own shapes on a
 * 24 by 24 grid. No colour is fixed in any string: the stroke, and any filled part, name
 * `var(--c)`. Shapes that carry their own `fill` attribute override the root's `none` for
 * themselves alone.
 */
#include "app_quira/marca/iconos.h"

namespace {

// Wraps the shapes in an svg root with viewBox 0 0 24 24, round caps and joins, stroke width
// `grosor` (2 by default) and fill `relleno` (none by default). All three are inserted as Latin-1
// without escaping, so they must be ASCII SVG text.
QString linea(const char *trazos, const char *grosor = "2", const char *relleno = "none")
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\" fill=\"%1\" "
                          "stroke=\"var(--c)\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                          "stroke-linejoin=\"round\">%3</svg>")
        .arg(QLatin1String(relleno), QLatin1String(grosor), QLatin1String(trazos));
}

// Shared by the outline star and the filled star so that both have the same outline.
constexpr const char *kEstrella =
    "<path d=\"M12 3.1 14.41 9.58 21.32 9.87 15.9 14.17 17.76 20.83 12 17 6.24 20.83 8.1 14.17 "
    "2.68 9.87 9.59 9.58z\"/>";

} // namespace

namespace icono {

// Three open paths; with fill none they stay as lines.
const QString casa = linea("<path d=\"M3.5 10.5 12 3.5l8.5 7\"/><path d=\"M5.5 9v11h13V9\"/>"
                           "<path d=\"M10 20v-5.5h4V20\"/>");
const QString burbuja = linea("<path d=\"M4 5.5A1.5 1.5 0 0 1 5.5 4h13A1.5 1.5 0 0 1 20 5.5v9.5a1.5 1.5 0 0 1-1.5 "
                              "1.5H10l-5 4v-4H5.5A1.5 1.5 0 0 1 4 15z\"/>");
const QString lupa = linea("<circle cx=\"10.5\" cy=\"10.5\" r=\"6.5\"/><path d=\"M15.5 15.5 20.5 20.5\"/>");
const QString libro = linea("<path d=\"M5 18V5.5A1.5 1.5 0 0 1 6.5 4H19v13H7a2 2 0 0 0-2 2 2 2 0 0 0 2 2h12\"/>"
                            "<path d=\"M9 8.5h6\"/><path d=\"M9 12h4\"/>");
// Two circles with the same centre, and four short ticks on the axes outside the outer circle.
const QString radar = linea("<circle cx=\"12\" cy=\"12\" r=\"7\"/><circle cx=\"12\" cy=\"12\" r=\"3\"/>"
                            "<path d=\"M12 1.5v2.5M12 20v2.5M1.5 12H4M20 12h2.5\"/>");
const QString grafica = linea("<path d=\"M4 4v16h16\"/><path d=\"M7.5 15.5l4-4.5 3 3 5-6\"/>");
const QString flechaDerecha = linea("<path d=\"M5 12h14\"/><path d=\"M13 6l6 6-6 6\"/>");
const QString haciaFuera = linea("<path d=\"M18 13.5V19a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5.5\"/>"
                                 "<path d=\"M14.5 4H20v5.5\"/><path d=\"M20 4l-9 9\"/>");
// The only icon given a heavier stroke, 2.6 instead of the default 2.
const QString flechaArriba = linea("<path d=\"M12 19.5V5\"/><path d=\"M5.5 11.5 12 5l6.5 6.5\"/>", "2.6");
const QString chevronAbajo = linea("<path d=\"M6 9l6 6 6-6\"/>");
const QString chevronArriba = linea("<path d=\"M6 15l6-6 6 6\"/>");
const QString chevronIzquierda = linea("<path d=\"M15 6l-6 6 6 6\"/>");
const QString chevronDerecha = linea("<path d=\"M9 6l6 6-6 6\"/>");
const QString equis = linea("<path d=\"M6 6l12 12\"/><path d=\"M18 6 6 18\"/>");
const QString estrella = linea(kEstrella);
// The same star with the root's fill set to the stroke colour.
const QString estrellaLlena = linea(kEstrella, "2", "var(--c)");
// A segment only .01 long with round caps draws as a dot.
const QString aviso = linea("<path d=\"M10.3 4.4 2.9 17.5A2 2 0 0 0 4.6 20.5h14.8a2 2 0 0 0 1.7-3L13.7 4.4a2 2 0 0 0-3.4 0z\"/>"
                            "<path d=\"M12 9.5v4\"/><path d=\"M12 17h.01\"/>");
const QString compartir = linea("<path d=\"M12 15V3.5\"/><path d=\"M7.5 8 12 3.5 16.5 8\"/>"
                                "<path d=\"M5 12.5V19a1.5 1.5 0 0 0 1.5 1.5h11A1.5 1.5 0 0 0 19 19v-6.5\"/>");
const QString visto = linea("<path d=\"M4.5 12.5 9.5 17.5 19.5 6.5\"/>");
// A circle with two hands starting at its centre.
const QString reloj = linea("<circle cx=\"12\" cy=\"12\" r=\"8.5\"/><path d=\"M12 7.5V12l3 2\"/>");
// The same circle size as `reloj`, with a stroke above a dot drawn by a .01 segment.
const QString exclamacion = linea("<circle cx=\"12\" cy=\"12\" r=\"8.5\"/><path d=\"M12 7.5v5\"/>"
                                  "<path d=\"M12 16.2h.01\"/>");
const QString sobre = linea("<rect x=\"3\" y=\"5.5\" width=\"18\" height=\"13\" rx=\"2\"/>"
                            "<path d=\"M3.5 7 12 13l8.5-6\"/>");
const QString flechaCircular = linea("<path d=\"M20 12a8 8 0 1 1-2.4-5.7\"/><path d=\"M20 4.5v4h-4\"/>");
const QString candado = linea("<rect x=\"5\" y=\"10.5\" width=\"14\" height=\"10\" rx=\"2\"/>"
                              "<path d=\"M8.5 10.5V7.5a3.5 3.5 0 0 1 7 0v3\"/>");
// The root fill makes the square solid in the icon colour.
const QString cuadradoLleno = linea("<rect x=\"6\" y=\"6\" width=\"12\" height=\"12\" rx=\"2\"/>", "2", "var(--c)");
const QString copiar = linea("<rect x=\"8.5\" y=\"8.5\" width=\"11.5\" height=\"11.5\" rx=\"2\"/>"
                             "<path d=\"M15.5 8.5V5.5a1.5 1.5 0 0 0-1.5-1.5H5.5A1.5 1.5 0 0 0 4 5.5V14a1.5 1.5 0 0 0 "
                             "1.5 1.5h3\"/>");
const QString altavoz = linea("<path d=\"M4 9.5v5h3.5l4.5 4v-13l-4.5 4z\"/><path d=\"M15.5 9a4.2 4.2 0 0 1 0 6\"/>"
                              "<path d=\"M18.2 6.3a8 8 0 0 1 0 11.4\"/>");
const QString bandera = linea("<path d=\"M5.5 21V4\"/><path d=\"M5.5 4.5h12l-2.5 4 2.5 4h-12\"/>");
const QString microfono = linea("<rect x=\"9\" y=\"3\" width=\"6\" height=\"11\" rx=\"3\"/>"
                                "<path d=\"M5.5 11a6.5 6.5 0 0 0 13 0\"/><path d=\"M12 17.5V21\"/>");
// Only the inner square takes a fill; the circle keeps the root's none.
const QString detenerDictado = linea("<circle cx=\"12\" cy=\"12\" r=\"9\"/>"
                                    "<rect x=\"9\" y=\"9\" width=\"6\" height=\"6\" rx=\"1\" fill=\"var(--c)\"/>");

// The chat screen and its history of conversations.
const QString panelLateral = linea("<rect x=\"3.5\" y=\"4.5\" width=\"17\" height=\"15\" rx=\"2\"/>"
                                   "<path d=\"M9.5 4.5v15\"/>");
// One path of two strokes crossing at the centre.
const QString mas = linea("<path d=\"M12 5v14M5 12h14\"/>");
const QString lineas = linea("<path d=\"M4 7h16M7 12h10M10 17h4\"/>");
// Two equal rounded rectangles, one above the other.
const QString cajasApiladas = linea("<rect x=\"4\" y=\"4\" width=\"16\" height=\"6.5\" rx=\"1.5\"/>"
                                    "<rect x=\"4\" y=\"13.5\" width=\"16\" height=\"6.5\" rx=\"1.5\"/>");
// The outline pin; `chinchetaLlena` fills the same head and keeps the stem as a line.
const QString chincheta = linea("<path d=\"M9 4h6l-1 5 3.5 3.5v1.5h-11v-1.5L10 9z\"/><path d=\"M12 14v6\"/>");
// The fill is on the head path only, so the stem stays a stroke.
const QString chinchetaLlena = linea("<path d=\"M9 4h6l-1 5 3.5 3.5v1.5h-11v-1.5L10 9z\" fill=\"var(--c)\"/>"
                                     "<path d=\"M12 14v6\"/>");
// Three small filled circles. The root's stroke of width 2 also applies to them and makes them
// larger.
const QString tresPuntos = linea("<circle cx=\"5.5\" cy=\"12\" r=\"1.2\" fill=\"var(--c)\"/>"
                                 "<circle cx=\"12\" cy=\"12\" r=\"1.2\" fill=\"var(--c)\"/>"
                                 "<circle cx=\"18.5\" cy=\"12\" r=\"1.2\" fill=\"var(--c)\"/>");
const QString lapiz = linea("<path d=\"M4 20l1-4.5L15.5 5a2.1 2.1 0 0 1 3 3L8 18.5z\"/><path d=\"M13.5 7l3 3\"/>");
const QString papelera = linea("<path d=\"M4.5 6.5h15\"/><path d=\"M9.5 6.5V4.5h5v2\"/>"
                               "<path d=\"M6.5 6.5l1 13.5h9l1-13.5\"/><path d=\"M10 10.5v6M14 10.5v6\"/>");
// Two open paths: a bent line and an arrowhead at its end.
const QString volverLinea = linea("<path d=\"M19 5v7a3 3 0 0 1-3 3H6\"/><path d=\"M10 10.5 5.5 15l4.5 4.5\"/>");

} // namespace icono
