#include "app_quira/piezas/carga.h"

#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/fallo_con_reintento.h"

#include <QVBoxLayout>

Carga::Carga(int barras, QWidget *parent) : Carga([barras] { return new Esqueleto(barras); }, parent) {}

Carga::Carga(Marcador marcador, QWidget *parent) : QWidget(parent), marcador_(std::move(marcador))
{
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    esperar();
}

void Carga::esperar()
{
    espera_ = new EsperaConTope([this] { emit reintentar(); }, marcador_());
    poner(espera_);
}

void Carga::fallar(const QString &texto)
{
    fallo_ = new FalloConReintento(texto, [this] { emit reintentar(); });
    poner(fallo_);
}

void Carga::terminar()
{
    poner(nullptr);
}

void Carga::poner(QWidget *pieza)
{
    // The old piece may be the one whose button runs this: it goes once its click is over.
    if (pieza_) {
        pieza_->hide();
        pieza_->deleteLater();
    }
    if (pieza_ == espera_ && pieza != espera_)
        espera_ = nullptr;
    if (pieza_ == fallo_ && pieza != fallo_)
        fallo_ = nullptr;
    pieza_ = pieza;
    if (pieza_) {
        layout()->addWidget(pieza_);
        pieza_->show();
    }
    // Hidden when empty, so that it takes no spacing; shown again only if it was
    // this that hid it (a parentless box must not become a window).
    if (!pieza_) {
        hide();
        ocultaPorMi_ = true;
    } else if (ocultaPorMi_) {
        ocultaPorMi_ = false;
        show();
    }
}
