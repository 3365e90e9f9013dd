/*
 * Sorts a window's size into phone and tablet layouts and breakpoints, and calls back when the
 * window a widget sits in is resized or replaced. Every widget query measures the widget's
 * top-level window, not the widget itself. A null widget gives an empty size.
 */
#include "app_quira/tema/tamano.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace tamano {

namespace {

QSizeF ventanaDe(const QWidget *w)
{
    return w ? QSizeF(w->window()->size()) : QSizeF();
}

// Watches the widget for a change of window and its window for resizes. A page is
// often built apart and put in the window later, which only its top widget hears
// of: showing the widget checks the window again.
class Seguidor : public QObject
{
public:
    // As the widget's child, the watcher is destroyed with the widget. seguir starts watching the
    // current window at once.
    Seguidor(QWidget *w, std::function<void()> hacer) : QObject(w), w_(w), hacer_(std::move(hacer))
    {
        w->installEventFilter(this);
        seguir();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A reparent or show may put the widget in another window, so the window is looked up
        // again and the callback runs even when nothing moved.
        if (objeto == w_ && (evento->type() == QEvent::ParentChange || evento->type() == QEvent::Show)) {
            seguir();
            hacer_();
        } else if (objeto == ventana_ && evento->type() == QEvent::Resize) {
            hacer_();
        }
        // Returns false so every event still reaches its target.
        return false;
    }

private:
    void seguir()
    {
        QWidget *ventana = w_->window();
        if (ventana == ventana_)
            return;
        // When the widget is its own window, its own filter serves both roles and is never
        // removed.
        if (ventana_ && ventana_ != w_)
            ventana_->removeEventFilter(this);
        ventana_ = ventana;
        if (ventana_ != w_)
            ventana_->installEventFilter(this);
    }

    QWidget *w_;
    QPointer<QWidget> ventana_;
    std::function<void()> hacer_;
};

} // namespace

Tamano de(const QSizeF &v)
{
    // A shortest side below kLadoCorto means phone in either orientation. Otherwise a square
    // window counts as vertical.
    if (std::min(v.width(), v.height()) < kLadoCorto)
        return Tamano::telefono;
    return v.width() > v.height() ? Tamano::ipadHorizontal : Tamano::ipadVertical;
}

Tamano de(const QWidget *w) { return de(ventanaDe(w)); }

bool esTableta(const QSizeF &v) { return v.width() >= kTableta; }
bool esTableta(const QWidget *w) { return esTableta(ventanaDe(w)); }

bool esAncha(const QSizeF &v) { return v.width() >= kAncha; }
bool esAncha(const QWidget *w) { return esAncha(ventanaDe(w)); }

int margenLateral(const QSizeF &v) { return de(v) == Tamano::telefono ? 16 : 26; }
int margenLateral(const QWidget *w) { return margenLateral(ventanaDe(w)); }

QString texto(Tamano t)
{
    switch (t) {
    case Tamano::telefono:
        return QStringLiteral("Tamano.telefono");
    case Tamano::ipadVertical:
        return QStringLiteral("Tamano.ipadVertical");
    case Tamano::ipadHorizontal:
        return QStringLiteral("Tamano.ipadHorizontal");
    }
    return {};
}

void alCambiarLaVentana(QWidget *w, std::function<void()> hacer)
{
    new Seguidor(w, std::move(hacer));
}

} // namespace tamano
