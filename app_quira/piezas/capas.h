#pragma once

#include <QBoxLayout>

// The app's pieces stack their parts edge to edge: boxes without margins, with the
// gap the design gives between parts.
namespace capas {

inline QVBoxLayout *columna(QWidget *w, int separacion = 0)
{
    auto *capa = new QVBoxLayout(w);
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
