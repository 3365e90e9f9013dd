/*
 * A scroll area that lays out a PDF's pages in one centred column at a chosen scale and paints
 * them from images rendered on a worker thread. Its own QPdfDocument only supplies page count and
 * sizes; abrir hands a copy of the bytes, tagged with a rising document number, to the worker, and
 * renders carrying an older number are dropped. Painting finds the visible pages, draws cached
 * images and queues a zero-delay request for any missing or wrong-sized ones; arrived images fill
 * a cache capped in bytes. A floating thumb replaces the vertical bar, and zoom, keys and dragging
 * move the view.
 */
#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"

#include "app_quira/piezas/visor_de_pdf/manija_de_desplazamiento.h"

#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kEscalaMinima = 0.2;
constexpr qreal kEscalaMaxima = 6.0;
constexpr qreal kPaso = 1.25;                       // one step of zoom
constexpr qreal kPixelesPorPagina = 16.0 * 1024 * 1024; // beyond it a page is drawn enlarged
// liberarCache keeps the cache under this many bytes by dropping the least recently painted pages
// that are out of view.
constexpr qint64 kTopeDeCache = 128LL * 1024 * 1024;    // bytes of rendered pages kept
const QSizeF kPaginaPorDefecto(595, 842);           // A4, for a page that gives no size
constexpr qreal kLadoMaximo = 14400;                // points: the largest page PDF allows (200 inches)
// 2^30 keeps every layout coordinate, and the content height, within int.
constexpr qint64 kTopeDeContenido = qint64(1) << 30; // logical pixels: the scroll bars count in int
constexpr int kMsPorCuadro = 16;

// A page's size as the layout takes it: none or an absurd one (a hostile file can
// claim pages of a million points) would overflow the layout.
QSizeF tamanoRazonable(const QSizeF &s)
{
    // A missing or empty size becomes A4; otherwise each side is clamped to between 1 and 14400
    // points.
    if (!s.isValid() || s.isEmpty())
        return kPaginaPorDefecto;
    return {std::clamp(s.width(), 1.0, kLadoMaximo), std::clamp(s.height(), 1.0, kLadoMaximo)};
}

bool esDelimitador(char c)
{
    // PDF whitespace and delimiters, with NUL, mark where a name token ends.
    return QByteArrayView(" \t\r\n\f/<>[]()%").contains(c) || c == '\0';
}

// PDFium draws form fields (widget annotations: text fields, check boxes, visible
// signatures) only through its form-filling API, which Qt 6.4 neither calls nor
// exposes; every other annotation it draws from its appearance. A widget whose
// dictionary lies in the file as plain text is marked a stamp, in as many bytes,
// so that its appearance is drawn like any other annotation's. Dictionaries kept
// in compressed object streams stay as they are.
QByteArray conCamposVisibles(QByteArray pdf)
{
    static const QByteArray widget("/Widget");
    // Scans every "/Widget" occurrence; each search resumes after the last hit.
    for (qsizetype i = pdf.indexOf(widget); i >= 0; i = pdf.indexOf(widget, i + widget.size())) {
        const qsizetype tras = i + widget.size();
        // A following non-delimiter means a longer name such as "/WidgetX", which is left alone; a
        // hit at the very end of the data counts as ended.
        if (tras < pdf.size() && !esDelimitador(pdf.at(tras)))
            continue;
        qsizetype antes = i;
        // Whitespace between the key and its value is skipped, so "/Subtype  /Widget" is caught
        // too.
        while (antes > 0 && QByteArrayView(" \t\r\n\f").contains(pdf.at(antes - 1)))
            --antes;
        // "/Stamp " has the same 7 bytes as "/Widget", so every later byte offset in the file,
        // such as those in the cross-reference table, stays valid.
        if (QByteArrayView(pdf).first(antes).endsWith("/Subtype"))
            pdf.replace(i, widget.size(), "/Stamp ");
    }
    return pdf;
}

} // namespace

