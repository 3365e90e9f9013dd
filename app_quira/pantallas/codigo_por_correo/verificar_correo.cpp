/*
 * Shows the code entry that confirms an address, in one of two layouts chosen at construction. For
 * an account refused at sign-in, it shows a back link, a gold notice and a "one step left" title.
 * Otherwise it shows an envelope tile, a title, and a link to correct the address. Both layouts
 * share the code box, status line, button and request-another link. `verificar` and `pedirOtro`
 * update the outcome and busy flags around their waits, and `reconstruir` redraws the shared
 * pieces from those flags.
 */
#include "app_quira/pantallas/codigo_por_correo/verificar_correo.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace codigo_por_correo;

namespace {

// "Tu cuenta existe, pero aún no has verificado el correo." in a gold-bordered box.
QWidget *avisoSinVerificar()
{
    auto *texto = new TextoConEnlaces({{.texto = QStringLiteral("Tu cuenta existe, pero ")},
                                       {.texto = QStringLiteral("aún no has verificado el correo"),
                                        .color = Tinta(&Colores::textoFuerte), .peso = 700},
                                       {.texto = QStringLiteral(".")}},
                                      Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo}));
    auto *fila = new QHBoxLayout;
    fila->setSpacing(10);
    // Top-aligned, so the icon stays beside the first line when the sentence wraps.
    fila->addWidget(Svg::icono(icono::aviso, &Colores::oro, 16), 0, Qt::AlignTop);
    fila->addWidget(texto, 1);
    auto *caja = new Caja(nullptr, &Colores::superficieHundida, &Colores::oro, 12, QMargins(14, 12, 14, 12));
    caja->capa()->addLayout(fila);
    return caja;
}

// The envelope on its violet tile.
QWidget *sobre()
{
    auto *caja = new Caja(nullptr, &Colores::tinte, std::nullopt, 13);
    caja->capa()->addWidget(Svg::icono(icono::sobre, &Colores::acento, 22), 0, Qt::AlignCenter);
    // Fixed at 46 by 46, with the 22-high envelope centred in it.
    caja->setFixedSize(46, 46);
    return caja;
}

} // namespace

VerificarCorreo::VerificarCorreo(QString correo, bool cuentaSinVerificar, std::function<QCoro::Task<>()> alVerificar,
                                 Codigos codigos, QWidget *parent)
    : QWidget(parent), correo_(std::move(correo)), alVerificar_(std::move(alVerificar)), codigos_(codigos),
      caja_(new CajaDeCodigo), lineaDeEstado_(new EstadoDelCodigo), boton_(new Boton), pedirOtro_(new PedirOtro)
{
    // Enter in the code box verifies at once; `verificar` ignores a code shorter than six digits.
    connect(caja_, &CajaDeCodigo::completa, this, [this] { Errores::avisar(verificar()); });
    connect(pedirOtro_, &PedirOtro::pedir, this, [this] { Errores::avisar(pedirOtro()); });
    auto *capa = columnaEn(this);
    // Only this layout offers a way back to sign-in, and only the other one offers to correct the
    // address.
    if (cuentaSinVerificar) {
        capa->addWidget(volver(QStringLiteral("Iniciar sesión"), [this] { emit pideVolver(); }));
        capa->addWidget(avisoSinVerificar());
        capa->addSpacing(18);
        capa->addWidget(titulo(QStringLiteral("Falta un paso para entrar")));
        capa->addWidget(bajada({{.texto = QStringLiteral("Escribe el código que enviamos a ")}, fuerte(correo_),
                                {.texto = QStringLiteral(". Si ya no lo tienes o venció, pide uno nuevo.")}}));
    } else {
        capa->addWidget(sobre(), 0, Qt::AlignLeft);
        capa->addSpacing(16);
        capa->addWidget(titulo(QStringLiteral("Verifica tu correo")));
        capa->addWidget(bajada({{.texto = QStringLiteral("Enviamos un código a ")}, fuerte(correo_),
                                {.texto = QStringLiteral(". Escríbelo para activar tu cuenta.")}}));
    }
    capa->addWidget(caja_);
    capa->addWidget(lineaDeEstado_);
    capa->addSpacing(8);
    capa->addWidget(boton_);
    capa->addSpacing(16);
    capa->addWidget(pedirOtro_);
    if (!cuentaSinVerificar) {
        capa->addSpacing(12);
        auto *fila = new QHBoxLayout;
        fila->setSpacing(0);
        // The question keeps its own width, so the link follows it on the same line and the
        // stretch takes the rest.
        auto *pregunta = nota(QStringLiteral("¿No es tu correo? "), 12.5);
        pregunta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        fila->addWidget(pregunta);
        fila->addWidget(enlace(QStringLiteral("Corregirlo"), [this] { emit pideCorregir(); }));
        fila->addStretch(1);
        fila->setAlignment(Qt::AlignVCenter);
        pregunta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        capa->addLayout(fila);
    }
    // Typing redraws, which turns the button on at six digits.
    connect(caja_, &CajaDeCodigo::cambio, this, &VerificarCorreo::reconstruir);
    reconstruir();
}

