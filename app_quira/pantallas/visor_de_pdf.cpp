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
#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/compartidor.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/vigia.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace {

const QString kNoSeAbrio = QStringLiteral("No se pudo abrir el documento.");

// The search bar's row, over a hairline.
class ConLineaAbajo : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
    }
};

// A small box of the header: tinted, bordered, corners of 9.
Caja *cajaDeCabecera(QWidget *contenido, const QMargins &relleno)
{
    return new Caja(contenido, &Colores::tinte, &Colores::borde, 9, relleno);
}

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

VisorDePdf::VisorDePdf(QString titulo, TraerPdf traer, std::optional<int> pagina, QWidget *parent)
    : QWidget(parent), titulo_(std::move(titulo)), traer_(std::move(traer)), pagina_(pagina.value_or(1))
{
    setFocusPolicy(Qt::StrongFocus);

    // Header: the back link and the title, then the search and share buttons.
    cabecera_ = new CabeceraDeDetalle(titulo_, false, QStringLiteral("Volver"));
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
    compartir_ = new Pulsable(cajaDeCabecera(compartir, QMargins(12, 7, 12, 7)),
                              [this] { Errores::avisar(compartirPdf()); }, QStringLiteral("Compartir el PDF"),
                              Pulsable::kEnLinea);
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
    campo_->setAccion(Qt::EnterKeySearch);
    filaBarra->addWidget(campo_, 1, Qt::AlignVCenter);
    estado_ = new TextoAcotado(QString(), Letra::mono(10.5, {.color = &Colores::textoApagado}), 1);
    filaBarra->addSpacing(8);
    filaBarra->addWidget(estado_, 0, Qt::AlignVCenter);
    filaBarra->addSpacing(4);
    iconoAnterior_ = Svg::icono(icono::chevronArriba, &Colores::textoApagado, 16);
    iconoSiguiente_ = Svg::icono(icono::chevronAbajo, &Colores::textoApagado, 16);
    anterior_ = botonDeIcono(iconoAnterior_, [this] {
        if (buscador_)
            buscador_->anterior();
    }, QStringLiteral("Anterior"));
    siguiente_ = botonDeIcono(iconoSiguiente_, [this] {
        if (buscador_)
            buscador_->siguiente();
    }, QStringLiteral("Siguiente"));
    cerrar_ = botonDeIcono(Svg::icono(icono::equis, &Colores::textoSegundo, 16), [this] { cerrarBusqueda(); },
                           QStringLiteral("Cerrar la búsqueda"));
    for (Pulsable *b : {anterior_, siguiente_, cerrar_})
        filaBarra->addWidget(b, 0, Qt::AlignVCenter);
    connect(campo_, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (buscador_)
            buscador_->buscar(visor_de_pdf::patronDeBusqueda(texto));
        ponerEstado();
    });
    connect(campo_, &QLineEdit::returnPressed, this, [this] {
        if (buscador_)
            buscador_->siguiente();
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
    connect(carga_, &Carga::reintentar, this, [this] { Errores::avisar(this->traer()); });
    capaArriba->addWidget(carga_, 0, Qt::AlignHCenter | Qt::AlignTop);

    vista_ = new VistaDePaginas;
    connect(vista_, &VistaDePaginas::documentoListo, this, &VisorDePdf::alListo);
    connect(vista_, &VistaDePaginas::documentoIlegible, this, &VisorDePdf::fallar);
    ponerColores();
    connect(&Tema::actual(), &Tema::cambio, this, &VisorDePdf::ponerColores);

    auto *capa = capas::columna(this);
    capa->addWidget(cabecera_);
    capa->addWidget(barra_);
    capa->addWidget(arriba_);
    capa->addWidget(vista_, 1);
    capa->addStretch(0);

    Errores::avisar(this->traer());
}

VisorDePdf::~VisorDePdf()
{
    soltarBuscador();
}

QCoro::Task<> VisorDePdf::traer()
{
    const auto vigia = Vigia<VisorDePdf>::nuevaConsulta(this, pedido_);
    soltarBuscador();
    pdf_.reset();
    fallo_ = false;
    barraAbierta_ = false;
    campo_->clear();
    // Every fetch waits its own full time before offering to retry.
    carga_->esperar();
    reconstruir();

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
    pdf_ = std::move(pdf);
    fallo_ = !pdf_;
    if (fallo_)
        carga_->fallar(kNoSeAbrio);
    else
        carga_->terminar();
    if (pdf_)
        vista_->abrir(pdf_->bytes(), titulo_ + u'#' + QString::number(pedido_), pagina_);
    reconstruir();
}

void VisorDePdf::alListo()
{
    if (!pdf_ || buscador_)
        return;
    buscador_ = new BuscadorDeTexto(*vista_, this);
    connect(buscador_, &BuscadorDeTexto::cambio, this, &VisorDePdf::ponerEstado);
    reconstruir();
}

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
    if (!buscador_)
        return;
    disconnect(buscador_, nullptr, this, nullptr);
    delete buscador_;
    buscador_ = nullptr;
}