VistaDePaginas::VistaDePaginas(QWidget *parent)
    : QAbstractScrollArea(parent), manija_(new ManijaDeDesplazamiento(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The thumb stands in for the vertical bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills the whole dirty rectangle with the background first, so Qt need not erase
    // it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &VistaDePaginas::colocarManija);

    manija_->hide();
    connect(manija_, &ManijaDeDesplazamiento::arrastrada, this, &VistaDePaginas::arrastrarManija);

    dibujante_.setSingleShot(true);
    // A zero-interval single shot runs pedirDibujos once after pending events, however many paints
    // asked for it in between.
    dibujante_.setInterval(0);
    connect(&dibujante_, &QTimer::timeout, this, &VistaDePaginas::pedirDibujos);
    // Its interval is set on each start by repintar, to pace region repaints to one a frame.
    repintor_.setSingleShot(true);
    connect(&repintor_, &QTimer::timeout, this, &VistaDePaginas::repintarPendiente);
    desdeElRepintado_.start();
    // The worker lives on its own thread, so its renders arrive here queued.
    connect(taller_.obrero(), &ObreroDePdf::dibujada, this, &VistaDePaginas::alDibujarse);
    connect(&documento_, &QPdfDocument::statusChanged, this, &VistaDePaginas::alCambiarEstado);
}

VistaDePaginas::~VistaDePaginas()
{
    // The document reads from the buffer until it is closed.
    disconnect(&documento_, nullptr, this, nullptr);
    documento_.close();
}

void VistaDePaginas::abrir(const QByteArray &bytes, const QString &identidad, int pagina)
{
    // A null identity never matches, so such a document is always reloaded.
    if (!identidad_.isNull() && identidad == identidad_)
        return;
    olvidarDocumento();
    emit documentoCambiado();
    identidad_ = identidad;
    // The page is one-based; values below 1 become index 0, and the upper bound is clamped once
    // the page count is known, so 5 gives index 4.
    paginaInicial_ = std::max(pagina, 1) - 1;
    bytes_ = conCamposVisibles(bytes);
    // Every new document bumps the number that alDibujarse checks, so renders of the previous
    // document are ignored.
    const quint64 numero = ++numero_;
    // The lambda captures bytes_ by value for the worker; the view's own document reads the same
    // bytes through buffer_.
    taller_.encargar([bytes = bytes_, numero](ObreroDePdf &o) { o.abrir(bytes, numero); });
    buffer_.setData(bytes_);
    buffer_.open(QIODevice::ReadOnly);
    documento_.load(&buffer_);
}

void VistaDePaginas::olvidarDocumento()
{
    documento_.close();
    buffer_.close();
    bytes_.clear();
    puntos_.clear();
    paginas_.clear();
    anchoMaximo_ = 0;
    altoTotal_ = 0;
    dibujos_.clear();
    bytesDibujados_ = 0;
    pedidos_.clear();
    dibujante_.stop();
    porRepintar_ = QRegion();
    repintor_.stop();
    paginaActual_.reset();
    // The next document starts fitted to the width; disponer with no page sizes leaves empty
    // content and zero scroll ranges.
    ajuste_ = true;
    disponer();
    manija_->setPagina(std::nullopt);
    viewport()->update();
}

bool VistaDePaginas::listo() const
{
    // Both are needed: the status can be Ready before alCambiarEstado has read the page sizes.
    return documento_.status() == QPdfDocument::Status::Ready && !puntos_.isEmpty();
}

std::optional<int> VistaDePaginas::paginaActual() const
{
    return paginaActual_;
}

void VistaDePaginas::alCambiarEstado(QPdfDocument::Status estado)
{
    if (estado == QPdfDocument::Status::Error) {
        emit documentoIlegible();
        return;
    }
    // Page sizes are read once per document, on the first Ready.
    if (estado != QPdfDocument::Status::Ready || !puntos_.isEmpty())
        return;
    const int total = documento_.pageCount();
    if (total < 1) {
        emit documentoIlegible();
        return;
    }
    for (int i = 0; i < total; ++i) {
        // Sizes are made reasonable before they feed the widest page, used for fitting, and the
        // total height, used to cap the scale.
        puntos_.append(tamanoRazonable(documento_.pagePointSize(i)));
        anchoMaximo_ = std::max(anchoMaximo_, puntos_.last().width());
        altoTotal_ += puntos_.last().height();
    }
    // A requested page past the end goes to the last page: page 40 of a 12-page document gives
    // index 11.
    paginaInicial_ = std::min(paginaInicial_, total - 1);
    escala_ = escalaDeAjuste();
    disponer();
    horizontalScrollBar()->setValue(0);
    // The scroll puts the initial page's top margin at the top of the view.
    verticalScrollBar()->setValue(paginas_[paginaInicial_].top() - kMargen);
    alMoverse();
    viewport()->update();
    emit documentoListo();
}

void VistaDePaginas::setColores(const ColoresDelVisor &colores)
{
    colores_ = colores;
    manija_->setColores(colores);
    viewport()->update();
}

void VistaDePaginas::setLetraDeLaManija(const QFont &letra)
{
    manija_->setLetra(letra);
}

// Layout

QPoint VistaDePaginas::origen() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

qreal VistaDePaginas::escalaDeAjuste() const
{
    if (anchoMaximo_ <= 0)
        return 1;
    // For example, with 1190 pixels left after the margins and an A4 page of 595 points as the
    // widest, the scale is 2.
    const qreal disponible = viewport()->width() - 2 * kMargen;
    return escalaPosible(disponible / anchoMaximo_);
}

qreal VistaDePaginas::escalaPosible(qreal escala) const
{
    // The column's height plus its margins must also fit the 2^30 limit. For 100000 pages of 14400
    // points, 1.44e9 points, the scale drops to about 0.74, less the margins' share, even below
    // kEscalaMinima; max(libre, 1) guards a negative room.
    escala = std::clamp(escala, kEscalaMinima, kEscalaMaxima);
    // However many pages, the whole column stays within the scroll bars' range.
    const qreal libre = qreal(kTopeDeContenido) - qreal(kMargen) * (qreal(puntos_.size()) + 1);
    if (altoTotal_ > 0 && escala * altoTotal_ > libre)
        escala = std::max(libre, 1.0) / altoTotal_;
    return escala;
}

void VistaDePaginas::disponer()
{
    // In 64 bits, each place clamped: whatever the file claims, nothing overflows.
    const auto enRango = [](qint64 v) { return int(std::clamp<qint64>(v, 0, kTopeDeContenido)); };
    const qint64 anchoDeVista = viewport()->width();
    // Sizes are floored so a page never grows past its scaled size through rounding.
    const qint64 anchoMaximo = qint64(std::floor(anchoMaximo_ * escala_));
    // In a view wider than the column, half the spare width goes to the left; narrower views start
    // at 0 and scroll.
    const qint64 izquierda = std::max<qint64>(0, (anchoDeVista - anchoMaximo - 2 * kMargen) / 2);
    paginas_.resize(puntos_.size());
    qint64 y = kMargen;
    for (qsizetype i = 0; i < puntos_.size(); ++i) {
        const qint64 ancho = qint64(std::floor(puntos_[i].width() * escala_));
        const qint64 alto = qint64(std::floor(puntos_[i].height() * escala_));
        // Each page is centred within the widest page's width and stacked with one margin between
        // pages.
        paginas_[i] = QRect(enRango(izquierda + kMargen + (anchoMaximo - ancho) / 2), enRango(y), enRango(ancho),
                            enRango(alto));
        y += alto + kMargen;
    }
    contenido_ = puntos_.isEmpty() ? QSize() : QSize(enRango(anchoMaximo + 2 * kMargen), enRango(y));

    const QSize vista = viewport()->size();
    horizontalScrollBar()->setPageStep(vista.width());
    // Each range is the content size minus the view, never below 0, so content that fits cannot
    // scroll.
    horizontalScrollBar()->setRange(0, std::max(0, contenido_.width() - vista.width()));
    verticalScrollBar()->setPageStep(vista.height());
    verticalScrollBar()->setRange(0, std::max(0, contenido_.height() - vista.height()));
}

int VistaDePaginas::indiceEn(int y) const
{
    // The first page whose lower margin reaches y.
    const auto it = std::lower_bound(paginas_.cbegin(), paginas_.cend(), y,
                                     [](const QRect &r, int v) { return r.bottom() + kMargen < v; });
    return int(std::min<qsizetype>(it - paginas_.cbegin(), paginas_.size() - 1));
}

std::optional<std::pair<int, int>> VistaDePaginas::visibles() const
{
    if (paginas_.isEmpty() || !listo())
        return std::nullopt;
    const QRect vista(origen(), viewport()->size());
    // The first page whose bottom reaches the view's top, then the first page starting below the
    // view's bottom; the result is inclusive.
    const auto primera = std::lower_bound(paginas_.cbegin(), paginas_.cend(), vista.top(),
                                          [](const QRect &r, int v) { return r.bottom() < v; });
    const auto tras = std::upper_bound(primera, paginas_.cend(), vista.bottom(),
                                       [](int v, const QRect &r) { return v < r.top(); });
    // Equal iterators mean the view shows only the margin between two pages.
    if (primera == tras)
        return std::nullopt;
    return std::pair {int(primera - paginas_.cbegin()), int(tras - paginas_.cbegin()) - 1};
}

QRect VistaDePaginas::zonaDePagina(int indice) const
{
    if (indice < 0 || indice >= paginas_.size())
        return {};
    // The result is in viewport coordinates; an index out of range gives an empty rectangle.
    return paginas_[indice].translated(-origen());
}

void VistaDePaginas::mostrar(int indice, const QRectF &enPuntos)
{
    if (indice < 0 || indice >= paginas_.size())
        return;
    const QRect &pagina = paginas_[indice];
    const QRectF zona(pagina.x() + enPuntos.x() * escala_, pagina.y() + enPuntos.y() * escala_,
                      enPuntos.width() * escala_, enPuntos.height() * escala_);
    const QRectF vista(origen(), viewport()->size());
    // Each axis scrolls only when the area sticks out on it, and then centres the area on that
    // axis.
    if (zona.top() < vista.top() || zona.bottom() > vista.bottom())
        verticalScrollBar()->setValue(qRound(zona.center().y() - vista.height() / 2));
    if (zona.left() < vista.left() || zona.right() > vista.right())
        horizontalScrollBar()->setValue(qRound(zona.center().x() - vista.width() / 2));
}

void VistaDePaginas::mostrarPagina(int indice)
{
    if (indice < 0 || indice >= paginas_.size())
        return;
    const QRect vista(origen(), viewport()->size());
    // Scrolls only when the page's top-left corner is out of view, to its top margin.
    if (!vista.contains(paginas_[indice].topLeft()))
        verticalScrollBar()->setValue(paginas_[indice].top() - kMargen);
}

// Zoom

void VistaDePaginas::aplicarEscala(qreal nueva, QPoint ancla)
{
    nueva = escalaPosible(nueva);
    // With no layout yet, the scale is stored with nothing to anchor.
    if (paginas_.isEmpty()) {
        escala_ = nueva;
        disponer();
        return;
    }
    // The point of the page under the anchor stays under it.
    const QPoint enContenido = ancla + origen();
    const int i = indiceEn(enContenido.y());
    // For example, an anchor at y 300 over origin 1000 is content y 1300; if page i starts at 1200
    // with scale 1, that is 100 points down. After zooming to 2, the point sits 200 pixels below
    // the page's new top, and the scroll puts it back at 300.
    const QPointF enPuntos = QPointF(enContenido - paginas_[i].topLeft()) / escala_;
    escala_ = nueva;
    disponer();
    const QPointF ahora = QPointF(paginas_[i].topLeft()) + enPuntos * escala_;
    horizontalScrollBar()->setValue(qRound(ahora.x() - ancla.x()));
    verticalScrollBar()->setValue(qRound(ahora.y() - ancla.y()));
    alMoverse();
    viewport()->update();
}

void VistaDePaginas::cambiarEscala(qreal factor, QPoint ancla)
{
    if (!listo())
        return;
    // Any manual zoom ends fit-to-width, so a resize then keeps the scale.
    ajuste_ = false;
    aplicarEscala(escala_ * factor, ancla);
}

void VistaDePaginas::acercar()
{
    cambiarEscala(kPaso, viewport()->rect().center());
}

void VistaDePaginas::alejar()
{
    cambiarEscala(1 / kPaso, viewport()->rect().center());
}

void VistaDePaginas::ajustarAlAncho()
{
    ajuste_ = true;
    // Anchoring at the top centre keeps the view's top line in place.
    aplicarEscala(escalaDeAjuste(), QPoint(viewport()->width() / 2, 0));
}

// Rendering

QSize VistaDePaginas::tamanoDeDibujo(int indice) const
{
    QSizeF s = QSizeF(paginas_[indice].size()) * viewport()->devicePixelRatioF();
    const qreal pixeles = s.width() * s.height();
    // Above the pixel budget both sides shrink by the same square root, so a 5000×5000 page gives
    // 4096×4096 and the painter stretches it.
    if (pixeles > kPixelesPorPagina)
        s *= std::sqrt(kPixelesPorPagina / pixeles);
    return QSize(std::max(1, qRound(s.width())), std::max(1, qRound(s.height())));
}

void VistaDePaginas::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    p.fillRect(e->rect(), colores_.fondo);
    const auto rango = visibles();
    if (!rango)
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    bool faltan = false;
    for (int i = rango->first; i <= rango->second; ++i) {
        const QRect zona = zonaDePagina(i);
        if (!zona.intersects(e->rect()))
            continue;
        // Two faint fills, wider and lower, draw the page's shadow before its white face.
        p.fillRect(zona.adjusted(-1, 0, 1, 2), QColor(0, 0, 0, 10));
        p.fillRect(zona.adjusted(0, 0, 0, 1), QColor(0, 0, 0, 16));
        p.fillRect(zona, Qt::white);
        const auto dibujo = dibujos_.find(i);
        if (dibujo != dibujos_.end()) {
            // A rising counter marks each cached page when painted; liberarCache drops the lowest
            // marks first.
            dibujo->uso = ++usos_;
            if (!dibujo->imagen.isNull())
                p.drawImage(QRectF(zona), dibujo->imagen);
        }
        if (dibujo == dibujos_.end() || dibujo->tamano != tamanoDeDibujo(i))
            faltan = true;
        if (pintores_.isEmpty())
            continue;
        p.save();
        p.setClipRect(zona);
        p.translate(zona.topLeft());
        // Page painters draw in page points, clipped to the page.
        p.scale(zona.width() / puntos_[i].width(), zona.height() / puntos_[i].height());
        for (PintorDePagina *pintor : std::as_const(pintores_))
            pintor->pintarPagina(p, i);
        p.restore();
    }
    // One pending timer collects any number of paints that found pages missing.
    if (faltan && !dibujante_.isActive())
        dibujante_.start();
}

