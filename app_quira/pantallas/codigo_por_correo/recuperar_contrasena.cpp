/*
 * Runs password recovery as two stacked pages in one column, with only one shown at a time: an
 * address page that asks the service for a code, and a code page that sends the code with the new
 * password twice. The shown state lives in a few members: the step, the missing-account flag, the
 * last outcome and the busy flags of the two requests. The coroutines `pedir` and `guardar` change
 * these members and then call `reconstruir`, which redraws every piece from them. After each wait,
 * each coroutine checks its guard and stops without touching members when the widget is gone.
 */
#include "app_quira/pantallas/codigo_por_correo/recuperar_contrasena.h"

#include "app_quira/piezas/campo.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace codigo_por_correo;

namespace {

// Shown as the hint while the address field is empty.
const QString kEjemplo = QStringLiteral("nombre@estudiojuridico.ec");

} // namespace

RecuperarContrasena::RecuperarContrasena(const QString &correo, bool ofreceElAlta, Codigos codigos, QWidget *parent)
    : QWidget(parent), ofreceElAlta_(ofreceElAlta), codigos_(codigos),
      pasos_(columnaEn(this))
{
    auto *uno = new QWidget;
    auto *capa = columnaEn(uno);
    capa->addWidget(volver(QStringLiteral("Iniciar sesión"), [this] { emit pideVolver(); }));
    capa->addWidget(titulo(QStringLiteral("Recupera tu contraseña")));
    capa->addWidget(bajada({{.texto = QStringLiteral("Escribe el correo de tu cuenta y te enviaremos un código de 6 dígitos.")}}));
    correo_ = new Campo(QStringLiteral("Correo"),
                        {.pista = kEjemplo, .tipoDeTeclado = Teclado::correo, .accionDelTeclado = AccionDelTeclado::listo,
                         .alEnviar = [this] { Errores::avisar(pedir(false)); }});
    // A text without '@' leaves the field empty, so the hint shows.
    if (correo.contains(u'@'))
        correo_->controlador()->setText(correo);
    capa->addWidget(correo_);
    capa->addSpacing(10);
    // Holds the notices of the address page; only `ponerAvisos` fills and empties it.
    avisos_ = new QVBoxLayout;
    avisos_->setContentsMargins(0, 0, 0, 0);
    avisos_->setSpacing(0);
    capa->addLayout(avisos_);
    capa->addSpacing(10);
    enviar_ = new Boton;
    capa->addWidget(enviar_);
    capa->addStretch(1);
    pasos_->addWidget(uno);

    auto *dos = new QWidget;
    capa = columnaEn(dos);
    // Going back keeps the typed address and the missing-account flag but drops the last outcome.
    capa->addWidget(volver(QStringLiteral("Cambiar el correo"), [this] {
        paso_ = 1;
        estado_ = Estado::normal();
        reconstruir();
    }));
    capa->addWidget(titulo(QStringLiteral("Escribe el código")));
    auto *bajadaDelCodigo = bajada({});
    // The paragraph starts empty; its text is kept so that `reconstruir` can fill it with the
    // current address.
    loEnviamos_ = bajadaDelCodigo->findChild<TextoConEnlaces *>();
    capa->addWidget(bajadaDelCodigo);
    caja_ = new CajaDeCodigo; // Enter in the code box does nothing here
    capa->addWidget(caja_);
    lineaDeEstado_ = new EstadoDelCodigo;
    capa->addWidget(lineaDeEstado_);
    capa->addSpacing(6);
    clave_ = new Campo(QStringLiteral("Contraseña nueva"),
                       {.esContrasena = true, .accionDelTeclado = AccionDelTeclado::siguiente, .largoMaximo = 20});
    capa->addWidget(clave_);
    capa->addSpacing(6);
    capa->addWidget(nota(QStringLiteral("De 8 a 20 caracteres."), 11.5));
    capa->addSpacing(14);
    confirmacion_ = new Campo(QStringLiteral("Confirma la contraseña"),
                              {.esContrasena = true, .accionDelTeclado = AccionDelTeclado::listo,
                               .alEnviar = [this] { Errores::avisar(guardar()); }, .largoMaximo = 20});
    capa->addWidget(confirmacion_);
    capa->addSpacing(10);
    guardar_ = new Boton;
    capa->addWidget(guardar_);
    capa->addSpacing(16);
    pedirOtro_ = new PedirOtro;
    // Asking again passes true, so a success shows the new-code state instead of the normal one.
    connect(pedirOtro_, &PedirOtro::pedir, this, [this] { Errores::avisar(pedir(true)); });
    capa->addWidget(pedirOtro_);
    capa->addStretch(1);
    pasos_->addWidget(dos);

    // Each change of the code redraws, which turns the save button on at six digits.
    connect(caja_, &CajaDeCodigo::cambio, this, &RecuperarContrasena::reconstruir);
    reconstruir();
}

