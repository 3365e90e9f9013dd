/*
 * Answers case searches over the single in-memory compendium. `leer` turns a JSON body into a
 * `Pedido`, `pasa` applies its filters to one case, and `coincide` matches normalized text and
 * scores affinity. `buscar` runs these over every case, keeping both the cases a subject-free
 * version of the request finds (for the subject facet) and those the full request finds. It then
 * sorts, pages and assembles the response with facets and spelling suggestions. `coincidentes`
 * reuses the same filtering to return bare pointers, and `similares` ranks other cases of the same
 * subject along one of four axes.
 */
#include "servicio/busqueda_de_causas.h"

#include "servicio/json_del_compendio.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace busqueda_de_causas {

using namespace compendio_de_prueba;
using json_del_compendio::Coincidencia;

namespace {

// A search by words stops counting at this many cases: past it the total is a lower bound.
constexpr int kTecho = 61;

// A parsed request. An empty string or an unset optional means "no filter on this field".
struct Pedido
{
    QString texto;
    QString entidad, categoria, resultadoDeLaDemanda, judicatura, ponente, etapa, tipoAccion,
        resultadoDelRecurso, resultadoDeLaApelacion;
    // Optional, so that a request without a year is told apart from one that asks for year 0.
    std::optional<int> anio;
    // The keys of the cases behind a jurimetrics figure.
    std::optional<QStringList> resultadosDeLaDemanda, estadosDeCasacion;
    bool subioACasacion = false, tieneDuracion = false, esSentencia = false, categoriaSinRamas = false;
    QStringList materias;
    // Unset means every case qualifies; a given empty list yields an empty set, which no case
    // passes.
    std::optional<QSet<QString>> causas;
    QString orden;
    int desde = 0;
    // Page size; `leer` keeps it between 1 and 100.
    int tope = 30;
};

// A text or a number, as the body may carry either.
QString textoDe(const JsonValor &v)
{
    if (v.tipo() == JsonValor::Tipo::Texto)
        return *v.texto();
    if (v.tipo() == JsonValor::Tipo::Numero)
        return QString::number(*v.entero());
    // Booleans, lists, objects and null give "", which the filters read as absent.
    return {};
}

QStringList listaDe(const JsonValor &v)
{
    QStringList r;
    if (v.tipo() == JsonValor::Tipo::Lista) {
        const QList<JsonValor> elementos = *v.lista();
        for (const JsonValor &e : elementos)
            r.append(textoDe(e));
    } else if (!textoDe(v).isEmpty())
        r.append(textoDe(v));
    return r;
}

Pedido leer(const Json &j)
{
    Pedido p;
    p.texto = textoDe(j[u"Texto"]).trimmed();
    p.entidad = textoDe(j[u"Entidad"]);
    p.categoria = textoDe(j[u"Categoria"]);
    p.resultadoDeLaDemanda = textoDe(j[u"ResultadoDeLaDemanda"]);
    p.judicatura = textoDe(j[u"Judicatura"]);
    p.ponente = textoDe(j[u"Ponente"]);
    p.etapa = textoDe(j[u"Etapa"]);
    p.tipoAccion = textoDe(j[u"TipoAccion"]);
    p.resultadoDelRecurso = textoDe(j[u"ResultadoDelRecurso"]);
    p.resultadoDeLaApelacion = textoDe(j[u"ResultadoDeLaApelacion"]);
    bool esNumero = false;
    // `toInt` fails on "", so a missing Anio leaves the year unset; "2021" and 2021 both set it.
    const int anio = textoDe(j[u"Anio"]).toInt(&esNumero);
    if (esNumero)
        p.anio = anio;
    // ResultadosDeLaDemanda is taken only from a list. EstadoDeCasacion is taken from any non-null
    // value, a scalar becoming a one-element list.
    if (j[u"ResultadosDeLaDemanda"].tipo() == JsonValor::Tipo::Lista)
        p.resultadosDeLaDemanda = listaDe(j[u"ResultadosDeLaDemanda"]);
    if (!j[u"EstadoDeCasacion"].esNulo())
        p.estadosDeCasacion = listaDe(j[u"EstadoDeCasacion"]);
    // A flag is on only for a JSON boolean true; the string "true" leaves it off.
    auto si = [&j](QStringView clave) { return j[clave].tipo() == JsonValor::Tipo::Logico && *j[clave].logico(); };
    p.subioACasacion = si(u"SubioACasacion");
    p.tieneDuracion = si(u"TieneDuracion");
    p.esSentencia = si(u"EsSentencia");
    p.categoriaSinRamas = si(u"CategoriaSinRamas");
    p.materias = listaDe(j[u"Materia"]);
    if (j[u"Causas"].tipo() == JsonValor::Tipo::Lista) {
        const QStringList causas = listaDe(j[u"Causas"]);
        p.causas = QSet<QString>(causas.cbegin(), causas.cend());
    }
    p.orden = textoDe(j[u"Orden"]);
    // A negative or unreadable offset becomes 0.
    p.desde = std::max(0, textoDe(j[u"Desde"]).toInt());
    const int tope = textoDe(j[u"Tope"]).toInt();
    // A size of 0, a negative size or an unreadable one gives 30; larger values are capped, so 250
    // becomes 100 and 10 stays 10.
    p.tope = tope > 0 ? std::min(tope, 100) : 30;
    return p;
}

QString nombreDeEtapa(const QString &etapa)
{
    // Upper-cases only the first character: "instrucción" becomes "Instrucción"; "" stays "".
    return etapa.left(1).toUpper() + etapa.mid(1);
}

bool tieneSentencia(const Causa &c)
{
    return std::any_of(c.resoluciones.cbegin(), c.resoluciones.cend(), [](const Resolucion &r) { return r.tipo == u"Sentencia"; });
}

// Each filter is skipped when its field is empty or unset; the first one that fails rejects the
// case.
bool pasa(const Causa &c, const Pedido &p)
{
    auto algunaResolucion = [&c](auto &&condicion) {
        return std::any_of(c.resoluciones.cbegin(), c.resoluciones.cend(), condicion);
    };
    // The service lists only what its team has reviewed, as the case record opens by default.
    if (!c.revisada)
        return false;
    if (p.causas && !p.causas->contains(c.numero))
        return false;
    if (!p.materias.isEmpty() && !p.materias.contains(c.materia->codigo))
        return false;
    if (!p.entidad.isEmpty() && c.entidad != p.entidad)
        return false;
    // With `categoriaSinRamas` only the case's own category counts. Otherwise any entry of
    // `categoriasConMadres()` matches.
    if (!p.categoria.isEmpty()
        && !(p.categoriaSinRamas ? c.guion->categoria == p.categoria : c.categoriasConMadres().contains(p.categoria)))
        return false;
    if (!p.resultadoDeLaDemanda.isEmpty() && c.resultadoDeLaDemanda != p.resultadoDeLaDemanda)
        return false;
    if (p.resultadosDeLaDemanda && !p.resultadosDeLaDemanda->contains(c.resultadoDeLaDemanda))
        return false;
    if (p.estadosDeCasacion && !p.estadosDeCasacion->contains(c.estadoDeCasacion))
        return false;
    if (p.subioACasacion && !c.subioACasacion())
        return false;
    // Having a duration means having at least one resolution.
    if (p.tieneDuracion && c.resoluciones.isEmpty())
        return false;
    if (p.esSentencia && !tieneSentencia(c))
        return false;
    if (!p.resultadoDelRecurso.isEmpty() && c.resultadoDelRecurso != p.resultadoDelRecurso)
        return false;
    if (!p.resultadoDeLaApelacion.isEmpty() && c.resultadoDeLaApelacion != p.resultadoDeLaApelacion)
        return false;
    if (!p.tipoAccion.isEmpty() && c.guion->tipoAccion != p.tipoAccion)
        return false;
    if (!p.judicatura.isEmpty()) {
        // The case passes if any of its courts has the requested code.
        const QList<const Judicatura *> t = c.tribunales();
        if (std::none_of(t.cbegin(), t.cend(), [&p](const Judicatura *j) { return j->codigo == p.judicatura; }))
            return false;
    }
    if (!p.ponente.isEmpty() && !algunaResolucion([&p](const Resolucion &r) { return r.ponente == p.ponente; }))
        return false;
    if (!p.etapa.isEmpty() && !algunaResolucion([&p](const Resolucion &r) { return r.etapa == p.etapa; }))
        return false;
    if (p.anio && c.anio() != *p.anio)
        return false;
    return true;
}

// `buscado` must already be normalized: it is compared with texts the compendium keeps normalized.
std::optional<Coincidencia> coincide(const Causa &c, const QString &buscado)
{
    Coincidencia k;
    for (const Resolucion &r : c.resoluciones)
        if (r.textoNormalizado.contains(buscado))
            k.resoluciones.append(r.id);
    const bool enLaCausa = c.textoNormalizado.contains(buscado);
    // Neither the case text nor any resolution contains the words, so the case is not a match.
    if (!enLaCausa && k.resoluciones.isEmpty())
        return std::nullopt;
    // Affinity tiers: case number 1.0, case text 0.9, otherwise 0.4 to 0.9 by the share of
    // resolutions that match.
    if (CompendioDePrueba::normalizado(c.numero).contains(buscado)) {
        k.afinidad = 1.0;
        k.porQueAparece = QStringLiteral("Coincide con el número de la causa.");
    } else if (enLaCausa) {
        k.afinidad = 0.9;
        k.porQueAparece = QStringLiteral("Coincide con las partes o la acción de la causa.");
    } else {
        // At least one resolution matched here, so the divisor is at least 1. Example: 1 of 4
        // gives 0.4 + 0.5 × 0.25 = 0.525, and 4 of 4 gives 0.9, tying a case-text match.
        k.afinidad = 0.4 + 0.5 * double(k.resoluciones.size()) / double(c.resoluciones.size());
        k.porQueAparece = k.resoluciones.size() == 1
            ? QStringLiteral("El texto aparece en una de sus resoluciones.")
            : QStringLiteral("El texto aparece en %1 de sus resoluciones.").arg(k.resoluciones.size());
    }
    return k;
}

// Common misspellings of the search box, and what was meant.
QList<ValorJson> quisoDecir(const QString &texto)
{
    static const QList<std::pair<QString, QString>> errores = {
        {"deshaucio", "desahucio"}, {"intenpestivo", "intempestivo"}, {"casasion", "casación"},
        {"prescripsion", "prescripción"}, {"indemnisacion", "indemnización"}, {"abeas", "hábeas"}};
    QList<ValorJson> r;
    // A misspelling must equal a whole word of the normalized text, so a longer word that contains
    // it does not trigger.
    const QStringList palabras = CompendioDePrueba::normalizado(texto).split(u' ', Qt::SkipEmptyParts);
    for (const auto &[escribio, quizas] : errores)
        if (palabras.contains(escribio))
            r.append(ObjetoJson {{"Escribio", escribio}, {"Quizas", quizas}});
    return r;
}

// Counts of one facet: value, label, short label.
class Cuenta
{
public:
    // Listed even when no case has it.
    void conocer(const QString &valor, const QString &etiqueta)
    {
        // Registers the value with count 0, or relabels it if already present; empty values are
        // ignored.
        if (!valor.isEmpty())
            cuentas_[valor].etiqueta = etiqueta;
    }
    void sumar(const QString &valor, const QString &etiqueta, const QString &corto = {})
    {
        if (valor.isEmpty())
            return;
        // The latest call's labels overwrite earlier ones.
        auto &e = cuentas_[valor];
        e.etiqueta = etiqueta;
        e.corto = corto;
        ++e.cuantas;
    }
    QList<ValorJson> json() const
    {
        QList<std::pair<QString, Entrada>> orden;
        for (auto it = cuentas_.cbegin(); it != cuentas_.cend(); ++it)
            orden.append({it.key(), it.value()});
        // QMap yields its keys in ascending order, and the stable sort by count keeps that order
        // among ties. Example: a:2, b:5, c:2 gives b, a, c.
        std::stable_sort(orden.begin(), orden.end(), [](const auto &a, const auto &b) { return a.second.cuantas > b.second.cuantas; });
        QList<ValorJson> r;
        for (const auto &[valor, e] : orden)
            r.append(ObjetoJson {{"Valor", valor}, {"Etiqueta", e.etiqueta},
                                 {"Corto", e.corto.isEmpty() ? ValorJson() : ValorJson(e.corto)}, {"Cuantas", e.cuantas}});
        return r;
    }

private:
    struct Entrada
    {
        QString etiqueta, corto;
        int cuantas = 0;
    };
    QMap<QString, Entrada> cuentas_;
};

// The facets of the cases found; the subjects' are counted over `deCadaMateria`, the
// cases another subject's search would find among them all (see `enOtraMateria`).
ValorJson facetas(const QList<const Causa *> &causas, const QList<const Causa *> &deCadaMateria, const Pedido &p)
{
    Cuenta entidad, judicatura, anio, etapa, materia, tipoAccion, ponente;
    // Every known subject is listed, with 0 when no case has it.
    for (const Materia &m : material_del_compendio::materias())
        materia.conocer(m.codigo, m.nombre);
    for (const Causa *c : deCadaMateria)
        materia.sumar(c->materia->codigo, c->materia->nombre);
    int conPonente = 0, resoluciones = 0;
    for (const Causa *c : causas) {
        entidad.sumar(c->entidad, c->entidad);
        for (const Judicatura *j : c->tribunales())
            judicatura.sumar(j->codigo, j->nombre, j->corto);
        anio.sumar(QString::number(c->anio()), QString::number(c->anio()));
        tipoAccion.sumar(c->guion->tipoAccion, c->guion->tipoAccion);
        // Stages and judges are deduplicated per case, so a case with three resolutions at one
        // stage counts once for that stage.
        QStringList etapas, ponentes;
        for (const Resolucion &r : c->resoluciones) {
            ++resoluciones;
            // The coverage line counts resolutions whose ponente is set and does not start with
            // "Conjuez".
            if (!r.ponente.isEmpty() && !r.ponente.startsWith(u"Conjuez"))
                ++conPonente;
            if (!etapas.contains(r.etapa))
                etapas.append(r.etapa);
            if (!ponentes.contains(r.ponente))
                ponentes.append(r.ponente);
        }
        for (const QString &e : etapas)
            etapa.sumar(e, nombreDeEtapa(e));
        for (const QString &x : ponentes)
            ponente.sumar(x, x);
    }
    // The subject's name is given only when exactly one subject was requested; otherwise `m` stays
    // null.
    const bool conMateria = p.materias.size() == 1;
    const Materia *m = conMateria ? CompendioDePrueba::unico().materia(p.materias.first()) : nullptr;
    return ObjetoJson {
        {"Entidad", entidad.json()},
        {"Judicatura", judicatura.json()},
        {"Anio", anio.json()},
        {"Etapa", etapa.json()},
        {"Materia", materia.json()},
        {"TipoAccion", tipoAccion.json()},
        {"Ponente", ponente.json()},
        {"PonenteCobertura", ObjetoJson {{"Es", resoluciones == 0 ? ValorJson()
                                                 : ValorJson(QStringLiteral("%1 de %2 resoluciones de esta búsqueda nombran a su ponente.")
                                                                 .arg(conPonente).arg(resoluciones))}}},
        {"DeLaMateria", m ? ValorJson(QStringLiteral("Cifras de la materia %1.").arg(m->nombre)) : ValorJson()},
        // Entities, kinds of action and judges are each subject's own: a chip of these
        // without options says why.
        {"RequierenMateria", QList<ValorJson> {"entidad", "tipoAccion", "ponente"}},
        {"RequierenMateriaEs", m ? QStringLiteral("Las entidades, los tipos de acción y los ponentes son propios de cada materia, "
                                                  "y ninguna causa de la materia %1 que cumpla esta búsqueda los registra.").arg(m->nombre)
                                 : QStringLiteral("Elige una materia para filtrar por entidad, tipo de acción o ponente.")},
        {"SonDelCorpus", true}};
}

// What a search keeps when the subject's chip chooses another subject: its words, its
// year and the cases it is among; every other filter is of the subject it leaves.
Pedido enOtraMateria(const Pedido &p)
{
    // Orden, Desde and Tope stay at their defaults, as `pasa` does not read them.
    Pedido r;
    r.texto = p.texto;
    r.anio = p.anio;
    r.causas = p.causas;
    return r;
}

} // namespace