void VistaDePaginas::pedirDibujos()
{
    // The current page first, then the others in view; pages already asked for
    // stay in the list, which replaces the worker's.
    QList<PedidoDeDibujo> pedidos;
    if (const auto rango = visibles()) {
        QList<int> orden;
        // paginaActual_ is one-based.
        if (paginaActual_)
            orden.append(*paginaActual_ - 1);
        for (int i = rango->first; i <= rango->second; ++i)
            if (!orden.contains(i))
                orden.append(i);
        const qreal densidad = viewport()->devicePixelRatioF();
        for (const int i : std::as_const(orden)) {
            const QSize tamano = tamanoDeDibujo(i);
            const auto dibujo = dibujos_.constFind(i);
            // Pages already asked for but not yet arrived are asked again, since the new list
            // replaces the worker's.
            if (dibujo == dibujos_.cend() || dibujo->tamano != tamano)
                pedidos.append({i, tamano, densidad});
        }
    }
    // An unchanged list sends nothing, so the worker's queue is not reset for no reason.
    if (pedidos == pedidos_)
        return;
    pedidos_ = pedidos;
    taller_.encargar([pedidos](ObreroDePdf &o) { o.dibujar(pedidos); });
}

void VistaDePaginas::alDibujarse(quint64 documento, int indice, QSize tamano, const QImage &imagen)
{
    if (documento != numero_ || indice < 0 || indice >= paginas_.size())
        return;
    // Dropping the fulfilled request keeps pedidos_ to what is still pending, for the next
    // comparison.
    pedidos_.removeIf([&](const PedidoDeDibujo &p) { return p.indice == indice && p.tamano == tamano; });
    auto dibujo = dibujos_.find(indice);
    if (dibujo != dibujos_.end())
        bytesDibujados_ -= dibujo->imagen.sizeInBytes();
    bytesDibujados_ += imagen.sizeInBytes();
    // A null image is cached too, with its size, so that page is not requested again until its
    // size changes.
    dibujos_.insert(indice, Dibujo {imagen, tamano, ++usos_});
    liberarCache();
    emit paginaDibujada(indice, tamano);
    // Only the arrived page's area is repainted.
    viewport()->update(zonaDePagina(indice));
}

