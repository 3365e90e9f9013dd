/*
 * Answers the legislation searches over the test legislation held by NormativaDePrueba::unica():
 * norms by text and filters, tax consultations by text and filters, and the articles of one norm.
 * Each search reads the body with the small helpers at the top, collects every match, counts its
 * facets with Cuenta, then cuts one page with pagina and reports the next page's start in
 * "Siguiente". A query matches only when every one of its words is a substring of a normalized
 * text. Most facets are counted over the text matches before the remaining filters drop rows, so a
 * facet still shows the values the user has not chosen.
 */
#include "servicio/busqueda_de_normativa.h"

#include "app_services/common/campos.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_de_normativa.h"
#include "servicio/texto_llano.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace busqueda_de_normativa {

using normativa_de_prueba::Articulo;
using normativa_de_prueba::Consulta;
using normativa_de_prueba::Norma;
using normativa_de_prueba::NormativaDePrueba;

namespace {

QString normalizado(const QString &t)
{
    // Whitespace is simplified before normalizing, so texts compare and split on single spaces;
    // query words and entity codes both go through this.
    return compendio_de_prueba::CompendioDePrueba::normalizado(t.simplified());
}

// The page asked for: from "Desde", at most "Tope" (30 when absent, 100 at most).
// Values of the wrong type fail the read, which the stand-in answers with 400.
std::pair<int, int> pagina(const Json &j)
{
    // A Tope of zero or less falls back to 30 and one above 100 is capped: Tope 500 gives 100 and
    // Tope 0 gives 30. A negative Desde becomes 0; Desde has no upper bound, so a start past the
    // results gives an empty page.
    const qint64 tope = j.entero(u"Tope").value_or(30);
    return {int(std::max<qint64>(0, j.entero(u"Desde").value_or(0))), int(tope > 0 ? std::min<qint64>(tope, 100) : 30)};
}

QString texto(const Json &j, QStringView clave)
{
    // An absent key reads as an empty string, which every caller takes as no filter.
    return j.texto(clave).value_or(QString()).trimmed();
}

// Every word of the query is in the text.
bool contiene(const QString &normalizadoDelTexto, const QStringList &palabras)
{
    // Words match as substrings, so "ley" also finds "leyes". An empty word list holds for every
    // text, which is how an empty query selects everything.
    return std::all_of(palabras.cbegin(), palabras.cend(), [&](const QString &p) { return normalizadoDelTexto.contains(p); });
}

QString codigoDe(const QString &nombre)
{
    // The entity code that the Entidad filter is compared against and that the entity facet sends
    // as its value: the normalized name with each space turned into a hyphen.
    return normalizado(nombre).replace(u' ', u'-');
}

// Counts of one facet, largest first.
class Cuenta
{
public:
    // Keyed by value; each call adds one, and the label kept is the one passed last for that
    // value.
    void sumar(const QString &valor, const QString &nombre)
    {
        auto &e = cuentas_[valor];
        e.first = nombre;
        ++e.second;
    }
    QList<std::pair<QString, std::pair<QString, int>>> enOrden() const
    {
        QList<std::pair<QString, std::pair<QString, int>>> r;
        for (auto it = cuentas_.cbegin(); it != cuentas_.cend(); ++it)
            r.append({it.key(), it.value()});
        // QMap yields entries in ascending key order and the sort is stable, so equal counts stay
        // in key order.
        std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) { return a.second.second > b.second.second; });
        return r;
    }

private:
    QMap<QString, std::pair<QString, int>> cuentas_;
};

} // namespace

