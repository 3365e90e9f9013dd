/*
 * Draws a bordered, rounded, sunken card with evenly spaced pill-shaped bars, the last one at 62%
 * width. It also installs, once, an accessibility factory that marks every Esqueleto invisible.
 */
#include "app_quira/piezas/esqueleto.h"

#include "app_quira/piezas/caja.h"
#include "app_quira/tema/colores.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kRelleno = 15;
constexpr int kAltoDeBarra = 9;
constexpr int kEntreBarras = 8;
constexpr qreal kUltima = 0.62;
constexpr qreal kRadio = 11;

// Nothing for assistive technologies to read.
class Oculto : public QAccessibleWidget
{
public:
    explicit Oculto(QWidget *w) : QAccessibleWidget(w, QAccessible::NoRole) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface *accesible(const QString &clase, QObject *objeto)
{
    // Qt queries the factory by class name; null for any other class leaves Qt's default
    // interface.
    if (clase == QLatin1String("Esqueleto") && objeto && objeto->isWidgetType())
        return new Oculto(static_cast<QWidget *>(objeto));
    return nullptr;
}

} // namespace

Esqueleto::Esqueleto(int barras, QWidget *parent) : QWidget(parent), barras_(std::max(0, barras))
{
    // The static initializer runs the installation exactly once per process, however many
    // skeletons are made.
    static const bool instalado = (QAccessible::installFactory(accesible), true);
    Q_UNUSED(instalado);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize Esqueleto::sizeHint() const
{
    // Example: 3 bars give 3*9 + 2*8 = 43, so the hint is 130 by 73.
    const int bandas = barras_ > 0 ? barras_ * kAltoDeBarra + (barras_ - 1) * kEntreBarras : 0;
    return QSize(2 * kRelleno + 100, 2 * kRelleno + bandas);
}

QSize Esqueleto::minimumSizeHint() const
{
    // The width may shrink down to the padding, but the height never goes below the bars.
    return QSize(2 * kRelleno, sizeHint().height());
}

QList<QRectF> Esqueleto::rectangulos() const
{
    QList<QRectF> r;
    const qreal ancho = width() - 2 * kRelleno;
    for (int i = 0; i < barras_; ++i) {
        // Example: a width of 230 leaves 200 for the bars, so the last bar is 124.
        const qreal w = i == barras_ - 1 ? ancho * kUltima : ancho;
        r.append(QRectF(kRelleno, kRelleno + i * (kAltoDeBarra + kEntreBarras), w, kAltoDeBarra));
    }
    return r;
}

void Esqueleto::paintEvent(QPaintEvent *)
{
    const Colores &c = Colores::de();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.linea, 1));
    p.setBrush(c.superficieHundida);
    // Inset by half a pixel so the 1-pixel border lies fully inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadio - 0.5, kRadio - 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c.tinte);
    for (const QRectF &barra : rectangulos())
        p.drawPath(Esquinas::todas(100).forma(barra));
}
