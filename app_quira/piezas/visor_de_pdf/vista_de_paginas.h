#pragma once

#include "app_quira/piezas/visor_de_pdf/colores_del_visor.h"
#include "app_quira/piezas/visor_de_pdf/taller_de_pdf.h"

#include <QAbstractScrollArea>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPdfDocument>
#include <QRegion>
#include <QTimer>

#include <optional>
#include <utility>

class ManijaDeDesplazamiento;
class QPainter;

// Draws over a page after the page itself. The painter works in the page's
// points (its origin at the page's top-left corner) and is clipped to the page.
class PintorDePagina
{
public:
    virtual ~PintorDePagina() = default;
    virtual void pintarPagina(QPainter &pintor, int indice) = 0;
};

// The pages of one PDF, one below the other with 12 px around and between them,
// over PDFium (Qt PDF). Pages are rendered with their annotations and form fields
// at the screen's pixel density, only once they come into view, on a worker
// thread (TallerDePdf), and kept in a small cache; meanwhile a page shows its
// last render scaled, or blank. The document fits the width until
// the user zooms (Ctrl+wheel, a pinch, Ctrl++ / Ctrl+- and Ctrl+0 to fit again);
// it pans by scrolling or by dragging. A thumb at the right edge shows the
// current page and drags through the document.
//
// Page numbers (`pagina`) count from 1 as users do; page indices (`indice`),
// those of QPdfDocument, from 0.
class VistaDePaginas : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kMargen = 12;

    explicit VistaDePaginas(QWidget *parent = nullptr);
    ~VistaDePaginas() override;

    // Shows the PDF held in `bytes`, from page `pagina`. A document under the
    // `identidad` already shown stays as it is, where it is.
    void abrir(const QByteArray &bytes, const QString &identidad, int pagina = 1);
    bool listo() const;
    QPdfDocument &documento() { return documento_; }
    std::optional<int> paginaActual() const;

    void setColores(const ColoresDelVisor &colores);
    const ColoresDelVisor &colores() const { return colores_; }
    void setLetraDeLaManija(const QFont &letra);

    // Logical pixels per point of the page.
    qreal escala() const { return escala_; }
    bool ajustadaAlAncho() const { return ajuste_; }
    void acercar();
    void alejar();
    void ajustarAlAncho();

    // Where a page lies in the viewport, in its pixels; empty when there is none.
    QRect zonaDePagina(int indice) const;
    // Scrolls so that the area of a page, given in its points, is in view.
    void mostrar(int indice, const QRectF &enPuntos);
    // Scrolls to the top of a page, unless it is in view already.
    void mostrarPagina(int indice);

    // The worker that renders for this view, with its own copy of the document:
    // slow work with the document belongs there, not on the UI thread.
    TallerDePdf &taller() { return taller_; }

    void agregarPintor(PintorDePagina *pintor);
    void quitarPintor(PintorDePagina *pintor);
    void repintar();
    // Repaints an area of a page, given in its points, with the other areas asked
    // for within the same frame: a search that locates many matches in a row
    // repaints the view at most once a frame, and only where they lie.
    void repintar(int indice, const QRectF &enPuntos);

signals:
    void documentoCambiado(); // another document starts to load: forget the old one
    void documentoListo();
    void documentoIlegible(); // the bytes are not a PDF that can be read
    void paginaActualCambiada(int pagina);
    void paginaDibujada(int indice, QSize pixeles); // a page was rendered from the document

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    struct Dibujo
    {
        QImage imagen;
        QSize tamano; // what was asked for: a failed render keeps an empty image
        quint64 uso = 0;
    };

    void alCambiarEstado(QPdfDocument::Status estado);
    void olvidarDocumento();
    void disponer();
    void aplicarEscala(qreal nueva, QPoint ancla);
    void cambiarEscala(qreal factor, QPoint ancla);
    qreal escalaDeAjuste() const;
    qreal escalaPosible(qreal escala) const;
    QPoint origen() const;
    std::optional<std::pair<int, int>> visibles() const;
    int indiceEn(int y) const;
    QSize tamanoDeDibujo(int indice) const;
    void pedirDibujos();
    void alDibujarse(quint64 documento, int indice, QSize tamano, const QImage &imagen);
    void liberarCache();
    void repintarPendiente();
    void alMoverse();
    void colocarManija();
    void arrastrarManija(int arriba);

    QByteArray bytes_;
    QBuffer buffer_; // the document reads from it for as long as it is open
    QPdfDocument documento_;
    QString identidad_;
    int paginaInicial_ = 0;

    QList<QSizeF> puntos_; // each page's size in points
    qreal anchoMaximo_ = 0;
    qreal altoTotal_ = 0; // of all pages, in points
    QList<QRect> paginas_; // each page's place in the content, in logical pixels
    QSize contenido_;
    qreal escala_ = 1;
    bool ajuste_ = true;

    QHash<int, Dibujo> dibujos_;
    qint64 bytesDibujados_ = 0;
    quint64 usos_ = 0;
    QTimer dibujante_;
    QList<PedidoDeDibujo> pedidos_; // sent to the worker and not yet back
    quint64 numero_ = 0;            // of the document shown, for the worker's results
    TallerDePdf taller_;

    QList<PintorDePagina *> pintores_;
    QRegion porRepintar_; // in the content's pixels, so that a scroll meanwhile does not shift it
    QTimer repintor_;
    QElapsedTimer desdeElRepintado_;
    ManijaDeDesplazamiento *manija_;
    std::optional<int> paginaActual_;
    ColoresDelVisor colores_;
    std::optional<QPoint> arrastre_;
};
