#include "app_quira/tema/letra.h"

#include "app_quira/tema/fuentes.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>

const QString Letra::familiaManrope = QStringLiteral("Manrope");
const QString Letra::familiaMono = QStringLiteral("Space Mono");

namespace {

// Qt takes whole pixel sizes only; fractional ones go as points at the screen's
// logical resolution.
qreal puntosPorPixel()
{
    const QScreen *pantalla = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr;
    const qreal ppp = pantalla ? pantalla->logicalDotsPerInchY() : 96.0;
    return 72.0 / ppp;
}

Estilo estilo(const QString &familia, qreal tamano, const Letra::Opciones &o)
{
    fuentes::registrar();
    QFont f(familia);
    f.setPointSizeF(tamano * puntosPorPixel());
    f.setWeight(QFont::Weight(o.peso));
    f.setLetterSpacing(QFont::AbsoluteSpacing, o.em * tamano);
    return Estilo{.fuente = f, .tamano = tamano, .alto = o.alto, .color = o.color};
}

// What the layouts ask of a font's face. Every style makes its own copy of a font, and
// each copy resolves its face again when first measured: the app's few faces are
// measured once.
struct Metricas
{
    qreal interlineado;
    qreal ascenso;
    qreal descenso;
    qreal puntos;
};

const Metricas &metricasDe(const QFont &fuente)
{
    static QHash<QFont, Metricas> conocidas;
    auto it = conocidas.constFind(fuente);
    if (it == conocidas.cend()) {
        const QFontMetricsF m(fuente);
        it = conocidas.insert(fuente, {m.lineSpacing(), m.ascent(), m.descent(), m.horizontalAdvance(Estilo::kPuntos)});
    }
    return *it;
}

} // namespace

qreal Estilo::interlineado() const
{
    return alto ? tamano * *alto : metricasDe(fuente).interlineado;
}

qreal Estilo::lineaDeBase() const
{
    // The room of a taller or shorter line is shared above and below the glyphs in
    // the proportion of the face's ascent and descent.
    const Metricas &m = metricasDe(fuente);
    const qreal cuerpo = m.ascenso + m.descenso;
    return cuerpo > 0 ? interlineado() * m.ascenso / cuerpo : m.ascenso;
}

qreal Estilo::anchoDeLosPuntos() const
{
    return metricasDe(fuente).puntos;
}

Estilo Letra::manrope(qreal tamano, const Opciones &opciones)
{
    return estilo(familiaManrope, tamano, opciones);
}

Estilo Letra::mono(qreal tamano, const Opciones &opciones)
{
    return estilo(familiaMono, tamano, opciones);
}
