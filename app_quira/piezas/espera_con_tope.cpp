/*
 * Shows the child until a single-shot timer fires, then swaps in a FalloConReintento. The timer
 * starts on the first show, and the retry button restarts it before running the caller's callback.
 */
#include "app_quira/piezas/espera_con_tope.h"

#include "app_quira/piezas/fallo_con_reintento.h"
#include "app_quira/piezas/pulsable.h"
#include "app_services/utilities/plazos.h"

#include <QHBoxLayout>

EsperaConTope::EsperaConTope(std::function<void()> onReintentar, QWidget *child, QWidget *parent)
    : QWidget(parent), onReintentar_(std::move(onReintentar)), child_(child)
{
    auto *fallo = new FalloConReintento(QStringLiteral("No se pudo cargar."), [this] {
        armar(); // the placeholder again and a new wait, then the caller's reload
        if (onReintentar_)
            onReintentar_();
    });
    reintentar_ = fallo->reintentar();
    fallo_ = fallo;

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    if (child_)
        capa->addWidget(child_);
    capa->addWidget(fallo_);

    tope_.setSingleShot(true);
    connect(&tope_, &QTimer::timeout, this, [this] {
        agotado_ = true;
        mostrar();
    });
    // Before any show, the child is visible, the failure box is hidden and no timer runs.
    mostrar();
}

void EsperaConTope::setOnReintentar(std::function<void()> onReintentar)
{
    onReintentar_ = std::move(onReintentar);
}

void EsperaConTope::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Only the first show arms the cap, so hiding and showing again does not restart the wait.
    if (!armado_) {
        armado_ = true;
        armar();
    }
}

void EsperaConTope::armar()
{
    tope_.stop();
    agotado_ = false;
    mostrar();
    // The length is read on every arm, so a changed Plazos value applies from the next retry.
    tope_.start(Plazos::actuales().esperaConTope);
}

void EsperaConTope::mostrar()
{
    if (child_)
        child_->setVisible(!agotado_);
    fallo_->setVisible(agotado_);
}
