/*
 * Builds a fixed demo collection of court cases and answers lookups on it. Generador draws every
 * case from one seeded random sequence: parties, then either rulings across rounds (vueltas) of
 * first instance, appeal, cassation and the Constitutional Court, or docket movements for a case
 * still pending. It then adds extraordinary actions drawn from earlier ordinary cases, family-law
 * cases and actions on norms, in that order. CompendioDePrueba::unico builds the collection once
 * and indexes it by normalized case number and by ruling id, with accent-free lowercase search
 * text. Any draw added, removed or reordered shifts every case made after it.
 */
#include "servicio/compendio_de_prueba.h"

#include "servicio/actuaciones_de_prueba.h"
#include "servicio/escritura.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace compendio_de_prueba {

using namespace material_del_compendio;

namespace {

// No ruling or movement of the demo is later than this.
const QDate kHasta(2025, 5, 30);

// The outcome a ruling gives the claim. codigoDe turns it into the subject's own code, and
// decisionDe picks the script's template for it.
enum class Sentido { acepta, parcial, niega };

// The same sequence every run, so tests and screens find the same cases.
class Azar
{
public:
    // Inclusive at both ends: bounded(n) yields 0..n-1, so entre(3, 90) gives 3 to 90.
    int entre(int desde, int hasta) { return desde + int(g_.bounded(hasta - desde + 1)); }
    // True with the given probability: si(0.7) holds on about 70% of calls. si(0.0) is always
    // false but still uses up a draw.
    bool si(double probabilidad) { return g_.generateDouble() < probabilidad; }
    // Picks a uniform element. The list must not be empty, since the index range would be 0..-1.
    template <typename T>
    const T &de(const QList<T> &lista) { return lista[entre(0, int(lista.size()) - 1)]; }

private:
    // A fixed seed gives the same draws every run. Every case depends on how many draws were made
    // before it.
    QRandomGenerator g_ {20240611};
};

QString codigoDe(const Materia &m, Sentido s)
{
    // Maps the local outcome onto the subject's code for that sense, so each subject can name its
    // outcomes its own way.
    return m.codigoDelSentido(s == Sentido::acepta ? sentido::acepta : s == Sentido::parcial ? sentido::parcial : sentido::niega);
}

const QString &decisionDe(const Guion &g, Sentido s)
{
    // Returns a reference into the script, so the script must outlive the returned text.
    return s == Sentido::acepta ? g.acepta : s == Sentido::parcial ? g.parcial : g.niega;
}

QString conMinuscula(const QString &t)
{
    // Lets a filled template continue a sentence after a lead-in such as "y, en su lugar, ". An
    // empty text is returned unchanged.
    return t.isEmpty() ? t : t.left(1).toLower() + t.mid(1);
}

// Whether a ruling of the case's last round is of this stage.
bool enLaUltimaVuelta(const Causa &c, QStringView etapa)
{
    // Starts at 1, so a case without rulings counts as round 1 and the any_of below finds nothing.
    // Example: rulings in rounds 1, 1, 2 give ultima 2, and only the round-2 rulings are checked
    // for the stage.
    int ultima = 1;
    for (const Resolucion &r : c.resoluciones)
        ultima = std::max(ultima, r.vuelta);
    return std::any_of(c.resoluciones.cbegin(), c.resoluciones.cend(),
                       [&](const Resolucion &r) { return r.vuelta == ultima && r.etapa == etapa; });
}

// Holds the random sequence, the counters that number rulings and movements across all cases, the
// per-court-and-year number sequences, and base_, the current case's parties. partes or
// anteLaCorte set base_, and each ruling's parties start as a copy of it.
class Generador
{
public:
    QList<Causa> generar();

private:
    void causasDe(const Materia &m, QList<Causa> &causas);
    // One given name and two surnames, each drawn separately, so every call uses three draws.
    QString persona() { return azar_.de(nombres()) + u' ' + azar_.de(apellidos()) + u' ' + azar_.de(apellidos()); }
    QString secretaria() { return QStringLiteral("Ab. ") + persona(); }
    QString numero(const Judicatura &j, int anio);
    QString entidadPara(const Materia &m, const Guion &g);
    void partes(Causa &c);
    QList<Parte> partesDeLaResolucion(const QString &recurrente);
    Resolucion nueva(const Causa &c, const QString &etapa, const QDate &fecha, int vuelta, const Judicatura &j, bool colegiada);
    void resoluciones(Causa &c);
    void constitucional(Causa &c, int vuelta);
    Causa sobreLaNorma(const ControlDeLaNorma &x, const Materia &constitucional);
    QList<Parte> anteLaCorte(const Causa &c, const QString &organo, bool recurrente);
    void expediente(Causa &c);
    static void sinFondoYEstados(Causa &c);
    QString recurrenteContra(const Causa &c, Sentido perdio);

