#pragma once

#include "app_quira/tema/colores.h"

#include <QMargins>
#include <QWidget>

#include <optional>

class QPainter;
class QPainterPath;
class QVBoxLayout;

// The radii of a box's four corners.
struct Esquinas
{
    qreal arribaIzquierda = 0;
    qreal arribaDerecha = 0;
    qreal abajoDerecha = 0;
    qreal abajoIzquierda = 0;

    static Esquinas todas(qreal radio) { return {radio, radio, radio, radio}; }
    static Esquinas arriba(qreal radio) { return {radio, radio, 0, 0}; }
    static Esquinas derecha(qreal radio) { return {0, radio, radio, 0}; }

    // The outline of `caja` with these corners, each at most half the shorter side
    // (so that 100 draws a pill).
    QPainterPath forma(const QRectF &caja) const;
    // Paints `caja` with these corners: its fill, and a one-pixel border inside its edge.
    void pintar(QPainter &p, const QRectF &caja, const QColor &fondo, const std::optional<QColor> &borde) const;
    // The radius of the roundest corner.
    qreal mayor() const;

    bool operator==(const Esquinas &) const = default;
};

// A box of the theme: a fill, an optional one-pixel border inside its edge and rounded
// corners, with its content in a column inside `relleno`. Colours are read when
// painted, so the box follows the theme.
class Caja : public QWidget
{
    Q_OBJECT

public:
    Caja(QWidget *hijo, Tinta fondo, std::optional<Tinta> borde, qreal radio, const QMargins &relleno = {},
         QWidget *parent = nullptr);

    // The column that holds the content, for more than one piece.
    QVBoxLayout *capa() const { return capa_; }

    void setFondo(Tinta fondo);
    void setBorde(std::optional<Tinta> borde);
    void setEsquinas(const Esquinas &esquinas);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QVBoxLayout *capa_;
    Tinta fondo_;
    std::optional<Tinta> borde_;
    Esquinas esquinas_;
};
