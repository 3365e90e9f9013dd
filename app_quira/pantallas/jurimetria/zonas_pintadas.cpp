/*
 * Turns a painted widget into a row of zones that behave like buttons for the mouse, the keyboard
 * and screen readers, with subclasses supplying the zones' count, rectangles, labels and actions.
 * A left press marks a zone pressed, dragging off clears it, and releasing on the same active zone
 * calls tocarZona. Tab and Shift+Tab step the focused zone through the active zones before leaving
 * the widget, and Space, Return, Enter or Select taps it. A factory installed by the first
 * constructor shows each widget as a group whose children are per-zone button interfaces, made on
 * demand and dropped by zonasCambiaron. Around each focus change, a temporary update handler drops
 * Qt's focus event for the whole widget, so readers hear only the zone's.
 */
#include "app_quira/pantallas/jurimetria/zonas_pintadas.h"

#include "app_quira/piezas/anillo_de_foco.h"
#include "app_quira/tema/colores.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

namespace {

// One zone, as a button.
class ZonaAccesible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // The widget is held through a QPointer, so once it is destroyed isValid turns false instead
    // of the interface reading a dangling pointer.
    ZonaAccesible(ZonasPintadas *w, qsizetype i) : w_(w), i_(i) {}

    // Valid only while the widget lives and the index is still below its zone count; every query
    // below starts from this check.
    bool isValid() const override { return w_ && i_ < w_->cuantasZonas(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return w_ ? w_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return w_ ? QAccessible::queryAccessibleInterface(w_) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return w_->etiquetaDeZona(i_);
        if (t == QAccessible::Description)
            return w_->descripcionDeZona(i_);
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = w_->zona(i_);
        return QRect(w_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = w_->zonaActiva(i_);
        s.disabled = !w_->zonaActiva(i_);
        // Needs both the widget's keyboard focus and this zone being its focused one, since
        // enfocada_ is kept while the focus is elsewhere.
        s.focused = w_->hasFocus() && w_->zonaEnfocada() == i_;
        s.pressed = w_->zonaPulsada() == i_;
        s.invisible = !w_->isVisible();
        // A zone scrolled out of a scroll area no longer meets the visible region and is reported
        // offscreen.
        s.offscreen = !w_->visibleRegion().intersects(w_->zona(i_));
        // Only zones for which zonaDesplegada gives a value are reported as expandable.
        if (const std::optional<bool> desplegada = w_->zonaDesplegada(i_)) {
            s.expandable = true;
            s.expanded = *desplegada;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Only the action interface is offered; it is how a reader's press reaches tocarZona.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return isValid() && w_->zonaActiva(i_) ? QStringList {pressAction()} : QStringList();
    }
    void doAction(const QString &accion) override
    {
        if (accion == pressAction() && isValid() && w_->zonaActiva(i_))
            w_->tocarZona(i_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<ZonasPintadas> w_;
    qsizetype i_;
};

} // namespace

// The widget as a group whose children are its zones, made as a reader asks for them.
class ZonasAccesibles : public QAccessibleWidget
{
public:
    explicit ZonasAccesibles(QWidget *w) : QAccessibleWidget(w, QAccessible::Grouping) {}
    ~ZonasAccesibles() override { olvidar(); }

    ZonasPintadas *zonas() const { return static_cast<ZonasPintadas *>(widget()); }

    int childCount() const override { return int(zonas()->cuantasZonas()); }

    QAccessibleInterface *child(int i) const override
    {
        if (i < 0 || i >= childCount())
            return nullptr;
        // Interfaces are cached by index, so repeated queries for the same zone give the same
        // registered object; the cache stores ids, since registration leaves the object to
        // QAccessible.
        if (const auto it = hijos_.constFind(i); it != hijos_.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto *h = new ZonaAccesible(zonas(), i);
        hijos_.insert(i, QAccessible::registerAccessibleInterface(h));
        return h;
    }

    // A linear search over the cached children only; an interface never handed out yields -1.
    int indexOfChild(const QAccessibleInterface *hijo) const override
    {
        for (auto it = hijos_.constBegin(); it != hijos_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(*it) == hijo)
                return it.key();
        return -1;
    }

    QAccessibleInterface *focusChild() const override
    {
        const std::optional<qsizetype> i = zonas()->zonaEnfocada();
        return i && zonas()->hasFocus() ? child(int(*i)) : nullptr;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Readers give global coordinates, so they are mapped into the widget before asking which
        // zone lies there.
        const std::optional<qsizetype> i = zonas()->zonaEn(zonas()->mapFromGlobal(QPoint(x, y)));
        return i ? child(int(*i)) : nullptr;
    }

    // The zones were renumbered: their interfaces are made anew.
    void olvidar()
    {
        // Deleting through QAccessible drops each registration; with the cache emptied, child()
        // builds new interfaces at the new indices.
        for (const QAccessible::Id id : std::as_const(hijos_))
            QAccessible::deleteAccessibleInterface(id);
        hijos_.clear();
    }

private:
    mutable QHash<int, QAccessible::Id> hijos_;
};

namespace {

// Returns nothing for any object that is not a ZonasPintadas.
QAccessibleInterface *accesible(const QString &, QObject *objeto)
{
    if (auto *w = qobject_cast<ZonasPintadas *>(objeto))
        return new ZonasAccesibles(w);
    return nullptr;
}

// Qt tells screen readers of a widget's own focus right after the widget takes it, and
// again when the focus is taken from it without a new one (a page that opens): of
// these widgets, an unnamed whole, a "panel" heard before or after the zone. The zones
// tell their own focus, so from a focus-in or focus-out of one of them until Qt tells
// of a focus next, its telling of the whole is dropped; the rest goes on as it came.
namespace callar_el_conjunto {

// State shared by the three functions below: the widget whose own focus event is awaited, the
// handler to restore, and whether ours is in place.
QPointer<ZonasPintadas> esperado;
QAccessible::UpdateHandler anterior = nullptr;
bool instalado = false;

void soltar()
{
    // Restores the saved handler only while ours is installed, so calling this twice, as the
    // queued call may, does nothing harmful.
    if (instalado)
        QAccessible::installUpdateHandler(anterior);
    instalado = false;
    esperado = nullptr;
}

void atender(QAccessibleEvent *evento)
{
    const QPointer<ZonasPintadas> zonas = esperado;
    // Removes itself first, so the forwarding call below reaches the previous handler and not this
    // one again.
    soltar();
    // Qt's telling of a widget's focus, not of a zone's.
    const bool deUnWidget = evento->type() == QAccessible::Focus && evento->child() < 0;
    if (deUnWidget && zonas && evento->object() == zonas)
        return;
    QAccessible::updateAccessibility(evento); // through what was there before
    // After forwarding any event other than a widget's focus, it reinstalls itself while the
    // widget lives, so the wait lasts until the next widget-level focus event, which it drops only
    // when it belongs to this widget.
    if (!deUnWidget && zonas) { // still to come
        esperado = zonas;
        anterior = QAccessible::installUpdateHandler(&atender);
        instalado = true;
    }
}

void esperar(ZonasPintadas *zonas)
{
    if (!QAccessible::isActive())
        return;
    esperado = zonas;
    // A second call while already waiting only changes the widget, keeping the saved handler as
    // the real previous one rather than this one.
    if (!instalado) {
        anterior = QAccessible::installUpdateHandler(&atender);
        instalado = true;
    }
    // Qt tells it within the same change of focus; should it not, the next turn lets go.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &soltar, Qt::QueuedConnection);
}

} // namespace callar_el_conjunto

} // namespace

ZonasPintadas::ZonasPintadas(QWidget *parent) : QWidget(parent)
{
    // The static initializer runs the installation only the first time any ZonasPintadas is built.
    static const bool instalado = (QAccessible::installFactory(accesible), true);
    Q_UNUSED(instalado);
}

ZonasPintadas::~ZonasPintadas() = default;

// Shifts the focused and pressed indices after zones from `desde` were inserted (positive
// corrimiento) or removed (negative). With desde 3 and corrimiento -2, zones 3 and 4 lose their
// state, 5 becomes 3, 6 becomes 4, and 1 is untouched.
void ZonasPintadas::zonasCambiaron(qsizetype desde, qsizetype corrimiento)
{
    const auto correr = [&](std::optional<qsizetype> &i) {
        if (!i || *i < desde)
            return;
        if (corrimiento < 0 && *i < desde - corrimiento)
            i.reset();
        else
            *i += corrimiento;
        // An index that now falls past the end or on an inactive zone is dropped too.
        if (i && (*i >= cuantasZonas() || !zonaActiva(*i)))
            i.reset();
    };
    const bool conFoco = enfocada_.has_value();
    correr(enfocada_);
    correr(pulsada_);
    // A zone with the focus taken out leaves it to the one before.
    if (conFoco && !enfocada_)
        enfocada_ = activa(std::min(desde, cuantasZonas()) - 1, -1);
    // With no active zone before the removed ones, the focus goes to the first active zone, and
    // stays empty if none is active.
    if (!enfocada_ && conFoco)
        enfocada_ = activa(0, 1);
    bool conAccion = false;
    // The widget takes Tab focus only while at least one zone is active; otherwise Tab skips it.
    for (qsizetype i = 0; i < cuantasZonas() && !conAccion; ++i)
        conAccion = zonaActiva(i);
    setFocusPolicy(conAccion ? Qt::TabFocus : Qt::NoFocus);
    if (QAccessible::isActive()) {
        // The cast is checked, since the widget's interface may not be a ZonasAccesibles.
        if (auto *a = dynamic_cast<ZonasAccesibles *>(QAccessible::queryAccessibleInterface(this)))
            a->olvidar();
        QAccessibleEvent evento(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&evento);
        // The focused zone is a new object to a screen reader now.
        anunciarFoco();
    }
}

void ZonasPintadas::avisarEstado(qsizetype i, QAccessible::State cambio)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleStateChangeEvent evento(this, cambio);
    evento.setChild(int(i));
    QAccessible::updateAccessibility(&evento);
}

// The ring shows only while the widget has focus and the focus came in a way that shows it
// (anillo_).
void ZonasPintadas::pintarAnillo(QPainter &pintor) const
{
    if (!enfocada_ || !anillo_ || !hasFocus())
        return;
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Colores::de().acento, 2));
    pintor.setBrush(Qt::NoBrush);
    // Around the zone's sides, within its height and within the widget.
    const QRectF r = QRectF(zona(*enfocada_)).adjusted(-3, 1, 3, -1).intersected(QRectF(rect()).adjusted(1, 1, -1, -1));
    pintor.drawRoundedRect(r, 8, 8);
    pintor.restore();
}

void ZonasPintadas::pulsadaCambio(std::optional<qsizetype> antes)
{
    // The old zone is checked against the count, as zones may have been removed since it was
    // pressed.
    if (antes && *antes < cuantasZonas())
        update(zona(*antes));
    if (pulsada_)
        update(zona(*pulsada_));
}

void ZonasPintadas::ponerPulsada(std::optional<qsizetype> i)
{
    if (i == pulsada_)
        return;
    const std::optional<qsizetype> antes = pulsada_;
    pulsada_ = i;
    pulsadaCambio(antes);
}

void ZonasPintadas::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(evento);
        return;
    }
    const std::optional<qsizetype> i = zonaEn(evento->position().toPoint());
    // A press outside every zone is ignored so that it reaches the parent.
    if (!i) {
        evento->ignore();
        return;
    }
    evento->accept();
    ponerPulsada(i);
}

