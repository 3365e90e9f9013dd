#include "app_quira/piezas/lista_por_tandas.h"

#include "app_quira/piezas/capas.h"

ListaPorTandas::ListaPorTandas(int separacion, QWidget *parent)
    : QWidget(parent), separacion_(separacion), capa_(capas::columna(this, separacion))
{
}

void ListaPorTandas::vaciar()
{
    for (QWidget *t : std::as_const(tandas_))
        delete t;
    tandas_.clear();
    filas_.clear();
    generacion_ = 0;
}

void ListaPorTandas::mostrar(quint64 generacion, qsizetype cuantas, const HacerFila &hacer)
{
    if (generacion != generacion_ || cuantas < filas_.size()) {
        vaciar();
        generacion_ = generacion;
    }
    if (cuantas == filas_.size())
        return;
    auto *tanda = new QWidget;
    auto *columna = capas::columna(tanda, separacion_);
    for (qsizetype i = filas_.size(); i < cuantas; ++i) {
        QWidget *fila = hacer(i);
        columna->addWidget(fila);
        filas_.append(fila);
    }
    capa_->addWidget(tanda);
    tandas_.append(tanda);
}
