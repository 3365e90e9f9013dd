/*
 * Wraps a page in a layout without margins and filters every event in the application. When a
 * mouse press lands inside the wrapper, it clears the focus from a focused text field that is also
 * inside the wrapper. The field keeps the focus if the press lands on it or within it. The filter
 * never consumes the press, and the destructor removes it, because the application outlives the
 * wrapper.
 */
#include "app_quira/piezas/suelta_el_teclado.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

SueltaElTeclado::SueltaElTeclado(QWidget *child, QWidget *parent) : QWidget(parent), child_(child)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    // A null child leaves the wrapper empty.
    if (child_)
        capa->addWidget(child_);
    // Presses go to the widget under the pointer, at any depth: the application's
    // filter sees them first.
    qApp->installEventFilter(this);
}

SueltaElTeclado::~SueltaElTeclado()
{
    qApp->removeEventFilter(this);
}

bool SueltaElTeclado::esCampoDeTexto(const QWidget *w)
{
    // Line edits and spin boxes always count; rich and plain text editors count only when
    // editable.
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (const auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return !t->isReadOnly();
    return false;
}

bool SueltaElTeclado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::MouseButtonPress || !objeto->isWidgetType())
        return false;
    auto *pulsado = static_cast<QWidget *>(objeto);
    QWidget *campo = QApplication::focusWidget();
    // Both the pressed widget and the focused field must lie inside this wrapper, so presses and
    // fields elsewhere are left alone.
    if (!campo || !esCampoDeTexto(campo) || !isAncestorOf(pulsado) || !isAncestorOf(campo))
        return false;
    // A press on the field or on one of its own children, such as a text editor's viewport, keeps
    // the focus.
    if (campo != pulsado && !campo->isAncestorOf(pulsado))
        campo->clearFocus();
    // The press is always let through to its target.
    return false;
}