void VistaDePaginas::liberarCache()
{
    const auto rango = visibles();
    // Evicts the least recently painted page outside the view, one at a time; the newest image has
    // the highest mark. When only visible pages remain, the loop stops even above the cap.
    while (bytesDibujados_ > kTopeDeCache) {
        auto viejo = dibujos_.end();
        for (auto it = dibujos_.begin(); it != dibujos_.end(); ++it) {
            const bool enVista = rango && it.key() >= rango->first && it.key() <= rango->second;
            if (!enVista && (viejo == dibujos_.end() || it->uso < viejo->uso))
                viejo = it;
        }
        if (viejo == dibujos_.end())
            return;
        bytesDibujados_ -= viejo->imagen.sizeInBytes();
        dibujos_.erase(viejo);
    }
}

void VistaDePaginas::agregarPintor(PintorDePagina *pintor)
{
    // A painter added twice is kept once.
    if (!pintores_.contains(pintor))
        pintores_.append(pintor);
    viewport()->update();
}

void VistaDePaginas::quitarPintor(PintorDePagina *pintor)
{
    pintores_.removeAll(pintor);
    viewport()->update();
}

void VistaDePaginas::repintar()
{
    viewport()->update();
}

void VistaDePaginas::repintar(int indice, const QRectF &enPuntos)
{
    if (indice < 0 || indice >= paginas_.size() || enPuntos.isEmpty())
        return;
    const QRect &pagina = paginas_[indice];
    const QRectF zona(pagina.x() + enPuntos.x() * escala_, pagina.y() + enPuntos.y() * escala_,
                      enPuntos.width() * escala_, enPuntos.height() * escala_);
    // Pending areas gather in content coordinates, grown a pixel each side against rounding and
    // kept within the page.
    porRepintar_ += zona.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(pagina);
    if (!repintor_.isActive())
        repintor_.start(std::max<qint64>(0, kMsPorCuadro - desdeElRepintado_.elapsed()));
}

