/*
 * Turns the compendium's test cases, their rulings and their subjects into the JSON objects the
 * service sends back. causa writes a whole case: one object per ruling from resolucion, which
 * embeds the reading built by lectura, plus a chronology, warnings and, for a case without
 * rulings, the docket from expediente. fila writes a search row and can mark which rulings a
 * search hit, ficha writes a short ruling card, and categorias counts each category's cases
 * through busqueda_de_causas. Values that vary between rulings, such as missing PDFs, untaken
 * evidence and separate votes, come from the ruling's id, so the same data always produces the
 * same reply.
 */
#include "servicio/json_del_compendio.h"

#include "servicio/busqueda_de_causas.h"
#include "servicio/escritura.h"

#include <QDateTime>

namespace json_del_compendio {

using namespace compendio_de_prueba;
using material_del_compendio::NormaCitada;

namespace {

// An empty string becomes JSON null rather than "", so optional fields such as Entidad or
// Recurrente read as absent when the data has no value.
ValorJson textoONulo(const QString &t)
{
    return t.isEmpty() ? ValorJson() : ValorJson(t);
}

// An invalid QDate becomes null. A default-constructed date is invalid, which is how FechaPrimera
// comes out null for a case with no rulings. A valid date is written as ISO, for example
// "2021-05-20".
ValorJson fecha(const QDate &d)
{
    return d.isValid() ? ValorJson(d.toString(Qt::ISODate)) : ValorJson();
}

// Rulings are signed in the afternoon; the service writes date and time without a zone.
ValorJson fechaYHora(const QDate &d)
{
    // Every ruling gets the same clock time, so 2021-05-20 is written as "2021-05-20T16:00:00".
    return ValorJson(QDateTime(d, QTime(16, 0)).toString(Qt::ISODate));
}

// Copies the strings in order; an empty list gives an empty JSON array, never null.
QList<ValorJson> textos(const QStringList &l)
{
    QList<ValorJson> r;
    for (const QString &t : l)
        r.append(t);
    return r;
}

// Lowercases only the first character so the text can follow a comma inside a sentence: "Acepta la
// demanda" becomes "acepta la demanda". An empty string is returned as it is.
QString conMinuscula(const QString &t)
{
    return t.isEmpty() ? t : t.left(1).toLower() + t.mid(1);
}

// Turns an appellant code into the words used inside sentences: "sri" becomes "el Servicio de
// Rentas Internas". Any other code, including an empty one, is returned unchanged and appears
// verbatim in the text.
QString quienRecurrio(const QString &recurrente)
{
    if (recurrente == u"actor")
        return QStringLiteral("la parte actora");
    if (recurrente == u"demandado")
        return QStringLiteral("la parte demandada");
    if (recurrente == u"contribuyente")
        return QStringLiteral("el contribuyente");
    if (recurrente == u"sri")
        return QStringLiteral("el Servicio de Rentas Internas");
    if (recurrente == u"gad")
        return QStringLiteral("el gobierno municipal");
    return recurrente;
}

// A cited norm as an object. Articulo is null when the whole body is cited, and AFecha is the
// ruling's date, so the client can open the wording in force on that day.
ValorJson norma(const NormaCitada &n, const QDate &alDia)
{
    return ObjetoJson {{"Etiqueta", comoSeCita(n)}, {"Cuerpo", n.cuerpo}, {"Articulo", textoONulo(n.articulo)},
                       {"Slug", n.slug}, {"AFecha", alDia.toString(Qt::ISODate)}};
}

// A text followed by the linked citation of the norm it rests on.
QList<ValorJson> tramos(const QString &texto, const NormaCitada &n, const QDate &alDia)
{
    // The first chunk ends in a space so that chunks joined together read "texto (cita)". Only the
    // second chunk carries Slug, Articulo and AFecha, so only the citation becomes a link.
    return {ObjetoJson {{"Texto", texto + u' '}},
            ObjetoJson {{"Texto", u'(' + comoSeCita(n) + u')'}, {"Slug", n.slug}, {"Articulo", textoONulo(n.articulo)},
                        {"AFecha", alDia.toString(Qt::ISODate)}}};
}

// Builds one entry per piece of evidence with the same stated reason for each. Whether the
// evidence was taken depends on its position and the seed.
QList<ValorJson> pruebas(const QStringList &lista, const QString &motivo, int semilla)
{
    QList<ValorJson> r;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // Evidence is marked as not taken when (semilla + i) % 5 == 4. With semilla 7, position i
        // = 2 gives 9 % 5 = 4, so it is "No". lectura passes id and id + 2, so the plaintiff's and
        // defendant's lists mark different positions.
        const bool practicada = (semilla + i) % 5 != 4;
        r.append(ObjetoJson {{"Prueba", lista[i]}, {"Motivo", motivo},
                             {"Practicada", practicada ? QStringLiteral("Sí, en la audiencia")
                                                       : QStringLiteral("No: se anunció fuera de término")}});
    }
    return r;
}

QString ordinal(int n)
{
    // The index is capped at 7, so the ninth and every later recital are all labelled "OCTAVO".
    // For example, n = 10 gives "OCTAVO".
    static const char *const ordinales[] = {"PRIMERO", "SEGUNDO", "TERCERO", "CUARTO", "QUINTO", "SEXTO", "SÉPTIMO", "OCTAVO"};
    return QString::fromUtf8(ordinales[std::min(n, 7)]);
}

// A row shows its category by name.
QString nombreDeCategoria(const Materia &m, const QString &codigo)
{
    // Linear search through the subject's categories. When the code matches none of them, the code
    // itself is shown instead of a label.
    for (const auto &c : m.categorias)
        if (c.valor == codigo)
            return c.etiqueta;
    return codigo;
}

QString etiquetaDe(const Materia &m, const QString &codigo)
{
    // Same fallback as above, over the subject's outcomes: an outcome code with no entry is
    // returned raw.
    for (const auto &r : m.resultados)
        if (r.codigo == codigo)
            return r.etiqueta;
    return codigo;
}

// An outcome as the service records it. A claim's and an appeal's are the subject's
// codes, which the client words with the subject's labels; a cassation's is recorded
// in its words, which the client shows as they come; a constitutional decision is
// words already.
QString comoSeRegistra(const Materia &m, const QString &etapa, const QString &codigo)
{
    // Only a cassation's code is turned into its label; for "apelación", "instancia" or
    // "constitucional" the code passes through unchanged.
    return etapa == u"casación" ? etiquetaDe(m, codigo) : codigo;
}

ValorJson parte(const Parte &p)
{
    // EsRecurrente is written only when the optional holds a value, so the key is absent rather
    // than null. The four text fields that follow become null when empty.
    ObjetoJson o {{"Nombres", p.nombres}, {"EsActor", p.esActor}};
    if (p.esRecurrente)
        o.poner("EsRecurrente", *p.esRecurrente);
    o.poner("TipoLitigante", textoONulo(p.tipoLitigante));
    o.poner("RepresentadoPor", textoONulo(p.representadoPor));
    o.poner("EnCalidadDe", textoONulo(p.enCalidadDe));
    o.poner("Origen", textoONulo(p.origen));
    return o;
}

QList<ValorJson> partes(const QList<Parte> &lista)
{
    QList<ValorJson> r;
    for (const Parte &p : lista)
        r.append(parte(p));
    return r;
}

QString nombreDeLaEtapa(const Resolucion &r)
{
    // The stage name used by the chronology and the docket. In cassation, the ruling type decides
    // between an inadmission order and a judgment. Any stage other than the three named ones,
    // "instancia" included, gets the first-instance name.
    if (r.etapa == u"apelación")
        return QStringLiteral("Sentencia de apelación");
    if (r.etapa == u"casación")
        return r.tipo == u"Auto de inadmisión" ? QStringLiteral("Auto de inadmisión del recurso de casación")
                                                : QStringLiteral("Sentencia de casación");
    if (r.etapa == u"constitucional")
        return QStringLiteral("Sentencia de la Corte Constitucional");
    return QStringLiteral("Sentencia de primera instancia");
}

// The court's decision as a ruling's record and its case's row name it: the
// Constitutional Court's in its own words ("Desestima la acción"), which the reading's
// resolution then spells out; any other court's, its resolution.
const QString &decisionDeLaCorte(const Resolucion &r)
{
    // Returns a reference to a member of r, so the result is valid only while r is alive. Callers
    // copy it into JSON straight away.
    return r.etapa == u"constitucional" ? r.codigo : r.decision;
}

// Whether the case is one the Constitutional Court heard from its start: an action
// against a final ruling, or against a norm.
bool anteLaCorte(const Causa &c)
{
    // Compares addresses, not contents. It is true only when the case's first court is the very
    // object that corteConstitucional() returns.
    return c.primera == &material_del_compendio::corteConstitucional();
}

// The action a constitutional ruling of the case decides, in lower case: the case's own
// when the Court heard it from its start; else the extraordinary protection action that
// brought the ordinary case before it.
QString accionAnteLaCorte(const Causa &c)
{
    // c.guion must not be null. The case's own action type is lowercased so it reads inside a
    // sentence.
    return anteLaCorte(c) ? conMinuscula(c.guion->tipoAccion) : QStringLiteral("acción extraordinaria de protección");
}

// Where a ruling's proceedings ran: the court and its canton.
QString canton(const Resolucion &r)
{
    // r.tribunal must not be null; both resolucion and its institution fields read through it.
    return r.tribunal->canton;
}

} // namespace

