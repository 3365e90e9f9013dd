#include "servicio/diferencia.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <vector>

namespace diferencia {
namespace {

// The words of a text with the blanks between them, so that joined they give it back.
QList<QStringView> palabras(const QString &texto)
{
    static const QRegularExpression palabra(QStringLiteral("\\s+|\\S+"));
    QList<QStringView> r;
    for (auto it = palabra.globalMatch(texto); it.hasNext();)
        r.append(it.next().capturedView());
    return r;
}

// Words as integers, equal words equal numbers, so the search compares ints.
struct Fichas
{
    std::vector<int> vieja, nueva;
    Fichas(const QList<QStringView> &p, const QList<QStringView> &q)
    {
        QHash<QStringView, int> numero;
        auto fichas = [&](const QList<QStringView> &ps) {
            std::vector<int> r;
            r.reserve(ps.size());
            for (QStringView w : ps)
            {
                auto it = numero.constFind(w);
                if (it == numero.cend())
                    it = numero.insert(w, int(numero.size()));
                r.push_back(*it);
            }
            return r;
        };
        vieja = fichas(p);
        nueva = fichas(q);
    }
};

constexpr int inalcanzable = std::numeric_limits<int>::min() / 2;

// Marks in `igualA`/`igualB` the tokens of a[desde..hasta) and b[...] the
// shortest edit script keeps, searching at most `presupuesto` edits.
class Myers
{
public:
    Myers(const int *a, int n, const int *b, int m) : a_(a), b_(b), n_(n), m_(m) {}

    // Returns false when the budget ran out; the common tokens found on the way
    // to the furthest point reached are still marked.
    bool marcar(int presupuesto, std::vector<char> &igualA, std::vector<char> &igualB)
    {
        const int tope = std::min(presupuesto, n_ + m_);
        std::vector<int> v(2 * tope + 3, inalcanzable);
        auto en = [&](std::vector<int> &w, int k) -> int & { return w[k + tope + 1]; };
        traza_.clear();
        for (int d = 0; d <= tope; ++d) {
            for (int k = -d; k <= d; k += 2) {
                int x = d == 0 ? 0 : elegir(d, k, [&](int kk) { return en(v, kk); }).x;
                if (x != inalcanzable) {
                    int y = x - k;
                    while (x < n_ && y < m_ && a_[x] == b_[y])
                        ++x, ++y;
                }
                en(v, k) = x;
            }
            // The step's reach, kept for walking back: d² values before it.
            for (int k = -d; k <= d; ++k)
                traza_.push_back(en(v, k));
            if (d >= n_ - m_ && -d <= n_ - m_ && (d - (n_ - m_)) % 2 == 0 && en(v, n_ - m_) == n_) {
                atras(d, n_, m_, igualA, igualB);
                return true;
            }
        }
        // Out of budget: walk back from the point furthest along both texts.
        int mejorX = 0, mejorY = 0;
        for (int k = -tope; k <= tope; k += 2) {
            const int x = en(v, k);
            if (x != inalcanzable && x + (x - k) > mejorX + mejorY)
                mejorX = x, mejorY = x - k;
        }
        atras(tope, mejorX, mejorY, igualA, igualB);
        return false;
    }

private:
    struct Paso
    {
        int x, desde; // where diagonal k starts at step d, and the diagonal it came from
    };

    // The furthest start on diagonal k at step d from the reach of step d-1,
    // moving down (an insertion) from k+1 or right (a removal) from k-1.
    template<typename Previo>
    Paso elegir(int d, int k, Previo previo) const
    {
        const int abajo = k + 1 <= d - 1 ? previo(k + 1) : inalcanzable;
        const int derecha = k - 1 >= -(d - 1) && previo(k - 1) != inalcanzable ? previo(k - 1) + 1 : inalcanzable;
        const bool abajoSirve = abajo != inalcanzable && abajo - k <= m_;
        const bool derechaSirve = derecha != inalcanzable && derecha <= n_;
        if (abajoSirve && (!derechaSirve || abajo >= derecha))
            return {abajo, k + 1};
        if (derechaSirve)
            return {derecha, k - 1};
        return {inalcanzable, k};
    }

    int trazado(int d, int k) const { return traza_[std::size_t(d) * d + (k + d)]; }

    void atras(int d, int x, int y, std::vector<char> &igualA, std::vector<char> &igualB) const
    {
        for (; d > 0; --d) {
            const int k = x - y;
            const Paso p = elegir(d, k, [&](int kk) { return trazado(d - 1, kk); });
            const int inicioY = p.x - k;
            while (x > p.x && y > inicioY)
                igualA[--x] = igualB[--y] = 1;
            x = trazado(d - 1, p.desde);
            y = x - p.desde;
        }
        while (x > 0 && y > 0)
            igualA[--x] = igualB[--y] = 1;
    }

    const int *a_, *b_;
    int n_, m_;
    std::vector<int> traza_;
};

Lado lado(const QList<QStringView> &ps, const std::vector<char> &igual, const QString &marca)
{
    Lado l;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        const QString que = igual[i] ? QString() : marca;
        if (l.piezas.isEmpty() || l.piezas.last().que != que)
            l.piezas.append({que, QString()});
        l.piezas.last().texto += ps[i];
        if (!igual[i] && !ps[i].trimmed().isEmpty())
            ++l.cambiadas;
    }
    return l;
}

} // namespace

Comparacion entre(const QString &vieja, const QString &nueva, int presupuesto)
{
    const QList<QStringView> p = palabras(vieja), q = palabras(nueva);
    const Fichas f(p, q);
    const int n = int(p.size()), m = int(q.size());
    std::vector<char> igualA(n, 0), igualB(m, 0);
    // What both begin and end with costs nothing to the search.
    int antes = 0;
    while (antes < n && antes < m && f.vieja[antes] == f.nueva[antes])
        igualA[antes] = igualB[antes] = 1, ++antes;
    int despues = 0;
    while (despues < n - antes && despues < m - antes && f.vieja[n - 1 - despues] == f.nueva[m - 1 - despues])
        ++despues, igualA[n - despues] = igualB[m - despues] = 1;
    std::vector<char> medioA(n - antes - despues, 0), medioB(m - antes - despues, 0);
    Myers myers(f.vieja.data() + antes, int(medioA.size()), f.nueva.data() + antes, int(medioB.size()));
    const bool completa = myers.marcar(presupuesto, medioA, medioB);
    std::copy(medioA.begin(), medioA.end(), igualA.begin() + antes);
    std::copy(medioB.begin(), medioB.end(), igualB.begin() + antes);
    return {lado(p, igualA, QStringLiteral("sale")), lado(q, igualB, QStringLiteral("entra")), completa};
}

} // namespace diferencia
