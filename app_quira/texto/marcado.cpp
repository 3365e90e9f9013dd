#include "app_quira/texto/marcado.h"

#include "app_services/common/expresion_ecma.h"

#include <QHash>
#include <QRegularExpression>

namespace marcado {

namespace {

const QRegularExpression &patron(const char *ecma)
{
    // One compiled expression per pattern text, for the life of the process.
    static QHash<const char *, QRegularExpression> hechos;
    auto it = hechos.find(ecma);
    if (it == hechos.end())
        it = hechos.insert(ecma, expresion_ecma::compilar(QString::fromUtf8(ecma)));
    return *it;
}

const QRegularExpression &separador() { return patron(R"(^\s*(?:-{3,}|\*{3,}|_{3,})\s*$)"); }
const QRegularExpression &titulo() { return patron(R"(^\s*#{1,6}\s+)"); }
const QRegularExpression &cita() { return patron(R"(^\s*>\s?)"); }
const QRegularExpression &fila() { return patron(R"(^\s*\|.*\|\s*$)"); }
const QRegularExpression &rayaDeLaTabla()
{
    static const QRegularExpression re = expresion_ecma::compilar(QStringLiteral(R"(^\s*+)") + rayaDeTabla());
    return re;
}
const QRegularExpression &vineta() { return patron(R"(^\s*[-*•+]\s+)"); }
const QRegularExpression &numerada() { return patron(R"(^\s*\d+[.)]\s+)"); }
const QRegularExpression &marcas()
{
    return patron(R"((\*\*[^*]+\*\*|\*[^*\s][^*]*\*|_[^_\s][^_]*_|`[^`]+`))");
}

bool casa(const QRegularExpression &re, const Tira &linea)
{
    return re.match(linea.texto()).hasMatch();
}

bool enBlanco(const Tira &linea)
{
    return linea.texto().trimmed().isEmpty();
}

// The line without the first match of `re` (which starts it).
Tira sinElPrincipio(const QRegularExpression &re, const Tira &linea)
{
    const QRegularExpressionMatch m = re.match(linea.texto());
    return m.hasMatch() ? linea.mid(0, m.capturedStart()) + linea.mid(m.capturedEnd()) : linea;
}

QString primerosDigitos(const QString &linea)
{
    qsizetype i = 0;
    while (i < linea.size() && !(linea.at(i) >= u'0' && linea.at(i) <= u'9'))
        ++i;
    qsizetype j = i;
    while (j < linea.size() && linea.at(j) >= u'0' && linea.at(j) <= u'9')
        ++j;
    return linea.mid(i, j - i);
}

} // namespace

QStringList TrozoDeQuira::textos() const
{
    QStringList r;
    r.reserve(lineas.size());
    for (const Tira &t : lineas)
        r.append(t.texto());
    return r;
}

bool TrozoDeQuira::operator==(const TrozoDeQuira &otro) const
{
    if (clase != otro.clase || ordenada != otro.ordenada || numeros != otro.numeros
        || lineas.size() != otro.lineas.size() || filas.size() != otro.filas.size())
        return false;
    for (qsizetype i = 0; i < lineas.size(); ++i)
        if (lineas.at(i).texto() != otro.lineas.at(i).texto())
            return false;
    for (qsizetype i = 0; i < filas.size(); ++i) {
        if (filas.at(i).size() != otro.filas.at(i).size())
            return false;
        for (qsizetype j = 0; j < filas.at(i).size(); ++j)
            if (filas.at(i).at(j).texto() != otro.filas.at(i).at(j).texto())
                return false;
    }
    return true;
}

QString rayaDeTabla()
{
    // "\s*\|?\s*" and every cell's "\s*" before a "|" or the end, with the choices
    // that lead to the same place taken once.
    return QStringLiteral(R"(\|?\s*+:?-{3,}+:?(?>\s*+\|\s*+:?-{3,}+:?)*(?:\s*+\|\s*$|\s*$))");
}

QList<Tira> lineasDe(const QString &texto)
{
    QList<Tira> r;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype fin = texto.indexOf(u'\n', desde);
        if (fin < 0) {
            r.append(Tira(texto.mid(desde), desde));
            return r;
        }
        r.append(Tira(texto.mid(desde, fin - desde), desde));
        desde = fin + 1;
    }
}

QList<Tira> celdasDeLaFila(const Tira &linea)
{
    Tira t = linea.recortada();
    if (t.texto().startsWith(u'|'))
        t = t.mid(1);
    if (t.texto().endsWith(u'|'))
        t = t.mid(0, t.size() - 1);
    QList<Tira> r;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype barra = t.texto().indexOf(u'|', desde);
        r.append(t.mid(desde, barra < 0 ? -1 : barra - desde).recortada());
        if (barra < 0)
            return r;
        desde = barra + 1;
    }
}