// With no article, the citation is the body's name alone. With article "256", it is "Art. 256 "
// followed by whatever escritura::de writes for the body.
QString comoSeCita(const NormaCitada &n)
{
    return n.articulo.isEmpty() ? n.cuerpo : QStringLiteral("Art. %1 %2").arg(n.articulo, escritura::de(n.cuerpo));
}

// A scanned ruling whose id is a multiple of 4 has no PDF. A scanned ruling with id 8 has none,
// while a scanned 9 or an unscanned 8 has one. resolucion writes DocumentoUrl only when this
// holds.
bool tieneDocumento(const Resolucion &r)
{
    // Some scanned rulings were never published as PDF.
    return !(r.escaneo && r.id % 4 == 0);
}

bool documentoEnRevision(const Resolucion &r)
{
    // Only a ruling that has a document can be under review. Id 58 qualifies when it has a PDF; id
    // 116, a multiple of both 29 and 4, is under review only if it was not scanned.
    return tieneDocumento(r) && r.id % 29 == 0;
}

QString documentoDe(const Resolucion &r)
{
    // A relative path built from the id alone, for example "documentos/resoluciones/1203.pdf". It
    // does not check tieneDocumento; callers do.
    return QStringLiteral("documentos/resoluciones/%1.pdf").arg(r.id);
}

