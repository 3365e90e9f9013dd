/*
 * Builds the search bar and the X that clears it. Enter in the field always calls the stored
 * `onBuscar`, while setOcupado swaps the action button's tap between that same call and nothing
 * and dims the button through an opacity effect. BorrarLaBusqueda follows the field's textChanged
 * to show itself only while there is text, and leaves the clearing to `onBorrar`.
 */
#include "app_quira/piezas/caja_de_busqueda.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

namespace {
// The action button's opacity while busy.
constexpr qreal kOpacidadOcupado = 0.6;
}

BorrarLaBusqueda::BorrarLaBusqueda(QLineEdit *controlador, std::function<void()> onBorrar, QWidget *parent)
    : QWidget(parent), controlador_(controlador)
{
    // A transparent box padding the 13-wide icon by 5 on each side, so the tap area is larger than
    // the drawing.
    auto *x = new Caja(Svg::icono(icono::equis, &Colores::textoApagado, 13),
                       QColor(Qt::transparent), std::nullopt, 0, QMargins(5, 5, 5, 5));
    auto *capa = new QHBoxLayout(this);
    capa->setContentsMargins(6, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(new Pulsable(x, std::move(onBorrar), QStringLiteral("Borrar la búsqueda"), Pulsable::kEnLinea));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(controlador_, &QLineEdit::textChanged, this, &BorrarLaBusqueda::seguir);
    // Sets the visibility once for the text the field starts with: hidden when empty.
    seguir();
}

void BorrarLaBusqueda::seguir()
{
    setVisible(!controlador_->text().isEmpty());
}

CajaDeBusqueda::CajaDeBusqueda(const QString &pista, std::function<void()> onBuscar, std::function<void()> onBorrar,
                               const QString &boton, bool ocupado, std::function<void(const QString &)> onChanged,
                               QWidget *parent)
    : QWidget(parent), campo_(new LineaDeTexto(Letra::manrope(14.5), 9)), onBuscar_(std::move(onBuscar))
{
    campo_->setPlaceholderText(pista);
    campo_->setAccion(Qt::EnterKeySearch);
    campo_->setAccessibleName(pista);
    // `onBuscar_` may be an empty function; calling one would throw, hence the check.
    connect(campo_, &QLineEdit::returnPressed, this, [this] {
        if (onBuscar_)
            onBuscar_();
    });
    if (onChanged)
        connect(campo_, &QLineEdit::textChanged, this, [onChanged](const QString &t) { onChanged(t); });

    auto *rotulo = new TextoAcotado(boton, Letra::manrope(13, {.color = tintaOscura, .peso = 700}));
    fondoDelBoton_ = new Caja(rotulo, magentaDeMarca, std::nullopt, 9, QMargins(18, 9, 18, 9));
    // The effect belongs to the button's box; setOcupado casts it back, so it must stay a
    // QGraphicsOpacityEffect.
    fondoDelBoton_->setGraphicsEffect(new QGraphicsOpacityEffect(fondoDelBoton_));
    // Built with no tap action: setOcupado, called at the end of the constructor, gives it one.
    boton_ = new Pulsable(fondoDelBoton_, {}, boton, Pulsable::kEnLinea);
    boton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *caja = new Caja(nullptr, &Colores::superficie, magentaDeMarca, 14, QMargins(14, 7, 7, 7));
    auto *fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(new Isotipo(20, &Colores::acento), 0, Qt::AlignVCenter);
    fila->addSpacing(12);
    fila->addWidget(campo_, 1, Qt::AlignVCenter);
    fila->addWidget(new BorrarLaBusqueda(campo_, std::move(onBorrar)), 0, Qt::AlignVCenter);
    fila->addSpacing(6);
    fila->addWidget(boton_, 0, Qt::AlignVCenter);
    caja->capa()->addLayout(fila);

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(caja);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Starts from the opposite state so setOcupado passes its early return and sets the opacity
    // and the tap action on this first call, whichever `ocupado` is.
    ocupado_ = !ocupado;
    setOcupado(ocupado);
}

QLineEdit *CajaDeBusqueda::campo() const
{
    return campo_;
}

QWidget *CajaDeBusqueda::ultimoControl() const
{
    // A button with no focus policy is skipped by Tab, which leaves the field as the last control.
    if (boton_->focusPolicy() != Qt::NoFocus)
        return boton_;
    return campo_;
}

void CajaDeBusqueda::setOcupado(bool ocupado)
{
    if (ocupado == ocupado_)
        return;
    ocupado_ = ocupado;
    static_cast<QGraphicsOpacityEffect *>(fondoDelBoton_->graphicsEffect())->setOpacity(ocupado_ ? kOpacidadOcupado : 1);
    // While busy the tap gets an empty function, so the button does nothing.
    boton_->setOnTap(ocupado_ ? std::function<void()>() : [this] {
        if (onBuscar_)
            onBuscar_();
    });
}
