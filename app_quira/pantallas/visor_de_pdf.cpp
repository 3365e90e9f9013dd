/*
 * Builds the PDF viewer screen: a header with back, search and share buttons, a search bar kept
 * hidden until opened, a top area for the waiting line or the failure, and the pages widget from
 * `PaginasDelPdf`. `traer` fetches the document through the stored action and takes a `Vigia` over
 * `pedido_`; a result whose vigia no longer holds after the wait is dropped. A fetched document
 * goes to the pages, whose `documentoListo` prepares the search and whose `documentoIlegible`
 * becomes a failure. The state lives in `pdf_`, `fallo_` and `barraAbierta_`, and `reconstruir`
 * derives every visibility from it, so each change of state ends by calling it.
 */
#include "app_quira/pantallas/visor_de_pdf.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/fallo_con_reintento.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/piezas/visor_de_pdf/compartidor.h"
#include "app_quira/piezas/visor_de_pdf/paginas_del_pdf.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace {

const QString kNoSeAbrio = QStringLiteral("No se pudo abrir el documento.");
const QString kSinVisor = QStringLiteral("Esta instalación de Quira no puede mostrar documentos.");

// The search bar's row, over a hairline.
class ConLineaAbajo : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Only the bottom row of pixels, at y = height() - 1. The colour is read from the theme at
        // each paint, so a theme change shows on the next repaint.
        p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
    }
};

// A small box of the header: tinted, bordered, corners of 9.
Caja *cajaDeCabecera(QWidget *contenido, const QMargins &relleno)
{
    return new Caja(contenido, &Colores::tinte, &Colores::borde, 9, relleno);
}

// The 30×30 box centres the icon. The fixed size policy keeps the search row from stretching the
// button.
Pulsable *botonDeIcono(Svg *icono, std::function<void()> alTocar, const QString &etiqueta)
{
    auto *caja = new QWidget;
    caja->setFixedSize(30, 30);
    auto *capa = capas::columna(caja);
    capa->addWidget(icono, 0, Qt::AlignCenter);
    auto *boton = new Pulsable(caja, std::move(alTocar), etiqueta, Pulsable::kEnLinea);
    boton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return boton;
}

} // namespace

