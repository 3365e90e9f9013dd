#include "app_quira/tema/colores.h"

#include "app_quira/tema/tema.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace colores {

QColor conOpacidad(const QColor &color, qreal opacidad)
{
    QColor c = color;
    c.setAlpha(int(std::lround(std::clamp(opacidad, 0.0, 1.0) * 255.0)));
    return c;
}

namespace {

// The gradient's last stop: from here outwards it is heroFin alone.
constexpr qreal kFinDelDegradado = 0.58;
// Beyond the stop by this much every pixel is heroFin, whatever the rounding of
// the gradient's colour table (1024 entries) and of each pixel's position in it.
constexpr qreal kHolgura = 0.01;
// Qt hands a gradient fill of 96 lines or more to its thread pool, whose threads
// cost the first frame more to start than the fill: the gradient goes in bands below that.
constexpr int kLineasPorBanda = 32;

// The circle of the gradient and its stretch into an ellipse over the box.
struct Elipse
{
    QPointF centro;
    qreal radio = 0;           // of the circle, before it is stretched
    qreal ancho = 0, alto = 0; // the stretch across and down

    static Elipse de(const QRectF &caja)
    {
        const qreal lado = std::min(caja.width(), caja.height());
        return {QPointF(caja.left() + caja.width() * 0.82, caja.top() + caja.height() * 0.08), lado,
                caja.width() * 1.15 / lado, caja.height() * 1.2 / lado};
    }

    // The span across of the lines between `arriba` and `abajo` where the gradient is
    // not yet heroFin alone; empty where there is none.
    std::pair<qreal, qreal> tramo(qreal arriba, qreal abajo) const
    {
        const qreal semiAncho = (kFinDelDegradado + kHolgura) * radio * ancho;
        const qreal semiAlto = (kFinDelDegradado + kHolgura) * radio * alto;
        const qreal dy = centro.y() < arriba ? arriba - centro.y() : centro.y() > abajo ? centro.y() - abajo : 0;
        if (dy >= semiAlto)
            return {0, 0};
        const qreal mitad = semiAncho * std::sqrt(1 - (dy / semiAlto) * (dy / semiAlto));
        return {centro.x() - mitad, centro.x() + mitad};
    }
};

} // namespace

QBrush hero(const Colores &colores, const QRectF &caja)
{
    if (std::min(caja.width(), caja.height()) <= 0)
        return QBrush(colores.heroFin);
    const Elipse e = Elipse::de(caja);
    QRadialGradient degradado(e.centro, e.radio);
    degradado.setColorAt(0, colores.heroInicio);
    degradado.setColorAt(kFinDelDegradado, colores.heroFin);
    degradado.setColorAt(1, colores.heroFin);
    degradado.setSpread(QGradient::PadSpread);
    // The circle stretched into an ellipse over the whole box, about its own centre.
    QTransform elipse;
    elipse.translate(e.centro.x(), e.centro.y());
    elipse.scale(e.ancho, e.alto);
    elipse.translate(-e.centro.x(), -e.centro.y());
    QBrush pincel(degradado);
    pincel.setTransform(elipse);
    return pincel;
}

void pintarHero(QPainter &p, const Colores &colores, const QRectF &caja)
{
    p.fillRect(caja, colores.heroFin);
    if (std::min(caja.width(), caja.height()) <= 0)
        return;
    const Elipse e = Elipse::de(caja);
    const QBrush pincel = hero(colores, caja);
    for (qreal y = std::floor(caja.top()); y < caja.bottom(); y += kLineasPorBanda) {
        const qreal arriba = std::max(y, caja.top());
        const qreal abajo = std::min(y + kLineasPorBanda, caja.bottom());
        const auto [izquierda, derecha] = e.tramo(arriba, abajo);
        const qreal desde = std::max(std::floor(izquierda) - 1, caja.left());
        const qreal hasta = std::min(std::ceil(derecha) + 1, caja.right());
        if (hasta > desde)
            p.fillRect(QRectF(desde, arriba, hasta - desde, abajo - arriba), pincel);
    }
}

} // namespace colores

