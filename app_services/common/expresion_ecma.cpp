/*
 * Turns ECMAScript regular expression syntax into the PCRE2 source that QRegularExpression runs,
 * in one left-to-right scan. The scan tracks whether it is inside a bracket, because `\s`, `\S`,
 * `[` and `^` are translated differently there. Escapes are read two characters at a time, and
 * `puntoDeCodigo` handles the code point forms. `compilar` translates a pattern and then drops the
 * options whose work the translation has already done.
 */
#include "app_services/common/expresion_ecma.h"

namespace expresion_ecma {

namespace {

// ECMAScript's WhiteSpace and LineTerminator code points, as the body of a bracket.
const QString kEspacios = QStringLiteral(
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}"
    "\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");

bool esHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// \uXXXX or \u{X...} starting at s[i] == 'u'; writes \x{...} and returns the index
// of its last character, or -1 when it is neither.
qsizetype puntoDeCodigo(const QString &s, qsizetype i, QString &r)
{
    // The braced form needs at least one hex digit before "}": "u{1F600}" becomes "\x{1F600}" and
    // returns the index of "}".
    if (i + 1 < s.size() && s[i + 1] == u'{') {
        const qsizetype cierre = s.indexOf(u'}', i + 2);
        if (cierre < 0 || cierre == i + 2)
            return -1;
        for (qsizetype k = i + 2; k < cierre; ++k)
            if (!esHex(s[k]))
                return -1;
        r += QStringLiteral("\\x{") + s.mid(i + 2, cierre - i - 2) + u'}';
        return cierre;
    }
    // Exactly four digits must follow: "u00E9" becomes "\x{00E9}", returning the index of its last
    // digit.
    if (i + 4 >= s.size())
        return -1;
    for (qsizetype k = i + 1; k <= i + 4; ++k)
        if (!esHex(s[k]))
            return -1;
    r += QStringLiteral("\\x{") + s.mid(i + 1, 4) + u'}';
    return i + 4;
}

} // namespace

QString traducir(const QString &s, bool multilinea)
{
    QString r;
    r.reserve(s.size() + 16);
    bool enBracket = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\' && i + 1 < s.size()) {
            const QChar d = s[i + 1];
            if (d == u's') {
                // Inside a bracket the set is spliced in bare; outside it, it is wrapped in a
                // bracket of its own.
                r += enBracket ? kEspacios : u'[' + kEspacios + u']';
                ++i;
            } else if (d == u'S' && !enBracket) {
                r += QStringLiteral("[^") + kEspacios + u']';
                ++i;
            } else if (d == u'u') {
                const qsizetype fin = puntoDeCodigo(s, i + 1, r);
                if (fin < 0) {
                    r += c;
                    r += d;
                    ++i;
                } else {
                    i = fin;
                }
            } else {
                // Other escapes are copied as a pair, so an escaped "]" or "[" never opens or
                // closes a bracket.
                r += c;
                r += d;
                ++i;
            }
            continue;
        }
        if (enBracket) {
            if (c == u']')
                enBracket = false;
            // A "[" inside a bracket gets a backslash, so PCRE2 reads it as the plain character
            // ECMAScript takes it for.
            if (c == u'[')
                r += u'\\';
            r += c;
            continue;
        }
        if (c == u'[') {
            if (QStringView(s).mid(i, 2) == u"[]") {
                r += QStringLiteral("(?!)");
                i += 1;
            } else if (QStringView(s).mid(i, 3) == u"[^]") {
                r += QStringLiteral("(?s:.)");
                i += 2;
            } else {
                enBracket = true;
                r += c;
                // A leading "^" is copied together with the "[", so it negates the set and is
                // never read as an anchor.
                if (i + 1 < s.size() && s[i + 1] == u'^')
                    r += s[++i];
            }
        } else if (c == u'.') {
            r += QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
        } else if (c == u'$') {
            // Multi-line "$" is a lookahead for a line terminator or the end; otherwise "\z"
            // matches only at the very end.
            r += multilinea ? QStringLiteral("(?![^\\n\\r\\x{2028}\\x{2029}])") : QStringLiteral("\\z");
        } else if (c == u'^' && multilinea) {
            // Multi-line "^" is a lookbehind that matches at the start of the text or right after
            // any of the four terminators.
            r += QStringLiteral("(?<![^\\n\\r\\x{2028}\\x{2029}])");
        } else {
            r += c;
        }
    }
    return r;
}

QRegularExpression compilar(const QString &ecma, QRegularExpression::PatternOptions opciones)
{
    // MultilineOption is taken out, because the translated anchors already handle lines;
    // UseUnicodePropertiesOption is taken out so that \d, \w and \b stay ASCII.
    const bool multilinea = opciones & QRegularExpression::MultilineOption;
    return QRegularExpression(traducir(ecma, multilinea),
                              opciones & ~(QRegularExpression::UseUnicodePropertiesOption
                                           | QRegularExpression::MultilineOption));
}

} // namespace expresion_ecma