void VerificarCorreo::reconstruir()
{
    caja_->setConFallo(estado_.esFallo());
    lineaDeEstado_->setEstado(estado_);
    // The button has an action only with six digits and no verification running.
    const bool listo = !verificando_ && caja_->codigo().size() == 6;
    boton_->poner(verificando_ ? QStringLiteral("Verificando…") : QStringLiteral("Verificar y entrar"),
                  listo ? std::function<void()>([this] { Errores::avisar(verificar()); }) : std::function<void()>());
    pedirOtro_->setPidiendo(pidiendo_);
}

QCoro::Task<> VerificarCorreo::verificar()
{
    // Stops a second call during a wait, and a call with an incomplete code.
    if (verificando_ || caja_->codigo().size() != 6)
        co_return;
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    verificando_ = true;
    estado_ = Estado::normal();
    reconstruir();
    const Vigia<VerificarCorreo> vigia(this);
    try {
        const auto respuesta = co_await codigos_.verificarElCorreo(correo_, caja_->codigo());
        if (!vigia)
            co_return;
        if (respuesta.hasErrors()) {
            // `Estado::fallo` marks the expired-code text, which the status line shows in its own
            // way.
            estado_ = Estado::fallo(errorDe(respuesta.messages()));
        } else {
            // The access screen leaves this step: this piece may be gone afterwards.
            const auto alVerificar = alVerificar_;
            // An exception from the sign-in reaches the catch below, just like a failed
            // verification call.
            co_await alVerificar();
            if (!vigia)
                co_return;
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        estado_ = Estado::falloSinVencer(errorDe(std::current_exception()));
    }
    // Also reached after a successful sign-in while the widget still exists, which puts the button
    // back in its normal state.
    verificando_ = false;
    reconstruir();
}

QCoro::Task<> VerificarCorreo::pedirOtro()
{
    // One request at a time; unlike `verificar`, this leaves the focus where it is.
    if (pidiendo_)
        co_return;
    pidiendo_ = true;
    reconstruir();
    const Vigia<VerificarCorreo> vigia(this);
    try {
        const auto respuesta = co_await codigos_.pedirCodigoDeVerificacion(correo_);
        if (!vigia)
            co_return;
        // Once the widget is known to exist, the box is emptied whatever the reply, so the next
        // code is typed from the start.
        caja_->controlador()->clear();
        if (respuesta.hasErrors()) {
            // A refusal of a resend is never marked as expired, even when its text is the
            // expired-code one.
            estado_ = Estado::falloSinVencer(errorDe(respuesta.messages()));
        } else {
            estado_ = Estado::reenviado();
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        estado_ = Estado::falloSinVencer(errorDe(std::current_exception()));
    }
    pidiendo_ = false;
    reconstruir();
}
