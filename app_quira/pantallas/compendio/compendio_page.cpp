/*
 * Builds and drives the compendium search screen: a fixed title and search box over a body that
 * holds a count header, a notice for an empty favourites list, error text, a wait indicator, the
 * case list, a no-results block and a load-more button. All state lives in the members. Each user
 * action updates that state, calls reconstruir to bring the widgets in line, and calls lanzar, the
 * coroutine that sends the search and keeps the reply only while its watcher still holds. Side
 * coroutines fetch the favourites, the categories and the subject overview. The subject is shared
 * through materia_preferida: cambiarFiltros publishes it, and otraMateriaElegida follows changes
 * made elsewhere.
 */
#include "app_quira/pantallas/compendio/compendio_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/marca/con_el_isotipo.h"
#include "app_quira/pantallas/compendio/lista_de_causas.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/chips.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_con_enlaces.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Shown when a failed reply brings no message of its own, or when the call throws.
const QString kNoSePudo = QStringLiteral("No se pudo consultar el compendio.");
// Rows asked per page. The load-more label repeats this 30 as a literal, so the two must change
// together.
constexpr int kTope = 30;
constexpr qreal kAnchoMaximo = 1600;

QString materiaPorDefecto()
{
    // The subject kept in memory if there is one, else the fixed code "36".
    return materia_preferida::materiaEnMemoria().value_or(QStringLiteral("36"));
}

// A piece with room below it.
QWidget *conHueco(QWidget *pieza, int debajo)
{
    // reconstruir hides the wrapper through parentWidget(), so the bottom gap disappears together
    // with the piece.
    auto *w = new QWidget;
    auto *capa = new QVBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, debajo);
    capa->addWidget(pieza);
    return w;
}

// Takes the first facet whose value matches, using its short label when `corto` is set and the
// label is non-empty, else its label. A match with neither label falls through to later facets.
// With no usable match the raw value is returned, so an empty facet list yields `valor` itself.
QString etiquetaEn(const QList<Faceta> &facetas, const QString &valor, bool corto = false)
{
    for (const Faceta &f : facetas) {
        if (f.valor() != valor)
            continue;
        if (corto && f.corto() && !f.corto()->isEmpty())
            return *f.corto();
        if (f.etiqueta() && !f.etiqueta()->isEmpty())
            return *f.etiqueta();
    }
    return valor;
}

} // namespace

CompendioPage::CompendioPage(Compendio api, QWidget *parent) : QWidget(parent), api_(std::move(api))
{
    // Set before any request, so the query that empezar builds already carries the remembered
    // subject.
    puestos_ = FiltrosPuestos({.materia = materiaPorDefecto()});
    // Asked before the page is built: the service answers while the page is made and
    // shown. The replies are read once both are done; the pieces show the state then.
    if (const auto materia = materia_preferida::materiaEnMemoria())
        empezar(*materia);
    else
        esperarLaMateria();
    // Until this reply comes, favoritas_ stays empty: the stars stay inert and alternarFavorita
    // does nothing.
    pedirFavoritos();
    // pagina_ is assigned only after titular, buscador and cuerpo have created every widget
    // member. Any reconstruir reached before this point, such as the one inside lanzar, returns
    // early.
    pagina_ = new ListaConBuscadorFijo(titular(), buscador(), cuerpo(), kAnchoMaximo);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(pagina_);

    connect(&materia_preferida::materiaElegida(), &materia_preferida::MateriaElegida::cambio, this,
            &CompendioPage::otraMateriaElegida);
    // Brings the freshly built pieces in line with the state gathered so far.
    pintarFiltros();
    reconstruir();
}

CompendioPage::~CompendioPage() = default;

