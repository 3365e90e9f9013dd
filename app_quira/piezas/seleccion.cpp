/*
 * Marks pages as allowing text selection with a dynamic property, and answers for any text widget
 * by walking up through its parents. The first Pulsable met denies selection, and the first widget
 * carrying the property decides. The answer is worked out when asked, so texts added under a
 * marked page later follow the page as well.
 */
#include "app_quira/piezas/seleccion.h"

#include "app_quira/piezas/pulsable.h"

#include <QMenu>
#include <QWidget>

namespace seleccion {

namespace {
const char *const kSeleccionable = "quiraTextoSeleccionable";
}

void hacerSeleccionable(QWidget *pagina, bool si)
{
    // false is stored too, so a page inside a selectable one can turn selection off for itself.
    pagina->setProperty(kSeleccionable, si);
}

bool puedeSeleccionar(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const Pulsable *>(p))
            return false;
        const QVariant marca = p->property(kSeleccionable);
        if (marca.isValid())
            return marca.toBool();
    }
    // Without any marked ancestor a text is not selectable.
    return false;
}

QMenu *menu(QWidget *texto, bool haySeleccion, const std::function<void()> &copiar,
            const std::function<void()> &todo)
{
    auto *menu = new QMenu(texto);
    // The menu is parented to the text and deletes itself once closed, so the caller never deletes
    // it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *c = menu->addAction(QStringLiteral("Copiar"), copiar);
    c->setShortcut(QKeySequence::Copy);
    c->setEnabled(haySeleccion);
    menu->addAction(QStringLiteral("Seleccionar todo"), todo)->setShortcut(QKeySequence::SelectAll);
    return menu;
}

} // namespace seleccion
