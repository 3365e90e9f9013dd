/*
 * Turns a chat turn into the list of targets its answer rests on. Each reading is mapped by its
 * kind to one target. The answer's "Fuentes" section is scanned line by line: each line gives a
 * ruling, consultation or case by pattern, or else the articles of a norm named after "de", "del"
 * or "de la". Every target carries a key such as "act:123", and the lists keep the first target
 * per key, so a ruling both read and listed under "Fuentes" appears once. The patterns are
 * compiled once, as function statics.
 */
#include "app_quira/texto/lo_leido.h"

#include "app_quira/formato/formato.h"
#include "app_quira/proxy/chat/json_libre.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/marcas_de_bloque.h"
#include "app_services/common/expresion_ecma.h"

#include <QSet>

#include <algorithm>

namespace lo_leido {

namespace {

constexpr auto kSinMayusculas = QRegularExpression::CaseInsensitiveOption;

QRegularExpression ecma(const char *patron, QRegularExpression::PatternOptions opciones = {})
{
    // The patterns here are written in ECMAScript syntax and compiled by expresion_ecma, with
    // `opciones` passed through.
    return expresion_ecma::compilar(QString::fromUtf8(patron), opciones);
}

bool esFinDeLinea(QChar c)
{
    // These are the four ECMAScript line terminators; splitting at "\n" alone leaves "\r", U+2028
    // and U+2029 inside a line.
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// `t` without the blanks at its end.
QStringView sinBlancosAlFinal(QStringView t)
{
    qsizetype fin = t.size();
    while (fin > 0 && expresion_ecma::esBlanco(t.at(fin - 1)))
        --fin;
    return t.first(fin);
}

// The text before an article ends in "continuación de" or "del" (any case): read
// backwards from its end, so that each article costs only the blanks before it.
bool trasContinuacionDe(QStringView antes)
{
    QStringView t = sinBlancosAlFinal(antes);
    if (t.endsWith(u"del", Qt::CaseInsensitive))
        t.chop(3);
    else if (t.endsWith(u"de", Qt::CaseInsensitive))
        t.chop(2);
    else
        return false;
    const QStringView sinBlancos = sinBlancosAlFinal(t);
    // A blank must separate "de" from what stands before it, so the "de" ending "made" or
    // "continuaciónde" does not count, while "a continuación del Art. 25" does.
    if (sinBlancos.size() == t.size())
        return false;
    return sinBlancos.endsWith(u"continuación", Qt::CaseInsensitive)
        || sinBlancos.endsWith(u"continuacion", Qt::CaseInsensitive);
}

// A text, trimmed, when something is left of it.
std::optional<QString> texto(const JsonValor &valor)
{
    const std::optional<QString> t = json_libre::texto(valor);
    if (!t || t->trimmed().isEmpty())
        return std::nullopt;
    return t->trimmed();
}

// A number of at least 1 once its fraction is dropped (so 0.5 names nothing).
std::optional<qint64> entero(const JsonValor &valor)
{
    const std::optional<qint64> n = json_libre::numero(valor);
    if (!n || *n <= 0)
        return std::nullopt;
    return n;
}

Destino deSentencia(qint64 id)
{
    // Uses the same key form whether the ruling comes from a reading or from a "Fuentes" line, so
    // both collapse to one target; id 4521 gives key "act:4521" and label "Sentencia 4521".
    return {.clave = QStringLiteral("act:") + QString::number(id),
            .tipo = QStringLiteral("Sentencia"),
            .rotulo = QStringLiteral("Sentencia ") + QString::number(id),
            .idActuacion = id};
}

Destino deConsulta(qint64 id)
{
    // Follows the same scheme as deSentencia, with the "sri:" key and the "Consulta" label.
    return {.clave = QStringLiteral("sri:") + QString::number(id),
            .tipo = QStringLiteral("Consulta"),
            .rotulo = QStringLiteral("Consulta ") + QString::number(id),
            .idConsulta = id};
}

// The ruling, consultation or case a line of the "Fuentes" section names.
std::optional<Destino> unoDeLaLinea(const QString &linea)
{
    // An optional "N", "Nro", "Nº" or "N°" with a dot may precede the number, which needs at least
    // three digits and must not be followed by "-". So "Sentencia 1234-56-AB" gives no ruling and
    // is left to the court pattern.
    static const QRegularExpression sentencia =
        ecma(R"(\bSentencias?\s+(?:N(?:ro|º|°)?\.?\s*)?(\d{3,})\b(?!-))", kSinMayusculas);
    static const QRegularExpression consulta = ecma(R"(\bConsulta\s+(?:N(?:ro|º|°)?\.?\s*)?(\d{2,}))", kSinMayusculas);
    static const QRegularExpression corte = ecma(R"(\b\d{1,4}-\d{2}-[A-Z]{2}(?:/\d{2}[A-Z]?)?\b)");
    static const QRegularExpression causa = ecma(R"(\b\d{13,17}\b)");

    bool ok = false;
    // The patterns are tried in this order, so a line naming both a ruling and a case gives the
    // ruling only.
    if (const auto m = sentencia.match(linea); m.hasMatch()) {
        // For example, "Sentencia Nro. 0457" captures "0457", which gives id 457 and key
        // "act:457".
        const qint64 id = m.captured(1).toLongLong(&ok);
        return ok ? std::optional(deSentencia(id)) : std::nullopt; // too long for an id: no target
    }
    if (const auto m = consulta.match(linea); m.hasMatch()) {
        const qint64 id = m.captured(1).toLongLong(&ok);
        return ok ? std::optional(deConsulta(id)) : std::nullopt;
    }
    // A court-form number that causaDeLaCorte gives nothing for falls through to the bare-digits
    // pattern.
    if (const auto m = corte.match(linea); m.hasMatch())
        if (const std::optional<QString> numero = causaDeLaCorte(m.captured(0)))
            return destinoDeCausa(*numero);
    if (const auto m = causa.match(linea); m.hasMatch())
        return destinoDeCausa(m.captured(0));
    return std::nullopt;
}

} // namespace

std::optional<Destino> destinoDe(const ChatLectura &lectura)
{
    const QString &tipo = lectura.tipo();
    // The norm and number are preferred when both are given. The id alone gives a target labelled
    // only "Artículo", since no article number is known.
    if (tipo == u"leer_articulo") {
        const auto norma = texto(lectura.valor(u"norma"));
        const auto numero = texto(lectura.valor(u"numero"));
        if (norma && numero)
            return destinoDeArticulo(*norma, *numero);
        if (const auto id = entero(lectura.valor(u"id_articulo")))
            return Destino{.clave = QStringLiteral("art:") + QString::number(*id),
                           .tipo = QStringLiteral("Norma"),
                           .rotulo = QStringLiteral("Artículo"),
                           .idArticulo = id};
        return std::nullopt;
    }
    if (tipo == u"ficha_de_norma") {
        // The key uses the norm text as given, trimmed, so differently written names give
        // different keys.
        if (const auto norma = texto(lectura.valor(u"norma")))
            return Destino{.clave = QStringLiteral("norma:") + *norma,
                           .tipo = QStringLiteral("Norma"),
                           .rotulo = *norma,
                           .norma = norma};
        return std::nullopt;
    }
    if (tipo == u"leer_consulta" || tipo == u"leer_consulta_del_sri") {
        if (const auto id = entero(lectura.valor(u"id_consulta")))
            return deConsulta(*id);
        return std::nullopt;
    }
    if (tipo == u"leer_sentencia" || tipo == u"compendio") {
        if (const auto id = entero(lectura.valor(u"id_actuacion")))
            return deSentencia(*id);
        return std::nullopt;
    }
    // An "expediente" without an id_juicio gives none, as an unknown kind does.
    if (tipo == u"expediente") {
        if (const auto juicio = texto(lectura.valor(u"id_juicio")))
            return destinoDeCausa(*juicio);
    }
    return std::nullopt;
}

QList<Destino> destinosDe(const QList<ChatLectura> &lecturas)
{
    QList<Destino> r;
    QSet<QString> vistas;
    for (const ChatLectura &l : lecturas) {
        std::optional<Destino> d = destinoDe(l);
        // A later target with a key already seen is dropped, so it never replaces the first one's
        // fields.
        if (d && !vistas.contains(d->clave)) {
            vistas.insert(d->clave);
            r.append(std::move(*d));
        }
    }
    return r;
}

QList<Destino> destinosDelTurno(const QList<ChatLectura> &lecturas, const QString &texto)
{
    QList<Destino> r = destinosDe(lecturas);
    // Each list is already unique within itself, so only the "Fuentes" targets need checking
    // against the readings' keys.
    QSet<QString> vistas;
    for (const Destino &d : std::as_const(r))
        vistas.insert(d.clave);
    for (Destino &d : destinosDeLasFuentes(texto))
        if (!vistas.contains(d.clave))
            r.append(std::move(d));
    return r;
}

QList<Destino> destinosDeLasFuentes(const QString &texto)
{
    // Matches one to six "#", then "Fuentes", an optional colon and nothing else, in any case.
    static const QRegularExpression cabecera = ecma(R"(^\s*#{1,6}\s+Fuentes\s*+:?\s*$)", kSinMayusculas);

    QList<Destino> r;
    QSet<QString> vistas;
    const auto anadir = [&](Destino d) {
        if (!vistas.contains(d.clave)) {
            vistas.insert(d.clave);
            r.append(std::move(d));
        }
    };
    bool dentro = false;
    // A blank line is neither a heading nor a source: only the others are read.
    for (qsizetype inicio = marcado::primeraNoBlanca(texto, 0); inicio >= 0;) {
        const qsizetype salto = texto.indexOf(u'\n', inicio);
        const QStringView vista = QStringView(texto).sliced(inicio, (salto < 0 ? texto.size() : salto) - inicio);
        // The next line's start is found before this line is read, so every `continue` and the
        // `break` leave `inicio` already set; -1 ends the loop after the text's last line.
        inicio = salto < 0 ? -1 : marcado::primeraNoBlanca(texto, salto + 1);
        // Either heading starts as any heading does.
        const bool titulo = marcas_de_bloque::titulo(vista) >= 0;
        if (!dentro) {
            // Lines before the section are only tested as its heading.
            dentro = titulo && cabecera.match(vista).hasMatch();
            continue;
        }
        // Any later heading ends the section, so only the first "Fuentes" section is read.
        if (titulo)
            break;
        const qsizetype vineta = marcas_de_bloque::vineta(vista);
        // A bullet's mark is dropped; a line without one (a negative `vineta`) is read whole.
        const QString linea = vista.sliced(std::max<qsizetype>(vineta, 0)).toString();
        if (linea.trimmed().isEmpty())
            continue;
        // A line naming a ruling, consultation or case gives that one target, and its articles are
        // not read.
        if (std::optional<Destino> uno = unoDeLaLinea(linea)) {
            anadir(std::move(*uno));
            continue;
        }
        for (Destino &d : articulosDeLaFuente(linea))
            anadir(std::move(d));
    }
    return r;
}

QList<Destino> articulosDeLaFuente(const QString &linea)
{
    // Matches "Art", "Art.", "Artículo", "Arts." and the like, then a number and an optional
    // letter (with or without "-") that no further letter follows.
    static const QRegularExpression articulo =
        ecma(R"(\bArt(?:ículo|iculo)?s?\.?\s*(\d+)(?:-?([A-Za-z])(?![A-Za-zÁÉÍÓÚÑáéíóúñ]))?)", kSinMayusculas);

    QStringList numeros;
    for (auto it = articulo.globalMatch(linea); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // "a continuación del Art. 25" places an unnumbered article; 25 is no source.
        if (trasContinuacionDe(QStringView(linea).first(m.capturedStart())))
            continue;
        const QString letra = m.captured(2);
        // The letter is kept only when upper case: "Art. 25-A" gives "25", "A" and so "25A", while
        // "Art. 25a" gives "25".
        numeros.append(m.captured(1) + (!letra.isEmpty() && letra.at(0).isUpper() ? letra : QString()));
    }
    if (numeros.isEmpty())
        return {};
    const std::optional<QString> nombre = laNormaDeLaLinea(linea);
    // A name of three units or fewer gives no articles.
    if (!nombre || nombre->size() <= 3)
        return {};
    QList<Destino> r;
    // For example, "Art. 25-A de la Ley de Compañías" gives key "fuente:Ley de Compañías:25A" and
    // label "Art. 25A".
    for (const QString &n : std::as_const(numeros))
        r.append({.clave = QStringLiteral("fuente:") + *nombre + u':' + n,
                  .tipo = QStringLiteral("Norma"),
                  .rotulo = QStringLiteral("Art. ") + n,
                  .numero = n,
                  .nombreDeLaNorma = nombre});
    return r;
}

std::optional<QString> laNormaDeLaLinea(const QString &linea)
{
    // The longer forms are listed first so that "de la" is not taken as "de" followed by "la".
    static const QRegularExpression de = ecma(R"(\b(?:de\s+la|del|de)\s+)", kSinMayusculas);
    // Only where blanks begin: from inside a run the search would read it again.
    static const QRegularExpression aContinuacion =
        ecma(R"((?<!\s)\s+a\s+continuaci[oó]n\b.*$)", kSinMayusculas);

    for (auto it = de.globalMatch(linea); it.hasNext();) {
        const qsizetype desde = it.next().capturedEnd();
        qsizetype i = desde;
        while (i < linea.size() && linea.at(i).isSpace())
            ++i;
        // A "de" that leads to an article, as in "del Art. 5", names no norm, so the next "de" is
        // tried.
        if (QStringView(linea).mid(i).startsWith(QLatin1String("art"), Qt::CaseInsensitive))
            continue;
        // The first "de" that passes decides: the rest of the line after it, trimmed.
        QString resto = linea.mid(desde).trimmed();
        // From the first "(" that has no line break after it, with the blanks before it.
        qsizetype corte = resto.size();
        while (corte > 0 && !esFinDeLinea(resto.at(corte - 1)))
            --corte;
        // For example, "Ley de Compañías (R.O. 312)" is cut before the "(" and its blanks, leaving
        // "Ley de Compañías".
        corte = resto.indexOf(u'(', corte);
        if (corte >= 0)
            resto.truncate(sinBlancosAlFinal(QStringView(resto).first(corte)).size());
        // For example, "Código Civil a continuación del art. 3" becomes "Código Civil".
        resto.remove(aContinuacion);
        resto = resto.trimmed();
        return resto.isEmpty() ? std::nullopt : std::optional(resto);
    }
    return std::nullopt;
}

std::optional<QString> normaDelTurno(const QList<ChatLectura> &lecturas)
{
    std::optional<QString> una;
    for (const ChatLectura &l : lecturas) {
        const std::optional<QString> norma = texto(l.valor(u"norma"));
        // Readings without a norm, and repeats of the one held, are passed over; texts are
        // compared trimmed, case included.
        if (!norma || norma == una)
            continue;
        if (una)
            return std::nullopt; // a second norm
        una = norma;
    }
    return una;
}

std::optional<QString> asuntoDelInforme(const QString &texto)
{
    // Requires exactly two "#", then "Informe", then one of "·", ":", "|" or "-"; the pattern is
    // case-sensitive.
    static const QRegularExpression informe = ecma(R"(^\s*##\s+Informe\s*[·:|-]\s*)");
    // Read as a view of the text: the line may be as long as the text, and a copy of
    // it would cost more than the reading.
    QStringView primera;
    // Only "\n" splits here. An empty text leaves `primera` empty, and the pattern does not match
    // it.
    for (const QStringView linea : QStringView(texto).tokenize(u'\n')) {
        if (!linea.trimmed().isEmpty()) {
            primera = linea;
            break;
        }
    }
    const QRegularExpressionMatch m = informe.match(primera);
    if (!m.hasMatch())
        return std::nullopt;
    // The rest of the line up to its last non-blank, which must not break the line.
    const QStringView resto = sinBlancosAlFinal(primera.sliced(m.capturedEnd()));
    // If a terminator other than "\n" is still inside the rest once its trailing blanks are cut,
    // the result is none, since the subject must sit on one line.
    if (std::any_of(resto.begin(), resto.end(), esFinDeLinea))
        return std::nullopt;
    // For example, "## Informe: **Impuesto a la renta** " gives "Impuesto a la renta".
    const QString asunto = marcado::sinDobleAsterisco(resto).trimmed();
    return asunto.isEmpty() ? std::nullopt : std::optional(asunto);
}

QString igualQue(const QString &nombre)
{
    // The class is case-sensitive: from sinTildes' result only a to z, digits and spaces stay, and
    // anything else, tabs included, becomes a space before runs are collapsed.
    static const QRegularExpression otro = ecma(R"([^a-z0-9 ])");
    static const QRegularExpression blancos = ecma(R"(\s+)");
    QString r = formato::sinTildes(nombre);
    r.replace(otro, QStringLiteral(" "));
    r.replace(blancos, QStringLiteral(" "));
    return r.trimmed();
}

} // namespace lo_leido
