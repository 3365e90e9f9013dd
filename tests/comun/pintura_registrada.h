/*
 * Records what a QPainter paints as geometry instead of pixels, so a test can check a chart's
 * layout by measurement. QPainter reaches the device through paintEngine(), which hands back the
 * one Motor the device owns. The engine keeps the current transform and pen as state changes come
 * in, and maps each text's ink box and each line into device coordinates with them. distancia then
 * lets a test measure how far any recorded line lies from any recorded text box.
 */
#pragma once

#include <QFontMetricsF>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QTextItem>
#include <QTransform>

#include <algorithm>
#include <cmath>

// A paint device that keeps what is painted on it instead of pixels: the box of every
// text's ink and every line, stroked with a pen or filled thin, in the device's
// coordinates. A test
// paints a chart on it and checks that no text touches another or a line.
class PinturaRegistrada : public QPaintDevice
{
public:
    struct Texto
    {
        QString texto;
        QRectF tinta;
    };
    struct Trazo
    {
        // A single point painted with drawPoints is kept this way, so distancia still works on it.
        QLineF linea; // a point when both ends are one
        // The pen width or the thin fill's height as given; the transform is not applied to it.
        qreal ancho;
    };

    explicit PinturaRegistrada(QSize tamano) : tamano_(tamano) {}

    const QList<Texto> &textos() const { return motor_.textos; }
    const QList<Trazo> &trazos() const { return motor_.trazos; }

    // Every QPainter opened on this device records into the same motor_, so the lists grow across
    // paints.
    QPaintEngine *paintEngine() const override { return &motor_; }

    // The distance from a stroke's middle line to a box; 0 when they meet.
    static qreal distancia(const QLineF &l, const QRectF &r)
    {
        // Distance from a point to a box: 0 on each axis where the point lies between the box's
        // edges. For a point (10,0) and a box from x=12 to 14, y=-1 to 1, this is hypot(2, 0) = 2.
        const auto aPunto = [](QPointF p, const QRectF &c) {
            return std::hypot(std::max({c.left() - p.x(), 0.0, p.x() - c.right()}),
                              std::max({c.top() - p.y(), 0.0, p.y() - c.bottom()}));
        };
        // Projects p onto the segment with t clamped to [0,1], so the nearest point never leaves
        // the segment. A zero-length segment gives t=0, which is the distance to p1.
        const auto aLinea = [&l](QPointF p) {
            const QPointF d = l.p2() - l.p1();
            const qreal largo2 = QPointF::dotProduct(d, d);
            const qreal t = largo2 > 0 ? std::clamp(QPointF::dotProduct(p - l.p1(), d) / largo2, 0.0, 1.0) : 0;
            const QPointF cerca = l.p1() + t * d - p;
            return std::hypot(cerca.x(), cerca.y());
        };
        // An end inside the box, or an edge crossing the box, means they meet. Otherwise the
        // nearest pair is an end of the line against the box, or a corner of the box against the
        // line, which the last step takes the smallest of.
        if (r.contains(l.p1()) || r.contains(l.p2()))
            return 0;
        for (const QLineF &lado : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                   QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
            if (l.intersects(lado, nullptr) == QLineF::BoundedIntersection)
                return 0;
        return std::min({aPunto(l.p1(), r), aPunto(l.p2(), r), aLinea(r.topLeft()), aLinea(r.topRight()),
                         aLinea(r.bottomLeft()), aLinea(r.bottomRight())});
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return tamano_.width();
        case PdmHeight: return tamano_.height();
        // Millimetres follow from the 96 dpi below: pixels / 96 × 25.4. A width of 960 px gives
        // 254 mm.
        case PdmWidthMM: return tamano_.width() * 254 / 960;
        case PdmHeightMM: return tamano_.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Motor : public QPaintEngine
    {
    public:
        QList<Texto> textos;
        QList<Trazo> trazos;

        // Claims every feature so QPainter passes its calls to this engine rather than emulating
        // them.
        Motor() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // Only a changed transform or pen is sent, so both are kept here for the draw calls that
        // follow.
        void updateState(const QPaintEngineState &estado) override
        {
            if (estado.state() & DirtyTransform)
                matriz_ = estado.transform();
            if (estado.state() & DirtyPen)
                pluma_ = estado.pen();
        }
        void drawLines(const QLineF *lineas, int cuantas) override
        {
            for (int i = 0; i < cuantas; ++i)
                trazar(lineas[i]);
        }
        void drawPoints(const QPointF *puntos, int cuantos) override
        {
            for (int i = 0; i < cuantos; ++i)
                trazar(QLineF(puntos[i], puntos[i]));
        }
        void drawPolygon(const QPointF *puntos, int cuantos, PolygonDrawMode) override
        {
            // Joins each point to the next one only; no closing segment is added.
            for (int i = 1; i < cuantos; ++i)
                trazar(QLineF(puntos[i - 1], puntos[i]));
        }
        void drawPath(const QPainterPath &camino) override
        {
            // Curves are flattened into polylines, so each straight piece of a path becomes its
            // own recorded stroke.
            for (const QPolygonF &p : camino.toSubpathPolygons())
                drawPolygon(p.constData(), int(p.size()), PolylineMode);
        }
        // A line may be painted as a thin fill: it counts as a line along its length.
        void drawRects(const QRectF *rectangulos, int cuantos) override
        {
            for (int i = 0; i < cuantos; ++i) {
                const QRectF r = matriz_.mapRect(rectangulos[i]);
                // The height test comes first, so a 2×2 rect is kept as a horizontal line. A 100×2
                // rect at y=10 becomes a line at y=11 of width 2. A rect more than 3 px in both
                // directions is a fill, not a line, and is dropped.
                if (r.height() <= 3)
                    trazos.append({QLineF(r.left(), r.center().y(), r.right(), r.center().y()), r.height()});
                else if (r.width() <= 3)
                    trazos.append({QLineF(r.center().x(), r.top(), r.center().x(), r.bottom()), r.width()});
            }
        }
        // Pictures are drawn but not recorded.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &origen, const QTextItem &item) override
        {
            // The tight box is measured from the baseline, so moving it to the item's origin puts
            // the ink where the painter drew it before the transform is applied.
            const QRectF tinta = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(origen);
            textos.append({item.text(), matriz_.mapRect(tinta)});
        }

    private:
        void trazar(const QLineF &l)
        {
            // A shape drawn without a pen leaves no stroke.
            if (pluma_.style() != Qt::NoPen)
                trazos.append({matriz_.map(l), pluma_.widthF()});
        }

        QTransform matriz_;
        QPen pluma_;
    };

    QSize tamano_;
    // Mutable because paintEngine() is const but must return an engine that records.
    mutable Motor motor_;
};
