#pragma once

#include "app_quira/piezas/piezas.h"

#include <QWidget>

// The norms a tax consultation cites, grouped by norm: a group cited by article shows
// the norm's name and its articles, any other group its first citation. A citation of
// a known norm can be tapped: its owner opens the norm (or its article).
class CitasAgrupadas : public QWidget
{
    Q_OBJECT

public:
    // With `grupo`, that group alone; else every group of `normas`, 7 apart.
    CitasAgrupadas(const QList<ConsultaNorma> &normas, std::optional<piezas::GrupoDeNormas> grupo,
                   QWidget *parent = nullptr);

signals:
    // The norm's identifier and the number of the article cited, if any (not its label).
    void citaPulsada(const QString &norma, const std::optional<QString> &articulo);
};