ValorJson buscar(const Json &cuerpo)
{
    const Pedido p = leer(cuerpo);
    const QString buscado = CompendioDePrueba::normalizado(p.texto);
    // Every case this search finds is among those: it only adds filters.
    const Pedido otraMateria = enOtraMateria(p);
    QList<const Causa *> halladas, deCadaMateria;
    QHash<const Causa *, Coincidencia> coincidencias;
    // The word match runs once per case and is reused. A case that matches the subject-free
    // request feeds the subject facet; only one that also passes the full request is found.
    for (const Causa &c : CompendioDePrueba::unico().causas()) {
        if (!pasa(c, otraMateria))
            continue;
        std::optional<Coincidencia> k;
        if (!buscado.isEmpty()) {
            k = coincide(c, buscado);
            if (!k)
                continue;
        }
        deCadaMateria.append(&c);
        if (!pasa(c, p))
            continue;
        if (k)
            coincidencias.insert(&c, *k);
        halladas.append(&c);
    }

    // Newer last date first, ties by number ascending. This gives a fixed order, so consecutive
    // pages neither repeat nor skip a case.
    auto masReciente = [](const Causa *a, const Causa *b) {
        return a->fechaUltima() != b->fechaUltima() ? a->fechaUltima() > b->fechaUltima() : a->numero < b->numero;
    };
    // "antigua" reverses the whole order, tie-break included. "cuantia" sorts by amount, largest
    // first. "relevancia" applies only when words matched. Any other value sorts most recent
    // first.
    if (p.orden == u"antigua")
        std::stable_sort(halladas.begin(), halladas.end(), [&](const Causa *a, const Causa *b) { return masReciente(b, a); });
    else if (p.orden == u"cuantia")
        std::stable_sort(halladas.begin(), halladas.end(), [](const Causa *a, const Causa *b) { return a->monto > b->monto; });
    else if (p.orden == u"relevancia" && !coincidencias.isEmpty())
        std::stable_sort(halladas.begin(), halladas.end(), [&](const Causa *a, const Causa *b) {
            const double x = coincidencias.value(a).afinidad, y = coincidencias.value(b).afinidad;
            return x != y ? x > y : masReciente(a, b);
        });
    else
        std::stable_sort(halladas.begin(), halladas.end(), masReciente);

    QList<ValorJson> filas;
    ObjetoJson rotulos;
    QStringList conRotulos;
    int totalResoluciones = 0;
    // The resolution total covers every case found, not just the page.
    for (const Causa *c : halladas)
        totalResoluciones += int(c->resoluciones.size());
    // Example: 75 found, Desde 30, Tope 30 gives rows 30 to 59 and Siguiente 60. Desde 60 gives
    // rows 60 to 74 and no Siguiente. A Desde past the end gives no rows.
    const int hasta = std::min<int>(p.desde + p.tope, int(halladas.size()));
    for (int i = p.desde; i < hasta; ++i) {
        const Causa *c = halladas[i];
        const auto it = coincidencias.constFind(c);
        filas.append(json_del_compendio::fila(*c, it == coincidencias.constEnd() ? nullptr : &*it));
        // Labels are sent once for each subject present on this page.
        if (!conRotulos.contains(c->materia->codigo)) {
            conRotulos.append(c->materia->codigo);
            rotulos.poner(c->materia->codigo, json_del_compendio::rotulos(*c->materia));
        }
    }
    // Only word searches are capped: 61 or more found reports Total 61 with the flag set.
    // Filter-only searches report their exact count, and paging still runs over the full list.
    const bool alTecho = !buscado.isEmpty() && halladas.size() >= kTecho;
    return ObjetoJson {{"RotulosPorMateria", rotulos},
                       {"Filas", filas},
                       {"Total", alTecho ? kTecho : int(halladas.size())},
                       {"TotalResoluciones", totalResoluciones},
                       {"TotalAlcanzaElTecho", alTecho},
                       {"TotalResolucionesAlcanzaElTecho", ValorJson()},
                       {"Siguiente", hasta < halladas.size() ? ValorJson(hasta) : ValorJson()},
                       {"Facetas", facetas(halladas, deCadaMateria, p)},
                       {"QuisoDecir", quisoDecir(p.texto)}};
}

