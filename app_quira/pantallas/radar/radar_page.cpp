/*
 * Builds the radar tab and drives it from a `TableroDelRadar` state, `estado_`. Each action (a
 * read, a follow, a silence toggle, an unfollow, an alert change) is a coroutine that calls the
 * service and writes the outcome into that state; the state's `cambio` signal runs `reconstruir`,
 * which brings every piece in line. The coroutines hold a `Vigia` on the page and check it after
 * each await, stopping when it reports the page gone. After a case is followed, the page keeps
 * reading the dashboard every `radarReconsulta` until the case shows up or `radarLimite` ends the
 * wait.
 */
#include "app_quira/pantallas/radar/radar_page.h"

#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/svg.h"
#include "app_quira/notificadores/enlaces.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/alta_del_radar.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/bandeja_vacia.h"
#include "app_quira/pantallas/radar/campo_del_juicio.h"
#include "app_quira/pantallas/radar/como_te_avisamos.h"
#include "app_quira/pantallas/radar/grupos_del_radar.h"
#include "app_quira/pantallas/radar/indicadores_del_radar.h"
#include "app_quira/pantallas/radar/lista_de_tarjetas.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/pantallas/radar/tirar_para_refrescar.h"
#include "app_quira/pantallas/radar/ultimos_avisos.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/con_lateral.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/tema/tamano.h"
#include "app_services/runtime/errores.h"
#include "app_services/runtime/reloj.h"
#include "app_services/utilities/plazos.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>

#include <algorithm>

namespace {

const QString kNoSeConsulto = QStringLiteral("No se pudo consultar el radar en este momento.");
const QString kNoSeDejo = QStringLiteral("No se pudo dejar de seguir la causa en este momento.");
const QString kNoSeAnadio = QStringLiteral("No se pudo añadir la causa en este momento.");
const QString kRadar = QStringLiteral("Radar");
constexpr qreal kAncho = 1060;
constexpr int kIrAlAltaMs = 250;

} // namespace