ValorJson rotulos(const Materia &m)
{
    // The subject's own labels go first, under their own keys, followed by Oculta and Resultados.
    // Each outcome keeps its code, sense and label, so the client can word the codes that
    // comoSeRegistra leaves raw.
    ObjetoJson o;
    for (const auto &[clave, valor] : m.rotulos)
        o.poner(clave, valor);
    o.poner("Oculta", textos(m.oculta));
    QList<ValorJson> resultados;
    for (const auto &r : m.resultados)
        resultados.append(ObjetoJson {{"Codigo", r.codigo}, {"Sentido", r.sentido}, {"Etiqueta", r.etiqueta}});
    o.poner("Resultados", resultados);
    return o;
}

ValorJson lectura(const Causa &c, const Resolucion &r)
{
    // c.guion must not be null. Every script text below goes through rellenar with this case
    // before it is written.
    const Guion &g = *c.guion;
    // Every citation in the reading links to the wording in force on the ruling's date.
    const QDate alDia = r.fecha;
    auto rellenar = [&c](const QString &t) { return CompendioDePrueba::rellenar(t, c); };

    QString sintesis;
    // The summary sentence depends on the stage. A constitutional ruling whose code equals the
    // "desestima" constant gets a sentence without the decision; any other constitutional ruling
    // quotes it. An unknown stage falls into the first-instance wording.
    if (r.etapa == u"apelación")
        sintesis = QStringLiteral("En la apelación de %1, %2").arg(quienRecurrio(r.recurrente), conMinuscula(r.decision));
    else if (r.etapa == u"casación")
        sintesis = QStringLiteral("En casación, %1").arg(conMinuscula(r.decision));
    else if (r.etapa == u"constitucional")
        sintesis = r.codigo == material_del_compendio::decisionDeLaCorte::desestima
            ? QStringLiteral("La Corte Constitucional desestimó la %1.").arg(accionAnteLaCorte(c))
            : QStringLiteral("La Corte Constitucional resolvió la %1: %2").arg(accionAnteLaCorte(c), conMinuscula(r.decision));
    else
        sintesis = QStringLiteral("En primera instancia, %1").arg(conMinuscula(r.decision));

    ObjetoJson o {{"Sintesis", sintesis}, {"Antecedentes", rellenar(g.antecedentes)}};
    // Objeto and ObjetoTramos appear only when the script has an object, and the chunks cite the
    // decisive norm.
    if (!g.objeto.isEmpty()) {
        o.poner("Objeto", rellenar(g.objeto));
        o.poner("ObjetoTramos", tramos(rellenar(g.objeto), g.normaDecisiva, alDia));
    }
    // Builds one side's arguments: its points, plus its norms dated alDia.
    auto argumentos = [&](const QStringList &puntos, const QList<NormaCitada> &normas) {
        QList<ValorJson> n;
        for (const NormaCitada &x : normas)
            n.append(norma(x, alDia));
        return ObjetoJson {{"Puntos", textos(puntos)}, {"Normativa", n}};
    };
    o.poner("Argumentos", ObjetoJson {{"Actor", argumentos(g.argumentosActor, g.normasActor)},
                                      {"Demandado", argumentos(g.argumentosDemandado, g.normasDemandado)}});
    // sinContenido lists the parts of the reading that are missing. "lectura.pruebas" removes the
    // key entirely instead of writing an empty list, so the client can tell missing from empty.
    if (!r.sinContenido.contains(u"lectura.pruebas"))
        o.poner("Pruebas", ObjetoJson {{"Actor", pruebas(g.pruebasActor, QStringLiteral("Ofrecida para acreditar los hechos de la demanda."), int(r.id))},
                                       {"Demandado", pruebas(g.pruebasDemandado, QStringLiteral("Ofrecida para sostener las excepciones."), int(r.id) + 2)}});
    o.poner("Criterios", g.criterios);
    // A ruling that cites no precedent says so with an empty list.
    QList<ValorJson> citas;
    // Every precedent gets the same fixed reason.
    for (const QString &cita : g.jurisprudencia)
        citas.append(ObjetoJson {{"Cita", cita}, {"Motivo", QStringLiteral("Citada como precedente del criterio aplicado.")}});
    o.poner("Jurisprudencia", citas);

    QList<ValorJson> fundamento;
    // A single counter numbers the recitals across all three sources below. For an appeal with two
    // grounds, the fixed appeal point is PRIMERO, the grounds are SEGUNDO and TERCERO, and the
    // script's points continue from CUARTO.
    int n = 0;
    // Each point repeats its text three ways: plain, as chunks with the norm's link, and quoted
    // between « » as its literal wording.
    auto punto = [&](const QString &objeto, const QString &texto, const NormaCitada &norma) {
        fundamento.append(ObjetoJson {{"Objeto", objeto}, {"Texto", texto}, {"Tramos", tramos(texto, norma, alDia)},
                                      {"Literal", QStringLiteral("«%1»").arg(texto)},
                                      {"Ubicacion", QStringLiteral("Considerando %1").arg(ordinal(n++))}});
    };
    // An appeal always opens with a fixed point that names the appellant and cites article 256 of
    // the procedure code.
    if (r.etapa == u"apelación")
        punto(QStringLiteral("Recurso de apelación"),
              QStringLiteral("La Sala revisa la sentencia subida en grado dentro de los puntos que %1 fundamentó en la audiencia.").arg(quienRecurrio(r.recurrente)),
              {QStringLiteral("Código Orgánico General de Procesos"), QStringLiteral("codigo-organico-general-de-procesos"), QStringLiteral("256")});
    // Each ground analysed adds a point citing article 268 of the same code, written before the
    // script's own points.
    for (const Causal &causal : r.causales)
        punto(causal.rotulo, causal.razon,
              {QStringLiteral("Código Orgánico General de Procesos"), QStringLiteral("codigo-organico-general-de-procesos"), QStringLiteral("268")});
    for (const auto &p : g.fundamento)
        punto(p.objeto, rellenar(p.texto), p.norma);
    o.poner("Fundamento", fundamento);
    o.poner("Resolucion", r.decision);
    o.poner("CriterioClave", g.criterioClave);
    // Like Pruebas, NormaDecisiva is left out entirely when it is flagged as missing.
    if (!r.sinContenido.contains(u"lectura.normaDecisiva"))
        o.poner("NormaDecisiva", norma(g.normaDecisiva, alDia));
    QList<ValorJson> votos;
    // votoSeparado holds the dissenting judge's name. The dissent's wording depends on whether the
    // outcome code starts with "niega".
    if (r.votoSeparado) {
        const QString literal = QStringLiteral("Me aparto de la mayoría: la prueba no alcanza para %1.")
                                    .arg(r.codigo.startsWith(u"niega") ? QStringLiteral("negar lo pedido")
                                                                       : QStringLiteral("conceder lo pedido"));
        // A third of the votes agree with the outcome on other grounds; another third
        // are one vote signed by two judges, which the service writes in two entries.
        if (r.id % 3 == 0) {
            votos.append(ObjetoJson {{"Voto", 1}, {"Tipo", QStringLiteral("concurrente")}, {"Juez", *r.votoSeparado},
                                     {"Literal", QStringLiteral("Coincido con la decisión, pero por razones distintas de las de la mayoría.")}});
        } else {
            votos.append(ObjetoJson {{"Voto", 1}, {"Tipo", QStringLiteral("salvado")}, {"Juez", *r.votoSeparado}, {"Literal", literal}});
            for (const QString &juez : r.jueces)
                if (r.id % 3 == 1 && juez != r.ponente && juez != *r.votoSeparado) {
                    votos.append(ObjetoJson {{"Voto", 1}, {"Tipo", QStringLiteral("salvado")}, {"Juez", juez}, {"Literal", literal}});
                    break;
                }
        }
    }
    // With no separate vote, the list is empty rather than absent.
    o.poner("VotosSeparados", votos);
    // The panel as one line, for example "A, B, C", in the order of r.jueces.
    o.poner("Conformacion", r.jueces.join(QStringLiteral(", ")));
    return o;
}

