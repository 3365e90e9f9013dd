/*
 * Builds and keeps up the record page of one case. The constructor lays out four fixed slots
 * (notice, loading line, failure, body) in a centred scrolling column and shows the loading line;
 * the first show reads the window's size classes and starts the case and favourite queries. A
 * loaded case goes through `aplicar` to `construirCuerpo`, which picks one of three layouts. Each
 * ruling card is a `Diferida` whose maker indexes `resoluciones_`, so that list and the body are
 * always rebuilt together. `abiertas_` holds which cards are open, and `ponerSecciones` fills a
 * card's sections from it whenever a card is made, toggled or a width class changes.
 */
#include "app_quira/pantallas/ficha/ficha_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/cuerpo_del_expediente.h"
#include "app_quira/pantallas/documento_publico.h"
#include "app_quira/pantallas/ficha/diferida.h"
#include "app_quira/pantallas/ficha/marco.h"
#include "app_quira/pantallas/ficha/razonamiento.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/seleccion.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/tema/tamano.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

using namespace ficha;

namespace {

// Shown both when the reply carries errors or no data and the service gave no message, and when
// the call throws.
const QString kNoSePudo = QStringLiteral("No se pudo abrir la causa.");
// Window width from which the proofs of a ruling sit in two columns (`ancha_`): 700 already
// counts, 699 does not.
constexpr int kDosColumnas = 700;
// Strictly above this width the tablet's side column goes beside the header card: 900 stacks, 901
// puts it beside.
constexpr int kAlLado = 900;

// Empties a slot but keeps its layout, so the slot can be refilled in place; an item holding only
// a widget or only a layout deletes a null for the other, which does nothing.
void vaciar(QLayout *capa)
{
    while (QLayoutItem *item = capa->takeAt(0)) {
        delete item->widget();
        delete item->layout();
        delete item;
    }
}

// Title block of the phone layout only: the tablet shows its own header card instead. Absent
// parties count as empty names, and "Sin carátula" stands in when the formatted title comes out
// empty.
QWidget *titulo(const Causa &c)
{
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 4);
    const QString caratula = formato::caratula(c.actor().value_or(QString()), c.demandado().value_or(QString()));
    capa->addWidget(texto(caratula.isEmpty() ? QStringLiteral("Sin carátula") : caratula,
                          Letra::manrope(20, {.alto = 1.25, .color = &Colores::textoFuerte, .peso = 800})));
    capa->addWidget(texto(formato::numeroDeCausa(c.causa()), Letra::mono(12, {.color = &Colores::textoApagado})));
    return w;
}

} // namespace

// `indexOf` gives -1 when this number is not in the list it was opened from; the header gets that
// index as it is.
FichaPage::FichaPage(QString numero, CompendioCausa api, QStringList numeros, QWidget *parent)
    : QWidget(parent), numero_(std::move(numero)), api_(api), numeros_(std::move(numeros)),
      cabecera_(new Cabecera(formato::numeroDeCausa(numero_), numeros_, numeros_.indexOf(numero_))),
      vista_(new QScrollArea), lugarDelAviso_(new QWidget),
      abriendo_(texto(QStringLiteral("Abriendo la causa…"), Letra::manrope(12.5, {.color = &Colores::textoApagado}))),
      lugarDelError_(new QWidget), lugarDelCuerpo_(new QWidget)
{
    // Back pops the navigator that holds this page; with none found, the press does nothing.
    connect(cabecera_, &Cabecera::atras, this, [this] {
        if (Navegador *n = Navegador::de(this))
            n->pop();
    });
    // Stepping replaces this page, so failures of that coroutine are only reported, not awaited.
    connect(cabecera_, &Cabecera::irA, this, [this](const QString &n) { Errores::avisar(irA(n)); });

    // The four slots live for the whole page; only their contents are replaced, which keeps their
    // order fixed without reinserting them.
    capas::columna(lugarDelAviso_);
    capas::columna(lugarDelError_);
    capas::columna(lugarDelCuerpo_);
    auto *columna = new QWidget;
    auto *c = capas::columna(columna);
    c->addWidget(lugarDelAviso_);
    c->addWidget(abriendo_);
    c->addWidget(lugarDelError_);
    c->addWidget(lugarDelCuerpo_);
    // The stretch keeps the slots at the top while the loading line is all there is.
    c->addStretch();

    auto *contenido = new QWidget;
    auto *centrada = new Columna(columna, std::numeric_limits<qreal>::infinity());
    contenido->setLayout(centrada);
    // The side margin depends on the window, so it is computed again on every window change; the
    // bottom adds 57 to it, e.g. m = 16 gives margins 16, 16, 16, 73.
    const auto margenes = [contenido, centrada] {
        const int m = tamano::margenLateral(contenido);
        centrada->setContentsMargins(m, m, m, m + 57);
    };
    margenes();
    tamano::alCambiarLaVentana(contenido, margenes);
    seleccion::hacerSeleccionable(contenido);
    vista_de_pagina::preparar(vista_, contenido);

    auto *capa = capas::columna(this);
    capa->addWidget(cabecera_);
    // Stretch 1 gives the scroll view all the height under the header.
    capa->addWidget(new ConIrArriba(vista_, 13), 1);
    tamano::alCambiarLaVentana(this, [this] { alCambiarLaVentana(); });
    // Neither case nor error is set yet, so this shows just the loading line.
    reconstruir();
}

