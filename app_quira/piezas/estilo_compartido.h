#pragma once

#include <QApplication>
#include <QPointer>
#include <QStyle>

// One style of kind `E` for the whole app, made at its first use and owned by the
// application: a widget does not own the style it is given, and a test's next
// application gets one of its own.
template <typename E>
QStyle *estiloCompartido()
{
    static QPointer<E> estilo;
    if (!estilo) {
        estilo = new E;
        estilo->setParent(qApp);
    }
    return estilo;
}
