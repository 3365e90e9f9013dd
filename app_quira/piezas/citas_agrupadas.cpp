#include "app_quira/piezas/citas_agrupadas.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QVBoxLayout>

namespace {

// One citation: the norm's name and how it is cited, or that alone (`soloElArticulo`).
QWidget *cita(const ConsultaNorma &n, bool soloElArticulo, const std::optional<QString> &deDonde)
{
    const std::optional<QString> comoSeCita = n.comoSeCita();
    QString texto;
    if (soloElArticulo && comoSeCita) {
        texto = *comoSeCita;
    } else {
        texto = n.nombre().value_or(n.nombreCrudo().value_or(n.norma().value_or(QString())));
        if (comoSeCita)
            texto += QStringLiteral(" · ") + *comoSeCita;
    }
    if (!n.norma())
        return new TextoAcotado(texto, Letra::manrope(13, {.color = &Colores::textoApagado}));
    auto *enlace = new TextoAcotado(texto, Letra::manrope(13, {.color = &Colores::acento, .peso = 600}));
    auto *pulsable = new Pulsable(enlace, {}, texto, Pulsable::kEnLinea);
    pulsable->setOnTap([pulsable, deDonde, norma = *n.norma(), articulo = n.articulo()] {
        piezas::abrirNormaCitada(pulsable, deDonde, norma, articulo);
    });
    return pulsable;
}

QWidget *grupo(const piezas::GrupoDeNormas &g, const std::optional<QString> &deDonde)
{
    auto *w = new QWidget;
    auto *flujo = new Flujo(12, 4, Qt::AlignBottom, w);
    if (g.conArticulo.isEmpty()) {
        flujo->addWidget(cita(g.normas.first(), false, deDonde));
        return w;
    }
    flujo->addWidget(new TextoAcotado(g.nombre, Letra::manrope(13, {.color = &Colores::textoSegundo})));
    for (const ConsultaNorma &n : g.conArticulo)
        flujo->addWidget(cita(n, true, deDonde));
    return w;
}

} // namespace

CitasAgrupadas::CitasAgrupadas(const QList<ConsultaNorma> &normas, std::optional<piezas::GrupoDeNormas> uno,
                               std::optional<QString> deDonde, QWidget *parent)
    : QWidget(parent)
{
    auto *columna = capas::columna(this, 7);
    const QList<piezas::GrupoDeNormas> grupos = uno ? QList<piezas::GrupoDeNormas> {*uno} : piezas::agrupadasPorNorma(normas);
    for (const piezas::GrupoDeNormas &g : grupos)
        columna->addWidget(grupo(g, deDonde));
}