// Norms whose name or at least one article holds every query word, filtered, ordered by relevance
// and paged, with the totals and facets of the whole filtered result.
ValorJson normas(const Json &j)
{
    const QStringList palabras = normalizado(texto(j, u"Texto")).split(u' ', Qt::SkipEmptyParts);
    const QString division = texto(j, u"Division");
    const QString entidad = texto(j, u"Entidad");
    const QString materia = texto(j, u"Materia");
    const QString tipo = texto(j, u"Tipo");
    const QStringList estados = campos::textos(j, u"Estado");
    const bool troncal = j.logico(u"Troncal");
    const bool deEscaneo = j.logico(u"DeEscaneo");
    const auto [desde, tope] = pagina(j);

    // One text match: whether the name holds all the words and how many articles do. An empty
    // query marks the name as matching and counts every article.
    struct Hallada
    {
        const Norma *norma;
        bool enElNombre;
        int articulos;
    };
    QList<Hallada> porTexto;
    for (const Norma &n : NormativaDePrueba::unica().normas()) {
        // Division narrows the norms before anything is counted, so, unlike the other filters, it
        // also narrows the facets.
        if (!division.isEmpty() && n.m->division != division)
            continue;
        Hallada h {&n, palabras.isEmpty() || contiene(n.normalizado, palabras), 0};
        for (const Articulo &a : n.articulos)
            h.articulos += palabras.isEmpty() || contiene(a.normalizado, palabras);
        // A norm found only in its articles still qualifies.
        if (h.enElNombre || h.articulos > 0)
            porTexto.append(h);
    }

    Cuenta cuentaMateria, cuentaTipo, cuentaEstado, cuentaEntidad;
    QList<Hallada> halladas;
    for (const Hallada &h : porTexto) {
        const auto &m = *h.norma->m;
        // Counted before the remaining filters are tested, so the facets reflect division and text
        // only: choosing a Materia still leaves the other Materia values and their counts in the
        // facet.
        cuentaMateria.sumar(m.materia, m.materia);
        cuentaTipo.sumar(m.tipo, m.tipo);
        cuentaEstado.sumar(m.vigencia, m.vigenciaRotulo);
        // Entities are keyed by code so that a facet value sent back as the Entidad filter equals
        // the code the filter test computes.
        cuentaEntidad.sumar(codigoDe(m.entidad), m.entidad);
        if ((!entidad.isEmpty() && codigoDe(m.entidad) != entidad) || (!materia.isEmpty() && m.materia != materia)
            || (!tipo.isEmpty() && m.tipo != tipo) || (!estados.isEmpty() && !estados.contains(m.vigencia))
            || (troncal && !m.troncal) || (deEscaneo && !m.deEscaneo))
            continue;
        halladas.append(h);
    }
    // Name matches come first, then troncal norms, then norms with more matching articles; the
    // sort is stable, so ties keep the order of normas().
    std::stable_sort(halladas.begin(), halladas.end(), [](const Hallada &a, const Hallada &b) {
        if (a.enElNombre != b.enElNombre)
            return a.enElNombre;
        if (a.norma->m->troncal != b.norma->m->troncal)
            return a.norma->m->troncal;
        return a.articulos > b.articulos;
    });

    // These totals cover every filtered match, not only the page.
    int articulos = 0, deEscaneoEnTotal = 0;
    for (const Hallada &h : std::as_const(halladas)) {
        articulos += h.articulos;
        deEscaneoEnTotal += h.norma->m->deEscaneo;
    }
    QList<ValorJson> filas;
    // Example: with 75 matches, Desde 60 and Tope 30 give rows 60 to 74 and a null Siguiente,
    // while Desde 0 gives rows 0 to 29 and Siguiente 30. A Desde past the end leaves hasta below
    // it, so the page has no rows.
    const int hasta = std::min<int>(desde + tope, int(halladas.size()));
    for (int i = desde; i < hasta; ++i)
        filas.append(json_de_normativa::fila(*halladas[i].norma));
    auto faceta = [](const Cuenta &c) {
        QList<ValorJson> r;
        for (const auto &[valor, e] : c.enOrden())
            r.append(ObjetoJson {{"Valor", valor}, {"Cuantas", e.second}, {"Rotulo", e.first}});
        return r;
    };
    // Entities carry Nombre where the other facets carry Rotulo.
    QList<ValorJson> entidades;
    for (const auto &[valor, e] : cuentaEntidad.enOrden())
        entidades.append(ObjetoJson {{"Valor", valor}, {"Nombre", e.first}, {"Cuantas", e.second}});
    return ObjetoJson {{"Filas", filas},
                       {"Total", int(halladas.size())},
                       {"TotalArticulos", articulos},
                       {"TotalDeEscaneo", deEscaneoEnTotal},
                       {"Siguiente", hasta < halladas.size() ? ValorJson(hasta) : ValorJson()},
                       {"Facetas", ObjetoJson {{"Materia", faceta(cuentaMateria)},
                                               {"Tipo", faceta(cuentaTipo)},
                                               {"Estado", faceta(cuentaEstado)},
                                               {"Entidades", entidades}}}};
}

