/*
 * Reads a ruling, its parties, grounds, origin case and annulling cassation from the service's
 * JSON. From the read fields it derives the stage checks, a de-duplicated party list and the side
 * that appealed. Optional keys become std::optional fields, and a few integers have fallbacks,
 * such as 0 for the action id and 1 for the pass. The helper unidos builds the one-line forms of
 * the origin case.
 */
#include "app_quira/proxy/compendio/resolucion.h"

#include "app_services/common/campos.h"

#include <QSet>

namespace {

// The texts present and not blank, joined as they are by " · ".
std::optional<QString> unidos(std::initializer_list<const std::optional<QString> *> textos)
{
    // Blank means empty after trimming, and the texts kept are appended untrimmed. Example: numero
    // "123", proceso absent and lugar "  " give "123"; all three blank give none.
    QStringList r;
    for (const auto *t : textos)
        if (*t && !(*t)->trimmed().isEmpty())
            r.append(**t);
    if (r.isEmpty())
        return std::nullopt;
    return r.join(QStringLiteral(" · "));
}

} // namespace

Parte Parte::fromJson(const Json &j)
{
    Parte p;
    p.nombres_ = campos::texto(j, u"Nombres");
    p.esActor_ = j.logico(u"EsActor");
    p.esRecurrente_ = campos::logicoOpcional(j, u"EsRecurrente");
    p.tipoLitigante_ = j.texto(u"TipoLitigante");
    p.representadoPor_ = j.texto(u"RepresentadoPor");
    p.enCalidadDe_ = j.texto(u"EnCalidadDe");
    p.origen_ = j.texto(u"Origen");
    return p;
}

Causal Causal::fromJson(const Json &j)
{
    Causal c;
    c.causal_ = j.texto(u"Causal");
    c.veredicto_ = j.texto(u"Veredicto");
    c.razon_ = j.texto(u"Razon");
    c.rotulo_ = j.texto(u"Rotulo");
    c.titulo_ = j.texto(u"Titulo");
    c.veredictoRotulo_ = j.texto(u"VeredictoRotulo");
    return c;
}

JuicioDeOrigen JuicioDeOrigen::fromJson(const Json &j)
{
    JuicioDeOrigen o;
    o.numero_ = j.texto(u"Numero");
    o.lugar_ = j.texto(u"Lugar");
    o.proceso_ = j.texto(u"Proceso");
    o.idJuicio_ = j.texto(u"IdJuicio");
    return o;
}

std::optional<QString> JuicioDeOrigen::comoSeLee() const
{
    return unidos({&numero_, &proceso_, &lugar_});
}

std::optional<QString> JuicioDeOrigen::loDeDetras() const
{
    return unidos({&proceso_, &lugar_});
}

CasadaPor CasadaPor::fromJson(const Json &j)
{
    CasadaPor c;
    c.fecha_ = campos::fecha(j, u"Fecha");
    c.declaraNulidad_ = campos::logicoOpcional(j, u"DeclaraNulidad");
    c.es_ = j.texto(u"Es");
    return c;
}

