/*
 * Builds the PDFs of the legislation: a norm with its first units, the letter that answers a tax
 * consultation, and a gazette issue gathered from every wording published in it. Each entry point
 * turns its source into a list of Apartado sections, each a heading over paragraphs, and passes
 * them to pdf_de_prueba::escribir through the local escribir. Legal texts go through parrafos
 * first, so their mark-up does not reach the page.
 */
#include "servicio/documentos_de_normativa.h"

#include "servicio/compendio_de_prueba.h"
#include "servicio/escritura.h"
#include "servicio/json_de_normativa.h"
#include "servicio/pdf_de_prueba.h"

namespace documentos_de_normativa {

using compendio_de_prueba::CompendioDePrueba;
using pdf_de_prueba::Apartado;

namespace {

// The paragraphs of a legal text as a printed page shows them: fences and table
// rules go, table rows become lines, captions and notes lose their marks.
QStringList parrafos(const QString &texto)
{
    QStringList r;
    for (const QString &linea : texto.split(u'\n')) {
        QString t = linea.trimmed();
        // Blank lines, code fences and table separator rules give no paragraph at all.
        if (t.isEmpty() || t.startsWith(QLatin1String("```")) || t.startsWith(QLatin1String("|---")))
            continue;
        // A table row "| a | b |" loses its outer bars, its cells are joined by " · " and its
        // spaces are collapsed, giving "a · b". A caption "_(Nota)_" loses its first and last
        // character, giving "(Nota)".
        if (t.startsWith(u'|'))
            t = t.mid(1, t.size() - 2).replace(u'|', QStringLiteral(" · ")).simplified();
        else if (t.startsWith(QLatin1String("_(")))
            t = t.mid(1, t.size() - 2);
        // Bold marks are removed from every kept line, table rows and captions included.
        r.append(t.remove(QStringLiteral("**")));
    }
    return r;
}

// Every builder in this file writes through this helper, which passes the number of sections built
// as the third argument.
QByteArray escribir(const QString &titulo, const QList<Apartado> &apartados)
{
    return pdf_de_prueba::escribir(titulo, apartados, int(apartados.size()));
}

} // namespace

QByteArray norma(const normativa_de_prueba::Norma &n)
{
    // A whole code would be hundreds of pages: the demo prints its first units.
    constexpr int kUnidades = 40;
    // The first section is the norm's name over its place of publication and its status.
    QList<Apartado> apartados {{n.m->nombre, {json_de_normativa::publicado(n.m->publicacion), n.m->estadoEs}}};
    // The loop stops at the 40th article or at the end, whichever comes first, so a norm with no
    // articles yields only the heading section.
    for (int i = 0; i < n.articulos.size() && i < kUnidades; ++i) {
        const normativa_de_prueba::Articulo &a = n.articulos[i];
        // Each unit is headed by how it is cited and its heading line, and only today's wording is
        // shown.
        apartados.append({a.comoSeCita() + QStringLiteral(".- ") + a.epigrafe, parrafos(a.deHoy().texto)});
    }
    return escribir(n.m->nombre, apartados);
}

QByteArray consulta(const normativa_de_prueba::Consulta &c)
{
    // There are five sections in a fixed order. The first is the letter's header with entity,
    // place and date, consultant and reference; then come background, question, legal basis and
    // answer, one paragraph each.
    const QList<Apartado> apartados {
        {QStringLiteral("Oficio %1").arg(c.oficio),
         {c.patron->entidad, QStringLiteral("Quito, %1").arg(CompendioDePrueba::fechaEnLetras(c.fecha)),
          QStringLiteral("Consultante: %1").arg(c.consultante), QStringLiteral("Referencia: %1").arg(c.patron->referencia)}},
        {QStringLiteral("ANTECEDENTES"), {c.antecedentes}},
        {QStringLiteral("CONSULTA"), {c.pregunta}},
        {QStringLiteral("BASE JURÍDICA"), {c.patron->baseJuridica}},
        {QStringLiteral("ABSOLUCIÓN"), {c.absolucion}},
    };
    return escribir(QStringLiteral("Oficio %1").arg(c.oficio), apartados);
}

std::optional<QByteArray> registro(const QString &numero, const QString &fecha)
{
    // The date must be in ISO form, such as 2021-03-05; any other form gives an invalid QDate.
    const QDate dia = QDate::fromString(fecha, Qt::ISODate);
    std::optional<normativa_de_prueba::Publicacion> publicacion;
    QList<Apartado> apartados;
    // Scans every wording of every article of every norm. Each wording whose gazette number and
    // date both match adds one section, in norm order and then article order.
    for (const normativa_de_prueba::Norma &n : normativa_de_prueba::NormativaDePrueba::unica().normas())
        for (const normativa_de_prueba::Articulo &a : n.articulos)
            for (const normativa_de_prueba::Redaccion &r : a.redacciones)
                if (r.publicacion.registro == numero && r.publicacion.fecha == dia) {
                    // Any match can title the issue; the last one found is kept.
                    publicacion = r.publicacion;
                    // A wording without text still gets its section, with a notice in place of its
                    // paragraphs.
                    const QStringList texto = r.texto.isEmpty() ? QStringList {QStringLiteral("(Texto no digitalizado.)")}
                                                                : parrafos(r.texto);
                    apartados.append({a.comoSeCita() + u' ' + escritura::de(n.m->nombre), texto});
                }
    // When no wording matched, the issue is unknown and no PDF is made.
    if (!publicacion)
        return std::nullopt;
    const QString titulo = json_de_normativa::publicado(*publicacion);
    // The issue's title and the gazette's masthead go ahead of the wordings found.
    apartados.prepend({titulo, {QStringLiteral("Órgano del Gobierno del Ecuador")}});
    return escribir(titulo, apartados);
}

} // namespace documentos_de_normativa