    Azar azar_;
    // Ruling and movement ids rise by one across the whole collection, so they stay unique between
    // cases.
    qint64 siguienteResolucion_ = 200001;
    qint64 siguienteMovimiento_ = 900001;
    // Last number issued per key: a court code with a year, "EP-yy" or "IN-yy". Zero means no
    // number has been issued yet.
    QHash<QString, int> secuencias_;
    // Must be set for the current case before any ruling is made, since partesDeLaResolucion
    // copies it.
    QList<Parte> base_;
};

QString Generador::numero(const Judicatura &j, int anio)
{
    // Each court and year has its own sequence.
    const QString clave = j.codigo + u'-' + QString::number(anio);
    int &n = secuencias_[clave];
    // The first number is drawn from 100 to 1500, and each number steps up by 3 to 90. Example:
    // draws 500 then 10 give 510, and the next number starts from 510.
    n = (n ? n : azar_.entre(100, 1500)) + azar_.entre(3, 90);
    // The sequence number is zero-padded to five digits, so 510 becomes "00510" after the court
    // code and year.
    return QStringLiteral("%1-%2-%3").arg(j.codigo).arg(anio).arg(n, 5, 10, QLatin1Char('0'));
}

QString Generador::entidadPara(const Materia &m, const Guion &g)
{
    // Picks an entry of entidades() by fixed index. The script's category is checked before the
    // subject code. Only branches offering several indices use a draw.
    const QStringList &e = entidades();
    // Indexing assumes entidades() has at least ten entries, since index 9 is used.
    auto cual = [&e](int i) { return e[i]; };
    if (g.categoria == u"seguridad-social")
        return cual(0);
    if (g.categoria == u"libertad")
        return cual(9);
    if (g.categoria == u"motivacion")
        return cual(azar_.de(QList<int> {1, 2, 3, 4}));
    if (g.categoria == u"informacion-publica")
        return cual(azar_.de(QList<int> {2, 5, 6}));
    if (g.categoria == u"tributos-locales")
        return cual(azar_.de(QList<int> {4, 5, 6}));
    if (m.codigo == u"27")
        return cual(7);
    return cual(azar_.de(QList<int> {4, 5, 6}));
}

// Builds the case's parties from the subject's litigant types. The script's role replaces the
// subject's type as the role when it is not empty.
void Generador::partes(Causa &c)
{
    const Materia &m = *c.materia;
    const Guion &g = *c.guion;
    base_.clear();
    Parte actor {c.actor, true, std::nullopt, m.tipoLitiganteActor, azar_.de(abogados()),
                 QStringLiteral("Abogado patrocinador"), QStringLiteral("fallo"),
                 g.rolActor.isEmpty() ? m.tipoLitiganteActor : g.rolActor};
    Parte demandado {c.demandado, false, std::nullopt, m.tipoLitiganteDemandado, azar_.de(abogados()),
                     QStringLiteral("Abogado patrocinador"), QStringLiteral("fallo"),
                     g.rolDemandado.isEmpty() ? m.tipoLitiganteDemandado : g.rolDemandado};
    if (m.codigo == u"18") {
        // The chained assignment gives the prosecution both as litigant type and as role.
        actor.tipoLitigante = actor.rol = QStringLiteral("Fiscalía");
        actor.representadoPor = QStringLiteral("Agente fiscal ") + persona();
        actor.enCalidadDe = QStringLiteral("Fiscal de la causa");
        demandado.enCalidadDe = QStringLiteral("Defensor");
    }
    // Only a defendant that is the case's entity gets a procurador. A private defendant keeps its
    // lawyer.
    if (!c.entidad.isEmpty() && c.demandado == c.entidad) {
        demandado.representadoPor = QStringLiteral("Procurador ") + persona();
        demandado.enCalidadDe = QStringLiteral("Procurador judicial de la entidad");
    }
    // base_ is replaced whole, so no party of the previous case carries over. A victim, when
    // drawn, is appended third.
    base_ = {actor, demandado};
    if (m.codigo == u"18" && azar_.si(0.5))
        base_.append({persona(), true, std::nullopt, QStringLiteral("Víctima"), azar_.de(abogados()),
                      QStringLiteral("Acusador particular"), QStringLiteral("fallo"), QStringLiteral("Víctima")});
    c.partes = base_;
}

QList<Parte> Generador::partesDeLaResolucion(const QString &recurrente)
{
    // With no appellant, the 0.7 draw is skipped entirely by the short-circuit, which keeps the
    // sequence shorter for first-instance rulings.
    QList<Parte> r = base_;
    if (!recurrente.isEmpty() && azar_.si(0.7)) {
        const bool ambas = recurrente == u"ambas partes";
        // Example: appellant "demandado" sets actor to false, so only parties with esActor false
        // are marked. The actor and any victim are not. A "sri" or "gad" appellant also counts as
        // not the actor.
        const bool actor = recurrente == u"actor" || recurrente == u"contribuyente";
        for (Parte &p : r)
            p.esRecurrente = ambas || p.esActor == actor;
    }
    // The judicial system sometimes lists a party twice; the reading keeps both.
    if (azar_.si(0.1)) {
        // The copy is of the first party, which is the actor as partes builds it.
        Parte copia = r.first();
        copia.origen = QStringLiteral("sistema");
        copia.representadoPor.clear();
        r.append(copia);
    }
    return r;
}

Resolucion Generador::nueva(const Causa &c, const QString &etapa, const QDate &fecha, int vuelta,
                            const Judicatura &j, bool colegiada)
{
    Resolucion r;
    // Ids are taken in creation order, so every ruling made, even one later dropped, advances the
    // counter.
    r.id = siguienteResolucion_++;
    r.etapa = etapa;
    r.fecha = fecha;
    r.vuelta = vuelta;
    r.tribunal = &j;
    // Takes the reporting judge at random from the court's judges. The court must list at least
    // one judge.
    r.ponente = azar_.de(j.jueces);
    if (colegiada) {
        r.jueces = j.jueces;
        // The loop overwrites on each judge other than the reporter, so the separate vote ends up
        // with the last such judge in the court's list.
        if (azar_.si(0.1))
            for (const QString &juez : j.jueces)
                if (juez != r.ponente)
                    r.votoSeparado = juez;
    } else {
        // A single-judge court lists only the reporting judge.
        r.jueces = {r.ponente};
    }
    r.secretaria = secretaria();
    r.tipo = QStringLiteral("Sentencia");
    // The 0.6 draw happens only for rulings dated before 2016.
    r.escaneo = fecha.year() < 2016 && azar_.si(0.6);
    if (azar_.si(0.12))
        r.sinContenido.append(QStringLiteral("lectura.pruebas"));
    if (azar_.si(0.06))
        r.sinContenido.append(QStringLiteral("lectura.normaDecisiva"));
    // This 5% draw is made only for subjects 27 and 100.
    if ((c.materia->codigo == u"27" || c.materia->codigo == u"100") && azar_.si(0.05))
        r.sinContenido.append(QStringLiteral("actosImpugnados"));
    // A ruling whose script offers no evidence, as the Court's on a final ruling: its
    // reading found none.
    if (c.guion->pruebasActor.isEmpty() && c.guion->pruebasDemandado.isEmpty() && !r.sinContenido.contains(u"lectura.pruebas"))
        r.sinContenido.append(QStringLiteral("lectura.pruebas"));
    return r;
}

QString Generador::recurrenteContra(const Causa &c, Sentido perdio)
{
    // Returns the party that appeals, given what the claim got in the ruling being appealed.
    const bool tributario = c.materia->codigo == u"27";
    QString entidad = QStringLiteral("sri");
    if (c.entidad.startsWith(u"GAD"))
        entidad = QStringLiteral("gad");
    // A partial result is appealed by both parties 40% of the time. Only partial results use the
    // draws here.
    if (perdio == Sentido::parcial && azar_.si(0.4))
        return QStringLiteral("ambas partes");
    // A denied claim is appealed by the actor and a granted one by the defendant. A partial one,
    // not appealed by both, goes either way at 50%.
    const bool apelaActor = perdio == Sentido::niega || (perdio == Sentido::parcial && azar_.si(0.5));
    if (tributario)
        return apelaActor ? QStringLiteral("contribuyente") : entidad;
    return apelaActor ? QStringLiteral("actor") : QStringLiteral("demandado");
}

void Generador::resoluciones(Causa &c)
{
    const Materia &m = *c.materia;
    const Guion &g = *c.guion;
    auto sentidoAlAzar = [this] {
        const double x = azar_.entre(0, 99) / 100.0;
        // x runs 0.00 to 0.99 in steps of 0.01: acepta 45%, parcial 20% and niega 35%.
        return x < 0.45 ? Sentido::acepta : x < 0.65 ? Sentido::parcial : Sentido::niega;
    };
    // Only niega turns into acepta. Both acepta and parcial turn into niega.
    auto contrario = [](Sentido s) { return s == Sentido::niega ? Sentido::acepta : Sentido::niega; };

    int vuelta = 1;
    // The first ruling comes 120 to 420 days after filing. A case that would get its first ruling
    // after kHasta gets no rulings at all.
    QDate fecha = c.ingreso.addDays(azar_.entre(120, 420));
    if (fecha > kHasta)
        return;
    Sentido demanda = sentidoAlAzar();
    // Subjects 18 and 27 are judged in first instance by a panel. All others have one judge.
    const bool tribunalColegiado = m.codigo == u"18" || m.codigo == u"27";

    auto primera = [&](const QDate &f, int v, Sentido s) {
        Resolucion r = nueva(c, QStringLiteral("instancia"), f, v, *c.primera, tribunalColegiado);
        r.codigo = codigoDe(m, s);
        r.decision = CompendioDePrueba::rellenar(decisionDe(g, s), c);
        r.partes = partesDeLaResolucion({});
        c.resoluciones.append(r);
        // The claim's overall result always follows the latest ruling that decided it.
        c.resultadoDeLaDemanda = r.codigo;
    };
    primera(fecha, vuelta, demanda);

    auto apelacion = [&](const QDate &f, int v) {
        // The appeal chamber is the one at the same index as the first-instance court, so the
        // subject's appeal list must line up with its first-instance list.
        const Judicatura &sala = m.apelacion[c.provincia];
        Resolucion r = nueva(c, QStringLiteral("apelación"), f, v, sala, true);
        r.recurrente = recurrenteContra(c, demanda);
        r.partes = partesDeLaResolucion(r.recurrente);
        // Buckets: abandonment 5%, appeal upheld 25%, ruling amended 15%, appeal rejected 55%.
        const double x = azar_.entre(0, 99) / 100.0;
        if (x < 0.05) {
            r.codigo = QStringLiteral("abandono");
            r.tipo = QStringLiteral("Auto interlocutorio");
            r.decision = QStringLiteral("Se declara el abandono del recurso de apelación por la inasistencia del recurrente a la audiencia.");
        } else if (x < 0.30) {
            r.codigo = QStringLiteral("acepta-recurso");
            // A partial result becomes acepta only when the appellant is exactly "actor". Any
            // other appellant turns it into niega. A full result is flipped by contrario.
            demanda = demanda == Sentido::parcial ? (r.recurrente == u"actor" ? Sentido::acepta : Sentido::niega) : contrario(demanda);
            r.decision = QStringLiteral("Se acepta el recurso de apelación, se revoca la sentencia subida en grado y, en su lugar, ")
                + conMinuscula(CompendioDePrueba::rellenar(decisionDe(g, demanda), c));
        } else if (x < 0.45) {
            r.codigo = QStringLiteral("reforma");
            demanda = Sentido::parcial;
            r.decision = QStringLiteral("Se acepta parcialmente el recurso y se reforma la sentencia: ")
                + conMinuscula(CompendioDePrueba::rellenar(g.parcial, c));
        } else {
            r.codigo = QStringLiteral("rechaza-recurso");
            r.decision = QStringLiteral("Se rechaza el recurso de apelación y se confirma en todas sus partes la sentencia venida en grado.");
        }
        c.resultadoDeLaApelacion = r.codigo;
        // An abandoned appeal leaves the claim's result as the lower ruling left it.
        if (r.codigo != u"abandono")
            c.resultadoDeLaDemanda = codigoDe(m, demanda);
        c.resoluciones.append(r);
    };

    // Returns whether the cassation sent the case back down, opening a new vuelta.
    auto casacion = [&](const QDate &f, int v) {
        // Returns whether the case was sent back, which opens a new round.
        Resolucion r = nueva(c, QStringLiteral("casación"), f, v, m.casacion, true);
        r.recurrente = recurrenteContra(c, demanda);
        r.partes = partesDeLaResolucion(r.recurrente);
        const bool penal = m.codigo == u"18";
        // The 1-or-2 draw is made only outside criminal cases, since the ternary evaluates one
        // branch. Non-criminal grounds are "caso 5" alone, or "caso 5" and "caso 2".
        r.causalesInvocadas = penal ? QStringList {QStringLiteral("errónea interpretación de la ley")}
                                    : QStringList {QStringLiteral("caso 5"), QStringLiteral("caso 2")}.mid(0, azar_.entre(1, 2));
        const NormaCitada &n = g.normaDecisiva;
        // Buckets: inadmissible 25%, not annulled 45%, annulled 30%. Of annulled cases 55% are
        // sent back without a ruling on the merits. The rest get a merits ruling that flips the
        // claim.
        const double x = azar_.entre(0, 99) / 100.0;
        bool reenvio = false;
        if (x < 0.25) {
            r.codigo = QStringLiteral("inadmite");
            r.tipo = QStringLiteral("Auto de inadmisión");
            r.juezSustanciador = QStringLiteral("Conjuez ") + persona();
            // An inadmission is signed by the substituting judge alone, who also replaces the
            // reporter and the panel.
            r.ponente = r.juezSustanciador;
            r.jueces = {r.juezSustanciador};
            r.decision = QStringLiteral("Se inadmite el recurso de casación por falta de fundamentación de los casos invocados.");
            c.estadoDeCasacion = QStringLiteral("no admitido");
        } else if (x < 0.70) {
            r.codigo = QStringLiteral("no-casa");
            // With both grounds the join gives "caso 5 y del caso 2" after "del".
            r.decision = QStringLiteral("No se casa la sentencia impugnada: los cargos formulados al amparo del %1 no prosperan.")
                             .arg(r.causalesInvocadas.join(QStringLiteral(" y del ")));
            c.estadoDeCasacion = QStringLiteral("resuelta");
        } else {
            r.codigo = QStringLiteral("casa");
            c.estadoDeCasacion = QStringLiteral("resuelta");
            reenvio = azar_.si(0.55);
            if (reenvio) {
                r.decision = QStringLiteral("Se casa la sentencia por falta de motivación y se dispone que otro tribunal dicte una nueva, previo sorteo.");
            } else {
                demanda = contrario(demanda);
                r.decision = QStringLiteral("Se casa la sentencia por errónea interpretación del artículo %1 %2 y, en sentencia de mérito, ")
                                 .arg(n.articulo, escritura::de(n.cuerpo))
                    + conMinuscula(CompendioDePrueba::rellenar(decisionDe(g, demanda), c));
                c.resultadoDeLaDemanda = codigoDe(m, demanda);
            }
        }
        // Each ground invoked, with the verdict the record reads of it: an inadmissible
        // appeal's grounds did not pass admission, and once a ground is upheld the Chamber
        // does not go on to the others.
        for (const QString &causal : r.causalesInvocadas) {
            const bool cinco = causal == u"caso 5";
            // Every ground starts as rejected. Only inadmissible and annulled results change it.
            Causal x {causal, QStringLiteral("rechazada"),
                      QStringLiteral("El recurrente no demostró cómo el vicio alegado fue determinante en la decisión."),
                      penal ? QStringLiteral("Errónea interpretación") : cinco ? QStringLiteral("Caso quinto") : QStringLiteral("Caso segundo"),
                      penal ? QStringLiteral("Errónea interpretación de la ley penal")
                      : cinco ? QStringLiteral("Aplicación indebida, falta de aplicación o errónea interpretación de normas de derecho sustantivo")
                              : QStringLiteral("Falta de motivación o decisiones contradictorias"),
                      QStringLiteral("Rechazada")};
            if (r.codigo == u"inadmite") {
                x.veredicto = QStringLiteral("inadmitida");
                x.veredictoRotulo = QStringLiteral("Inadmitida");
                x.razon = QStringLiteral("El recurso no identificó la norma infringida ni explicó cómo su infracción fue determinante en la decisión.");
            } else if (r.codigo == u"casa" && causal == r.causalesInvocadas.first()) {
                x.veredicto = QStringLiteral("acogida");
                x.veredictoRotulo = QStringLiteral("Acogida");
                x.razon = QStringLiteral("El tribunal de instancia interpretó el artículo %1 %2 en contra de su sentido literal.")
                              .arg(n.articulo, escritura::de(n.cuerpo));
            } else if (r.codigo == u"casa") {
                x.veredicto = QStringLiteral("no analizada");
                x.veredictoRotulo = QStringLiteral("No analizada");
                x.razon = QStringLiteral("Acogido el cargo anterior, la Sala no analiza este.");
            }
            r.causales.append(x);
        }
        c.resultadoDelRecurso = r.codigo;
        c.resoluciones.append(r);
        return reenvio;
    };

    // Each pass is one round. Any return here ends the case outright and skips the constitutional
    // step after the loop. Only a break reaches it.
    for (;;) {
        // Appeal, when the subject has one.
        bool apelada = false;
        // No draw is made for a subject without appeal. Later rounds are appealed more often, at
        // 90% against 70% in the first.
        if (!m.apelacion.isEmpty() && azar_.si(vuelta == 1 ? 0.7 : 0.9)) {
            const QDate f = fecha.addDays(azar_.entre(90, 240));
            if (f > kHasta)
                return;
            apelacion(f, vuelta);
            // The date moves only when the appeal is made, so a later cassation counts from the
            // appeal.
            fecha = f;
            apelada = true;
            if (c.resoluciones.last().codigo == u"abandono")
                return;
        }
        // Cassation, never for constitutional guarantees.
        if (m.casacion.codigo.isEmpty() || !azar_.si(apelada ? 0.45 : (m.apelacion.isEmpty() ? 0.55 : 0.0)))
            break;
        // Cassation comes 240 to 600 days after the ruling before it.
        const QDate f = fecha.addDays(azar_.entre(240, 600));
        if (f > kHasta)
            return;
        if (!casacion(f, vuelta))
            break;
        // The ruling annulled is the last one of the lower courts in this vuelta.
        for (qsizetype i = c.resoluciones.size() - 2; i >= 0; --i) {
            Resolucion &anulada = c.resoluciones[i];
            if (anulada.vuelta == vuelta && anulada.etapa != u"casación") {
                anulada.casadaEl = f;
                anulada.declaraNulidad = azar_.si(0.3);
                break;
            }
        }
        // Past the third round the case ends with a return, so such cases never get a
        // constitutional action.
        ++vuelta;
        fecha = f.addDays(azar_.entre(120, 300));
        if (fecha > kHasta || vuelta > 3)
            return;
        // Sent back: a new ruling of the lower court whose ruling was annulled.
        if (m.apelacion.isEmpty()) {
            // Without appeal, a new first-instance ruling takes a fresh random sense. Demanda is
            // then set to parcial whatever that sense was, and the next pass may reach cassation
            // at 55%.
            primera(fecha, vuelta, sentidoAlAzar());
            demanda = Sentido::parcial;
        } else {
            // With appeal, the new appeal starts from the reversed claim. The loop then tries at
            // most one more cassation and always ends this branch with a break.
            demanda = contrario(demanda);
            apelacion(fecha, vuelta);
            // Later dates count from the new appeal.
            fecha = c.resoluciones.last().fecha;
            if (!azar_.si(0.3))
                break;
            const QDate f2 = fecha.addDays(azar_.entre(240, 500));
            if (f2 > kHasta)
                return;
            if (!casacion(f2, vuelta))
                break;
            // The nearest earlier ruling of the current round is the appeal just made, which is
            // marked as annulled. No nullity is drawn here.
            for (qsizetype i = c.resoluciones.size() - 2; i >= 0; --i)
                if (c.resoluciones[i].vuelta == vuelta) {
                    c.resoluciones[i].casadaEl = f2;
                    break;
                }
            ++vuelta;
            fecha = f2.addDays(azar_.entre(120, 300));
            if (fecha > kHasta)
                return;
            // A third appeal closes the case, and the break leads to the constitutional chance.
            apelacion(fecha, vuelta);
            break;
        }
    }
    // 8% of ordinary cases that left the loop by break get a Constitutional Court ruling. Subject
    // 100 never does.
    if (m.codigo != u"100" && azar_.si(0.08))
        constitucional(c, vuelta);
}

void Generador::constitucional(Causa &c, int vuelta)
{
    // The Court rules 200 to 600 days after the case's last ruling, and not at all past kHasta.
    const QDate f = c.resoluciones.last().fecha.addDays(azar_.entre(200, 600));
    if (f > kHasta)
        return;
    Resolucion r = nueva(c, QStringLiteral("constitucional"), f, vuelta, corteConstitucional(), true);
    // The Court upholds the action 30% of the time. Only the upholding text is filled with the
    // case's values.
    const bool acepta = azar_.si(0.3);
    r.codigo = acepta ? decisionDeLaCorte::acepta : decisionDeLaCorte::desestima;
    r.decision = acepta ? CompendioDePrueba::rellenar(accionExtraordinaria().acepta, c) : accionExtraordinaria().niega;
    // The last ruling's appellant carries over. A first-instance ruling has none, so "actor" is
    // used.
    r.recurrente = c.resoluciones.last().recurrente.isEmpty() ? QStringLiteral("actor") : c.resoluciones.last().recurrente;
    r.partes = partesDeLaResolucion(r.recurrente);
    r.tipo = QStringLiteral("Sentencia");
    c.resoluciones.append(r);
}

// A few rulings without a decision on the merits or without a recorded outcome, and
// where a case that did not go up to cassation stands. Chosen by the case number, so
// the random draws of everything else stay as they were.
void Generador::sinFondoYEstados(Causa &c)
{
    // Sums the UTF-16 code units of the case number. These choices use no random draws, so they do
    // not shift the sequence.
    int suma = 0;
    for (const QChar ch : std::as_const(c.numero))
        suma += ch.unicode();
    // About one in three annulled cassations become partial. The new code is copied onto every
    // annulling cassation ruling of the case so both agree.
    if (c.resultadoDelRecurso == u"casa" && suma % 3 == 0) {
        c.resultadoDelRecurso = QStringLiteral("casa-parcial");
        for (Resolucion &r : c.resoluciones)
            if (r.etapa == u"casación" && r.codigo == u"casa")
                r.codigo = c.resultadoDelRecurso;
    }
    // Only a case whose sole ruling is of first instance, outside subject 100, can lose its merits
    // or outcome. A sum divisible by both 17 and 19 gets "sin-fondo", since that branch is checked
    // first.
    if (c.resoluciones.size() == 1 && c.resoluciones[0].etapa == u"instancia" && c.materia->codigo != u"100") {
        Resolucion &r = c.resoluciones[0];
        if (suma % 17 == 0) {
            r.codigo = QStringLiteral("sin-fondo");
            r.tipo = QStringLiteral("Auto interlocutorio");
            // A criminal trial has no claim to reject: it ends with the action extinguished.
            r.decision = c.materia->codigo == u"18"
                ? QStringLiteral("Se declara extinguida la acción penal por prescripción, sin pronunciamiento sobre el fondo.")
                : QStringLiteral("Se inadmite la demanda por no cumplir los requisitos formales, sin pronunciamiento sobre el fondo.");
            c.resultadoDeLaDemanda = r.codigo;
        } else if (suma % 19 == 0) {
            r.codigo = QStringLiteral("no-consta");
            c.resultadoDeLaDemanda = r.codigo;
        }
    }
    // Only a case that could go up has a state in cassation: a first instance's ruling
    // that nobody appealed is not in the term of a cassation.
    if (!c.puedeSubirACasacion()) {
        c.estadoDeCasacion.clear();
        return;
    }
    if (c.subioACasacion())
        return; // the state its cassation left

    // Example: a last ruling on 2025-05-10 is 20 days before kHasta, so "en plazo". At 200 days
    // with a sum divisible by 5 it is "pendiente", otherwise "sin recurso".
    const QDate ultima = c.resoluciones.last().fecha;
    if (ultima.daysTo(kHasta) <= 30)
        c.estadoDeCasacion = QStringLiteral("en plazo");
    else if (suma % 5 == 0 && ultima.daysTo(kHasta) <= 600)
        c.estadoDeCasacion = QStringLiteral("pendiente");
    else
        c.estadoDeCasacion = QStringLiteral("sin recurso");
}

void Generador::expediente(Causa &c)
{
    QDate f = c.ingreso;
    const QList<actuaciones_de_prueba::Actuacion> &pasos =
        actuaciones_de_prueba::delInicio(actuaciones_de_prueba::procedimientoDe(*c.materia, *c.primera));
    // Records from two to all of the procedure's opening steps, stopping early at kHasta.
    const int cuantos = azar_.entre(2, int(pasos.size()));
    for (int i = 0; i < cuantos && f <= kHasta; ++i) {
        const QString tipo = QString::fromUtf8(pasos[i].tipo);
        c.movimientos.append({siguienteMovimiento_++, f, tipo,
                              CompendioDePrueba::rellenar(QString::fromUtf8(pasos[i].detalle), c), tipo != u"Razón"});
        f = f.addDays(azar_.entre(8, 45));
    }
}

void Generador::causasDe(const Materia &m, QList<Causa> &causas)
{
    for (int i = 0; i < m.cuantasCausas; ++i) {
        // Every seventh constitutional case is an extraordinary action, made afterwards.
        if (m.codigo == u"100" && i % 7 == 6)
            continue;
        Causa c;
        c.materia = &m;
        // Scripts are used in rotation: case i takes script i modulo their count.
        c.guion = &m.guiones[i % m.guiones.size()];
        c.provincia = azar_.entre(0, int(m.primeraInstancia.size()) - 1);
        c.primera = &m.primeraInstancia[c.provincia];
        // Every 25th case (i = 24, 49, …) and every case whose script is in process has no
        // rulings. These are filed between 2024-03-01 and 360 days later. Others are filed from
        // 2014-01-01 up to 3450 days on.
        c.sinResoluciones = i % 25 == 24 || c.guion->enTramite;
        c.ingreso = c.sinResoluciones ? QDate(2024, 3, 1).addDays(azar_.entre(0, 360))
                                      : QDate(2014, 1, 1).addDays(azar_.entre(0, 3450));
        // The number uses the filing year, so it is issued after the filing date is drawn.
        c.numero = numero(*c.primera, c.ingreso.year());
        const Guion &g = *c.guion;
        if (m.codigo == u"18") {
            c.actor = QStringLiteral("Fiscalía General del Estado");
            c.demandado = persona();
        } else if (m.demandadoEsEntidad) {
            // In tax cases the actor is a company; in other entity cases a person.
            c.actor = m.codigo == u"27" ? azar_.de(empresas()) : persona();
            c.entidad = entidadPara(m, g);
            c.demandado = c.entidad;
        } else if (m.codigo == u"36") {
            c.actor = persona();
            if (azar_.si(0.15)) {
                c.entidad = entidadPara(m, g);
                c.demandado = c.entidad;
            } else {
                c.demandado = azar_.de(empresas());
            }
        } else {
            // Outside family law, 30% of actors are companies. The draw is skipped for family
            // subjects.
            c.actor = !m.esDeFamilia() && azar_.si(0.3) ? azar_.de(empresas()) : persona();
            c.demandado = persona();
        }
        if (!g.cargos.isEmpty())
            c.cargo = azar_.de(g.cargos);
        // The facts end 20 to 200 days before filing and begin 400 to 4000 days before they end.
        c.fin = c.ingreso.addDays(-azar_.entre(20, 200));
        c.inicio = c.fin.addDays(-azar_.entre(400, 4000));
        // A wage of 460 to 1800 in steps of 10.
        c.sueldo = azar_.entre(46, 180) * 10;
        if (m.codigo == u"36")
            c.monto = c.sueldo * azar_.entre(4, 30);
        else if (m.codigo == u"12")
            c.monto = azar_.entre(30, 1800) * 100;
        else if (m.codigo == u"27")
            c.monto = azar_.entre(15, 900) * 1000 + azar_.entre(0, 99) / 100.0;
        else if (g.conCuantia)
            c.monto = azar_.entre(80, 600) * 100;
        // Parties come first because every ruling copies base_.
        partes(c);
        if (c.sinResoluciones)
            expediente(c);
        else
            resoluciones(c);
        // Runs after the rulings, since it reads their codes and dates.
        sinFondoYEstados(c);
        c.revisada = azar_.si(0.92);
        const QDate ultima = c.fechaUltima();
        // Only cases with rulings whose last activity is before 2022 can be archived, at 40%.
        c.archivada = !c.resoluciones.isEmpty() && ultima < QDate(2022, 1, 1) && azar_.si(0.4);
        causas.append(c);
    }
}

QList<Causa> Generador::generar()
{
    // Family law comes after the extraordinary actions, which draw from the ordinary
    // cases made before them: every case of the other subjects stays as it was.
    QList<Causa> causas;
    for (const Materia &m : materias())
        if (!m.esDeFamilia())
            causasDe(m, causas);

    // Extraordinary protection actions against final rulings of ordinary cases.
    const Materia &constitucional = *std::find_if(materias().cbegin(), materias().cend(),
                                                   [](const Materia &m) { return m.codigo == u"100"; });
    // Candidates are ordinary cases with rulings whose last activity is before 2023-06-01. The
    // same case may be drawn more than once.
    QList<qsizetype> conFinal;
    for (qsizetype i = 0; i < causas.size(); ++i)
        if (causas[i].materia->codigo != u"100" && !causas[i].resoluciones.isEmpty()
            && causas[i].fechaUltima() < QDate(2023, 6, 1))
            conFinal.append(i);
    const int cuantas = constitucional.cuantasCausas / 7;
    for (int k = 0; k < cuantas && !conFinal.isEmpty(); ++k) {
        const Causa &origen = causas[conFinal[azar_.entre(0, int(conFinal.size()) - 1)]];
        Causa c;
        c.materia = &constitucional;
        c.guion = &accionExtraordinaria();
        c.primera = &corteConstitucional();
        // The action is filed 30 to 80 days after the case of origin ends.
        c.ingreso = origen.fechaUltima().addDays(azar_.entre(30, 80));
        const int anio = c.ingreso.year() % 100;
        int &n = secuencias_[QStringLiteral("EP-%1").arg(anio)];
        // The first number of a year is drawn from 200 to 900, and each later one adds 11 to 140.
        // Example: 400 then 20 give "420-21-EP" for a filing in 2021.
        n = (n ? n : azar_.entre(200, 900)) + azar_.entre(11, 140);
        c.numero = QStringLiteral("%1-%2-EP").arg(n).arg(anio, 2, 10, QLatin1Char('0'));
        // The action impugns the last ruling of the ordinary courts: the Court does not
        // hear one against a ruling of its own.
        const Resolucion &impugnada = *std::find_if(origen.resoluciones.crbegin(), origen.resoluciones.crend(),
                                                    [](const Resolucion &r) { return r.etapa != u"constitucional"; });
        // The action is brought by the origin's defendant only when the impugned ruling's
        // appellant is "demandado". Any other appellant, including "ambas partes" or none, gives
        // the origin's actor.
        c.actor = impugnada.recurrente == u"demandado" ? origen.demandado : origen.actor;
        c.demandado = impugnada.tribunal->nombre;
        c.origen = origen.numero;
        c.tribunalImpugnado = impugnada.tribunal->nombre;
        c.fin = origen.fechaUltima();
        c.inicio = origen.ingreso;
        base_ = anteLaCorte(c, QStringLiteral("Órgano judicial"), true);
        c.partes = base_;
        // Ruled 300 to 700 days after filing. Later than kHasta, the action stays pending with a
        // docket instead.
        const QDate f = c.ingreso.addDays(azar_.entre(300, 700));
        if (f <= kHasta) {
            Resolucion r = nueva(c, QStringLiteral("constitucional"), f, 1, corteConstitucional(), true);
            // A few partial acceptances, and a few decisions of another kind: a withdrawal
            // the Court accepts.
            const bool acepta = azar_.si(0.35);
            // The kind of decision also depends on the case's sequence number, not a draw.
            // Example: n = 420 is divisible by 4 and 3, so it is partial if upheld and a
            // withdrawal if not.
            const bool parcial = acepta && n % 4 == 0, otra = !acepta && n % 3 == 0;
            const Guion &g = accionExtraordinaria();
            r.codigo = parcial ? decisionDeLaCorte::parcial : acepta ? decisionDeLaCorte::acepta
                     : otra    ? decisionDeLaCorte::desistimiento : decisionDeLaCorte::desestima;
            r.decision = parcial ? g.parcial : acepta ? CompendioDePrueba::rellenar(g.acepta, c)
                       : otra    ? QStringLiteral("Se acepta el desistimiento del accionante y se dispone el archivo de la acción extraordinaria de protección.")
                                 : g.niega;
            r.recurrente = QStringLiteral("actor");
            r.partes = base_;
            c.resoluciones.append(r);
            // The Court's own outcome codes.
            c.resultadoDeLaDemanda = parcial ? QStringLiteral("cc-acepta-parcial") : acepta ? QStringLiteral("cc-acepta")
                                   : otra    ? QStringLiteral("cc-365") : QStringLiteral("cc-niega");
        } else {
            c.sinResoluciones = true;
            expediente(c);
        }
        // The team reviews the Court's actions in turn: a few are not reviewed yet.
        c.revisada = k % 3 != 1;
        causas.append(c);
    }
    for (const Materia &m : materias())
        if (m.esDeFamilia())
            causasDe(m, causas);
    // A record links the case its constitutional ruling came from, and opens it as the
    // service does by default: a case of origin has been reviewed.
    QSet<QString> deOrigen;
    // Any case whose number equals juicioDeOrigen() of a case with a constitutional ruling is
    // marked reviewed, overriding its own 92% draw.
    for (const Causa &c : std::as_const(causas))
        for (const Resolucion &r : c.resoluciones)
            if (r.etapa == u"constitucional")
                deOrigen.insert(c.juicioDeOrigen());
    for (Causa &c : causas)
        if (deOrigen.contains(c.numero))
            c.revisada = true;
    // The Court's actions on norms, whose findings the legislation shows on each norm,
    // come last: every case before them stays as it was.
    for (const ControlDeLaNorma &x : controlesDeNormas())
        causas.append(sobreLaNorma(x, constitucional));
    return causas;
}

// The parties of an action before the Court: the one who brings it, with a lawyer, and
// the body whose ruling or norm it attacks, which answers through no lawyer of its own.
QList<Parte> Generador::anteLaCorte(const Causa &c, const QString &organo, bool recurrente)
{
    // The second party takes default values for its other fields: it is not the actor, not an
    // appellant and has no representative.
    return {{.nombres = c.actor,
             .esActor = true,
             .esRecurrente = recurrente,
             .tipoLitigante = QStringLiteral("Accionante"),
             .representadoPor = azar_.de(abogados()),
             .enCalidadDe = QStringLiteral("Abogado patrocinador"),
             .origen = QStringLiteral("fallo"),
             .rol = QStringLiteral("Accionante")},
            {.nombres = c.demandado, .tipoLitigante = organo, .origen = QStringLiteral("fallo"), .rol = organo}};
}

Causa Generador::sobreLaNorma(const ControlDeLaNorma &x, const Materia &constitucional)
{
    Causa c;
    c.materia = &constitucional;
    c.guion = &x.guion;
    c.primera = &corteConstitucional();
    c.ingreso = x.presentada;
    const int anio = c.ingreso.year() % 100;
    int &n = secuencias_[QStringLiteral("IN-%1").arg(anio)];
    // Norm-action numbers start from 3 to 30 per year and step by 1 to 12, the same pattern as the
    // other Court numbers.
    n = (n ? n : azar_.entre(3, 30)) + azar_.entre(1, 12);
    c.numero = QStringLiteral("%1-%2-IN").arg(n).arg(anio, 2, 10, QLatin1Char('0'));
    c.actor = x.accionante;
    c.demandado = QStringLiteral("Asamblea Nacional");
    base_ = anteLaCorte(c, QStringLiteral("Órgano emisor de la norma"), false);
    c.partes = base_;
    // The ruling takes the date the norm's record gives, with no check against kHasta.
    Resolucion r = nueva(c, QStringLiteral("constitucional"), x.resuelta, 1, corteConstitucional(), true);
    // Decided on the norm alone: nothing was proved, and the reading always finds the
    // norm and what the action impugned.
    r.sinContenido = {QStringLiteral("lectura.pruebas")};
    // Declaring a norm unconstitutional, or constitutional only on a reading, upholds
    // part of the action; finding it constitutional, or fixing its reading, dismisses it.
    const bool acepta = x.declara == u"inconstitucionalidad" || x.declara == u"condicionada";
    r.codigo = acepta ? decisionDeLaCorte::parcial : decisionDeLaCorte::desestima;
    r.decision = acepta ? x.guion.parcial : x.guion.niega;
    r.partes = base_;
    c.resoluciones.append(r);
    c.resultadoDeLaDemanda = acepta ? QStringLiteral("cc-acepta-parcial") : QStringLiteral("cc-niega");
    c.revisada = x.revisada;
    return c;
}

} // namespace

