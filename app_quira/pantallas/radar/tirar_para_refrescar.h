#pragma once

#include <optional>

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAbstractScrollArea;
class QVariantAnimation;

// Pull to refresh on the desktop, over a scrolling view: scrolling further up once
// the view is at its top, or dragging its background down from there, draws the
// magenta indicator as it is pulled and, once pulled far enough, asks for a refresh
// (`refrescar`). The indicator spins until the owner says the refresh is over.
class TirarParaRefrescar : public QWidget
{
    Q_OBJECT

public:
    // How far a pull must go: in wheel units (three notches), or in pixels of a drag.
    static constexpr int kRueda = 360;
    static constexpr int kArrastre = 80;

    explicit TirarParaRefrescar(QAbstractScrollArea *vista);

    // Shows the spinning indicator and asks for the refresh, unless one is running.
    void empezar();
    // The refresh is over.
    void terminar();
    bool girando() const { return girando_; }
    // How far the current pull has gone, 0 to 1.
    qreal progreso() const { return progreso_; }

    QSize sizeHint() const override { return {40, 40}; }
    bool eventFilter(QObject *objeto, QEvent *evento) override;

signals:
    void refrescar();

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    bool arriba() const;
    void tirar(qreal progreso);
    void soltar();
    void colocar();

    QPointer<QAbstractScrollArea> vista_;
    QVariantAnimation *giro_;
    QTimer calma_; // a pull by the wheel ends when the wheel rests
    qreal progreso_ = 0;
    qreal angulo_ = 0;
    int rueda_ = 0;
    std::optional<int> desde_; // where a drag from the top started
    bool girando_ = false;
};