FichaPage::~FichaPage() = default;

// Only the first show loads: coming back to the page after a pushed one keeps what is there and
// asks nothing again.
void FichaPage::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (empezada_)
        return;
    empezada_ = true;
    // Set by `irA` on the new page before it is shown, so the focus lands on the same arrow as
    // before.
    if (pasoConFoco_)
        cabecera_->enfocarPaso(*pasoConFoco_);
    // The size classes are read here, not in the constructor, and `alCambiarLaVentana` ignores
    // changes until this has run.
    enTableta_ = tamano::esTableta(this);
    ancha_ = anchoDeVentana() >= kDosColumnas;
    alLado_ = anchoDeVentana() > kAlLado;
    Errores::avisar(cargar());
    Errores::avisar(mirarSiEsFavorita());
}

int FichaPage::anchoDeVentana() const
{
    // The top-level window's width, not the page's: the size classes follow the window.
    return window()->width();
}

QCoro::Task<> FichaPage::cargar()
{
    // This guard fails once the page is gone or `pedido_` has changed, so a reply overtaken by
    // `aplicar` is dropped.
    const auto vigia = Vigia<FichaPage>::nuevaConsulta(this, pedido_);
    // Copied before the await so the call does not read members of a page that may be gone.
    const CompendioCausa api = api_;
    const QString numero = numero_;
    try {
        const ResponseModel<Causa> respuesta = co_await api.causa(numero);
        if (!vigia)
            co_return;
        // The service's own message is shown when it gave one, else `kNoSePudo`.
        if (respuesta.hasErrors() || !respuesta.data()) {
            error_ = piezas::loQueDijo(respuesta.messages(), kNoSePudo);
            reconstruir();
            co_return;
        }
        aplicar(*respuesta.data());
    } catch (...) {
        // Logged even when the page is gone; the failure is shown only if the page still stands.
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        error_ = kNoSePudo;
        reconstruir();
    }
}

void FichaPage::aplicar(const Causa &causa)
{
    // Invalidates any `cargar` still waiting, so its reply cannot overwrite this case.
    ++pedido_;
    abiertas_ = primerasAbiertas(causa);
    causa_ = causa;
    error_.reset();
    // Dropping the body makes `reconstruir` build it anew; `construirCuerpo` deletes the old
    // widgets.
    cuerpo_ = nullptr;
    reconstruir();
}

