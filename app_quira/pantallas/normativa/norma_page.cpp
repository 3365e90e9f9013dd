/*
 * Shows one norm's detail page. cargar() fetches the norm and then its first page of articles,
 * masArticulado() and buscarDentro() fetch further pages or search results, and verPdf() opens the
 * official document. Every result lands in member optionals and flags, and every change ends in
 * reconstruir(). That method builds the body once, when the norm first arrives, and afterwards
 * only retitles, fills, shows and hides the widgets already made. Each coroutine holds a Vigia and
 * stops touching the page once that reports it gone.
 */
#include "app_quira/pantallas/normativa/norma_page.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/documento_publico.h"
#include "app_quira/pantallas/normativa/fila_de_articulo.h"
#include "app_quira/pantallas/normativa/lo_que_declaro_la_corte.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/pastilla_de_vigencia.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace {

const QString kNoSePudo = QStringLiteral("No se pudo consultar la normativa en este momento.");
const QString kSinArticulado = QStringLiteral("No se pudo traer el articulado en este momento.");
const QString kAbriendo = QStringLiteral("Abriendo…");
const QMargins kRelleno(16, 16, 16, 16);

// The state line: what no longer applies says so by its validity label; otherwise
// the service's literal state, else that label.
QString textoDelEstado(const std::optional<NormativaEstado> &e)
{
    // No state, or one with neither a validity nor a literal, gives an empty line, which
    // cabecera() skips. A norm that no longer applies shows its validity label even when a literal
    // came.
    if (!e || (!e->vigencia() && !e->literal()))
        return {};
    if (e->noRige())
        return e->vigenciaRotulo().value_or(QString());
    return e->literal().value_or(e->vigenciaRotulo().value_or(QString()));
}

// "Etiqueta: valor", the label muted and the value in semibold.
TextoAcotado *lineaDeDato(const QString &etiqueta, const QString &valor)
{
    // The bold range starts right after the prefix: for "Estado" and "Vigente" the prefix "Estado:
    // " is 8 characters, so characters 8 to 14 are semibold.
    const QString prefijo = etiqueta + QStringLiteral(": ");
    QTextCharFormat fuerte = enColorDelTema(&Colores::textoFuerte);
    fuerte.setFontWeight(QFont::DemiBold);
    auto *t = new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoApagado}));
    t->setTexto(prefijo + valor, {{int(prefijo.size()), int(valor.size()), fuerte}});
    return t;
}

} // namespace

NormaPage::NormaPage(QString norma, std::optional<QString> nombre, NormativaApi api, QWidget *parent)
    : QWidget(parent), slug_(std::move(norma)), nombre_(std::move(nombre)), api_(api)
{
    auto *contenido = new QWidget;
    contenido_ = capas::columna(contenido, 12);
    carga_ = new Carga(6);
    // A retry puts the skeleton back before loading again.
    connect(carga_, &Carga::reintentar, this, [this] {
        carga_->esperar();
        Errores::avisar(cargar());
    });
    contenido_->addWidget(carga_);
    falloNorma_ = new TextoDeFallo(QString());
    contenido_->addWidget(falloNorma_);
    pantalla_ = new PantallaDeDetalle({.titulo = nombre_.value_or(QString()),
                                       .volverA = QStringLiteral("Normativa"),
                                       .hijos = {contenido},
                                       .anchoMaximo = 1180,
                                       .seleccionable = true});
    capas::columna(this)->addWidget(pantalla_);
    // Runs before the first load so the title and the waiting state are right from the start.
    reconstruir();
    Errores::avisar(cargar());
}

NormaPage::~NormaPage() = default;

EsperaConTope *NormaPage::espera() const
{
    return carga_->espera();
}