void RecuperarContrasena::ponerAvisos()
{
    // The notices' content as one key: the missing-account flag as 0 or 1, then any failure text.
    // For example, a missing account with no failure gives "1". An equal key leaves the widgets as
    // they are, so a redraw for an unrelated change does not create the notice again and have it
    // told again.
    const QString mostrar = QString::number(sinCuenta_) + (estado_.esFallo() ? estado_.mensaje : QString());
    if (mostrar == avisosMostrados_)
        return;
    avisosMostrados_ = mostrar;
    // The old notices are only scheduled for deletion, when control returns to the event loop;
    // their layout items are freed now.
    while (QLayoutItem *viejo = avisos_->takeAt(0)) {
        if (viejo->widget())
            viejo->widget()->deleteLater();
        delete viejo;
    }
    if (sinCuenta_) {
        QList<TextoConEnlaces::Tramo> texto {{.texto = QStringLiteral("No hay ninguna cuenta con este correo. Revísalo")}};
        // The sign-up link appears only when the screen was built with `ofreceElAlta`.
        if (ofreceElAlta_)
            texto += {{.texto = QStringLiteral(" o ")},
                      {.texto = QStringLiteral("crea una cuenta"), .peso = 700, .subrayado = true,
                       .accion = [this] { emit pideCrearCuenta(); }}};
        texto.append({.texto = QStringLiteral(".")});
        avisos_->addWidget(aviso(texto, false));
    }
    // A failure is also shown on the code page's status line; only the visible page shows it.
    if (estado_.esFallo())
        avisos_->addWidget(aviso({{.texto = estado_.mensaje}}, false));
}

void RecuperarContrasena::reconstruir()
{
    // Only the shown step takes room.
    pasos_->itemAt(0)->widget()->setVisible(paso_ == 1);
    pasos_->itemAt(1)->widget()->setVisible(paso_ == 2);
    correo_->setConError(sinCuenta_);
    ponerAvisos();
    // During a request the button gets no action, so it shows at half opacity and a press starts
    // nothing.
    enviar_->poner(pidiendo_ ? QStringLiteral("Enviando…") : QStringLiteral("Enviar código"),
                   pidiendo_ ? std::function<void()>() : [this] { Errores::avisar(pedir(false)); });
    // Refilled on every redraw from the field, trimmed, so the code page names the address as it
    // is now.
    loEnviamos_->setTramos({{.texto = QStringLiteral("Lo enviamos a ")}, fuerte(correo_->texto().trimmed()),
                            {.texto = QStringLiteral(".")}});
    caja_->setConFallo(estado_.esFallo());
    lineaDeEstado_->setEstado(estado_);
    const bool listo = !guardando_ && caja_->codigo().size() == 6;
    guardar_->poner(guardando_ ? QStringLiteral("Guardando…") : QStringLiteral("Guardar contraseña"),
                    listo ? std::function<void()>([this] { Errores::avisar(guardar()); }) : std::function<void()>());
    pedirOtro_->setPidiendo(pidiendo_);
}

QCoro::Task<> RecuperarContrasena::pedir(bool otro)
{
    // A request already running makes this call do nothing, so repeated presses send one request.
    if (pidiendo_)
        co_return;
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    pidiendo_ = true;
    // The previous outcome and the missing-account flag are cleared before the wait, so the redraw
    // shows only the busy state.
    sinCuenta_ = false;
    estado_ = Estado::normal();
    reconstruir();
    const Vigia<RecuperarContrasena> vigia(this);
    try {
        const auto respuesta = co_await codigos_.pedirCodigoDeRecuperacion(correo_->texto().trimmed());
        if (!vigia)
            co_return;
        if (respuesta.hasErrors()) {
            const QString t = errorDe(respuesta.messages());
            // Only the exact missing-account text becomes the flag; any other refusal is a failure
            // that is never marked as expired.
            if (t == kSinCuenta) {
                sinCuenta_ = true;
            } else {
                estado_ = Estado::falloSinVencer(t);
            }
        } else {
            // On success the code page opens with an empty box.
            paso_ = 2;
            caja_->controlador()->clear();
            estado_ = otro ? Estado::reenviado() : Estado::normal();
        }
    } catch (...) {
        // The exception is recorded before the guard check, so it is kept even when the widget is
        // gone.
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        estado_ = Estado::falloSinVencer(errorDe(std::current_exception()));
    }
    pidiendo_ = false;
    reconstruir();
}

QCoro::Task<> RecuperarContrasena::guardar()
{
    // Does nothing with fewer than six digits or while a save runs; the button has no action in
    // either case.
    if (guardando_ || caja_->codigo().size() != 6)
        co_return;
    if (QWidget *foco = focusWidget())
        foco->clearFocus();
    guardando_ = true;
    estado_ = Estado::normal();
    reconstruir();
    // Read before the wait; this address is the one `guardada` reports.
    const QString correo = correo_->texto().trimmed();
    const Vigia<RecuperarContrasena> vigia(this);
    try {
        const auto respuesta =
            co_await codigos_.cambiarLaContrasena(correo, caja_->codigo(), clave_->texto(), confirmacion_->texto());
        if (!vigia)
            co_return;
        if (respuesta.hasErrors()) {
            // `Estado::fallo` marks the expired-code text, so the status line can show it as such.
            estado_ = Estado::fallo(errorDe(respuesta.messages()));
        } else {
            // Cleared before the signal, so a slot running during the emit sees no save in
            // progress. That slot may destroy the widget, hence the second guard check.
            guardando_ = false;
            emit guardada(correo); // the access screen closes this piece
            if (!vigia)
                co_return;
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        estado_ = Estado::falloSinVencer(errorDe(std::current_exception()));
    }
    guardando_ = false;
    reconstruir();
}
