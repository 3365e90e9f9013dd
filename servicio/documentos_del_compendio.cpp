/*
 * Builds the PDFs of the case law: a ruling laid out in four numbered parts, and a case report
 * that groups the case's rulings by round. Both read a Causa with its Guion script and fill the
 * script's placeholders with CompendioDePrueba::rellenar. Both then hand a list of Apartado
 * sections to pdf_de_prueba::escribir. nombreDelInforme gives the file name under which the report
 * is offered.
 */
#include "servicio/documentos_del_compendio.h"

#include "servicio/escritura.h"
#include "servicio/json_del_compendio.h"
#include "servicio/pdf_de_prueba.h"

namespace documentos_del_compendio {

using namespace compendio_de_prueba;
using pdf_de_prueba::Apartado;

namespace {

// Prefixes each item with a bullet. An empty list stays empty, so a party with no arguments shows
// only its name line.
QStringList conVinetas(const QStringList &elementos)
{
    QStringList r;
    for (const QString &e : elementos)
        r.append(QStringLiteral("• ") + e);
    return r;
}

// Both builders write through this helper, which passes the number of sections built as the third
// argument.
QByteArray escribir(const QString &titulo, const QList<Apartado> &apartados)
{
    return pdf_de_prueba::escribir(titulo, apartados, int(apartados.size()));
}

} // namespace

QByteArray resolucion(const Causa &c, const Resolucion &r)
{
    // The script supplies the narrative parts, and the ruling supplies the court, date, grounds,
    // decision and signers.
    const Guion &g = *c.guion;
    // Script texts carry placeholders that rellenar fills from this case.
    auto rellenar = [&c](const QString &t) { return CompendioDePrueba::rellenar(t, c); };
    // The Constitutional Court is not part of the judicial branch, and draws its
    // jurisdiction from its own law.
    const bool deLaCorte = r.tribunal == &material_del_compendio::corteConstitucional();
    QList<Apartado> apartados;
    // This is the heading section: the branch line, the caption with number, parties and action,
    // then place and date, then VISTOS with the background. Parties go through conPunto, so a name
    // that already ends in a full stop, as "S.A." does, gets no second one.
    apartados.append({r.tribunal->nombre,
                      {deLaCorte ? QStringLiteral("REPÚBLICA DEL ECUADOR · CORTE CONSTITUCIONAL")
                                 : QStringLiteral("REPÚBLICA DEL ECUADOR · FUNCIÓN JUDICIAL"),
                       QStringLiteral("%1 No. %2. Actor: %3 Demandado: %4 Acción: %5.")
                           .arg(deLaCorte ? QStringLiteral("Caso") : QStringLiteral("Juicio"), c.numero,
                                escritura::conPunto(c.actor), escritura::conPunto(c.demandado), g.tipoAccion),
                       QStringLiteral("%1, %2, las 16h00.").arg(r.tribunal->canton, CompendioDePrueba::fechaEnLetras(r.fecha)),
                       QStringLiteral("VISTOS: ") + rellenar(g.antecedentes)}});
    // The competence paragraph cites the Court's own law for the Court and the judicial code for
    // any other court.
    QStringList primero {deLaCorte ? QStringLiteral("El Pleno de la Corte Constitucional es competente para conocer y resolver "
                                                    "la causa, de conformidad con la Constitución y la Ley Orgánica de Garantías "
                                                    "Jurisdiccionales y Control Constitucional.")
                                   : QStringLiteral("Este órgano es competente para conocer y resolver la causa, de conformidad "
                                                    "con la Constitución y el Código Orgánico de la Función Judicial."),
                         QStringLiteral("No se advierte omisión de solemnidad sustancial que acarree nulidad; se declara la "
                                        "validez de lo actuado.")};
    // The subject line is added only when the script states one.
    if (!g.objeto.isEmpty())
        primero.append(QStringLiteral("Lo que se discute: ") + rellenar(g.objeto));
    apartados.append({QStringLiteral("PRIMERO.- COMPETENCIA, VALIDEZ Y OBJETO"), primero});
    // An action that offers no evidence, as one before the Court on a final ruling, has
    // no word on it.
    const QStringList pruebas = g.pruebasActor + g.pruebasDemandado;
    // When neither side offers evidence, the heading drops "Y PRUEBA". The section then lists only
    // the actor, the actor's bullets, the defendant and the defendant's bullets.
    apartados.append({pruebas.isEmpty() ? QStringLiteral("SEGUNDO.- ARGUMENTOS DE LAS PARTES")
                                        : QStringLiteral("SEGUNDO.- ARGUMENTOS DE LAS PARTES Y PRUEBA"),
                      QStringList {c.actor + u':'} + conVinetas(g.argumentosActor) + QStringList {c.demandado + u':'}
                          + conVinetas(g.argumentosDemandado)
                          + (pruebas.isEmpty() ? QStringList() : QStringList {QStringLiteral("Prueba:")} + conVinetas(pruebas))});
    QStringList analisis;
    // The analysis comes in this order: the ruling's grounds, then each basis in the script with
    // its norm cited, then the script's criteria unchanged.
    for (const Causal &causal : r.causales)
        analisis.append(causal.titulo + QStringLiteral(". ") + causal.razon);
    for (const auto &p : g.fundamento)
        analisis.append(QStringLiteral("%1. %2 (%3)").arg(p.objeto, rellenar(p.texto), json_del_compendio::comoSeCita(p.norma)));
    analisis.append(g.criterios);
    apartados.append({QStringLiteral("TERCERO.- ANÁLISIS"), analisis});
    // The decision paragraph is followed by the judges, one per paragraph, and the secretary comes
    // last.
    apartados.append({QStringLiteral("CUARTO.- DECISIÓN"),
                      QStringList {QStringLiteral("Por lo expuesto, ADMINISTRANDO JUSTICIA, EN NOMBRE DEL PUEBLO SOBERANO DEL "
                                                  "ECUADOR, Y POR AUTORIDAD DE LA CONSTITUCIÓN Y LAS LEYES DE LA REPÚBLICA: ")
                                       + r.decision + QStringLiteral(" Notifíquese.")}
                          + r.jueces + QStringList {r.secretaria + QStringLiteral(", secretaria")}});
    // The title reads "Juicio <number> · <court's short name>", or "Caso …" for the Court.
    return escribir(QStringLiteral("%1 %2 · %3").arg(deLaCorte ? QStringLiteral("Caso") : QStringLiteral("Juicio"), c.numero, r.tribunal->corto),
                    apartados);
}

QByteArray informe(const Causa &c)
{
    // The summary gives the parties, then the subject matter, the action and the filing date in
    // words.
    QStringList resumen {QStringLiteral("%1 contra %2").arg(c.actor, c.demandado),
                         QStringLiteral("%1 · %2 · ingreso el %3").arg(c.materia->nombre, c.guion->tipoAccion,
                                                                       CompendioDePrueba::fechaEnLetras(c.ingreso))};
    if (!c.guion->objeto.isEmpty())
        resumen.append(CompendioDePrueba::rellenar(c.guion->objeto, c));
    // A case without rulings still gets a report, with a notice in its summary and no round
    // sections.
    if (c.resoluciones.isEmpty())
        resumen.append(QStringLiteral("El compendio aún no tiene resoluciones de esta causa."));
    resumen.append(QStringLiteral("Criterio clave: ") + c.guion->criterioClave);
    QList<Apartado> apartados {{QStringLiteral("Informe de la causa %1").arg(c.numero), resumen}};
    // Rulings are expected in order of round, starting at 1 with no gaps. A section opens only
    // when the list is shorter than vuelta + 1, and each ruling goes into the last section. For
    // example, rounds 1, 1, 2 give the summary, then "Vuelta 1" with two lines, then "Vuelta 2"
    // with one.
    for (const Resolucion &r : c.resoluciones) {
        if (apartados.size() < r.vuelta + 1)
            apartados.append({QStringLiteral("Vuelta %1").arg(r.vuelta), {}});
        // Only the stage's first letter is raised, so "apelación" becomes "Apelación".
        apartados.last().parrafos.append(QStringLiteral("%1 · %2 (%3): %4")
                                             .arg(r.etapa.left(1).toUpper() + r.etapa.mid(1), r.tribunal->corto,
                                                  CompendioDePrueba::fechaEnLetras(r.fecha), r.decision));
    }
    return escribir(QStringLiteral("Informe %1").arg(c.numero), apartados);
}

QString nombreDelInforme(const Causa &c)
{
    // The file name is the case number with the report prefix and a .pdf extension.
    return QStringLiteral("Informe %1.pdf").arg(c.numero);
}

} // namespace documentos_del_compendio
