#include "servicio/jurimetria_de_prueba.h"

#include "servicio/busqueda_de_causas.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_del_compendio.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace jurimetria_de_prueba {

using compendio_de_prueba::Causa;
using compendio_de_prueba::CompendioDePrueba;
using compendio_de_prueba::Resolucion;
using material_del_compendio::Materia;
namespace sentido = material_del_compendio::sentido;

namespace {

const QString kCausas = QStringLiteral("causas");
const QString kSentencias = QStringLiteral("sentencias");
// Below this many rulings on the merits a court or a judge gets no share.
constexpr int kMinimoDeUnTribunal = 3;

double redondeado(double x)
{
    return std::round(x * 10.0) / 10.0;
}

QList<ValorJson> textos(const QStringList &l)
{
    return QList<ValorJson>(l.cbegin(), l.cend());
}

// A share as the answer writes it, and whether it gives a percentage.
struct Cifra
{
    ObjetoJson json;
    bool conPorciento = false;
};

// The cases of the query, and the cases each figure opens: the query's filters with
// the figure's own keys put over them, selected by the case search itself, so that
// every number is the count of the list behind it.
class Universo
{
public:
    Universo(const Json &cuerpo, const QStringList &favoritas, const QString &materia)
        : conResultado_(!cuerpo.texto(u"ResultadoDeLaDemanda").value_or(QString()).isEmpty())
    {
        const QString texto = cuerpo.texto(u"Texto").value_or(QString()).trimmed();
        const bool soloFavoritas = cuerpo.logico(u"Favoritas");
        for (const QString &clave : cuerpo.claves())
            if (clave != u"Texto" && clave != u"Favoritas" && clave != u"Materia")
                base_.fijar(clave, ValorJson::de(cuerpo[clave]));
        base_.fijar(QStringLiteral("Materia"), QList<ValorJson> {materia});
        // The words and the favourites narrow every list alike: the cases they leave
        // stand in for them, so that the words are matched once.
        if (!texto.isEmpty() || soloFavoritas) {
            ObjetoJson previa {{"Texto", texto}, {"Materia", QList<ValorJson> {materia}}};
            if (soloFavoritas)
                previa.poner("Causas", textos(favoritas));
            QList<ValorJson> numeros;
            for (const Causa *c : busqueda_de_causas::coincidentes(previa))
                numeros.append(c->numero);
            base_.fijar(QStringLiteral("Causas"), numeros);
        }
        // Every list is of the subject: the search looks among its cases alone.
        for (const Causa &c : CompendioDePrueba::unico().causas())
            if (c.materia->codigo == materia)
                deLaMateria_.append(&c);
    }

    QList<const Causa *> causas(const ObjetoJson &claves = {}) const
    {
        ObjetoJson pedido = base_;
        for (const auto &[clave, valor] : claves.campos())
            pedido.fijar(clave, valor);
        return busqueda_de_causas::coincidentes(pedido, &deLaMateria_);
    }
    int cuantas(const ObjetoJson &claves = {}) const { return int(causas(claves).size()); }

    // The keys without any filter of the claim's outcome.
    static ObjetoJson sinResultado(ObjetoJson claves)
    {
        claves.fijar(QStringLiteral("ResultadoDeLaDemanda"), ValorJson());
        claves.fijar(QStringLiteral("ResultadosDeLaDemanda"), ValorJson());
        return claves;
    }

    // Favourable outcomes among the cases the keys select: the upheld claims, of those
    // upheld or denied. A court's or a judge's few rulings give no share, nor does a query
    // that chose the claim's outcome itself: the upheld claims' list, which replaces that
    // outcome, is not of its cases.
    Cifra favorables(const ObjetoJson &claves, bool deUnTribunal = false) const
    {
        // The upheld claims' list replaces the query's own outcome; the base's list adds
        // its outcomes to it. Both only narrow by the claim's outcome, counted here.
        int acepta = 0, base = 0;
        for (const Causa *c : causas(sinResultado(claves)))
            acepta += c->resultadoDeLaDemanda == u"acepta-demanda";
        const QList<const Causa *> todas = causas(claves);
        for (const Causa *c : todas)
            base += c->resultadoDeLaDemanda == u"acepta-demanda" || c->resultadoDeLaDemanda == u"niega-demanda";
        const bool pocas = deUnTribunal && base < kMinimoDeUnTribunal;
        QString porQueNo;
        if (conResultado_)
            porQueNo = QStringLiteral("El filtro de resultado ya dice cómo se resolvió la demanda.");
        else if (pocas)
            porQueNo = QStringLiteral("Menos de %1 causas con fallo de fondo: muy pocas para dar un porcentaje.").arg(kMinimoDeUnTribunal);
        return cifra(acepta, base, int(todas.size()), kCausas, QStringLiteral("causas con fallo de fondo"),
                     {QStringLiteral("acepta-demanda")}, !conResultado_, porQueNo, pocas ? kMinimoDeUnTribunal : 1);
    }

