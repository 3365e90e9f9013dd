#pragma once

#include "app_quira/pantallas/chat/respuesta/fichas_de_lo_leido.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/proxy/chat/rotulos_del_turno.h"
#include "app_quira/texto/destino.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class Caja;
class Flujo;
class QGridLayout;
class QVBoxLayout;
class TextoAcotado;

// One source under an answer: its kind, its title, a detail or the outcomes of a case's
// rulings, and "Ver →", which opens it. It first shows what its target and the turn's
// labels say, then what the look-up finds.
class TarjetaDeLoLeido : public Pulsable
{
    Q_OBJECT

public:
    TarjetaDeLoLeido(const lo_leido::Destino &destino, std::shared_ptr<const RotulosDelTurno> rotulos,
                     std::optional<QStringList> sentidos, QWidget *parent = nullptr);

    // A newer target of the same key, labels or outcomes; asks again when the norm or the
    // number changed, or the labels are others.
    void actualizar(const lo_leido::Destino &destino, std::shared_ptr<const RotulosDelTurno> rotulos,
                    std::optional<QStringList> sentidos);

    const lo_leido::Destino &destino() const { return destino_; }
    const std::optional<lo_leido::FichaDeLoLeido> &ficha() const { return ficha_; }
    QString tipo() const;
    QString titulo() const;
    // The detail line as shown (empty when hidden), the outcomes' pills in order.
    QString detalle() const;
    QStringList pildoras() const;

signals:
    // A ruling's data arrived: its case, date and outcome.
    void causaSabida(const QString &clave, const QString &causa, const std::optional<QString> &fecha,
                     const std::optional<QString> &sentido);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    QCoro::Task<> pedir();
    void aplicar(const lo_leido::FichaDeLoLeido &ficha);
    void mostrar();
    void ajustarAlAncho();

    lo_leido::Destino destino_;
    std::shared_ptr<const RotulosDelTurno> rotulos_;
    std::optional<QStringList> sentidos_;
    std::optional<lo_leido::FichaDeLoLeido> ficha_;
    int pedido_ = 0;
    bool ancha_ = true;

    Caja *chip_;
    TextoAcotado *tipo_;
    TextoAcotado *titulo_;
    TextoAcotado *detalle_;
    QWidget *pildoras_;
    Flujo *flujo_;
    TextoAcotado *ver_;
    QWidget *columna_;
    QGridLayout *rejilla_;
};

// The sources a finished answer rests on, under "FUNDAMENTOS · LO QUE QUIRA LEYÓ": a card
// per target that names something to open, the rulings of one case on one card, and a
// case's own card hidden once a ruling card stands for it. Shows nothing without cards.
class LoLeido : public QWidget
{
    Q_OBJECT

public:
    explicit LoLeido(QWidget *parent = nullptr);

    // The targets, completed and without repeats, and the turn's labels.
    void poner(const QList<lo_leido::Destino> &destinos, std::shared_ptr<const RotulosDelTurno> rotulos);
    // No card to show.
    bool vacio() const { return tarjetas_.isEmpty(); }
    // The cards shown, in order.
    const QList<TarjetaDeLoLeido *> &tarjetas() const { return tarjetas_; }

private:
    struct Suya
    {
        QString causa;
        std::optional<QString> fecha;
        std::optional<QString> sentido;
    };

    void construir();
    void alSaberLaCausa(const QString &clave, const QString &causa, const std::optional<QString> &fecha,
                        const std::optional<QString> &sentido);

    QList<lo_leido::Destino> destinos_;
    std::shared_ptr<const RotulosDelTurno> rotulos_;
    bool puesto_ = false;
    QHash<QString, Suya> suyas_;
    QList<TarjetaDeLoLeido *> tarjetas_;
    QVBoxLayout *capa_;
    QVBoxLayout *lista_;
};
