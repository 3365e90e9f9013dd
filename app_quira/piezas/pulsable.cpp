/*
 * A tappable widget that shrinks its content while pressed, through a graphics effect animated
 * over 120 ms unless reduced motion is on, and runs its action on a left release inside it or on
 * Space, Return, Enter or Select. An accessibility factory, installed at the first construction,
 * gives Pulsable its own interface with role, name, disabled, expanded and checked states and a
 * press action. The setters announce state changes to screen readers only when accessibility is
 * active. While an action runs, a global pointer names the running piece, restored afterwards so
 * nested taps unwind.
 */
#include "app_quira/piezas/pulsable.h"

#include "app_quira/piezas/anillo_de_foco.h"
#include "app_quira/tema/movimiento.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Scale while pressed; the content is drawn at 1 otherwise.
constexpr qreal kEscalaPulsado = 0.98;
constexpr int kCambioMs = 120;

// A button named by its spoken label, or by the texts inside it.
class PulsableAccesible : public QAccessibleWidget
{
public:
    explicit PulsableAccesible(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    // The role is read from the widget on each query, so setRol changes what readers hear.
    QAccessible::Role role() const override { return static_cast<const Pulsable *>(widget())->rol(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const auto *p = static_cast<const Pulsable *>(widget());
            // An explicit label wins; without one, the visible static texts inside name the
            // button.
            return p->etiqueta().isEmpty() ? p->textosDentro() : p->etiqueta();
        }
        return QAccessibleWidget::text(t);
    }

    // Without an action it does nothing: it says so. An item of a set of choices
    // (a bar's tab) tells whether it is the current one.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto *p = static_cast<const Pulsable *>(widget());
        // No action means disabled to readers, while the widget itself stays enabled.
        if (!p->onTap())
            s.disabled = true;
        // Expandable and checkable are reported only when the optional holds a value; none leaves
        // those states off.
        if (p->desplegado()) {
            s.expandable = true;
            s.expanded = *p->desplegado();
            s.collapsed = !*p->desplegado();
        }
        if (p->marcado()) {
            s.checkable = true;
            s.checked = *p->marcado();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        // The press action comes before the inherited ones.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &accion) override
    {
        // The press goes through tocar, so enCurso is set as with a click or a key.
        if (accion == pressAction())
            static_cast<Pulsable *>(widget())->tocar();
        else
            QAccessibleWidget::doAction(accion);
    }
};

QAccessibleInterface *accesible(const QString &clase, QObject *objeto)
{
    // Only the class name Pulsable gets this interface; returning null leaves the object to Qt's
    // other factories and built-in interfaces.
    if (clase == QLatin1String("Pulsable") && objeto && objeto->isWidgetType())
        return new PulsableAccesible(static_cast<QWidget *>(objeto));
    return nullptr;
}

void juntarTextos(const QWidget *w, QStringList &textos)
{
    // Walks the children depth-first in child order; a hidden child or a nested Pulsable is
    // skipped with its whole subtree.
    for (QObject *o : w->children()) {
        auto *hijo = qobject_cast<QWidget *>(o);
        if (!hijo || hijo->isHidden() || qobject_cast<Pulsable *>(hijo))
            continue; // a button inside is a button of its own
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(hijo);
        if (i && i->role() == QAccessible::StaticText) {
            const QString texto = i->text(QAccessible::Name).simplified();
            if (!texto.isEmpty())
                textos.append(texto);
        }
        // Descends into every visible child, not only static texts, so texts deep inside layouts
        // count too.
        juntarTextos(hijo, textos);
    }
}

} // namespace

// Draws the piece and its children at the current scale about its centre.
class Pulsable::Efecto : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;

    qreal escala = 1;

protected:
    // The source is drawn as one pixmap scaled about its bounding rectangle's centre, so the
    // content shrinks in place rather than toward its top-left corner.
    void draw(QPainter *pintor) override
    {
        QPoint origen;
        // NoPad makes the pixmap cover just the source; `origen` receives where to draw it.
        const QPixmap imagen = sourcePixmap(Qt::LogicalCoordinates, &origen, QGraphicsEffect::NoPad);
        const QPointF centro = sourceBoundingRect(Qt::LogicalCoordinates).center();
        pintor->save();
        pintor->setRenderHint(QPainter::SmoothPixmapTransform);
        pintor->translate(centro);
        pintor->scale(escala, escala);
        pintor->translate(-centro);
        pintor->drawPixmap(origen, imagen);
        pintor->restore();
    }
};

Pulsable::Pulsable(QWidget *child, std::function<void()> onTap, const QString &etiqueta, int altoMinimo,
                   QWidget *parent)
    : QWidget(parent), child_(child), altoMinimo_(altoMinimo), efecto_(new Efecto(this)), anillo_(new AnilloDeFoco(this)),
      animacion_(new QVariantAnimation(this))
{
    // A function-local static, so the factory is installed once per process, at the first Pulsable
    // built.
    static const bool instalado = (QAccessible::installFactory(accesible), true);
    Q_UNUSED(instalado);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    if (child_)
        capa->addWidget(child_);
    setMinimumHeight(altoMinimo_);

    // The effect starts off so a piece at rest paints directly; ponerEscala turns it on only away
    // from scale 1.
    efecto_->setEnabled(false);
    setGraphicsEffect(efecto_);
    animacion_->setDuration(kCambioMs);
    // Each step of the animation applies its scale, from the current one toward 1 or 0.98.
    connect(animacion_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { ponerEscala(v.toReal()); });

    setEtiqueta(etiqueta);
    setOnTap(std::move(onTap));
}

