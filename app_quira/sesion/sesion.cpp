/*
 * Signs the user in and out, stores the credentials through CredentialsService and renews the
 * token when asked. arrancar must run first: it installs the client identity, the renewal routine
 * and the request preparer, links the environment, loads the configuration and then signs in with
 * the stored credentials. A successful entrarCon fills Session::current(); entrar also saves the
 * credentials, and keeps them in deLaCorrida_ for this run when the keyring fails. renovar signs
 * in again and settles a password change or an account deletion whose reply was lost, as recorded
 * in clavePorConfirmar_ and cuentaPorConfirmar_. cambio is emitted whenever the signed-in user
 * changes.
 */
#include "app_quira/sesion/sesion.h"

#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_services/proxy/account.h"
#include "app_services/proxy/config.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/runtime/directorio_de_ambientes.h"
#include "app_services/runtime/errores.h"
#include "app_services/security/session.h"
#include "app_services/security/session_renewal.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/identidad_del_cliente.h"

#include <QTextBoundaryFinder>

#include <utility>

namespace {

// The Sesion whose renewal routine is installed: it takes it along when it goes.
const Sesion *renovadora = nullptr;

bool esUnaEntrada(const ResponseModel<SignInResult> &sobre)
{
    // A sign-in counts only with no error message, data present and a non-empty token.
    return !sobre.hasErrors() && sobre.data() && !sobre.data()->authToken().value_or(QString()).isEmpty();
}

} // namespace

const QString Sesion::kCorreoSinVerificar = QStringLiteral(
    "Tu correo no está verificado: escribe el código que te enviamos, o pide uno nuevo.");

Sesion::Sesion(CredentialsService credenciales, AppConfig configuracion, QObject *parent)
    : QObject(parent), credenciales_(std::move(credenciales)), configuracion_(std::move(configuracion))
{
}

Sesion::~Sesion()
{
    // Only the Sesion that installed the hooks clears them, so a newer one keeps its own; the
    // renewal lambda captures this and must not outlive it.
    if (renovadora == this) {
        SessionRenewal::setRenewer({});
        HttpClientApi::setPreparador({});
        renovadora = nullptr;
    }
}