void ZonasPintadas::mouseMoveEvent(QMouseEvent *evento)
{
    // A press dragged off its zone is no longer a tap.
    if (pulsada_ && !zona(*pulsada_).contains(evento->position().toPoint()))
        ponerPulsada(std::nullopt);
    evento->accept();
}

void ZonasPintadas::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(evento);
        return;
    }
    evento->accept();
    const std::optional<qsizetype> i = pulsada_;
    ponerPulsada(std::nullopt);
    // A tap needs the release inside the same zone that was pressed, and that zone still active.
    if (i && zona(*i).contains(evento->position().toPoint()) && zonaActiva(*i))
        tocarZona(*i); // last: the action may replace what this widget shows
}

void ZonasPintadas::keyPressEvent(QKeyEvent *evento)
{
    const int tecla = evento->key();
    // Auto-repeat is excluded so that a held key taps only once.
    if (enfocada_ && !evento->isAutoRepeat()
        && (tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Select)) {
        evento->accept();
        tocarZona(*enfocada_);
        return;
    }
    QWidget::keyPressEvent(evento);
}

// Walks from `desde` by `paso` (+1 or -1) to the first active zone, stopping at either end;
// `desde` -1 or past the count finds none at once.
std::optional<qsizetype> ZonasPintadas::activa(qsizetype desde, int paso) const
{
    for (qsizetype i = desde; i >= 0 && i < cuantasZonas(); i += paso)
        if (zonaActiva(i))
            return i;
    return std::nullopt;
}

