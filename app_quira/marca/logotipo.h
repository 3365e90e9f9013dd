#pragma once

#include <QWidget>

// The wordmark: "Quira" in bold Manrope, its last two letters in the accent colour.
class Logotipo : public QWidget
{
    Q_OBJECT

public:
    explicit Logotipo(qreal tamano, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    qreal tamano_;
};
