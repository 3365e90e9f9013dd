/*
 * Builds the list of citations from the groups of `agrupadasPorNorma`, or from the one group
 * given, in a column 7 apart. Each group is a `Flujo` row of citations. A citation whose norm has
 * an identifier is wrapped in a `Pulsable` that emits the owner's `citaPulsada`.
 */
#include "app_quira/piezas/citas_agrupadas.h"

#include "app_quira/piezas/capas.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include <QVBoxLayout>

namespace {

// One citation: the norm's name and how it is cited, or that alone (`soloElArticulo`).
QWidget *cita(CitasAgrupadas *citas, const ConsultaNorma &n, bool soloElArticulo)
{
    const std::optional<QString> comoSeCita = n.comoSeCita();
    QString texto;
    if (soloElArticulo && comoSeCita) {
        texto = *comoSeCita;
    } else {
        // The label falls back from the name to the raw name, then to the identifier, then to an
        // empty string.
        texto = n.nombre().value_or(n.nombreCrudo().value_or(n.norma().value_or(QString())));
        if (comoSeCita)
            texto += QStringLiteral(" · ") + *comoSeCita;
    }
    // Without an identifier there is nothing to open, so the citation is plain grey text that
    // cannot be tapped.
    if (!n.norma())
        return new TextoAcotado(texto, Letra::manrope(13, {.color = &Colores::textoApagado}));
    auto *enlace = new TextoAcotado(texto, Letra::manrope(13, {.color = &Colores::acento, .peso = 600}));
    auto *pulsable = new Pulsable(enlace, {}, texto, Pulsable::kEnLinea);
    // The identifier and the article are captured by value, so the tap still works after `n` is
    // gone.
    pulsable->setOnTap([citas, norma = *n.norma(), articulo = n.articulo()] { emit citas->citaPulsada(norma, articulo); });
    return pulsable;
}

QWidget *grupo(CitasAgrupadas *citas, const piezas::GrupoDeNormas &g)
{
    auto *w = new QWidget;
    auto *flujo = new Flujo(12, 4, Qt::AlignBottom, w);
    // A group with no article citations shows only its first norm, with its full label.
    if (g.conArticulo.isEmpty()) {
        flujo->addWidget(cita(citas, g.normas.first(), false));
        return w;
    }
    flujo->addWidget(new TextoAcotado(g.nombre, Letra::manrope(13, {.color = &Colores::textoSegundo})));
    for (const ConsultaNorma &n : g.conArticulo)
        flujo->addWidget(cita(citas, n, true));
    return w;
}

} // namespace

CitasAgrupadas::CitasAgrupadas(const QList<ConsultaNorma> &normas, std::optional<piezas::GrupoDeNormas> uno,
                               QWidget *parent)
    : QWidget(parent)
{
    auto *columna = capas::columna(this, 7);
    const QList<piezas::GrupoDeNormas> grupos = uno ? QList<piezas::GrupoDeNormas> {*uno} : piezas::agrupadasPorNorma(normas);
    for (const piezas::GrupoDeNormas &g : grupos)
        columna->addWidget(grupo(this, g));
}
