/*
 * Builds the three inline account forms (profile, password, deletion) on one shared frame,
 * Formulario, whose main button is a BotonDeCuenta. Each form keeps its own error and busy flags,
 * and the profile and deletion forms a ready flag too, and pushes them into the frame through its
 * aplicar(); the frame turns them into the button's text and whether a tap acts. Reads and writes
 * are coroutines on the form's own Cuenta; after each await a Vigia and isHidden() decide whether
 * the widget may still be touched. On success each form hands a message, or for deletion the
 * sign-out, to its owner's callback and touches nothing more; on failure it shows an error and
 * clears busy.
 */
#include "app_quira/pantallas/perfil/formularios_de_cuenta.h"

#include "app_quira/piezas/aviso_de_fallo.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/sesion/sesion.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/fallas_de_red.h"
#include "app_services/utilities/vigia.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Hint put in every profile field while its data is being read and no error has come.
const QString kCargando = QStringLiteral("Cargando…");

Campo *campo(const QString &etiqueta, const OpcionesDeCampo &opciones)
{
    return new Campo(etiqueta, opciones);
}

// A field's text as typed.
QString texto(const Campo *c)
{
    return c->controlador()->text();
}

} // namespace

// The base Pulsable is built with no child; the framed text is put in by ponerChild once it
// exists. Main buttons get dark text, other buttons strong text.
BotonDeCuenta::BotonDeCuenta(const QString &texto, std::function<void()> onTap, const Opciones &opciones,
                             QWidget *parent)
    : Pulsable(nullptr, std::move(onTap), QString(), kBoton, parent),
      texto_(new TextoAcotado(texto, Letra::manrope(13, {.color = opciones.principal ? Tinta(tintaOscura)
                                                                                     : Tinta(&Colores::textoFuerte),
                                                         .peso = opciones.peso})))
{
    texto_->setAlineacion(Qt::AlignHCenter);
    // `peligro` counts only for main buttons: a non-main button with peligro set still gets the
    // tint.
    const Tinta fondo = !opciones.principal ? Tinta(&Colores::tinte)
                        : opciones.peligro  ? Tinta(&Colores::rojo)
                                            : Tinta(magentaDeMarca);
    // Only non-main buttons get a border.
    const std::optional<Tinta> borde = opciones.principal ? std::nullopt : std::optional<Tinta>(&Colores::borde);
    ponerChild(new Caja(texto_, fondo, borde, 10, QMargins(18, 11, 18, 11)));
}

QString BotonDeCuenta::texto() const
{
    return texto_->texto();
}

void BotonDeCuenta::setTexto(const QString &texto)
{
    texto_->setTexto(texto);
}

// Top to bottom: the failure notice (hidden until setError), the optional note, the fields 12
// apart, a gap of 14, then the buttons pushed right by a stretch. `listo_` starts true, so a form
// that never calls setListo, as CambiarClave, can confirm at once.
Formulario::Formulario(const QList<Campo *> &campos, std::function<void()> alCancelar,
                       std::function<void()> alConfirmar, const Opciones &opciones, QWidget *parent)
    : QWidget(parent), aviso_(new AvisoDeFallo), alConfirmar_(std::move(alConfirmar)), opciones_(opciones)
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(16, 4, 16, 15); // 14 and the hairline
    capa->setSpacing(0);
    aviso_->hide();
    capa->addWidget(aviso_);
    if (opciones_.nota) {
        capa->addWidget(new TextoAcotado(*opciones_.nota,
                                         Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoSegundo})));
        capa->addSpacing(14);
    }
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0)
            capa->addSpacing(12);
        capa->addWidget(campos[i]);
    }
    capa->addSpacing(14);
    cancelar_ = new BotonDeCuenta(QStringLiteral("Cancelar"), std::move(alCancelar), {});
    // The main button starts with no action; aplicar() below gives it alConfirmar_ only when the
    // state allows.
    principal_ = new BotonDeCuenta(opciones_.texto, {}, {.principal = true, .peligro = opciones_.peligro});
    auto *botones = new QHBoxLayout;
    botones->setContentsMargins(0, 0, 0, 0);
    botones->setSpacing(8);
    botones->addStretch(1);
    botones->addWidget(cancelar_);
    botones->addWidget(principal_);
    capa->addLayout(botones);
    aplicar();
}

// No value empties and hides the notice; an empty string still shows it.
void Formulario::setError(const std::optional<QString> &error)
{
    aviso_->setTexto(error.value_or(QString()));
    aviso_->setVisible(error.has_value());
}

void Formulario::setOcupado(bool ocupado)
{
    ocupado_ = ocupado;
    aplicar();
}

void Formulario::setListo(bool listo)
{
    listo_ = listo;
    aplicar();
}

