#include "app_quira/piezas/visor_de_pdf/taller_de_pdf.h"

#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>

#include <algorithm>

namespace {

// The first match of a search goes out at once (the view shows it); later ones
// in batches, at most one a frame, so the UI thread is not flooded.
constexpr int kMsPorLote = 16;

} // namespace

ObreroDePdf::ObreroDePdf() = default;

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
    ubicaciones_.clear();
    textos_.clear();
    detener();
}

void ObreroDePdf::dibujar(const QList<PedidoDeDibujo> &pedidos)
{
    dibujos_ = pedidos;
    programar();
}

void ObreroDePdf::buscar(const QRegularExpression &patron, quint64 busqueda)
{
    patron_ = patron;
    busqueda_ = busqueda;
    siguientePagina_ = 0;
    lote_.clear();
    primeraEnviada_ = false;
    desdeElLote_.start();
    programar();
}

void ObreroDePdf::detener()
{
    siguientePagina_ = -1;
    lote_.clear();
}

void ObreroDePdf::ubicar(qsizetype i, Coincidencia c, quint64 busqueda)
{
    ubicaciones_.append({i, c, busqueda});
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
    } else if (!ubicaciones_.isEmpty()) {
        const Ubicacion u = ubicaciones_.takeFirst();
        QList<QPolygonF> cajas;
        if (documento_)
            cajas = documento_->getSelectionAtIndex(u.c.indice, u.c.inicio, u.c.largo).bounds();
        emit ubicada(u.busqueda, u.i, cajas);
    } else if (siguientePagina_ >= 0) {
        buscarEnUna();
    }
    if (!dibujos_.isEmpty() || !ubicaciones_.isEmpty() || siguientePagina_ >= 0)
        programar();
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

void ObreroDePdf::buscarEnUna()
{
    const int paginas = documento_ ? documento_->pageCount() : 0;
    if (siguientePagina_ < paginas) {
        const int indice = siguientePagina_++;
        const Texto &texto = textoDe(indice);
        auto encontradas = patron_.globalMatch(texto.texto);
        while (encontradas.hasNext()) {
            const QRegularExpressionMatch m = encontradas.next();
            if (m.capturedLength() == 0)
                continue;
            const int inicio = texto.aCaracter(m.capturedStart());
            lote_.append({indice, inicio, texto.aCaracter(m.capturedEnd()) - inicio});
        }
    }
    const bool fin = siguientePagina_ >= paginas;
    const bool primera = !primeraEnviada_ && !lote_.isEmpty();
    if (fin || primera || (!lote_.isEmpty() && desdeElLote_.elapsed() >= kMsPorLote)) {
        primeraEnviada_ = primeraEnviada_ || primera;
        emit encontradas(busqueda_, std::exchange(lote_, {}), fin);
        desdeElLote_.start();
    }
    if (fin)
        siguientePagina_ = -1;
}

const ObreroDePdf::Texto &ObreroDePdf::textoDe(int indice)
{
    auto it = textos_.find(indice);
    if (it != textos_.end())
        return *it;
    // Every call into Qt PDF parses its page anew, which is most of what reading a
    // page costs; getAllText also measures the boxes of the whole page, a small
    // share beside it, and no cheaper call gives the text.
    const QPdfSelection todo = documento_->getAllText(indice);
    Texto t {todo.text(), {}};
    const int caracteres = todo.endIndex() - todo.startIndex();
    if (t.texto.size() != caracteres) {
        // Characters beyond the BMP take two UTF-16 units and count as one.
        t.caracter.reserve(t.texto.size() + 1);
        int c = 0;
        for (qsizetype u = 0; u < t.texto.size(); ++u) {
            t.caracter.append(c);
            if (!(t.texto[u].isHighSurrogate() && u + 1 < t.texto.size() && t.texto[u + 1].isLowSurrogate()))
                ++c;
        }
        t.caracter.append(c);
    }
    return *textos_.insert(indice, std::move(t));
}

int ObreroDePdf::Texto::aCaracter(qsizetype unidad) const
{
    if (caracter.isEmpty())
        return int(unidad);
    return caracter[std::clamp<qsizetype>(unidad, 0, caracter.size() - 1)];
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