// A ruling as the case page shows it. It uses the case's subject and script, so both c.materia and
// c.guion must not be null.
ValorJson resolucion(const Causa &c, const Resolucion &r)
{
    const Materia &m = *c.materia;
    const Guion &g = *c.guion;
    // The year of the case, as its number writes it.
    ObjetoJson o {{"IdActuacion", r.id}, {"Etapa", r.etapa}, {"Fecha", fechaYHora(r.fecha)}, {"Anio", c.anio()},
                  {"Tribunal", r.tribunal->corto}, {"Tipo", r.tipo}, {"DecisionDeLaCorte", decisionDeLaCorte(r)},
                  {"Escaneo", r.escaneo ? QStringLiteral("sí") : QStringLiteral("no")}};
    // An action against a norm comes from no case.
    if (r.etapa == u"constitucional" && !(anteLaCorte(c) && c.origen.isEmpty())) {
        // Proceso holds the script's action type when the case has no origin, and "Proceso
        // ordinario" otherwise. Lugar is the canton of the case's first court.
        const QString origen = c.juicioDeOrigen();
        o.poner("JuicioDeOrigen", ObjetoJson {{"Numero", origen}, {"Lugar", c.primera->canton},
                                              {"Proceso", c.origen.isEmpty() ? g.tipoAccion : QStringLiteral("Proceso ordinario")},
                                              {"IdJuicio", origen}});
    }
    // Lists what the reading leaves out, under the same keys that lectura checks.
    o.poner("LecturaDelAgente", ObjetoJson {{"SinContenido", textos(r.sinContenido)}});
    o.poner("TribunalDetalle", r.tribunal->nombre);
    o.poner("Ponente", r.ponente);
    o.poner("Jueces", textos(r.jueces));
    o.poner("Secretaria", r.secretaria);
    o.poner("JuezSustanciador", textoONulo(r.juezSustanciador));
    // Entidad and Institucion carry the same value. The two canton fields are filled only when
    // there is an entity, and are null otherwise.
    o.poner("Entidad", textoONulo(c.entidad));
    o.poner("Institucion", textoONulo(c.entidad));
    o.poner("InstitucionCanton", c.entidad.isEmpty() ? ValorJson() : ValorJson(r.tribunal->cantonCodigo));
    o.poner("InstitucionCantonNombre", c.entidad.isEmpty() ? ValorJson() : ValorJson(canton(r)));
    // The first tax, or null when there is none; Impuestos holds the whole list.
    o.poner("Impuesto", g.impuestos.isEmpty() ? ValorJson() : ValorJson(g.impuestos.first()));
    o.poner("Impuestos", textos(g.impuestos));
    // The category is written by its label, in a one-element list.
    o.poner("Categorias", textos({nombreDeCategoria(m, g.categoria)}));
    o.poner("Rotulos", rotulos(m));
    o.poner("Materia", m.nombre);
    o.poner("TerritorioNombre", canton(r));
    // An amount of zero or less leaves out both Cuantia and CuantiaValor, instead of writing them
    // as null.
    if (c.monto > 0) {
        o.poner("Cuantia", QStringLiteral("USD ") + CompendioDePrueba::dinero(c.monto));
        o.poner("CuantiaValor", c.monto);
    }
    o.poner("Accion", g.tipoAccion);
    if (!r.sinContenido.contains(u"actosImpugnados")) {
        QStringList actos;
        for (const QString &acto : g.actosImpugnados)
            actos.append(CompendioDePrueba::rellenar(acto, c));
        o.poner("ActosImpugnados", textos(actos));
    }
    o.poner("Partes", partes(r.partes));
    // ResultadoDelRecurso and ResultadoDeLaDemanda complement each other: a first-instance ruling
    // fills only the second, and every other stage fills only the first.
    o.poner("ResultadoDelRecurso", r.etapa == u"instancia" ? ValorJson() : ValorJson(comoSeRegistra(m, r.etapa, r.codigo)));
    o.poner("Recurrente", textoONulo(r.recurrente));
    o.poner("CausalesInvocadas", textos(r.causalesInvocadas));
    QList<ValorJson> causales;
    for (const Causal &x : r.causales)
        causales.append(ObjetoJson {{"Causal", x.causal}, {"Veredicto", x.veredicto}, {"Razon", x.razon},
                                    {"Rotulo", x.rotulo}, {"Titulo", x.titulo}, {"VeredictoRotulo", x.veredictoRotulo}});
    o.poner("CausalesAnalizadas", causales);
    o.poner("ResultadoDeLaDemanda", r.etapa == u"instancia" ? ValorJson(r.codigo) : ValorJson());
    o.poner("Lectura", lectura(c, r));
    // A ruling without a PDF has no DocumentoUrl key at all.
    if (tieneDocumento(r))
        o.poner("DocumentoUrl", documentoDe(r));
    o.poner("Vuelta", r.vuelta);
    // Written only for a judgment that was overturned in cassation. The sentence depends on
    // declaraNulidad, and Actuacion is always null.
    if (r.casadaEl)
        o.poner("CasadaPor", ObjetoJson {{"Fecha", fecha(*r.casadaEl)}, {"DeclaraNulidad", r.declaraNulidad},
                                         {"Es", r.declaraNulidad ? QStringLiteral("La Corte Nacional casó esta sentencia y declaró la nulidad de lo actuado.")
                                                                 : QStringLiteral("La Corte Nacional casó esta sentencia y ordenó dictar otra.")},
                                         {"Actuacion", ValorJson()}});
    return o;
}