QDate Causa::fechaUltima() const
{
    // Starts at the filing date, so a case with neither rulings nor movements returns it.
    QDate u = ingreso;
    for (const Resolucion &r : resoluciones)
        u = std::max(u, r.fecha);
    for (const Movimiento &m : movimientos)
        u = std::max(u, m.fecha);
    return u;
}

QStringList Causa::categoriasConMadres() const
{
    return materia->conMadres(guion->categoria);
}

const Resolucion *Causa::ultimaResolucion() const
{
    // Null when the case has no rulings. Otherwise it points into the list and is valid only while
    // the list is unchanged.
    return resoluciones.isEmpty() ? nullptr : &resoluciones.last();
}

QList<const Judicatura *> Causa::tribunales() const
{
    // Courts in the order they first appear, the first-instance court first, each pointer listed
    // once.
    QList<const Judicatura *> r {primera};
    for (const Resolucion &x : resoluciones)
        if (!r.contains(x.tribunal))
            r.append(x.tribunal);
    return r;
}

bool Causa::puedeSubirACasacion() const
{
    // No cassation court, or no rulings yet, means the case cannot go up.
    if (materia->casacion.codigo.isEmpty() || resoluciones.isEmpty())
        return false;
    // Where the subject has appeal, only an appeal in the last round opens cassation. Example: a
    // case with a single first-instance ruling returns false.
    return materia->apelacion.isEmpty() || enLaUltimaVuelta(*this, u"apelación");
}

