#pragma once

#include "app_quira/pantallas/radar/tablero_del_radar.h"
#include "app_quira/piezas/fila_desplazable.h"

class ChipDelRadar;

// The dashboard's group row: a chip for each group, the one shown filled.
class GruposDelRadar : public FilaDesplazable
{
    Q_OBJECT

public:
    explicit GruposDelRadar(QWidget *parent = nullptr);

    void poner(TableroDelRadar::Grupo grupo);

signals:
    void elegido(TableroDelRadar::Grupo grupo);

private:
    QList<ChipDelRadar *> chips_;
};
