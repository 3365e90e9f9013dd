/*
 * Replaces the look of a scroll area's two bars with one shared proxy style that lays out and
 * paints a thin bar by hand. subControlRect splits the bar into the handle and the pages before
 * and after it, and gives arrows no room. drawComplexControl asks that same layout for the handle
 * and paints only the handle, inset and rounded, brighter under the mouse. poner puts the style on
 * both of a view's bars and repaints them on each theme change, since the handle's colour is read
 * from the theme at every paint.
 */
#include "app_quira/piezas/barras_finas.h"

#include "app_quira/piezas/estilo_compartido.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/tema.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>

namespace barras_finas {

namespace {

constexpr int kGrosor = 10; // the bar across
constexpr int kMargen = 2;  // around the handle
constexpr int kRadio = 3;
// The shortest the handle may be; also the floor of the clamp that sizes the handle.
constexpr int kTiradorMinimo = 32;

// The bars drawn by hand: a rounded handle in the theme's colours, no groove, no
// arrows. A style sheet would do the same at the cost of parsing it and polishing
// with it at every bar of every page built.
class BarraFina : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metrica, const QStyleOption *opcion, const QWidget *w) const override
    {
        if (metrica == PM_ScrollBarExtent)
            return kGrosor;
        if (metrica == PM_ScrollBarSliderMin)
            return kTiradorMinimo;
        return QProxyStyle::pixelMetric(metrica, opcion, w);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *opcion, SubControl parte,
                         const QWidget *w) const override
    {
        const auto *barra = qstyleoption_cast<const QStyleOptionSlider *>(opcion);
        if (control != CC_ScrollBar || !barra)
            return QProxyStyle::subControlRect(control, opcion, parte, w);
        const QRect r = barra->rect;
        const bool horizontal = barra->orientation == Qt::Horizontal;
        const int largo = horizontal ? r.width() : r.height();
        // Taken in 64 bits so that maximum minus minimum cannot overflow when the range spans most
        // of int.
        const qint64 rango = qint64(barra->maximum) - barra->minimum;
        int tirador = largo;
        // The handle takes the share of the bar that one page is of the whole: a 400-long bar with
        // range 0..600 and pageStep 200 gives 400*200/800 = 100. With no range it fills the bar.
        if (rango > 0)
            tirador = std::clamp(int(largo * qint64(barra->pageStep) / (rango + barra->pageStep)), kTiradorMinimo, largo);
        // The handle's start is the slider position mapped onto the length left once the handle is
        // placed, so the handle never runs past the end.
        const int desde = sliderPositionFromValue(barra->minimum, barra->maximum, barra->sliderPosition, largo - tirador,
                                                  barra->upsideDown);
        // A stretch along the bar's length, spanning its whole thickness.
        const auto tramo = [&](int inicio, int largoDelTramo) {
            return horizontal ? QRect(r.x() + inicio, r.y(), largoDelTramo, r.height())
                              : QRect(r.x(), r.y() + inicio, r.width(), largoDelTramo);
        };
        switch (parte) {
        case SC_ScrollBarSlider:
            return tramo(desde, tirador);
        // The page before the handle, the handle and the page after it together cover the bar's
        // whole length.
        case SC_ScrollBarSubPage:
            return tramo(0, desde);
        case SC_ScrollBarAddPage:
            return tramo(desde + tirador, largo - desde - tirador);
        case SC_ScrollBarGroove:
            return r;
        default:
            return {}; // no arrows
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *opcion, QPainter *pintor,
                            const QWidget *w) const override
    {
        if (control != CC_ScrollBar)
            return QProxyStyle::drawComplexControl(control, opcion, pintor, w);
        // The handle from the same layout subControlRect gives, shrunk by kMargen on every side so
        // it floats inside the bar.
        const QRect tirador =
            subControlRect(control, opcion, SC_ScrollBarSlider, w).adjusted(kMargen, kMargen, -kMargen, -kMargen);
        if (tirador.isEmpty())
            return;
        // Brighter only while the pointer is over the handle itself, not elsewhere on the bar.
        const bool encima = (opcion->state & State_MouseOver) && (opcion->activeSubControls & SC_ScrollBarSlider);
        pintor->save();
        pintor->setRenderHint(QPainter::Antialiasing);
        pintor->setPen(Qt::NoPen);
        pintor->setBrush(colores::conOpacidad(Colores::de().textoTenue, encima ? 0.6 : 0.35));
        pintor->drawRoundedRect(tirador, kRadio, kRadio);
        pintor->restore();
    }
};

} // namespace

// `vista` must not be null. Both bars get the one shared style instance.
void poner(QAbstractScrollArea *vista)
{
    for (QScrollBar *barra : {vista->verticalScrollBar(), vista->horizontalScrollBar()}) {
        barra->setStyle(estiloCompartido<BarraFina>());
        // The connection has the bar as its context, so it ends when the bar is destroyed.
        QObject::connect(&Tema::actual(), &Tema::cambio, barra, qOverload<>(&QWidget::update));
    }
}

} // namespace barras_finas