QCoro::Task<> FichaPage::mirarSiEsFavorita()
{
    // No request counter: this reply is dropped only if the page itself is gone.
    const Vigia<FichaPage> vigia(this);
    const Compendio compendio;
    try {
        const std::optional<QSet<QString>> favoritas = co_await compendio.favoritos();
        // A reply without a set leaves `favorita_` unknown, which keeps the favourite action from
        // toggling.
        if (!vigia || !favoritas)
            co_return;
        favorita_ = favoritas->contains(numero_);
        ponerAcciones();
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

void FichaPage::reconstruir()
{
    ponerAviso();
    // The loading line shows only while there is neither a case nor a failure.
    abriendo_->setVisible(!causa_ && !error_);
    vaciar(lugarDelError_->layout());
    if (error_)
        lugarDelError_->layout()->addWidget(ficha::aviso(*error_));
    // A body already built is kept, so a later call that only changes the notice or the failure
    // does not rebuild the rulings.
    if (causa_ && !cuerpo_)
        construirCuerpo();
}

void FichaPage::ponerAviso()
{
    vaciar(lugarDelAviso_->layout());
    if (!aviso_)
        return;
    // The slot was given a column layout in the constructor, so this cast holds.
    auto *capa = static_cast<QVBoxLayout *>(lugarDelAviso_->layout());
    capa->addWidget(ficha::aviso(*aviso_));
    // The gap is added only with a notice, so an empty slot takes no room.
    capa->addSpacing(12);
}

void FichaPage::construirCuerpo()
{
    // Old widgets are deleted first, then every pointer into them is reset, so nothing points at a
    // deleted card, block or row.
    vaciar(lugarDelCuerpo_->layout());
    // Cleared together with the body: each `Diferida` maker holds an index into this list.
    resoluciones_.clear();
    acciones_ = nullptr;
    bloqueDeLaCausa_ = nullptr;
    lateral_ = nullptr;
    tarjeta_ = nullptr;
    expediente_ = nullptr;
    cuerpo_ = new QWidget;
    auto *capa = capas::columna(cuerpo_, 12);
    const Causa &c = *causa_;
    // A case with no rulings but a court file takes that layout on any device; otherwise the
    // device class decides.
    if (c.sinResoluciones() && c.expediente())
        sinSentencia(c, capa);
    else if (enTableta_)
        tableta(c, capa);
    else
        phone(c, capa);
    lugarDelCuerpo_->layout()->addWidget(cuerpo_);
}

void FichaPage::phone(const Causa &c, QVBoxLayout *capa)
{
    if (hayMarcas(c))
        capa->addWidget(marcas(c));
    capa->addWidget(titulo(c));
    capa->addWidget(ficha::datosClave(c));
    // The stage axes are left out when the case is only at the high court.
    if (!c.soloDeLaCorte())
        capa->addWidget(ejes(c, false));
    if (!c.cronologia().isEmpty())
        capa->addWidget(cronologia(c, false));
    capa->addWidget(nuevasAcciones());
    for (const QString &a : c.avisos())
        capa->addWidget(ficha::aviso(a));
    rondas(c, capa, false);
}

void FichaPage::tableta(const Causa &c, QVBoxLayout *capa)
{
    auto *bloque = new QWidget;
    // Its direction is not fixed here: `colocarBloqueDeLaCausa` sets it from `alLado_`, now and on
    // each window change.
    bloqueDeLaCausa_ = new QBoxLayout(QBoxLayout::TopToBottom, bloque);
    bloqueDeLaCausa_->setContentsMargins(0, 0, 0, 0);
    bloqueDeLaCausa_->setSpacing(12);
    lateral_ = new QWidget;
    auto *l = capas::columna(lateral_, 12);
    if (!c.cronologia().isEmpty())
        l->addWidget(cronologia(c, true));
    l->addWidget(nuevasAcciones());
    l->addStretch();
    tarjeta_ = cabeceraDeLaCausa(c);
    // The card takes the spare width; the side column keeps its own.
    bloqueDeLaCausa_->addWidget(tarjeta_, 1);
    bloqueDeLaCausa_->addWidget(lateral_, 0);
    colocarBloqueDeLaCausa();
    capa->addWidget(bloque);
    for (const QString &a : c.avisos())
        capa->addWidget(ficha::aviso(a));
    rondas(c, capa, true);
}

void FichaPage::colocarBloqueDeLaCausa()
{
    // Null on a phone and for a case without rulings, where there is no block to place.
    if (!bloqueDeLaCausa_)
        return;
    // Beside, the side column is fixed at 280; stacked, those limits are lifted so it spans the
    // full width.
    bloqueDeLaCausa_->setDirection(alLado_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (alLado_)
        lateral_->setFixedWidth(280);
    else
        lateral_->setMaximumWidth(QWIDGETSIZE_MAX), lateral_->setMinimumWidth(0);
    // Tops aligned, each as high as its own content: the card is not drawn out to the
    // side column's height, which would spread its fields apart.
    for (QWidget *w : {tarjeta_, lateral_})
        bloqueDeLaCausa_->setAlignment(w, alLado_ ? Qt::AlignTop : Qt::Alignment());
}

bool FichaPage::lateralAlLado() const
{
    // False whenever there is no tablet block, whatever the window's width.
    return bloqueDeLaCausa_ && bloqueDeLaCausa_->direction() == QBoxLayout::LeftToRight;
}

void FichaPage::sinSentencia(const Causa &c, QVBoxLayout *capa)
{
    // Only reached when `construirCuerpo` saw a court file, so this dereference has a value.
    const ExpedienteDeLaCausa &e = *c.expediente();
    QStringList etiquetas;
    // Each label is trimmed and upper-cased before the duplicate check, so "Civil" and "CIVIL "
    // yield one "CIVIL"; empty ones are dropped.
    for (const auto *t : {&c.entidad(), &e.materia(), &e.tipoAccion()}) {
        const QString x = t->value_or(QString()).trimmed().toUpper();
        if (!x.isEmpty() && !etiquetas.contains(x))
            etiquetas.append(x);
    }
    auto *marcasDelExpediente = new QWidget;
    auto *flujo = new Flujo(6, 6, Qt::AlignVCenter, marcasDelExpediente);
    for (const QString &x : etiquetas) {
        auto *caja = new Caja(texto(x, Letra::mono(10, {.color = &Colores::acento, .em = 0.06, .peso = 700}), 1),
                              &Colores::tinte, std::nullopt, 6, QMargins(9, 3, 9, 3));
        caja->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        flujo->addWidget(caja);
    }
    // The "Sin sentencia" pill always closes the row of labels, even when there are none.
    auto *sin = new Caja(texto(QStringLiteral("Sin sentencia"), Letra::manrope(11, {.color = &Colores::textoCuerpo, .peso = 700}), 1),
                         &Colores::superficie, Tinta(&Colores::borde), 100, QMargins(10, 3, 10, 3));
    sin->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    flujo->addWidget(sin);
    capa->addWidget(marcasDelExpediente);
    const QString caratula = formato::caratula(c.actor().value_or(QString()), c.demandado().value_or(QString()));
    capa->addWidget(texto(caratula.isEmpty() ? QStringLiteral("Sin carátula") : caratula,
                          Letra::manrope(20, {.alto = 1.25, .color = &Colores::textoFuerte, .peso = 800})));
    capa->addWidget(new TextoConEnlaces({{QStringLiteral("Esta causa ")},
                                         {QStringLiteral("aún no tiene sentencia"), std::nullopt, 700},
                                         {QStringLiteral(". Lo que hay es su recorrido: cada actuación del portal, en orden.")}},
                                        Letra::manrope(13.5, {.alto = 1.55, .color = &Colores::textoCuerpo})));
    // No action row is made here, so `acciones_` stays null and favourite updates skip this
    // layout.
    for (const QString &a : c.avisos())
        capa->addWidget(ficha::aviso(a));
    auto *caja = new QWidget;
    auto *cc = capas::columna(caja, 4);
    cc->addWidget(texto(QStringLiteral("Esta causa está en trámite"), Letra::manrope(13.5, {.color = &Colores::textoFuerte, .peso = 700})));
    cc->addWidget(texto(QStringLiteral("La ficha del Compendio nace de la sentencia, con su síntesis, su fundamento y su resultado."),
                        Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo})));
    capa->addWidget(new Caja(caja, &Colores::superficieHundida, Tinta(&Colores::linea), 12, QMargins(14, 12, 14, 12)));
    // The court file is kept in `expediente_` for `cuerpoDelExpediente()`.
    expediente_ = new CuerpoDelExpediente(e.comoFichaDelRadar(c.causa()));
    capa->addWidget(expediente_);
}

void FichaPage::rondas(const Causa &c, QVBoxLayout *capa, bool enTableta)
{
    const QList<Causa::Vuelta> vueltas = c.porVuelta();
    for (const Causa::Vuelta &v : vueltas) {
        // Round labels appear only with two or more rounds; a single round shows its rulings bare.
        if (vueltas.size() >= 2)
            capa->addWidget(ficha::rotuloDeLaVuelta(v.vuelta, c.casacionQueAbrio(v.vuelta)));
        for (const Resolucion &r : v.resoluciones) {
            // Each ruling is made as it nears the view: a long record lays out the
            // cards that are read, not all of them.
            const qsizetype i = resoluciones_.size();
            // Appended before its `Diferida`, so `i` is this ruling's position when the maker runs
            // later.
            resoluciones_.append({r, nullptr, nullptr});
            const bool abierta = abiertas_.value(r.idActuacion(), false);
            // The estimate ignores width: 1200 for a card open at build time, 80 for a closed one,
            // until the card is made.
            capa->addWidget(new Diferida([this, i, enTableta] { return tarjeta(i, enTableta); },
                                         [abierta](int) { return abierta ? 1200 : 80; }));
        }
    }
}

QWidget *FichaPage::tarjeta(qsizetype i, bool enTableta)
{
    // The list does not grow between `rondas` and the next rebuild, so this index still names the
    // same ruling.
    DeUnaResolucion &d = resoluciones_[i];
    // A copy, captured by the PDF connection below, so the lambda does not depend on the list's
    // storage.
    const Resolucion r = d.resolucion;
    auto *w = new QWidget;
    auto *capa = capas::columna(w, 12);
    d.acordeon = new Acordeon(r, {.abierta = abiertas_.value(r.idActuacion(), false),
                                  .conPdf = r.documentoUrl() && !abriendoSentencia_,
                                  .tableta = enTableta});
    const qint64 id = r.idActuacion();
    // Toggling goes by id, not by card, so every card with that id follows.
    connect(d.acordeon, &Acordeon::alternar, this, [this, id] { alternar(id); });
    connect(d.acordeon, &Acordeon::abrirPdf, this, [this, r] { Errores::avisar(abrirSentencia(r)); });
    capa->addWidget(d.acordeon);
    // On a phone the sections go in a holder under the card; on a tablet, inside the card.
    if (!enTableta) {
        d.debajo = new QWidget;
        capas::columna(d.debajo, 12);
        capa->addWidget(d.debajo);
    }
    // Fills the sections as `abiertas_` now says, so a card made late shows toggles made before it
    // existed.
    ponerSecciones(d);
    return w;
}

void FichaPage::ponerSecciones(DeUnaResolucion &d)
{
    // An id missing from the map counts as closed.
    const bool abierta = abiertas_.value(d.resolucion.idActuacion(), false);
    d.acordeon->setAbierta(abierta);
    if (d.debajo) {
        // Sections are always made anew, never kept while closed.
        vaciar(d.debajo->layout());
        // The stack's gap of 12 stands before the first section only when there is one.
        d.debajo->setVisible(abierta);
        if (abierta)
            for (QWidget *s : secciones(d.resolucion, false))
                d.debajo->layout()->addWidget(s);
        return;
    }
    // A closed card on a tablet gets an empty list, which clears what it held.
    d.acordeon->setDentro(abierta ? secciones(d.resolucion, true) : QList<QWidget *>());
}

QList<QWidget *> FichaPage::secciones(const Resolucion &r, bool enAcordeon) const
{
    // `Donde` needs a non-const page, hence the cast in this const method.
    const Donde donde {.pagina = const_cast<FichaPage *>(this), .numero = numero_, .enAcordeon = enAcordeon,
                       .tableta = enTableta_, .ancha = ancha_};
    QList<QWidget *> r2;
    // The scan notice comes before the other sections, and only when the value is exactly "sí".
    if (r.escaneo() == u"sí")
        r2.append(avisoDeEscaneo(enAcordeon));
    r2.append(r.esCasacion() ? deCasacion(r, donde) : deInstancia(r, donde));
    return r2;
}

QList<QWidget *> FichaPage::deInstancia(const Resolucion &r, const Donde &donde) const
{
    const bool apelacion = r.esApelacion();
    const std::optional<Lectura> &l = r.lectura();
    const Rotulos &rotulos = r.rotulos();
    QList<QWidget *> s;
    // Skipped when this returns null, unlike the blocks below, which get a null content and stay
    // in the list.
    if (QWidget *datos = datosDeLaResolucion(donde, r))
        s.append(datos);
    s.append(categorias(donde, r.categorias()));
    s.append(laReglaQueDecidio(donde, l, r.noTiene(QStringLiteral("lectura.normaDecisiva"))));
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Síntesis"), .contenido = parrafo(l ? l->sintesis() : std::nullopt),
                                .apelacion = apelacion}));
    const QList<Parte> lasPartes = r.partesSinRepetir();
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Partes"),
                                .contenido = lasPartes.isEmpty() ? nullptr : partes(lasPartes, rotulos),
                                .apelacion = apelacion}));
    // The whole block is left out when the subject's labels hide it.
    if (!rotulos.oculta(QStringLiteral("objeto"))) {
        QWidget *actos = nullptr;
        // A list of acts is shown; an empty list gets a note only when the ruling marks it as
        // absent; otherwise the block has no content.
        if (!r.actosImpugnados().isEmpty())
            actos = new ActosImpugnados(r.actosImpugnados());
        else if (r.noTiene(QStringLiteral("actosImpugnados")))
            actos = noTiene(rotulos.sinObjeto() ? QStringLiteral("Esta sentencia no señala actos impugnados.")
                                                : QStringLiteral("No consta en esta sentencia."));
        s.append(new Bloque(donde, {.titulo = rotulos.objeto(), .contenido = actos, .apelacion = apelacion}));
    }
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Antecedentes"),
                                .contenido = parrafo(l ? l->antecedentes() : std::nullopt), .apelacion = apelacion}));
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Objeto de la controversia"),
                                .contenido = l ? enlazado(donde, l->objeto(), l->objetoTramos(), true) : nullptr,
                                .apelacion = apelacion}));
    s.append(argumentos(donde, QStringLiteral("Argumentos · enfrentados"), r, rotulos.parteActora(),
                        rotulos.parteDemandada(), false));

    QWidget *lasPruebas = nullptr;
    const bool sinPruebas = !l || (l->pruebasDelActor().isEmpty() && l->pruebasDelDemandado().isEmpty());
    // Without proofs on either side a note appears only when the ruling marks them as absent.
    if (sinPruebas) {
        if (r.noTiene(QStringLiteral("lectura.pruebas")))
            lasPruebas = noTiene(QStringLiteral("Esta sentencia no enumera pruebas."));
    } else {
        QWidget *actor = pruebas(rotulos.posturaActora(), l->pruebasDelActor(), donde.tableta);
        QWidget *demandado = pruebas(rotulos.posturaDemandada(), l->pruebasDelDemandado(), donde.tableta);
        lasPruebas = new QWidget;
        // Wide windows put both sides in equal columns; narrow ones stack only the sides that
        // exist.
        if (donde.ancha) {
            // Two equal columns; an empty side leaves its column empty.
            auto *fila = capas::fila(lasPruebas, donde.tableta ? 11 : 18);
            fila->addWidget(actor ? actor : new QWidget, 1, Qt::AlignTop);
            fila->addWidget(demandado ? demandado : new QWidget, 1, Qt::AlignTop);
        } else {
            auto *columna = capas::columna(lasPruebas, 14);
            for (QWidget *w : {actor, demandado})
                if (w)
                    columna->addWidget(w);
        }
    }
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Pruebas"), .contenido = lasPruebas, .apelacion = apelacion}));
    s.append(new Bloque(donde, {.titulo = apelacion ? QStringLiteral("Criterios de la Sala") : QStringLiteral("Criterios del Tribunal"),
                                .contenido = parrafo(l ? l->criterios() : std::nullopt), .apelacion = apelacion}));
    s.append(fundamento(donde, QStringLiteral("Fundamento · por objeto de controversia"), l, {.apelacion = apelacion}));
    s.append(jurisprudencia(donde, l, false));
    // An appeal is judged by the appeal's outcome, a first instance by the claim's.
    s.append(resolucion(donde, {.codigo = apelacion ? r.resultadoDelRecurso() : r.resultadoDeLaDemanda(),
                                .constitucional = r.esConstitucional(),
                                .decisionDeLaCorte = r.decisionDeLaCorte(),
                                // An appeal's outcome is a code too: the subject's labels word it.
                                .rotulo = rotulos.resultado(apelacion ? r.resultadoDelRecurso() : r.resultadoDeLaDemanda()),
                                .texto = l ? l->resolucion() : std::nullopt,
                                .apelacion = apelacion}));
    s.append(votos(donde, l, {.apelacion = apelacion}));
    return s;
}

