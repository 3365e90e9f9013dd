#pragma once

#include "app_quira/tema/colores.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QPainter;

// Colours given to an SVG text's variables, by name, in order.
using ColoresDeSvg = QList<std::pair<QString, QColor>>;
// The same with colours that may follow the theme.
using TintasDeSvg = QList<std::pair<QString, Tinta>>;

// The app's icons and marks are SVG texts whose chosen colours are written as
// stroke="var(--NAME)" or fill="var(--NAME)".
namespace svg {

// The text with each variable of `colores` replaced, in order, strokes before fills,
// by the colour as #rrggbb and its opacity. Other variables stay as they are.
QString conColores(const QString &texto, const ColoresDeSvg &colores);
// The opacity of an alpha byte: the shortest decimal that reads back exactly, with
// ".0" for a whole number.
QString opacidad(int alfa);
ColoresDeSvg resolver(const TintasDeSvg &tintas, const Colores &colores);

// Draws an SVG text (with its colours already in) into `caja`. Parsed texts and the
// pictures drawn at each size are cached.
void pintar(QPainter &pintor, const QRectF &caja, const QString &resuelto);

} // namespace svg

// An SVG text drawn at a fixed size with the caller's colours.
class Svg : public QWidget
{
    Q_OBJECT

public:
    Svg(const QString &texto, const TintasDeSvg &colores, qreal ancho, qreal alto, QWidget *parent = nullptr);
    // One of the line icons (`icono::`), `lado` square, its variable "c" in `tinta`.
    static Svg *icono(const QString &texto, Tinta tinta, qreal lado, QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    void setColores(const TintasDeSvg &colores);
    // Turns the drawing about its centre, in degrees clockwise.
    void setGiro(qreal grados);
    qreal giro() const { return giro_; }

    // The text as it is drawn now, its variables filled.
    QString resuelto() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QString texto_;
    TintasDeSvg colores_;
    QSizeF tamano_;
    qreal giro_ = 0;
    // The last colours drawn and the text they gave, so that a repaint in the same
    // colours does not replace the variables again.
    mutable ColoresDeSvg ultimos_;
    mutable QString resuelto_;
};
