#pragma once

#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QRegularExpression>
#include <QTimer>

#include <optional>

// One place where the pattern matched: a run of characters of a page, counted as
// PDFium counts them.
struct Coincidencia
{
    int indice = 0; // the page, from 0
    int inicio = 0;
    int largo = 0;
};

// Searches the text of the document shown by a page view for a regular expression,
// a page after another in short slices of the event loop, so that the screen stays
// responsive and shows the matches as they are found. The first match found
// becomes the current one; the view scrolls to the current match, and the matches
// are painted over the pages, the current one stronger. The text of each page is
// read once and kept for the next searches.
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
    // To the next or the previous match, going round at either end.
    void siguiente();
    void anterior();

    const QList<Coincidencia> &coincidencias() const { return coincidencias_; }
    bool buscando() const { return paso_.isActive(); }
    std::optional<qsizetype> actual() const { return actual_; }

    // The area of a match on its page, in the page's points.
    QList<QRectF> zonas(qsizetype i);

signals:
    void cambio(); // progress, a move or a reset: the status may read otherwise

protected:
    void pintarPagina(QPainter &pintor, int indice) override;

private:
    struct Texto
    {
        QString texto;
        QList<int> caracter; // of each UTF-16 unit, when they are not one to one
        int aCaracter(qsizetype unidad) const;
    };

    void seguir();
    const Texto &textoDe(int indice);
    void irA(qsizetype i);
    void olvidar();

    QPointer<VistaDePaginas> vista_;
    QRegularExpression patron_;
    QList<Coincidencia> coincidencias_;
    QHash<qsizetype, QList<QRectF>> zonas_;
    std::optional<qsizetype> actual_;
    int siguientePagina_ = 0;
    QTimer paso_;
    QHash<int, Texto> textos_;
};
