/*
 * Builds the jurimetrics screen from three pieces handed to a list with a fixed search bar: the
 * title, the search and filter row, and a body of loading, error, results and disclaimer.
 * consultar() asks the service for the observatory under filtro_, shows the wait, then rebuilds
 * the results widget from the reply. Side queries for the subject's facets and categories and for
 * the favourites feed the filter row through pintarExplorar(). Every coroutine checks its Vigia
 * after waiting and stops when it fails. The shared preferred subject is pushed by cambiar() and
 * heard back in otraMateriaElegida().
 */
#include "app_quira/pantallas/jurimetria/jurimetria_page.h"

#include "app_quira/marca/con_el_isotipo.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/pantallas/compendio/fila_de_filtros.h"
#include "app_quira/pantallas/jurimetria/causas_de_la_cifra.h"
#include "app_quira/pantallas/jurimetria/cifras.h"
#include "app_quira/pantallas/jurimetria/mapas.h"
#include "app_quira/pantallas/jurimetria/rankings.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/chips.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Used when a reply has no data and says nothing of its own, and when the query throws.
const QString kNoSePudo = QStringLiteral("No se pudo consultar la jurimetría en este momento.");
// The widest the page's column grows.
constexpr qreal kAnchoMaximo = 1280;

QString materiaPorDefecto()
{
    // The remembered subject, or else a fixed code. The "limpiar" action returns to this.
    return materia_preferida::materiaEnMemoria().value_or(QStringLiteral("36"));
}

} // namespace

JurimetriaPage::JurimetriaPage(Jurimetria api, Compendio compendio, QWidget *parent)
    : QWidget(parent), api_(std::move(api)), compendio_(std::move(compendio))
{
    // Starts with the remembered subject, or with none while the preferred subject is still
    // awaited.
    filtro_ = JurimetriaFiltro(QString(), FiltrosPuestos({.materia = materia_preferida::materiaEnMemoria().value_or(QString())}),
                               false);
    // Asked before the page is built: the service answers while the page is made and
    // shown. The replies are read once both are done; the pieces show the state then.
    if (materia_preferida::materiaEnMemoria())
        consultar();
    else
        esperarLaMateria();
    pedirFavoritos();
    // pagina_ is null until here, so reconstruir() and pintarExplorar() return at once if called
    // earlier by the queries.
    pagina_ = new ListaConBuscadorFijo(titular(), explorar(), cuerpo(), kAnchoMaximo);
    capas::columna(this)->addWidget(pagina_);

    connect(&materia_preferida::materiaElegida(), &materia_preferida::MateriaElegida::cambio, this,
            &JurimetriaPage::otraMateriaElegida);
    // Brings the new pieces in line with whatever state the queries set before they existed.
    pintarExplorar();
    reconstruir();
}

JurimetriaPage::~JurimetriaPage() = default;

QString JurimetriaPage::materiaEnCurso() const
{
    // The filter's own subject wins. Otherwise the subject the reply was answered for is used, and
    // empty when neither is known.
    if (!filtro_.puestos().materia().isEmpty())
        return filtro_.puestos().materia();
    if (respuesta_ && respuesta_->materia())
        return *respuesta_->materia();
    return {};
}

JurimetriaFiltro JurimetriaPage::filtroEnCurso() const
{
    // Actions taken from the screen carry the resolved subject even when the filter left it empty.
    return filtro_.con({.puestos = filtro_.puestos().con({.materia = materiaEnCurso()})});
}

void JurimetriaPage::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The search field takes focus on the first show only, not each time the page comes back.
    if (!mostrada_) {
        mostrada_ = true;
        caja_->campo()->setFocus(Qt::OtherFocusReason);
    }
}

// ---- The pieces of the page ----

QWidget *JurimetriaPage::titular()
{
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 6);
    columna->addWidget(new ConElIsotipo(new TextoAcotado(
        QStringLiteral("Jurimetría"), Letra::manrope(20, {.alto = 1.2, .color = &Colores::textoFuerte, .peso = 700}), 1)));
    // The text is set in reconstruir(), from the reply.
    subtitulo_ = new TextoAcotado(QString(), Letra::manrope(13.5, {.alto = 1.45, .color = &Colores::textoSegundo}));
    columna->addWidget(subtitulo_);
    return w;
}

