#pragma once

#include <QRectF>
#include <QWidget>
#include <Qt>

class QPainter;

// The ring that shows which control holds the keyboard focus, alike on every control.
namespace anillo_de_foco {

// Whether a focus that came this way shows the ring: from the keyboard, or given back
// where the keyboard left it; not from a click, a popup or the window coming back.
bool seMuestra(Qt::FocusReason razon);

// Draws the ring along the inside of `r`.
void pintar(QPainter &pintor, const QRectF &r, qreal radio = 8);

} // namespace anillo_de_foco

// The ring drawn over the whole of `control`, above whatever it holds (a text, its
// view's children), while a focus that shows the ring is on it. The control's child;
// it takes no press and no focus.
class AnilloDeFoco : public QWidget
{
public:
    explicit AnilloDeFoco(QWidget *control);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

protected:
    void paintEvent(QPaintEvent *evento) override;
};