ValorJson causa(const Causa &c)
{
    const Materia &m = *c.materia;
    QList<ValorJson> resoluciones;
    for (const Resolucion &r : c.resoluciones)
        resoluciones.append(resolucion(c, r));

    QList<ValorJson> cronologia;
    // EsResolucion is true exactly when an id was given; otherwise IdActuacion is null.
    auto hito = [&cronologia](const QDate &f, const QString &que, std::optional<qint64> id = std::nullopt) {
        cronologia.append(ObjetoJson {{"Fecha", fecha(f)}, {"Que", que}, {"IdActuacion", id}, {"EsResolucion", id.has_value()}});
    };
    hito(c.ingreso, anteLaCorte(c) ? QStringLiteral("Ingreso de la acción en la Corte Constitucional") : QStringLiteral("Ingreso de la demanda"));
    // The admission milestone, 21 days after filing, is written only when the case has rulings.
    if (!c.resoluciones.isEmpty())
        hito(c.ingreso.addDays(21), anteLaCorte(c) ? QStringLiteral("La Sala de Admisión admite a trámite la acción")
                                                   : QStringLiteral("Calificación de la demanda y citación"));
    // A first-instance ruling adds a hearing 12 days before it. An appeal or cassation ruling adds
    // the grant of the appeal 40 days before: a cassation ruling dated 2021-05-20 adds a grant on
    // 2021-04-10. A constitutional ruling adds nothing before itself.
    for (const Resolucion &r : c.resoluciones) {
        if (r.etapa == u"instancia")
            hito(r.fecha.addDays(-12), QStringLiteral("Audiencia de juicio"));
        else if (r.etapa != u"constitucional")
            hito(r.fecha.addDays(-40), r.etapa == u"apelación" ? QStringLiteral("Se concede el recurso de apelación")
                                                                : QStringLiteral("Se concede el recurso de casación"));
        hito(r.fecha, nombreDeLaEtapa(r), r.id);
    }
    // Movements are appended after the rulings, so the chronology keeps this insertion order, not
    // date order.
    for (const Movimiento &mov : c.movimientos)
        hito(mov.fecha, mov.detalle);

    QStringList avisos;
    if (std::any_of(c.resoluciones.cbegin(), c.resoluciones.cend(), [](const Resolucion &r) { return r.escaneo; }))
        avisos.append(QStringLiteral("Algunas resoluciones de esta causa provienen de escaneos: su lectura puede contener errores."));
    if (c.archivada)
        avisos.append(QStringLiteral("La causa está archivada."));
    if (!c.revisada)
        avisos.append(QStringLiteral("El equipo del compendio aún no revisó esta causa."));

    // vueltas is at least 1 even with no rulings. primera stays invalid when there are no rulings,
    // which makes FechaPrimera null.
    int vueltas = 1;
    QDate primera;
    for (const Resolucion &r : c.resoluciones) {
        vueltas = std::max(vueltas, r.vuelta);
        if (!primera.isValid() || r.fecha < primera)
            primera = r.fecha;
    }

    ObjetoJson o {{"Causa", c.numero},
                  {"Caratula", ObjetoJson {{"Actor", c.actor}, {"Demandado", c.demandado}}},
                  {"Tribunal", c.primera->nombre},
                  {"TribunalCorto", c.primera->corto},
                  {"Categorias", textos({nombreDeCategoria(m, c.guion->categoria)})},
                  {"EstadoDeCasacion", textoONulo(c.estadoDeCasacion)},
                  {"Archivada", c.archivada},
                  {"ResultadoDelRecurso", textoONulo(comoSeRegistra(m, QStringLiteral("casación"), c.resultadoDelRecurso))},
                  {"ResultadoDeLaDemanda", textoONulo(c.resultadoDeLaDemanda)},
                  {"ResultadoDeLaApelacion", textoONulo(c.resultadoDeLaApelacion)},
                  {"Rotulos", rotulos(m)},
                  {"FechaPrimera", fecha(primera)},
                  {"Resoluciones", resoluciones},
                  {"Cronologia", cronologia},
                  {"Avisos", textos(avisos)},
                  {"TipoAccion", c.guion->tipoAccion},
                  {"Materia", m.nombre},
                  {"Entidad", textoONulo(c.entidad)},
                  {"SinResoluciones", c.sinResoluciones},
                  {"ResumenDeLaCausa", CompendioDePrueba::rellenar(c.guion->objeto.isEmpty() ? c.guion->antecedentes : c.guion->objeto, c)},
                  {"Vueltas", vueltas}};
    // A case without rulings also carries its docket, with no count of new proceedings passed in.
    if (c.sinResoluciones) {
        o.poner("SinResolucionesEs", QStringLiteral("El compendio aún no tiene resoluciones de esta causa; se muestra su expediente."));
        o.poner("Expediente", expediente(c));
    }
    return o;
}