// Consultations whose text holds every query word, filtered by year, cited norm (and article) and
// entity, paged in the order of consultas(), with facets for year, norm and entity.
ValorJson consultas(const Json &j)
{
    const QStringList palabras = normalizado(texto(j, u"Texto")).split(u' ', Qt::SkipEmptyParts);
    const std::optional<qint64> anio = j.entero(u"Anio");
    const QString norma = texto(j, u"Norma");
    const QString articulo = texto(j, u"Articulo");
    const QString entidad = texto(j, u"Entidad");
    const auto [desde, tope] = pagina(j);
    const QList<Consulta> &todas = NormativaDePrueba::unica().consultas();

    // Whether the consultation cites the requested norm slug, and that article when one is asked.
    // It is evaluated only when a norm is asked.
    auto cita = [&](const Consulta &c) {
        return std::any_of(c.citadas.cbegin(), c.citadas.cend(), [&](const auto &x) {
            return x.first == norma && (articulo.isEmpty() || x.second == articulo);
        });
    };
    Cuenta cuentaAnio, cuentaNorma, cuentaEntidad;
    QList<const Consulta *> halladas;
    // The year range spans every consultation, including those the text rules out; with no
    // consultations at all it stays 9999 to 0.
    int desdeAnio = 9999, hastaAnio = 0;
    for (const Consulta &c : todas) {
        desdeAnio = std::min(desdeAnio, c.fecha.year());
        hastaAnio = std::max(hastaAnio, c.fecha.year());
        if (!contiene(c.normalizado, palabras))
            continue;
        // Years are counted with no label; their facet rows carry only the number.
        cuentaAnio.sumar(QString::number(c.fecha.year()), {});
        QStringList citadas;
        // A norm cited in several articles of one consultation counts once for it. Its label is
        // the norm's name when the slug resolves, else the slug.
        for (const auto &[slug, numero] : c.citadas)
            if (!citadas.contains(slug)) {
                citadas.append(slug);
                const Norma *n = NormativaDePrueba::unica().norma(slug);
                cuentaNorma.sumar(slug, n ? n->m->nombre : slug);
            }
        cuentaEntidad.sumar(codigoDe(c.patron->entidad), c.patron->entidad);
        if ((anio && c.fecha.year() != *anio) || (!norma.isEmpty() && !cita(c))
            || (!entidad.isEmpty() && codigoDe(c.patron->entidad) != entidad))
            continue;
        halladas.append(&c);
    }
    QList<ValorJson> filas;
    const int hasta = std::min<int>(desde + tope, int(halladas.size()));
    for (int i = desde; i < hasta; ++i)
        filas.append(json_de_normativa::consultaFila(*halladas[i]));
    QList<ValorJson> anios, normas, entidades;
    auto porAnio = cuentaAnio.enOrden();
    // Years come out newest first rather than by count. The keys compare as strings, which orders
    // four-digit years correctly, and since they are unique no stable sort is needed.
    std::sort(porAnio.begin(), porAnio.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[valor, e] : porAnio)
        anios.append(ObjetoJson {{"Valor", valor.toInt()}, {"Cantidad", e.second}});
    for (const auto &[valor, e] : cuentaNorma.enOrden())
        normas.append(ObjetoJson {{"Valor", valor}, {"Nombre", e.first}, {"Cantidad", e.second}});
    for (const auto &[valor, e] : cuentaEntidad.enOrden())
        entidades.append(ObjetoJson {{"Valor", valor}, {"Nombre", e.first}, {"Cantidad", e.second}});

    ValorJson aviso;
    if (!norma.isEmpty()) {
        // The notice names the norm by its name when the slug is known, else by the slug as sent.
        const Norma *n = NormativaDePrueba::unica().norma(norma);
        const QString cual = n ? n->m->nombre : norma;
        aviso = articulo.isEmpty() ? QStringLiteral("Consultas que citan la norma %1.").arg(cual)
                                   : QStringLiteral("Consultas que citan el artículo %1 de la norma %2.").arg(articulo, cual);
    }
    return ObjetoJson {{"Filas", filas},
                       {"Total", int(halladas.size())},
                       {"Siguiente", hasta < halladas.size() ? ValorJson(hasta) : ValorJson()},
                       {"DesdeAnio", desdeAnio},
                       {"HastaAnio", hastaAnio},
                       {"Aviso", aviso},
                       {"VacioEs", halladas.isEmpty() ? ValorJson(QStringLiteral("No hay consultas absueltas con esos criterios."))
                                                      : ValorJson()},
                       {"Facetas", ObjetoJson {{"Anios", anios}, {"Normas", normas}, {"Entidades", entidades}}}};
}

