#include "servicio/documentos_del_compendio.h"

#include "servicio/json_del_compendio.h"
#include "servicio/pdf_de_prueba.h"

namespace documentos_del_compendio {

using namespace compendio_de_prueba;

namespace {

QString h(const QString &t)
{
    return t.toHtmlEscaped();
}

QString lista(const QStringList &elementos)
{
    QString r = QStringLiteral("<ul>");
    for (const QString &e : elementos)
        r += QStringLiteral("<li>%1</li>").arg(h(e));
    return r + QStringLiteral("</ul>");
}

} // namespace

QByteArray resolucion(const Causa &c, const Resolucion &r)
{
    const Guion &g = *c.guion;
    auto rellenar = [&c](const QString &t) { return h(CompendioDePrueba::rellenar(t, c)); };
    QString cuerpo = QStringLiteral("<p class=\"centro\"><b>REPÚBLICA DEL ECUADOR</b><br>FUNCIÓN JUDICIAL</p>");
    cuerpo += QStringLiteral("<h1 class=\"centro\">%1</h1>").arg(h(r.tribunal->nombre));
    cuerpo += QStringLiteral("<p><b>Juicio No.</b> %1<br><b>Actor:</b> %2<br><b>Demandado:</b> %3<br><b>Acción:</b> %4</p>")
                  .arg(h(c.numero), h(c.actor), h(c.demandado), h(g.tipoAccion));
    cuerpo += QStringLiteral("<p>%1, %2, las 16h00.</p>").arg(h(r.tribunal->canton), CompendioDePrueba::fechaEnLetras(r.fecha));
    cuerpo += QStringLiteral("<p><b>VISTOS:</b> %1</p>").arg(rellenar(g.antecedentes));
    cuerpo += QStringLiteral("<h2>PRIMERO.- JURISDICCIÓN Y COMPETENCIA</h2><p>Este órgano es competente para conocer y resolver la causa, "
                             "de conformidad con la Constitución y el Código Orgánico de la Función Judicial.</p>");
    cuerpo += QStringLiteral("<h2>SEGUNDO.- VALIDEZ PROCESAL</h2><p>No se advierte omisión de solemnidad sustancial que acarree nulidad; "
                             "se declara la validez de lo actuado.</p>");
    if (!g.objeto.isEmpty())
        cuerpo += QStringLiteral("<h2>TERCERO.- LO QUE SE DISCUTE</h2><p>%1</p>").arg(rellenar(g.objeto));
    cuerpo += QStringLiteral("<h2>CUARTO.- ARGUMENTOS DE LAS PARTES</h2><p><b>%1:</b></p>%2<p><b>%3:</b></p>%4")
                  .arg(h(c.actor), lista(g.argumentosActor), h(c.demandado), lista(g.argumentosDemandado));
    cuerpo += QStringLiteral("<h2>QUINTO.- PRUEBA</h2>%1").arg(lista(g.pruebasActor + g.pruebasDemandado));
    cuerpo += QStringLiteral("<h2>SEXTO.- ANÁLISIS</h2>");
    for (const Causal &causal : r.causales)
        cuerpo += QStringLiteral("<p><b>%1.</b> %2</p>").arg(h(causal.titulo), h(causal.razon));
    for (const auto &p : g.fundamento)
        cuerpo += QStringLiteral("<p><b>%1.</b> %2 (%3)</p>").arg(h(p.objeto), rellenar(p.texto), h(json_del_compendio::comoSeCita(p.norma)));
    cuerpo += QStringLiteral("<p>%1</p>").arg(h(g.criterios));
    cuerpo += QStringLiteral("<h2>SÉPTIMO.- DECISIÓN</h2><p>Por lo expuesto, ADMINISTRANDO JUSTICIA, EN NOMBRE DEL PUEBLO SOBERANO DEL ECUADOR, "
                             "Y POR AUTORIDAD DE LA CONSTITUCIÓN Y LAS LEYES DE LA REPÚBLICA: %1 Notifíquese.</p>")
                  .arg(h(r.decision));
    QStringList jueces;
    for (const QString &juez : r.jueces)
        jueces.append(h(juez));
    cuerpo += QStringLiteral("<p class=\"firma\">%1</p><p>%2<br>Secretaria</p>").arg(jueces.join(QStringLiteral("<br>")), h(r.secretaria));
    return pdf_de_prueba::escribir(QStringLiteral("Juicio %1").arg(c.numero), cuerpo);
}

QByteArray informe(const Causa &c)
{
    QString cuerpo = QStringLiteral("<h1>Informe de la causa %1</h1>").arg(h(c.numero));
    cuerpo += QStringLiteral("<p><b>%1</b> contra <b>%2</b><br>%3 · %4<br>Ingreso: %5</p>")
                  .arg(h(c.actor), h(c.demandado), h(c.materia->nombre), h(c.guion->tipoAccion),
                       CompendioDePrueba::fechaEnLetras(c.ingreso));
    if (!c.guion->objeto.isEmpty())
        cuerpo += QStringLiteral("<p>%1</p>").arg(h(CompendioDePrueba::rellenar(c.guion->objeto, c)));
    if (c.resoluciones.isEmpty())
        cuerpo += QStringLiteral("<p>El compendio aún no tiene resoluciones de esta causa.</p>");
    int vuelta = 0;
    for (const Resolucion &r : c.resoluciones) {
        if (r.vuelta != vuelta) {
            vuelta = r.vuelta;
            cuerpo += QStringLiteral("<h2>Vuelta %1</h2>").arg(vuelta);
        }
        cuerpo += QStringLiteral("<p><b>%1 · %2</b> (%3)<br>%4</p>")
                      .arg(h(r.etapa.left(1).toUpper() + r.etapa.mid(1)), h(r.tribunal->corto),
                           CompendioDePrueba::fechaEnLetras(r.fecha), h(r.decision));
    }
    cuerpo += QStringLiteral("<p><i>Criterio clave:</i> %1</p>").arg(h(c.guion->criterioClave));
    return pdf_de_prueba::escribir(QStringLiteral("Informe %1").arg(c.numero), cuerpo);
}

QString nombreDelInforme(const Causa &c)
{
    return QStringLiteral("Informe %1.pdf").arg(c.numero);
}

} // namespace documentos_del_compendio
