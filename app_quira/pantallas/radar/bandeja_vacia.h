#pragma once

#include "app_quira/pantallas/radar/discontinuo.h"

// The dashboard without cases: how a case reaches the radar, and a button to the form.
class BandejaVacia : public Discontinuo
{
    Q_OBJECT

public:
    explicit BandejaVacia(QWidget *parent = nullptr);

signals:
    // "Seguir mi primera causa".
    void seguirLaPrimera();

private:
    static QWidget *contenido(BandejaVacia *bandeja);
};
