#pragma once

#include <QWidget>

class QVariantAnimation;

// The busy indicator: the brand symbol on a tinted tile, turning clockwise once every
// 2.4 s while `girando`; standing upright in the accent colour otherwise. The tile is
// 34 (symbol 22) on a window at least 768 wide, else 18 (symbol 11).
class IsotipoQueGira : public QWidget
{
    Q_OBJECT

public:
    explicit IsotipoQueGira(bool girando, QWidget *parent = nullptr);

    bool girando() const { return girando_; }
    void setGirando(bool girando);

    // The angle the symbol is drawn at, in degrees: 0 while standing, and whenever
    // animations are switched off.
    qreal angulo() const;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    void ajustarTamano();

    bool girando_ = false;
    QVariantAnimation *vuelta_;
};