bool Causa::subioACasacion() const
{
    return enLaUltimaVuelta(*this, u"casación");
}

const CompendioDePrueba &CompendioDePrueba::unico()
{
    // A function-local static: the whole collection is generated on the first call, and later
    // calls return the same object.
    static const CompendioDePrueba c;
    return c;
}

CompendioDePrueba::CompendioDePrueba()
{
    causas_ = Generador().generar();
    for (qsizetype i = 0; i < causas_.size(); ++i) {
        Causa &c = causas_[i];
        // Maps the normalized number to the case's index, so lookups accept the number as a user
        // may type it.
        porNumero_.insert(clave(c.numero), i);
        // Search text covers the number, both parties, the entity, the action type, the subject
        // and the category's label when it matches the script's category.
        QStringList texto {c.numero, c.actor, c.demandado, c.entidad, c.guion->tipoAccion, c.materia->nombre};
        for (const material_del_compendio::Categoria &cat : c.materia->categorias)
            if (cat.valor == c.guion->categoria)
                texto.append(cat.etiqueta);
        c.textoNormalizado = normalizado(texto.join(u' '));
        for (qsizetype k = 0; k < c.resoluciones.size(); ++k) {
            Resolucion &r = c.resoluciones[k];
            // Stores indices rather than pointers. causas_ is not changed after construction, so
            // these stay valid.
            porResolucion_.insert(r.id, {i, k});
            // A ruling is found by its decision and by the filled background, criteria and key
            // criterion of its case's script.
            r.textoNormalizado = normalizado(r.decision + u' ' + rellenar(c.guion->antecedentes, c) + u' '
                                             + c.guion->criterios + u' ' + c.guion->criterioClave);
        }
    }
}

