#pragma once

#include "app_quira/piezas/texto_de_quira/bloque_de_texto.h"
#include "app_quira/piezas/texto_de_quira/escritura.h"
#include "app_quira/texto/tira.h"

#include <QList>
#include <QTextCharFormat>

#include <optional>

// A pipe table as a grid: column widths from the text of every cell, at least the
// view's width, scrolling sideways when wider; outcome columns as coloured pills,
// data cells (case numbers, dates) in the monospaced face, links in the cells.
class TablaDeQuira : public BloqueDeTexto
{
    Q_OBJECT

public:
    // A format merged over a cell's own, by row and column (a missing one: none).
    using Estilos = QList<QList<std::optional<QTextCharFormat>>>;

    // `filas`: the header row, then the body rows; `minimo`: the narrowest column.
    TablaDeQuira(const QList<QList<Tira>> &filas, const ContextoDeQuira &contexto, qreal minimo = 0,
                 const Estilos &estilos = {}, QWidget *parent = nullptr);

    // The grid of a legal text: no link ever, columns at least 124 wide.
    static TablaDeQuira *comoLaDelChat(const QList<QStringList> &filas, const Estilos &estilos = {},
                                       QWidget *parent = nullptr);

    const QList<qreal> &anchos() const { return anchos_; }

private:
    void escribir();
    void medir(int disponible);

    QList<QList<Tira>> filas_;
    ContextoDeQuira contexto_;
    qreal minimo_;
    Estilos estilos_;
    QList<bool> resultado_;
    QList<qreal> anchos_;
};
