#pragma once

#include <QObject>

class QVariantAnimation;
class Svg;

// The turn of a chevron, in degrees. `girar` takes it to a new angle over the
// piece's own time, eased; at once under reduced motion or when asked to. Each step,
// and the end, is told by `cambio`.
class Giro : public QObject
{
    Q_OBJECT

public:
    Giro(qreal angulo, int ms, QObject *parent);
    // A turn that keeps `icono` drawn at its angle; the icon owns it.
    static Giro *de(Svg *icono, qreal angulo, int ms);

    qreal angulo() const { return angulo_; }
    bool girando() const;
    void girar(qreal hasta, bool conMovimiento = true);

signals:
    void cambio();

private:
    qreal angulo_;
    QVariantAnimation *animacion_;
};