QCoro::Task<> NormaPage::cargar()
{
    const Vigia<NormaPage> vigia(this);
    try {
        const auto r = co_await api_.norma(slug_);
        if (!vigia)
            co_return;
        // A reply without data shows the service's own message, or "No consta esa norma." when it
        // sent none, and the articles are never asked for.
        if (!r.data()) {
            falloDeLaNorma_ = piezas::loQueDijo(r.messages(), QStringLiteral("No consta esa norma."));
            reconstruir();
            co_return;
        }
        norma_ = *r.data();
        reconstruir();
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia) {
            falloDeLaNorma_ = kNoSePudo;
            reconstruir();
        }
        co_return;
    }
    try {
        // The articles are asked for from offset 0 only once the norm is in. Their failure is kept
        // apart from the norm's, so the norm still shows, with the failure inside its articles
        // card.
        const auto a = co_await api_.articulado(slug_, 0);
        if (!vigia)
            co_return;
        articulado_ = a.data();
        falloDelArticulado_ = a.data() ? std::nullopt : std::optional(piezas::loQueDijo(a.messages(), kSinArticulado));
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        falloDelArticulado_ = kSinArticulado;
    }
    reconstruir();
}

QCoro::Task<> NormaPage::masArticulado()
{
    // Does nothing without a first page, without a next offset, or while a page is on its way, so
    // repeated taps fetch one page at a time.
    if (!articulado_ || !articulado_->siguiente() || cargandoMas_)
        co_return;
    const Vigia<NormaPage> vigia(this);
    cargandoMas_ = true;
    // This rebuild turns the link into "Cargando…" and removes its tap until the request ends.
    reconstruir();
    try {
        const auto r = co_await api_.articulado(slug_, *articulado_->siguiente());
        // A failed or empty reply keeps the pages already shown; the error is only logged and the
        // link comes back.
        if (vigia && r.data())
            articulado_ = articulado_->conMas(*r.data());
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
    if (!vigia)
        co_return;
    cargandoMas_ = false;
    reconstruir();
}

void NormaPage::soltarBusqueda()
{
    ++pedidoDeBusqueda_; // a reply still on its way is no longer wanted
    busqueda_.reset();
    buscando_ = false;
    reconstruir();
}

QCoro::Task<> NormaPage::buscarDentro(qint64 desde)
{
    // Its next page continues the search that made it, whatever the box holds now.
    const QString texto = desde < 1 ? caja_->campo()->text().trimmed() : buscado_;
    // An empty box is not a search: it clears any search shown and returns.
    if (texto.isEmpty()) {
        soltarBusqueda();
        co_return;
    }
    // Ties the vigia to pedidoDeBusqueda_; once soltarBusqueda() raises that number, this call
    // stops after its await without touching the results or buscando_.
    const auto vigia = Vigia<NormaPage>::nuevaConsulta(this, pedidoDeBusqueda_);
    buscando_ = true;
    buscado_ = texto;
    reconstruir();
    try {
        const auto r = co_await api_.buscarEnNorma(slug_, texto, desde);
        if (!vigia)
            co_return;
        if (r.data()) {
            // A next page appends to the results. A first page replaces them and raises
            // generacionDeBusqueda_, the number ponerArticulado() hands to the list of matches;
            // appended pages keep the same number.
            if (desde > 0 && busqueda_) {
                busqueda_ = busqueda_->conMas(*r.data());
            } else {
                busqueda_ = *r.data();
                ++generacionDeBusqueda_;
            }
        }
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (!vigia)
            co_return;
        // A failed search removes the results, so the card goes back to the articles.
        busqueda_.reset();
    }
    buscando_ = false;
    reconstruir();
}

QString NormaPage::nombre() const
{
    // A loaded norm without a name keeps the one it was opened with.
    if (norma_ && !norma_->fila().nombre().trimmed().isEmpty())
        return norma_->fila().nombre();
    return nombre_.value_or(QString());
}

QString NormaPage::tituloDelPdf() const
{
    const QString n = nombre();
    // With no usable name the PDF is titled with the slug.
    return n.trimmed().isEmpty() ? slug_ : n;
}

QCoro::Task<> NormaPage::verPdf()
{
    // A second tap while a PDF is opening is ignored; meanwhile every PDF button reads
    // "Abriendo…".
    if (abriendoPdf_)
        co_return;
    const Vigia<NormaPage> vigia(this);
    abriendoPdf_ = true;
    pdfFallido_ = false;
    reconstruir();
    try {
        // The norm is fetched again for its document address. A missing address, one hayRuta()
        // rejects, or an exception sets pdfFallido_, which shows the failure line in the data
        // card.
        const auto r = co_await api_.norma(slug_);
        const std::optional<QString> documento = r.data() ? r.data()->documentoUrl() : std::nullopt;
        if (!vigia)
            co_return;
        if (documento_publico::hayRuta(documento))
            co_await visor_de_pdf::verPdf(this, QStringLiteral("la norma"), documento_publico::enLaWeb(*documento),
                                          tituloDelPdf());
        else
            pdfFallido_ = true;
    } catch (...) {
        Errores::anotar(std::current_exception());
        if (vigia)
            pdfFallido_ = true;
    }
    if (!vigia)
        co_return;
    abriendoPdf_ = false;
    reconstruir();
}

void NormaPage::reconstruir()
{
    pantalla_->cabecera()->titulo()->setTexto(nombre());

    // The skeleton stands until the norm or its failure comes.
    if ((norma_ || falloDeLaNorma_) && carga_->espera())
        carga_->terminar();
    falloNorma_->setTexto(falloDeLaNorma_.value_or(QString()));
    falloNorma_->setVisible(falloDeLaNorma_.has_value());

    // The body is built only on the first rebuild after the norm arrives; until then only the
    // title, skeleton and failure line change.
    if (norma_ && !cuerpo_)
        ponerCuerpo();
    if (!cuerpo_)
        return;
    // Each PDF button gets back the text it was made with unless a PDF is opening.
    for (const auto &[boton, texto] : std::as_const(botones_))
        boton->setTexto(abriendoPdf_ ? kAbriendo : texto);
    if (falloDelPdf_)
        falloDelPdf_->setVisible(pdfFallido_);
    ponerArticulado();
}

BotonDeTarjeta *NormaPage::botonDePdf(const QString &texto, bool dorado)
{
    // Every PDF button opens the same document through verPdf(). botones_ keeps each button's text
    // so reconstruir() can swap in "Abriendo…" and back.
    auto *b = new BotonDeTarjeta(texto, [this] { Errores::avisar(verPdf()); },
                                 dorado ? std::optional<Tinta>(&Colores::oro) : std::nullopt);
    botones_.append({b, texto});
    return b;
}

QList<BotonDeTarjeta *> NormaPage::botonesDePdf() const
{
    QList<BotonDeTarjeta *> r;
    // Only buttons visible within the page count, so "Abrir el documento original" is left out
    // unless the articles came back empty with a document address.
    for (const auto &[boton, texto] : botones_)
        if (boton->isVisibleTo(this))
            r.append(boton);
    return r;
}

QStringList NormaPage::lineasDeCabecera() const
{
    // Filled by cabecera(), which runs once with the body, so each shown header line appears once,
    // and the list is empty before the norm loads.
    return lineas_;
}

void NormaPage::ponerCuerpo()
{
    const NormativaFila &f = norma_->fila();
    cuerpo_ = new QWidget;
    auto *columna = capas::columna(cuerpo_, 12);
    // A scanned norm gets the gold notice, with its own PDF button only when the norm has a
    // document address.
    if (f.deEscaneo())
        columna->addWidget(new AvisoDorado(QStringLiteral("Texto de escaneo · puede tener erratas"),
                                           QStringLiteral("Una máquina reconoció el texto. Sirve para localizar, no para citar."),
                                           {}, documento_publico::hayRuta(norma_->documentoUrl()) ? botonDePdf(QStringLiteral("Abrir el PDF original"), true)
                                                                      : nullptr));
    columna->addWidget(cabecera());
    const std::optional<NormativaEstado> &estado = f.estado();
    const QString estadoEs = estado ? estado->estadoEs().value_or(QString()).trimmed() : QString();
    // The gold-striped text shows only for a norm that no longer applies and only when the service
    // sent that text.
    if (estado && estado->noRige() && !estadoEs.isEmpty())
        columna->addWidget(new ConFranja(&Colores::oro, 3, &Colores::tinte, std::nullopt, 10, QMargins(16, 13, 16, 13),
                                         new TextoAcotado(estadoEs, Letra::manrope(13.5, {.alto = 1.5, .color = &Colores::textoSegundo}))));
    // The articles card is built before datos(), which therefore makes falloDelPdf_ last. The
    // court's card joins only when there are findings.
    QList<QWidget *> principales {tarjetaDelArticulado()};
    if (!norma_->pronunciamientos().isEmpty())
        principales.append(new LoQueDeclaroLaCorte(norma_->pronunciamientos(), nombre()));
    columna->addWidget(piezas::alLado({datos()}, principales));
    contenido_->addWidget(cuerpo_);
}

QWidget *NormaPage::cabecera()
{
    const NormativaFila &f = norma_->fila();
    auto *w = new QWidget;
    auto *columna = capas::columna(w);
    columna->addWidget(new TextoAcotado(nombre(), Letra::manrope(24, {.alto = 1.3, .color = &Colores::textoFuerte, .peso = 800})));
    if (f.estado() && f.estado()->vigencia()) {
        columna->addSpacing(8);
        columna->addWidget(new PastillaDeVigencia(f.estado(), true), 0, Qt::AlignLeft);
    }
    const QString publicado = f.publicado().value_or(QString()).trimmed();
    const QString reforma = formato::fecha(f.ultimaReforma());
    const QString estado = textoDelEstado(f.estado());
    // The lines are tried in order, and an empty one is skipped together with its gap. Each shown
    // line is also kept in lineas_ as plain text.
    for (const auto &[etiqueta, valor] : {std::pair {QStringLiteral("Publicación"), publicado},
                                          std::pair {QStringLiteral("Última reforma"), reforma},
                                          std::pair {QStringLiteral("Estado"), estado}}) {
        if (valor.isEmpty())
            continue;
        columna->addSpacing(6);
        columna->addWidget(lineaDeDato(etiqueta, valor));
        lineas_.append(etiqueta + QStringLiteral(": ") + valor);
    }
    return w;
}

QWidget *NormaPage::tarjetaDelArticulado()
{
    auto *dentro = new QWidget;
    auto *columna = capas::columna(dentro, 10);
    // A holder whose single label ponerArticulado() swaps out.
    rotulo_ = new QWidget;
    capas::columna(rotulo_);
    columna->addWidget(rotulo_);

    // Submitting searches. The clear button empties the field and drops the search. Erasing the
    // text by hand drops a search shown or running; typing alone never searches.
    caja_ = new CajaDeBusqueda(QStringLiteral("Busque dentro de esta norma…"), [this] { Errores::avisar(buscarDentro()); },
                               [this] {
                                   caja_->campo()->clear();
                                   soltarBusqueda();
                               },
                               QStringLiteral("Buscar"), false, [this](const QString &texto) {
                                   if (texto.trimmed().isEmpty() && (busqueda_ || buscando_))
                                       soltarBusqueda();
                               });
    columna->addWidget(caja_);

    escaneoEs_ = new TextoAcotado(QString(), Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::oro, .peso = 600}));
    vacioDeLaBusqueda_ = new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoCuerpo}));
    filasHalladas_ = new ListaPorTandas(4);
    masHallados_ = new EnlaceCentrado(QStringLiteral("Cargar más"), {}, 12, 6);
    textoDelFalloDelArticulado_ = new TextoDeFallo(QString());
    esqueleto_ = new Esqueleto(4);
    filasDelArticulado_ = new ListaPorTandas(4);
    masArticulos_ = new EnlaceCentrado(QStringLiteral("Cargar más artículos"), {}, 12, 6);
    vacioDelArticulado_ = new TextoAcotado(QString(), Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoCuerpo}));
    documentoOriginal_ = botonDePdf(QStringLiteral("Abrir el documento original"), false);
    // Every part of the card is made once here, the search parts above the article parts, and
    // ponerArticulado() only shows, hides and fills them.
    for (QWidget *w : {static_cast<QWidget *>(escaneoEs_), static_cast<QWidget *>(vacioDeLaBusqueda_),
                       static_cast<QWidget *>(filasHalladas_), static_cast<QWidget *>(masHallados_),
                       static_cast<QWidget *>(textoDelFalloDelArticulado_), esqueleto_,
                       static_cast<QWidget *>(filasDelArticulado_), static_cast<QWidget *>(masArticulos_),
                       static_cast<QWidget *>(vacioDelArticulado_), static_cast<QWidget *>(documentoOriginal_)})
        columna->addWidget(w);
    return new Tarjeta(dentro, std::nullopt, kRelleno);
}

