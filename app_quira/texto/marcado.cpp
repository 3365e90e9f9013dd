#include "app_quira/texto/marcado.h"

#include "app_quira/texto/marca_de_linea.h"
#include "app_quira/texto/marcas_de_bloque.h"
#include "app_services/common/expresion_ecma.h"

#include <QRegularExpression>

#include <algorithm>

namespace marcado {

namespace {

const QRegularExpression &marcas()
{
    static const QRegularExpression re =
        expresion_ecma::compilar(QStringLiteral(R"((\*\*[^*]+\*\*|\*[^*\s][^*]*\*|_[^_\s][^_]*_|`[^`]+`))"));
    return re;
}

bool enBlanco(QStringView linea)
{
    return linea.trimmed().isEmpty();
}

bool enBlanco(const Tira &linea)
{
    return enBlanco(linea.texto());
}

QString primerosDigitos(QStringView linea)
{
    qsizetype i = 0;
    while (i < linea.size() && !(linea.at(i) >= u'0' && linea.at(i) <= u'9'))
        ++i;
    qsizetype j = i;
    while (j < linea.size() && linea.at(j) >= u'0' && linea.at(j) <= u'9')
        ++j;
    return linea.sliced(i, j - i).toString();
}

// A line of a text being read, not cut out of it: only the pieces that its blocks keep
// are, each once. Cut out whole first, most lines would be copied twice, and a long
// text's reading would spend more on the copies it throws away than on its blocks.
class LineaDelTexto
{
public:
    // The units QString::mid(inicio, largo) would cut out, with offsets counted from
    // `inicio`, as Tira(fuente.mid(inicio, largo), inicio) has them.
    LineaDelTexto(const QString &fuente, qsizetype inicio, qsizetype largo) : fuente_(&fuente), origen_(inicio)
    {
        const QStringView t = QStringView(fuente).mid(inicio, largo);
        inicio_ = t.isEmpty() ? 0 : t.data() - fuente.constData();
        largo_ = t.size();
    }

    QStringView texto() const { return QStringView(*fuente_).sliced(inicio_, largo_); }
    bool isEmpty() const { return largo_ == 0; }
    // As Tira::mid of the line cut out whole.
    Tira mid(qsizetype desde, qsizetype largo = -1) const
    {
        desde = qBound<qsizetype>(0, desde, largo_);
        const qsizetype fin = largo < 0 ? largo_ : qMin(largo_, desde + largo);
        return Tira(fuente_->mid(inicio_ + desde, fin - desde), origen_ + desde);
    }
    Tira entera() const { return mid(0); }
    // As Tira::recortada.
    Tira recortada() const
    {
        const QStringView t = texto();
        const QStringView r = t.trimmed();
        return r.isEmpty() ? mid(0, 0) : mid(r.data() - t.data(), r.size());
    }

private:
    const QString *fuente_;
    qsizetype origen_;  // the offset of its first unit, as it was asked for
    qsizetype inicio_ = 0; // where its units lie in `fuente_`
    qsizetype largo_ = 0;
};

Tira entera(const Tira &linea)
{
    return linea;
}

Tira entera(const LineaDelTexto &linea)
{
    return linea.entera();
}

bool enBlanco(const LineaDelTexto &linea)
{
    return enBlanco(linea.texto());
}

// The cells of a table row line: trimmed, without the outer pipes.
template<typename Linea>
QList<Tira> celdas(const Linea &linea)
{
    // Trimmed, without its outer pipes, then cut at the others, each cell trimmed: as
    // views of the line first, so that each cell is cut out of it once.
    const QStringView l = linea.texto();
    QStringView t = l.trimmed();
    if (t.startsWith(u'|'))
        t = t.sliced(1);
    if (t.endsWith(u'|'))
        t.chop(1);
    QList<Tira> r;
    for (const QStringView celda : t.tokenize(u'|')) {
        const QStringView c = celda.trimmed();
        r.append(linea.mid(c.data() - l.data(), c.size()));
    }
    return r;
}

// The spans of the inline marks of `texto`, in order.
QList<std::pair<qsizetype, qsizetype>> tramosDeMarcas(const QString &texto)
{
    QList<std::pair<qsizetype, qsizetype>> r;
    if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return c == u'*' || c == u'_' || c == u'`'; }))
        for (auto it = marcas().globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            r.append({m.capturedStart(), m.capturedEnd()});
        }
    return r;
}

