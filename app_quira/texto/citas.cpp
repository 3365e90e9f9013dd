/*
 * Finds citations in answer text with one pattern covering article enumerations, long runs of
 * digits and court case numbers, and turns them into plain and linked runs. Article numbers are
 * linked only to a single matching target, while case numbers are always linked, to a listed
 * target or a fresh one. numerosCitados and numerosSinDestino list the cited article numbers, and
 * destinosDeLaConstruccion adds targets for those the existe callback confirms. loQueSeEnlaza and
 * loQueSeCuenta fix which texts of a block are linked and counted, so that the renderer and
 * LoComprobado walk the same pieces. iniciosDeLosTrozos precomputes the citation counts at the
 * start of each block.
 */
#include "app_quira/texto/citas.h"

#include "app_quira/formato/formato.h"
#include "app_quira/texto/lista_larga.h"
#include "app_services/common/expresion_ecma.h"

#include <QSet>

using lo_leido::Destino;

namespace citas {

namespace {

// Group 1 is an "Art.", "arts." or "artículo(s)" prefix, and group 2 holds its numbers joined by
// commas, "y" or "e", each with an optional dotted part and a short letter suffix. The other two
// alternatives, a run of 13 to 17 digits and a court case number such as "12-20-EP/21", capture no
// group.
const QRegularExpression &citable()
{
    static const QRegularExpression re = expresion_ecma::compilar(QStringLiteral(
        R"((\b[Aa]rt(?:ículos?|iculos?|s?\.)\s*)(\d+(?:\.\d+)?(?:[-.]?[A-Za-z]{1,6}\b)?(?:\s*(?:,|\by\b|\be\b)\s*\d+(?:\.\d+)?(?:[-.]?[A-Za-z]{1,6}\b)?)*)|\b\d{13,17}\b|\b\d{1,4}-\d{2}-[A-Z]{2}(?:/\d{2}[A-Z]?)?\b)"));
    return re;
}

bool empiezaConDigito(const QString &t)
{
    return !t.isEmpty() && t.front() >= u'0' && t.front() <= u'9';
}

// The one openable target whose article number is `numero` ignoring case, or none
// when no target or several have it.
std::optional<Destino> elDelArticulo(const QList<Destino> &destinos, const QString &numero)
{
    std::optional<Destino> r;
    for (const Destino &d : destinos) {
        if (!d.abrible() || !d.numero || d.numero->compare(numero, Qt::CaseInsensitive) != 0)
            continue;
        // A second match makes the number ambiguous. E.g. two openable targets both numbered "12",
        // say of different norms, give none, and the piece stays plain.
        if (r)
            return std::nullopt;
        r = d;
    }
    return r;
}

bool tieneElNumero(const QList<Destino> &destinos, const QString &numero)
{
    // The number is compared exactly, case included, and only against openable targets.
    for (const Destino &d : destinos)
        if (d.abrible() && d.numero == numero)
            return true;
    return false;
}

Corrido deCausa(const QString &cita, const QList<Destino> &destinos)
{
    // A court case number is keyed in its normalised form. Anything else, such as a long run of
    // digits, is keyed as written and normalised later by destinoDeCausa.
    const std::optional<QString> corte = lo_leido::causaDeLaCorte(cita);
    const QString clave = corte.value_or(cita);
    const QString buscada = QStringLiteral("causa:") + clave;
    std::optional<Destino> elegido;
    int cuantos = 0;
    for (const Destino &d : destinos)
        if (d.clave == buscada && cuantos++ == 0)
            elegido = d;
    Destino destino = cuantos == 1 ? *elegido : lo_leido::destinoDeCausa(clave);
    // Only a 14-character match that is not a court number is reformatted. Runs of 13, 15, 16 or
    // 17 digits and court numbers keep their written text.
    const QString texto = !corte && clave.size() == 14 ? formato::numeroDeCausa(clave) : cita;
    return {texto, std::move(destino)};
}

// The body cells of a table, row by row, but for the outcome pills.
void celdasQueSeEnlazan(const marcado::TrozoDeQuira &trozo, const tabla::Sentido &sentido, QList<Tira> &r)
{
    const QList<bool> resultado = tabla::columnasDeResultado(tabla::textos(trozo.filas), sentido);
    // Row 0 is skipped as the header. A cell in an outcome column is left out when it still has
    // text after tabla::limpio; an empty one is kept.
    for (qsizetype i = 1; i < trozo.filas.size(); ++i)
        for (qsizetype c = 0; c < resultado.size(); ++c) {
            const Tira celda = tabla::celdaDe(trozo.filas.at(i), c);
            if (!(resultado.at(c) && !tabla::limpio(celda.texto()).isEmpty()))
                r.append(celda);
        }
}

// The pieces of `trozo` counted for citations, put after those in `r`.
void contar(const marcado::TrozoDeQuira &trozo, const tabla::Sentido &sentido, ListaLarga<Tira> &r)
{
    for (const Tira &texto : loQueSeEnlaza(trozo, sentido))
        for (marcado::PiezaDeLinea &p : marcado::enLinea(texto))
            if (p.marca != marcado::Marca::codigo)
                r.append(std::move(p.texto));
}

// `uno` called with each article number cited in `texto`, in order, with repeats: a
// long text cites far more numbers than it cites distinct ones, and a list of them all
// would be the largest thing a reading of it builds.
template<typename Uno>
void cadaNumeroCitado(const QString &texto, const Uno &uno)
{
    for (auto it = citable().globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // Only article matches capture group 2, so case numbers are skipped. The digit test drops
        // the separators that trozosDeLaEnumeracion keeps.
        if (m.hasCaptured(2))
            for (const QString &pieza : trozosDeLaEnumeracion(m.captured(2)))
                if (empiezaConDigito(pieza))
                    uno(pieza);
    }
}

} // namespace

QStringList trozosDeLaEnumeracion(const QString &numeros)
{
    static const QRegularExpression separa =
        expresion_ecma::compilar(QStringLiteral(R"(\s*(?:,|\by\b|\be\b)\s*)"));
    // Every separator holds a comma, a "y" or an "e": without them, no pattern is tried.
    if (!numeros.contains(u',') && !numeros.contains(u'y') && !numeros.contains(u'e'))
        return {numeros};
    QStringList r;
    qsizetype desde = 0;
    for (auto it = separa.globalMatch(numeros); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength() == 0)
            continue;
        // Each number is followed by its separator exactly as written, so joining the pieces gives
        // back `numeros`.
        r.append(numeros.mid(desde, m.capturedStart() - desde));
        r.append(m.captured());
        desde = m.capturedEnd();
    }
    // The text after the last separator is the last number. E.g. "10-ter" holds an "e" but no
    // separator, so the loop adds nothing and it comes back whole from here.
    r.append(numeros.mid(desde));
    return r;
}