// With no page given, the document opens at page 1.
VisorDePdf::VisorDePdf(QString titulo, TraerPdf traer, std::optional<int> pagina, QWidget *parent)
    : QWidget(parent), titulo_(std::move(titulo)), traer_(std::move(traer)), pagina_(pagina.value_or(1))
{
    // It holds the focus as it opens and once the search closes, to hear Ctrl+F and
    // Escape: a screen reader hears the document's title there. Tab goes to its controls
    // and its pages, never to the whole.
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(titulo_);

    // Header: the back link and the title, then the search and share buttons.
    cabecera_ = new CabeceraDeDetalle(titulo_, false, QStringLiteral("Volver"));
    // The magnifier sits centred in a 34×32 tinted header box.
    auto *lupa = cajaDeCabecera(Svg::icono(icono::lupa, &Colores::textoSegundo, 15), {});
    lupa->capa()->setAlignment(Qt::AlignCenter);
    lupa->setFixedSize(34, 32);
    buscar_ = new Pulsable(lupa, [this] { abrirBusqueda(); }, QStringLiteral("Buscar en el PDF"),
                           Pulsable::kEnLinea);
    auto *compartir = new QWidget;
    auto *filaCompartir = capas::fila(compartir, 6);
    filaCompartir->addWidget(Svg::icono(icono::compartir, &Colores::textoSegundo, 14), 0, Qt::AlignVCenter);
    filaCompartir->addWidget(new TextoAcotado(QStringLiteral("Compartir"),
                                              Letra::manrope(12, {.color = &Colores::textoSegundo, .peso = 600}),
                                              1),
                             0, Qt::AlignVCenter);
    // The share task goes to `Errores::avisar`, which is handed the task `compartirPdf` returns.
    compartir_ = new Pulsable(cajaDeCabecera(compartir, QMargins(12, 7, 12, 7)),
                              [this] { Errores::avisar(compartirPdf()); }, QStringLiteral("Compartir el PDF"),
                              Pulsable::kEnLinea);
    // A fixed policy keeps both buttons at their natural size beside the title in the header.
    for (Pulsable *b : {buscar_, compartir_})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *botones = new QWidget;
    auto *filaBotones = capas::fila(botones, 8);
    filaBotones->addWidget(buscar_, 0, Qt::AlignBottom);
    filaBotones->addWidget(compartir_, 0, Qt::AlignBottom);
    cabecera_->ponerAlLado(botones);

    // Search bar.
    barra_ = new ConLineaAbajo;
    auto *filaBarra = capas::fila(barra_);
    filaBarra->setContentsMargins(16, 8, 10, 8);
    filaBarra->addWidget(Svg::icono(icono::lupa, &Colores::textoApagado, 14), 0, Qt::AlignVCenter);
    filaBarra->addSpacing(8);
    campo_ = new LineaDeTexto(Letra::manrope(13.5, {.color = &Colores::textoFuerte}), 4);
    campo_->setPlaceholderText(QStringLiteral("Buscar en el documento"));
    campo_->setAccessibleName(QStringLiteral("Buscar en el PDF"));
    campo_->setAccion(Qt::EnterKeySearch);
    filaBarra->addWidget(campo_, 1, Qt::AlignVCenter);
    // Holds the match count or search progress. `ponerEstado` hides it whenever the text is empty.
    estado_ = new TextoAcotado(QString(), Letra::mono(10.5, {.color = &Colores::textoApagado}), 1);
    filaBarra->addSpacing(8);
    filaBarra->addWidget(estado_, 0, Qt::AlignVCenter);
    filaBarra->addSpacing(4);
    iconoAnterior_ = Svg::icono(icono::chevronArriba, &Colores::textoApagado, 16);
    iconoSiguiente_ = Svg::icono(icono::chevronAbajo, &Colores::textoApagado, 16);
    // The arrows and the other search controls check `paginas_`, which is null when the pages
    // module is missing.
    anterior_ = botonDeIcono(iconoAnterior_, [this] {
        if (paginas_)
            paginas_->anterior();
    }, QStringLiteral("Anterior"));
    siguiente_ = botonDeIcono(iconoSiguiente_, [this] {
        if (paginas_)
            paginas_->siguiente();
    }, QStringLiteral("Siguiente"));
    cerrar_ = botonDeIcono(Svg::icono(icono::equis, &Colores::textoSegundo, 16), [this] { cerrarBusqueda(); },
                           QStringLiteral("Cerrar la búsqueda"));
    for (Pulsable *b : {anterior_, siguiente_, cerrar_})
        filaBarra->addWidget(b, 0, Qt::AlignVCenter);
    // Each keystroke runs the search again with the pattern `patronDeBusqueda` builds from the
    // text, then refreshes the status and the arrows.
    connect(campo_, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (paginas_)
            paginas_->buscar(visor_de_pdf::patronDeBusqueda(texto));
        ponerEstado();
    });
    // Enter steps to the next match. Focus returns to the field so the user can keep pressing
    // Enter.
    connect(campo_, &QLineEdit::returnPressed, this, [this] {
        if (paginas_)
            paginas_->siguiente();
        campo_->setFocus();
    });

    // Body: the waiting line or the failure at the top, else the pages.
    arriba_ = new QWidget;
    auto *capaArriba = capas::columna(arriba_);
    capaArriba->setContentsMargins(16, 16, 16, 16);
    carga_ = new Carga([] {
        return new TextoAcotado(QStringLiteral("Abriendo el documento…"),
                                Letra::manrope(13, {.color = &Colores::textoApagado}));
    });
    // A retry is a fresh fetch. Like any new fetch, it makes the result of an earlier one still in
    // flight be dropped.
    connect(carga_, &Carga::reintentar, this, [this] { Errores::avisar(this->traer()); });
    capaArriba->addWidget(carga_, 0, Qt::AlignHCenter | Qt::AlignTop);

    // May be null when the module did not load, which is why every use of `paginas_` is checked.
    paginas_ = PaginasDelPdf::nuevas();
    if (paginas_) {
        paginas_->setNombre(titulo_);
        connect(paginas_, &PaginasDelPdf::documentoListo, this, &VisorDePdf::alListo);
        connect(paginas_, &PaginasDelPdf::documentoIlegible, this, &VisorDePdf::fallar);
        connect(paginas_, &PaginasDelPdf::cambioDeBusqueda, this, &VisorDePdf::ponerEstado);
    }
    // The colours are applied now and again on each theme change.
    ponerColores();
    connect(&Tema::actual(), &Tema::cambio, this, &VisorDePdf::ponerColores);

    auto *capa = capas::columna(this);
    capa->addWidget(cabecera_);
    capa->addWidget(barra_);
    capa->addWidget(arriba_);
    if (paginas_)
        capa->addWidget(paginas_, 1);
    // Without pages, a stretch fills the rest of the height so the failure stays at the top.
    capa->addStretch(paginas_ ? 0 : 1);

    // The first fetch starts at once, while the screen is being built.
    Errores::avisar(this->traer());
}