// coincidencia may be null, for a row that no search produced. In that case Afinidad and
// PorQueAparece are null and every CasoElTexto is false.
ValorJson fila(const Causa &c, const Coincidencia *coincidencia)
{
    const Materia &m = *c.materia;
    QList<ValorJson> porEtapa, resoluciones;
    QStringList etapas;
    for (const Resolucion &r : c.resoluciones) {
        porEtapa.append(ObjetoJson {{"Etapa", r.etapa}, {"Vuelta", r.vuelta}, {"Resultado", comoSeRegistra(m, r.etapa, r.codigo)},
                                    {"Codigo", r.codigo}, {"IdActuacion", r.id}});
        const bool caso = coincidencia && coincidencia->resoluciones.contains(r.id);
        resoluciones.append(ObjetoJson {{"Etapa", r.etapa}, {"Vuelta", r.vuelta}, {"Fecha", fechaYHora(r.fecha)},
                                        {"CasoElTexto", caso}, {"DecisionDeLaCorte", decisionDeLaCorte(r)}});
        // Stages are listed once each, in the order they first appear.
        if (!etapas.contains(r.etapa))
            etapas.append(r.etapa);
    }
    bool esNumero = false;
    // IdMateria is a number when the subject's code parses as an integer, so "3" gives 3;
    // otherwise it is the code as a string.
    const int idMateria = m.codigo.toInt(&esNumero);
    return ObjetoJson {{"ResultadosPorEtapa", porEtapa},
                       {"IdMateria", esNumero ? ValorJson(idMateria) : ValorJson(m.codigo)},
                       {"Causa", c.numero},
                       {"TipoAccion", c.guion->tipoAccion},
                       {"Materia", m.nombre},
                       {"Tribunal", c.primera->nombre},
                       {"TribunalCorto", c.primera->corto},
                       {"Entidad", textoONulo(c.entidad)},
                       {"Categorias", textos({nombreDeCategoria(m, c.guion->categoria)})},
                       {"Afinidad", coincidencia ? ValorJson(coincidencia->afinidad) : ValorJson()},
                       {"Actor", c.actor},
                       {"Demandado", c.demandado},
                       {"EstadoDeCasacion", textoONulo(c.estadoDeCasacion)},
                       {"Archivada", c.archivada},
                       {"ResultadoDelRecurso", textoONulo(comoSeRegistra(m, QStringLiteral("casación"), c.resultadoDelRecurso))},
                       {"ResultadoDeLaDemanda", textoONulo(c.resultadoDeLaDemanda)},
                       {"CuantiaValor", c.monto > 0 ? ValorJson(c.monto) : ValorJson()},
                       {"FechaUltima", fechaYHora(c.fechaUltima())},
                       {"PorQueAparece", coincidencia ? textoONulo(coincidencia->porQueAparece) : ValorJson()},
                       {"Etapas", textos(etapas)},
                       {"Resoluciones", resoluciones}};
}