QList<QWidget *> FichaPage::deCasacion(const Resolucion &r, const Donde &donde) const
{
    const std::optional<Lectura> &l = r.lectura();
    QList<QWidget *> s;
    const QList<FilaDeDato> datos = filasDeLaCasacion(r);
    // The data rows are shown only when at least one has a value.
    if (std::any_of(datos.cbegin(), datos.cend(), [](const FilaDeDato &f) { return f.conValor(); }))
        s.append(filas(donde, QStringLiteral("Datos de la resolución"), datos, true));
    s.append(categorias(donde, r.categorias()));
    s.append(filas(donde, QStringLiteral("El recurso"), filasDelRecurso(r), true, {}, true));
    s.append(laReglaQueDecidio(donde, l, r.noTiene(QStringLiteral("lectura.normaDecisiva"))));
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Síntesis"), .contenido = parrafo(l ? l->sintesis() : std::nullopt),
                                .casacion = true}));
    const QList<Parte> lasPartes = r.partesSinRepetir();
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Partes"),
                                .contenido = lasPartes.isEmpty() ? nullptr : partes(lasPartes, r.rotulos()),
                                .casacion = true}));
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Objeto del recurso"),
                                .contenido = l ? enlazado(donde, l->objeto(), l->objetoTramos()) : nullptr,
                                .casacion = true}));
    // The two sides' labels come from the cassation itself, not from the subject's labels used for
    // other instances.
    const auto [actora, demandada] = ladosDeLaCasacion(r);
    s.append(argumentos(donde, QStringLiteral("Posturas de las partes"), r, actora, demandada, true));
    s.append(causales(donde, r.causalesAnalizadas()));
    s.append(fundamento(donde, QStringLiteral("Fundamento de la Sala"), l, {.casacion = true}));
    s.append(new Bloque(donde, {.titulo = QStringLiteral("Criterios de la Sala"),
                                .contenido = parrafo(l ? l->criterios() : std::nullopt), .casacion = true}));
    s.append(jurisprudencia(donde, l, true));
    s.append(resolucion(donde, {.codigo = r.resultadoDelRecurso(), .texto = l ? l->resolucion() : std::nullopt,
                                .casacion = true}));
    s.append(votos(donde, l, {.casacion = true}));
    return s;
}

