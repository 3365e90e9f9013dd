#pragma once

#include "app_quira/proxy/normativa/redaccion.h"
#include "app_quira/tema/letra.h"

#include <QWidget>

#include <functional>
#include <optional>

// A legal text (an article, a wording, one side of a comparison) piece by piece:
// running text through the caller's builder, tables as answer tables without links,
// scanned passages, quotes, captions and source notes in their own forms. Given the
// segments of a comparison, it marks what the other wording drops ("sale", red) and
// what it adds ("entra", green).
class TextoConTablas : public QWidget
{
    Q_OBJECT

public:
    // Builds the view of one piece of running text.
    using PintarCorrido = std::function<QWidget *(const QString &texto)>;

    struct Entrada
    {
        // The legal text; none: the segments' texts joined in order.
        std::optional<QString> texto;
        PintarCorrido pintarCorrido;
        // Comparison mode: the segments of one side, in order.
        std::optional<QList<Segmento>> tramos;
        // Running text built from the segments.
        std::optional<Estilo> estilo;
    };

    explicit TextoConTablas(const Entrada &entrada, QWidget *parent = nullptr);

private:
    void construir();

    Entrada entrada_;
};