void NormaPage::ponerArticulado()
{
    QString rotulo;
    // A shown search counts its matches. Otherwise the label counts the norm's articles, or is a
    // bare "Articulado" before they load.
    if (busqueda_)
        rotulo = QStringLiteral("En esta norma · ") + formato::miles(busqueda_->total());
    else
        rotulo = QStringLiteral("Articulado") + (articulado_ ? QStringLiteral(" · ") + formato::miles(articulado_->total()) : QString());
    // Since reconstruir() runs on every change, the label widget is replaced only when its text
    // differs.
    if (rotulo != rotuloPuesto_) {
        rotuloPuesto_ = rotulo;
        qDeleteAll(rotulo_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
        rotulo_->layout()->addWidget(new Rotulo(rotulo, std::nullopt, true));
    }
    caja_->setOcupado(buscando_);

    // A shown search hides every article part, since conArticulado below requires no search.
    const bool conBusqueda = busqueda_.has_value();
    escaneoEs_->setVisible(conBusqueda && busqueda_->escaneoEs());
    vacioDeLaBusqueda_->setVisible(conBusqueda && busqueda_->vacioEs());
    filasHalladas_->setVisible(conBusqueda);
    masHallados_->setVisible(conBusqueda && busqueda_->siguiente());
    if (conBusqueda) {
        escaneoEs_->setTexto(busqueda_->escaneoEs().value_or(QString()));
        vacioDeLaBusqueda_->setTexto(busqueda_->vacioEs().value_or(QString()));
        filasHalladas_->mostrar(generacionDeBusqueda_, busqueda_->articulos().size(), [this](qsizetype i) {
            return new FilaDeArticulo(busqueda_->articulos().at(i), slug_);
        });
        masHallados_->setTexto(buscando_ ? QStringLiteral("Cargando…") : QStringLiteral("Cargar más"));
        const std::optional<qint64> siguiente = busqueda_->siguiente();
        // The tap is removed while a page loads or when there is no next page. The offset is
        // copied into the tap, so later changes to busqueda_ do not move it.
        masHallados_->pulsable()->setOnTap(buscando_ || !siguiente ? std::function<void()>()
                                                                    : [this, s = siguiente.value_or(0)] {
                                                                          Errores::avisar(buscarDentro(s));
                                                                      });
        masHallados_->pulsable()->setEnabled(!buscando_);
    } else {
        // Without a search the match rows built so far are dropped.
        filasHalladas_->vaciar();
    }

    const bool conArticulado = !conBusqueda && articulado_.has_value();
    const bool vacio = conArticulado && articulado_->vacioEs().has_value();
    // With no search, exactly one of these shows: the failure when the first page failed, the
    // skeleton while it is awaited, the empty text when the service said there are no articles,
    // and the rows otherwise.
    textoDelFalloDelArticulado_->setVisible(!conBusqueda && !articulado_ && falloDelArticulado_);
    textoDelFalloDelArticulado_->setTexto(falloDelArticulado_.value_or(QString()));
    esqueleto_->setVisible(!conBusqueda && !articulado_ && !falloDelArticulado_);
    filasDelArticulado_->setVisible(conArticulado && !vacio);
    masArticulos_->setVisible(conArticulado && !vacio && articulado_->siguiente());
    vacioDelArticulado_->setVisible(vacio);
    // The original document is offered only with an empty article list and a document address.
    documentoOriginal_->setVisible(vacio && documento_publico::hayRuta(articulado_->documentoUrl()));
    if (!conArticulado)
        return;
    if (vacio) {
        vacioDelArticulado_->setTexto(*articulado_->vacioEs());
        return;
    }
    // The generation stays at 1, so pages appended by masArticulado() count as the same list.
    filasDelArticulado_->mostrar(1, articulado_->articulos().size(), [this](qsizetype i) {
        return new FilaDeArticulo(articulado_->articulos().at(i), slug_);
    });
    masArticulos_->setTexto(cargandoMas_ ? QStringLiteral("Cargando…") : QStringLiteral("Cargar más artículos"));
    masArticulos_->pulsable()->setOnTap(cargandoMas_ ? std::function<void()>() : [this] { Errores::avisar(masArticulado()); });
    masArticulos_->pulsable()->setEnabled(!cargandoMas_);
}

QWidget *NormaPage::datos()
{
    const NormativaFila &f = norma_->fila();
    auto *dentro = new QWidget;
    auto *columna = capas::columna(dentro, 9);
    columna->addWidget(new TextoAcotado(QStringLiteral("Datos de la norma"), Letra::manrope(12, {.color = &Colores::textoApagado})));
    const Estilo semibold = Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600});
    const Estilo mono = Letra::mono(12.5, {.color = &Colores::textoFuerte, .peso = 700});
    // Empty values are skipped, so a missing field leaves no row; each value sits right-aligned
    // across from its label.
    auto linea = [&](const QString &etiqueta, const QString &valor, const Estilo &estilo) {
        if (valor.isEmpty())
            return;
        auto *fila = new QWidget;
        auto *capa = capas::fila(fila, 12);
        capa->addWidget(new TextoAcotado(etiqueta, Letra::manrope(13, {.color = &Colores::textoApagado})), 0, Qt::AlignTop);
        auto *v = new TextoAcotado(valor, estilo);
        v->setAlineacion(Qt::AlignRight);
        capa->addWidget(v, 1, Qt::AlignTop);
        columna->addWidget(fila);
    };
    linea(QStringLiteral("Tipo"), f.tipo().value_or(QString()), semibold);
    linea(QStringLiteral("Materia"), formato::conMayuscula(f.materia().value_or(QString())), semibold);
    // Troncal shows only as "Sí"; a norm that is not one gets no row.
    linea(QStringLiteral("Troncal"), f.troncal() ? QStringLiteral("Sí") : QString(), semibold);
    linea(QStringLiteral("Artículos"), f.articulos() ? formato::miles(*f.articulos()) : QString(), mono);
    linea(QStringLiteral("Páginas"), f.paginas() ? formato::miles(*f.paginas()) : QString(), mono);
    linea(QStringLiteral("Última reforma"), formato::fecha(f.ultimaReforma()), mono);
    linea(QStringLiteral("Registro Oficial"), f.publicado().value_or(QString()).trimmed(), semibold);
    if (documento_publico::hayRuta(norma_->documentoUrl())) {
        columna->addSpacing(4);
        columna->addWidget(botonDePdf(QStringLiteral("Ver el PDF oficial"), false));
    }
    // Made hidden even when no PDF button exists; reconstruir() shows it while pdfFallido_ is set.
    falloDelPdf_ = new TextoDeFallo(QStringLiteral("No se pudo abrir el PDF. Vuelva a intentarlo."));
    falloDelPdf_->hide();
    columna->addWidget(falloDelPdf_);
    return new Tarjeta(dentro, std::nullopt, kRelleno);
}