RadarPage::RadarPage(Radar radar, Valor<int> &vueltas, AvisosDelRadar &delRadar, QWidget *parent)
    : QWidget(parent), radar_(radar), avisos_(delRadar)
{
    // Asked before the page is built: the service answers while the page is made and
    // shown, and the reply is read once both are done. A reply or a failure brings the
    // page in line through the state, which the page follows only once it is whole.
    Errores::avisar(consultar());
    // A failed read is only logged: the switches stay disabled.
    Errores::avisar(avisos_.leer());
    // The header is kept out of the scroll area, so it stays in place while the body scrolls; both
    // are held to the same width, `kAncho`.
    QWidget *arriba = cabecera();
    auto *cabecera = new QWidget;
    auto *columnaDeCabecera = new Columna(arriba, kAncho, cabecera);

    // The body: the main column and, at its side or below it, the side panel.
    QWidget *principal = columnaPrincipal();
    auto *lateral = new QWidget;
    auto *cl = capas::columna(lateral, 14);
    comoTeAvisamos_ = new ComoTeAvisamos;
    ultimosAvisos_ = new UltimosAvisos;
    cl->addWidget(comoTeAvisamos_);
    cl->addWidget(ultimosAvisos_);
    auto *cuerpo = new QWidget;
    new ConLateral(principal, lateral, 300, 16, false, cuerpo);
    auto *contenido = new QWidget;
    new Columna(cuerpo, kAncho, contenido);
    auto *marco = new QWidget;
    auto *capaDelMarco = new QVBoxLayout(marco);
    capaDelMarco->addWidget(contenido);
    capaDelMarco->addStretch(1);
    // The whole body scrolls in one area, and the pull-to-refresh gesture is attached to that same
    // area.
    vista_ = new QScrollArea;
    vista_de_pagina::preparar(vista_, marco);
    tirador_ = new TirarParaRefrescar(vista_);
    connect(tirador_, &TirarParaRefrescar::refrescar, this, [this] {
        // `consultar` catches the service's failures itself, so the indicator stops after a failed
        // read too; it is left alone only when the page went during the read.
        Errores::avisar([](RadarPage *pagina) -> QCoro::Task<> {
            const Vigia<RadarPage> vigia(pagina);
            co_await pagina->consultar();
            if (vigia)
                pagina->tirador_->terminar();
        }(this));
    });

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(cabecera);
    capa->addWidget(new ConIrArriba(vista_, 20), 1);
    // Side margins come from the window's width and are applied again whenever the window changes,
    // to the header and the body alike.
    const auto margenes = [columnaDeCabecera, capaDelMarco, this] {
        const int lado = tamano::margenLateral(this);
        columnaDeCabecera->setContentsMargins(lado, 14, lado, 12);
        capaDelMarco->setContentsMargins(lado, 4, lado, 24);
    };
    margenes();
    tamano::alCambiarLaVentana(this, margenes);

    // F5 works only while the focus is within this page, and goes through `refrescar` so it starts
    // the same indicator as a pull.
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &RadarPage::refrescar);

    connect(lista_, &ListaDeTarjetas::abrir, this,
            [this](const RadarCausa &c) { Errores::avisar(abrirElExpediente(c.idJuicio())); });
    connect(lista_, &ListaDeTarjetas::alternarSilencio, this,
            [this](const RadarCausa &c) { Errores::avisar(alternarSilencio(c)); });
    connect(lista_, &ListaDeTarjetas::dejar, this, [this](const QString &id) { Errores::avisar(dejar(id)); });
    connect(grupos_, &GruposDelRadar::elegido, this, &RadarPage::setGrupo);
    connect(vacia_, &BandejaVacia::seguirLaPrimera, this, &RadarPage::irAlAlta);
    connect(carga_, &Carga::reintentar, this, [this] { Errores::avisar(consultar()); });
    connect(alta_, &AltaDelRadar::pedir, this, &RadarPage::pedirAlta);
    // Nothing happens unless a number is awaiting confirmation.
    connect(alta_, &AltaDelRadar::confirmar, this, [this] {
        if (estado_.porConfirmar())
            Errores::avisar(seguir(*estado_.porConfirmar()));
    });
    connect(alta_, &AltaDelRadar::noEsEsta, this, [this] { estado_.porConfirmar(std::nullopt); });
    // A change closes the confirmation.
    connect(campo(), &CampoDelJuicio::editado, this, [this] { estado_.porConfirmar(std::nullopt); });
    connect(campo(), &CampoDelJuicio::listo, this, &RadarPage::pedirAlta);
    connect(comoTeAvisamos_, &ComoTeAvisamos::telefono, this,
            [this](bool v) { Errores::avisar(cambiarAviso(std::nullopt, v)); });
    connect(comoTeAvisamos_, &ComoTeAvisamos::correo, this,
            [this](bool v) { Errores::avisar(cambiarAviso(v, std::nullopt)); });

    // Both timers are single-shot: `seguirEsperando` starts the re-read again after each reply,
    // and `limite_` fires once to end the wait.
    reconsulta_.setSingleShot(true);
    connect(&reconsulta_, &QTimer::timeout, this, [this] { Errores::avisar(consultar()); });
    limite_.setSingleShot(true);
    connect(&limite_, &QTimer::timeout, this, &RadarPage::dejarDeEsperar);

    connect(&vueltas, &AvisaCambios::cambio, this, [this] { Errores::avisar(consultar()); });
    connect(&enlaces::enlacePendiente(), &AvisaCambios::cambio, this, &RadarPage::alEnlace);
    connect(&estado_, &TableroDelRadar::cambio, this, &RadarPage::reconstruir);
    connect(&avisos_, &AvisosDelRadar::cambio, this, &RadarPage::reconstruir);
    // Puts the pieces in line with the initial state before any reply has arrived.
    reconstruir();
    // A link that was pending before the tab existed, once it has been drawn.
    QTimer::singleShot(0, this, &RadarPage::alEnlace);
}

RadarPage::~RadarPage() = default;

// The header, which does not scroll: the title, the way to the alert settings and
// what the radar does.
QWidget *RadarPage::cabecera()
{
    auto *arriba = new QWidget;
    auto *ca = capas::columna(arriba, 6);
    auto *fila = new QWidget;
    auto *ff = capas::fila(fila, 10);
    ff->addWidget(new Isotipo(26), 0, Qt::AlignVCenter);
    ff->addWidget(new TextoAcotado(QStringLiteral("Radar de Expedientes"),
                                   Letra::manrope(20, {.alto = 1.2, .color = &Colores::textoFuerte, .peso = 800})),
                  1, Qt::AlignVCenter);
    auto *pildora = new QWidget;
    auto *fp = capas::fila(pildora, 6);
    fp->addWidget(Svg::icono(piezas_del_radar::campana, &Colores::textoSegundo, 14), 0, Qt::AlignVCenter);
    fp->addWidget(new TextoAcotado(QStringLiteral("Avisos"),
                                   Letra::manrope(12.5, {.color = &Colores::textoFuerte, .peso = 700})),
                  0, Qt::AlignVCenter);
    auto *avisos = new Pulsable(new Caja(pildora, &Colores::superficie, Tinta(&Colores::borde), 100, QMargins(12, 6, 13, 6)),
                                [this] { abrirAvisos(); }, QStringLiteral("Avisos"));
    avisos->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ff->addWidget(avisos, 0, Qt::AlignVCenter);
    ca->addWidget(fila);
    ca->addWidget(new TextoAcotado(QStringLiteral("Quira vigila tus causas y te avisa cuando se mueven. Tú no entras a "
                                                  "revisar: te avisan."),
                                   piezas_del_radar::apagado(13)));
    return arriba;
}

