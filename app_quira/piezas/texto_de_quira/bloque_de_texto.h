#pragma once

#include "app_quira/piezas/alturas_por_ancho.h"
#include "app_quira/piezas/enlaces_sobre_el_texto.h"
#include "app_quira/tema/colores.h"
#include "app_quira/texto/destino.h"

#include <QTextBrowser>

class AnilloDeFoco;

#include <optional>

// One block of rich text built with QTextCursor and formats (never parsed from HTML
// or Markdown): as tall as its text at its width, selectable with Copy and Select
// all. Each link is a control of its own over its words, reached by Tab, opened by
// Enter or a click, and a link of its own to screen readers. A link's target is an
// index into its owner's table of targets, never text of the service.
//
// A block wider than its room (a table, the lines of a scan) is a Tab stop of its own
// while it is: it shows the focus ring, Left and Right scroll it, Home and End go to
// its edges, and screen readers hear its whole text as its name, a table row by row.
class BloqueDeTexto : public QTextBrowser
{
    Q_OBJECT

public:
    enum class Ancho
    {
        delBloque, // the text wraps at the block's width
        propio,    // the owner sets the document's width (a table), scrolling sideways
        sinCortar, // lines never wrap, scrolling sideways
    };

    explicit BloqueDeTexto(Ancho ancho = Ancho::delBloque, QWidget *parent = nullptr);

    // The href of the link to target `indice`, and back.
    static QString href(int indice);
    static std::optional<int> indiceDe(const QUrl &href);

    // After the document changed: the targets of its links, by index; the height
    // follows the new text.
    void cambiado(const QList<lo_leido::Destino> &destinos = {});
    // Room around the text, and a bar down its left edge (a quote).
    void setMargenes(const QMargins &margenes);
    void setBarra(std::optional<Tinta> color, int grosor);
    // A rounded box behind the whole block, with a one-pixel border.
    void setCaja(Tinta fondo, Tinta borde, qreal radio);
    // `Ancho::propio`: the document's width.
    void setAnchoDelDocumento(qreal ancho);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The links' controls, in the text's order.
    const QList<Pulsable *> &enlaces() const { return enlaces_.controles(); }

    // Whether it shows the ring of the keyboard focus now.
    bool muestraElAnillo() const;

signals:
    // A link was opened.
    void abrir(const lo_leido::Destino &destino);
    // The width given to the block changed (`Ancho::propio` sets its document's).
    void anchoCambiado(int ancho);

protected:
    bool event(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void contextMenuEvent(QContextMenuEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery consulta) const override;
    // Copy gives the plain text, pills as their words.
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Where each link's words start, in the viewport: their first line.
    void colocarLosEnlaces();
    qreal altoDelDocumento(int ancho) const;
    int conLaBarra(qreal alto) const;
    // A Tab stop while the text runs past its room sideways.
    void pararElTabulador();

    Ancho ancho_;
    QList<lo_leido::Destino> destinos_;
    QMargins margenes_;
    std::optional<Tinta> barra_;
    int grosor_ = 0;
    struct Caja
    {
        Tinta fondo;
        Tinta borde;
        qreal radio;
    };
    std::optional<Caja> caja_;
    mutable AlturasPorAncho alturas_;
    // Each link's first and last position in the document, in the text's order.
    QList<std::pair<int, int>> tramos_;
    EnlacesSobreElTexto enlaces_{this};
    AnilloDeFoco *anillo_ = nullptr; // of a block that scrolls sideways
};