// The same filtering as `buscar`'s full request, without sorting or paging. With `entre` it keeps
// `entre`'s order; otherwise it keeps compendium order.
QList<const Causa *> coincidentes(const Json &cuerpo, const QList<const Causa *> *entre)
{
    const Pedido p = leer(cuerpo);
    const QString buscado = CompendioDePrueba::normalizado(p.texto);
    auto pasan = [&](const Causa &c) { return pasa(c, p) && (buscado.isEmpty() || coincide(c, buscado)); };
    QList<const Causa *> r;
    if (entre)
        std::copy_if(entre->cbegin(), entre->cend(), std::back_inserter(r), [&](const Causa *c) { return pasan(*c); });
    else
        for (const Causa &c : CompendioDePrueba::unico().causas())
            if (pasan(c))
                r.append(&c);
    return r;
}

QList<const Causa *> coincidentes(const ObjetoJson &cuerpo, const QList<const Causa *> *entre)
{
    // Serializing and decoding again lets the JSON object go through the same `leer` as a request
    // body.
    return coincidentes(Json::decode(cuerpo.serializar()), entre);
}

ValorJson similares(const Causa &c, const QString &eje, int tope)
{
    struct Candidata
    {
        const Causa *causa;
        int puntos;
        QString porQue;
    };
    const Guion &g = *c.guion;
    QList<Candidata> candidatas;
    for (const Causa &otra : CompendioDePrueba::unico().causas()) {
        // Candidates exclude the case itself, other subjects, cases without resolutions and
        // unrevised cases.
        if (&otra == &c || otra.materia != c.materia || otra.resoluciones.isEmpty() || !otra.revisada)
            continue;
        const bool mismaAccion = otra.guion == c.guion;
        Candidata k {&otra, 0, {}};
        if (eje == u"argumentos") {
            // Same action scores 3. Otherwise the comparison is a bool turned into 1 or 0: 1 when
            // the categories after the first entry are equal and this case has more than one.
            k.puntos = mismaAccion ? 3 : otra.categoriasConMadres().mid(1) == c.categoriasConMadres().mid(1) && c.categoriasConMadres().size() > 1;
            k.porQue = mismaAccion ? QStringLiteral("Las partes discuten lo mismo: %1").arg(CompendioDePrueba::rellenar(g.objeto.isEmpty() ? g.tipoAccion : g.objeto, otra))
                                   : QStringLiteral("Discuten un asunto de la misma categoría.");
        } else if (eje == u"criterio") {
            // Same action with the same outcome scores 3, with another outcome 2; any other action
            // scores 0 and is dropped.
            k.puntos = mismaAccion ? (otra.resultadoDeLaDemanda == c.resultadoDeLaDemanda ? 3 : 2) : 0;
            k.porQue = QStringLiteral("Aplica el mismo criterio: %1").arg(g.criterioClave);
        } else if (eje == u"jurisprudencia") {
            // Only the same action, with at least one precedent, qualifies.
            k.puntos = mismaAccion && !g.jurisprudencia.isEmpty() ? 3 : 0;
            k.porQue = g.jurisprudencia.isEmpty() ? QString() : QStringLiteral("Cita el mismo precedente: %1").arg(g.jurisprudencia.first());
        } else {
            // Scores up to 4. Same action, province and outcome give 4; another action in the same
            // province gives 1, so the province alone qualifies.
            k.puntos = (mismaAccion ? 2 : 0) + (otra.provincia == c.provincia ? 1 : 0)
                + (mismaAccion && otra.resultadoDeLaDemanda == c.resultadoDeLaDemanda ? 1 : 0);
            k.porQue = mismaAccion ? QStringLiteral("Misma acción (%1) en %2.").arg(g.tipoAccion, otra.primera->canton)
                                   : QStringLiteral("Misma materia, ante %1.").arg(otra.primera->corto);
        }
        if (k.puntos > 0)
            candidatas.append(k);
    }
    // Ties go to the newer last date; the stable sort keeps compendium order when both are equal.
    std::stable_sort(candidatas.begin(), candidatas.end(), [](const Candidata &a, const Candidata &b) {
        if (a.puntos != b.puntos)
            return a.puntos > b.puntos;
        return a.causa->fechaUltima() > b.causa->fechaUltima();
    });
    QList<ValorJson> lista;
    // A `tope` of 0 or less gives an empty list.
    for (qsizetype i = 0; i < candidatas.size() && i < tope; ++i) {
        const Causa &s = *candidatas[i].causa;
        lista.append(ObjetoJson {{"Causa", s.numero}, {"PorQueSeParece", candidatas[i].porQue},
                                 {"Anio", s.anio()}, {"TribunalCorto", s.primera->corto},
                                 {"Entidad", s.entidad.isEmpty() ? ValorJson() : ValorJson(s.entidad)},
                                 {"TipoAccion", s.guion->tipoAccion}});
    }
    // Any unrecognized axis gets the default wording, matching the scoring branch it fell into.
    const QString porEje = eje == u"argumentos" ? QStringLiteral("sus argumentos")
        : eje == u"criterio"                    ? QStringLiteral("su criterio")
        : eje == u"jurisprudencia"              ? QStringLiteral("la jurisprudencia que citan")
                                                : QStringLiteral("su acción, su tribunal y su resultado");
    const QString es = lista.isEmpty() ? QStringLiteral("No encontramos causas parecidas por ese eje.")
                                       : QStringLiteral("Causas de la materia %1 parecidas a la %2 por %3.").arg(c.materia->nombre, c.numero, porEje);
    return ObjetoJson {{"Es", es}, {"Similares", lista}};
}

} // namespace busqueda_de_causas