// The one place the button's text and action are set. Busy gives textoOcupado and an empty action,
// so taps do nothing while a request runs; not busy but not ready keeps the normal text, still
// with no action.
void Formulario::aplicar()
{
    principal_->setTexto(ocupado_ ? opciones_.textoOcupado : opciones_.texto);
    principal_->setOnTap(!ocupado_ && listo_ ? alConfirmar_ : std::function<void()>());
}

// Paints only the one-pixel line along the bottom edge, in the theme's line colour.
void Formulario::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
}

// Six fields, each of whose keyboard action moves to the next, except the e-mail's, which saves.
// The maximum lengths go to each Campo.
EditarPerfil::EditarPerfil(Sesion &sesion, std::function<void()> alCancelar,
                           std::function<void(QString)> alGuardado, QWidget *parent)
    : QWidget(parent), sesion_(sesion), alGuardado_(std::move(alGuardado))
{
    const auto siguiente = [](Teclado teclado, int largo) {
        return OpcionesDeCampo {.tipoDeTeclado = teclado, .accionDelTeclado = AccionDelTeclado::siguiente,
                                .largoMaximo = largo};
    };
    identificacion_ = campo(QStringLiteral("Cédula o RUC"), siguiente(Teclado::texto, 13));
    nombre1_ = campo(QStringLiteral("Nombres o razón social"), siguiente(Teclado::texto, 100));
    apellido1_ = campo(QStringLiteral("Apellidos"), siguiente(Teclado::texto, 100));
    direccion1_ = campo(QStringLiteral("Dirección"), siguiente(Teclado::texto, 250));
    telefono1_ = campo(QStringLiteral("Teléfono"), siguiente(Teclado::telefono, 20));
    correoElectronico_ = campo(QStringLiteral("Correo para las facturas"),
                               {.tipoDeTeclado = Teclado::correo, .accionDelTeclado = AccionDelTeclado::listo,
                                .alEnviar = [this] { guardar(); }, .largoMaximo = 500});
    formulario_ = new Formulario({identificacion_, nombre1_, apellido1_, direccion1_, telefono1_, correoElectronico_},
                                 std::move(alCancelar), [this] { guardar(); },
                                 {.texto = QStringLiteral("Guardar"), .textoOcupado = QStringLiteral("Guardando…")});
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(formulario_);
    // aplicar() runs before leer() so the fields are held, with the loading hint, before the read
    // starts; leer() runs up to its first await and returns.
    aplicar();
    leer();
}

void EditarPerfil::aplicar()
{
    formulario_->setError(error_);
    formulario_->setOcupado(guardando_);
    formulario_->setListo(listo_);
    // The loading hint shows only while not ready and without error; after a failed read the
    // fields stay held, with no hint, under the error.
    const QString pista = !listo_ && !error_ ? kCargando : QString();
    for (Campo *c : {identificacion_, nombre1_, apellido1_, direccion1_, telefono1_, correoElectronico_}) {
        c->setPista(pista);
        // Each field is enabled only once the data is read, and the identification also only when
        // the service does not mark it fixed: ready and fixed enables every field but
        // identificacion_.
        c->setHabilitado(listo_ && (c != identificacion_ || !identificacionFija_));
    }
}

QCoro::Task<> EditarPerfil::leer()
{
    // The Vigia tells whether this widget still exists after the await; isHidden() covers a form
    // taken away, which Opciones hides before deleting it later.
    const Vigia<EditarPerfil> vigia(this);
    const std::optional<InformacionFiscal> leida = co_await cuenta_.leerInformacionFiscal();
    if (!vigia || isHidden())
        co_return;
    // A failed read leaves listo_ false for good, so the form cannot be saved; the message asks to
    // reopen it.
    if (!leida) {
        error_ = QStringLiteral("No pudimos leer tu perfil. Cierra y vuelve a abrir «Editar perfil».");
    } else {
        // Missing values become empty text.
        identificacion_->controlador()->setText(leida->identificacion().value_or(QString()));
        nombre1_->controlador()->setText(leida->nombre1().value_or(QString()));
        apellido1_->controlador()->setText(leida->apellido1().value_or(QString()));
        direccion1_->controlador()->setText(leida->direccion1().value_or(QString()));
        telefono1_->controlador()->setText(leida->telefono1().value_or(QString()));
        correoElectronico_->controlador()->setText(leida->correoElectronico().value_or(QString()));
        identificacionFija_ = leida->identificacionFija();
        listo_ = true;
    }
    aplicar();
    // The fields were held while loading: the first one takes the focus unless the
    // user went elsewhere meanwhile.
    const QWidget *enfocado = QApplication::focusWidget();
    // Having no focused widget at all counts as the user not having gone elsewhere.
    if (listo_ && (!enfocado || isAncestorOf(enfocado)))
        foco::alPrimero(this);
}

