/*
 * Runs the signed-in screen as seven slots in a QStackedWidget. Each slot starts as an empty
 * placeholder, and `reconstruir` swaps in a Navegador around the tab's root page the first time
 * `puesto_` points at it. `ir` is the one way to switch tabs. The bar, the home page, pending
 * links, radar notifications and the app coming back to the foreground all end up there or in the
 * `vueltas` counters, which tell a tab that was already built that the user has returned.
 * `mirarElRadar` asks the radar service about unread news and stores the answer in
 * `radarSinRevisar_`, and `reconstruir` passes it to the bar on every call.
 */
#include "app_quira/pantallas/principal.h"

#include "app_quira/notificadores/enlaces.h"
#include "app_quira/notificadores/notificaciones.h"
#include "app_quira/pantallas/barra_inferior.h"
#include "app_quira/pantallas/inicio.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_ventana.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/seleccion.h"
#include "app_quira/proxy/radar/radar.h"
#include "app_quira/sesion/sesion.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QGuiApplication>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// One Radar value shared by the alert settings and the unread check, so both use the same service.
const Radar kRadar {};

// The user can select the page's texts and copy them.
QWidget *seleccionable(QWidget *pagina)
{
    seleccion::hacerSeleccionable(pagina);
    return pagina;
}

} // namespace

namespace principal {

QString texto(Destino destino)
{
    // The array is indexed by `int(destino)`, so its order must follow the enum's. For example,
    // `Destino::radar` is 4 and gives "Destino.radar". Adding a tab means adding its name here,
    // and `kDestinos` sizes the array.
    static const char *const nombres[kDestinos] = {"inicio", "chat",       "compendio", "normativa",
                                                   "radar",  "jurimetria", "perfil"};
    return QStringLiteral("Destino.") + QLatin1String(nombres[int(destino)]);
}

} // namespace principal

using principal::Destino;

// A pending radar link overrides `inicial`: `puesto_` starts on the radar, so the radar tab is the
// first one built and shown.
PrincipalPage::PrincipalPage(Sesion &sesion, Destino inicial, paginas::ChatAbierto chat, QWidget *parent)
    : QWidget(parent), sesion_(sesion),
      puesto_(enlaces::enlacePendiente().valor() ? Destino::radar : inicial), chatRetomado_(std::move(chat)),
      vueltasAlChat_(0), vueltasAlRadar_(0),
      avisosDelRadar_(new AvisosDelRadar(kRadar, this)), estado_(QGuiApplication::applicationState()), cuerpo_(new QStackedWidget(this)),
      barra_(new BarraInferior([this](Destino d) { ir(d); }, this))
{
    setObjectName(QStringLiteral("principal"));
    setAutoFillBackground(true);
    auto *capa = capas::columna(this);
    capa->addWidget(cuerpo_, 1);
    capa->addWidget(barra_);
    // One empty placeholder per tab, so that slot j always belongs to `Destino` j. `reconstruir`
    // replaces each placeholder with the real tab when that tab is first visited.
    for (int i = 0; i < principal::kDestinos; ++i)
        cuerpo_->addWidget(new QWidget);

    // Before the radar's own listener, so that the tab is switched before the radar
    // takes the link.
    connect(&enlaces::enlacePendiente(), &AvisaCambios::cambio, this, &PrincipalPage::alEnlace);
    connect(&notificaciones::avisoDelRadar(), &AvisaCambios::cambio, this, &PrincipalPage::alAvisoDelRadar);
    // `estado_` was seeded from the current state, so the first change is compared against a real
    // value.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &PrincipalPage::alCambiarElEstado);
    // Back pops only the stack of the tab on screen (`volver`).
    auto *atras = new QShortcut(QKeySequence::Back, this);
    connect(atras, &QShortcut::activated, this, &PrincipalPage::volver);

    // When a link sends the user to the radar, the tab that was asked for is still built now, even
    // though it is not shown. If that tab is the chat, it takes up the resumed conversation here.
    if (puesto_ == Destino::radar && inicial != Destino::radar)
        navegadores_[indice(inicial)] = new Navegador(raiz(inicial));
    // Builds the tab in `puesto_`, puts it in its slot and shows it.
    reconstruir();

    // Both coroutines start here. The radar check sets the bar's dot once the service answers.
    Errores::avisar(notificaciones::activarLasNotificaciones());
    Errores::avisar(mirarElRadar());
}