const Causa *CompendioDePrueba::causa(const QString &numero) const
{
    const auto it = porNumero_.constFind(clave(numero));
    // Null for an unknown number. Otherwise a pointer into the collection that lives as long as it
    // does.
    return it == porNumero_.constEnd() ? nullptr : &causas_[*it];
}

std::optional<std::pair<const Causa *, const Resolucion *>> CompendioDePrueba::resolucion(qint64 id) const
{
    const auto it = porResolucion_.constFind(id);
    if (it == porResolucion_.constEnd())
        return std::nullopt;
    const Causa &c = causas_[it->first];
    // Returns the case and its ruling together, found by the indices stored at construction.
    return std::pair {&c, &c.resoluciones[it->second]};
}

const Materia *CompendioDePrueba::materia(const QString &codigo) const
{
    for (const Materia &m : materias())
        if (m.codigo == codigo)
            return &m;
    return nullptr;
}

QString CompendioDePrueba::clave(const QString &numero)
{
    // Court numbers of one to four digits, two year digits and two letters lose leading zeros:
    // "0420-21-ep" becomes "420-21-EP".
    static const QRegularExpression deLaCorte(QStringLiteral("^0*(\\d{1,4}-\\d{2}-[A-Z]{2})$"));
    static const QRegularExpression noDigito(QStringLiteral("\\D"));
    const QString t = numero.trimmed().toUpper();
    if (const QRegularExpressionMatch m = deLaCorte.match(t); m.hasMatch())
        return m.captured(1);
    // Every other number keeps only its digits, so separators and spaces do not matter.
    return QString(t).remove(noDigito);
}

