#include "app_quira/texto/texto_limpio.h"

#include "app_quira/texto/marcado.h"
#include "app_services/common/expresion_ecma.h"

#include <algorithm>
#include <initializer_list>

namespace texto_limpio {

namespace {

bool esFinDeLinea(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// What follows a line's leading blanks, anchored where it is tried ("\\G": anchoring
// at match time would leave the compiled matcher for the slow one); "$" ends a line.
QRegularExpression tras(const QString &ecma)
{
    return expresion_ecma::compilar(QStringLiteral("\\G") + ecma, QRegularExpression::MultilineOption);
}

// `r` emptied to take a pass over a text of `largo` units: its buffer is kept when it
// is its own and large enough.
void vaciar(QString &r, qsizetype largo)
{
    r.resize(0);
    r.reserve(largo);
}

// `t` without every stretch that starts a line, runs over blanks (line breaks too) and
// goes on with what `resto` matches there, from the left without overlap, written to
// `r`; false, and `r` untouched, when there is none. Every line start in one run of
// blanks reaches the same first non-blank, so only the run's first start is tried: one
// pass, where a search from every line start would read a long run of blank lines once
// per line. `resto` is tried only where the text goes on with one of `comienzos`, the
// texts it can begin with: a match costs far more than a look.
bool sinPrincipios(const QString &t, const QRegularExpression &resto, std::initializer_list<QStringView> comienzos,
                   QString &r)
{
    const qsizetype n = t.size();
    qsizetype copiado = 0;
    bool cambio = false;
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
        const QStringView sigue = QStringView(t).sliced(fin);
        if (std::none_of(comienzos.begin(), comienzos.end(), [&](QStringView c) { return sigue.startsWith(c); })) {
            i = fin + 1;
            continue;
        }
        // The text holds no lone surrogate: no need to check it again at every line.
        const QRegularExpressionMatch m =
            resto.match(t, fin, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
        if (m.hasMatch()) {
            if (!cambio)
                vaciar(r, n);
            cambio = true;
            r += QStringView(t).sliced(copiado, i - copiado);
            copiado = i = m.capturedEnd();
        } else {
            i = fin + 1;
        }
    }
    if (cambio)
        r += QStringView(t).sliced(copiado);
    return cambio;
}

// `t` with each match of `re`, from the left without overlap, replaced by its groups
// one after another, written to `r`; false, and `r` untouched, when there is none. The
// text holds no lone surrogate: it is not checked again.
bool soloGrupos(const QString &t, const QRegularExpression &re, QString &r)
{
    qsizetype copiado = 0;
    bool cambio = false;
    for (auto it = re.globalMatch(t, 0, QRegularExpression::NormalMatch,
                                  QRegularExpression::DontCheckSubjectStringMatchOption);
         it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!cambio)
            vaciar(r, t.size());
        cambio = true;
        r += QStringView(t).sliced(copiado, m.capturedStart() - copiado);
        for (int g = 1; g <= m.lastCapturedIndex(); ++g)
            r += m.capturedView(g);
        copiado = m.capturedEnd();
    }
    if (cambio)
        r += QStringView(t).sliced(copiado);
    return cambio;
}

// `t` with every run of three line breaks or more made two, written to `r`; false, and
// `r` untouched, when there is none.
bool sinSaltosDeMas(const QString &t, QString &r)
{
    qsizetype copiado = 0;
    bool cambio = false;
    for (qsizetype i = t.indexOf(u'\n'); i >= 0; i = t.indexOf(u'\n', i)) {
        qsizetype fin = i;
        while (fin < t.size() && t.at(fin) == u'\n')
            ++fin;
        if (fin - i >= 3) {
            if (!cambio)
                vaciar(r, t.size());
            cambio = true;
            r += QStringView(t).sliced(copiado, i + 2 - copiado);
            copiado = fin;
        }
        i = fin;
    }
    if (cambio)
        r += QStringView(t).sliced(copiado);
    return cambio;
}

} // namespace

QString textoLimpio(const QString &entrada)
{
    static const QRegularExpression titulo = tras(QStringLiteral(R"(#{1,6}\s+)"));
    static const QRegularExpression cita = tras(QStringLiteral(R"(>\s?)"));
    static const QRegularExpression raya = tras(QStringLiteral(R"((?:-{3,}|\*{3,}|_{3,})\s*$)"));
    static const QRegularExpression rayaDeTabla = tras(marcado::rayaDeTabla());
    static const QRegularExpression negrita = expresion_ecma::compilar(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    // A star after no star opens an italic; looked behind rather than matched, so that
    // the search starts at a star.
    static const QRegularExpression cursiva =
        expresion_ecma::compilar(QStringLiteral(R"((?<!\*)\*([^*\s][^*]*)\*)"));
    static const QRegularExpression codigo = expresion_ecma::compilar(QStringLiteral(R"(`([^`]+)`)"));

    // Each pass that changes the text writes it into the buffer the pass before read
    // from: a long text takes two buffers however many passes change it, where a new
    // buffer each time would be fresh memory to fault in.
    QString t = marcado::valido(entrada);
    QString otro;
    const auto pasada = [&](bool cambio) {
        if (cambio)
            std::swap(t, otro);
    };
    if (t.contains(u'\r'))
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pasada(sinPrincipios(t, titulo, {u"#"}, otro));
    pasada(sinPrincipios(t, cita, {u">"}, otro));
    pasada(sinPrincipios(t, raya, {u"---", u"***", u"___"}, otro));
    pasada(sinPrincipios(t, rayaDeTabla, {u"|", u":-", u"---"}, otro));
    pasada(soloGrupos(t, negrita, otro));
    pasada(soloGrupos(t, cursiva, otro));
    pasada(soloGrupos(t, codigo, otro));
    pasada(sinSaltosDeMas(t, otro));
    return std::move(t).trimmed();
}

} // namespace texto_limpio