PrincipalPage::~PrincipalPage() = default;

void PrincipalPage::showEvent(QShowEvent *evento)
{
    // The tabs keep clear of the window's unsafe edges but the bottom, which the bar takes.
    const QMargins zona = ConVentana::zonaSegura(this);
    // The bottom margin is zero because the bar below already keeps clear of that edge.
    cuerpo_->setContentsMargins(zona.left(), zona.top(), zona.right(), 0);
    QWidget::showEvent(evento);
    // `enfocar` does nothing while the page is hidden, so giving the keyboard to the first tab
    // waits for this first show.
    enfocar();
}

QWidget *PrincipalPage::raiz(Destino destino)
{
    switch (destino) {
    case Destino::inicio:
    {
        auto *inicio = new InicioPage(sesion_);
        connect(inicio, &InicioPage::irA, this, &PrincipalPage::ir);
        connect(inicio, &InicioPage::preguntar, this, &PrincipalPage::preguntarDesdeElInicio);
        return inicio;
    }
    case Destino::chat:
        // `std::exchange` hands the resumed conversation to the chat once and leaves
        // `chatRetomado_` empty. After that, `chatAbierto` reads the conversation from the tab
        // itself.
        return seleccionable(paginas::chat(preguntaDeFuera_, vueltasAlChat_, [this] { ir(Destino::perfil); },
                                           sesion_.nombre(), std::exchange(chatRetomado_, {})));
    case Destino::compendio:
        return paginas::compendio();
    case Destino::normativa:
        return seleccionable(paginas::normativa(QStringLiteral("normas")));
    case Destino::radar:
        // The radar page reports its unread state through `alSinRevisar`, which keeps the bar's
        // dot current.
        return seleccionable(
            paginas::radar(vueltasAlRadar_, [this](bool valor) { alSinRevisar(valor); }, *avisosDelRadar_));
    case Destino::jurimetria:
        return paginas::jurimetria();
    case Destino::perfil:
        // The account page's sign-out or deletion callback becomes this page's `salir` signal.
        return paginas::perfil(sesion_, [this] { emit salir(); }, *avisosDelRadar_);
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

paginas::ChatAbierto PrincipalPage::chatAbierto() const
{
    // Once the chat tab is built, its stack is the source, because `chatRetomado_` was emptied
    // when the tab was built.
    if (Navegador *n = navegador(Destino::chat))
        return paginas::chatAbierto(n);
    return chatRetomado_;
}

void PrincipalPage::reconstruir()
{
    const int i = indice(puesto_);
    // A tab is built only on its first visit; later visits reuse its stack as the user left it.
    if (!navegadores_[i])
        navegadores_[i] = new Navegador(raiz(puesto_));
    // The tabs built in this call take their slots, in the order of the tabs.
    for (int j = 0; j < principal::kDestinos; ++j) {
        // Example: on the first visit to the radar (slot 4), `insertWidget` at 4 pushes the
        // placeholder to 5. Removing and deleting that placeholder brings every later slot back to
        // its own index.
        if (navegadores_[j] && cuerpo_->widget(j) != navegadores_[j]) {
            QWidget *hueco = cuerpo_->widget(j);
            cuerpo_->insertWidget(j, navegadores_[j]);
            cuerpo_->removeWidget(hueco);
            delete hueco;
        }
    }
    // A control of the tab going (home's "Perfil", a card) takes the keyboard straight
    // into the one coming.
    QWidget *saliente = cuerpo_->currentWidget();
    // Worked out before `setCurrentIndex`, while the outgoing tab is still current. When the tab
    // does not change, it stays false.
    const bool loTenia = saliente != navegadores_[i] && foco::soltar(saliente);
    cuerpo_->setCurrentIndex(i);
    // The bar gets both the tab and the dot on every call, so any change of either only needs a
    // `reconstruir`.
    barra_->poner(puesto_, radarSinRevisar_);
    // Falls back to the outgoing tab's focus only when `enfocar` declines: the tab already had the
    // keyboard, or home is visited again.
    if (!enfocar() && loTenia)
        foco::entrar(navegadores_[i]);
}

bool PrincipalPage::enfocar()
{
    // After sign-in and on each switch of tab the tab's first field takes the keyboard,
    // so that typed text goes somewhere. Home's question box only on its first visit:
    // after a question it stays empty and unfocused.
    if (!isVisible() || enfocado_ == puesto_)
        return false;
    // Recorded before the home check. Example: home, then chat, then home again sets `enfocado_`
    // back to inicio, but `inicioEnfocado_` is already true, so nothing is focused.
    enfocado_ = puesto_;
    if (puesto_ == Destino::inicio) {
        if (inicioEnfocado_)
            return false;
        inicioEnfocado_ = true;
    }
    // The stack for `puesto_` exists here, because `reconstruir` builds it before calling this.
    foco::alPrimero(navegadores_[indice(puesto_)]->cima());
    return true;
}

void PrincipalPage::ir(Destino destino)
{
    // The chat counter rises only when returning from another tab to a chat built earlier. It does
    // not rise on the first build or on a tap while the chat is shown.
    if (destino == Destino::chat && puesto_ != Destino::chat && abierto(Destino::chat))
        vueltasAlChat_.poner(vueltasAlChat_.valor() + 1);
    // Tapping the bar item of the tab already on screen returns that tab to its root page.
    if (destino == puesto_)
        if (Navegador *n = navegador(destino))
            n->popToRoot();
    // Same rule as the chat's, for the radar.
    if (destino == Destino::radar && puesto_ != Destino::radar && abierto(Destino::radar))
        vueltasAlRadar_.poner(vueltasAlRadar_.valor() + 1);
    puesto_ = destino;
    reconstruir();
}

void PrincipalPage::preguntarDesdeElInicio(const QString &texto)
{
    // The chat goes back to its root first, so the question reaches the conversation page rather
    // than a page pushed above it.
    if (Navegador *n = navegador(Destino::chat))
        n->popToRoot();
    // Set before `ir`, so a chat built by that call receives the question in `raiz`.
    preguntaDeFuera_.poner(texto);
    ir(Destino::chat);
}

void PrincipalPage::volver()
{
    // Does nothing for a tab with no stack.
    if (Navegador *n = navegador(puesto_))
        n->pop();
}

void PrincipalPage::alEnlace()
{
    // Ignores the change that clears the link; only a pending one moves the screen.
    if (!enlaces::enlacePendiente().valor())
        return;
    // The radar returns to its root even when it is already shown, so the link opens from the
    // radar's first page.
    if (Navegador *n = navegador(Destino::radar))
        n->popToRoot();
    if (puesto_ != Destino::radar)
        ir(Destino::radar);
}

void PrincipalPage::alAvisoDelRadar()
{
    // A built radar tab is told through its counter. Otherwise only the bar's dot needs the
    // service's answer.
    if (abierto(Destino::radar))
        vueltasAlRadar_.poner(vueltasAlRadar_.valor() + 1);
    else
        Errores::avisar(mirarElRadar());
}

void PrincipalPage::alSinRevisar(bool valor)
{
    // Repeating the same value does not rebuild the slots or the bar.
    if (valor == radarSinRevisar_)
        return;
    radarSinRevisar_ = valor;
    reconstruir();
}

void PrincipalPage::alCambiarElEstado(Qt::ApplicationState estado)
{
    // True only on entering the active state from another one. For example, inactive then active
    // gives true, and active then active gives false. `estado_` is updated before returning in
    // every case.
    const bool vuelve = estado == Qt::ApplicationActive && estado_ != Qt::ApplicationActive;
    estado_ = estado;
    if (!vuelve)
        return;
    if (abierto(Destino::radar))
        vueltasAlRadar_.poner(vueltasAlRadar_.valor() + 1);
    else
        Errores::avisar(mirarElRadar());
    // The chat counter rises only when the chat is on screen as the app comes back.
    if (puesto_ == Destino::chat)
        vueltasAlChat_.poner(vueltasAlChat_.valor() + 1);
}

QCoro::Task<> PrincipalPage::mirarElRadar()
{
    // Guards `this` across the wait, because the page can be deleted before the service answers.
    const Vigia<PrincipalPage> vigia(this);
    try {
        const bool hay = co_await kRadar.haySinRevisar();
        // The page is gone, so no member is touched.
        if (!vigia)
            co_return;
        // Unlike `alSinRevisar`, there is no equality check, so every answer rebuilds.
        radarSinRevisar_ = hay;
        reconstruir();
    } catch (...) {
        // On failure the dot keeps its last value.
        Errores::anotar(std::current_exception());
    }
}
