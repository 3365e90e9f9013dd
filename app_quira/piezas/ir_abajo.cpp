/*
 * Gives scroll views round floating buttons, each with a separate shadow widget. ConIrAbajo shows
 * its button while the controller's end lies more than kUmbral away. ConIrArriba shows its button
 * once the view is scrolled past half its viewport. Scroll bar signals only schedule a check on a
 * zero-delay timer, so a burst costs one check after layout. Taps go to ir_abajo::desplazar, which
 * eases the bar's value with one named animation per bar.
 */
#include "app_quira/piezas/ir_abajo.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/con_ventana.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/sombra.h"
#include "app_quira/tema/movimiento.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The Caja padding below centres the icon in the circle: 11 on the top and left, and 39 - 16 - 11
// = 12 on the bottom and right.
constexpr int kLado = 39;
constexpr int kIcono = 16;

const Sombra &sombraDelBoton()
{
    static const Sombra s{.color = QColor(0, 0, 0, 71), .desplazamiento = {0, 3.5}, .difuminado = 12.4};
    return s;
}

// The shadow under the button: a piece of its own, so that its room takes no presses.
class SombraRedonda : public QWidget
{
public:
    // The shadow widget is wider than the button, so it lets mouse presses through to whatever
    // lies under it.
    explicit SombraRedonda(QWidget *padre) : QWidget(padre) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    // Rounded up to whole pixels so the widget holds the whole blurred extent; colocar grows the
    // button's rectangle by these margins.
    static QMargins margenes()
    {
        const QMarginsF m = sombra::alcance(sombraDelBoton());
        return QMargins(int(std::ceil(m.left())), int(std::ceil(m.top())), int(std::ceil(m.right())),
                        int(std::ceil(m.bottom())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QMargins m = margenes();
        sombra::pintar(p, QRectF(m.left(), m.top(), kLado, kLado), Esquinas::todas(kLado / 2.0), sombraDelBoton());
    }
};

} // namespace

namespace ir_abajo {

// The round floating button: a circle with an icon, its spoken label, and its shadow.
class BotonRedondo
{
public:
    BotonRedondo(QWidget *sobre, const QString &texto, const QString &icono, std::function<void()> alTocar)
        : sombra_(new SombraRedonda(sobre)),
          pulsable_(new Pulsable(new Caja(Svg::icono(icono, &Colores::textoSegundo, kIcono), &Colores::superficie,
                                          &Colores::borde, kLado / 2.0,
                                          QMargins(11, 11, kLado - kIcono - 11, kLado - kIcono - 11)),
                                 std::move(alTocar), texto, Pulsable::kEnLinea, sobre))
    {
        pulsable_->setFixedSize(kLado, kLado);
        mostrar(false);
    }

    Pulsable *pulsable() const { return pulsable_; }
    bool mostrado() const { return mostrado_; }

    void mostrar(bool si)
    {
        mostrado_ = si;
        sombra_->setVisible(si);
        pulsable_->setVisible(si);
        if (si) {
            // The shadow is raised first, so the button ends up above both the wrapped child and
            // its own shadow.
            sombra_->raise();
            pulsable_->raise();
        }
    }