QWidget *CompendioPage::titular()
{
    auto *columna = new QVBoxLayout;
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(5);
    columna->addWidget(new ConElIsotipo(new TextoAcotado(
        QStringLiteral("Encuentre el fallo que sostiene su caso"),
        Letra::manrope(22, {.alto = 1.2, .color = &Colores::textoFuerte, .em = -0.02, .peso = 700}))));
    columna->addWidget(new TextoAcotado(
        QStringLiteral("Por el nombre de las partes, la norma citada o el argumento — y acotando por tribunal, "
                       "ponente, año o lo que se resolvió."),
        Letra::manrope(13.5, {.alto = 1.45, .color = &Colores::textoSegundo})));
    auto *w = new QWidget;
    w->setLayout(columna);
    return w;
}

QWidget *CompendioPage::buscador()
{
    caja_ = new CajaDeBusqueda(
        QStringLiteral("Busque en los fallos…"), [this] { buscar(); },
        [this] {
            caja_->campo()->clear();
            buscar();
        },
        QStringLiteral("Buscar"));
    // Starts with no entries; pintarFiltros fills it.
    filtros_ = new FilaDeFiltros({});
    connect(filtros_, &FilaDeFiltros::cambio, this, &CompendioPage::cambiarFiltros);
    connect(filtros_, &FilaDeFiltros::limpiar, this, &CompendioPage::limpiar);
    auto *columna = new QVBoxLayout;
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(10);
    columna->addWidget(caja_);
    columna->addWidget(filtros_);
    auto *w = new QWidget;
    w->setLayout(columna);
    return w;
}

QWidget *CompendioPage::cuerpo()
{
    // The list's header: the count, and the favourites and order chips.
    cuenta_ = new TextoConEnlaces({}, Letra::manrope(13, {.alto = 1.4, .color = &Colores::textoSegundo}));
    chipFavoritos_ = new ChipFavoritos(false, [this] { alternarSoloFavoritas(); });
    auto *chips = new QHBoxLayout;
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(7);
    chips->addWidget(chipFavoritos_);
    chips->addStretch(1);
    // Kept so pintarCabecera can insert the order chip at index 1, after the favourites chip and
    // before the stretch.
    chipsDeLaCabecera_ = chips;
    auto *cabecera = new QVBoxLayout;
    cabecera->setContentsMargins(0, 0, 0, 10);
    cabecera->setSpacing(8);
    cabecera->addWidget(cuenta_);
    cabecera->addLayout(chips);
    cabecera_ = new QWidget;
    cabecera_->setLayout(cabecera);

    ninguna_ = new TextoAcotado(QStringLiteral("Todavía no ha marcado ninguna causa como favorita."),
                                Letra::manrope(13.5, {.alto = 1.45, .color = &Colores::textoSegundo}));
    textoDeError_ = new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.45, .color = &Colores::rojo}));

    lista_ = new ListaDeCausas(QStringLiteral("Compendio"), true);
    // The coroutine task is discarded here, so the toggle runs on its own and guards itself with a
    // Vigia.
    connect(lista_, &ListaDeCausas::alternarFavorita, this, [this](const QString &n) { alternarFavorita(n); });

    // reconstruir swaps this label for "Cargando…" while a search runs.
    textoDeCargarMas_ = new TextoAcotado(QStringLiteral("Cargar 30 causas más"),
                                         Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 600}), 1);
    textoDeCargarMas_->setAlineacion(Qt::AlignHCenter);
    auto *boton = new Caja(textoDeCargarMas_, &Colores::superficie, Tinta(&Colores::borde), 12, QMargins(14, 0, 14, 0));
    boton->capa()->setAlignment(textoDeCargarMas_, Qt::AlignCenter);
    boton->setMinimumHeight(44);
    cargarMas_ = new Pulsable(boton, [this] { cargarMas(); });

    // pintarSinResultados rebuilds its contents each time it is shown.
    sinResultados_ = new QWidget;
    new QVBoxLayout(sinResultados_);
    sinResultados_->layout()->setContentsMargins(0, 6, 0, 6);
    sinResultados_->layout()->setSpacing(6);

    carga_ = new Carga([] {
        return new TextoAcotado(QStringLiteral("Buscando en el compendio…"),
                                Letra::manrope(13.5, {.alto = 1.45, .color = &Colores::textoApagado}));
    });
    // A retry relaunches the first page from the current state, not from the last answered query.
    connect(carga_, &Carga::reintentar, this, [this] { lanzar(0); });

    auto *w = new QWidget;
    // This order is the order on screen; reconstruir only switches pieces on and off.
    cuerpo_ = new QVBoxLayout(w);
    cuerpo_->setContentsMargins(0, 0, 0, 0);
    cuerpo_->setSpacing(0);
    cuerpo_->addWidget(cabecera_);
    cuerpo_->addWidget(conHueco(ninguna_, 0));
    cuerpo_->addWidget(conHueco(textoDeError_, 10));
    cuerpo_->addWidget(carga_);
    cuerpo_->addWidget(lista_);
    cuerpo_->addWidget(sinResultados_);
    cuerpo_->addWidget(cargarMas_);
    return w;
}

