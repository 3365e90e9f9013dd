#pragma once

#include "app_quira/pantallas/radar/tablero_del_radar.h"

#include <QWidget>

class Esqueleto;

// "Últimos avisos": the four latest movements of the dashboard, or a placeholder.
class UltimosAvisos : public QWidget
{
    Q_OBJECT

public:
    explicit UltimosAvisos(QWidget *parent = nullptr);

    // Builds the entries again only when the cases they show changed.
    void poner(const QList<RadarCausa> &causas);

private:
    static QWidget *entrada(const RadarCausa &causa);

    QWidget *entradas_;
    Esqueleto *esqueleto_;
    QList<std::tuple<QString, TableroDelRadar::OrdenDelAviso, QString>> claves_;
};
