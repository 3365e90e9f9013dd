/*
 * Reads one page of case-search results from service JSON and joins consecutive pages into one.
 * fromJson fills the rows, totals, next offset, facets and per-subject labels. conMas takes the
 * later page as its base and prepends this page's rows.
 */
#include "app_quira/proxy/compendio/causas_resultado.h"

#include "app_services/common/campos.h"

CausasResultado CausasResultado::fromJson(const Json &j)
{
    CausasResultado r;
    r.rotulosPorMateria_ = Rotulos::porMateria(j[u"RotulosPorMateria"]);
    r.filas_ = campos::registros<CausaFila>(j, u"Filas");
    r.total_ = campos::entero(j, u"Total", 0);
    r.totalResoluciones_ = j.entero(u"TotalResoluciones");
    r.totalAlcanzaElTecho_ = j.logico(u"TotalAlcanzaElTecho");
    // When the rulings flag is absent, the cases flag stands in for it.
    r.totalResolucionesAlcanzaElTecho_ =
        campos::logicoOpcional(j, u"TotalResolucionesAlcanzaElTecho").value_or(r.totalAlcanzaElTecho_);
    r.siguiente_ = j.entero(u"Siguiente");
    r.facetas_ = Facetas::fromJson(j.objeto(u"Facetas"));
    const QList<Json> quisoDecir = j.lista(u"QuisoDecir");
    for (const Json &q : quisoDecir) {
        // Only their number is shown, but a wrong type still fails the page.
        q.texto(u"Escribio");
        q.texto(u"Quizas");
    }
    r.quisoDecir_ = quisoDecir.size();
    return r;
}

CausasResultado CausasResultado::conMas(const CausasResultado &siguiente) const
{
    // Totals, next offset, facets and suggestion count come from the later page. Only rows and
    // labels are merged.
    CausasResultado r = siguiente;
    r.filas_ = filas_ + siguiente.filas_;
    r.rotulosPorMateria_ = rotulosPorMateria_;
    // For a subject key present on both pages, the later page's labels replace the earlier ones.
    r.rotulosPorMateria_.insert(siguiente.rotulosPorMateria_);
    return r;
}
