#pragma once

#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/proxy/radar/radar_ficha.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TarjetaDeCausa;

// The cards of the followed cases, 12 apart, built as the view nears them. A card
// goes by its case, so that the dashboard read again, or another group of the same
// cases, updates the cards built in place instead of building them anew.
class ListaDeTarjetas : public ListaPorTandas
{
    Q_OBJECT

public:
    static constexpr int kEntreTarjetas = 12;

    explicit ListaDeTarjetas(QWidget *parent = nullptr);

    // `causas`: every case of the dashboard; `mostradas`: the positions among them of
    // the cases shown, in order.
    void poner(const QList<RadarCausa> &causas, const QList<qsizetype> &mostradas, bool puedeDejar);

    // The cards built now, in order.
    QList<TarjetaDeCausa *> construidas() const;

signals:
    void abrir(const RadarCausa &causa);
    void alternarSilencio(const RadarCausa &causa);
    void dejar(const QString &idJuicio);

private:
    TarjetaDeCausa *construir(const QString &clave);

    QList<RadarCausa> causas_;
    QList<qsizetype> mostradas_;
    QStringList claves_;               // of every case, in order
    QStringList orden_;                // the keys of the cases shown
    QHash<QString, qsizetype> indices_; // of each key among the cases
    bool puedeDejar_ = true;
};
