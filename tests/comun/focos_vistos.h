#pragma once

#include "app_quira/piezas/anillo_de_foco.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// Every keyboard focus a widget takes while it lives, in order, with its reason: where
// the focus went, whether it went there straight or through other controls on the way
// (each of which a screen reader would say), and whether it shows the focus ring.
class FocosVistos : public QObject
{
public:
    // With `dentro`, what took the focus outside it is noted as it happens, by its spoken
    // name: a control may be gone by the time the test looks.
    explicit FocosVistos(const QWidget *dentro = nullptr) : dentro_(dentro)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    // The widgets that took the focus, in order.
    QWidgetList enfocados() const { return enfocados_; }
    // The spoken names of the widgets that took the focus outside `dentro`, in order.
    QStringList fuera() const { return fuera_; }
    // Whether the last focus taken shows the ring.
    bool conAnillo() const { return !razones_.isEmpty() && anillo_de_foco::seMuestra(razones_.constLast()); }
    void olvidar()
    {
        enfocados_.clear();
        razones_.clear();
        fuera_.clear();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn && objeto->isWidgetType()) {
            auto *w = static_cast<QWidget *>(objeto);
            enfocados_.append(w);
            razones_.append(static_cast<QFocusEvent *>(evento)->reason());
            if (dentro_ && !dentro_->isAncestorOf(w))
                fuera_.append(w->accessibleName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                            : w->accessibleName());
        }
        return false;
    }

private:
    QPointer<const QWidget> dentro_;
    QWidgetList enfocados_;
    QList<Qt::FocusReason> razones_;
    QStringList fuera_;
};
