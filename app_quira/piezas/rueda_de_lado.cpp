#include "app_quira/piezas/rueda_de_lado.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QList>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace rueda_de_lado {

namespace {

// Takes the wheel before the row, its viewport and its bars do: left to Qt, a bar
// across moves sideways on an upright turn, and the view steps a page with Shift.
class Rueda : public QObject
{
public:
    explicit Rueda(QAbstractScrollArea *fila) : QObject(fila), fila_(fila)
    {
        const QList<QWidget *> partes{fila, fila->viewport(), fila->horizontalScrollBar(), fila->verticalScrollBar()};
        for (QWidget *w : partes)
            w->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::Wheel || aLaBarra_)
            return false;
        auto *rueda = static_cast<QWheelEvent *>(evento);
        QScrollBar *barra = fila_->horizontalScrollBar();
        const QPoint angulo = rueda->angleDelta();
        const QPoint cuanto = angulo.isNull() ? rueda->pixelDelta() : angulo;
        const bool deLado = std::abs(cuanto.x()) > std::abs(cuanto.y());
        if ((!deLado && !(rueda->modifiers() & Qt::ShiftModifier)) || barra->maximum() <= barra->minimum()) {
            // The page's: left untaken, it goes up to the nearest view that scrolls.
            rueda->ignore();
            return true;
        }
        // The row's, an upright turn with Shift taken as a sideways one.
        const auto aLoLargo = [deLado](QPoint p) { return QPoint(deLado ? p.x() : p.y(), 0); };
        QWheelEvent deLaFila(rueda->position(), rueda->globalPosition(), aLoLargo(rueda->pixelDelta()), aLoLargo(angulo),
                             rueda->buttons(), rueda->modifiers() & ~Qt::ShiftModifier, rueda->phase(),
                             rueda->inverted(), rueda->source(), rueda->pointingDevice());
        aLaBarra_ = true;
        QCoreApplication::sendEvent(barra, &deLaFila);
        aLaBarra_ = false;
        rueda->accept();
        return true;
    }

private:
    QAbstractScrollArea *fila_;
    bool aLaBarra_ = false; // the row's own turn, on its way to the bar
};

} // namespace

void poner(QAbstractScrollArea *fila)
{
    new Rueda(fila);
}

} // namespace rueda_de_lado