QCoro::Task<> EditarPerfil::guardar()
{
    // Guards against a second save from the button and the keyboard together, and against saving
    // what was never read.
    if (guardando_ || !listo_)
        co_return;
    // Busy is set and the old error cleared before the request, so the button reads "Guardando…"
    // and the notice hides.
    guardando_ = true;
    error_.reset();
    aplicar();
    const Vigia<EditarPerfil> vigia(this);
    // As typed: only the name the screens show is trimmed.
    const InformacionFiscal informacion({.identificacion = texto(identificacion_), .nombre1 = texto(nombre1_),
                                         .apellido1 = texto(apellido1_), .direccion1 = texto(direccion1_),
                                         .telefono1 = texto(telefono1_),
                                         .correoElectronico = texto(correoElectronico_)});
    try {
        const Cuenta::Respuesta r = co_await cuenta_.guardarInformacionFiscal(informacion);
        if (!vigia || isHidden())
            co_return;
        if (r.ok) {
            // The session's name is the trimmed names and surnames that are not blank, joined by
            // one space: " Ana " and "" give "Ana".
            QStringList nombre;
            for (const Campo *c : {nombre1_, apellido1_})
                if (!texto(c).trimmed().isEmpty())
                    nombre.append(texto(c).trimmed());
            sesion_.nombreGuardado(nombre.join(u' '));
            // The form closes: nothing of it is touched after this.
            alGuardado_(r.mensaje.value_or(QStringLiteral("Perfil guardado.")));
            // guardando_ is not cleared: the form is being closed.
            co_return;
        }
        // A refusal shows the service's own message when it sends one.
        error_ = r.mensaje.value_or(QStringLiteral("No pudimos guardar tu perfil. Vuelva a intentarlo."));
    } catch (...) {
        // Any exception is recorded; the message then differs from a refusal only by asking to
        // wait a few minutes.
        Errores::anotar(std::current_exception());
        if (!vigia || isHidden())
            co_return;
        error_ = QStringLiteral("No pudimos guardar tu perfil. Vuelva a intentarlo en unos minutos.");
    }
    // Reached only after a refusal or a failure: clearing busy lets the user try again.
    guardando_ = false;
    aplicar();
}

// Three password fields; the last one's keyboard action saves. No setListo call, so the button
// acts from the start; all three texts go to the service, and no check is made here.
CambiarClave::CambiarClave(Sesion &sesion, std::function<void()> alCancelar,
                           std::function<void(QString)> alGuardado, QWidget *parent)
    : QWidget(parent), sesion_(sesion), alGuardado_(std::move(alGuardado))
{
    const OpcionesDeCampo siguiente {.esContrasena = true, .accionDelTeclado = AccionDelTeclado::siguiente};
    actual_ = campo(QStringLiteral("Contraseña actual"), siguiente);
    nueva_ = campo(QStringLiteral("Nueva contraseña"), siguiente);
    repetida_ = campo(QStringLiteral("Repite la nueva"), {.esContrasena = true,
                                                          .accionDelTeclado = AccionDelTeclado::listo,
                                                          .alEnviar = [this] { guardar(); }});
    formulario_ = new Formulario({actual_, nueva_, repetida_}, std::move(alCancelar), [this] { guardar(); },
                                 {.texto = QStringLiteral("Guardar"), .textoOcupado = QStringLiteral("Guardando…")});
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(formulario_);
    aplicar();
}

// Only error and busy: this form has no ready state.
void CambiarClave::aplicar()
{
    formulario_->setError(error_);
    formulario_->setOcupado(guardando_);
}