// ---- What a user does ----

void CompendioPage::buscar()
{
    Consulta c = consultaActual();
    // The box text is read only here. Every other action reuses textoBuscado_, the text of the
    // last successful search, so unsubmitted typing never rides along with a filter or order
    // change.
    c.texto = caja_->campo()->text().trimmed();
    lanzar(0, c);
}

void CompendioPage::cambiarOrden(const QString &codigo)
{
    // Expected to be "reciente" or "antigua". reconstruir runs first so the chip relabels before
    // the reply arrives.
    orden_ = codigo;
    reconstruir();
    lanzar(0);
}

void CompendioPage::alternarSoloFavoritas()
{
    soloFavoritas_ = !soloFavoritas_;
    reconstruir();
    lanzar(0);
}

void CompendioPage::cambiarFiltros(const FiltrosPuestos &nuevos)
{
    if (nuevos.materia().isEmpty())
        return; // the subject can never be cleared
    // Compared before puestos_ is overwritten, because afterwards both values would match.
    const bool otraMateria = nuevos.materia() != puestos_.materia();
    // Set before the subject is told around: its notification reaches this screen
    // too, which must then find it already its own.
    puestos_ = nuevos;
    if (otraMateria)
        materia_preferida::elegirMateria(nuevos.materia());
    pintarFiltros();
    reconstruir();
    // Scrolls back to the top, since the list is about to be replaced.
    lista_con_buscador_fijo::alPrincipio(pagina_->controlador());
    lanzar(0);
    // Categories and the subject overview depend only on the subject, so they are fetched again
    // only when it changes.
    if (otraMateria) {
        pedirCategorias(nuevos.materia());
        pedirLoDeLaMateria(nuevos.materia());
    }
}

void CompendioPage::limpiar()
{
    // Falls back to the default subject. If that differs from the current one, the change is
    // published like any other.
    cambiarFiltros(FiltrosPuestos({.materia = materiaPorDefecto()}));
}

void CompendioPage::otraMateriaElegida()
{
    const std::optional<QString> &elegida = materia_preferida::materiaElegida().valor();
    // Empty values and the subject already in use are ignored. That is what ends the echo when
    // this page's own elegirMateria call notifies it back.
    if (elegida && !elegida->isEmpty() && *elegida != puestos_.materia())
        cambiarFiltros(puestos_.enOtraMateria(*elegida));
}

void CompendioPage::cargarMas()
{
    // Does nothing while a search is running, when there is no result or no further offset, or
    // when no answered query exists.
    if (cargando_ || !loEncontrado_ || !loEncontrado_->siguiente() || !consultado_)
        return;
    // Reuses the query that produced the list, so the appended rows come from the same search.
    lanzar(*loEncontrado_->siguiente(), consultado_);
}