QList<Corrido> porPatron(const QString &texto, const QList<Destino> &destinos)
{
    ListaLarga<Corrido> r;
    qsizetype desde = 0;
    const auto llano = [&r](const QString &t) {
        if (!t.isEmpty())
            r.append({t, std::nullopt});
    };
    for (auto it = citable().globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // Text before the first match and between matches goes out as plain runs, and empty
        // stretches add nothing.
        llano(texto.mid(desde, m.capturedStart() - desde));
        desde = m.capturedEnd();
        // A match without group 1 is a case number, which deCausa always links.
        if (!m.hasCaptured(1)) {
            r.append(deCausa(m.captured(), destinos));
            continue;
        }
        // The article prefix stays plain; only the numbers become links.
        llano(m.captured(1));
        for (const QString &pieza : trozosDeLaEnumeracion(m.captured(2))) {
            // Separators fail the digit test and stay plain, as do numbers without a single
            // matching target.
            std::optional<Destino> d = empiezaConDigito(pieza) ? elDelArticulo(destinos, pieza) : std::nullopt;
            if (d)
                r.append({pieza, std::move(d)});
            else
                llano(pieza);
        }
    }
    llano(texto.mid(desde));
    return std::move(r).juntar();
}

QStringList numerosCitados(const QString &texto)
{
    QStringList r;
    cadaNumeroCitado(texto, [&r](const QString &n) { r.append(n); });
    return r;
}