QString CompendioDePrueba::normalizado(const QString &texto)
{
    // Decomposes accented letters and drops the combining marks: "Pensión" becomes "pension".
    const QString d = texto.normalized(QString::NormalizationForm_D).toLower();
    QString r;
    r.reserve(d.size());
    for (QChar ch : d)
        if (ch.category() != QChar::Mark_NonSpacing)
            r.append(ch);
    return r;
}

QString CompendioDePrueba::fechaEnLetras(const QDate &fecha)
{
    static const char *const meses[] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                        "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
    if (!fecha.isValid())
        return {}; // a date the case does not tell, as an action against a norm tells none of its facts
    // Example: 2021-03-03 gives "3 de marzo de 2021".
    return QStringLiteral("%1 de %2 de %3").arg(fecha.day()).arg(QLatin1String(meses[fecha.month() - 1])).arg(fecha.year());
}

QString CompendioDePrueba::dinero(double valor)
{
    // Ecuador writes amounts with a point for thousands and a comma for cents.
    const QString cifras = QString::number(valor, 'f', 2);
    // Example: 120000.37 gives "120000.37" and then "120000". A point goes in every three digits
    // from the right, giving "120.000,37".
    QString entero = cifras.left(cifras.size() - 3);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, u'.');
    return entero + u',' + cifras.right(2);
}

