#include "app_quira/piezas/espera_con_tope.h"

#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/utilities/plazos.h"

#include <QHBoxLayout>

EsperaConTope::EsperaConTope(std::function<void()> onReintentar, QWidget *child, QWidget *parent)
    : QWidget(parent), onReintentar_(std::move(onReintentar)), child_(child)
{
    auto *boton = new Caja(new TextoAcotado(QStringLiteral("Reintentar"),
                                            Letra::manrope(11.5, {.color = &Colores::textoSegundo, .peso = 600})),
                           &Colores::tinte, &Colores::borde, 8, QMargins(12, 7, 12, 7));
    reintentar_ = new Pulsable(boton, [this] {
        armar(); // the placeholder again and a new wait, then the caller's reload
        if (onReintentar_)
            onReintentar_();
    }, QString(), Pulsable::kEnLinea);
    reintentar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *fila = new QHBoxLayout;
    fila->setContentsMargins(0, 0, 0, 0);
    fila->setSpacing(0);
    fila->addWidget(new TextoAcotado(QStringLiteral("No se pudo cargar."),
                                     Letra::manrope(12.5, {.color = &Colores::textoCuerpo})),
                    1, Qt::AlignVCenter);
    fila->addWidget(reintentar_, 0, Qt::AlignVCenter);
    auto *fallo = new Caja(nullptr, &Colores::superficieHundida, &Colores::linea, 11, QMargins(15, 15, 15, 15));
    fallo->capa()->addLayout(fila);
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
    mostrar();
}

void EsperaConTope::setOnReintentar(std::function<void()> onReintentar)
{
    onReintentar_ = std::move(onReintentar);
}

void EsperaConTope::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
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
    tope_.start(Plazos::actuales().esperaConTope);
}

void EsperaConTope::mostrar()
{
    if (child_)
        child_->setVisible(!agotado_);
    fallo_->setVisible(agotado_);
}
