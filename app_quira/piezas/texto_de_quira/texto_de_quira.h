#pragma once

#include "app_quira/piezas/texto_de_quira/escritura.h"
#include "app_quira/proxy/chat/enlace_comprobado.h"
#include "app_quira/texto/destino.h"
#include "app_quira/texto/marcado.h"

#include <QList>
#include <QWidget>

#include <optional>

class BloqueDeTexto;
class QTimer;
class QVBoxLayout;

// The text of one answer of the assistant, block by block: headings, paragraphs,
// lists, quotes and tables with their inline marks and citation links, and the
// cursor while it is being written. Consecutive headings, paragraphs and lists share
// one view, up to a few thousand characters; a quote and a table have one each. While
// the answer grows only the view being written is built again; the ones above it stay
// as they were laid out. A long answer is built a slice a turn of the loop, so that
// the window never stalls on it; until then the views of the last build stay shown.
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
        // Still arriving, or not all revealed: no link, and an unclosed bold is hidden.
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

    // The views, in order (for tests and the answer's actions).
    QList<BloqueDeTexto *> bloques() const;
    // Some views are still to be built, on the next turns of the loop.
    bool pendiente() const;

signals:
    // A citation link was opened.
    void abrir(const lo_leido::Destino &destino);

private:
    struct Pintado;
    struct Tramo;

    // Reads the answer (a long one a slice at a time) and lays out which views it takes,
    // then builds the first of them.
    void construir(bool todo);
    // Builds the views out of date, as many as one turn of the loop takes.
    void seguir();
    void quitar(BloqueDeTexto *vista);
    // The view of a run: `antes`, written again, when it can take it.
    BloqueDeTexto *pintar(const Tramo &t, ContextoDeQuira contexto, BloqueDeTexto *antes);

    Entrada entrada_;
    marcado::Lector lector_;
    QVBoxLayout *columna_;
    QList<Tramo> tramos_;
    // What the views of the last build share.
    ContextoDeQuira contexto_;
    // What every view of the last build shared; another one builds them all again.
    QString modo_;
    // The build every view must come from to be up to date.
    quint64 vuelta_ = 1;
    // The text the reader read last, and whether the answer goes on past it.
    QString leido_;
    bool porLeer_ = false;
    // The next slice of a build left for the next turn of the loop.
    QTimer *siguiente_;
};
