#include "app_quira/texto/texto_limpio.h"

#include "app_quira/texto/marcado.h"
#include "app_services/common/expresion_ecma.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace texto_limpio {

namespace {

bool esFinDeLinea(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// What follows a line's leading blanks, anchored where it is tried ("\G": anchoring
// at match time would leave the compiled matcher for the slow one); "$" ends a line.
QRegularExpression tras(const QString &ecma)
{
    return expresion_ecma::compilar(QStringLiteral("\\G") + ecma, QRegularExpression::MultilineOption);
}

// A pass that writes what it keeps of a text over the text itself, from its start. A
// pass only drops units, or keeps them in their order, so what it writes never reaches
// the units it reads next (a match, or the unit before it that a pattern looks back
// at, lies past at least one dropped unit): a long text takes no second buffer, whose
// fresh memory would cost more in page faults than the pass itself.
class EnSuSitio
{
public:
    // `t` is its own: writing over it copies nothing.
    explicit EnSuSitio(QString &t) : t_(t), d_(t.data()) {}

    // The units read next, up to `hasta`, kept or dropped.
    void guardar(qsizetype hasta)
    {
        copiar(leido_, hasta - leido_);
        leido_ = hasta;
    }
    void saltar(qsizetype hasta) { leido_ = hasta; }
    // Units of the text, at or after where they are written, put next.
    void copiar(qsizetype desde, qsizetype largo)
    {
        if (desde != escrito_)
            std::memmove(d_ + escrito_, d_ + desde, largo * sizeof(QChar));
        escrito_ += largo;
    }
    void terminar()
    {
        guardar(t_.size());
        t_.resize(escrito_);
    }

private:
    QString &t_;
    QChar *d_;
    qsizetype leido_ = 0;
    qsizetype escrito_ = 0;
};

// `t` without every stretch that starts a line, runs over blanks (line breaks too) and
// goes on with what `resto` matches there, from the left without overlap. Every line
// start in one run of blanks reaches the same first non-blank, so only the run's first
// start is tried: one pass, where a search from every line start would read a long run
// of blank lines once per line. `resto` is tried only where the text goes on with one
// of `comienzos`, the texts it can begin with: a match costs far more than a look.
// `soloSaltos`: the text ends its lines with "\n" alone, so the next one is found by
// the quick search for one unit.
void sinPrincipios(QString &t, const QRegularExpression &resto, std::initializer_list<QStringView> comienzos,
                   bool soloSaltos)
{
    EnSuSitio escrito(t);
    const QStringView v = t;
    const qsizetype n = v.size();
    qsizetype i = 0;
    while (i < n) {
        if (i > 0 && !esFinDeLinea(v.at(i - 1))) {
            if (soloSaltos) {
                const qsizetype salto = v.indexOf(u'\n', i);
                i = salto < 0 ? n : salto;
            } else {
                while (i < n && !esFinDeLinea(v.at(i)))
                    ++i;
            }
            ++i; // past the break: a line start, or the end
            continue;
        }
        qsizetype fin = i;
        while (fin < n && expresion_ecma::esBlanco(v.at(fin)))
            ++fin;
        const QStringView sigue = v.sliced(fin);
        if (std::none_of(comienzos.begin(), comienzos.end(), [&](QStringView c) { return sigue.startsWith(c); })) {
            i = fin + 1;
            continue;
        }
        // The text holds no lone surrogate: no need to check it again at every line.
        const QRegularExpressionMatch m =
            resto.match(v, fin, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
        if (m.hasMatch()) {
            escrito.guardar(i);
            escrito.saltar(m.capturedEnd());
            i = m.capturedEnd();
        } else {
            i = fin + 1;
        }
    }
    escrito.terminar();
}

// `t` with each match of `re`, from the left without overlap, replaced by its groups
// one after another. The text holds no lone surrogate: it is not checked again.
void soloGrupos(QString &t, const QRegularExpression &re)
{
    EnSuSitio escrito(t);
    for (auto it = re.globalMatch(QStringView(t), 0, QRegularExpression::NormalMatch,
                                  QRegularExpression::DontCheckSubjectStringMatchOption);
         it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        escrito.guardar(m.capturedStart());
        for (int g = 1; g <= m.lastCapturedIndex(); ++g)
            escrito.copiar(m.capturedStart(g), m.capturedLength(g));
        escrito.saltar(m.capturedEnd());
    }
    escrito.terminar();
}

// `t` with every run of three line breaks or more made two.
void sinSaltosDeMas(QString &t)
{
    EnSuSitio escrito(t);
    for (qsizetype i = t.indexOf(u'\n'); i >= 0; i = t.indexOf(u'\n', i)) {
        qsizetype fin = i;
        while (fin < t.size() && t.at(fin) == u'\n')
            ++fin;
        if (fin - i >= 3) {
            escrito.guardar(i + 2);
            escrito.saltar(fin);
        }
        i = fin;
    }
    escrito.terminar();
}

} // namespace

QString textoLimpio(const QString &entrada)
{
    static const QRegularExpression titulo = tras(QStringLiteral(R"(#{1,6}\s+)"));
    static const QRegularExpression cita = tras(QStringLiteral(R"(>\s?)"));
    // A run of signs is taken whole: fewer would leave a sign where "\s*$" wants a blank
    // or the line's end, and giving them back one by one costs a long run its length.
    static const QRegularExpression raya = tras(QStringLiteral(R"((?:-{3,}+|\*{3,}+|_{3,}+)\s*$)"));
    static const QRegularExpression rayaDeTabla = tras(marcado::rayaDeTabla());
    static const QRegularExpression negrita = expresion_ecma::compilar(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    // A star after no star opens an italic; looked behind rather than matched, so that
    // the search starts at a star.
    static const QRegularExpression cursiva =
        expresion_ecma::compilar(QStringLiteral(R"((?<!\*)\*([^*\s][^*]*)\*)"));
    static const QRegularExpression codigo = expresion_ecma::compilar(QStringLiteral(R"(`([^`]+)`)"));

    QString t = marcado::valido(entrada);
    if (t.isEmpty())
        return t;
    // The passes write over a copy of their own.
    t.detach();
    if (t.contains(u'\r'))
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // No pass adds a line end.
    const bool soloSaltos = !t.contains(u'\r') && !t.contains(u'\u2028') && !t.contains(u'\u2029');
    sinPrincipios(t, titulo, {u"#"}, soloSaltos);
    sinPrincipios(t, cita, {u">"}, soloSaltos);
    sinPrincipios(t, raya, {u"---", u"***", u"___"}, soloSaltos);
    sinPrincipios(t, rayaDeTabla, {u"|", u":-", u"---"}, soloSaltos);
    soloGrupos(t, negrita);
    soloGrupos(t, cursiva);
    soloGrupos(t, codigo);
    sinSaltosDeMas(t);
    return std::move(t).trimmed();
}

} // namespace texto_limpio