QString CompendioDePrueba::rellenar(const QString &plantilla, const Causa &c)
{
    // {entidad} falls back to the defendant when the case has no entity. {anio} is the year the
    // facts ended. {del tribunal} names the impugned court when there is one, else the
    // first-instance court.
    const std::pair<const char *, QString> valores[] = {
        {"{actor}", c.actor},
        {"{demandado}", c.demandado},
        {"{entidad}", c.entidad.isEmpty() ? c.demandado : c.entidad},
        {"{cargo}", c.cargo},
        {"{inicio}", fechaEnLetras(c.inicio)},
        {"{fin}", fechaEnLetras(c.fin)},
        {"{sueldo}", dinero(c.sueldo)},
        {"{monto}", dinero(c.monto)},
        {"{anio}", QString::number(c.fin.year())},
        {"{del tribunal}", escritura::de(c.tribunalImpugnado.isEmpty() ? c.primera->nombre : c.tribunalImpugnado)}};
    QString r = plantilla;
    for (const auto &[clave, valor] : valores) {
        // A name that ends with its own full stop ("S.A.") also ends the sentence it closes.
        if (valor.endsWith(u'.'))
            r.replace(QLatin1String(clave) + u'.', valor);
        // Replaces every occurrence in the template, in the order of the table.
        r.replace(QLatin1String(clave), valor);
    }
    return r;
}

} // namespace compendio_de_prueba
