#pragma once

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

// The shadow of raised cards: a colour and the geometry both themes share.
struct Sombra
{
    QColor color;
    QPointF desplazamiento{0, 18};
    qreal difuminado = 50;
    qreal extension = 0;
};

// The theme's colour set: 26 colours and one shadow, one set for each theme.
struct Colores
{
    QColor fondo;
    QColor fondoDeBarra;
    QColor superficie;
    QColor superficieElevada;
    QColor superficieHundida;
    QColor textoFuerte;
    QColor textoSegundo;
    QColor textoCuerpo;
    QColor textoApagado;
    QColor textoTenue;
    QColor borde;
    QColor linea;
    QColor tinte;
    QColor tinteFuerte;
    Sombra sombra;
    QColor cortina;
    QColor heroInicio;
    QColor heroFin;
    QColor oro;
    QColor oroClaro;
    QColor verde;
    QColor rojo;
    QColor violeta;
    QColor acento;
    QColor azul;
    QColor inverso;
    QColor naranja;

    static const Colores &claro();
    static const Colores &oscuro();
    // The set of the theme in force (mid-way between the two while the theme changes).
    static const Colores &de();
    // Every value moved the fraction `t` of the way from `a` to `b`.
    static Colores entre(const Colores &a, const Colores &b, qreal t);
};

// The brand colours: the same in both themes.
inline constexpr QColor magentaDeMarca{0xE8, 0x5A, 0xA6};
inline constexpr QColor tintaOscura{0x16, 0x12, 0x2E};
inline constexpr QColor violetaDeMarca{0x7C, 0x5C, 0xDB};

// A colour given either outright or as a member of the theme's set, read when it is
// painted, so that whatever holds it follows a change of theme by repainting.
class Tinta
{
public:
    Tinta(const QColor &fija) : fija_(fija) {}
    Tinta(QColor Colores::*delTema) : delTema_(delTema) {}

    QColor en(const Colores &colores) const { return delTema_ ? colores.*delTema_ : fija_; }
    QColor actual() const { return en(Colores::de()); }

private:
    QColor fija_;
    QColor Colores::*delTema_ = nullptr;
};

namespace colores {
// `color` at `opacidad` (0 to 1), its alpha byte rounded as the theme tables mean it.
QColor conOpacidad(const QColor &color, qreal opacidad);
// The hero background of the welcome and access screens for a box of the given size.
QBrush hero(const Colores &colores, const QRectF &caja);
// Paints hero() over `caja`: the same pixels, with the gradient only where it is not
// yet its last colour, in bands that keep the fill on this thread.
void pintarHero(QPainter &p, const Colores &colores, const QRectF &caja);
} // namespace colores
