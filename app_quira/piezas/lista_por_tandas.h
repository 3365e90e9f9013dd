#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLayout;

// The rows of a list that grows a page at a time. Each batch of new rows is laid out
// in a block of its own, so that adding one neither rebuilds nor lays out again the
// rows already shown: the blocks above keep their sizes. Rows stand `separacion`
// apart, within a block and across blocks alike.
class ListaPorTandas : public QWidget
{
    Q_OBJECT

public:
    using HacerFila = std::function<QWidget *(qsizetype indice)>;

    explicit ListaPorTandas(int separacion, QWidget *parent = nullptr);

    // Shows rows 0 to `cuantas` - 1 of the list `generacion`. For the list already
    // shown, only the rows it does not have yet are made (by `hacer`), in a new
    // block; another list, or fewer rows, replaces them all.
    void mostrar(quint64 generacion, qsizetype cuantas, const HacerFila &hacer);
    // No rows at all.
    void vaciar();

    qsizetype cuantas() const { return filas_.size(); }
    QWidget *fila(qsizetype indice) const { return filas_.at(indice); }
    qsizetype tandas() const { return tandas_.size(); }

private:
    int separacion_;
    QLayout *capa_;
    QList<QWidget *> tandas_;
    QList<QWidget *> filas_;
    quint64 generacion_ = 0;
};