QWidget *JurimetriaPage::explorar()
{
    // Confirming applies the trimmed text and clearing empties both field and filter. Neither
    // scrolls the list back to the top.
    caja_ = new CajaDeBusqueda(
        QStringLiteral("Busca por concepto o palabra exacta…"),
        [this] { cambiar(filtroEnCurso().con({.texto = caja_->campo()->text().trimmed()}), false); },
        [this] {
            caja_->campo()->clear();
            cambiar(filtroEnCurso().con({.texto = QString()}), false);
        },
        QStringLiteral("Analizar"));
    chipFavoritos_ = new ChipFavoritos(false, [this] { cambiar(filtroEnCurso().con({.favoritas = !filtro_.favoritas()})); });
    filtros_ = new FilaDeFiltros({});
    connect(filtros_, &FilaDeFiltros::cambio, this,
            [this](const FiltrosPuestos &nuevos) { cambiar(filtroEnCurso().con({.puestos = nuevos})); });
    connect(filtros_, &FilaDeFiltros::limpiar, this, [this] {
        // Keeps the search text and returns to the default subject, with no other filters and no
        // favourites.
        cambiar(JurimetriaFiltro(filtro_.texto(), FiltrosPuestos({.materia = materiaPorDefecto()}), false));
    });
    auto *w = new QWidget;
    auto *columna = capas::columna(w, 14);
    columna->addWidget(caja_);
    columna->addWidget(filtros_);
    return w;
}

QWidget *JurimetriaPage::descargo()
{
    auto *contenido = new QWidget;
    auto *fila = capas::fila(contenido, 9);
    Svg *icono = Svg::icono(icono::aviso, &Colores::rojo, 13);
    // The icon is decoration, so it has no accessible name.
    icono->setAccessibleName(QString());
    fila->addWidget(icono, 0, Qt::AlignTop);
    const QString antes = QStringLiteral("La jurimetría de Quira es ");
    const QString negrita = QStringLiteral("orientativa y estadística");
    auto *texto = new TextoAcotado(QString(), Letra::manrope(12, {.alto = 1.5, .color = &Colores::textoSegundo}));
    QTextCharFormat bold;
    bold.setFontWeight(700);
    // The bold range starts after the opening words and spans the bold phrase.
    texto->setTexto(antes + negrita
                        + QStringLiteral(": describe patrones de casos pasados, de forma agregada por tribunal, territorio y "
                                         "categoría. No predice resultados ni constituye asesoría legal. Quira asiste, no "
                                         "sustituye el criterio profesional."),
                    {{int(antes.size()), int(negrita.size()), bold}});
    fila->addWidget(texto, 1);
    return new Caja(contenido, &Colores::tinte, Tinta(&Colores::borde), 12, QMargins(14, 12, 14, 12));
}

QWidget *JurimetriaPage::cuerpo()
{
    carga_ = new Carga(6);
    // Retrying repeats the query with the current filter.
    connect(carga_, &Carga::reintentar, this, [this] { consultar(); });
    textoDeError_ = new TextoDeFallo(QString());
    auto *w = new QWidget;
    cuerpo_ = capas::columna(w, 12);
    cuerpo_->addWidget(carga_);
    cuerpo_->addWidget(textoDeError_);
    // The results widget is inserted later, between the error text and this disclaimer.
    cuerpo_->addWidget(descargo());
    return w;
}

// ---- The queries ----

QCoro::Task<> JurimetriaPage::esperarLaMateria()
{
    const Vigia<JurimetriaPage> vigia(this);
    // A subject set by the user while this waited is kept.
    const QString materia = co_await materia_preferida::materiaPreferida();
    if (!vigia)
        co_return;
    if (filtro_.puestos().materia().isEmpty())
        filtro_ = filtro_.con({.puestos = filtro_.puestos().con({.materia = materia})});
    consultar();
}

