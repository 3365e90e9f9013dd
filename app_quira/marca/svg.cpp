/*
 * Substitutes colours into SVG texts and draws them, with caches. `Svg` holds a text and
 * theme-aware inks. `resuelto()` turns the inks into colours for the current theme, writes them
 * into the text with `conColores`, and keeps the result until the text or the colours change.
 * `paintEvent` applies any turn and then calls `svg::pintar`. That function draws a cached pixmap
 * when the painter is at most translated and the box has a whole-pixel size; otherwise it renders
 * the shapes through a parsed renderer cached per resolved text.
 */
#include "app_quira/marca/svg.h"

#include <QCache>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

namespace svg {

namespace {

QSvgRenderer *interprete(const QString &resuelto)
{
    // Holds up to 256 parsed renderers keyed by the full resolved text. `QCache` owns them and
    // deletes the ones it evicts.
    static QCache<QString, QSvgRenderer> cache(256);
    if (QSvgRenderer *r = cache.object(resuelto))
        return r;
    auto *r = new QSvgRenderer(resuelto.toUtf8());
    cache.insert(resuelto, r);
    return r;
}

QPixmap imagen(const QString &resuelto, const QSize &tamano, qreal dpr)
{
    // The key holds size, pixel ratio and the whole text, for example "quira-svg:24x24@2:<svg…".
    // The same icon at another size or in other colours is therefore drawn separately.
    const QString clave = QStringLiteral("quira-svg:%1x%2@%3:").arg(tamano.width()).arg(tamano.height()).arg(dpr)
                          + resuelto;
    QPixmap p;
    if (QPixmapCache::find(clave, &p))
        return p;
    // Physical pixels: a 24×24 box at ratio 2 gives a 48×48 image. `setDevicePixelRatio` below
    // brings it back to 24×24 logical.
    QImage lienzo(tamano * dpr, QImage::Format_ARGB32_Premultiplied);
    lienzo.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before
        // `fromImage` takes it.
        QPainter pintor(&lienzo);
        pintor.setRenderHint(QPainter::Antialiasing);
        interprete(resuelto)->render(&pintor, QRectF(QPointF(), QSizeF(lienzo.size())));
    }
    p = QPixmap::fromImage(std::move(lienzo));
    p.setDevicePixelRatio(dpr);
    QPixmapCache::insert(clave, p);
    return p;
}

} // namespace

QString opacidad(int alfa)
{
    // Examples: alpha 255 gives "1", then "1.0"; alpha 0 gives "0.0"; alpha 51 gives "0.2". The
    // 'e' check keeps any exponent form as it is.
    QString a = QString::number(alfa / 255.0, 'g', QLocale::FloatingPointShortest);
    if (!a.contains(QLatin1Char('.')) && !a.contains(QLatin1Char('e')))
        a += QLatin1String(".0");
    return a;
}

QString conColores(const QString &texto, const ColoresDeSvg &colores)
{
    QString r = texto;
    for (const auto &[nombre, color] : colores) {
        const QString hex = color.name(QColor::HexRgb);
        const QString alfa = opacidad(color.alpha());
        for (const QLatin1String atributo : {QLatin1String("stroke"), QLatin1String("fill")}) {
            // For example, `stroke="var(--c)"` becomes `stroke="#rrggbb" stroke-opacity="1.0"`.
            // Only exact `stroke=` and `fill=` attribute forms are matched.
            r.replace(QStringLiteral("%1=\"var(--%2)\"").arg(atributo, nombre),
                      QStringLiteral("%1=\"%2\" %1-opacity=\"%3\"").arg(atributo, hex, alfa));
        }
    }
    return r;
}

ColoresDeSvg resolver(const TintasDeSvg &tintas, const Colores &colores)
{
    ColoresDeSvg r;
    r.reserve(tintas.size());
    for (const auto &[nombre, tinta] : tintas)
        r.append({nombre, tinta.en(colores)});
    return r;
}

void pintar(QPainter &pintor, const QRectF &caja, const QString &resuelto)
{
    const QTransform &t = pintor.worldTransform();
    // Takes the pixmap path only for a plain or translated painter and a whole-number size: 24×24
    // qualifies, 22.5×22.5 does not.
    if (t.type() <= QTransform::TxTranslate && QSizeF(caja.size().toSize()) == caja.size()) {
        // Without a paint device the picture is made at ratio 1.
        const qreal dpr = pintor.device() ? pintor.device()->devicePixelRatioF() : 1.0;
        pintor.drawPixmap(caja.topLeft(), imagen(resuelto, caja.size().toSize(), dpr));
        return;
    }
    // Turned or scaled, or at a fractional size: the shapes themselves.
    interprete(resuelto)->render(&pintor, caja);
}

} // namespace svg

Svg::Svg(const QString &texto, const TintasDeSvg &colores, qreal ancho, qreal alto, QWidget *parent)
    : QWidget(parent), texto_(texto), colores_(colores), tamano_(ancho, alto)
{
    // The widget is rounded up to whole pixels, for example 10.5 gives 11, while the drawing keeps
    // the exact `tamano_`.
    setFixedSize(int(std::ceil(ancho)), int(std::ceil(alto)));
}

Svg *Svg::icono(const QString &texto, Tinta tinta, qreal lado, QWidget *parent)
{
    // Line icons have a single colour variable, "c".
    return new Svg(texto, {{QStringLiteral("c"), tinta}}, lado, lado, parent);
}

void Svg::setTexto(const QString &texto)
{
    texto_ = texto;
    // Clearing both the text and the remembered colours forces the next `resuelto()` to substitute
    // afresh.
    resuelto_.clear();
    ultimos_.clear();
    update();
}

void Svg::setColores(const TintasDeSvg &colores)
{
    // The cached text is kept. `resuelto()` redoes the substitution only if these inks resolve to
    // different colours.
    colores_ = colores;
    update();
}

QString Svg::resuelto() const
{
    const ColoresDeSvg ahora = svg::resolver(colores_, Colores::de());
    // Substitutes again on the first draw, after `setTexto`, or when the resolved colours differ,
    // such as after a theme switch. A repaint in the same colours reuses `resuelto_`.
    if (resuelto_.isEmpty() || ahora != ultimos_) {
        ultimos_ = ahora;
        resuelto_ = svg::conColores(texto_, ahora);
    }
    return resuelto_;
}

void Svg::setGiro(qreal grados)
{
    giro_ = grados;
    update();
}

void Svg::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    // Turned only when the angle is nonzero. Translating to the centre, rotating and translating
    // back turns the drawing about its middle. With any turn, `pintar` renders the shapes instead
    // of a pixmap.
    if (giro_ != 0) {
        pintor.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QPointF centro(tamano_.width() / 2, tamano_.height() / 2);
        pintor.translate(centro);
        pintor.rotate(giro_);
        pintor.translate(-centro);
    }
    svg::pintar(pintor, QRectF(QPointF(), tamano_), resuelto());
}