QCoro::Task<> CambiarClave::guardar()
{
    // Drops a second save while one runs.
    if (guardando_)
        co_return;
    guardando_ = true;
    error_.reset();
    aplicar();
    const Vigia<CambiarClave> vigia(this);
    Sesion &sesion = sesion_; // outlives the form
    // The new password is taken before the await, so the session gets what was sent, even if the
    // field changes meanwhile.
    const QString nueva = texto(nueva_);
    try {
        const Cuenta::Respuesta r = co_await cuenta_.cambiarClave(texto(actual_), nueva, texto(repetida_));
        if (!vigia || isHidden())
            co_return;
        if (r.ok) {
            // The service took the new password: that is what the user hears of, even
            // when the device keeps the old one (the next start then asks to sign in).
            try {
                co_await sesion_.claveCambiada(nueva);
            } catch (...) {
                Errores::anotar(std::current_exception());
            }
            // Checked again: the second await can outlive the form as well.
            if (!vigia || isHidden())
                co_return;
            alGuardado_(r.mensaje.value_or(QStringLiteral("Contraseña cambiada.")));
            co_return;
        }
        error_ = r.mensaje.value_or(QStringLiteral("No pudimos cambiar la contraseña. Vuelva a intentarlo."));
    } catch (...) {
        // The session is reached through the local reference, not through this, so the possible
        // change is noted even when the form is gone.
        const std::exception_ptr falla = std::current_exception();
        Errores::anotar(falla);
        // Whether, judging by the failure, the service may have applied the change anyway; it
        // chooses both the session's note and the message.
        const bool incierto = resultadoIncierto(falla);
        // Whether the form is still shown or not: the next renewal must not sign
        // the user out for a password the service may have taken.
        if (incierto)
            sesion.claveQuizaCambiada(nueva);
        if (!vigia || isHidden())
            co_return;
        error_ = incierto ? QStringLiteral("No se pudo confirmar el cambio. Puede que ya se haya hecho: si la "
                                           "contraseña actual deja de valer, usa la nueva.")
                          : QStringLiteral("No pudimos cambiar la contraseña. Vuelva a intentarlo en unos minutos.");
    }
    guardando_ = false;
    aplicar();
}

// The label names the account's address; every change to the typed text re-runs aplicar(), so the
// button acts only while coincide() holds.
EliminarCuenta::EliminarCuenta(Sesion &sesion, std::function<void()> alCancelar, std::function<void()> alSalir,
                               QWidget *parent)
    : QWidget(parent), sesion_(sesion), alSalir_(std::move(alSalir))
{
    correo_ = campo(QStringLiteral("Para confirmar, escribe tu correo: ") + sesion_.correo(),
                    {.tipoDeTeclado = Teclado::correo, .accionDelTeclado = AccionDelTeclado::listo,
                     .alEnviar = [this] { eliminar(); }});
    formulario_ = new Formulario({correo_}, std::move(alCancelar), [this] { eliminar(); },
                                 {.nota = QStringLiteral("Se borrarán tu cuenta, tus favoritas, las causas que sigues y "
                                                         "tus conversaciones del chat. No se puede deshacer."),
                                  .texto = QStringLiteral("Eliminar"),
                                  .textoOcupado = QStringLiteral("Eliminando…"),
                                  .peligro = true});
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(formulario_);
    connect(correo_->controlador(), &QLineEdit::textChanged, this, [this] { aplicar(); });
    aplicar();
}

bool EliminarCuenta::coincide() const
{
    const QString correo = sesion_.correo().toLower();
    return !correo.isEmpty() && correo == texto(correo_).trimmed().toLower();
}

void EliminarCuenta::aplicar()
{
    formulario_->setError(error_);
    formulario_->setOcupado(eliminando_);
    formulario_->setListo(coincide());
}

QCoro::Task<> EliminarCuenta::eliminar()
{
    // Rechecked because the keyboard action calls eliminar directly.
    if (eliminando_ || !coincide())
        co_return;
    eliminando_ = true;
    error_.reset();
    aplicar();
    const Vigia<EliminarCuenta> vigia(this);
    Sesion &sesion = sesion_; // outlives the form
    try {
        // Sends the trimmed typed text, not the session's address.
        const Cuenta::Respuesta r = co_await cuenta_.eliminar(texto(correo_).trimmed());
        if (!vigia || isHidden())
            co_return;
        if (r.ok) {
            // The account is gone: its session goes too, whatever the store says.
            const std::function<void()> alSalir = alSalir_;
            co_await sesion.salirSinFalta();
            alSalir();
            co_return;
        }
        // A refusal keeps the form open with the service's message when there is one.
        error_ = r.mensaje.value_or(QStringLiteral("No pudimos eliminar tu cuenta. Vuelva a intentarlo."));
    } catch (...) {
        const std::exception_ptr falla = std::current_exception();
        Errores::anotar(falla);
        const bool incierto = resultadoIncierto(falla);
        // Should the account be gone, its token is too: the next request's renewal
        // is refused, and the session ends there.
        if (incierto)
            sesion.cuentaQuizaEliminada();
        // The session's note is taken before this check, so it happens even if the form is gone.
        if (!vigia || isHidden())
            co_return;
        error_ = incierto ? QStringLiteral("No se pudo confirmar la eliminación. Si tu cuenta sigue activa, "
                                           "vuelve a intentarlo en unos minutos.")
                          : QStringLiteral("No pudimos eliminar tu cuenta. Vuelva a intentarlo en unos minutos.");
    }
    // Reached only after a refusal or a failure: the button acts again once the address still
    // matches.
    eliminando_ = false;
    aplicar();
}