QList<const Articulo *> porSuNumero(const Norma &n, const QString &texto)
{
    static const QRegularExpression articulo(QStringLiteral(R"(^(?:articulo|art)\.?\s*)"));
    static const QRegularExpression cierre(QStringLiteral(R"([.-]+$)"));
    // Example: a normalized text reading "art. 188.-" loses its closing ".-" here, giving "art.
    // 188", and the prefix strip below then adds "188".
    const QString numero = normalizado(texto).remove(cierre);
    // A text with nothing left, such as "-" alone, names no article.
    if (numero.isEmpty())
        return {};
    QStringList numeros {numero};
    // The bare form is added only when an article prefix was present and something follows it, so
    // "art" alone is looked up just as it stands.
    if (const QString sinArticulo = QString(numero).remove(articulo); sinArticulo != numero && !sinArticulo.isEmpty())
        numeros.append(sinArticulo);
    QList<const Articulo *> r;
    for (const QString &x : std::as_const(numeros))
        r += NormativaDePrueba::unica().articulos(n, x);
    // Both lookups are merged and put in the norm's order by posicion.
    std::sort(r.begin(), r.end(), [](const Articulo *a, const Articulo *b) { return a->posicion < b->posicion; });
    return r;
}

ValorJson enNorma(const Norma &n, const QString &texto, int desde, int tope)
{
    // The articles it names by number come first, then those that hold its words.
    QList<const Articulo *> halladas = porSuNumero(n, texto);
    // Every article at or after this index was found by its words.
    const qsizetype porNumero = halladas.size();
    const QStringList palabras = normalizado(texto).split(u' ', Qt::SkipEmptyParts);
    // Word matches are skipped when the text has no words, and an article already found by number
    // is not listed twice.
    if (!palabras.isEmpty())
        for (const Articulo &a : n.articulos)
            if (contiene(a.normalizado, palabras) && !halladas.first(porNumero).contains(&a))
                halladas.append(&a);
    QList<ValorJson> filas;
    const int hasta = std::min<int>(desde + tope, int(halladas.size()));
    for (int i = desde; i < hasta; ++i) {
        const Articulo &a = *halladas[i];
        const QString llano = texto_llano::deTextoLegal(a.deHoy().texto);
        // The passage around the first word found (the text's start when the words are
        // in the heading); an article found by its number, or without a text, has none.
        QString fragmento;
        if (i >= porNumero)
            fragmento = texto_llano::pasaje(llano, std::max<qsizetype>(0, normalizado(llano).indexOf(palabras.first())), 60, 160);
        filas.append(ObjetoJson {{"Id", a.id},
                                 {"Numero", a.numero},
                                 {"Etiqueta", a.etiqueta.isEmpty() ? ValorJson() : ValorJson(a.etiqueta)},
                                 {"Epigrafe", a.epigrafe.isEmpty() ? ValorJson() : ValorJson(a.epigrafe)},
                                 {"Inicio", texto_llano::pasaje(llano, 0, 0, 140)},
                                 {"Fragmento", fragmento.isEmpty() ? ValorJson() : ValorJson(fragmento)}});
    }
    // Total counts both kinds of match. The scan notice depends on the norm alone and is present
    // even when nothing was found.
    return ObjetoJson {{"Total", int(halladas.size())},
                       {"Siguiente", hasta < halladas.size() ? ValorJson(hasta) : ValorJson()},
                       {"Articulos", filas},
                       {"EscaneoEs", n.m->deEscaneo ? ValorJson(QStringLiteral("Los artículos hallados vienen de un texto "
                                                                               "escaneado: compare la cita con el PDF original."))
                                                    : ValorJson()},
                       {"VacioEs", halladas.isEmpty() ? ValorJson(QStringLiteral("No encontramos «%1» en esta norma.").arg(texto.trimmed()))
                                                      : ValorJson()},
                       {"DocumentoUrl", json_de_normativa::documentoDe(n)}};
}

} // namespace busqueda_de_normativa
