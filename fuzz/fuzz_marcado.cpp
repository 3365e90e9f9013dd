// Feeds arbitrary text to the answer's mark-up readers: blocks, inline marks, the
// unclosed-bold fix, the plain text, the pieces counted for citations, and the
// reading in runs that keeps the runs already read. Every piece must point back
// inside the text it came from.
#include "app_quira/texto/citas.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/texto_limpio.h"
#include "texto_del_fuzz.h"

#include <algorithm>
#include <cstdlib>

using marcado::Corrida;
using marcado::TrozoDeQuira;

namespace {

// Small, so that short inputs are read in several slices too.
constexpr qsizetype kPorVuelta = 64;

void dentro(const Tira &t, qsizetype largo)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.origen(i) >= largo)
            std::abort();
}

// The same blocks with the same texts, from the same places.
void iguales(const QList<TrozoDeQuira> &a, const QList<TrozoDeQuira> &b)
{
    if (a != b)
        std::abort();
    const auto mismoOrigen = [](const Tira &x, const Tira &y) {
        if (x.size() > 0 && x.origen(0) != y.origen(0))
            std::abort();
    };
    for (qsizetype i = 0; i < a.size(); ++i) {
        for (qsizetype j = 0; j < a.at(i).lineas.size(); ++j)
            mismoOrigen(a.at(i).lineas.at(j), b.at(i).lineas.at(j));
        for (qsizetype j = 0; j < a.at(i).filas.size(); ++j)
            for (qsizetype k = 0; k < a.at(i).filas.at(j).size(); ++k)
                mismoOrigen(a.at(i).filas.at(j).at(k), b.at(i).filas.at(j).at(k));
    }
}

QList<TrozoDeQuira> deLas(const QList<Corrida> &cs)
{
    QList<TrozoDeQuira> r;
    for (const Corrida &c : cs)
        r += c.trozos;
    return r;
}

// Reads `texto` as the answer's view does after `antes`, which it read into `leidas`:
// the runs closed before the first change keep their blocks, and the rest is read
// again, a slice at a time, each slice up to a blank line.
void leer(const QString &texto, const QString &antes, QList<Corrida> &leidas)
{
    const qsizetype conocido =
        std::mismatch(texto.cbegin(), texto.cend(), antes.cbegin(), antes.cend()).first - texto.cbegin();
    qsizetype quedan = 0;
    while (quedan < leidas.size() && leidas.at(quedan).cerrada && leidas.at(quedan).fin <= conocido)
        ++quedan;
    leidas.resize(quedan);
    qsizetype desde = quedan > 0 ? leidas.last().fin : 0;
    do {
        qsizetype hasta = texto.size();
        if (hasta - desde > kPorVuelta) {
            const qsizetype blanca = texto.indexOf(QStringLiteral("\n\n"), desde + kPorVuelta);
            if (blanca >= 0)
                hasta = blanca + 2;
        }
        leidas += marcado::corridas(texto, desde, hasta);
        desde = hasta;
    } while (desde < texto.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo)
{
    const QString texto = marcado::valido(textoDelFuzz(datos, largo));
    const auto sentido = [](const QString &c) -> std::optional<QString> {
        return c.contains(u"lugar") ? std::optional<QString>(QStringLiteral("bien")) : std::nullopt;
    };
    for (const QString &t : {texto, marcado::sinMarcaAbierta(texto)}) {
        const auto trozos = marcado::trozos(t);
        for (const auto &trozo : trozos) {
            for (const Tira &l : trozo.lineas) {
                dentro(l, t.size());
                for (const auto &p : marcado::enLinea(l))
                    dentro(p.texto, t.size());
            }
            for (const auto &fila : trozo.filas)
                for (const Tira &c : fila)
                    dentro(c, t.size());
        }
        for (const Tira &p : citas::loQueSeCuenta(trozos, sentido))
            dentro(p, t.size());
    }
    // Read as it is written, in growing prefixes as they show (aMedioEscribir), and
    // then whole, keeping the runs already read, the text gives the blocks of a reading
    // from scratch, and each run but the last is closed by its blank line.
    QList<Corrida> leidas;
    QString antes;
    for (qsizetype n = 0;; n = std::min(texto.size(), n + 1 + n / 3)) {
        const QString escrito = n < texto.size() ? marcado::aMedioEscribir(texto.left(n)) : texto;
        leer(escrito, antes, leidas);
        iguales(deLas(leidas), marcado::trozos(escrito));
        for (qsizetype i = 0; i < leidas.size(); ++i)
            if (leidas.at(i).cerrada != (i + 1 < leidas.size()))
                std::abort();
        antes = escrito;
        if (n == texto.size())
            break;
    }
    // A stretch of whole runs read alone gives their blocks, as a view out of sight
    // reads its own again when it returns.
    const qsizetype medio = leidas.size() / 2;
    iguales(deLas(marcado::corridas(texto, leidas.at(medio).inicio)), deLas(leidas.mid(medio)));
    iguales(deLas(marcado::corridas(texto, 0, leidas.at(medio).fin)), deLas(leidas.first(medio + 1)));
    (void)texto_limpio::textoLimpio(textoDelFuzz(datos, largo));
    return 0;
}
