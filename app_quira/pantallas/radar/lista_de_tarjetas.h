#pragma once

#include "app_quira/proxy/radar/radar_ficha.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractScrollArea;
class TarjetaDeCausa;

// The cards of the followed cases, 12 apart, built as the view nears them: opening
// builds those that fill the view and one screen more, and scrolling builds the
// next ones. A card is kept per case, so that the dashboard read again, or another
// group of the same cases, updates the built cards in place instead of building
// them anew.
class ListaDeTarjetas : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEntreTarjetas = 12;

    explicit ListaDeTarjetas(QWidget *parent = nullptr);
    ~ListaDeTarjetas() override;

    // `causas`: every case of the dashboard; `mostradas`: the positions among them of
    // the cases shown, in order. Cards of cases no longer in `causas` go.
    void poner(const QList<RadarCausa> &causas, const QList<qsizetype> &mostradas, bool puedeDejar);

    qsizetype cuantas() const { return orden_.size(); }
    // The cards built for the cases shown, in order (the first ones of the list).
    QList<TarjetaDeCausa *> construidas() const;
    // Every card built and kept, shown or not.
    qsizetype guardadas() const { return tarjetas_.size(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;

signals:
    void abrir(const RadarCausa &causa);
    void alternarSilencio(const RadarCausa &causa);
    void dejar(const QString &idJuicio);

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    TarjetaDeCausa *construir(const QString &clave, const RadarCausa &causa);
    int altoDe(const QString &clave, TarjetaDeCausa *t, int ancho);
    int supuesto() const;
    void seguirLaVista();
    void pedirColocar();
    void colocar();
    void encadenar();

    QList<RadarCausa> causasPuestas_;
    QList<qsizetype> mostradas_;
    QStringList claves_;               // of every case, in order
    QStringList orden_;                // the keys of the cases shown
    QHash<QString, RadarCausa> causas_; // by key
    QHash<QString, TarjetaDeCausa *> tarjetas_;
    QHash<QString, int> alturas_;       // measured at `anchoMedido_`
    int anchoMedido_ = -1;
    bool puedeDejar_ = true;
    QPointer<QAbstractScrollArea> vista_;
    bool pendiente_ = false;
    bool colocando_ = false;
    bool encadenadas_ = true; // the built cards stand in the Tab order as they show
    int altoAnterior_ = -1;
};