Resolucion Resolucion::fromJson(const Json &j)
{
    Resolucion r;
    r.idActuacion_ = campos::entero(j, u"IdActuacion", 0);
    r.etapa_ = campos::texto(j, u"Etapa");
    r.fecha_ = campos::fecha(j, u"Fecha");
    r.anio_ = j.entero(u"Anio");
    r.tribunal_ = j.texto(u"Tribunal");
    r.tipo_ = j.texto(u"Tipo");
    r.decisionDeLaCorte_ = j.texto(u"DecisionDeLaCorte");
    r.escaneo_ = j.texto(u"Escaneo");
    r.juicioDeOrigen_ = campos::registro<JuicioDeOrigen>(j, u"JuicioDeOrigen");
    // The keys without content are read only when LecturaDelAgente is an object. Otherwise
    // sinContenido_ stays empty and noTiene is false for every key.
    if (const auto agente = j.objeto(u"LecturaDelAgente"))
        r.sinContenido_ = campos::textos(*agente, u"SinContenido");
    r.tribunalDetalle_ = j.texto(u"TribunalDetalle");
    r.ponente_ = j.texto(u"Ponente");
    r.jueces_ = campos::textos(j, u"Jueces");
    r.secretaria_ = j.texto(u"Secretaria");
    r.juezSustanciador_ = j.texto(u"JuezSustanciador");
    r.entidad_ = j.texto(u"Entidad");
    r.institucion_ = j.texto(u"Institucion");
    r.institucionCanton_ = j.texto(u"InstitucionCanton");
    r.institucionCantonNombre_ = j.texto(u"InstitucionCantonNombre");
    r.impuesto_ = j.texto(u"Impuesto");
    r.impuestos_ = campos::textos(j, u"Impuestos");
    r.categorias_ = campos::textos(j, u"Categorias");
    // Rotulos receives the optional object as it is, so an absent Rotulos yields the default
    // labels.
    r.rotulos_ = Rotulos::fromJson(j.objeto(u"Rotulos"));
    r.materia_ = j.texto(u"Materia");
    r.territorioNombre_ = j.texto(u"TerritorioNombre");
    r.cuantia_ = j.texto(u"Cuantia");
    r.cuantiaValor_ = j.decimal(u"CuantiaValor");
    r.accion_ = j.texto(u"Accion");
    r.actosImpugnados_ = campos::textos(j, u"ActosImpugnados");
    r.partes_ = campos::registros<Parte>(j, u"Partes");
    r.resultadoDelRecurso_ = j.texto(u"ResultadoDelRecurso");
    r.recurrente_ = j.texto(u"Recurrente");
    r.causalesInvocadas_ = campos::textos(j, u"CausalesInvocadas");
    r.causalesAnalizadas_ = campos::registros<Causal>(j, u"CausalesAnalizadas");
    r.resultadoDeLaDemanda_ = j.texto(u"ResultadoDeLaDemanda");
    r.lectura_ = campos::registro<Lectura>(j, u"Lectura");
    r.documentoUrl_ = j.texto(u"DocumentoUrl");
    r.vuelta_ = campos::entero(j, u"Vuelta", 1);
    r.casadaPor_ = campos::registro<CasadaPor>(j, u"CasadaPor");
    return r;
}

bool Resolucion::esApelacion() const
{
    // Each stage check is an exact comparison with the lower-case accented word. A value such as
    // "Casación" or "casacion" matches none of the three and counts as a first-instance stage.
    return etapa_ == u"apelación";
}

bool Resolucion::esCasacion() const
{
    return etapa_ == u"casación";
}

bool Resolucion::esConstitucional() const
{
    return etapa_ == u"constitucional";
}

QList<Parte> Resolucion::partesSinRepetir() const
{
    QList<Parte> r;
    QSet<QString> vistas;
    for (const Parte &p : partes_) {
        // The key joins side, name and litigant kind; an absent kind counts as empty, and names
        // are neither trimmed nor case-folded. Example: two entries for actor "Ana" of kind
        // "persona" both give "true·Ana·persona", so only the first is kept, in its original
        // order.
        const QString clave = QStringLiteral("%1·%2·%3")
                                  .arg(p.esActor() ? u"true" : u"false", p.nombres(),
                                       p.tipoLitigante().value_or(QString()));
        if (vistas.contains(clave))
            continue;
        vistas.insert(clave);
        r.append(p);
    }
    return r;
}

std::optional<bool> Resolucion::ladoQueRecurrio() const
{
    const std::optional<QString> lado =
        recurrente_ ? std::optional(recurrente_->trimmed().toLower()) : std::nullopt;
    // "Ambas partes", in any case and spacing, gives none before the parties are looked at.
    if (lado == u"ambas partes")
        return std::nullopt;
    QList<const Parte *> recurrentes;
    for (const Parte &p : partes_)
        if (p.esRecurrente().value_or(false))
            recurrentes.append(&p);
    // With no party flagged as appellant, the word alone decides. Contribuyente or actor means the
    // claimant, sri, senae, gad or demandado means the defendant, and any other word or no word
    // gives none. Example: " SRI " becomes "sri" and gives false.
    if (recurrentes.isEmpty()) {
        if (lado == u"contribuyente" || lado == u"actor")
            return true;
        if (lado == u"sri" || lado == u"senae" || lado == u"gad" || lado == u"demandado")
            return false;
        return std::nullopt;
    }
    // Flagged parties outrank the word. They give their side when all share it and none when the
    // sides are mixed, even if recurrente names one side.
    const bool primero = recurrentes.first()->esActor();
    for (const Parte *p : recurrentes)
        if (p->esActor() != primero)
            return std::nullopt;
    return primero;
}
