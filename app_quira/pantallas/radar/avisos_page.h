#pragma once

#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/proxy/radar/radar.h"

// The radar's alert settings page. For now the detail page titled "Avisos" alone.
class AvisosPage : public PantallaDeDetalle
{
    Q_OBJECT

public:
    explicit AvisosPage(Radar radar, QWidget *parent = nullptr);
};
