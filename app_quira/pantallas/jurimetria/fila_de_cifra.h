#pragma once

#include "app_quira/pantallas/jurimetria/zonas_pintadas.h"

#include <QList>
#include <QString>

#include <optional>

class QFontMetricsF;
class QTimer;
class Giro;

// What one counted row shows and which of its actions it has. `registro` and `dentro`
// tell its owner which of its records the row shows (`dentro`: a child's place under
// its parent, -1 on a parent or a plain row).
struct DatosDeFila
{
    QString nombre;
    double fraccion = 0; // of the bar, clamped to 0..1
    QString porciento;
    QString cuenta;
    std::optional<qint64> base;
    bool conAbrir = false;
    bool conAbrirLaBase = false;
    bool conDesplegar = false;
    std::optional<bool> desplegada; // only on rows that unfold
    bool alinear = false;            // keeps the chevron's room on a row without one
    bool hija = false;               // inside an unfolded parent
    bool cuentaEsEnlace = false;
    std::optional<QString> explicacion; // shown on hover and on a long press
    qsizetype registro = -1;
    qsizetype dentro = -1;
};

// The rows of a jurimetrics ranking, 11 apart, painted by one widget: a list of two
// thousand rows costs what the rows in view cost. Each row shows an optional chevron,
// the name, a bar and the numbers (share, count, "/" and the base); on a phone-sized
// window the bar goes under the line. The whole row unfolds, or else opens its cases;
// the numbers open the cases of a row that unfolds, and the base count its base.
// Those are its zones, in that order. A row's explanation shows as a tooltip on
// hover and on a long press.
class FilasDeCifra : public ZonasPintadas
{
    Q_OBJECT

public:
    enum class Parte { fila, numeros, base };
    struct Blanco
    {
        qsizetype fila = 0;
        Parte parte = Parte::fila;
        bool operator==(const Blanco &) const = default;
    };

    explicit FilasDeCifra(QList<DatosDeFila> filas = {}, QWidget *parent = nullptr);
    ~FilasDeCifra() override;

    qsizetype cuantas() const { return filas_.size(); }
    const DatosDeFila &datos(qsizetype fila) const { return filas_[fila]; }

    // Rows put in or taken out at `en`; the others stay as they are.
    void insertar(qsizetype en, const QList<DatosDeFila> &filas);
    void quitar(qsizetype en, qsizetype cuantas);
    // Turns the chevron of an unfolding row (over 120 ms, at once with reduced motion).
    void ponerDesplegada(qsizetype fila, bool desplegada);
    // The chevron's turn now, 0 to 90 degrees.
    qreal giro(qsizetype fila) const;

    // The zones, in Tab order.
    const QList<Blanco> &blancos() const;
    bool activo(const Blanco &b) const;
    QRect rectangulo(const Blanco &b) const;
    // Runs the target's action, as a tap does.
    void tocar(const Blanco &b);

    // The track of a row's bar at the current width.
    QRectF barra(qsizetype fila) const;

    // How high one row is at the current window size.
    int altoDeFila() const;
    bool angosta() const { return angosta_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    qsizetype cuantasZonas() const override { return blancos().size(); }
    QRect zona(qsizetype i) const override { return rectangulo(blancos()[i]); }
    QString etiquetaDeZona(qsizetype i) const override;
    QString descripcionDeZona(qsizetype i) const override;
    bool zonaActiva(qsizetype i) const override { return activo(blancos()[i]); }
    std::optional<bool> zonaDesplegada(qsizetype i) const override;
    std::optional<qsizetype> zonaEn(const QPoint &punto) const override;
    void tocarZona(qsizetype i) override { tocar(blancos()[i]); }

signals:
    void abrir(qsizetype fila);
    void abrirLaBase(qsizetype fila);
    void desplegar(qsizetype fila);

protected:
    bool event(QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void pulsadaCambio(std::optional<qsizetype> antes) override;

private:
    struct Medidas;

    Medidas medidas(qsizetype fila) const;
    // The numbers group of a row, and the widest of the list.
    static qreal anchoDeLosNumeros(const DatosDeFila &d, const QFontMetricsF &fm);
    qreal anchoDeLosNumeros() const;
    int yDe(qsizetype fila) const;
    qsizetype primeraZonaDe(qsizetype fila) const;
    void cambiaronLasFilas(qsizetype desdeLaZona = 0, qsizetype corrimiento = 0);
    void pintarFila(QPainter &p, qsizetype fila) const;

    QList<DatosDeFila> filas_;
    bool angosta_ = false;
    mutable std::optional<QList<Blanco>> blancos_;
    mutable std::optional<qreal> anchoDeLosNumeros_;
    QTimer *presion_;
    Giro *giro_; // of the one row whose chevron turns now
    qsizetype animada_ = -1;
};
