#include "app_quira/texto/marcas_de_bloque.h"

#include "app_services/common/expresion_ecma.h"

namespace marcas_de_bloque {

namespace {

// Past the blanks from `i` ("\s*", which gives nothing back to what follows it when
// that is no blank).
qsizetype trasBlancos(QStringView l, qsizetype i = 0)
{
    while (i < l.size() && expresion_ecma::esBlanco(l.at(i)))
        ++i;
    return i;
}

bool esBlanco(QStringView l, qsizetype i)
{
    return i < l.size() && expresion_ecma::esBlanco(l.at(i));
}

// Past the units equal to `c` from `i`.
qsizetype trasLosIguales(QStringView l, qsizetype i, QChar c)
{
    while (i < l.size() && l.at(i) == c)
        ++i;
    return i;
}

bool esFinDeLinea(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

} // namespace

qsizetype titulo(QStringView l)
{
    // Fewer "#" than the line has leave a "#" where "\s+" needs a blank.
    const qsizetype a = trasBlancos(l);
    const qsizetype b = trasLosIguales(l, a, u'#');
    if (b == a || b - a > 6 || !esBlanco(l, b))
        return -1;
    return trasBlancos(l, b);
}

qsizetype cita(QStringView l)
{
    const qsizetype a = trasBlancos(l);
    if (a == l.size() || l.at(a) != u'>')
        return -1;
    return esBlanco(l, a + 1) ? a + 2 : a + 1;
}

qsizetype vineta(QStringView l)
{
    const qsizetype a = trasBlancos(l);
    if (a == l.size() || !QStringView(u"-*•+").contains(l.at(a)) || !esBlanco(l, a + 1))
        return -1;
    return trasBlancos(l, a + 1);
}

qsizetype numerada(QStringView l)
{
    const qsizetype a = trasBlancos(l);
    qsizetype b = a;
    while (b < l.size() && l.at(b) >= u'0' && l.at(b) <= u'9')
        ++b;
    if (b == a || b == l.size() || (l.at(b) != u'.' && l.at(b) != u')') || !esBlanco(l, b + 1))
        return -1;
    return trasBlancos(l, b + 1);
}

qsizetype barra(QStringView l)
{
    const qsizetype a = trasBlancos(l);
    return a < l.size() && l.at(a) == u'|' ? a + 1 : -1;
}

bool separador(QStringView l)
{
    // Fewer signs than the run has leave a sign where "\s*$" needs a blank or the end.
    const qsizetype a = trasBlancos(l);
    if (a == l.size() || !QStringView(u"-*_").contains(l.at(a)))
        return false;
    const qsizetype b = trasLosIguales(l, a, l.at(a));
    return b - a >= 3 && trasBlancos(l, b) == l.size();
}

bool fila(QStringView l)
{
    // "\s*$" leaves the closing "|" nowhere but at the last unit that is no blank, and
    // ".*" takes every unit between the two pipes but a line terminator.
    const qsizetype a = trasBlancos(l);
    if (a == l.size() || l.at(a) != u'|')
        return false;
    qsizetype e = l.size();
    while (e > a && expresion_ecma::esBlanco(l.at(e - 1)))
        --e;
    const qsizetype cierre = e - 1;
    if (cierre <= a || l.at(cierre) != u'|')
        return false;
    for (qsizetype i = a + 1; i < cierre; ++i)
        if (esFinDeLinea(l.at(i)))
            return false;
    return true;
}

} // namespace marcas_de_bloque
