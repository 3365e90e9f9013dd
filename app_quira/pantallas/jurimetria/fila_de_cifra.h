#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class Pulsable;
class QTimer;
class TextoAcotado;

// What one counted row shows and which of its actions it has.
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
};

// One row of the jurimetrics rankings: an optional chevron, the name, a bar and the
// numbers (share, count, "/" and the base). The whole row unfolds, or else opens its
// cases; the numbers open the cases of a row that unfolds, and the base count its
// base. On a phone-sized window the bar goes under the line.
class FilaDeCifra : public QWidget
{
    Q_OBJECT

public:
    explicit FilaDeCifra(DatosDeFila datos, QWidget *parent = nullptr);

    const DatosDeFila &datos() const { return datos_; }
    Pulsable *toda() const { return toda_; }
    // The numbers as a button of their own, on a row that unfolds and opens.
    Pulsable *numeros() const { return numeros_; }
    Pulsable *base() const { return base_; }
    bool angosta() const { return angosta_; }

    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The rows stacked, 11 apart.
    static QWidget *filas(const QList<FilaDeCifra *> &filas);

signals:
    void abrir();
    void abrirLaBase();
    void desplegar();

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    void colocar();
    int altoDeLinea() const;

    DatosDeFila datos_;
    bool angosta_ = false;
    Pulsable *toda_;
    QWidget *lienzo_;
    QWidget *marca_ = nullptr;
    TextoAcotado *nombre_;
    QWidget *barra_;
    QWidget *grupo_;       // the numbers
    Pulsable *numeros_ = nullptr;
    Pulsable *base_ = nullptr;
    QTimer *presion_;
};