    // A share: how many of a base, of how many in all.
    static Cifra cifra(int cuantas, int base, int total, const QString &unidad, const QString &baseEs,
                       const QStringList &codigos, bool aplica = true, const QString &porQueNo = {}, int minimo = 1)
    {
        const bool hay = aplica && base >= minimo;
        const ObjetoJson json {{"Porciento", hay ? ValorJson(redondeado(100.0 * double(cuantas) / double(base))) : ValorJson()},
                               {"Cuantas", aplica ? ValorJson(cuantas) : ValorJson()},
                               {"Base", base},
                               {"BaseEs", baseEs},
                               {"Total", total},
                               {"Unidad", unidad},
                               {"Aplica", aplica},
                               {"PorQueNoHayPorciento", hay ? ValorJson()
                                                            : ValorJson(porQueNo.isEmpty() ? QStringLiteral("Ninguna causa de esta selección tiene fallo de fondo.")
                                                                                           : porQueNo)},
                               {"Codigos", textos(codigos)},
                               {"CodigosDeLaBase", textos(codigos)}};
        return {json, hay};
    }

private:
    const bool conResultado_;
    ObjetoJson base_;
    QList<const Causa *> deLaMateria_;
};

ObjetoJson claves(std::initializer_list<std::pair<QString, ValorJson>> c)
{
    return ObjetoJson(c);
}

// The cases whose last round went up to cassation, of those whose last round could (as
// the case itself tells): the rows of the ranking in cassation, which splits these.
Cifra subenACasacion(const Universo &u, const Materia &m, const ObjetoJson &delAnio)
{
    const QList<const Causa *> causas = u.causas(delAnio);
    if (m.casacion.codigo.isEmpty())
        return Universo::cifra(0, 0, int(causas.size()), kCausas, {}, {}, false,
                               QStringLiteral("Las garantías jurisdiccionales no llegan a casación."));
    ObjetoJson subieron = delAnio;
    subieron.fijar(QStringLiteral("SubioACasacion"), true);
    const auto base = std::count_if(causas.cbegin(), causas.cend(), [](const Causa *c) { return c->puedeSubirACasacion(); });
    return Universo::cifra(u.cuantas(subieron), int(base), int(causas.size()), kCausas,
                           m.apelacion.isEmpty() ? QStringLiteral("causas con sentencia") : QStringLiteral("causas con sentencia de apelación"), {});
}

// The Court's judgments that accept the action in whole or in part, of those that decide
// what was asked, among the judgments the keys select.
Cifra aceptadas(const Universo &u, const ObjetoJson &delAnio)
{
    const QStringList acepta = {QStringLiteral("cc-acepta"), QStringLiteral("cc-acepta-parcial")};
    ObjetoJson sentencias = delAnio, aceptadas, deciden;
    sentencias.fijar(QStringLiteral("EsSentencia"), true);
    aceptadas = sentencias;
    aceptadas.fijar(QStringLiteral("ResultadosDeLaDemanda"), textos(acepta));
    deciden = sentencias;
    deciden.fijar(QStringLiteral("ResultadosDeLaDemanda"), textos(acepta + QStringList {QStringLiteral("cc-niega")}));
    return Universo::cifra(u.cuantas(aceptadas), u.cuantas(deciden), u.cuantas(sentencias), kSentencias,
                           QStringLiteral("sentencias de la Corte Constitucional que deciden lo pedido"), acepta);
}

QString favorablesA(const Materia &m)
{
    if (m.codigo == u"36")
        return QStringLiteral("al trabajador");
    if (m.codigo == u"18")
        return QStringLiteral("a la acusación");
    if (m.codigo == u"27")
        return QStringLiteral("al contribuyente");
    if (m.codigo == u"100")
        return QStringLiteral("al accionante");
    return QStringLiteral("al actor");
}

QString nombreDe(const Materia &m, const QString &valor)
{
    for (const material_del_compendio::Categoria &c : m.categorias)
        if (c.valor == valor)
            return c.etiqueta;
    return valor;
}

bool tieneHijas(const Materia &m, const QString &valor)
{
    return std::any_of(m.categorias.cbegin(), m.categorias.cend(), [&valor](const auto &h) { return h.madre == valor; });
}

// The categories an answer counts: those of the query's category, itself and the ones
// under it, or all of the subject's when the query chose none. A category above the
// chosen one would count only the chosen one's cases, while its row opens every case of
// its own: the chosen one heads the tree, answered without its parent.
class CategoriasDeLaConsulta
{
public:
    CategoriasDeLaConsulta(const Materia &m, const QString &elegida) : m_(m), elegida_(elegida) {}