QList<TrozoDeQuira> trozos(const QList<Tira> &lineas)
{
    QList<TrozoDeQuira> r;
    QList<Tira> parrafo;
    const auto cerrar = [&] {
        if (!parrafo.isEmpty())
            r.append({.clase = Clase::parrafo, .lineas = std::move(parrafo)});
        parrafo = {};
    };

    const qsizetype n = lineas.size();
    qsizetype i = 0;
    while (i < n) {
        const Tira &l = lineas.at(i);
        // Every block mark starts after blanks with a sign or a digit: a line that starts
        // with a letter goes on the paragraph without trying them.
        if (!l.isEmpty() && l.texto().front().isLetter()) {
            parrafo.append(l);
            ++i;
        } else if (enBlanco(l) || casa(separador(), l)) {
            cerrar();
            ++i;
        } else if (casa(titulo(), l)) {
            cerrar();
            r.append({.clase = Clase::titulo, .lineas = {sinElPrincipio(titulo(), l).sin(u"**")}});
            ++i;
        } else if (casa(cita(), l)) {
            cerrar();
            TrozoDeQuira t{.clase = Clase::cita};
            for (; i < n && casa(cita(), lineas.at(i)); ++i)
                t.lineas.append(sinElPrincipio(cita(), lineas.at(i)));
            r.append(std::move(t));
        } else if (casa(fila(), l) && i + 1 < n && casa(rayaDeLaTabla(), lineas.at(i + 1))) {
            cerrar();
            TrozoDeQuira t{.clase = Clase::tabla};
            t.filas.append(celdasDeLaFila(l));
            for (i += 2; i < n && casa(fila(), lineas.at(i)); ++i)
                t.filas.append(celdasDeLaFila(lineas.at(i)));
            r.append(std::move(t));
        } else if (casa(vineta(), l) || casa(numerada(), l)) {
            cerrar();
            const bool ordenada = casa(numerada(), l);
            const QRegularExpression &item = ordenada ? numerada() : vineta();
            TrozoDeQuira t{.clase = Clase::lista, .ordenada = ordenada};
            for (; i < n; ++i) {
                const Tira &m = lineas.at(i);
                if (enBlanco(m))
                    break;
                if (casa(item, m)) {
                    t.lineas.append(sinElPrincipio(item, m));
                    t.numeros.append(ordenada ? primerosDigitos(m.texto()) : QString());
                } else if (casa(titulo(), m) || casa(separador(), m) || casa(fila(), m) || casa(cita(), m)) {
                    break;
                } else {
                    t.lineas.last() += Tira::suelta(QStringLiteral(" ")) + m.recortada();
                }
            }
            r.append(std::move(t));
        } else {
            parrafo.append(l);
            ++i;
        }
    }
    cerrar();
    return r;
}

QList<TrozoDeQuira> trozos(const QString &texto)
{
    return trozos(lineasDe(texto));
}

QList<Corrida> corridas(const QString &texto, qsizetype desde, qsizetype hasta)
{
    if (hasta < 0 || hasta > texto.size())
        hasta = texto.size();
    QList<Corrida> r;
    qsizetype inicio = desde;
    const auto cerrar = [&](qsizetype fin, bool cerrada) {
        QList<Tira> lineas;
        for (qsizetype de = inicio;;) {
            const qsizetype salto = texto.indexOf(u'\n', de);
            const qsizetype a = salto < 0 || salto >= fin ? fin : salto;
            lineas.append(Tira(texto.mid(de, a - de), de));
            if (a == fin)
                break;
            de = a + 1;
        }
        // A run closed by a blank line ends with that line's break, not with one more line.
        if (cerrada)
            lineas.removeLast();
        r.append({inicio, fin, cerrada, trozos(lineas)});
        inicio = fin;
    };
    for (qsizetype linea = desde;;) {
        const qsizetype salto = texto.indexOf(u'\n', linea);
        if (salto < 0 || salto >= hasta) {
            // A range that ends at a run's end leaves nothing after it.
            if (inicio < hasta || hasta == texto.size())
                cerrar(hasta, false);
            break;
        }
        const bool blanca = QStringView(texto).mid(linea, salto - linea).trimmed().isEmpty();
        linea = salto + 1;
        if (blanca)
            cerrar(linea, true);
    }
    return r;
}

QString sinMarcaAbierta(const QString &texto)
{
    qsizetype cuantas = 0;
    for (qsizetype i = texto.indexOf(u"**"); i >= 0; i = texto.indexOf(u"**", i + 2))
        ++cuantas;
    if (cuantas % 2 == 0)
        return texto;
    QString r = texto;
    r.remove(texto.lastIndexOf(u"**"), 2);
    return r;
}

QList<PiezaDeLinea> enLinea(const Tira &linea)
{
    QList<PiezaDeLinea> r;
    qsizetype desde = 0;
    auto it = marcas().globalMatch(linea.texto());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype a = m.capturedStart();
        const qsizetype largo = m.capturedLength();
        if (a > desde)
            r.append({Marca::ninguna, linea.mid(desde, a - desde)});
        const QChar c = linea.texto().at(a);
        if (c == u'`')
            r.append({Marca::codigo, linea.mid(a + 1, largo - 2)});
        else if (c == u'*' && linea.texto().at(a + 1) == u'*')
            r.append({Marca::negrita, linea.mid(a + 2, largo - 4)});
        else
            r.append({Marca::cursiva, linea.mid(a + 1, largo - 2)});
        desde = a + largo;
    }
    if (desde < linea.size())
        r.append({Marca::ninguna, linea.mid(desde)});
    return r;
}

QString valido(const QString &texto)
{
    QString r;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        const bool par = c.isHighSurrogate() && i + 1 < n && texto.at(i + 1).isLowSurrogate();
        if (par) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            if (r.isNull())
                r = texto;
            r[i] = QChar::ReplacementCharacter;
        }
    }
    return r.isNull() ? texto : r;
}

} // namespace marcado