QList<Acordeon *> FichaPage::acordeones() const
{
    // Only cards already made: a `Diferida` not yet near the view has none.
    QList<Acordeon *> r;
    for (const DeUnaResolucion &d : resoluciones_)
        if (d.acordeon)
            r.append(d.acordeon);
    return r;
}

void FichaPage::alternar(qint64 idActuacion)
{
    // A new map on every change; every card of that id follows.
    QHash<qint64, bool> nuevas = abiertas_;
    // A missing id counts as closed, so its first toggle opens it.
    nuevas.insert(idActuacion, !abiertas_.value(idActuacion, false));
    abiertas_ = nuevas;
    // Only cards already made are refilled; the rest read `abiertas_` when made.
    for (DeUnaResolucion &d : resoluciones_)
        if (d.acordeon && d.resolucion.idActuacion() == idActuacion)
            ponerSecciones(d);
}

Acciones *FichaPage::nuevasAcciones()
{
    // Each layout build makes a new row and this pointer follows the latest; it is enabled unless
    // a toggle is in flight.
    acciones_ = new Acciones(favorita_, !alternandoFavorita_);
    connect(acciones_, &Acciones::alternarFavorita, this, [this] { Errores::avisar(alternarFavorita()); });
    connect(acciones_, &Acciones::verResumen, this, [this] { Errores::avisar(resumen()); });
    connect(acciones_, &Acciones::verSimilares, this, [this] { Errores::avisar(verSimilares()); });
    return acciones_;
}

