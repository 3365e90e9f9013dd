/*
 * One application-wide event filter delivers the pending posted deferred-update events whenever a
 * window is about to handle its paint request.
 */
#include "app_quira/piezas/cuadro_entero.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class AntesDelCuadro : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::UpdateRequest && objeto->isWidgetType()
            && static_cast<QWidget *>(objeto)->isWindow())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        // Returning false lets the window still handle the UpdateRequest after the posted updates
        // are delivered.
        return false;
    }
};

} // namespace

void cuadro_entero::instalar()
{
    // As a QPointer it clears when the owning application is destroyed, so a later call installs a
    // new filter.
    static QPointer<AntesDelCuadro> filtro;
    if (filtro)
        return;
    filtro = new AntesDelCuadro(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}