// The main column: counters, the add form, the notices, the failure line, and the
// loading box, the empty tray or the groups with their cards.
QWidget *RadarPage::columnaPrincipal()
{
    indicadores_ = new IndicadoresDelRadar;
    alta_ = new AltaDelRadar;
    avisosDelServicio_ = new QWidget;
    capas::columna(avisosDelServicio_, 10);
    fallo_ = new TextoDeFallo(QString());
    grupos_ = new GruposDelRadar;
    lista_ = new ListaDeTarjetas;
    ninguna_ = new TextoAcotado(QStringLiteral("Ninguna causa en este grupo."), piezas_del_radar::apagado(13));
    comoSeRecoge_ = new TextoAcotado(QString(), piezas_del_radar::apagado(12));
    carga_ = new Carga;
    vacia_ = new BandejaVacia;
    auto *principal = new QWidget;
    auto *columna = capas::columna(principal, 14);
    for (QWidget *w : QList<QWidget *> {indicadores_, alta_, avisosDelServicio_, fallo_, carga_, vacia_, grupos_, lista_,
                                        ninguna_, comoSeRecoge_})
        columna->addWidget(w);
    return principal;
}

CampoDelJuicio *RadarPage::campo() const
{
    return alta_->campo();
}

void RadarPage::setGrupo(Filtro grupo)
{
    estado_.setGrupo(grupo);
}

// Scrolls the view to its top, where the add form sits, over 250 ms, and puts the cursor in the
// number field.
void RadarPage::irAlAlta()
{
    ir_abajo::desplazar(vista_, 0, kIrAlAltaMs);
    campo()->linea()->setFocus(Qt::OtherFocusReason);
}

// Ignored while another operation runs or the number is incomplete; otherwise the typed number
// becomes the one to confirm, which `reconstruir` hands to the form.
void RadarPage::pedirAlta()
{
    if (estado_.ocupada() || !campo()->completo())
        return;
    estado_.porConfirmar(campo()->texto());
}

void RadarPage::refrescar()
{
    tirador_->empezar();
}

// Copies `radar_` before awaiting so the coroutine reads nothing of the page after it may have
// gone. On success the reply is applied and `terminar` gets no failure; on an exception it is
// logged and `terminar` gets `kNoSeConsulto`. The value returned is the reply's data, which can be
// empty.
QCoro::Task<std::optional<RadarTablero>> RadarPage::consultar()
{
    const Vigia<RadarPage> vigia(this);
    const Radar radar = radar_;
    std::optional<RadarTablero> leido;
    std::optional<QString> fallo;
    try {
        const ResponseModel<RadarTablero> r = co_await radar.tablero();
        if (!vigia)
            co_return std::nullopt;
        leido = r.data();
        aplicar(r);
    } catch (...) {
        Errores::anotar(std::current_exception());
        fallo = kNoSeConsulto;
    }
    if (!vigia)
        co_return std::nullopt;
    estado_.terminar(fallo);
    co_return leido;
}

// The state takes the reply first, so that `seguirEsperando` sees whether the awaited case has
// arrived; `sinRevisar` is emitted only for replies with data.
void RadarPage::aplicar(const ResponseModel<RadarTablero> &r)
{
    estado_.aplicar(r);
    seguirEsperando();
    if (r.data()) {
        const QList<RadarCausa> &causas = r.data()->causas();
        emit sinRevisar(std::any_of(causas.begin(), causas.end(), [](const RadarCausa &c) { return c.sinRevisar(); }));
    }
}

