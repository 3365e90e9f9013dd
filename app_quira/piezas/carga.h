#pragma once

#include <QWidget>

#include <functional>

class EsperaConTope;
class FalloConReintento;

// Where a screen's data loads: a placeholder under the loading cap while the
// request runs (skeleton bars unless the screen gives its own), the screen's own
// failure sentence with "Reintentar" when it failed, nothing once the data is
// shown. "Reintentar", of the cap or of the failure, emits `reintentar`: the
// screen asks again and calls `esperar`, so that each request waits its own full
// time. The box knows nothing of the request.
class Carga : public QWidget
{
    Q_OBJECT

public:
    // Builds the placeholder of one wait.
    using Marcador = std::function<QWidget *()>;

    // Waiting at once, on `barras` skeleton bars.
    explicit Carga(int barras = 4, QWidget *parent = nullptr);
    explicit Carga(Marcador marcador, QWidget *parent = nullptr);

    // A new wait: a new placeholder, a new cap.
    void esperar();
    // The failure in place of the wait.
    void fallar(const QString &texto);
    // Nothing: the data is there.
    void terminar();

    // The wait in course, none outside a wait.
    EsperaConTope *espera() const { return espera_; }
    // The failure shown, none outside a failure.
    FalloConReintento *fallo() const { return fallo_; }

signals:
    void reintentar();

private:
    void poner(QWidget *pieza);

    Marcador marcador_;
    QWidget *pieza_ = nullptr;
    EsperaConTope *espera_ = nullptr;
    FalloConReintento *fallo_ = nullptr;
    bool ocultaPorMi_ = false;
};
