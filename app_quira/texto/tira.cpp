#include "app_quira/texto/tira.h"

#include <algorithm>

Tira::Tira(const QString &texto, qsizetype inicio) : texto_(texto)
{
    if (!texto.isEmpty())
        uno_ = {0, inicio, texto.size()};
}

Tira Tira::suelta(const QString &texto)
{
    Tira t;
    t.texto_ = texto;
    return t;
}

std::span<const Tira::Tramo> Tira::tramos() const
{
    if (!varios_.isEmpty())
        return {varios_.constData(), size_t(varios_.size())};
    return {&uno_, uno_.largo > 0 ? 1u : 0u};
}

void Tira::anadir(const Tramo &t)
{
    if (varios_.isEmpty() && uno_.largo == 0) {
        uno_ = t;
        return;
    }
    Tramo &ultimo = varios_.isEmpty() ? uno_ : varios_.last();
    if (ultimo.enLaTira + ultimo.largo == t.enLaTira && ultimo.enLaFuente + ultimo.largo == t.enLaFuente) {
        ultimo.largo += t.largo;
        return;
    }
    if (varios_.isEmpty()) {
        varios_.append(uno_);
        uno_ = {0, 0, 0};
    }
    varios_.append(t);
}

qsizetype Tira::origen(qsizetype i) const
{
    if (i < 0 || i >= texto_.size())
        return -1;
    const std::span<const Tramo> ts = tramos();
    const Tramo *t = primeroQueLlega(i);
    if (t == ts.data() + ts.size() || i < t->enLaTira)
        return -1;
    return t->enLaFuente + (i - t->enLaTira);
}

const Tira::Tramo *Tira::primeroQueLlega(qsizetype i) const
{
    // A long item joined from many lines has as many runs: never walk them all.
    const std::span<const Tramo> ts = tramos();
    return std::upper_bound(ts.data(), ts.data() + ts.size(), i,
                            [](qsizetype unidad, const Tramo &t) { return unidad < t.enLaTira + t.largo; });
}

Tira Tira::mid(qsizetype desde, qsizetype largo) const
{
    desde = qBound<qsizetype>(0, desde, texto_.size());
    const qsizetype fin = largo < 0 ? texto_.size() : qMin(texto_.size(), desde + largo);
    Tira r;
    r.texto_ = texto_.mid(desde, fin - desde);
    const std::span<const Tramo> ts = tramos();
    for (const Tramo *t = primeroQueLlega(desde); t != ts.data() + ts.size() && t->enLaTira < fin; ++t) {
        const qsizetype a = qMax(desde, t->enLaTira);
        const qsizetype b = qMin(fin, t->enLaTira + t->largo);
        if (a < b)
            r.anadir({a - desde, t->enLaFuente + (a - t->enLaTira), b - a});
    }
    return r;
}

Tira &Tira::operator+=(const Tira &otra)
{
    const qsizetype base = texto_.size();
    texto_ += otra.texto_;
    for (const Tramo &t : otra.tramos())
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
    if (desde == 0)
        return *this;
    r += mid(desde);
    return r;
}

Tira Tira::unir(const QList<Tira> &tiras, const QString &entre)
{
    Tira r;
    for (qsizetype i = 0; i < tiras.size(); ++i) {
        if (i > 0)
            r += suelta(entre);
        r += tiras.at(i);
    }
    return r;
}
