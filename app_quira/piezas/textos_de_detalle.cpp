/*
 * Defines the plain texts of the detail pages as TextoAcotado with fixed styles. TextoDeFallo
 * installs an accessibility factory once, which gives every TextoDeFallo an alert role named by
 * its text. Its mostrar raises an alert and takes the focus only when a failure appears or
 * changes. Parrafos splits a text into a column with one piece per nonblank line.
 */
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/piezas/capas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVBoxLayout>

namespace {

// An alert, named by its whole text.
class FalloAccesible : public QAccessibleWidget
{
public:
    explicit FalloAccesible(QWidget *w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins; only without one does the shown text become the name.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TextoDeFallo *>(widget())->texto();
        return QAccessibleWidget::text(t);
    }
};

// Qt asks each installed factory by class name, so returning null leaves every other class to the
// other factories.
QAccessibleInterface *accesible(const QString &clase, QObject *objeto)
{
    if (clase == QLatin1String("TextoDeFallo") && objeto && objeto->isWidgetType())
        return new FalloAccesible(static_cast<QWidget *>(objeto));
    return nullptr;
}

} // namespace

Explica::Explica(const QString &texto, QWidget *parent)
    : TextoAcotado(texto, Letra::manrope(11, {.alto = 1.5, .color = &Colores::textoApagado}), 0, parent)
{
}

TextoDeFallo::TextoDeFallo(const QString &texto, QWidget *parent)
    : TextoAcotado(texto, Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::rojo}), 0, parent)
{
    // The function-local static runs the install once, on the first TextoDeFallo built, however
    // many are made later.
    static const bool instalado = (QAccessible::installFactory(accesible), true);
    Q_UNUSED(instalado);
}

void TextoDeFallo::mostrar(const std::optional<QString> &texto)
{
    // This is computed before setTexto makes the texts equal. For example, the same failure shown
    // again while visible is not new, but the same failure after the line was hidden is.
    const bool nuevo = texto && (isHidden() || *texto != this->texto());
    setTexto(texto.value_or(QString()));
    // A nullopt clears the text and hides the line.
    setVisible(texto.has_value());
    if (!nuevo)
        return;
    setFocusPolicy(Qt::StrongFocus);
    QAccessibleEvent alerta(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerta);
    // Linux's accessibility bridge does not pass the alert on: a screen reader reads
    // what takes the focus. A line out of sight (another tab) is not read.
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

Parrafos::Parrafos(const QString &texto, const Estilo &estilo, QWidget *parent) : QWidget(parent)
{
    auto *capa = capas::columna(this, 10);
    for (const QString &parrafo : partir(texto))
        capa->addWidget(new TextoAcotado(parrafo, estilo));
}

QStringList Parrafos::partir(const QString &texto)
{
    QStringList parrafos;
    // For example, "a\n  \n b " gives ["a", "b"]; a trailing \r from "\r\n" line ends is removed
    // by trimming.
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        const QString limpia = linea.trimmed();
        if (!limpia.isEmpty())
            parrafos.append(limpia);
    }
    return parrafos;
}