void VistaDePaginas::repintarPendiente()
{
    // Converting when the timer fires accounts for any scroll since the area was asked.
    viewport()->update(porRepintar_.translated(-origen()));
    porRepintar_ = QRegion();
    desdeElRepintado_.start();
}

// Moving

void VistaDePaginas::scrollContentsBy(int, int)
{
    // The whole viewport is repainted instead of scrolled, then the current page and the thumb
    // follow.
    viewport()->update();
    alMoverse();
}

void VistaDePaginas::alMoverse()
{
    colocarManija();
    std::optional<int> actual;
    if (const auto rango = visibles()) {
        // The page that takes most of the view.
        const QRect vista(origen(), viewport()->size());
        int mayor = -1;
        for (int i = rango->first; i <= rango->second; ++i) {
            const int alto = paginas_[i].intersected(vista).height();
            // The strict comparison gives ties to the earlier page; current pages are one-based.
            if (alto > mayor) {
                mayor = alto;
                actual = i + 1;
            }
        }
    }
    // Signals go out only on a change, and paginaActualCambiada only when some page is current.
    if (actual == paginaActual_)
        return;
    paginaActual_ = actual;
    manija_->setPagina(actual);
    if (actual)
        emit paginaActualCambiada(*actual);
}

void VistaDePaginas::colocarManija()
{
    const QScrollBar *barra = verticalScrollBar();
    // The thumb hides until the document is ready and while nothing can scroll.
    if (!listo() || barra->maximum() <= 0) {
        manija_->hide();
        return;
    }
    const QRect vista = viewport()->geometry();
    const int recorrido = std::max(0, vista.height() - ManijaDeDesplazamiento::kAlto);
    // The thumb's top moves along its travel in proportion to the scroll, so halfway down the
    // range puts it halfway along, 2 pixels inside the viewport's right edge.
    const qreal fraccion = qreal(barra->value()) / barra->maximum();
    manija_->move(vista.right() + 1 - 2 - ManijaDeDesplazamiento::kAncho,
                  vista.top() + qRound(fraccion * recorrido));
    manija_->show();
    manija_->raise();
}