QCoro::Task<bool> Sesion::arrancar()
{
    HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());
    SessionRenewal::setRenewer([this] { return renovar(); });
    HttpClientApi::setPreparador(&DirectorioDeAmbientes::preparar);
    renovadora = this;

    if (!co_await DirectorioDeAmbientes::enlazar())
        co_return false;

    try {
        const auto sobre = co_await Config::get();
        // A failed or refused configuration request keeps the configuration given to the
        // constructor.
        if (!sobre.hasErrors() && sobre.data())
            configuracion_ = *sobre.data();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }

    try {
        if (!co_await credenciales_.doCredentialsExist())
            co_return false;
        const QString usuario = co_await credenciales_.userName();
        const QString clave = co_await credenciales_.password();
        const auto organizacion = co_await credenciales_.organizationId();
        // entrarCon returns nothing on success, so a value means a refusal and the start fails.
        co_return !(co_await entrarCon(usuario, clave, organizacion)).has_value();
    } catch (...) {
        Errores::anotar(std::current_exception());
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> Sesion::entrarCon(QString usuario, QString clave,
                                                      std::optional<qint64> organizacion)
{
    const AccountResult cuenta {usuario, clave, organizacion};
    const auto sobre = co_await Account::signIn(cuenta);
    if (!esUnaEntrada(sobre)) {
        const auto mensaje = sobre.message();
        // A refusal without a message still returns a value, an empty text, so callers see it as a
        // refusal.
        co_return mensaje ? mensaje->text() : QString();
    }
    const SignInResult &datos = *sobre.data();
    Session &s = Session::current();
    s.authToken = *datos.authToken();
    if (datos.organizationId())
        s.organization.id = *datos.organizationId();
    s.user.logonName = datos.logonName().value_or(QString());
    s.user.name = datos.name().value_or(QString());
    s.user.email = datos.email().value_or(QString());
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> Sesion::entrar(QString usuario, QString clave,
                                                   std::optional<qint64> organizacion)
{
    auto rechazo = co_await entrarCon(usuario, clave, organizacion);
    if (rechazo)
        co_return rechazo;
    // The user is signed in by now: a keyring that fails only costs the next
    // start its automatic sign-in.
    deLaCorrida_.reset();
    clavePorConfirmar_.reset();
    cuentaPorConfirmar_ = false;
    try {
        co_await credenciales_.saveCredentials(organizacion, usuario, clave);
    } catch (...) {
        Errores::anotar(std::current_exception());
        // Kept in memory so renovar can still sign in during this run without the keyring.
        deLaCorrida_ = AccountResult {usuario, clave, organizacion};
    }
    emit cambio();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QList<OrganizationResult>>> Sesion::validar(QString usuario, QString clave)
{
    const AccountResult datos {usuario, clave, std::nullopt};
    const auto sobre = co_await Account::validity(datos);
    // data() is an optional bool here: both false and none refuse.
    if (sobre.hasErrors() || sobre.data() != true)
        co_return std::nullopt;
    co_return co_await Account::getOrganizationsByUser(usuario);
}

QCoro::Task<bool> Sesion::esperaVerificar(QString usuario, QString clave)
{
    const AccountResult datos {usuario, clave, std::nullopt};
    const auto sobre = co_await Account::signIn(datos);
    for (const Message &m : sobre.messages())
        if (m.text() == kCorreoSinVerificar)
            co_return true;
    co_return false;
}

QCoro::Task<> Sesion::salir()
{
    // If deleting the credentials throws, the session is not forgotten and the exception goes to
    // the caller; salirSinFalta forgets it anyway.
    co_await credenciales_.deleteCredentials();
    olvidarLaSesion();
}

QCoro::Task<> Sesion::salirSinFalta()
{
    try {
        co_await credenciales_.deleteCredentials();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    olvidarLaSesion();
}

void Sesion::olvidarLaSesion()
{
    deLaCorrida_.reset();
    clavePorConfirmar_.reset();
    cuentaPorConfirmar_ = false;
    Session::clear();
    materia_preferida::olvidarMateriaPreferida();
    emit cambio();
}

QCoro::Task<> Sesion::claveCambiada(QString nueva)
{
    clavePorConfirmar_.reset();
    // When the credentials are held only in memory, the new password goes there and the keyring is
    // not written.
    if (deLaCorrida_) {
        deLaCorrida_->password = nueva;
        co_return;
    }
    if (!co_await credenciales_.doCredentialsExist())
        co_return;
    const auto organizacion = co_await credenciales_.organizationId();
    const QString usuario = co_await credenciales_.userName();
    co_await credenciales_.saveCredentials(organizacion, usuario, nueva);
}

void Sesion::claveQuizaCambiada(const QString &nueva)
{
    // A change sent without a confirmed reply: renovar tries this password when the stored one is
    // refused.
    clavePorConfirmar_ = nueva;
}

void Sesion::cuentaQuizaEliminada()
{
    // renovar deletes the stored credentials if the next sign-in is refused.
    cuentaPorConfirmar_ = true;
}

void Sesion::nombreGuardado(const QString &nombre)
{
    Session::current().user.name = nombre;
    emit cambio();
}

QCoro::Task<bool> Sesion::renovar()
{
    AccountResult datos;
    if (deLaCorrida_) {
        datos = *deLaCorrida_;
    } else {
        if (!co_await credenciales_.doCredentialsExist())
            co_return false;
        datos.logonName = co_await credenciales_.userName();
        datos.password = co_await credenciales_.password();
        datos.organizationId = co_await credenciales_.organizationId();
    }
    auto sobre = co_await Account::signIn(datos, true);
    // Whichever password signs in tells how a lost change went; a failed sign-in
    // tells nothing, and the new password waits for the next renewal.
    if (!esUnaEntrada(sobre) && clavePorConfirmar_) {
        const QString nueva = *clavePorConfirmar_;
        datos.password = nueva;
        sobre = co_await Account::signIn(datos, true);
        if (esUnaEntrada(sobre)) {
            try {
                co_await claveCambiada(nueva);
            } catch (...) {
                Errores::anotar(std::current_exception());
            }
        }
    }
    clavePorConfirmar_.reset();
    if (!esUnaEntrada(sobre)) {
        // exchange reads and clears the flag in one step, so a deletion is acted on once.
        if (std::exchange(cuentaPorConfirmar_, false)) {
            // Refused after a deletion whose answer was lost: the account went.
            try {
                co_await credenciales_.deleteCredentials();
            } catch (...) {
                Errores::anotar(std::current_exception());
            }
            deLaCorrida_.reset();
        }
        co_return false;
    }
    // A successful sign-in shows the account still exists.
    cuentaPorConfirmar_ = false;
    // Only the token is refreshed; the user's name and e-mail are left untouched.
    Session::current().authToken = *sobre.data()->authToken();
    co_return true;
}

QString Sesion::nombre() const
{
    return Session::current().user.name.trimmed();
}

QString Sesion::nombreDePila() const
{
    const QString n = nombre();
    // The first name ends at the first whitespace: " Ana María " is trimmed to "Ana María" and
    // gives "Ana"; an empty name gives an empty one.
    qsizetype fin = 0;
    while (fin < n.size() && !n.at(fin).isSpace())
        ++fin;
    return n.left(fin);
}

QString Sesion::inicial() const
{
    const QString pila = nombreDePila();
    if (pila.isEmpty())
        return QString();
    // Cuts at the first grapheme boundary so a letter with a combining accent stays whole; a -1
    // from toNextBoundary keeps the whole name.
    QTextBoundaryFinder grafemas(QTextBoundaryFinder::Grapheme, pila);
    const qsizetype fin = grafemas.toNextBoundary();
    return pila.left(fin < 0 ? pila.size() : fin).toUpper();
}

QString Sesion::correo() const
{
    return Session::current().user.email.trimmed();
}