// Where a paragraph's text is cut, `largo` after `desde` or further, given the spans
// of its marks; the text's end when no place is left before it.
qsizetype corte(QStringView texto, qsizetype desde, qsizetype largo,
                const QList<std::pair<qsizetype, qsizetype>> &marcas)
{
    const qsizetype n = texto.size(), primero = desde + largo, ultimo = std::min(n, primero + largo);
    const auto partible = [&](qsizetype i) {
        const auto m = std::upper_bound(marcas.begin(), marcas.end(), i,
                                        [](qsizetype x, const auto &tramo) { return x < tramo.second; });
        return (m == marcas.end() || m->first >= i) && texto.at(i - 1) != u'\n' && texto.at(i) != u'\n'
               && !texto.at(i).isLowSurrogate();
    };
    const auto entrePalabras = [&](qsizetype i) {
        return texto.at(i - 1) == u' ' && !texto.at(i).isSpace() && !texto.at(i).isDigit();
    };
    const auto frase = [&](qsizetype i) {
        return i >= 2 && entrePalabras(i) && QStringView(u".;:!?").contains(texto.at(i - 2)) && texto.at(i).isUpper();
    };
    const auto primeroQue = [&](const auto &es) {
        for (qsizetype i = primero; i < ultimo; ++i)
            if (es(i) && partible(i))
                return i;
        return n;
    };
    if (const qsizetype i = primeroQue(frase); i < n)
        return i;
    if (const qsizetype i = primeroQue(entrePalabras); i < n)
        return i;
    // A mark or a word longer than `largo`: cut after it, between words when the next
    // `largo` hold a place.
    for (qsizetype i = primero; i < n; ++i)
        if (partible(i)) {
            for (qsizetype j = i; j < std::min(n, i + largo); ++j)
                if (entrePalabras(j) && partible(j))
                    return j;
            return i;
        }
    return n;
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
    if (clase != otro.clase || ordenada != otro.ordenada || numeros != otro.numeros || sigue != otro.sigue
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

QList<TrozoDeQuira> enPartes(QList<TrozoDeQuira> trozos, qsizetype largo)
{
    QList<TrozoDeQuira> r;
    r.reserve(trozos.size());
    for (TrozoDeQuira &t : trozos) {
        qsizetype total = 0;
        for (const Tira &l : t.lineas)
            total += l.size() + 1;
        if (t.clase != Clase::parrafo || total <= 2 * largo) {
            r.append(std::move(t));
            continue;
        }
        const Tira todo = Tira::unir(t.lineas, QStringLiteral("\n"));
        const auto marcasDelTodo = tramosDeMarcas(todo.texto());
        for (qsizetype desde = 0; desde < todo.size();) {
            const qsizetype hasta =
                todo.size() - desde > 2 * largo ? corte(todo.texto(), desde, largo, marcasDelTodo) : todo.size();
            r.append({.lineas = {todo.mid(desde, hasta - desde)}, .sigue = desde > 0});
            desde = hasta;
        }
    }
    return r;
}

QString rayaDeTabla()
{
    // "\s*\|?\s*" and every cell's "\s*" before a "|" or the end, with the choices
    // that lead to the same place taken once.
    return QStringLiteral(R"(\|?\s*+:?-{3,}+:?(?>\s*+\|\s*+:?-{3,}+:?)*(?:\s*+\|\s*$|\s*$))");
}

qsizetype primeraNoBlanca(QStringView texto, qsizetype linea)
{
    const qsizetype n = texto.size();
    qsizetype inicio = linea;
    for (qsizetype i = linea; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c == u'\n')
            inicio = i + 1;
        else if (!c.isSpace())
            return inicio;
    }
    return -1;
}

const MarcaDeLinea &rayaDeLaTabla()
{
    static const MarcaDeLinea m(QStringLiteral(R"(^\s*+)") + rayaDeTabla(), {u"|", u":-", u"---"});
    return m;
}

QList<Tira> celdasDeLaFila(const Tira &linea)
{
    return celdas(linea);
}

namespace {

// The block parser over lines cut out (Tira) or lines of a text (LineaDelTexto).
template<typename Linea>
QList<TrozoDeQuira> trozosDe(const QList<Linea> &lineas)
{
    namespace marca = marcas_de_bloque;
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
        const Linea &l = lineas.at(i);
        qsizetype fin = -1;
        // Every block mark starts after blanks with a sign or a digit: a line that starts
        // with a letter goes on the paragraph without trying them.
        if (!l.isEmpty() && l.texto().front().isLetter()) {
            parrafo.append(entera(l));
            ++i;
        } else if (enBlanco(l) || marca::separador(l.texto())) {
            cerrar();
            ++i;
        } else if ((fin = marca::titulo(l.texto())) >= 0) {
            cerrar();
            r.append({.clase = Clase::titulo, .lineas = {l.mid(fin).sin(u"**")}});
            ++i;
        } else if ((fin = marca::cita(l.texto())) >= 0) {
            cerrar();
            TrozoDeQuira t{.clase = Clase::cita};
            do
                t.lineas.append(lineas.at(i).mid(fin));
            while (++i < n && (fin = marca::cita(lineas.at(i).texto())) >= 0);
            r.append(std::move(t));
        } else if (marca::fila(l.texto()) && i + 1 < n && rayaDeLaTabla().casa(lineas.at(i + 1).texto())) {
            cerrar();
            TrozoDeQuira t{.clase = Clase::tabla};
            t.filas.append(celdas(l));
            for (i += 2; i < n && marca::fila(lineas.at(i).texto()); ++i)
                t.filas.append(celdas(lineas.at(i)));
            r.append(std::move(t));
        } else if (const qsizetype vineta = marca::vineta(l.texto());
                   vineta >= 0 || (fin = marca::numerada(l.texto())) >= 0) {
            cerrar();
            // No line is both: a bullet starts with a sign, a number with a digit.
            const bool ordenada = vineta < 0;
            const auto item = ordenada ? marca::numerada : marca::vineta;
            TrozoDeQuira t{.clase = Clase::lista, .ordenada = ordenada};
            // Where the line's item marker ends, or -1 when the line is no new item.
            for (qsizetype marcaEn = ordenada ? fin : vineta;;) {
                const Linea &m = lineas.at(i);
                const QStringView texto = m.texto();
                if (marcaEn >= 0) {
                    t.lineas.append(m.mid(marcaEn));
                    t.numeros.append(ordenada ? primerosDigitos(m.texto()) : QString());
                } else if (enBlanco(m) || marca::titulo(texto) >= 0 || marca::separador(texto) || marca::fila(texto)
                           || marca::cita(texto) >= 0) {
                    break;
                } else {
                    t.lineas.last() += Tira::suelta(QStringLiteral(" ")) + m.recortada();
                }
                if (++i == n)
                    break;
                marcaEn = item(lineas.at(i).texto());
            }
            r.append(std::move(t));
        } else {
            parrafo.append(entera(l));
            ++i;
        }
    }
    cerrar();
    return r;
}

} // namespace

