#include "servicio/documentos_de_normativa.h"

#include "servicio/compendio_de_prueba.h"
#include "servicio/json_de_normativa.h"
#include "servicio/pdf_de_prueba.h"

namespace documentos_de_normativa {

using compendio_de_prueba::CompendioDePrueba;

namespace {

// Lay-out of the legal-text conventions, enough for a printed page: fences,
// quotes and table rows keep their lines; notes and captions are set apart.
QString html(const QString &texto)
{
    QString r;
    for (const QString &linea : texto.split(u'\n')) {
        const QString t = linea.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1String("```")) || t.startsWith(QLatin1String("|---")))
            continue;
        if (t.startsWith(u'|'))
            r += QStringLiteral("<p class=\"tabla\">%1</p>").arg(t.mid(1, t.size() - 2).replace(u'|', QStringLiteral(" · ")).toHtmlEscaped());
        else if (t.startsWith(QLatin1String("_(")))
            r += QStringLiteral("<p><i>%1</i></p>").arg(t.mid(1, t.size() - 2).toHtmlEscaped());
        else
            r += QStringLiteral("<p>%1</p>").arg(QString(t).remove(QStringLiteral("**")).toHtmlEscaped());
    }
    return r;
}

} // namespace

QByteArray norma(const normativa_de_prueba::Norma &n)
{
    // A whole code would be hundreds of pages: the demo prints its first units.
    constexpr int kUnidades = 80;
    QString cuerpo = QStringLiteral("<p class=\"centro\"><b>%1</b></p><h1 class=\"centro\">%2</h1>")
                         .arg(json_de_normativa::publicado(n.m->publicacion).toHtmlEscaped(), n.m->nombre.toHtmlEscaped());
    for (int i = 0; i < n.articulos.size() && i < kUnidades; ++i) {
        const normativa_de_prueba::Articulo &a = n.articulos[i];
        cuerpo += QStringLiteral("<h2>%1.- %2</h2>").arg(a.comoSeCita().toHtmlEscaped(), a.epigrafe.toHtmlEscaped());
        cuerpo += html(a.deHoy().texto);
    }
    if (n.articulos.size() > kUnidades)
        cuerpo += QStringLiteral("<p><i>(…)</i></p>");
    return pdf_de_prueba::escribir(n.m->nombre, cuerpo);
}

QByteArray consulta(const normativa_de_prueba::Consulta &c)
{
    QString cuerpo = QStringLiteral("<p class=\"centro\"><b>%1</b></p><h1 class=\"centro\">Oficio %2</h1>")
                         .arg(c.patron->entidad.toHtmlEscaped(), c.oficio.toHtmlEscaped());
    cuerpo += QStringLiteral("<p>Quito, %1</p><p><b>Consultante:</b> %2<br><b>Referencia:</b> %3</p>")
                  .arg(CompendioDePrueba::fechaEnLetras(c.fecha), c.consultante.toHtmlEscaped(), c.patron->referencia.toHtmlEscaped());
    cuerpo += QStringLiteral("<h2>ANTECEDENTES</h2><p>%1</p>").arg(c.antecedentes.toHtmlEscaped());
    cuerpo += QStringLiteral("<h2>CONSULTA</h2><p>%1</p>").arg(c.pregunta.toHtmlEscaped());
    cuerpo += QStringLiteral("<h2>BASE JURÍDICA</h2><p>%1</p>").arg(c.patron->baseJuridica.toHtmlEscaped());
    cuerpo += QStringLiteral("<h2>ABSOLUCIÓN</h2><p>%1</p>").arg(c.absolucion.toHtmlEscaped());
    return pdf_de_prueba::escribir(QStringLiteral("Oficio %1").arg(c.oficio), cuerpo);
}

} // namespace documentos_de_normativa