QCoro::Task<> JurimetriaPage::consultar()
{
    // Per the comment in cambiar(), starting a new query makes earlier replies stale, and their
    // guard fails.
    const auto vigia = Vigia<JurimetriaPage>::nuevaConsulta(this, pedido_);
    cargando_ = true;
    // The previous reply stays until the new one arrives. reconstruir() only hides it.
    error_.reset();
    // A subject the filter names is known before the answer: its facets and categories
    // are asked for alongside it, not after it.
    if (!filtro_.puestos().materia().isEmpty())
        pedirLoDeLaMateria();
    // Sent before the wait is shown: the service answers meanwhile.
    QCoro::Task<ResponseModel<JurimetriaObservatorio>> pedido = api_.observatorio(filtro_);
    reconstruir();
    try {
        const auto respuesta = co_await std::move(pedido);
        if (!vigia)
            co_return;
        respuesta_ = respuesta.data();
        // A reply without data shows the service's messages, or kNoSePudo.
        if (!respuesta_)
            error_ = piezas::loQueDijo(respuesta.messages(), kNoSePudo);
    } catch (...) {
        // Logged even when the page is gone, but the state is touched only while the guard holds.
        Errores::anotar(std::current_exception());
        if (vigia) {
            respuesta_.reset();
            error_ = kNoSePudo;
        }
    }
    if (!vigia)
        co_return;
    cargando_ = false;
    armarSecciones();
    reconstruir();
    pintarExplorar();
    // Asked again after the reply, because the subject may now come from the reply itself.
    pedirLoDeLaMateria();
}

void JurimetriaPage::pedirLoDeLaMateria()
{
    const QString m = materiaEnCurso();
    // Only a change of subject sends new side queries. materiaPedida_ also lets their replies
    // detect a newer subject.
    if (materiaPedida_ == m)
        return;
    materiaPedida_ = m;
    pedirFacetas(m);
    if (!m.isEmpty()) {
        pedirCategorias(m);
    } else {
        // Without a subject there are no categories, though facets are still asked for.
        categorias_.clear();
        pintarExplorar();
    }
}

