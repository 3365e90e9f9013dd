#pragma once

#include "app_quira/pantallas/radar/lectura.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/tema/colores.h"
#include "app_quira/proxy/radar/radar_ficha.h"

#include <optional>

class Caja;
class QHBoxLayout;
class Svg;
class TextoAcotado;

// The dot that gives a followed case's state at a glance, one look per state: news
// today in the brand magenta, a still case in gold, a new one as an empty ring, the
// others as a quiet grey dot.
class PuntoDeEstado : public QWidget
{
    Q_OBJECT

public:
    explicit PuntoDeEstado(lectura::ColorDeCausa color, QWidget *parent = nullptr);

    lectura::ColorDeCausa color() const { return color_; }
    // Whether the dot is filled, and with what (none for the ring).
    std::optional<Tinta> relleno() const;

    QSize sizeHint() const override { return {10, 10}; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    lectura::ColorDeCausa color_;
};

// The card of one followed case on the radar: its number and state, its title and
// tags, its last movement and what the service says of it. A tap anywhere opens the
// court file, except on the bell (silence or reactivate the case in the daily e-mail)
// and on the links, which take their own taps. It holds no state of its own: it
// tells its owner through signals.
class TarjetaDeCausa : public Pulsable
{
    Q_OBJECT

public:
    explicit TarjetaDeCausa(const RadarCausa &causa, bool puedeDejar = true, QWidget *parent = nullptr);

    // Its spoken name: the case, its state and its news.
    static QString nombreDe(const RadarCausa &causa);

    const RadarCausa &causa() const { return causa_; }
    // The case as read again: the card redraws itself from it, unless it is the same.
    void setCausa(const RadarCausa &causa);

    // Unfollowing is offered; not while the dashboard is busy, when the link is dimmed
    // and inert.
    bool puedeDejar() const { return puedeDejar_; }
    void setPuedeDejar(bool puede);

    PuntoDeEstado *punto() const { return punto_; }
    Pulsable *campana() const { return campana_; }
    Pulsable *verActuaciones() const { return verActuaciones_; }
    Pulsable *dejarDeSeguir() const { return dejarDeSeguir_; }

signals:
    void abrir();
    void alternarSilencio();
    void dejar();

private:
    void armar();

    RadarCausa causa_;
    bool puedeDejar_;
    Caja *caja_;
    QWidget *contenido_;
    // The row of the title and the bell, and the foot with the state and the links,
    // which outlive each reading.
    QWidget *conTitulo_;
    QWidget *pie_;
    TextoAcotado *titulo_ = nullptr;
    Svg *iconoDeCampana_ = nullptr;
    QHBoxLayout *abajo_ = nullptr;
    PuntoDeEstado *punto_ = nullptr;
    Pulsable *campana_ = nullptr;
    Pulsable *verActuaciones_ = nullptr;
    Pulsable *dejarDeSeguir_ = nullptr;
};