void RadarPage::alEnlace()
{
    const std::optional<EnlaceDelRadar> enlace = enlaces::enlacePendiente().valor();
    if (!enlace)
        return;
    // Taken at once, so that it is never acted on twice; acted on once drawn.
    enlaces::enlacePendiente().poner(std::nullopt);
    // A link can both ask for a read and open a case; a case takes precedence over the alert
    // settings, which open only when no case is named.
    QTimer::singleShot(0, this, [this, enlace = *enlace] {
        if (enlace.refrescar)
            Errores::avisar(consultar());
        if (enlace.causa)
            Errores::avisar(abrirElExpediente(*enlace.causa));
        else if (enlace.avisos)
            abrirAvisos();
    });
}

// Awaits the court-file page that `piezas::abrir` opens, then reads the dashboard again if this
// page still exists, so the cards show what changed there.
QCoro::Task<> RadarPage::abrirElExpediente(QString idJuicio)
{
    const Vigia<RadarPage> vigia(this);
    QCoro::Task<> abierta = piezas::abrir(this, paginas::expediente(idJuicio, avisos_), kRadar);
    co_await std::move(abierta);
    if (!vigia)
        co_return;
    co_await consultar();
}

void RadarPage::abrirAvisos()
{
    // Coming back reads nothing again: the side panel already shows what changed there.
    Errores::avisar(piezas::abrir(this, paginas::avisos(avisos_), kRadar));
}

// The change is shown at once: silencing records today at 00:00 as the silenced date, unsilencing
// clears it. Service messages are shown joined by spaces, a failure shows `kNoSeCambioElCorreo`,
// and either way the dashboard is read again so it replaces the shown change with the service's.
QCoro::Task<> RadarPage::alternarSilencio(RadarCausa causa)
{
    if (!estado_.tablero())
        co_return;
    const Vigia<RadarPage> vigia(this);
    const bool silenciar = !causa.silenciadaDesde();
    const QString id = causa.idJuicio();
    estado_.silenciar(id, silenciar ? std::optional(QDateTime(Reloj::ahora().date(), QTime(0, 0))) : std::nullopt);
    try {
        const ResponseModel<RadarAvisos> r = co_await avisos_.silenciar(id, silenciar);
        if (const QString dicho = TableroDelRadar::textosDe(r.messages()).join(u' '); vigia && !dicho.isEmpty())
            estado_.avisar(dicho);
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia)
            estado_.fallar(AvisosDelRadar::kNoSeCambioElCorreo);
    }
    if (!vigia)
        co_return;
    co_await consultar();
}

// Refused while another operation runs. The busy flag stays on for the whole call and is cleared
// at the end after a failure too, provided the page is still there; on success the dashboard is
// read before the flag clears.
QCoro::Task<> RadarPage::dejar(QString idJuicio)
{
    if (estado_.ocupada())
        co_return;
    const Vigia<RadarPage> vigia(this);
    estado_.setOcupada(true);
    const Radar radar = radar_;
    try {
        co_await radar.dejar(idJuicio);
        if (vigia)
            co_await consultar();
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia)
            estado_.fallar(kNoSeDejo);
    }
    if (!vigia)
        co_return;
    estado_.setOcupada(false);
}

// Needs the alert settings already read. Only the switched channel is passed; the other is
// `std::nullopt`. Only a failure reported by the save is shown.
QCoro::Task<> RadarPage::cambiarAviso(std::optional<bool> correo, std::optional<bool> telefono)
{
    const std::optional<RadarAvisos> &actuales = avisos_.avisos();
    if (!actuales)
        co_return;
    const Vigia<RadarPage> vigia(this);
    const AvisosDelRadar::Guardado guardado =
        co_await avisos_.cambiar(actuales->con({.correo = correo, .telefono = telefono}));
    if (!vigia || !guardado.fallo)
        co_return;
    estado_.fallar(*guardado.fallo);
}

// The notice shown is the service's first message, else the reply's own `aviso`, else none. The
// case counts as followed when the reply says it is watched or its id is among the cases just
// read; then the field is cleared, the confirmation closed, and the wait starts for the reply's
// id, or the typed number when the reply has no data.
QCoro::Task<> RadarPage::seguir(QString numero)
{
    const Vigia<RadarPage> vigia(this);
    estado_.avisar(std::nullopt);
    estado_.setOcupada(true);
    const Radar radar = radar_;
    try {
        const ResponseModel<RadarSeguimiento> r = co_await radar.seguir(numero);
        if (!vigia)
            co_return;
        const QStringList textos = TableroDelRadar::textosDe(r.messages());
        estado_.avisar(!textos.isEmpty() ? std::optional(textos.first()) : r.data() ? r.data()->aviso() : std::nullopt);
        const std::optional<RadarTablero> leido = co_await consultar();
        if (!vigia)
            co_return;
        bool listada = false;
        if (leido && r.data())
            for (const RadarCausa &c : leido->causas())
                listada = listada || c.idJuicio() == r.data()->idJuicio();
        if ((r.data() && r.data()->vigilada()) || listada) {
            campo()->limpiar();
            estado_.porConfirmar(std::nullopt);
            estado_.esperar(r.data() ? r.data()->idJuicio() : numero);
            limite_.start(Plazos::actuales().radarLimite);
            seguirEsperando();
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia)
            estado_.fallar(kNoSeAnadio);
    }
    if (!vigia)
        co_return;
    estado_.setOcupada(false);
}