VisorDePdf::~VisorDePdf()
{
    soltarBuscador();
}

QCoro::Task<> VisorDePdf::traer()
{
    // The vigia is checked once the await returns, before anything of `this` is touched.
    const auto vigia = Vigia<VisorDePdf>::nuevaConsulta(this, pedido_);
    // Resets everything from a previous document: the search is released, the document dropped,
    // the bar closed and the field cleared. `reconstruir` then shows only the waiting line.
    soltarBuscador();
    pdf_.reset();
    fallo_ = false;
    barraAbierta_ = false;
    campo_->clear();
    // Every fetch waits its own full time before offering to retry.
    carga_->esperar();
    reconstruir();

    // With no pages module, the failure appears at once with its own text, without going through
    // the fetch.
    if (!paginas_) { // the module's log line says why; no retry could bring it
        fallo_ = true;
        carga_->terminar();
        arriba_->layout()->addWidget(new TextoDeFallo(kSinVisor));
        reconstruir();
        co_return;
    }

    // A copy: the action outlives the wait even when the screen does not.
    const TraerPdf accion = traer_;
    std::optional<PdfDelServidor> pdf;
    try {
        pdf = co_await accion();
    } catch (...) {
        // The waiting box's own retry is the way out.
        Errores::anotar(std::current_exception());
        co_return;
    }
    if (!vigia)
        co_return;
    // An empty result counts as a failure. It shows `kNoSeAbrio` with the retry, and `pdf_` stays
    // empty.
    pdf_ = std::move(pdf);
    fallo_ = !pdf_;
    if (fallo_)
        carga_->fallar(kNoSeAbrio);
    else
        carga_->terminar();
    // The name opened is the title plus '#' and `pedido_`, for example "Acta#3". It opens at
    // `pagina_`.
    if (pdf_)
        paginas_->abrir(pdf_->bytes(), titulo_ + u'#' + QString::number(pedido_), pagina_);
    reconstruir();
}

// Prepares the search once per document. A ready signal arriving with no document held, or after
// the search already exists, does nothing.
void VisorDePdf::alListo()
{
    if (!pdf_ || conBusqueda())
        return;
    paginas_->prepararBusqueda();
    reconstruir();
}

// Ignored while no document is held, so only a report about the document currently kept turns into
// a failure and a retry.
void VisorDePdf::fallar()
{
    if (!pdf_)
        return;
    soltarBuscador();
    pdf_.reset();
    fallo_ = true;
    carga_->fallar(kNoSeAbrio);
    barraAbierta_ = false;
    reconstruir();
}

void VisorDePdf::soltarBuscador()
{
    if (paginas_)
        paginas_->soltarBusqueda();
}

// Search exists only once `alListo` has prepared it for the current document; `soltarBuscador`
// releases it.
bool VisorDePdf::conBusqueda() const
{
    return paginas_ && paginas_->hayBusqueda();
}

VistaDePaginas *VisorDePdf::vista() const
{
    return paginas_ ? paginas_->vista() : nullptr;
}

BuscadorDeTexto *VisorDePdf::buscador() const
{
    return paginas_ ? paginas_->buscador() : nullptr;
}

// Example: with a document and search ready but the bar closed, the pages, Compartir and the
// magnifier show and the bar is hidden. Opening the bar swaps the magnifier for the bar. Without a
// document, only the top area shows.
void VisorDePdf::reconstruir()
{
    const bool conDocumento = pdf_.has_value();
    arriba_->setVisible(!conDocumento);
    if (paginas_)
        paginas_->setVisible(conDocumento);
    compartir_->setVisible(conDocumento);
    buscar_->setVisible(conDocumento && conBusqueda() && !barraAbierta_);
    barra_->setVisible(conDocumento && conBusqueda() && barraAbierta_);
    ponerEstado();
}

EsperaConTope *VisorDePdf::espera() const
{
    return carga_->espera();
}

