#pragma once

#include <QWidget>

// The usual loading placeholder: a sunken card of `barras` grey bars, the last one
// shorter. Screen readers do not see it.
class Esqueleto : public QWidget
{
    Q_OBJECT

public:
    explicit Esqueleto(int barras, QWidget *parent = nullptr);

    int barras() const { return barras_; }
    // Where each bar is drawn.
    QList<QRectF> rectangulos() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    int barras_;
};
