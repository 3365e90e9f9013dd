/*
 * Decides whether a user's question may be sent to the assistant's providers, and shows the
 * consent sheet when it must be asked or reviewed. A process-wide set of user identities remembers
 * who is known to have given consent, so conPermisoDeIa can skip asking the service; anotar
 * updates it after each read or save, and PermisoDeIa::olvidar drops the current user from it.
 * conPermisoDeIa tries the set, then the service, then the sheet, and saves a new consent.
 * revisarPermisoDeIa reads the current state and offers to reverse it. Both reach the sheet
 * through preguntar, whose body explicacion builds.
 */
#include "app_quira/pantallas/chat/permiso_de_ia.h"

#include "app_quira/pantallas/perfil/formularios_de_cuenta.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/chat/chat.h"
#include "app_services/runtime/ajustes.h"
#include "app_services/security/session.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Tus consultas y la inteligencia artificial");
constexpr qreal kAltoMaximo = 0.85;

// A function-local static, created on first use and kept for the life of the process. It is shared
// by anotar, sabidoDado and olvidar, always keyed by the signed-in user's identity.
QSet<QString> &dadoPara()
{
    static QSet<QString> conjunto;
    return conjunto;
}

// Makes the set follow the latest answer from the service. A repeated insert or the removal of an
// absent identity leaves the set unchanged.
void anotar(bool dado)
{
    if (dado)
        dadoPara().insert(Session::current().user.identidad());
    else
        dadoPara().remove(Session::current().user.identidad());
}

TextoAcotado *parrafo(const QString &texto)
{
    return new TextoAcotado(texto, Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoSegundo}));
}

// The explanation, the privacy link and the two answers; `dado` names the state shown.
QWidget *explicacion(Hoja &h, bool dado)
{
    // `dado` changes only the last paragraph and the two labels. Both buttons get stretch 1, so
    // they share the row's width equally.
    auto *w = new QWidget;
    auto *capa = new QVBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(new TextoAcotado(kTitulo, Letra::manrope(15, {.color = &Colores::textoFuerte, .peso = 700})));
    const QString parrafos[] = {
        QStringLiteral("Para responderte, el texto de tu pregunta —incluido lo que escribas en ella— y el de esa "
                       "conversación se envían a proveedores de inteligencia artificial de terceros."),
        QStringLiteral("No se les envían tu nombre, tu correo ni tu nombre de usuario."),
        QStringLiteral("Tus conversaciones se guardan en tu historial y se borran tras 30 días sin actividad, o "
                       "cuando las eliminas."),
        dado ? QStringLiteral("Diste este permiso. Si lo retiras, el chat te lo volverá a pedir antes de tu próxima "
                              "consulta.")
             : QStringLiteral("Sin este permiso no se usa el chat; el resto de Quira sigue igual. Puedes retirarlo "
                              "cuando quieras en Mi cuenta."),
    };
    for (const QString &p : parrafos) {
        capa->addSpacing(10);
        capa->addWidget(parrafo(p));
    }
    capa->addSpacing(12);
    const QString privacidad = QStringLiteral("Política de privacidad");
    // The sheet stays open; whether the browser opened is not shown.
    auto *enlace = new Pulsable(
        new TextoAcotado(privacidad, Letra::manrope(13, {.color = &Colores::acento, .peso = 600})),
        [] { piezas::abrirFuera(ajustes::web() + QStringLiteral("/legales/privacidad")); }, privacidad);
    capa->addWidget(enlace, 0, Qt::AlignLeft);
    capa->addSpacing(2); // the link's tappable height already spaces it

    auto *botones = new QHBoxLayout;
    botones->setContentsMargins(0, 0, 0, 0);
    botones->setSpacing(8);
    Hoja *hoja = &h; // the buttons live inside the sheet
    // The secondary button closes with false and the main one with true. True therefore always
    // means "the main button was pressed": Acepto when no consent is shown, Retirar permiso when
    // it is.
    botones->addWidget(new BotonDeCuenta(dado ? QStringLiteral("Mantener") : QStringLiteral("Ahora no"),
                                         [hoja] { hoja->cerrar(QVariant(false)); }, {}),
                       1);
    auto *principal = new BotonDeCuenta(dado ? QStringLiteral("Retirar permiso") : QStringLiteral("Acepto"),
                                        [hoja] { hoja->cerrar(QVariant(true)); }, {.principal = true});
    botones->addWidget(principal, 1);
    capa->addLayout(botones);
    // Enter gives the consent asked for; it never withdraws one given.
    if (!dado)
        h.setPredeterminado(principal);
    return hoja::desplazable(w);
}

// True for the main button, false for the other, none when dismissed.
QCoro::Task<std::optional<bool>> preguntar(QWidget *contexto, bool dado)
{
    // The body is built only when the sheet calls back with its Hoja, so explicacion's buttons can
    // close that same sheet.
    const hoja::Contenido contenido = [dado](Hoja &h) { return explicacion(h, dado); };
    const std::optional<QVariant> valor =
        co_await hoja::mostrarSinCabecera(contexto, contenido, kTitulo, 20, kAltoMaximo);
    // A sheet dismissed without a button gives no value. Callers act only on true, so dismissal
    // counts the same as the secondary button.
    if (!valor)
        co_return std::nullopt;
    co_return valor->toBool();
}

} // namespace

bool PermisoDeIa::sabidoDado()
{
    return dadoPara().contains(Session::current().user.identidad());
}

void PermisoDeIa::olvidar()
{
    dadoPara().remove(Session::current().user.identidad());
}

namespace permiso_de_ia {

QCoro::Task<bool> conPermisoDeIa(QWidget *contexto)
{
    // Known consent: no request and no sheet.
    if (PermisoDeIa::sabidoDado())
        co_return true;
    // `contexto` may be destroyed while the coroutine waits, and the watcher is how that shows
    // after each await.
    const Vigia<QWidget> vigia(contexto);
    const Chat chat;
    // A failed read (nullopt) and an explicit false both go on to ask the user.
    if (co_await chat.permiso() == std::optional(true)) {
        anotar(true);
        co_return true;
    }
    // Only over the screen that asked, still shown: one taken off meanwhile (the session
    // ended with this very read) asks nothing, and the sheet never covers what came instead.
    if (!vigia || !contexto->isVisible())
        co_return false;
    if (co_await preguntar(contexto, false) != std::optional(true))
        co_return false;
    // The consent counts only when the service confirms the save. If the save fails, the question
    // is not sent even though the user accepted.
    const bool dado = co_await chat.guardarPermiso(true) == std::optional(true);
    anotar(dado);
    co_return dado;
}

QCoro::Task<> revisarPermisoDeIa(QWidget *contexto)
{
    const Vigia<QWidget> vigia(contexto);
    const Chat chat;
    const std::optional<bool> leido = co_await chat.permiso();
    // When the read fails, the cached set decides which state the sheet shows. A user absent from
    // it is shown as not having given consent.
    const bool dado = leido.value_or(PermisoDeIa::sabidoDado());
    if (!vigia || !contexto->isVisible())
        co_return;
    // The main button means "reverse what is shown". For example, with dado true, pressing Retirar
    // permiso saves false.
    if (co_await preguntar(contexto, dado) != std::optional(true))
        co_return;
    // The set takes whatever the service returns. It is left unchanged when the save fails.
    if (const std::optional<bool> guardado = co_await chat.guardarPermiso(!dado))
        anotar(*guardado);
}

} // namespace permiso_de_ia
