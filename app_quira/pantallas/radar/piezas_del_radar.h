#pragma once

#include "app_quira/tema/letra.h"

#include <QList>
#include <QString>
#include <QWidget>

// Small pieces that the radar's screens share.

// A hairline across the width, in `Colores.linea`.
class Raya : public QWidget
{
    Q_OBJECT

public:
    explicit Raya(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evento) override;
};

namespace piezas_del_radar {

// Puts `nuevos` in the column of `lugar` in place of what it held, which goes; a piece
// held again stays as it is, keeping the focus if it had it.
void reemplazar(QWidget *lugar, const QList<QWidget *> &nuevos);

// The dimmed text of the dashboard's pieces, at `tamano`.
Estilo apagado(qreal tamano);

// Line icons on the grid of `icono::`: a bell, and the bell struck through.
extern const QString campana;
extern const QString campanaTachada;
// A plus, for the buttons that add a case.
extern const QString mas;

} // namespace piezas_del_radar
