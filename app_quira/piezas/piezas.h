#pragma once

#include "app_quira/proxy/normativa/consultas_resultado.h"
#include "app_services/common/respuesta.h"

#include <QList>
#include <QString>

class QWidget;

// Small routines that the detail screens share.
namespace piezas {

// The main pieces in a column 12 apart; with lateral pieces, beside them in a column
// 290 wide (below them when stacked).
QWidget *alLado(const QList<QWidget *> &laterales, const QList<QWidget *> &principales);
// The non-empty texts of a reply's messages joined by one blank, else `porDefecto`.
QString loQueDijo(const QList<Message> &mensajes, const QString &porDefecto);

// The citations of one norm: its key, its name, all of them and those by article.
struct GrupoDeNormas
{
    QString clave;
    QList<ConsultaNorma> conArticulo; // those with a way to be cited (comoSeCita)
    QString nombre;
    QList<ConsultaNorma> normas;
};
// Cited norms grouped by norm (its identifier, else its raw name, else its name, else
// its order), the groups in the order they first appear.
QList<GrupoDeNormas> agrupadasPorNorma(const QList<ConsultaNorma> &normas);

} // namespace piezas
