#pragma once

#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QRegularExpression>

#include <optional>

// Searches the text of the document shown by a page view for a regular expression.
// The pages are read and matched on the view's worker thread, so the screen stays
// responsive, and the matches come back in batches as they are found. The first
// match found becomes the current one; the view scrolls to the current match, and
// the matches are painted over the pages, the current one stronger. Where a match
// lies on its page is asked of the worker only once its page comes into view, or
// once it becomes the current one: the UI thread never calls PDFium for it, and
// each area is repainted alone as it comes. The worker keeps each page's text for
// the next searches.
class BuscadorDeTexto : public QObject, public PintorDePagina
{
    Q_OBJECT
public:
    explicit BuscadorDeTexto(VistaDePaginas &vista, QObject *parent = nullptr);
    ~BuscadorDeTexto() override;

    // Starts a search, in place of any under way; the empty pattern searches nothing.
    void buscar(const QRegularExpression &patron);
    // No search and no highlight.
    void reiniciar();
    // A search is about to be typed: the worker reads the pages' text meanwhile.
    void adelantar();
    // To the next or the previous match, going round at either end.
    void siguiente();
    void anterior();

    const QList<Coincidencia> &coincidencias() const { return coincidencias_; }
    bool buscando() const { return buscando_; }
    // The search ended without reading the whole document: a page took more memory
    // than a reader is given, or crashed it. The matches found before it stay.
    bool sinLeer() const { return sinLeer_; }
    std::optional<qsizetype> actual() const { return actual_; }

    // The area of a match on its page, in the page's points; empty until the
    // worker tells where it lies (it is asked once the match is in view or current).
    QList<QRectF> zonas(qsizetype i) const;

signals:
    void cambio(); // progress, a move or a reset: the status may read otherwise

protected:
    void pintarPagina(QPainter &pintor, int indice) override;

private:
    void alEncontrar(quint64 busqueda, const QList<Coincidencia> &lote, bool fin);
    void alUbicar(quint64 busqueda, qsizetype i, const QList<QPolygonF> &cajas);
    void ubicar(qsizetype i);
    void irA(qsizetype i);
    void mostrarZonas(qsizetype i);
    void repintarZonas(qsizetype i);
    QRectF contorno(qsizetype i) const; // of the match's areas, empty while unknown
    bool enVista(int indice) const;

    QPointer<VistaDePaginas> vista_;
    quint64 busqueda_ = 0; // of the search under way, for the worker's results
    bool buscando_ = false;
    bool sinLeer_ = false;
    QList<Coincidencia> coincidencias_;
    QHash<qsizetype, QList<QRectF>> zonas_;
    QHash<qsizetype, bool> pedidas_; // areas asked of the worker: whether as the one the view waits for
    std::optional<qsizetype> actual_;
    std::optional<qsizetype> mostrarAlUbicar_; // the view goes there once its area is known
};