ValorJson ficha(const Causa &c, const Resolucion &r)
{
    // A constitutional ruling's sense is its own words; any other ruling's code is turned into its
    // label through the subject.
    return ObjetoJson {{"Causa", c.numero},
                       {"Sentido", r.etapa == u"constitucional" ? r.codigo : etiquetaDe(*c.materia, r.codigo)},
                       {"Fecha", r.fecha.toString(Qt::ISODate)},
                       {"Entidad", textoONulo(c.entidad)},
                       {"Institucion", textoONulo(c.entidad)},
                       {"Partes", partes(r.partes)}};
}

// nuevas is added both to the current court's count and to the total count of proceedings.
ValorJson expediente(const Causa &c, int nuevas)
{
    auto judicatura = [](const Judicatura &j) { return ObjetoJson {{"Id", j.codigo}, {"Nombre", j.nombre}}; };
    QList<ValorJson> movimientos, recorrido, sorteos;
    // Every movement is dated as detected one day after it happened, and marked as part of the
    // first load.
    for (const Movimiento &mov : c.movimientos)
        movimientos.append(ObjetoJson {{"Id", mov.id}, {"Fecha", fecha(mov.fecha)}, {"DetectadaEl", fecha(mov.fecha.addDays(1))},
                                       {"Tipo", mov.tipo}, {"Detalle", mov.detalle}, {"TieneDocumento", mov.tieneDocumento},
                                       {"DeLaPrimeraCarga", true},
                                       {"ConstanciaEs", QStringLiteral("Tomado del sistema de trámite judicial.")}});
    // A case with rulings went through one court per stage; each proceeding is counted
    // in the court it took place in, the news in the court that has the case now.
    const Judicatura *actual = c.primera;
    QDate desde = c.ingreso;
    int actuaciones = int(c.movimientos.size());
    // Rulings follow the movements. Example: with 3 movements and a first ruling in the first
    // court, that court counts 4. A second ruling in another court closes the first court's
    // stretch with 4 and opens a new stretch with 1.
    for (const Resolucion &r : c.resoluciones) {
        movimientos.append(ObjetoJson {{"Id", r.id}, {"Fecha", fecha(r.fecha)}, {"DetectadaEl", fecha(r.fecha.addDays(1))},
                                       {"Tipo", nombreDeLaEtapa(r)}, {"Detalle", r.decision}, {"TieneDocumento", true},
                                       {"DeLaPrimeraCarga", true},
                                       {"ConstanciaEs", QStringLiteral("Tomado del sistema de trámite judicial.")}});
        if (r.tribunal != actual) {
            recorrido.append(ObjetoJson {{"Judicatura", judicatura(*actual)}, {"Desde", fecha(desde)},
                                         {"Hasta", fecha(r.fecha)}, {"Actuaciones", actuaciones}});
            actual = r.tribunal;
            desde = r.fecha;
            actuaciones = 0;
        }
        ++actuaciones;
    }
    // The last stretch has no end date; it is the court that holds the case now.
    recorrido.append(ObjetoJson {{"Judicatura", judicatura(*actual)}, {"Desde", fecha(desde)}, {"Hasta", ValorJson()},
                                 {"Actuaciones", actuaciones + nuevas}});
    QList<ValorJson> partes;
    // Parties come from the case, not from a ruling, and RepresentadoPor is always null here.
    for (const Parte &p : c.partes)
        partes.append(ObjetoJson {{"Tipo", textoONulo(p.rol)}, {"Nombre", p.nombres}, {"RepresentadoPor", ValorJson()}, {"EsActor", p.esActor}});
    // The judge in charge is the one drawn last: whoever gave the court's ruling, drawn
    // when the case came in or when a cassation sent it back. A case the court has not
    // ruled on yet was drawn when it came in, and some were drawn again a month later.
    QString ponente;
    // A draw is recorded only when the judge changes, so the same reporting judge on two rulings
    // in a row counts as one draw. ponente ends as the judge drawn last.
    auto sortear = [&](const QString &juez, const QDate &el) {
        if (juez != ponente)
            sorteos.append(ObjetoJson {{"Ponente", juez}, {"Fecha", fecha(el)}});
        ponente = juez;
    };
    // Only rulings of the first court trigger a draw. Each one is dated at filing, or at the date
    // of the most recent cassation that overturned an earlier ruling.
    QDate abierta = c.ingreso;
    for (const Resolucion &r : c.resoluciones) {
        if (r.tribunal == c.primera)
            sortear(r.ponente, abierta);
        if (r.casadaEl)
            abierta = *r.casadaEl;
    }
    // Without a draw, c.primera->jueces must not be empty. A second draw 30 days later happens
    // only when the court has more than one judge and the case number has an odd length.
    if (sorteos.isEmpty()) {
        sortear(c.primera->jueces.first(), c.ingreso);
        if (c.primera->jueces.size() > 1 && c.numero.size() % 2)
            sortear(c.primera->jueces.last(), c.ingreso.addDays(30));
    }
    return ObjetoJson {
        {"ConstanciaEs", QStringLiteral("Datos tomados del sistema de trámite de la Función Judicial.")},
        {"ComoSeRecoge", QStringLiteral("El servicio consulta el expediente cada noche y guarda lo nuevo.")},
        {"CargaEs", ValorJson()},
        {"JuezEs", QStringLiteral("La causa está a cargo de %1.").arg(ponente)},
        {"Sorteos", sorteos},
        {"Materia", c.materia->nombre},
        {"TipoAccion", c.guion->tipoAccion},
        {"FechaIngreso", fecha(c.ingreso)},
        {"Estado", c.resoluciones.isEmpty() ? QStringLiteral("En trámite") : QStringLiteral("Resuelta")},
        {"Judicatura", judicatura(*c.primera)},
        {"CuantasActuaciones", int(movimientos.size()) + nuevas},
        {"Partes", partes},
        {"Recorrido", recorrido},
        {"Movimientos", movimientos}};
}

// An empty subject code lists the categories of every subject; any other code lists only that
// subject's.
ValorJson categorias(const QString &materia)
{
    QList<ValorJson> r;
    for (const Materia &m : material_del_compendio::materias()) {
        if (!materia.isEmpty() && m.codigo != materia)
            continue;
        // Counted as the search finds them, so that a category offers the cases choosing it lists.
        const QList<const Causa *> deLaMateria =
            busqueda_de_causas::coincidentes(ObjetoJson {{"Materia", QList<ValorJson> {m.codigo}}});
        for (const material_del_compendio::Categoria &cat : m.categorias) {
            // Each category is searched within the subject's cases found just above, so every
            // count stays within its subject.
            const qsizetype cuantas = busqueda_de_causas::coincidentes(ObjetoJson {{"Categoria", cat.valor}}, &deLaMateria).size();
            r.append(ObjetoJson {{"Valor", cat.valor}, {"Etiqueta", cat.etiqueta}, {"Madre", textoONulo(cat.madre)},
                                 {"Cuantas", int(cuantas)}, {"Materia", m.codigo}});
        }
    }
    return ObjetoJson {{"Categorias", r}};
}

} // namespace json_del_compendio
