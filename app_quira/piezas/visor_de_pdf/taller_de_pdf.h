#pragma once

#include "app_quira/piezas/visor_de_pdf/lector_aparte/lectores_de_pdf.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPolygonF>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

class QPdfDocument;

// A page to render, at this size in device pixels.
struct PedidoDeDibujo
{
    int indice = 0;
    QSize tamano;
    qreal densidad = 1;
    bool operator==(const PedidoDeDibujo &) const = default;
};

// A copy of the document shown by a page view, opened on a thread of its own,
// where the slow work with it runs: rendering pages, reading their text for a
// search and finding where a match lies on its page. The UI thread only asks and
// receives, so it never waits for PDFium: Qt lets one PDFium call run at a time in
// the whole process, and a full page takes tens of milliseconds to render.
//
// One job per turn of the thread's loop, so that a new request is seen between
// two jobs: renders first, then the areas of matches, then the next page of a
// search; while nothing else is asked for, a search reads on for a frame's time
// before it looks again. While a search reads, only the area the view waits for
// goes before its pages, once the search has run a frame and unless it is about
// to end. A new list of renders replaces the one pending, so pages that left the
// view are not rendered, and a new search drops the areas still asked for the
// last. Every result carries the number of the document or the search it belongs
// to, so that the asker drops what is stale.
//
// A long document whose text was not read yet is searched with the help of a few
// reader processes (LectoresDePdf) where they end it sooner: they read the later
// pages, this thread the first ones and then, rather than wait for the readers,
// the last page nobody read yet, so the two meet and a late or failed reader never
// holds the search. Their pages are taken here in the document's order, and any page
// they fail to give is read here, so the matches are the same either way, unless a
// reader found the document unreadable: what no one read of it is then not read
// here either, in this search or the next ones. Asked ahead (the search bar opened),
// it reads the pages' text while nothing else waits.
class ObreroDePdf : public QObject
{
    Q_OBJECT
public:
    ObreroDePdf();
    ~ObreroDePdf() override;

    // These run on the worker's thread, called through TallerDePdf::encargar.
    void abrir(const QByteArray &bytes, quint64 documento);
    void dibujar(const QList<PedidoDeDibujo> &pedidos);
    void buscar(const QRegularExpression &patron, quint64 busqueda);
    void detener();
    // `urgente`: the view waits for it to show the match; it goes before the rest.
    void ubicar(qsizetype i, Coincidencia c, quint64 busqueda, bool urgente);
    void usarLectores(const AjustesDeLectores &ajustes);
    // Reads the text of every page not read yet, a page a turn while nothing else
    // waits, so that the search about to be typed finds it read.
    void adelantar();

signals:
    void dibujada(quint64 documento, int indice, QSize tamano, QImage imagen);
    // The matches of the pages read since the last batch, in page order.
    void encontradas(quint64 busqueda, QList<Coincidencia> lote, bool fin);
    // Before a search's last batch: it ended without reading the whole document.
    void sinLeer(quint64 busqueda);
    // Where match `i` of a search lies, in the points of its page: a box per glyph.
    void ubicada(quint64 busqueda, qsizetype i, QList<QPolygonF> cajas);
    // Every page's text of the document is read (after adelantar).
    void adelantado(quint64 documento);

private:
    friend class TallerDePdf; // counts what it asks

    struct Ubicacion
    {
        qsizetype i;
        Coincidencia c;
        quint64 busqueda;
        bool urgente;
    };

    void programar();
    void seguir();
    void dibujarUna();
    std::optional<qsizetype> ubicacionYa() const;
    bool acabaPronto() const;
    void ubicarUna(qsizetype cual);
    void buscarEnUna();
    void buscarDeCorrido();
    void leerUnaDeAntemano();
    int paginaPorLeer();
    void pesarLectores(qint64 nanos, qint64 nanosDeProcesador);
    const TextoDePagina &textoDe(int indice);

    // Jobs asked through TallerDePdf and not yet run: while there are none, a
    // search reads on without going back to the thread's loop after each page.
    std::atomic<int> encargos_ {0};
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfDocument> documento_;
    QByteArray bytes_;
    quint64 numero_ = 0;
    bool programado_ = false;

    QList<PedidoDeDibujo> dibujos_;
    QList<Ubicacion> ubicaciones_;

    QRegularExpression patron_;
    quint64 busqueda_ = 0;
    int siguientePagina_ = -1; // none: no search under way
    QList<Coincidencia> lote_;
    bool primeraEnviada_ = false;
    QElapsedTimer desdeLaBusqueda_;
    QElapsedTimer desdeElLote_;
    QHash<int, TextoDePagina> textos_;
    int adelanto_ = -1; // the next page to read ahead; none: not asked
    struct PasoAqui // the worker's pace on this search's pages, until the readers are weighed
    {
        qint64 nanos = 0;
        qint64 nanosDeProcesador = 0; // this thread's own processor time on them
        int paginas = 0;
        bool pesado = false;
    } pasoAqui_;
    int frontera_ = -1; // the first page given to the readers; none: no readers
    int atras_ = -1;    // where this thread looks for the last page nobody read yet
    AjustesDeLectores ajustes_ = AjustesDeLectores::porOmision();
    bool ilegible_ = false; // a reader could not read this document
    LectoresDePdf lectores_ {this}; // a child, so it moves to the worker's thread with it
};

// The worker and its thread, owned on the UI thread. What it is asked runs
// there in the order asked; its signals reach receivers on the UI thread queued.
class TallerDePdf
{
public:
    TallerDePdf();
    ~TallerDePdf(); // waits for the job under way, then stops the thread
    TallerDePdf(const TallerDePdf &) = delete;
    TallerDePdf &operator=(const TallerDePdf &) = delete;

    const ObreroDePdf *obrero() const { return obrero_; }

    template <typename F>
    void encargar(F trabajo)
    {
        obrero_->encargos_.fetch_add(1, std::memory_order_relaxed);
        QMetaObject::invokeMethod(
            obrero_,
            [o = obrero_, trabajo]() {
                o->encargos_.fetch_sub(1, std::memory_order_relaxed);
                trabajo(*o);
            },
            Qt::QueuedConnection);
    }

private:
    QThread hilo_;
    ObreroDePdf *obrero_;
};
