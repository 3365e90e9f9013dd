#include "app_quira/piezas/visor_de_pdf/taller_de_pdf.h"

#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>

#include <algorithm>

#include <ctime>

namespace {

// The first match of a search goes out at once (the view shows it); later ones
// in batches, at most one a frame, so the UI thread is not flooded.
constexpr int kMsPorLote = 16;
// A search that will have ended this soon after it started shows its first match
// at its end: sooner than a person notices, and the area's parse of its page does
// not delay the search.
constexpr qint64 kMsParaAcabarPronto = 100;

// This thread's processor time: beside the time on the clock, it tells how much of
// a core a busy machine lends it.
qint64 nanosDeProcesador()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

ObreroDePdf::ObreroDePdf()
{
    connect(&lectores_, &LectoresDePdf::novedad, this, &ObreroDePdf::programar);
}

ObreroDePdf::~ObreroDePdf()
{
    // The document reads from the buffer until it is closed.
    documento_.reset();
}

void ObreroDePdf::abrir(const QByteArray &bytes, quint64 documento)
{
    documento_.reset();
    numero_ = documento;
    bytes_ = bytes;
    buffer_ = std::make_unique<QBuffer>(&bytes_);
    buffer_->open(QIODevice::ReadOnly);
    documento_ = std::make_unique<QPdfDocument>();
    documento_->load(buffer_.get());
    dibujos_.clear();
    textos_.clear();
    adelanto_ = -1;
    ilegible_ = false;
    detener();
}

void ObreroDePdf::dibujar(const QList<PedidoDeDibujo> &pedidos)
{
    dibujos_ = pedidos;
    programar();
}

void ObreroDePdf::buscar(const QRegularExpression &patron, quint64 busqueda)
{
    detener(); // the last search's pages, batch, readers and areas nobody shows any more
    patron_ = patron;
    busqueda_ = busqueda;
    pasoAqui_ = {};
    siguientePagina_ = 0;
    primeraEnviada_ = false;
    desdeLaBusqueda_.start();
    desdeElLote_.start();
    programar();
}

void ObreroDePdf::detener()
{
    siguientePagina_ = -1;
    frontera_ = -1;
    lote_.clear();
    ubicaciones_.clear();
    lectores_.olvidar();
}

void ObreroDePdf::usarLectores(const AjustesDeLectores &ajustes)
{
    ajustes_ = ajustes;
}

void ObreroDePdf::adelantar()
{
    if (adelanto_ < 0)
        adelanto_ = 0;
    programar();
}

void ObreroDePdf::ubicar(qsizetype i, Coincidencia c, quint64 busqueda, bool urgente)
{
    const auto ya = std::find_if(ubicaciones_.begin(), ubicaciones_.end(),
                                 [&](const Ubicacion &u) { return u.i == i && u.busqueda == busqueda; });
    if (ya != ubicaciones_.end())
        ya->urgente = ya->urgente || urgente;
    else
        ubicaciones_.append({i, c, busqueda, urgente});
    programar();
}

void ObreroDePdf::programar()
{
    if (programado_)
        return;
    programado_ = true;
    QMetaObject::invokeMethod(this, &ObreroDePdf::seguir, Qt::QueuedConnection);
}

void ObreroDePdf::seguir()
{
    programado_ = false;
    if (!dibujos_.isEmpty()) {
        dibujarUna();
    } else if (const auto cual = ubicacionYa()) {
        ubicarUna(*cual);
    } else if (siguientePagina_ >= 0) {
        buscarDeCorrido();
    } else if (adelanto_ >= 0) {
        leerUnaDeAntemano();
    }
    if (!dibujos_.isEmpty() || !ubicaciones_.isEmpty() || siguientePagina_ >= 0 || adelanto_ >= 0)
        programar();
}

// Each area asks PDFium to parse its page again, as long as reading the page's
// text. While a search reads its pages, the areas wait, so that it ends as soon as
// it can; but the one the view waits for goes once the search has run a frame, so
// a long search shows its first match then.
std::optional<qsizetype> ObreroDePdf::ubicacionYa() const
{
    if (ubicaciones_.isEmpty())
        return std::nullopt;
    const bool leyendo = siguientePagina_ >= 0;
    const auto urgente = std::find_if(ubicaciones_.cbegin(), ubicaciones_.cend(), [](const Ubicacion &u) { return u.urgente; });
    if (urgente != ubicaciones_.cend() && (!leyendo || (desdeLaBusqueda_.elapsed() >= kMsPorLote && !acabaPronto())))
        return urgente - ubicaciones_.cbegin();
    if (leyendo)
        return std::nullopt;
    return 0;
}

// At the pace of its pages so far, the search will have ended within
// kMsParaAcabarPronto of its start.
bool ObreroDePdf::acabaPronto() const
{
    const int paginas = documento_ ? documento_->pageCount() : 0;
    if (siguientePagina_ <= 0)
        return false;
    const qint64 ms = desdeLaBusqueda_.elapsed();
    return ms + ms * (paginas - siguientePagina_) / siguientePagina_ <= kMsParaAcabarPronto;
}

void ObreroDePdf::ubicarUna(qsizetype cual)
{
    const Ubicacion u = ubicaciones_.takeAt(cual);
    QList<QPolygonF> cajas;
    if (documento_)
        cajas = documento_->getSelectionAtIndex(u.c.indice, u.c.inicio, u.c.largo).bounds();
    emit ubicada(u.busqueda, u.i, cajas);
}

void ObreroDePdf::dibujarUna()
{
    const PedidoDeDibujo pedido = dibujos_.takeFirst();
    QImage imagen;
    if (documento_) {
        QPdfDocumentRenderOptions opciones;
        opciones.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        imagen = documento_->render(pedido.indice, pedido.tamano, opciones);
    }
    if (!imagen.isNull()) {
        imagen.convertTo(QImage::Format_ARGB32_Premultiplied);
        imagen.setDevicePixelRatio(pedido.densidad);
    }
    emit dibujada(numero_, pedido.indice, pedido.tamano, imagen);
}

// Each turn of the thread's loop costs a wake-up and a few system calls of its
// own: the search reads page after page in one turn while nothing else waits (no
// job asked, no area due, no reader to hear from), for at most a frame, so that a
// new request still goes before the next page.
void ObreroDePdf::buscarDeCorrido()
{
    QElapsedTimer turno;
    turno.start();
    do {
        buscarEnUna();
    } while (siguientePagina_ >= 0 && encargos_.load(std::memory_order_relaxed) == 0 && !lectores_.activos()
             && !ubicacionYa() && turno.elapsed() < kMsPorLote);
}

void ObreroDePdf::buscarEnUna()
{
    const int paginas = documento_ ? documento_->pageCount() : 0;
    if (lectores_.activos() && !lectores_.fallo().isEmpty()) {
        if (lectores_.ilegible()) {
            ilegible_ = true;
            qWarning("La búsqueda deja el documento sin leer: %s.", qPrintable(lectores_.fallo()));
        } else {
            qWarning("La búsqueda sigue en este proceso: %s.", qPrintable(lectores_.fallo()));
        }
        lectores_.parar();
    }
    if (siguientePagina_ < paginas) {
        const int indice = siguientePagina_;
        if (const auto leidas = lectores_.tomar(indice)) {
            lote_.append(*leidas);
            ++siguientePagina_;
        } else if (const auto it = textos_.constFind(indice); it != textos_.cend()) {
            it->buscar(patron_, indice, lote_);
            ++siguientePagina_;
        } else if (ilegible_) {
            emit sinLeer(busqueda_);
            siguientePagina_ = paginas;
        } else {
            const int cual = paginaPorLeer();
            QElapsedTimer reloj;
            reloj.start();
            const qint64 procesador = nanosDeProcesador();
            const TextoDePagina &texto = textoDe(cual);
            if (cual == indice) {
                texto.buscar(patron_, indice, lote_);
                ++siguientePagina_;
                pesarLectores(reloj.nsecsElapsed(), nanosDeProcesador() - procesador);
            }
        }
    }
    const bool fin = siguientePagina_ >= paginas;
    if (fin)
        lectores_.parar(); // what they still read, this thread read already
    const bool primera = !primeraEnviada_ && !lote_.isEmpty();
    if (fin || primera || (!lote_.isEmpty() && desdeElLote_.elapsed() >= kMsPorLote)) {
        primeraEnviada_ = primeraEnviada_ || primera;
        emit encontradas(busqueda_, std::exchange(lote_, {}), fin);
        desdeElLote_.start();
    }
    if (fin)
        siguientePagina_ = -1;
}

// The page to read here next: the one the search is at, unless it was given to the
// readers; then the last page that neither side has read, or that one itself once
// nothing else is left (a reader late with it).
int ObreroDePdf::paginaPorLeer()
{
    if (!lectores_.activos() || siguientePagina_ < frontera_)
        return siguientePagina_;
    while (atras_ > siguientePagina_ && (textos_.contains(atras_) || lectores_.leida(atras_)))
        --atras_;
    return std::max(atras_, siguientePagina_);
}

// The readers are weighed once a search, after the worker read pages for a while
// itself: its pace on them tells what the rest would cost here. They take the later
// pages, as many as they would read in the time this thread reads the earlier ones.
void ObreroDePdf::pesarLectores(qint64 nanos, qint64 nanosDeProcesador)
{
    PasoAqui &p = pasoAqui_;
    if (p.pesado || ajustes_.programa.isEmpty() || !documento_)
        return;
    p.nanos += nanos;
    p.nanosDeProcesador += nanosDeProcesador;
    ++p.paginas;
    if (p.nanos < std::chrono::nanoseconds(ajustes_.medir).count())
        return;
    p.pesado = true;
    const int paginas = documento_->pageCount();
    QList<int> faltan;
    for (int i = siguientePagina_; i < paginas; ++i)
        if (!textos_.contains(i))
            faltan.append(i);
    const double msPorPagina = p.nanos / 1e6 / p.paginas;
    const double lentitud = p.nanosDeProcesador > 0 ? double(p.nanos) / double(p.nanosDeProcesador) : 1;
    const int n = ajustes_.cuantos(msPorPagina, int(faltan.size()), lentitud);
    if (n == 0)
        return;
    // Until the readers' first pages this thread reads alone; then all side by side.
    const double arranqueEnPaginas = ajustes_.msDeArranque(lentitud) / msPorPagina;
    const auto propias = qsizetype((double(faltan.size()) + n * arranqueEnPaginas) / (n + 1));
    if (propias >= faltan.size())
        return;
    frontera_ = faltan[propias];
    atras_ = paginas - 1;
    if (!lectores_.empezar(ajustes_, n, bytes_, frontera_, paginas, patron_))
        qWarning("La búsqueda sigue en este proceso: %s.", qPrintable(lectores_.fallo()));
}

void ObreroDePdf::leerUnaDeAntemano()
{
    const int paginas = documento_ ? documento_->pageCount() : 0;
    while (adelanto_ < paginas && textos_.contains(adelanto_))
        ++adelanto_;
    if (adelanto_ < paginas) {
        textoDe(adelanto_++);
        return;
    }
    adelanto_ = -1;
    emit adelantado(numero_);
}

const TextoDePagina &ObreroDePdf::textoDe(int indice)
{
    auto it = textos_.find(indice);
    if (it != textos_.end())
        return *it;
    return *textos_.insert(indice, TextoDePagina::de(*documento_, indice));
}

TallerDePdf::TallerDePdf() : obrero_(new ObreroDePdf)
{
    hilo_.setObjectName(QStringLiteral("taller de PDF"));
    obrero_->moveToThread(&hilo_);
    QObject::connect(&hilo_, &QThread::finished, obrero_, &QObject::deleteLater);
    hilo_.start();
}

TallerDePdf::~TallerDePdf()
{
    hilo_.quit();
    hilo_.wait();
}