QList<TrozoDeQuira> trozos(const QList<Tira> &lineas)
{
    return trozosDe(lineas);
}

QList<TrozoDeQuira> trozos(const QString &texto)
{
    // A blank line closes every block and gives none: the text is read a stretch of
    // lines between blank ones at a time, and the blank ones are never cut out.
    QList<TrozoDeQuira> r;
    QList<LineaDelTexto> tramo;
    const auto leer = [&] {
        if (!tramo.isEmpty())
            r.append(trozosDe(tramo));
        tramo.clear();
    };
    for (qsizetype linea = 0; linea >= 0;) {
        const qsizetype inicio = primeraNoBlanca(texto, linea);
        if (inicio != linea)
            leer();
        if (inicio < 0)
            break;
        const qsizetype salto = texto.indexOf(u'\n', inicio);
        const qsizetype fin = salto < 0 ? texto.size() : salto;
        tramo.append(LineaDelTexto(texto, inicio, fin - inicio));
        linea = salto < 0 ? -1 : salto + 1;
    }
    leer();
    return r;
}

QList<Corrida> corridas(const QString &texto, qsizetype desde, qsizetype hasta)
{
    if (hasta < 0 || hasta > texto.size())
        hasta = texto.size();
    QList<Corrida> r;
    qsizetype inicio = desde;
    QList<LineaDelTexto> lineas; // those of the run so far, but for blank ones, which give no block
    const auto cerrar = [&](qsizetype fin, bool cerrada) {
        QList<TrozoDeQuira> leidos = lineas.isEmpty() ? QList<TrozoDeQuira>() : trozosDe(lineas);
        if (!cerrada || !leidos.isEmpty())
            r.append({inicio, fin, cerrada, std::move(leidos)});
        lineas.clear();
        inicio = fin;
    };
    for (qsizetype linea = desde;;) {
        // An empty line that starts a run closes it without blocks: a long run of them
        // costs a unit each.
        if (lineas.isEmpty() && linea >= 0 && linea < hasta && texto.at(linea) == u'\n') {
            inicio = ++linea;
            continue;
        }
        const qsizetype salto = texto.indexOf(u'\n', linea);
        if (salto < 0 || salto >= hasta) {
            // A range that ends at a run's end leaves nothing after it.
            if (inicio < hasta || hasta == texto.size()) {
                lineas.append(LineaDelTexto(texto, linea, hasta - linea));
                cerrar(hasta, false);
            }
            break;
        }
        const bool blanca = enBlanco(QStringView(texto).mid(linea, salto - linea));
        if (!blanca)
            lineas.append(LineaDelTexto(texto, linea, salto - linea));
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

namespace {

// Where the line that ends at `fin` (its "\n", or the text's end) starts.
qsizetype inicioDeLaLinea(QStringView texto, qsizetype fin)
{
    while (fin > 0 && texto.at(fin - 1) != u'\n')
        --fin;
    return fin;
}

// Whether the line from `inicio` to `fin` starts with "|".
bool conBarra(QStringView texto, qsizetype inicio, qsizetype fin)
{
    return marcas_de_bloque::barra(texto.sliced(inicio, fin - inicio)) >= 0;
}

} // namespace

QString sinTablaAbierta(const QString &texto)
{
    const QStringView t(texto);
    qsizetype corte = t.size();
    if (const qsizetype ultima = inicioDeLaLinea(t, corte); ultima < corte) {
        if (!conBarra(t, ultima, corte))
            return texto;
        corte = ultima;
    }
    // A head over no rule line yet: a line with "|" that no such line stands above.
    if (corte > 0) {
        const qsizetype arriba = inicioDeLaLinea(t, corte - 1);
        const bool bajoOtra = arriba > 0 && conBarra(t, inicioDeLaLinea(t, arriba - 1), arriba - 1);
        if (conBarra(t, arriba, corte - 1) && !bajoOtra)
            corte = arriba;
    }
    return texto.left(corte);
}

QString aMedioEscribir(const QString &texto)
{
    return sinMarcaAbierta(sinTablaAbierta(valido(texto)));
}

QString sinDobleAsterisco(QStringView texto)
{
    QString r;
    qsizetype desde = 0;
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) == u'*' && texto.at(i + 1) == u'*') {
            if (i > desde)
                r.append(texto.sliced(desde, i - desde));
            desde = i + 2;
            ++i;
        }
    }
    r.append(texto.sliced(desde));
    return r;
}

QList<PiezaDeLinea> enLinea(const Tira &linea)
{
    QList<PiezaDeLinea> r;
    // Every mark starts with one of these: a line without them is not searched.
    if (std::none_of(linea.texto().begin(), linea.texto().end(),
                     [](QChar c) { return c == u'*' || c == u'_' || c == u'`'; })) {
        if (!linea.isEmpty())
            r.append({Marca::ninguna, linea});
        return r;
    }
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
        if (!c.isSurrogate())
            continue;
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
