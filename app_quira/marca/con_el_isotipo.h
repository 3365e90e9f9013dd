#pragma once

#include <QWidget>

// A title row: the brand symbol (22), a gap of 10 and the title taking the rest.
class ConElIsotipo : public QWidget
{
    Q_OBJECT

public:
    explicit ConElIsotipo(QWidget *titulo, QWidget *parent = nullptr);
};
