/*
 * Builds a detail page's header: a back link of a chevron and a label, wrapped in a Pulsable that
 * pops the page, above the title, with room at the right for actions. The label comes from the
 * page's origin label through DeDonde, else from `volverA`. It is set when built and again each
 * time the header is shown, and the spoken name follows the shown label. A hairline is painted
 * along the bottom edge.
 */
#include "app_quira/piezas/cabecera_de_detalle.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>
#include <QPainter>

CabeceraDeDetalle::CabeceraDeDetalle(const QString &titulo, bool tituloEnMono, const QString &volverA,
                                     QWidget *parent)
    : QWidget(parent), volverA_(volverA),
      etiqueta_(new TextoAcotado(volverA, Letra::manrope(12, {.color = &Colores::textoCuerpo, .peso = 600}), 1)),
      titulo_(new TextoAcotado(titulo,
                               tituloEnMono ? Letra::mono(11.5, {.color = &Colores::textoFuerte, .peso = 700})
                                            : Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600}),
                               2))
{
    auto *enlace = new QWidget;
    auto *fila = capas::fila(enlace, 4);
    // Room for the focus ring, drawn inside the link's edge, after the label's last letter.
    fila->setContentsMargins(0, 0, 6, 0);
    fila->addWidget(Svg::icono(icono::chevronIzquierda, &Colores::textoCuerpo, 16), 0, Qt::AlignVCenter);
    fila->addWidget(etiqueta_, 0, Qt::AlignVCenter);
    // Outside a Navegador the tap does nothing.
    volver_ = new Pulsable(enlace, [this] {
        if (Navegador *n = Navegador::de(this))
            n->pop();
    });
    // No wider than its content, so only the chevron and the label take taps, not the whole row.
    volver_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    fila_ = new QHBoxLayout(this);
    // The bottom margin of 11 keeps the title clear of the hairline.
    fila_->setContentsMargins(16, 0, 16, 11);
    fila_->setSpacing(12);
    auto *capa = new QVBoxLayout;
    capa->setSpacing(0);
    capa->addWidget(volver_, 0, Qt::AlignLeft);
    capa->addWidget(titulo_);
    // Stretch 1: the link and the title take all the width the actions leave.
    fila_->addLayout(capa, 1);
    ponerEtiqueta();
}

void CabeceraDeDetalle::ponerAlLado(QWidget *acciones)
{
    fila_->addWidget(acciones, 0, Qt::AlignBottom);
}

QString CabeceraDeDetalle::etiqueta() const
{
    return DeDonde::de(this).value_or(volverA_);
}

void CabeceraDeDetalle::ponerEtiqueta()
{
    const QString e = etiqueta();
    etiqueta_->setTexto(e);
    // The spoken name is built from the same label that is shown, so the two never differ.
    volver_->setEtiqueta(DeDonde::volverA(e));
}

void CabeceraDeDetalle::showEvent(QShowEvent *evento)
{
    // The page is opened inside its origin label only after it is built.
    ponerEtiqueta();
    QWidget::showEvent(evento);
}

void CabeceraDeDetalle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The last pixel row, in the theme's line colour read at paint time.
    p.fillRect(QRect(0, height() - 1, width(), 1), Colores::de().linea);
}
