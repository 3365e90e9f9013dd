/*
 * Builds the validity pill from a norm's state: for a norm that no longer applies, a red X and a
 * pill with a border and no fill; otherwise a green dot on a tinted pill. Either mark is followed
 * by the validity label when there is one. The pill sits at the left of this widget, which grows
 * no wider than its hint and keeps a fixed height.
 */
#include "app_quira/piezas/pastilla_de_vigencia.h"

#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

// The filled dot of a norm in force.
class Punto : public QWidget
{
public:
    explicit Punto(int lado) { setFixedSize(lado, lado); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Colores::de().verde);
        p.drawEllipse(QRectF(rect()));
    }
};

} // namespace

PastillaDeVigencia::PastillaDeVigencia(std::optional<NormativaEstado> estado, bool grande, QWidget *parent)
    : QWidget(parent)
{
    auto *capa = capas::fila(this);
    // With no state, or a state without validity, the widget keeps an empty row layout and a fixed
    // size of 0 by 0, so it takes no room where it is placed.
    if (!estado || !estado->vigencia()) {
        setFixedSize(0, 0);
        return;
    }
    const bool noRige = estado->noRige();
    const Tinta tinta = noRige ? Tinta(&Colores::rojo) : Tinta(&Colores::verde);

    auto *contenido = new QWidget;
    auto *fila = capas::fila(contenido);
    fila->setSpacing(grande ? 5 : 4);
    if (noRige)
        fila->addWidget(Svg::icono(icono::equis, tinta, grande ? 10 : 9), 0, Qt::AlignVCenter);
    else
        fila->addWidget(new Punto(grande ? 6 : 5), 0, Qt::AlignVCenter);
    const QString rotulo = estado->vigenciaRotulo().value_or(QString());
    // An absent or empty label leaves only the mark inside the pill.
    if (!rotulo.isEmpty())
        fila->addWidget(new TextoAcotado(rotulo, Letra::manrope(grande ? 11 : 9.5, {.color = tinta, .peso = 700}), 1));

    // Horizontal and vertical padding: 11 by 4 for the large pill, 9 by 3 for the small one.
    const int h = grande ? 11 : 9, v = grande ? 4 : 3;
    auto *pastilla = noRige ? new Caja(contenido, QColor(Qt::transparent), Tinta(&Colores::borde), 100, QMargins(h, v, h, v))
                            : new Caja(contenido, &Colores::tinte, std::nullopt, 100, QMargins(h, v, h, v));
    capa->addWidget(pastilla, 0, Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}