namespace {

QColor rgb(unsigned hex)
{
    return QColor((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
}

QColor rgb(unsigned hex, qreal opacidad)
{
    return colores::conOpacidad(rgb(hex), opacidad);
}

QColor mezcla(const QColor &a, const QColor &b, qreal t)
{
    const auto paso = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(paso(a.red(), b.red()), paso(a.green(), b.green()), paso(a.blue(), b.blue()),
                  paso(a.alpha(), b.alpha()));
}

} // namespace

const Colores &Colores::claro()
{
    static const Colores c{
        .fondo = rgb(0xF5F4FB),
        .fondoDeBarra = rgb(0xFFFFFF),
        .superficie = rgb(0xFFFFFF),
        .superficieElevada = rgb(0xFFFFFF),
        .superficieHundida = rgb(0xF3F1FA),
        .textoFuerte = rgb(0x1A1630),
        .textoSegundo = rgb(0x3C3557),
        .textoCuerpo = rgb(0x5B5478),
        .textoApagado = rgb(0x5F5880),
        .textoTenue = rgb(0x6F6890),
        .borde = rgb(0xE3DFF2),
        .linea = rgb(0xEEEBF8),
        .tinte = rgb(0x7C5CDB, 0.10),
        .tinteFuerte = rgb(0x7C5CDB, 0.14),
        .sombra = {.color = rgb(0x503CA0, 0.14)},
        .cortina = rgb(0x1A1630, 0.42),
        .heroInicio = rgb(0xECE7FB),
        .heroFin = rgb(0xF5F4FB),
        .oro = rgb(0x7A5C0C),
        .oroClaro = rgb(0xF2D98A),
        .verde = rgb(0x186B47),
        .rojo = rgb(0xA8384F),
        .violeta = rgb(0x5B47A8),
        .acento = rgb(0xB0357A),
        .azul = rgb(0x1F6D9E),
        .inverso = rgb(0x16122E),
        .naranja = rgb(0xA14A0C),
    };
    return c;
}

const Colores &Colores::oscuro()
{
    static const Colores c{
        .fondo = rgb(0x16122E),
        .fondoDeBarra = rgb(0x120F26),
        .superficie = rgb(0x1B1638),
        .superficieElevada = rgb(0x1F1942),
        .superficieHundida = rgb(0x16122E),
        .textoFuerte = rgb(0xEFE9F7),
        .textoSegundo = rgb(0xCDC2EC),
        .textoCuerpo = rgb(0xB3A6DA),
        .textoApagado = rgb(0x9D8FD1),
        .textoTenue = rgb(0x8A7EB5),
        .borde = rgb(0x7C5CDB, 0.26),
        .linea = rgb(0x7C5CDB, 0.16),
        .tinte = rgb(0x7C5CDB, 0.16),
        .tinteFuerte = rgb(0x7C5CDB, 0.26),
        .sombra = {.color = rgb(0x000000, 0.45)},
        .cortina = rgb(0x080612, 0.62),
        .heroInicio = rgb(0x2E2358),
        .heroFin = rgb(0x16122E),
        .oro = rgb(0xE0B65C),
        .oroClaro = rgb(0xE0B65C),
        .verde = rgb(0x5FD6A0),
        .rojo = rgb(0xE993A6),
        .violeta = rgb(0xB9A6EE),
        .acento = rgb(0xEF72B5),
        .azul = rgb(0x5FB8E8),
        .inverso = rgb(0xEFE9F7),
        .naranja = rgb(0xF29A5A),
    };
    return c;
}

const Colores &Colores::de()
{
    // Without an application there is no desktop to ask: the light set.
    if (!QCoreApplication::instance())
        return claro();
    return Tema::actual().colores();
}

Colores Colores::entre(const Colores &a, const Colores &b, qreal t)
{
    Colores r = a;
    for (QColor Colores::*campo :
         {&Colores::fondo, &Colores::fondoDeBarra, &Colores::superficie, &Colores::superficieElevada,
          &Colores::superficieHundida, &Colores::textoFuerte, &Colores::textoSegundo,
          &Colores::textoCuerpo, &Colores::textoApagado, &Colores::textoTenue, &Colores::borde,
          &Colores::linea, &Colores::tinte, &Colores::tinteFuerte, &Colores::cortina,
          &Colores::heroInicio, &Colores::heroFin, &Colores::oro, &Colores::oroClaro,
          &Colores::verde, &Colores::rojo, &Colores::violeta, &Colores::acento, &Colores::azul,
          &Colores::inverso, &Colores::naranja})
        r.*campo = mezcla(a.*campo, b.*campo, t);
    r.sombra.color = mezcla(a.sombra.color, b.sombra.color, t);
    return r;
}