    bool cuenta(const material_del_compendio::Categoria &cat) const
    {
        return elegida_.isEmpty() || m_.conMadres(cat.valor).contains(elegida_);
    }
    // The parent category as the answer gives it; empty at the top of the tree it counts.
    QString madre(const material_del_compendio::Categoria &cat) const
    {
        return cat.valor == elegida_ ? QString() : cat.madre;
    }

private:
    const Materia &m_;
    const QString elegida_;
};

// A group in the order of the counts, largest first; the ones with nothing left out.
QList<ValorJson> enOrden(QList<std::pair<ObjetoJson, int>> grupos, const QString &unidad)
{
    grupos.removeIf([](const auto &g) { return g.second < 1; });
    std::stable_sort(grupos.begin(), grupos.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QList<ValorJson> r;
    for (auto [o, n] : grupos)
        r.append(o.poner("Cuantas", n).poner("Unidad", unidad));
    return r;
}

// Where a case that could go up to cassation stands, in the words of its record.
QString estadoEnPalabras(const QString &estado)
{
    static const QHash<QString, QString> palabras = {
        {QStringLiteral("en plazo"), QStringLiteral("En plazo de casación")},
        {QStringLiteral("sin recurso"), QStringLiteral("No subió a casación")},
        {QStringLiteral("pendiente"), QStringLiteral("Casación pendiente")},
        {QStringLiteral("no admitido"), QStringLiteral("Recurso no admitido")},
        {QStringLiteral("resuelta"), QStringLiteral("Resuelto en la CNJ")}};
    return palabras.value(estado, estado);
}

ObjetoJson grupoDeResultado(const Materia::Resultado &r)
{
    return {{"Codigo", r.codigo}, {"Sentido", r.sentido}, {"Etiqueta", r.etiqueta}, {"Valor", r.codigo}, {"Madre", ValorJson()}};
}

// One year of the trend: how many cases it holds, and whether the trend draws a share of it.
struct AnioDeLaTendencia
{
    int anio = 0;
    int causas = 0;
    bool conCifra = false;
};

// "de 2014 a 2023"; "de 2019" for one year.
QString periodo(int desde, int hasta)
{
    return desde == hasta ? QStringLiteral("de %1").arg(desde) : QStringLiteral("de %1 a %2").arg(desde).arg(hasta);
}

// The heading: the cases and the years the trend shows, from the first to the last year
// with a share. The cases of the years before or after those, which the trend leaves
// out, are counted apart with their years, so that the heading adds up.
QString cabecera(const Materia &m, const QList<AnioDeLaTendencia> &anios)
{
    int todas = 0;
    for (const AnioDeLaTendencia &a : anios)
        todas += a.causas;
    if (todas == 0)
        return QStringLiteral("Ninguna causa de la materia %1 cumple estos filtros.").arg(m.nombre);
    auto conCifra = [](const AnioDeLaTendencia &a) { return a.conCifra; };
    const auto primera = std::find_if(anios.cbegin(), anios.cend(), conCifra);
    const auto ultima = std::find_if(anios.crbegin(), anios.crend(), conCifra);
    // Without any share the trend shows every year.
    const int desde = primera == anios.cend() ? anios.first().anio : primera->anio;
    const int hasta = primera == anios.cend() ? anios.last().anio : ultima->anio;
    int enLaTendencia = 0;
    QList<int> antes, despues;
    for (const AnioDeLaTendencia &a : anios) {
        if (a.anio < desde)
            antes.append(a.anio);
        else if (a.anio > hasta)
            despues.append(a.anio);
        else
            enLaTendencia += a.causas;
    }
    const QString deLaMateria = (todas == 1 ? QStringLiteral("1 causa") : QStringLiteral("%1 causas").arg(todas))
        + QStringLiteral(" de la materia ") + m.nombre;
    if (enLaTendencia == todas)
        return QStringLiteral("%1, %2.").arg(deLaMateria, periodo(desde, hasta));
    QStringList otros;
    for (const QList<int> &lado : {antes, despues})
        if (!lado.isEmpty())
            otros.append(periodo(lado.first(), lado.last()));
    return QStringLiteral("%1: %2 %3, en la tendencia, y %4 %5.")
        .arg(deLaMateria)
        .arg(enLaTendencia)
        .arg(periodo(desde, hasta))
        .arg(todas - enLaTendencia)
        .arg(otros.join(QStringLiteral(" y ")));
}

} // namespace

std::optional<ValorJson> observatorio(const Json &cuerpo, const QStringList &favoritas)
{
    // Without a subject the answer is about the one most of the cases are of.
    QString codigo;
    if (const auto materias = cuerpo[u"Materia"].lista(); materias && !materias->isEmpty() && materias->first().tipo() == JsonValor::Tipo::Texto)
        codigo = *materias->first().texto();
    if (codigo.isEmpty()) {
        QMap<QString, int> porMateria;
        for (const Causa *c : busqueda_de_causas::coincidentes(cuerpo))
            ++porMateria[c->materia->codigo];
        codigo = QStringLiteral("36");
        for (auto it = porMateria.cbegin(); it != porMateria.cend(); ++it)
            if (it.value() > porMateria.value(codigo))
                codigo = it.key();
    }
    const Materia *pm = CompendioDePrueba::unico().materia(codigo);
    if (!pm)
        return std::nullopt;
    const Materia &m = *pm;
    const bool deLaCorte = m.codigo == u"100";
    const Universo u(cuerpo, favoritas, m.codigo);
    const QList<const Causa *> halladas = u.causas();

    // What the cases hold: their years, outcomes, courts, judges and categories.
    QMap<int, int> anios;
    QStringList resultados, apelaciones, estados;
    struct Tribunal
    {
        const material_del_compendio::Judicatura *judicatura;
        QString etapa;
    };
    QMap<QString, Tribunal> tribunales;
    QMap<QString, int> rulingsDelPonente;
    QStringList ponentesDeLaCorte;
    for (const Causa *c : halladas) {
        ++anios[c->anio()];
        if (!c->resultadoDeLaDemanda.isEmpty() && !resultados.contains(c->resultadoDeLaDemanda))
            resultados.append(c->resultadoDeLaDemanda);
        if (!c->resultadoDeLaApelacion.isEmpty() && !apelaciones.contains(c->resultadoDeLaApelacion))
            apelaciones.append(c->resultadoDeLaApelacion);
        if (!c->estadoDeCasacion.isEmpty() && !estados.contains(c->estadoDeCasacion))
            estados.append(c->estadoDeCasacion);
        for (const Resolucion &r : c->resoluciones) {
            tribunales.insert(r.tribunal->codigo, {r.tribunal, r.etapa});
            const bool delaCorte = r.etapa == u"constitucional";
            if (r.etapa == u"instancia" || (deLaCorte && delaCorte))
                ++rulingsDelPonente[r.ponente];
            if (deLaCorte && delaCorte && !ponentesDeLaCorte.contains(r.ponente))
                ponentesDeLaCorte.append(r.ponente);
        }
    }

    QList<ValorJson> tendencia;
    QList<AnioDeLaTendencia> deLaTendencia;
    for (auto it = anios.cbegin(); it != anios.cend(); ++it) {
        const ObjetoJson delAnio = claves({{"Anio", it.key()}});
        ObjetoJson anio;
        // The Court's trend draws the accepted actions; the others', the favourable
        // outcomes and the cases that went up.
        bool conCifra = false;
        if (deLaCorte) {
            const Cifra a = aceptadas(u, delAnio);
            anio.poner("Aceptadas", a.json);
            conCifra = a.conPorciento;
        }
        ObjetoJson sentenciasDelAnio = delAnio;
        sentenciasDelAnio.fijar(QStringLiteral("EsSentencia"), true);
        const Cifra favorables = u.favorables(sentenciasDelAnio), suben = subenACasacion(u, m, delAnio);
        anio.poner("Anio", it.key()).poner("Favorables", favorables.json).poner("SubenACasacion", suben.json);
        tendencia.append(anio);
        deLaTendencia.append({it.key(), it.value(), deLaCorte ? conCifra : favorables.conPorciento || suben.conPorciento});
    }

    QList<ValorJson> porTribunal;
    for (const Tribunal &t : std::as_const(tribunales))
        porTribunal.append(ObjetoJson {{"Judicatura", t.judicatura->codigo},
                                       {"Etiqueta", t.judicatura->nombre},
                                       {"Corto", t.judicatura->corto},
                                       {"Etapa", t.etapa},
                                       {"EtapaEs", t.etapa == u"instancia" ? QStringLiteral("Primera instancia")
                                                                           : QStringLiteral("Segunda instancia o superior")},
                                       {"CantonNombre", t.judicatura->canton},
                                       {"Favorables", u.favorables(claves({{"Judicatura", t.judicatura->codigo}, {"Etapa", t.etapa}}), true).json}});
    QList<ValorJson> porPonente;
    for (auto it = rulingsDelPonente.cbegin(); it != rulingsDelPonente.cend(); ++it)
        porPonente.append(ObjetoJson {{"Codigo", it.key()},
                                      {"Etiqueta", it.key()},
                                      {"Cuantas", it.value()},
                                      {"Favorables", u.favorables(claves({{"Ponente", it.key()}}), true).json},
                                      {"Etapa", deLaCorte ? QStringLiteral("constitucional") : QStringLiteral("instancia")}});

    // Categories count judgments, a case under each of its categories; a category others
    // hang from is also a branch. Each row's key replaces the query's category in the
    // list it opens, which only narrows it within the categories counted.
    const CategoriasDeLaConsulta deLaConsulta(m, cuerpo.texto(u"Categoria").value_or(QString()));
    QList<std::pair<ObjetoJson, int>> categorias, ramas;
    for (const material_del_compendio::Categoria &cat : m.categorias) {
        if (!deLaConsulta.cuenta(cat))
            continue;
        const QString madre = deLaConsulta.madre(cat);
        const ObjetoJson g {{"Codigo", cat.valor}, {"Sentido", ValorJson()}, {"Etiqueta", cat.etiqueta},
                            {"Valor", cat.valor}, {"Madre", madre.isEmpty() ? ValorJson() : ValorJson(nombreDe(m, madre))}};
        const int n = u.cuantas(claves({{"EsSentencia", true}, {"Categoria", cat.valor}}));
        categorias.append({g, n});
        if (tieneHijas(m, cat.valor))
            ramas.append({g, n});
    }

    QList<std::pair<ObjetoJson, int>> resultado, apelacion, casacion;
    for (const QString &r : std::as_const(resultados))
        if (const Materia::Resultado *x = m.resultado(r))
            resultado.append({grupoDeResultado(*x), u.cuantas(claves({{"ResultadoDeLaDemanda", r}}))});
    for (const QString &a : std::as_const(apelaciones))
        if (const Materia::Resultado *x = m.resultado(a))
            apelacion.append({grupoDeResultado(*x), u.cuantas(claves({{"ResultadoDeLaApelacion", a}}))});
    for (const QString &e : std::as_const(estados))
        casacion.append({ObjetoJson {{"Codigo", e}, {"Sentido", ValorJson()}, {"Etiqueta", estadoEnPalabras(e)}, {"Valor", e}, {"Madre", ValorJson()}},
                         u.cuantas(claves({{"EstadoDeCasacion", QList<ValorJson> {e}}}))});

    // The criterion map: each category without branches by outcome, and each top-level
    // category (a branch, or a category alone) by outcome, so that a row of the map
    // always opens its own outcome's cases.
    // A cell's outcome key only narrows its category's judgments by the claim's outcome.
    QMap<std::pair<QString, bool>, QMap<QString, int>> porCategoria;
    for (const material_del_compendio::Categoria &cat : m.categorias)
        for (const bool sinRamas : {true, false}) {
            ObjetoJson k {{"EsSentencia", true}, {"Categoria", cat.valor}};
            if (sinRamas)
                k.poner("CategoriaSinRamas", true);
            if (deLaConsulta.cuenta(cat) && (sinRamas ? !tieneHijas(m, cat.valor) : deLaConsulta.madre(cat).isEmpty()))
                for (const Causa *c : u.causas(Universo::sinResultado(k)))
                    ++porCategoria[{cat.valor, sinRamas}][c->resultadoDeLaDemanda];
        }
    QList<ValorJson> mapa, mapaDeRamas;
    for (const QString &r : std::as_const(resultados)) {
        const Materia::Resultado *x = m.resultado(r);
        if (!x || r == u"no-consta" || r == u"sin-fondo")
            continue;
        for (const material_del_compendio::Categoria &cat : m.categorias)
            for (const bool sinRamas : {true, false})
                if (const int n = porCategoria.value({cat.valor, sinRamas}).value(r))
                    (sinRamas ? mapa : mapaDeRamas)
                        .append(ObjetoJson {{"Categoria", cat.valor}, {"Etiqueta", cat.etiqueta}, {"Sentido", x->sentido},
                                            {"Cuantas", n}, {"Codigo", r}, {"Codigos", QList<ValorJson> {r}}});
    }

    QList<ValorJson> mapaPonentes;
    if (deLaCorte)
        for (const QString &p : std::as_const(ponentesDeLaCorte))
            for (const QString &r : std::as_const(resultados))
                if (const Materia::Resultado *x = m.resultado(r); x && r.startsWith(u"cc-"))
                    if (const int n = u.cuantas(claves({{"EsSentencia", true}, {"Ponente", p}, {"ResultadoDeLaDemanda", r}})))
                        mapaPonentes.append(ObjetoJson {{"Ponente", p}, {"Etiqueta", p}, {"Codigo", r},
                                                        {"Codigos", QList<ValorJson> {r}}, {"Sentido", x->sentido},
                                                        {"Cuantas", n}, {"Unidad", kSentencias}});

    const QList<const Causa *> conDuracion = u.causas(claves({{"TieneDuracion", true}}));
    double duracion = 0;
    for (const Causa *c : conDuracion)
        duracion += double(c->ingreso.daysTo(c->resoluciones.last().fecha)) / 365.25;

    // The sections and filters that say nothing of this subject, by the names the client
    // looks them up by.
    QStringList noAplica, filtrosQueNoAplican;
    if (m.casacion.codigo.isEmpty()) {
        noAplica = {QStringLiteral("porTribunal"), QStringLiteral("enCasacion")};
        filtrosQueNoAplican.append(QStringLiteral("resultadoDelRecurso"));
    }
    if (m.apelacion.isEmpty())
        filtrosQueNoAplican.append(QStringLiteral("resultadoDeLaApelacion"));
    const QList<Causa> &todas = CompendioDePrueba::unico().causas();
    if (std::none_of(todas.cbegin(), todas.cend(), [&m](const Causa &c) { return c.materia == &m && !c.entidad.isEmpty(); }))
        filtrosQueNoAplican.append(QStringLiteral("entidad"));

    ObjetoJson o {{"RotulosPorMateria", ObjetoJson {{m.codigo, json_del_compendio::rotulos(m)}}},
                  {"ResultadoDeLaApelacion", enOrden(apelacion, kCausas)},
                  {"CabeceraEs", cabecera(m, deLaTendencia)},
                  {"FavorablesA", favorablesA(m)},
                  {"DuracionMedia", ObjetoJson {{"Aplica", !halladas.isEmpty()}}},
                  {"NoAplica", textos(noAplica)},
                  {"FiltrosQueNoAplican", textos(filtrosQueNoAplican)}};
    if (deLaCorte)
        o.poner("Aceptadas", aceptadas(u, {}).json);
    o.poner("MapaDePonentes", mapaPonentes);
    o.poner("Materia", m.codigo);
    o.poner("Comparables", int(halladas.size()));
    o.poner("ComparablesUnidad", kCausas);
    o.poner("DuracionMediaAnios", conDuracion.isEmpty() ? ValorJson() : ValorJson(std::round(duracion / double(conDuracion.size()) * 100.0) / 100.0));
    o.poner("SubenACasacion", subenACasacion(u, m, {}).json);
    o.poner("Favorables", u.favorables({}).json);
    o.poner("PorAnio", tendencia);
    o.poner("Categorias", enOrden(categorias, kSentencias));
    o.poner("Ramas", enOrden(ramas, kSentencias));
    o.poner("Resultado", enOrden(resultado, kCausas));
    o.poner("PorTribunal", porTribunal);
    o.poner("PorPonente", porPonente);
    o.poner("EnCasacion", enOrden(casacion, kCausas));
    o.poner("Mapa", mapa);
    o.poner("MapaDeRamas", mapaDeRamas);
    o.poner("CasacionCalculadaEl", QDate::currentDate().toString(Qt::ISODate));
    o.poner("Avisos", QList<ValorJson>());
    return o;
}

} // namespace jurimetria_de_prueba