    // Centred across `area`, `abajo` above its bottom edge.
    void colocar(const QRect &area, qreal abajo)
    {
        const int x = area.left() + (area.width() - kLado) / 2;
        // bottom() + 1 is the edge past the last row. Example: an area 600 high starting at 0 with
        // abajo 13 gives y = 600 - 13 - 39 = 548.
        const int y = area.bottom() + 1 - int(std::lround(abajo)) - kLado;
        pulsable_->move(x, y);
        sombra_->setGeometry(QRect(QPoint(x, y), QSize(kLado, kLado)).marginsAdded(SombraRedonda::margenes()));
    }

private:
    SombraRedonda *sombra_;
    Pulsable *pulsable_;
    bool mostrado_ = false;
};

void desplazar(QAbstractScrollArea *vista, int destino, int ms)
{
    QScrollBar *barra = vista->verticalScrollBar();
    // One movement at a time for each view.
    auto *anterior = barra->findChild<QPropertyAnimation *>(QStringLiteral("quira-desplazamiento"),
                                                            Qt::FindDirectChildrenOnly);
    // Deleting the running animation stops it where it is, so the new one starts from the bar's
    // current value.
    delete anterior;
    if (movimiento::reducido()) {
        barra->setValue(destino);
        return;
    }
    auto *animacion = new QPropertyAnimation(barra, "value", barra);
    animacion->setObjectName(QStringLiteral("quira-desplazamiento"));
    animacion->setDuration(ms);
    animacion->setEasingCurve(QEasingCurve::OutCubic);
    animacion->setStartValue(barra->value());
    animacion->setEndValue(destino);
    // The object name lets the next call find this animation while it runs; DeleteWhenStopped
    // frees it once it is done.
    animacion->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace ir_abajo

namespace {

// Zero margins and spacing make the child fill the wrapper; ConIrAbajo::medir later changes only
// this layout's bottom margin.
void envolver(QWidget *envoltorio, QWidget *hijo)
{
    auto *capa = new QVBoxLayout(envoltorio);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    if (hijo)
        capa->addWidget(hijo);
}

} // namespace

ConIrAbajo::ConIrAbajo(QAbstractScrollArea *controlador, QWidget *hijo, qreal distanciaAbajo,
                       std::function<void()> alTocar, QWidget *parent)
    : QWidget(parent), alTocar_(std::move(alTocar)), distanciaAbajo_(distanciaAbajo)
{
    envolver(this, hijo);
    boton_ = new ir_abajo::BotonRedondo(this, QStringLiteral("Ir al final"), icono::chevronAbajo, [this] { tocar(); });
    setControlador(controlador);
}

ConIrAbajo::~ConIrAbajo()
{
    // The view may be a child that goes after this part of the object.
    setControlador(nullptr);
    // boton_ is not a QObject, so it is deleted by hand; its widgets are children of this widget.
    delete boton_;
}

void ConIrAbajo::setControlador(QAbstractScrollArea *controlador)
{
    // Dropping the old connections first keeps a previous controller's bar from triggering checks.
    for (const auto &c : std::as_const(escuchas_))
        disconnect(c);
    escuchas_.clear();
    controlador_ = controlador;
    if (!controlador_)
        return;
    QScrollBar *barra = controlador_->verticalScrollBar();
    // destroyed also schedules a check: once the QPointer clears, medir finds no bar and hides the
    // button.
    escuchas_ << connect(barra, &QScrollBar::valueChanged, this, &ConIrAbajo::programar)
              << connect(barra, &QScrollBar::rangeChanged, this, &ConIrAbajo::programar)
              << connect(controlador_, &QObject::destroyed, this, &ConIrAbajo::programar);
}

bool ConIrAbajo::mostrado() const
{
    return boton_->mostrado();
}

Pulsable *ConIrAbajo::boton() const
{
    return boton_->pulsable();
}

void ConIrAbajo::programar()
{
    // However many signals arrive in one turn, medir runs once after them.
    if (programada_)
        return;
    programada_ = true;
    QTimer::singleShot(0, this, &ConIrAbajo::medir);
}

void ConIrAbajo::medir()
{
    programada_ = false;
    const QScrollBar *barra = controlador_ ? controlador_->verticalScrollBar() : nullptr;
    // Example: maximum 1000 and value 940 leave 60 > 48, so the button shows; at value 960 the 40
    // left hide it.
    const bool mostrar = barra && barra->maximum() - barra->value() > kUmbral;
    if (mostrar == boton_->mostrado())
        return;
    boton_->mostrar(mostrar);
    // While it shows, the button has a band of its own below the view: it never lies
    // over what can be read or pressed.
    layout()->setContentsMargins(0, 0, 0, mostrar ? int(std::ceil(kLado + 2 * distanciaAbajo_)) : 0);
}

void ConIrAbajo::tocar()
{
    if (alTocar_) {
        alTocar_();
        return;
    }
    if (controlador_)
        ir_abajo::desplazar(controlador_, controlador_->verticalScrollBar()->maximum());
}

void ConIrAbajo::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    boton_->colocar(rect(), distanciaAbajo_);
}

ConIrArriba::ConIrArriba(QAbstractScrollArea *hijo, qreal distanciaAbajo, QWidget *parent)
    : QWidget(parent), hijo_(hijo), distanciaAbajo_(distanciaAbajo)
{
    envolver(this, hijo);
    boton_ = new ir_abajo::BotonRedondo(this, QStringLiteral("Volver al inicio"), icono::chevronArriba,
                                        [this] { tocar(); });
    if (hijo_) {
        const auto aviso = [this] {
            conPosicion_ = true;
            revisar();
        };
        connect(hijo_->verticalScrollBar(), &QScrollBar::valueChanged, this, aviso);
        connect(hijo_->verticalScrollBar(), &QScrollBar::rangeChanged, this, aviso);
    }
    // A page may change its own margins later (a window of another size class).
    if (QWidget *c = contenido())
        c->installEventFilter(this);
    dejarSitio();
}

ConIrArriba::~ConIrArriba()
{
    // The view is a child that goes after this part of the object.
    if (hijo_)
        hijo_->verticalScrollBar()->disconnect(this);
    if (QWidget *c = contenido())
        c->removeEventFilter(this);
    delete boton_;
}

QWidget *ConIrArriba::contenido() const
{
    const auto *area = qobject_cast<const QScrollArea *>(hijo_.data());
    return area ? area->widget() : nullptr;
}

void ConIrArriba::dejarSitio()
{
    QWidget *c = contenido();
    if (!c || !c->layout())
        return;
    // Example: distanciaAbajo 13 with no safe-area inset gives a band of 26 + 39 = 65; a layout
    // bottom margin of 73 already covers it, so falta is 0.
    const int banda = int(std::ceil(2 * distanciaAbajo_ + kLado + ConVentana::zonaSegura(this).bottom()));
    const int falta = std::max(0, banda - c->layout()->contentsMargins().bottom());
    QMargins margenes = c->contentsMargins();
    // When the margin already matches, nothing is set, so the LayoutRequest that follows a change
    // ends on the next pass.
    if (margenes.bottom() == falta)
        return;
    margenes.setBottom(falta);
    c->setContentsMargins(margenes);
}

bool ConIrArriba::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::LayoutRequest && objeto == contenido())
        dejarSitio();
    return QWidget::eventFilter(objeto, evento);
}

bool ConIrArriba::mostrado() const
{
    return boton_->mostrado();
}

Pulsable *ConIrArriba::boton() const
{
    return boton_->pulsable();
}

bool ConIrArriba::debeMostrarse() const
{
    // Example: a viewport 400 high shows the button once the value passes 200.
    return conPosicion_ && hijo_ && hijo_->verticalScrollBar()->value() > hijo_->viewport()->height() / 2.0;
}

void ConIrArriba::revisar()
{
    // The timer recomputes the state, because the state may change back before the timer fires.
    if (debeMostrarse() == boton_->mostrado() || programada_)
        return;
    programada_ = true;
    QTimer::singleShot(0, this, [this] {
        programada_ = false;
        const bool mostrar = debeMostrarse();
        if (mostrar != boton_->mostrado())
            boton_->mostrar(mostrar);
    });
}

void ConIrArriba::tocar()
{
    if (conPosicion_ && hijo_ && hijo_->verticalScrollBar()->value() > 0)
        ir_abajo::desplazar(hijo_, 0);
}

void ConIrArriba::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    boton_->colocar(rect(), distanciaAbajo_ + ConVentana::zonaSegura(this).bottom());
    dejarSitio(); // the safe area may have changed with the window
}