Pulsable *VisorDePdf::botonReintentar() const
{
    // Null while the waiting box shows no failure.
    return carga_->fallo() ? carga_->fallo()->reintentar() : nullptr;
}

QString VisorDePdf::estado() const
{
    // Empty without search, which `ponerEstado` turns into a hidden status label.
    if (!conBusqueda())
        return {};
    return visor_de_pdf::estadoDeBusqueda(campo_->text(), {.buscando = paginas_->buscando(),
                                                           .coincidencias = paginas_->coincidencias(),
                                                           .actual = paginas_->actual(),
                                                           .sinLeer = paginas_->sinLeer()});
}

void VisorDePdf::ponerEstado()
{
    const QString texto = estado();
    estado_->setTexto(texto);
    estado_->setVisible(!texto.isEmpty());
    // The arrows work only while there is at least one match. Their icons are recoloured through
    // the SVG's "c" colour, dimmed when there is none.
    const bool hay = conBusqueda() && paginas_->coincidencias() > 0;
    for (Pulsable *b : {anterior_, siguiente_})
        b->setEnabled(hay);
    const Tinta tinta = hay ? Tinta(&Colores::textoSegundo) : Tinta(&Colores::textoApagado);
    for (Svg *i : {iconoAnterior_, iconoSiguiente_})
        i->setColores({{QStringLiteral("c"), tinta}});
}

void VisorDePdf::ponerColores()
{
    // Nothing to colour without pages. Otherwise the theme's current colours and the brand magenta
    // are passed to them on each call.
    if (!paginas_)
        return;
    const Colores &c = Colores::de();
    paginas_->setColores({.fondo = c.superficieHundida,
                        .marca = magentaDeMarca,
                        .superficie = c.superficie,
                        .borde = c.borde,
                        .textoSegundo = c.textoSegundo});
    paginas_->setLetraDeLaManija(Letra::mono(11).fuente);
}

void VisorDePdf::abrirBusqueda()
{
    // Opening the bar requires a document and a prepared search, the same condition under which
    // Ctrl+F reaches here.
    if (!pdf_ || !conBusqueda())
        return;
    barraAbierta_ = true;
    reconstruir();
    campo_->setFocus();
    // Called after the bar shows and the field takes focus.
    if (paginas_)
        paginas_->adelantarBusqueda();
}

void VisorDePdf::cerrarBusqueda()
{
    // Clearing the field emits `textChanged` if it held text, which runs one more search with an
    // empty pattern. Focus then goes back to the viewer so that Ctrl+F keeps reaching
    // `keyPressEvent`.
    if (paginas_)
        paginas_->reiniciar();
    campo_->clear();
    barraAbierta_ = false;
    reconstruir();
    setFocus();
}

QCoro::Task<> VisorDePdf::compartirPdf()
{
    // Nothing to share without a document. A failure while sharing is logged here and does not
    // reach the caller.
    if (!pdf_)
        co_return;
    ArchivoParaCompartir archivo = visor_de_pdf::archivoParaCompartir(pdf_->bytes(), pdf_->nombre(), titulo_,
                                                                      visor_de_pdf::ancla(compartir_, this));
    try {
        co_await Compartidor::actual().compartir(this, std::move(archivo));
    } catch (...) {
        Errores::anotar(std::current_exception());
    }
}

// Takes the focus each time it shows, so that Ctrl+F works before anything is clicked.
void VisorDePdf::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    setFocus();
}

void VisorDePdf::keyPressEvent(QKeyEvent *evento)
{
    // The platform's Find sequence opens the search only once it exists. Escape closes the bar
    // only while it is open. Any other key, or these keys in other states, goes on to QWidget.
    if (evento->matches(QKeySequence::Find) && conBusqueda()) {
        abrirBusqueda();
        return;
    }
    if (evento->key() == Qt::Key_Escape && barraAbierta_) {
        cerrarBusqueda();
        return;
    }
    QWidget::keyPressEvent(evento);
}

namespace visor_de_pdf {

// The viewer is built without a parent and handed to `piezas::abrir` along with the origin label.
QCoro::Task<> verPdf(QWidget *desde, QString deDonde, TraerPdf traer, QString titulo, std::optional<int> pagina)
{
    co_await piezas::abrir(desde, new VisorDePdf(std::move(titulo), std::move(traer), pagina), std::move(deDonde));
}

} // namespace visor_de_pdf