Pulsable::~Pulsable() = default;

void Pulsable::setOnTap(std::function<void()> onTap)
{
    const bool antes = bool(onTap_);
    onTap_ = std::move(onTap);
    // Only a piece with an action is reached with Tab; one without gets no focus at all.
    setFocusPolicy(onTap_ ? Qt::TabFocus : Qt::NoFocus);
    // The disabled state is announced only when having an action actually flips and a reader is
    // listening.
    if (antes != bool(onTap_) && QAccessible::isActive()) {
        QAccessible::State cambio;
        cambio.disabled = true;
        QAccessibleStateChangeEvent evento(this, cambio);
        QAccessible::updateAccessibility(&evento);
    }
}

void Pulsable::setDesplegado(std::optional<bool> desplegado)
{
    if (desplegado == desplegado_)
        return;
    desplegado_ = desplegado;
    if (!QAccessible::isActive())
        return;
    QAccessible::State cambio;
    // The flags mark which states changed; readers read the new values back through state().
    cambio.expanded = true;
    cambio.collapsed = true;
    QAccessibleStateChangeEvent evento(this, cambio);
    QAccessible::updateAccessibility(&evento);
}

void Pulsable::setMarcado(std::optional<bool> marcado)
{
    if (marcado == marcado_)
        return;
    marcado_ = marcado;
    if (!QAccessible::isActive())
        return;
    QAccessible::State cambio;
    cambio.checked = true;
    QAccessibleStateChangeEvent evento(this, cambio);
    QAccessible::updateAccessibility(&evento);
}

void Pulsable::setEtiqueta(const QString &etiqueta)
{
    etiqueta_ = etiqueta;
    setAccessibleName(etiqueta_);
}

namespace {
// A QPointer, so it turns null if the piece is deleted during its own action.
QPointer<Pulsable> enCurso_;
} // namespace

void Pulsable::tocar()
{
    if (onTap_) {
        // The action may replace this piece's action or close what holds it.
        const auto accion = onTap_;
        const QPointer<Pulsable> antes = std::exchange(enCurso_, this);
        accion();
        // Touches only the global, not this piece, which the action may have deleted.
        enCurso_ = antes;
    }
}

Pulsable *Pulsable::enCurso()
{
    return enCurso_;
}

bool Pulsable::muestraElAnillo() const
{
    return !anillo_->isHidden();
}

void Pulsable::ponerChild(QWidget *child)
{
    // Only for a piece built without a child; the child goes into the vertical layout the
    // constructor made.
    Q_ASSERT(!child_);
    child_ = child;
    layout()->addWidget(child_);
}

QString Pulsable::textosDentro() const
{
    QStringList textos;
    juntarTextos(this, textos);
    return textos.join(QLatin1Char(' '));
}

void Pulsable::mousePressEvent(QMouseEvent *evento)
{
    // Other buttons go to the base handler and never start a press.
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    setPulsado(true);
    // Accepting the press makes this widget receive the moves and the release that follow, even
    // outside its rectangle.
    evento->accept();
}

void Pulsable::mouseMoveEvent(QMouseEvent *evento)
{
    // A press dragged off the piece is no longer a tap.
    if (pulsado_ && !rect().contains(evento->position().toPoint()))
        setPulsado(false);
    evento->accept();
}

void Pulsable::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(evento);
        return;
    }
    evento->accept();
    // A tap needs the press still under way and the release inside; a press cancelled by dragging
    // off is not restarted by dragging back, since moves only ever clear it.
    const bool tap = pulsado_ && rect().contains(evento->position().toPoint());
    setPulsado(false);
    if (tap)
        tocar(); // last: the action may close what holds this piece
}

void Pulsable::keyPressEvent(QKeyEvent *evento)
{
    const int tecla = evento->key();
    // Auto-repeat is ignored, so holding a key taps once; without an action the keys go to the
    // base handler.
    if (onTap_ && !evento->isAutoRepeat()
        && (tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Select)) {
        evento->accept();
        tocar();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void Pulsable::changeEvent(QEvent *evento)
{
    // Disabling in the middle of a press drops it, so the content returns to full size and the
    // release does nothing.
    if (evento->type() == QEvent::EnabledChange && !isEnabled())
        setPulsado(false);
    QWidget::changeEvent(evento);
}

void Pulsable::setPulsado(bool pulsado)
{
    if (pulsado == pulsado_)
        return;
    pulsado_ = pulsado;
    const qreal destino = pulsado_ ? kEscalaPulsado : 1.0;
    animacion_->stop();
    // With reduced motion the scale jumps; otherwise it moves from the current scale, possibly
    // midway, so a quick release reverses smoothly.
    if (movimiento::reducido()) {
        ponerEscala(destino);
    } else {
        animacion_->setStartValue(escala_);
        animacion_->setEndValue(destino);
        animacion_->start();
    }
    // Emitted once per real change, after the scale has started moving.
    emit pulsadoCambio(pulsado_);
}

void Pulsable::ponerEscala(qreal escala)
{
    escala_ = escala;
    efecto_->escala = escala;
    // The effect is off at exactly 1, where the animation ends, so a piece at rest is not drawn
    // through a pixmap.
    efecto_->setEnabled(escala != 1.0);
    efecto_->update();
}
