/*
 * Builds the failure notice: a red-bordered box with a warning icon and the text, hidden while the
 * text is empty. A factory gives it the AlertMessage role, and the first notice built registers
 * that factory once. `setTexto` shows or hides the notice by its text. When the text is new and
 * not empty, it raises an accessibility alert and moves the focus to the notice.
 */
#include "app_quira/piezas/aviso_de_fallo.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// An alert, named by its text.
class AvisoAccesible : public QAccessibleWidget
{
public:
    explicit AvisoAccesible(QWidget *w) : QAccessibleWidget(w, QAccessible::AlertMessage) {}
};

QAccessibleInterface *accesible(const QString &clase, QObject *objeto)
{
    if (clase == QLatin1String("AvisoDeFallo") && objeto && objeto->isWidgetType())
        return new AvisoAccesible(static_cast<QWidget *>(objeto));
    return nullptr;
}

} // namespace

AvisoDeFallo::AvisoDeFallo(QWidget *parent)
    : QWidget(parent),
      texto_(new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoFuerte})))
{
    auto *fila = new QHBoxLayout;
    fila->setSpacing(10);
    fila->addWidget(Svg::icono(icono::aviso, &Colores::rojo, 16), 0, Qt::AlignTop);
    fila->addWidget(texto_, 1);
    auto *caja = new Caja(nullptr, &Colores::tinte, &Colores::rojo, 12, QMargins(14, 12, 14, 12));
    caja->capa()->addLayout(fila);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 16);
    capa->addWidget(caja);
    setObjectName(QStringLiteral("avisoDeFallo"));
    // Tab focus lets the keyboard, and `setFocus` below, reach the notice, while clicks do not
    // focus it.
    setFocusPolicy(Qt::TabFocus);
    static const bool instalado = (QAccessible::installFactory(accesible), true);
    Q_UNUSED(instalado);
    hide();
}

QString AvisoDeFallo::texto() const
{
    // A hidden notice reads as empty, so showing it again with its old text counts as new.
    return isHidden() ? QString() : texto_->texto();
}

void AvisoDeFallo::setTexto(const QString &texto)
{
    // Example: "Clave incorrecta" set twice while shown is announced once. Set again after being
    // hidden, it is announced again. An empty text never alerts.
    const bool nuevo = texto != this->texto();
    texto_->setTexto(texto);
    setAccessibleName(texto);
    setVisible(!texto.isEmpty());
    if (nuevo && !texto.isEmpty()) {
        QAccessibleEvent alerta(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alerta);
        // Linux's accessibility bridge does not pass the alert on: a screen reader
        // reads what takes the focus, so the notice takes it.
        if (isVisible())
            setFocus(Qt::OtherFocusReason);
    }
}