void FichaPage::ponerAcciones()
{
    // Null before the case and for a case without rulings, where there is no row to update.
    if (acciones_)
        acciones_->setFavorita(favorita_, !alternandoFavorita_);
}

void FichaPage::ponerPdfs()
{
    for (const DeUnaResolucion &d : resoluciones_)
        if (d.acordeon)
            d.acordeon->setConPdf(d.resolucion.documentoUrl() && !abriendoSentencia_);
}

QCoro::Task<> FichaPage::alternarFavorita()
{
    // `!favorita_` tests the optional: only an unknown state stops here, and a known false still
    // toggles.
    if (alternandoFavorita_ || !favorita_)
        co_return;
    const Vigia<FichaPage> vigia(this);
    // The row is disabled for the length of the call, so a second press cannot start another
    // toggle.
    alternandoFavorita_ = true;
    ponerAcciones();
    const Compendio compendio;
    const QString numero = numero_;
    try {
        const std::optional<bool> ahora = co_await compendio.alternarFavorito(numero);
        // A reply without a value keeps the state shown before.
        if (vigia && ahora)
            favorita_ = *ahora;
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    if (!vigia)
        co_return;
    // The row is enabled again only if the page still stands; on a failure the old state stays.
    alternandoFavorita_ = false;
    ponerAcciones();
}

QCoro::Task<> FichaPage::resumen()
{
    // Named before awaiting: g++ 12 destroys twice what a temporary of the awaited
    // expression holds.
    const CompendioCausa api = api_;
    const QString numero = numero_;
    const QString deDonde = QStringLiteral("el caso");
    // The viewer runs this fetch on every try, so it captures copies rather than the page.
    const TraerPdf traer = [api, numero] { return api.informe(numero); };
    const QString titulo = QStringLiteral("Informe · ") + formato::numeroDeCausa(numero);
    co_await visor_de_pdf::verPdf(this, deDonde, traer, titulo);
}

QCoro::Task<> FichaPage::abrirSentencia(Resolucion resolucion)
{
    // One PDF at a time: a press while another opens is ignored.
    if (abriendoSentencia_)
        co_return;
    const Vigia<FichaPage> vigia(this);
    abriendoSentencia_ = true;
    // A notice from an earlier attempt is cleared, and every card's PDF button goes off until this
    // ends.
    aviso_.reset();
    ponerAviso();
    ponerPdfs();
    const CompendioCausa api = api_;
    const qint64 id = resolucion.idActuacion();
    try {
        const ResponseModel<QString> respuesta = co_await api.documento(id);
        // A page closed meanwhile is never touched.
        if (!vigia)
            co_return;
        const std::optional<QString> &direccion = respuesta.data();
        // Without an address the service's message becomes the notice; with no message the notice
        // stays cleared and nothing opens.
        if (!direccion || direccion->isEmpty()) {
            const QString dijo = piezas::loQueDijo(respuesta.messages(), QString());
            if (!dijo.isEmpty())
                aviso_ = dijo;
            ponerAviso();
        } else {
            const QString deDonde = QStringLiteral("el caso");
            // The address is a path on the public web host, fetched without the session.
            const TraerPdf traer = documento_publico::enLaWeb(*direccion);
            const QString titulo = tituloDelPdf(resolucion);
            co_await visor_de_pdf::verPdf(this, deDonde, traer, titulo);
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    // When the page is gone its flags are left alone; otherwise the PDF buttons come back.
    if (!vigia)
        co_return;
    abriendoSentencia_ = false;
    ponerPdfs();
}

QCoro::Task<> FichaPage::verSimilares()
{
    // Named before the await, as in `resumen`.
    const std::optional<QString> deDonde = QStringLiteral("La causa");
    co_await piezas::abrir(this, paginas::similares(numero_), deDonde);
}

QCoro::Task<> FichaPage::irA(QString numero)
{
    // In this page's place, with its label: back still leads to the opener. An arrow
    // pressed from the keyboard keeps the focus, for the next press to step on.
    auto *nueva = new FichaPage(numero, api_, numeros_);
    nueva->pasoConFoco_ = cabecera_->pasoConFoco();
    co_await piezas::sustituir(this, nueva);
}

void FichaPage::alCambiarLaVentana()
{
    // Changes before the first show are ignored; `showEvent` reads the classes itself.
    if (!empezada_)
        return;
    const bool enTableta = tamano::esTableta(this);
    const bool ancha = anchoDeVentana() >= kDosColumnas;
    const bool alLado = anchoDeVentana() > kAlLado;
    const bool otraTableta = enTableta != enTableta_;
    const bool otraAncha = ancha != ancha_;
    // The new classes are always recorded, so a body built later uses them even if nothing is
    // rebuilt now.
    enTableta_ = enTableta;
    ancha_ = ancha;
    alLado_ = alLado;
    // Nothing in the loading state or the no-rulings layout depends on these classes.
    if (!causa_ || (causa_->sinResoluciones() && causa_->expediente()))
        return;
    // Crossing the tablet class swaps the whole layout; `abiertas_` survives, so open cards stay
    // open.
    if (otraTableta) {
        cuerpo_ = nullptr;
        construirCuerpo();
        return;
    }
    // Crossing 700 only changes how proofs are laid out, so only open cards are refilled; e.g. 650
    // to 720 refills them, 880 to 920 only turns the block.
    if (otraAncha)
        for (DeUnaResolucion &d : resoluciones_)
            if (d.acordeon && abiertas_.value(d.resolucion.idActuacion(), false))
                ponerSecciones(d);
    colocarBloqueDeLaCausa();
}
