/*
 * Paints soft box shadows from cached images. imagen fills the box outline, grown by the
 * extension, into an 8-bit alpha mask with a margin around it. It blurs the mask with three box
 * blurs each way, tints it with the shadow colour and caches the result. pintar places that image
 * so the box falls at the margin, moved by the offset, and alcance reports the same margin shifted
 * by the offset. Because all three use margen, the painted image and the reported reach agree.
 */
#include "app_quira/piezas/sombra.h"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sombra {

namespace {

// A blur radius as the standard deviation of its Gaussian.
qreal sigma(qreal difuminado)
{
    // No blur gives a deviation of 0, which makes difuminar skip blurring; e.g. a blur radius of
    // 10 gives about 6.27.
    return difuminado > 0 ? difuminado * 0.57735 + 0.5 : 0;
}

int margen(const Sombra &s)
{
    // Three deviations hold nearly all of a Gaussian's weight, so the margin leaves room for the
    // blur, the extension and one more pixel; e.g. blur 10, extension 2: ceil(18.82 + 2) + 1 = 22.
    return int(std::ceil(3 * sigma(s.difuminado) + std::max(0.0, s.extension))) + 1;
}

// One pass of a box blur of half-width `r` along rows (or columns) of an 8-bit image.
void pasada(QImage &img, int r, bool filas)
{
    const int largo = filas ? img.width() : img.height();
    const int lineas = filas ? img.height() : img.width();
    // The copy keeps the original line, so the running sum reads unblurred values while the line
    // is overwritten in place.
    std::vector<uchar> copia(static_cast<size_t>(largo));
    const int ancho = 2 * r + 1;
    for (int l = 0; l < lineas; ++l) {
        // A column is walked from its first byte in steps of one scan line.
        uchar *base = filas ? img.scanLine(l) : img.bits() + l;
        const qsizetype paso = filas ? 1 : img.bytesPerLine();
        for (int i = 0; i < largo; ++i)
            copia[size_t(i)] = base[i * paso];
        int suma = 0;
        // The first window is centred on pixel 0, with pixels outside the image counted as 0, so
        // edges fade out to transparent.
        for (int i = -r; i <= r; ++i)
            suma += (i >= 0 && i < largo) ? copia[size_t(i)] : 0;
        for (int i = 0; i < largo; ++i) {
            // Each output is the rounded average of its window; the window then slides by adding
            // the entering pixel and dropping the leaving one.
            base[i * paso] = uchar((suma + ancho / 2) / ancho);
            const int sale = i - r, entra = i + r + 1;
            suma += (entra < largo ? copia[size_t(entra)] : 0) - (sale >= 0 ? copia[size_t(sale)] : 0);
        }
    }
}

// Three box blurs that together approach a Gaussian of deviation `s`.
void difuminar(QImage &img, qreal s)
{
    if (s <= 0)
        return;
    // Three box widths are chosen so that their combined variance approaches the Gaussian's:
    // `bajo` is the largest odd width not above the ideal, `alto` the next odd one, and `m` passes
    // use `bajo`. E.g. σ = 6.27: ideal is 12.59, so bajo is 11 and alto 13; m rounds 0.66 to 1,
    // giving one pass of radius 5 and two of radius 6.
    const qreal ideal = std::sqrt(12 * s * s / 3 + 1);
    int bajo = int(std::floor(ideal));
    if (bajo % 2 == 0)
        --bajo;
    const int alto = bajo + 2;
    const int m = int(std::lround((12 * s * s - 3 * bajo * bajo - 12 * bajo - 9) / (-4.0 * bajo - 4)));
    for (int i = 0; i < 3; ++i) {
        const int r = ((i < m ? bajo : alto) - 1) / 2;
        pasada(img, r, true);
        pasada(img, r, false);
    }
}

QImage imagen(const QSizeF &tamano, const Esquinas &e, const Sombra &s)
{
    // The key holds every input that changes the picture; the colour is written with its alpha, so
    // shadows differing only in opacity get separate entries.
    const QString clave = QStringLiteral("%1x%2 %3 %4 %5 %6 %7 %8 %9")
                              .arg(tamano.width())
                              .arg(tamano.height())
                              .arg(e.arribaIzquierda)
                              .arg(e.arribaDerecha)
                              .arg(e.abajoDerecha)
                              .arg(e.abajoIzquierda)
                              .arg(s.difuminado)
                              .arg(s.extension)
                              .arg(s.color.name(QColor::HexArgb));
    // Costs are counted in KiB, so the cache holds about 16 MiB; it is static and therefore shared
    // by every shadow painted in the process.
    static QCache<QString, QImage> cache(16 * 1024); // in KiB
    if (const QImage *i = cache.object(clave))
        return *i;

    const int m = margen(s);
    // The mask is the box size rounded up plus the margin on every side, with the box drawn at (m,
    // m).
    QImage alfa(QSize(int(std::ceil(tamano.width())) + 2 * m, int(std::ceil(tamano.height())) + 2 * m),
                QImage::Format_Alpha8);
    alfa.fill(0);
    {
        QPainter p(&alfa);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const qreal x = s.extension;
        p.drawPath(e.forma(QRectF(QPointF(m, m), tamano).adjusted(-x, -x, x, x)));
    }
    difuminar(alfa, sigma(s.difuminado));
    QImage color(alfa.size(), QImage::Format_ARGB32_Premultiplied);
    color.fill(Qt::transparent);
    {
        QPainter p(&color);
        p.drawImage(0, 0, alfa);
        // SourceIn keeps the blurred mask's alpha and replaces its colour, so the shadow colour's
        // own alpha is multiplied in.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(color.rect(), s.color);
    }
    // Each entry costs at least 1 KiB, and the cache takes ownership of the heap copy it is given.
    cache.insert(clave, new QImage(color), int(color.sizeInBytes() / 1024) + 1);
    return color;
}

} // namespace

QMarginsF alcance(const Sombra &s)
{
    const qreal m = margen(s);
    // The offset moves the reach from one side to the other; e.g. margin 22 with a downward offset
    // of 4 reaches 18 above and 26 below, and no side goes below 0.
    return QMarginsF(std::max(0.0, m - s.desplazamiento.x()), std::max(0.0, m - s.desplazamiento.y()),
                     std::max(0.0, m + s.desplazamiento.x()), std::max(0.0, m + s.desplazamiento.y()));
}

void pintar(QPainter &pintor, const QRectF &caja, const Esquinas &esquinas, const Sombra &s)
{
    // A transparent colour or an empty box paints nothing and never touches the cache.
    if (s.color.alpha() == 0 || caja.isEmpty())
        return;
    const int m = margen(s);
    // The image is drawn `m` up and to the left of the offset box, since imagen drew the box at
    // (m, m).
    pintor.drawImage(caja.topLeft() + s.desplazamiento - QPointF(m, m), imagen(caja.size(), esquinas, s));
}

} // namespace sombra
