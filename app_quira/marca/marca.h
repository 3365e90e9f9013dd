#pragma once

#include <QWidget>

// The brand: the symbol and the wordmark in a row only as wide as its content.
class Marca : public QWidget
{
    Q_OBJECT

public:
    Marca(qreal isotipo, qreal texto, qreal separacion, QWidget *parent = nullptr);
};
