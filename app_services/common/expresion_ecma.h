#pragma once

#include <QRegularExpression>
#include <QString>

// Regular expressions written in ECMAScript's syntax, run by QRegularExpression
// (PCRE2). Without UseUnicodePropertiesOption, \d, \w and \b are ASCII in both;
// what differs is translated here, once:
// - \s and \S take ECMAScript's set: also U+00A0, U+FEFF, U+2028, U+2029 and the
//   other Unicode spaces (\S inside a bracket keeps PCRE2's ASCII meaning);
// - . does not match "\r", U+2028 or U+2029;
// - $ matches only at the very end (PCRE2's also before a final "\n"); with
//   MultilineOption ^ and $ match at every ECMAScript line terminator ("\n", "\r",
//   U+2028, U+2029), where PCRE2's would match at "\n" alone;
// - \uXXXX and \u{X...} name a code point; [] matches nothing and [^] anything;
//   a "[" inside a bracket is a plain character.
namespace expresion_ecma {

// The PCRE2 source of an ECMAScript pattern (multi-line: with the "m" flag).
QString traducir(const QString &ecma, bool multilinea = false);

// The pattern compiled with the given options (never UseUnicodePropertiesOption).
QRegularExpression compilar(const QString &ecma,
                            QRegularExpression::PatternOptions opciones = QRegularExpression::NoPatternOption);

// A code unit that ECMAScript's \s matches. Inline: readers call it on every unit of
// long texts.
inline bool esBlanco(QChar c)
{
    const char16_t u = c.unicode();
    if (u <= u' ')
        return u == u' ' || (u >= 0x09 && u <= 0x0D);
    if (u < 0xA0)
        return false;
    return u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F
        || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

} // namespace expresion_ecma