void ZonasPintadas::focusInEvent(QFocusEvent *evento)
{
    const Qt::FocusReason r = evento->reason();
    std::optional<qsizetype> i = enfocada_;
    // Entering with Shift+Tab picks the last active zone, with Tab or with no earlier zone the
    // first; any other reason, such as a click, keeps the zone focused before.
    if (r == Qt::BacktabFocusReason)
        i = activa(cuantasZonas() - 1, -1);
    else if (r == Qt::TabFocusReason || !i)
        i = activa(0, 1);
    enfocar(i, anillo_de_foco::seMuestra(r)); // tells the zone
    callar_el_conjunto::esperar(this);
    QWidget::focusInEvent(evento);
}

void ZonasPintadas::focusOutEvent(QFocusEvent *evento)
{
    callar_el_conjunto::esperar(this);
    // The 4-pixel margin covers the ring, drawn 3 pixels beyond the zone's sides with a 2-pixel
    // pen.
    if (enfocada_)
        update(zona(*enfocada_).adjusted(-4, -4, 4, 4));
    anillo_ = false;
    QWidget::focusOutEvent(evento);
}

bool ZonasPintadas::focusNextPrevChild(bool siguiente)
{
    // Tab moves between active zones inside the widget; past the first or last one, QWidget moves
    // the focus out.
    if (hasFocus() && enfocada_)
        if (const std::optional<qsizetype> i = activa(*enfocada_ + (siguiente ? 1 : -1), siguiente ? 1 : -1)) {
            enfocar(i, true);
            return true;
        }
    return QWidget::focusNextPrevChild(siguiente);
}

