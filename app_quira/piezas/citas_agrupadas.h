#pragma once

#include "app_quira/piezas/piezas.h"

#include <QWidget>

// The norms a tax consultation cites, grouped by norm: a group cited by article shows
// the norm's name and its articles, any other group its first citation. A citation of
// a known norm opens it (or its article) with the origin label `deDonde`.
class CitasAgrupadas : public QWidget
{
    Q_OBJECT

public:
    // With `grupo`, that group alone; else every group of `normas`, 7 apart.
    CitasAgrupadas(const QList<ConsultaNorma> &normas, std::optional<piezas::GrupoDeNormas> grupo,
                   std::optional<QString> deDonde, QWidget *parent = nullptr);
};
