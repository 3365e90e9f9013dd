#include "app_quira/pantallas/ficha/diferida.h"

#include "app_quira/piezas/columna.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <limits>

namespace ficha {

namespace {

QScrollArea *vistaDe(const QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *vista = qobject_cast<QScrollArea *>(p))
            return vista;
    return nullptr;
}

} // namespace

Diferida::Diferida(Hacer hacer, Estimar estimar, QWidget *parent)
    : QWidget(parent), hacer_(std::move(hacer)), estimar_(std::move(estimar))
{
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Fixed);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

int Diferida::altoDeTexto(qsizetype caracteres, qreal tamano, qreal alto, int ancho)
{
    // Manrope's letters are about half as wide as its size, on average.
    const qreal porLinea = std::max(1.0, ancho / (tamano * 0.52));
    return int(std::ceil(std::max<qreal>(1, std::ceil(caracteres / porLinea)) * tamano * alto));
}

QSize Diferida::sizeHint() const
{
    if (hecha_)
        return QWidget::sizeHint();
    return {0, estimar_(std::max(width(), 300))};
}

int Diferida::heightForWidth(int ancho) const
{
    if (hecha_)
        return QWidget::heightForWidth(ancho);
    return estimar_(ancho);
}

void Diferida::hacer()
{
    if (hecha_)
        return;
    hecha_ = true;
    QWidget *pieza = hacer_();
    hacer_ = {};
    estimar_ = {};
    setSizePolicy(pieza->sizePolicy());
    // A layout that keeps the piece's heights by width: the record's stack asks each
    // card its least height at every change, by turns at two widths, and a box layout
    // keeps one and would measure the whole card again at each turn.
    new Columna(pieza, std::numeric_limits<qreal>::infinity(), this);
    updateGeometry();
}

void Diferida::seguirLaVista()
{
    if (siguiendo_)
        return;
    QScrollArea *vista = vistaDe(this);
    if (!vista)
        return;
    siguiendo_ = true;
    // Anything above that changes height changes the range; scrolling, the value.
    connect(vista->verticalScrollBar(), &QScrollBar::valueChanged, this, &Diferida::programar);
    connect(vista->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Diferida::programar);
}

void Diferida::programar()
{
    if (hecha_ || programada_)
        return;
    programada_ = true;
    QTimer::singleShot(0, this, &Diferida::revisar);
}

void Diferida::revisar()
{
    programada_ = false;
    if (hecha_ || !isVisible())
        return;
    QScrollArea *vista = vistaDe(this);
    if (!vista) {
        hacer();
        return;
    }
    const QWidget *ventana = vista->viewport();
    const int alto = ventana->height();
    const QRect aqui(mapTo(ventana, QPoint(0, 0)), size());
    if (aqui.bottom() >= -alto / 2 && aqui.top() <= alto + alto / 2) {
        hacer();
        disconnect(vista->verticalScrollBar(), nullptr, this, nullptr);
    }
}

void Diferida::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    seguirLaVista();
    programar();
}

void Diferida::moveEvent(QMoveEvent *evento)
{
    QWidget::moveEvent(evento);
    programar();
}

void Diferida::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    programar();
}

} // namespace ficha