QCoro::Task<> JurimetriaPage::pedirFacetas(QString materia)
{
    const Vigia<JurimetriaPage> vigia(this);
    try {
        const FiltrosPuestos filtros({.materia = materia});
        const QString sinTexto;
        // A causas query limited to the subject, used only for the facets of its reply.
        const auto respuesta = co_await compendio_.causas(0, filtros, sinTexto, 1);
        // A reply for a subject no longer asked for is dropped.
        if (!vigia || materiaPedida_ != materia || !respuesta.data())
            co_return;
        facetas_ = respuesta.data()->facetas();
        pintarExplorar();
    } catch (...) {
        // On failure the filter row keeps the facets it had.
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> JurimetriaPage::pedirCategorias(QString materia)
{
    const Vigia<JurimetriaPage> vigia(this);
    try {
        QList<Categoria> categorias = co_await compendio_.categorias(materia);
        if (!vigia || materiaPedida_ != materia)
            co_return;
        categorias_ = std::move(categorias);
        pintarExplorar();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

QCoro::Task<> JurimetriaPage::pedirFavoritos()
{
    const Vigia<JurimetriaPage> vigia(this);
    try {
        const std::optional<QSet<QString>> favoritas = co_await compendio_.favoritos();
        if (!vigia)
            co_return;
        // Kept for abrirCifra(), which passes them to the opened cases.
        favoritas_ = favoritas;
        pintarExplorar();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

// ---- What a user does ----

void JurimetriaPage::cambiar(const JurimetriaFiltro &filtro, bool arriba)
{
    // The subject is told around first: this screen's own listener runs at once and
    // queries the reduced filter, whose reply the query below makes stale.
    if (filtro.puestos().materia() != materiaEnCurso())
        materia_preferida::elegirMateria(filtro.puestos().materia());
    // Only changes from the filter row, the favourites chip and a new subject scroll to the top.
    if (arriba)
        lista_con_buscador_fijo::alPrincipio(pagina_->controlador());
    // The filter row is painted at once, before the reply, so it shows the user's choice.
    filtro_ = filtro;
    pintarExplorar();
    consultar();
}

void JurimetriaPage::otraMateriaElegida()
{
    const std::optional<QString> &elegida = materia_preferida::materiaElegida().valor();
    // Nothing is done before a subject has been chosen.
    if (!elegida)
        return;
    // An equal subject is this page's own choice heard back and is ignored. Otherwise the filters
    // are rebuilt with enOtraMateria for the new subject.
    if (*elegida != materiaEnCurso())
        cambiar(filtro_.con({.puestos = filtro_.puestos().enOtraMateria(*elegida)}), true);
}

void JurimetriaPage::abrirCifra(const QString &titulo, const QString &subtitulo, const ObjetoJson &claves)
{
    // The box's keys narrow the current filter, favourites included.
    const FiltroDeLaCifra filtro = FiltroDeLaCifra::deLaJurimetria(filtroEnCurso(), claves, favoritas_);
    piezas::abrir(this, new CausasDeLaCifra(titulo, subtitulo, filtro, compendio_), QStringLiteral("Jurimetría"));
}

// ---- Bringing the widgets in line with the state ----

void JurimetriaPage::armarSecciones()
{
    // The old results leave the layout at once and are deleted once control returns to the event
    // loop.
    if (secciones_) {
        cuerpo_->removeWidget(secciones_);
        secciones_->hide();
        secciones_->deleteLater();
        secciones_ = nullptr;
    }
    // Without a reply no results are shown, only the error or the wait.
    if (!respuesta_)
        return;
    const JurimetriaObservatorio &o = *respuesta_;
    secciones_ = new QWidget;
    auto *capa = capas::columna(secciones_, 12);
    auto anadir = [this, capa](SeccionDeJurimetria *s) {
        connect(s, &SeccionDeJurimetria::abrirCifra, this, &JurimetriaPage::abrirCifra);
        capa->addWidget(s);
    };
    // Zero comparables adds a notice, and with a category filter it adds the note about
    // categories.
    if (o.comparables() == 0) {
        QString aviso = QStringLiteral("Ninguna causa casa con estos filtros.");
        if (!filtro_.puestos().categoria().isEmpty())
            aviso += QStringLiteral(" El corpus todavía no está clasificado por categoría.");
        capa->addWidget(new TextoAcotado(aviso, Letra::manrope(13.5, {.alto = 1.45, .color = &Colores::textoFuerte, .peso = 600})));
    }
    const QString favorablesA = o.favorablesA().value_or(QStringLiteral("al contribuyente"));
    const Rotulos rotulos = o.materia() ? o.rotulosPorMateria().value(*o.materia(), Rotulos()) : Rotulos();
    auto nombreDelSentido = [rotulos](const QString &s) { return rotulos.resultado(s).value_or(s); };

    anadir(new JurimetriaCifras(o));
    const bool conAceptadas = o.aceptadas() && o.aceptadas()->aplica();
    const QList<JurimetriaAnio> &anios = o.porAnio();
    auto cuantosCon = [&anios](auto &&tiene) { return std::count_if(anios.cbegin(), anios.cend(), tiene); };
    // With accepted outcomes, a trend needs more than one year with an accepted share. Otherwise
    // it needs at least one year where favourable or cassation figures apply, and more than one
    // year with a favourable share. Three years with only one share give no trend.
    if (conAceptadas) {
        if (cuantosCon([](const JurimetriaAnio &a) { return a.aceptadas() && a.aceptadas()->porciento(); }) > 1)
            anadir(new JurimetriaTendencia(anios, true, QStringLiteral("al contribuyente")));
    } else if (cuantosCon([](const JurimetriaAnio &a) { return a.favorables().aplica() || a.subenACasacion().aplica(); }) > 0
               && cuantosCon([](const JurimetriaAnio &a) { return a.favorables().porciento().has_value(); }) > 1) {
        anadir(new JurimetriaTendencia(anios, false, favorablesA));
    }
    anadir(new JurimetriaCategorias(o.categorias(), o.ramas(), o.comparables()));
    QList<JurimetriaGrupo> resultado;
    for (const JurimetriaGrupo &g : o.resultado())
        resultado.append(rankings::conNombre(g, rotulos));
    anadir(new JurimetriaRanking(QStringLiteral("Resultado global"), resultado, false));
    // Tribunals show only when some tribunal has a favourable base above zero and the reply
    // doesn't list them as not applying.
    const bool conTribunales = std::any_of(o.porTribunal().cbegin(), o.porTribunal().cend(),
                                           [](const JurimetriaTribunal &t) { return t.favorables().base() > 0; });
    if (conTribunales && !o.noAplica().contains(QStringLiteral("porTribunal")))
        anadir(new JurimetriaTribunales(o.porTribunal(), favorablesA));
    if (!o.noAplica().contains(QStringLiteral("enCasacion")))
        anadir(new JurimetriaRanking(QStringLiteral("Resultado en casación"), o.enCasacion(), true));
    // A reply with a reporting-judge map gets the map, and otherwise the ranking.
    if (!o.mapaDePonentes().isEmpty())
        anadir(new MapaDePonentes(o.mapaDePonentes(), nombreDelSentido));
    else
        anadir(new JurimetriaPonentes(o.porPonente(), favorablesA));
    anadir(new MapaDeCriterio(o.mapa(), o.mapaDeRamas(), o.categorias(), nombreDelSentido));
    // Placed right after the error text, so above the disclaimer.
    cuerpo_->insertWidget(cuerpo_->indexOf(textoDeError_) + 1, secciones_);
}

void JurimetriaPage::reconstruir()
{
    if (!pagina_) // asked before the pieces were built: they are brought in line once built
        return;
    // The subtitle is the reply's own header, else the Court's text, else the default one.
    if (respuesta_ && respuesta_->cabeceraEs())
        subtitulo_->setTexto(*respuesta_->cabeceraEs());
    else if (respuesta_ && respuesta_->esDeLaCorte())
        subtitulo_->setTexto(QStringLiteral("Explora cómo resuelve la Corte Constitucional: sus decisiones por categoría y por ponente."));
    else
        subtitulo_->setTexto(QStringLiteral("Explora cómo resuelve el contencioso tributario del Ecuador: tendencias, distribución "
                                            "por tribunal y categoría, y el análisis predictivo de tu propio caso."));
    // The wait starts and ends only on a change, so a repeated call doesn't restart it.
    if (cargando_ && !carga_->espera())
        carga_->esperar();
    else if (!cargando_ && carga_->espera())
        carga_->terminar();
    carga_->setVisible(cargando_);
    // The error is hidden while loading, and so are the previous results below.
    textoDeError_->mostrar(cargando_ ? std::nullopt : error_);
    if (secciones_)
        secciones_->setVisible(!cargando_);
}

void JurimetriaPage::pintarExplorar()
{
    if (!pagina_) // asked before the pieces were built: they are brought in line once built
        return;
    // Works out which filters apply to the reply's subject.
    const fila_de_filtros::LoQueAplica aplica = fila_de_filtros::loQueAplicaALaMateria(respuesta_);
    chipFavoritos_->setActivo(filtro_.favoritas());
    FilaDeFiltros::Entradas e;
    e.puestos = filtroEnCurso().puestos();
    e.facetas = facetas_;
    e.categorias = categorias_;
    // Reads categorias_ when called, so names follow later category replies.
    e.nombreDeCategoria = [this](const QString &v) { return fila_de_filtros::nombreDeCategoria(categorias_, v); };
    e.favoritos = chipFavoritos_;
    // The clear action is offered when the favourites filter is on.
    e.conLimpiar = filtro_.favoritas();
    e.noAplican = aplica.noAplican;
    e.resultado = aplica.resultado;
    e.apelacion = aplica.apelacion;
    filtros_->poner(std::move(e));
}