QVariant ZonasPintadas::inputMethodQuery(Qt::InputMethodQuery consulta) const
{
    // Where the focus is, for a scroll area that brings it into view.
    if (consulta == Qt::ImCursorRectangle && enfocada_)
        return zona(*enfocada_);
    return QWidget::inputMethodQuery(consulta);
}

void ZonasPintadas::enfocar(std::optional<qsizetype> i, bool conAnillo)
{
    // Repaints the old ring area first, only while that zone still exists.
    if (enfocada_ && *enfocada_ < cuantasZonas())
        update(zona(*enfocada_).adjusted(-4, -4, 4, 4));
    enfocada_ = i;
    anillo_ = conAnillo;
    if (!enfocada_)
        return;
    const QRect r = zona(*enfocada_);
    update(r.adjusted(-4, -4, 4, 4));
    mostrarEnLaVista(r);
    anunciarFoco();
}

void ZonasPintadas::anunciarFoco()
{
    // Announces nothing unless a reader is active, the widget has focus and the focused zone is
    // still in range.
    if (!QAccessible::isActive() || !hasFocus() || !enfocada_ || *enfocada_ >= cuantasZonas())
        return;
    QAccessibleEvent foco(this, QAccessible::Focus);
    foco.setChild(int(*enfocada_));
    QAccessible::updateAccessibility(&foco);
}

void ZonasPintadas::mostrarEnLaVista(const QRect &r)
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *vista = qobject_cast<QScrollArea *>(w); vista && vista->widget() && vista->widget()->isAncestorOf(this)) {
            const QPoint centro = mapTo(vista->widget(), r.center());
            vista->ensureVisible(centro.x(), centro.y(), r.width() / 2 + 8, r.height() / 2 + 8);
            return;
        }
}
