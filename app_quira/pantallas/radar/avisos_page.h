#pragma once

#include "app_quira/proxy/radar.h"

#include <QWidget>

// The radar's alert settings page. For now a page titled "Avisos" alone.
class AvisosPage : public QWidget
{
    Q_OBJECT

public:
    explicit AvisosPage(Radar radar, QWidget *parent = nullptr);
};