void VistaDePaginas::arrastrarManija(int arriba)
{
    const QRect vista = viewport()->geometry();
    const int recorrido = vista.height() - ManijaDeDesplazamiento::kAlto;
    if (recorrido <= 0)
        return;
    // The inverse of colocarManija: the thumb's top, clamped to its travel, sets the scroll as the
    // same fraction of the range.
    const qreal fraccion = std::clamp(qreal(arriba - vista.top()) / recorrido, 0.0, 1.0);
    verticalScrollBar()->setValue(qRound(fraccion * verticalScrollBar()->maximum()));
}

void VistaDePaginas::resizeEvent(QResizeEvent *)
{
    // Fit mode refits the width; otherwise the scale stays and disponer re-centres the column.
    if (ajuste_)
        aplicarEscala(escalaDeAjuste(), QPoint(viewport()->width() / 2, 0));
    else
        aplicarEscala(escala_, QPoint(0, 0));
}

// Input

void VistaDePaginas::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // One notch, 120 units, is one zoom step, so -240 multiplies the scale by 1/1.25², 0.64,
        // around the pointer.
        cambiarEscala(std::pow(kPaso, e->angleDelta().y() / 120.0), e->position().toPoint());
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

bool VistaDePaginas::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::NativeGesture) {
        const auto *gesto = static_cast<QNativeGestureEvent *>(e);
        if (gesto->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is the change, so the factor is one plus it.
            cambiarEscala(1 + gesto->value(), gesto->position().toPoint());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void VistaDePaginas::keyPressEvent(QKeyEvent *e)
{
    const bool control = e->modifiers() & Qt::ControlModifier;
    // Ctrl+= also zooms in, besides the platform's ZoomIn keys.
    if (e->matches(QKeySequence::ZoomIn) || (control && e->key() == Qt::Key_Equal))
        acercar();
    else if (e->matches(QKeySequence::ZoomOut))
        alejar();
    else if (control && e->key() == Qt::Key_0)
        ajustarAlAncho();
    else if (e->key() == Qt::Key_Home)
        verticalScrollBar()->setValue(0);
    else if (e->key() == Qt::Key_End)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    else if (e->key() == Qt::Key_Space)
        verticalScrollBar()->triggerAction(e->modifiers() & Qt::ShiftModifier
                                               ? QAbstractSlider::SliderPageStepSub
                                               : QAbstractSlider::SliderPageStepAdd);
    else
        return QAbstractScrollArea::keyPressEvent(e);
    // Only keys handled here are accepted; the rest went to the base class.
    e->accept();
}

void VistaDePaginas::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(e);
    // Global positions keep the drag's deltas steady while the view scrolls under the pointer.
    arrastre_ = e->globalPosition().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void VistaDePaginas::mouseMoveEvent(QMouseEvent *e)
{
    if (!arrastre_)
        return QAbstractScrollArea::mouseMoveEvent(e);
    const QPoint ahora = e->globalPosition().toPoint();
    const QPoint delta = ahora - *arrastre_;
    arrastre_ = ahora;
    // The view moves against the pointer, so the pages follow the hand.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

void VistaDePaginas::mouseReleaseEvent(QMouseEvent *e)
{
    // Only the left button ends a drag; the base class still gets every release.
    if (e->button() == Qt::LeftButton && arrastre_) {
        arrastre_.reset();
        viewport()->unsetCursor();
    }
    QAbstractScrollArea::mouseReleaseEvent(e);
}
