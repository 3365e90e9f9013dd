#pragma once

#include "app_quira/proxy/radar/radar.h"

#include <QWidget>

#include <optional>

class Caja;
class TextoAcotado;

// The dashboard's three counters, in as many columns as the window's width allows.
class IndicadoresDelRadar : public QWidget
{
    Q_OBJECT

public:
    explicit IndicadoresDelRadar(QWidget *parent = nullptr);

    int columnas() const { return columnas_; }

    // The counters of `tablero`; a dot each without one.
    void poner(const std::optional<RadarTablero> &tablero);

private:
    // The window's width, not the column's, sets the columns.
    void ordenar();

    QList<Caja *> cajas_;
    QList<TextoAcotado *> valores_;
    int columnas_ = 0;
};
