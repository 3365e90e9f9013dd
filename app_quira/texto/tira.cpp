/*
 * Keeps a piece of text together with the source offset of each of its units, in one of two forms:
 * a single start offset in `desde_` when the whole piece came from one source run, or a sorted
 * list of `Tramo` runs with `desde_` set to `kEnTramos`. `mid`, `+=`, `recortada`, `sin` and
 * `unir` each build a new `Tira` and carry the mapping over, switching to runs only when pieces
 * from different places are joined. `origen` answers a lookup in either form, with a binary search
 * over the runs.
 */
#include "app_quira/texto/tira.h"

#include <algorithm>

Tira::Tira(const QString &texto, qsizetype inicio) : texto_(texto)
{
    // An empty text keeps `kEnTramos` with no runs, so the first piece appended to it hands over
    // its own start offset.
    if (!texto.isEmpty())
        desde_ = inicio;
}

Tira Tira::suelta(const QString &texto)
{
    Tira t;
    t.texto_ = texto;
    return t;
}

qsizetype Tira::origen(qsizetype i) const
{
    if (i < 0 || i >= texto_.size())
        return -1;
    if (desde_ != kEnTramos)
        return desde_ + i;
    // With runs {0,100,3} and {5,200,2}, unit 4 finds the second run but lies before it and gives
    // -1, while unit 6 gives 200 + 1 = 201.
    const auto t = primeroQueLlega(i);
    if (t == tramos_.cend() || i < t->enLaTira)
        return -1;
    return t->enLaFuente + (i - t->enLaTira);
}

QList<Tira::Tramo>::const_iterator Tira::primeroQueLlega(qsizetype i) const
{
    // A long item joined from many lines has as many runs: never walk them all.
    return std::upper_bound(tramos_.cbegin(), tramos_.cend(), i,
                            [](qsizetype unidad, const Tramo &t) { return unidad < t.enLaTira + t.largo; });
}

void Tira::anadir(const Tramo &t)
{
    if (!tramos_.isEmpty()) {
        Tramo &ultimo = tramos_.last();
        // Joined only when both the piece and the source go on without a gap: {0,10,3} then
        // {3,13,2} become {0,10,5}.
        if (ultimo.enLaTira + ultimo.largo == t.enLaTira && ultimo.enLaFuente + ultimo.largo == t.enLaFuente) {
            ultimo.largo += t.largo;
            return;
        }
    }
    tramos_.append(t);
}

Tira Tira::mid(qsizetype desde, qsizetype largo) const
{
    desde = qBound<qsizetype>(0, desde, texto_.size());
    const qsizetype fin = largo < 0 ? texto_.size() : qMin(texto_.size(), desde + largo);
    Tira r;
    r.texto_ = texto_.mid(desde, fin - desde);
    if (desde == fin)
        return r;
    if (desde_ != kEnTramos) {
        r.desde_ = desde_ + desde;
        return r;
    }
    auto t = primeroQueLlega(desde);
    // Within one run: the piece came whole from it.
    if (t != tramos_.cend() && t->enLaTira <= desde && fin <= t->enLaTira + t->largo) {
        r.desde_ = t->enLaFuente + (desde - t->enLaTira);
        return r;
    }
    // Each run that overlaps [desde, fin) is clipped to it and shifted to count from the piece's
    // start; the gaps between runs stay added units.
    for (; t != tramos_.cend() && t->enLaTira < fin; ++t) {
        const qsizetype a = qMax(desde, t->enLaTira);
        const qsizetype b = qMin(fin, t->enLaTira + t->largo);
        if (a < b)
            r.tramos_.append({a - desde, t->enLaFuente + (a - t->enLaTira), b - a});
    }
    return r;
}

Tira &Tira::operator+=(const Tira &otra)
{
    // Appending to itself copies first, since `texto_` grows while `otra` is still being read.
    if (&otra == this)
        return *this += Tira(otra);
    const qsizetype base = texto_.size();
    if (otra.desde_ != kEnTramos) {
        // Nothing before it, or the run this one ends with goes on into it.
        if (base == 0 || (desde_ != kEnTramos && desde_ + base == otra.desde_)) {
            texto_ += otra.texto_;
            if (base == 0)
                desde_ = otra.desde_;
            return *this;
        }
    } else if (otra.tramos_.isEmpty() && desde_ == kEnTramos) {
        texto_ += otra.texto_;
        return *this;
    }
    if (desde_ != kEnTramos) {
        tramos_ = {{0, desde_, base}};
        desde_ = kEnTramos;
    }
    texto_ += otra.texto_;
    if (otra.desde_ != kEnTramos)
        anadir({base, otra.desde_, otra.texto_.size()});
    for (const Tramo &t : otra.tramos_)
        anadir({base + t.enLaTira, t.enLaFuente, t.largo});
    return *this;
}

Tira Tira::operator+(const Tira &otra) const
{
    Tira r = *this;
    r += otra;
    return r;
}

Tira Tira::recortada() const
{
    qsizetype a = 0;
    qsizetype b = texto_.size();
    while (a < b && texto_.at(a).isSpace())
        ++a;
    while (b > a && texto_.at(b - 1).isSpace())
        --b;
    return mid(a, b - a);
}

Tira Tira::sin(QStringView quitar) const
{
    if (quitar.isEmpty())
        return *this;
    Tira r;
    qsizetype desde = 0;
    for (qsizetype i = texto_.indexOf(quitar); i >= 0; i = texto_.indexOf(quitar, desde)) {
        r += mid(desde, i - desde);
        desde = i + quitar.size();
    }
    // No occurrence found: the same piece, without rebuilding its runs.
    if (desde == 0)
        return *this;
    r += mid(desde);
    return r;
}

Tira Tira::unir(const QList<Tira> &tiras, const QString &entre)
{
    Tira r;
    for (qsizetype i = 0; i < tiras.size(); ++i) {
        // The separator comes from `suelta`, so its units map to no source offset.
        if (i > 0)
            r += suelta(entre);
        r += tiras.at(i);
    }
    return r;
}
