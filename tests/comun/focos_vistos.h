#pragma once

#include "app_quira/piezas/anillo_de_foco.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QList>
#include <QWidget>

// Every keyboard focus a widget takes while it lives, in order, with its reason: where
// the focus went, whether it went there straight or through other controls on the way
// (each of which a screen reader would say), and whether it shows the focus ring.
class FocosVistos : public QObject
{
public:
    FocosVistos() { QCoreApplication::instance()->installEventFilter(this); }

    // The widgets that took the focus, in order.
    QWidgetList enfocados() const { return enfocados_; }
    // Whether the last focus taken shows the ring.
    bool conAnillo() const { return !razones_.isEmpty() && anillo_de_foco::seMuestra(razones_.constLast()); }
    void olvidar()
    {
        enfocados_.clear();
        razones_.clear();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn && objeto->isWidgetType()) {
            enfocados_.append(static_cast<QWidget *>(objeto));
            razones_.append(static_cast<QFocusEvent *>(evento)->reason());
        }
        return false;
    }

private:
    QWidgetList enfocados_;
    QList<Qt::FocusReason> razones_;
};
