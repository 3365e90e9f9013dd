#include "app_quira/texto/texto_limpio.h"

#include "app_quira/texto/marcado.h"
#include "app_services/common/expresion_ecma.h"

namespace texto_limpio {

namespace {

bool esFinDeLinea(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// What follows a line's leading blanks, anchored where they end; "$" ends a line.
QRegularExpression tras(const QString &ecma)
{
    return expresion_ecma::compilar(ecma, QRegularExpression::MultilineOption);
}

// `t` without every stretch that starts a line, runs over blanks (line breaks too) and
// goes on with what `resto` matches there, from the left without overlap. Every line
// start in one run of blanks reaches the same first non-blank, so only the run's first
// start is tried: one pass, where a search from every line start would read a long run
// of blank lines once per line.
QString sinPrincipios(const QString &t, const QRegularExpression &resto)
{
    QString r;
    const qsizetype n = t.size();
    qsizetype copiado = 0;
    qsizetype i = 0;
    while (i < n) {
        if (i > 0 && !esFinDeLinea(t.at(i - 1))) {
            while (i < n && !esFinDeLinea(t.at(i)))
                ++i;
            ++i; // past the break: a line start, or the end
            continue;
        }
        qsizetype fin = i;
        while (fin < n && expresion_ecma::esBlanco(t.at(fin)))
            ++fin;
        // The text holds no lone surrogate: no need to check it again at every line.
        const QRegularExpressionMatch m =
            resto.match(t, fin, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption
                            | QRegularExpression::DontCheckSubjectStringMatchOption);
        if (m.hasMatch()) {
            r += QStringView(t).mid(copiado, i - copiado);
            copiado = i = m.capturedEnd();
        } else {
            i = fin + 1;
        }
    }
    if (copiado == 0)
        return t;
    r += QStringView(t).mid(copiado);
    return r;
}

} // namespace

QString textoLimpio(const QString &entrada)
{
    static const QRegularExpression titulo = tras(QStringLiteral(R"(#{1,6}\s+)"));
    static const QRegularExpression cita = tras(QStringLiteral(R"(>\s?)"));
    static const QRegularExpression raya = tras(QStringLiteral(R"((?:-{3,}|\*{3,}|_{3,})\s*$)"));
    static const QRegularExpression rayaDeTabla = tras(marcado::rayaDeTabla());
    static const QRegularExpression negrita = expresion_ecma::compilar(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    static const QRegularExpression cursiva = expresion_ecma::compilar(QStringLiteral(R"((^|[^*])\*([^*\s][^*]*)\*)"));
    static const QRegularExpression codigo = expresion_ecma::compilar(QStringLiteral(R"(`([^`]+)`)"));
    static const QRegularExpression blancas = expresion_ecma::compilar(QStringLiteral(R"(\n{3,})"));

    QString t = marcado::valido(entrada);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t = sinPrincipios(t, titulo);
    t = sinPrincipios(t, cita);
    t = sinPrincipios(t, raya);
    t = sinPrincipios(t, rayaDeTabla);
    t.replace(negrita, QStringLiteral("\\1"));
    t.replace(cursiva, QStringLiteral("\\1\\2"));
    t.replace(codigo, QStringLiteral("\\1"));
    t.replace(blancas, QStringLiteral("\n\n"));
    return t.trimmed();
}

} // namespace texto_limpio
