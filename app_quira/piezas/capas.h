#pragma once

#include <QBoxLayout>

// The app's pieces stack their parts edge to edge: boxes without margins, with the
// gap the design gives between parts.
namespace capas {

// A column whose part added while it is on screen takes the column's width before it
// first shows. Such a part shows a turn later, and showing lays it out at the size it
// has then: a new widget's first guess, 640 pixels wide, at which every text in it
// would be measured for nothing before the column gives it its own width.
class ColumnaConAncho : public QVBoxLayout
{
public:
    explicit ColumnaConAncho(QWidget *w);

    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void darAncho(QWidget *parte);
};

inline QVBoxLayout *columna(QWidget *w, int separacion = 0)
{
    auto *capa = new ColumnaConAncho(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(separacion);
    return capa;
}

inline QHBoxLayout *fila(QWidget *w, int separacion = 0)
{
    auto *capa = new QHBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(separacion);
    return capa;
}

} // namespace capas