QStringList numerosSinDestino(const QString &texto, const QList<Destino> &destinos)
{
    QStringList r;
    QSet<QString> vistos;
    // Each distinct number is looked up once, at its first occurrence.
    cadaNumeroCitado(texto, [&](const QString &n) {
        if (vistos.contains(n))
            return;
        vistos.insert(n);
        if (!tieneElNumero(destinos, n))
            r.append(n);
    });
    return r;
}

QList<Destino> destinosDeLaConstruccion(
    const QList<Destino> &destinos, const std::optional<QString> &norma, bool incompleta, const QString &texto,
    const std::function<std::optional<bool>(const QString &, const QString &)> &existe)
{
    QList<Destino> r = destinos;
    // Without a norm, or for an incomplete answer, the targets come back unchanged.
    if (!norma || incompleta)
        return r;
    for (const QString &n : numerosSinDestino(texto, destinos))
        if (existe(*norma, n) == true)
            r.append(lo_leido::destinoDeArticulo(*norma, n));
    return r;
}

QList<Tira> loQueSeEnlaza(const marcado::TrozoDeQuira &trozo, const tabla::Sentido &sentido)
{
    using marcado::Clase;
    QList<Tira> r;
    switch (trozo.clase) {
    case Clase::parrafo:
        // A paragraph is split as one text, with its lines joined, while titles and lists go line
        // by line.
        r.append(Tira::unir(trozo.lineas, QStringLiteral("\n")));
        break;
    case Clase::titulo:
    case Clase::lista:
        r = trozo.lineas;
        break;
    case Clase::cita:
        // A quote is cut into its inner blocks, and each block is joined into one text the way a
        // paragraph is, whatever its own class.
        for (const marcado::TrozoDeQuira &dentro : marcado::trozos(trozo.lineas))
            r.append(Tira::unir(dentro.lineas, QStringLiteral("\n")));
        break;
    case Clase::tabla:
        celdasQueSeEnlazan(trozo, sentido, r);
        break;
    }
    return r;
}

QList<Tira> loQueSeCuenta(const marcado::TrozoDeQuira &trozo, const tabla::Sentido &sentido)
{
    ListaLarga<Tira> r;
    contar(trozo, sentido, r);
    return std::move(r).juntar();
}

QList<Tira> loQueSeCuenta(const QList<marcado::TrozoDeQuira> &trozos, const tabla::Sentido &sentido)
{
    ListaLarga<Tira> r;
    for (const marcado::TrozoDeQuira &t : trozos)
        contar(t, sentido, r);
    return std::move(r).juntar();
}

QList<QHash<QString, int>> iniciosDeLosTrozos(const QList<marcado::TrozoDeQuira> &trozos,
                                              const LoComprobado &comprobado, const tabla::Sentido &sentido)
{
    QList<QHash<QString, int>> r;
    // This starts from the answer's start counts and advances over each block's counted pieces.
    // Entry i therefore holds the counts met before block i, the counts a renderer of that block
    // alone must start from.
    CuentaDeCitas cuenta = comprobado.cuenta();
    for (const marcado::TrozoDeQuira &t : trozos) {
        r.append(cuenta.vistas());
        for (const Tira &pieza : loQueSeCuenta(t, sentido))
            cuenta.avanzar(pieza.texto());
    }
    return r;
}

} // namespace citas