// Does nothing when no case is awaited; otherwise either ends the wait now or schedules the next
// read.
void RadarPage::seguirEsperando()
{
    if (!estado_.esperada())
        return;
    if (estado_.llegoLaEsperada())
        dejarDeEsperar();
    else
        reconsulta_.start(Plazos::actuales().radarReconsulta);
}

// Stops both timers so that neither fires once the wait is over.
void RadarPage::dejarDeEsperar()
{
    reconsulta_.stop();
    limite_.stop();
    estado_.dejarDeEsperar();
}

void RadarPage::reconstruir()
{
    const std::optional<RadarTablero> &tablero = estado_.tablero();
    indicadores_->poner(tablero);
    alta_->poner({.ocupada = estado_.ocupada(),
                  .porConfirmar = estado_.porConfirmar(),
                  .altaEs = tablero ? tablero->altaEs() : std::nullopt,
                  .aviso = estado_.aviso()});

    // Notices are rebuilt only when their texts change, so the same notices are not recreated at
    // every state change.
    const QStringList textos = tablero ? tablero->avisos() : QStringList();
    if (textos != textosDeAvisos_) {
        textosDeAvisos_ = textos;
        QList<QWidget *> dorados;
        for (const QString &t : textos)
            dorados.append(new AvisoDorado(std::nullopt, t));
        piezas_del_radar::reemplazar(avisosDelServicio_, dorados);
    }
    avisosDelServicio_->setVisible(!textos.isEmpty());

    fallo_->mostrar(estado_.fallo());
    // The loading box ends once the state has left `esperando`, whether the read brought data or a
    // failure.
    if (estado_.carga() != TableroDelRadar::Carga::esperando && carga_->espera())
        carga_->terminar();
    const bool conCausas = tablero && !tablero->causas().isEmpty();
    // Without a dashboard neither the empty tray nor the groups show; the tray shows only for a
    // dashboard with no cases.
    vacia_->setVisible(tablero && tablero->causas().isEmpty());
    grupos_->setVisible(conCausas);
    grupos_->poner(estado_.grupo());
    // The cards and the latest alerts change only with the dashboard, the group or
    // the busy flag, not at every keystroke of the number field. A dashboard read
    // again as it was (the re-read while a case loads) is not compared whole here:
    // the list and the latest alerts each look at what they show of it.
    const std::tuple<int, Filtro, bool> puesto {estado_.version(), estado_.grupo(), estado_.ocupada()};
    // Every state change runs this, but the cards are set only when version, group or busy flag
    // differ: e.g. editing the number field changes none of the three, so the cards are left
    // untouched. Cards may offer "dejar" only while nothing is busy.
    if (puesto != puesto_) {
        const bool otroTablero = std::get<0>(puesto) != std::get<0>(puesto_);
        puesto_ = puesto;
        const QList<RadarCausa> causas = tablero ? tablero->causas() : QList<RadarCausa>();
        lista_->poner(causas, estado_.delGrupo(), !estado_.ocupada());
        // The latest alerts are set only for a new dashboard version, not for a change of group or
        // busy flag.
        if (otroTablero)
            ultimosAvisos_->poner(causas);
    }
    // With cases but an empty group, the "no case in this group" line replaces the list.
    const bool vacioElGrupo = estado_.delGrupo().isEmpty();
    lista_->setVisible(conCausas && !vacioElGrupo);
    ninguna_->setVisible(conCausas && vacioElGrupo);
    // The line on how movements are gathered hides when the dashboard gives none.
    const std::optional<QString> comoSeRecoge = tablero ? tablero->comoSeRecoge() : std::nullopt;
    comoSeRecoge_->setTexto(comoSeRecoge.value_or(QString()));
    comoSeRecoge_->setVisible(comoSeRecoge.has_value());

    comoTeAvisamos_->poner(avisos_.avisos());
}
