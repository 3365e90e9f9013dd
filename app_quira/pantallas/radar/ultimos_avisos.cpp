/*
 * Shows a card of the dashboard's latest movements. `poner` picks the cases with
 * `TableroDelRadar::ultimosAvisos` and keys each one by case id, notice order and movement type.
 * It rebuilds the entry widgets only when those keys differ from the last ones shown. While the
 * list is empty, the skeleton placeholder shows instead of the entries. `entrada` builds one
 * entry: a line reading "type en case number" over the movement's date.
 */
#include "app_quira/pantallas/radar/ultimos_avisos.h"

#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/pantallas/radar/piezas_del_radar.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The entries column and the skeleton share one card under the heading, and `poner` decides which
// of the two is visible.
UltimosAvisos::UltimosAvisos(QWidget *parent) : QWidget(parent), entradas_(new QWidget), esqueleto_(new Esqueleto(3))
{
    auto *w = new QWidget;
    auto *c = capas::columna(w, 12);
    c->addWidget(new Rotulo(QStringLiteral("Últimos avisos"), Tinta(&Colores::textoApagado)));
    capas::columna(entradas_, 12);
    c->addWidget(entradas_);
    c->addWidget(esqueleto_);
    capas::columna(this)->addWidget(new Tarjeta(w, std::nullopt, QMargins(16, 15, 16, 15)));
}

void UltimosAvisos::poner(const QList<RadarCausa> &causas)
{
    const QList<RadarCausa> ultimas = TableroDelRadar::ultimosAvisos(causas);
    QList<std::tuple<QString, TableroDelRadar::OrdenDelAviso, QString>> claves;
    for (const RadarCausa &c : ultimas)
        claves.append({c.idJuicio(), *TableroDelRadar::ordenDelAviso(c), c.ultima()->tipo().value_or(QString())});
    esqueleto_->setVisible(ultimas.isEmpty());
    entradas_->setVisible(!ultimas.isEmpty());
    // An empty list never takes this return, so it always reaches `reemplazar` with no pieces and
    // clears any entries left from before.
    if (claves == claves_ && !ultimas.isEmpty())
        return;
    claves_ = claves;
    QList<QWidget *> piezas;
    for (const RadarCausa &c : ultimas)
        piezas.append(entrada(c));
    piezas_del_radar::reemplazar(entradas_, piezas);
}

QWidget *UltimosAvisos::entrada(const RadarCausa &c)
{
    const RadarMovimiento &m = *c.ultima();
    auto *w = new QWidget;
    auto *col = capas::columna(w, 3);
    auto *linea = new QWidget;
    auto *fila = capas::fila(linea, 0);
    // A missing or empty type reads as "Movimiento", giving for example "Movimiento en" followed
    // by the case number.
    const QString tipo = m.tipo() && !m.tipo()->isEmpty() ? *m.tipo() : QStringLiteral("Movimiento");
    fila->addWidget(new TextoAcotado(tipo + QStringLiteral(" en "),
                                     Letra::manrope(12.5, {.color = &Colores::textoFuerte, .peso = 600})),
                    0, Qt::AlignBottom);
    fila->addWidget(new TextoAcotado(formato::numeroDeCausa(c.idJuicio()),
                                     Letra::mono(11.5, {.color = &Colores::textoFuerte})),
                    0, Qt::AlignBottom);
    fila->addStretch(1);
    col->addWidget(linea);
    // The movement's own date when it has one; otherwise the time it was detected, worded by
    // `lectura`.
    col->addWidget(new TextoAcotado(m.fecha() ? formato::fecha(m.fecha()) : lectura::cuandoSeDetecto(m.detectadaEl()),
                                    Letra::mono(10.5, {.color = &Colores::textoApagado})));
    return w;
}