QCoro::Task<> CompendioPage::alternarFavorita(QString numero)
{
    if (!favoritas_)
        co_return; // unknown favourites are never made up
    // Checked after the await: the page may have been destroyed while the call was out.
    const Vigia<CompendioPage> vigia(this);
    try {
        // Holds the case's new marked state; no value means no answer, and nothing changes.
        const std::optional<bool> ahora = co_await api_.alternarFavorito(numero);
        if (!vigia || !ahora || !favoritas_)
            co_return;
        // Works on a copy and assigns it back, so the list and the page share the same new set.
        QSet<QString> nuevas = *favoritas_;
        if (*ahora)
            nuevas.insert(numero);
        else
            nuevas.remove(numero);
        favoritas_ = nuevas;
        lista_->setFavoritas(favoritas_);
        reconstruir();
        if (soloFavoritas_)
            lanzar(0); // an unmarked case leaves the list
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

// ---- The searches ----

CompendioPage::Consulta CompendioPage::consultaActual() const
{
    std::optional<QSet<QString>> soloEstas;
    // Only a favourites-only search restricts the cases. While favourites are unknown the
    // restriction is an empty set, so the search runs over no cases rather than over all of them.
    if (soloFavoritas_)
        soloEstas = favoritas_.value_or(QSet<QString>());
    return {puestos_, orden_, textoBuscado_, soloEstas, soloFavoritas_};
}

QCoro::Task<> CompendioPage::lanzar(qint64 desde, std::optional<Consulta> pedida)
{
    // Tied to pedido_. After each await, state is touched only while this watcher still holds.
    const auto vigia = Vigia<CompendioPage>::nuevaConsulta(this, pedido_);
    const Consulta consulta = pedida.value_or(consultaActual());
    // loEncontrado_ is kept, so a reload over earlier results leaves the list on screen with the
    // button showing "Cargando…" instead of the wait indicator.
    cargando_ = true;
    error_.reset();
    // Sent before the wait is shown: the service answers meanwhile.
    QCoro::Task<ResponseModel<CausasResultado>> pedido =
        api_.causas(desde, consulta.filtros, consulta.texto, kTope, consulta.orden, consulta.soloEstas);
    reconstruir();
    try {
        const auto respuesta = co_await std::move(pedido);
        if (!vigia)
            co_return;
        if (!respuesta.hasErrors() && respuesta.data()) {
            textoBuscado_ = consulta.texto;
            consultado_ = consulta;
            // The remembered subjects change only when a reply lists them, so a failed search
            // keeps the subject chip's name.
            if (!respuesta.data()->facetas().materia().isEmpty())
                materiasLeidas_ = respuesta.data()->facetas().soloLasMaterias();
            // Offset 0, or no earlier result, replaces the list. For example, desde 30 with 30
            // rows already shown merges the reply through conMas and appends only the new rows.
            if (desde < 1 || !loEncontrado_) {
                loEncontrado_ = *respuesta.data();
                lista_->poner(loEncontrado_->filas(), loEncontrado_->rotulosPorMateria());
            } else {
                loEncontrado_ = loEncontrado_->conMas(*respuesta.data());
                lista_->anadir(respuesta.data()->filas(), loEncontrado_->rotulosPorMateria());
            }
        } else {
            // A failed first page clears the results so the error stands alone. A failed further
            // page keeps the rows already shown.
            error_ = piezas::loQueDijo(respuesta.messages(), kNoSePudo);
            if (desde == 0) {
                loEncontrado_.reset();
                consultado_.reset();
                lista_->poner({}, {});
            }
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        // A throw only sets the error text; any results stay.
        if (vigia)
            error_ = kNoSePudo;
    }
    // Only the launch that still holds resets cargando_; a superseded one leaves it to the newer
    // launch.
    if (vigia) {
        cargando_ = false;
        pintarFiltros();
        reconstruir();
    }
}

void CompendioPage::empezar(const QString &materia)
{
    // Built from the same fields that consultaActual returns.
    lanzar(0, Consulta{puestos_, orden_, textoBuscado_, consultaActual().soloEstas, soloFavoritas_});
    pedirCategorias(materia);
    pedirLoDeLaMateria(materia);
}

QCoro::Task<> CompendioPage::esperarLaMateria()
{
    const Vigia<CompendioPage> vigia(this);
    // Makes cargarMas refuse and keeps the empty-result block hidden until the first search
    // starts.
    cargando_ = true;
    const QString materia = co_await materia_preferida::materiaPreferida();
    if (!vigia)
        co_return;
    // pedido_ above 0 means some launch has already run.
    if (pedido_ > 0 && puestos_.materia() == materia)
        co_return; // another screen's choice started it meanwhile
    puestos_ = puestos_.enOtraMateria(materia);
    empezar(materia);
}

QCoro::Task<> CompendioPage::pedirFavoritos()
{
    const Vigia<CompendioPage> vigia(this);
    try {
        const std::optional<QSet<QString>> favoritas = co_await api_.favoritos();
        if (!vigia)
            co_return;
        // May be no value, which leaves the stars unknown.
        favoritas_ = favoritas;
        lista_->setFavoritas(favoritas_);
        reconstruir();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> CompendioPage::pedirCategorias(QString materia)
{
    // An empty subject has no categories, so the list is cleared without any call.
    if (materia.isEmpty()) {
        categorias_.clear();
        pintarFiltros();
        co_return;
    }
    const Vigia<CompendioPage> vigia(this);
    try {
        QList<Categoria> categorias = co_await api_.categorias(materia);
        // Dropped if the subject changed while the call was out.
        if (!vigia || puestos_.materia() != materia)
            co_return;
        categorias_ = std::move(categorias);
        pintarFiltros();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> CompendioPage::pedirLoDeLaMateria(QString materia)
{
    // Recorded before the await, so a later call for another subject makes this reply stale.
    materiaPedida_ = materia;
    if (loDeLaMateria_) {
        loDeLaMateria_.reset();
        pintarFiltros(); // the default options until the new overview comes
    }
    if (materia.isEmpty())
        co_return;
    const Vigia<CompendioPage> vigia(this);
    try {
        // The overview is asked with the subject as its only filter.
        const JurimetriaFiltro filtro(QString(), FiltrosPuestos({.materia = materia}), false);
        const auto respuesta = co_await jurimetria_.observatorio(filtro);
        if (!vigia || materiaPedida_ != materia)
            co_return;
        loDeLaMateria_ = respuesta.data();
        pintarFiltros();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> CompendioPage::elegirOrden()
{
    const Vigia<CompendioPage> vigia(this);
    // The two order codes that cambiarOrden and pintarCabecera recognise.
    QList<OpcionDeHoja> opciones{{QStringLiteral("reciente"), QStringLiteral("Más reciente primero"), std::nullopt},
                                 {QStringLiteral("antigua"), QStringLiteral("Más antigua primero"), std::nullopt}};
    const QString titulo = QStringLiteral("Ordenar");
    const std::optional<QString> elegido = co_await hoja::elegirEnHoja(this, opciones, titulo);
    // A dismissed sheet gives no value or an empty one, and the order stays as it is.
    if (vigia && elegido && !elegido->isEmpty())
        cambiarOrden(*elegido);
}

// ---- Texts ----

QString CompendioPage::nombreDeCategoria(const QString &valor) const
{
    return fila_de_filtros::nombreDeCategoria(categorias_, valor);
}

bool CompendioPage::sinNingunaFavorita() const
{
    // Unknown favourites don't count as none; only a known empty set does.
    return soloFavoritas_ && favoritas_ && favoritas_->isEmpty();
}

QStringList CompendioPage::textosDeLoPuesto(const FiltrosPuestos &f, const Facetas &facetas) const
{
    // Texts come in a fixed order: subject, category, entity, court, outcome, year, ponente. Each
    // is taken from the facets, with the short label for the court.
    QStringList r;
    if (!f.materia().isEmpty())
        r.append(etiquetaEn(facetas.materia(), f.materia()));
    if (!f.categoria().isEmpty())
        r.append(nombreDeCategoria(f.categoria()));
    if (!f.entidad().isEmpty())
        r.append(etiquetaEn(facetas.entidad(), f.entidad()));
    if (!f.judicatura().isEmpty())
        r.append(etiquetaEn(facetas.judicatura(), f.judicatura(), true));
    if (!f.resultadoDeLaDemanda().isEmpty()) {
        // Looks the outcome up in the default outcomes, "sin-fondo", then the subject's own. The
        // first match wins, and an unknown code is shown raw.
        QList<OpcionDeHoja> opciones = fila_de_filtros::resultadosDeLaDemanda();
        opciones.append({QStringLiteral("sin-fondo"), QStringLiteral("Sin pronunciamiento sobre el fondo"), std::nullopt});
        opciones.append(fila_de_filtros::loQueAplicaALaMateria(loDeLaMateria_).resultado.value_or(QList<OpcionDeHoja>()));
        QString texto = f.resultadoDeLaDemanda();
        for (const OpcionDeHoja &o : opciones)
            if (o.valor == texto) {
                texto = o.texto;
                break;
            }
        r.append(texto);
    }
    if (!f.anio().isEmpty())
        r.append(f.anio());
    if (!f.ponente().isEmpty())
        r.append(etiquetaEn(facetas.ponente(), f.ponente()));
    return r;
}

// ---- Bringing the widgets in line with the state ----

void CompendioPage::pintarFiltros()
{
    if (!pagina_) // asked before the pieces were built: they are brought in line once built
        return;
    const fila_de_filtros::LoQueAplica aplica = fila_de_filtros::loQueAplicaALaMateria(loDeLaMateria_);
    QList<OpcionDeHoja> porDefecto = fila_de_filtros::resultadosDeLaDemanda();
    porDefecto.append({QStringLiteral("sin-fondo"), QStringLiteral("Sin pronunciamiento sobre el fondo"), std::nullopt});
    FilaDeFiltros::Entradas e;
    e.puestos = puestos_;
    // Without a current result, the subjects read last keep the subject chip labelled.
    e.facetas = loEncontrado_ ? loEncontrado_->facetas() : materiasLeidas_;
    e.categorias = categorias_;
    e.nombreDeCategoria = [this](const QString &v) { return nombreDeCategoria(v); };
    e.noAplican = aplica.noAplican;
    // Here the subject's own outcomes replace the defaults, whereas textosDeLoPuesto searches both
    // lists.
    e.resultado = aplica.resultado.value_or(porDefecto);
    e.apelacion = aplica.apelacion;
    filtros_->poner(std::move(e));
}

void CompendioPage::pintarCabecera()
{
    QList<TextoConEnlaces::Tramo> tramos;
    // The count appears only when rows exist; with none, cuenta_ is hidden.
    if (loEncontrado_ && !loEncontrado_->filas().isEmpty()) {
        tramos.append({.texto = formato::conMayuscula(compendio::cuantasCausas(*loEncontrado_)),
                       .color = Tinta(&Colores::textoFuerte), .peso = 700});
        if (const auto resoluciones = compendio::cuantasResoluciones(*loEncontrado_))
            tramos.append({.texto = QStringLiteral(" · ") + *resoluciones});
    }
    cuenta_->setTramos(tramos);
    cuenta_->setVisible(!tramos.isEmpty());
    chipFavoritos_->setActivo(soloFavoritas_);
    // Any code other than "antigua" is labelled as most recent first.
    const QString textoDeOrden =
        orden_ == u"antigua" ? QStringLiteral("Más antigua primero") : QStringLiteral("Más reciente primero");
    // The chip is rebuilt only when its label changes. Index 1 puts it after the favourites chip
    // and before the stretch, and the tab order follows.
    if (!chipDeOrden_ || chipDeOrden_->etiqueta() != textoDeOrden) {
        delete chipDeOrden_;
        chipDeOrden_ = new ChipDesplegable(textoDeOrden, [this] { elegirOrden(); });
        chipsDeLaCabecera_->insertWidget(1, chipDeOrden_);
        QWidget::setTabOrder(chipFavoritos_, chipDeOrden_);
    }
}

void CompendioPage::pintarSinResultados()
{
    QLayout *capa = sinResultados_->layout();
    // Empties the earlier contents, deleting each widget and then its layout item.
    while (QLayoutItem *item = capa->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    capa->addWidget(new TextoAcotado(QStringLiteral("Ninguna causa casa con lo que se pidió."),
                                     Letra::manrope(14, {.alto = 1.4, .color = &Colores::textoFuerte, .peso = 600})));
    // Describes the query that was answered, falling back to the current state.
    const Consulta c = consultado_.value_or(consultaActual());
    QStringList buscado;
    if (c.soloFavoritas)
        buscado.append(QStringLiteral("sólo favoritas"));
    if (!c.texto.trimmed().isEmpty())
        buscado.append(QStringLiteral("«") + c.texto.trimmed() + QStringLiteral("»"));
    // With no result, an empty Facetas leaves every filter shown by its raw value.
    buscado.append(textosDeLoPuesto(c.filtros, loEncontrado_ ? loEncontrado_->facetas() : Facetas()));
    const Estilo estilo = Letra::manrope(13, {.alto = 1.45, .color = &Colores::textoSegundo});
    // For example, favourites-only with the text "x" and one subject reads "Se buscó sólo
    // favoritas · «x» · " followed by the subject's label.
    if (!buscado.isEmpty()) {
        QList<TextoConEnlaces::Tramo> tramos{{.texto = QStringLiteral("Se buscó ")}};
        for (qsizetype i = 0; i < buscado.size(); ++i) {
            if (i > 0)
                tramos.append({.texto = QStringLiteral(" · ")});
            tramos.append({.texto = buscado[i], .color = Tinta(&Colores::textoFuerte), .peso = 600});
        }
        capa->addWidget(new TextoConEnlaces(tramos, estilo));
    }
    capa->addWidget(new TextoAcotado(QStringLiteral("Quite un filtro, o busque con otras palabras."), estilo));
}

void CompendioPage::reconstruir()
{
    if (!pagina_) // asked before the pieces were built: they are brought in line once built
        return;
    // In favourites-only mode with none marked, only the notice shows: no search result, error,
    // wait or list.
    const bool ninguna = sinNingunaFavorita();
    pintarCabecera();
    // The header stays visible with the notice so the favourites chip can still be switched off.
    cabecera_->setVisible(ninguna || loEncontrado_);
    ninguna_->parentWidget()->setVisible(ninguna);

    textoDeError_->setTexto(error_.value_or(QString()));
    textoDeError_->parentWidget()->setVisible(!ninguna && error_);

    // The wait shows only before any result exists and with no error. A reload over earlier
    // results keeps the list instead.
    const bool esperando = !ninguna && !loEncontrado_ && !error_;
    if (esperando && !carga_->espera())
        carga_->esperar(); // a new wait, with its own full time
    else if (!esperando && carga_->espera())
        carga_->terminar();

    lista_->setVisible(!ninguna && loEncontrado_);
    // Waits until loading ends, so an empty block doesn't flash while a search is still running.
    const bool vacia = !ninguna && loEncontrado_ && loEncontrado_->filas().isEmpty() && !cargando_;
    if (vacia)
        pintarSinResultados();
    sinResultados_->setVisible(vacia);

    const bool conMas = !ninguna && loEncontrado_ && loEncontrado_->siguiente();
    cargarMas_->setVisible(conMas);
    // The button stays visible but is disabled while loading, and its label says so.
    textoDeCargarMas_->setTexto(cargando_ ? QStringLiteral("Cargando…") : QStringLiteral("Cargar 30 causas más"));
    cargarMas_->setEnabled(!cargando_);
}