void VisorDePdf::reconstruir()
{
    const bool conDocumento = pdf_.has_value();
    arriba_->setVisible(!conDocumento);
    vista_->setVisible(conDocumento);
    compartir_->setVisible(conDocumento);
    buscar_->setVisible(conDocumento && buscador_ && !barraAbierta_);
    barra_->setVisible(conDocumento && buscador_ && barraAbierta_);
    ponerEstado();
}

EsperaConTope *VisorDePdf::espera() const
{
    return carga_->espera();
}

Pulsable *VisorDePdf::botonReintentar() const
{
    return carga_->fallo() ? carga_->fallo()->reintentar() : nullptr;
}

QString VisorDePdf::estado() const
{
    if (!buscador_)
        return {};
    return visor_de_pdf::estadoDeBusqueda(campo_->text(), buscador_->buscando(),
                                          buscador_->coincidencias().size(), buscador_->actual());
}

void VisorDePdf::ponerEstado()
{
    const QString texto = estado();
    estado_->setTexto(texto);
    estado_->setVisible(!texto.isEmpty());
    const bool hay = buscador_ && !buscador_->coincidencias().isEmpty();
    for (Pulsable *b : {anterior_, siguiente_})
        b->setEnabled(hay);
    const Tinta tinta = hay ? Tinta(&Colores::textoSegundo) : Tinta(&Colores::textoApagado);
    for (Svg *i : {iconoAnterior_, iconoSiguiente_})
        i->setColores({{QStringLiteral("c"), tinta}});
}

void VisorDePdf::ponerColores()
{
    const Colores &c = Colores::de();
    vista_->setColores({.fondo = c.superficieHundida,
                        .marca = magentaDeMarca,
                        .superficie = c.superficie,
                        .borde = c.borde,
                        .textoSegundo = c.textoSegundo});
    vista_->setLetraDeLaManija(Letra::mono(11).fuente);
}

void VisorDePdf::abrirBusqueda()
{
    if (!pdf_ || !buscador_)
        return;
    barraAbierta_ = true;
    reconstruir();
    campo_->setFocus();
}

void VisorDePdf::cerrarBusqueda()
{
    if (buscador_)
        buscador_->reiniciar();
    campo_->clear();
    barraAbierta_ = false;
    reconstruir();
    setFocus();
}

QCoro::Task<> VisorDePdf::compartirPdf()
{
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

void VisorDePdf::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    setFocus();
}

void VisorDePdf::keyPressEvent(QKeyEvent *evento)
{
    if (evento->matches(QKeySequence::Find) && buscador_) {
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

QCoro::Task<> verPdf(QWidget *desde, QString deDonde, TraerPdf traer, QString titulo, std::optional<int> pagina)
{
    co_await piezas::abrir(desde, new VisorDePdf(std::move(titulo), std::move(traer), pagina), std::move(deDonde));
}

} // namespace visor_de_pdf
