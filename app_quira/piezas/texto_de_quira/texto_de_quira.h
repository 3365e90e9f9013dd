#pragma once

#include "app_quira/piezas/texto_de_quira/escritura.h"
#include "app_quira/proxy/chat/enlace_comprobado.h"
#include "app_quira/texto/destino.h"
#include "app_quira/texto/marcado.h"

#include <QList>
#include <QWidget>

#include <optional>

class BloqueDeTexto;
class ListaPorTandas;
class QTimer;

// The text of one answer of the assistant, block by block: headings, paragraphs,
// lists, quotes and tables with their inline marks and citation links, and the
// cursor while it is being written. Consecutive headings, paragraphs and lists share
// one view, up to a few thousand characters; a quote and a table have one each. The
// views of a very long answer are built only near the scrolling view around it, as the
// rows of a long list, so that it costs its text and a few views: a view out of sight
// keeps only where its blocks stand in the text, and is read again when it comes back.
// While the answer grows only the view being written is written again. A long answer
// is read a slice a turn of the loop, so that the window never stalls on it.
class TextoDeQuira : public QWidget
{
    Q_OBJECT

public:
    struct Entrada
    {
        // The part of the answer revealed so far.
        QString texto;
        // The turn's citations verified by the service; none when it carries none.
        std::optional<QList<EnlaceComprobado>> enlaces;
        // Still arriving, or not all revealed: no link, and an unclosed bold or a table
        // line not ended is hidden.
        bool incompleta = false;
        // The link targets of the turn, resolved and without repeats.
        QList<lo_leido::Destino> destinos;
        // The one norm the turn read: its cited articles are checked and linked.
        std::optional<QString> norma;
        // The writing cursor after the last block.
        bool cursor = false;
    };

    explicit TextoDeQuira(QWidget *parent = nullptr);
    ~TextoDeQuira() override;

    void poner(const Entrada &entrada);
    const Entrada &entrada() const { return entrada_; }

    // The views built now, in order (for tests and the answer's actions).
    QList<BloqueDeTexto *> bloques() const;
    // Some of the answer is still to be read, or some view near the view still to be
    // built, on the next turns of the loop.
    bool pendiente() const;

signals:
    // A citation link was opened.
    void abrir(const lo_leido::Destino &destino);

private:
    struct Resumen;
    struct Tramo;

    // Reads what changed of the answer (a long one a slice at a time), lays out which
    // views it takes and gives them to the list, which builds those near the view.
    void construir(bool todo);
    // The row of view `i`: its view below the gap its place takes.
    QWidget *fila(qsizetype i);
    // The view of a run: `antes`, written again, when it can take it.
    BloqueDeTexto *pintar(const Tramo &t, BloqueDeTexto *antes);

    Entrada entrada_;
    ListaPorTandas *lista_;
    // The text of the last reading, and how far it was read.
    QString leido_;
    qsizetype hasta_ = 0;
    // Each block of the text read: what the views are laid out from.
    QList<Resumen> resumenes_;
    // Verified mode: the counts of verified citations met before each block.
    QList<QHash<QString, int>> inicios_;
    QList<Tramo> tramos_;
    // What the views share.
    ContextoDeQuira contexto_;
    // A digest of what every view shared when built; another one builds them all again.
    QByteArray modo_;
    // The last key given to a view: a view with another content gets a new one.
    quint64 clave_ = 0;
    // The next slice of the reading, left for the next turn of the loop.
    QTimer *siguiente_;
};
