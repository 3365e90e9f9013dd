// What every benchmark shares: its goals printed one way, and its short mode.
//
// Each goal a benchmark checks is printed as one row, a line that scripts/medir.sh
// gathers into its table: "META", the benchmark (its program's name), what is
// measured, the goal, the measure and whether it is met ("sí" or "no"), separated
// by tabs:
//
//     META	bench_ficha	una tarjeta más abierta: en la de 60 frente a la misma en una de 3	≤ 2x	2.36x	no
//
// To add a row: one `medida::Metas metas(argc, argv);` first in main (it takes
// --corto out of the arguments), then for each goal the benchmark checks, once its
// measure is known:
//
//     metas.fila("una tarjeta más abierta: en la de 60 frente a la misma en una de 3",
//                medida::comoMucho(2), c / d);
//     metas.fila(QStringLiteral("10 MB de %1 por todos los lectores").arg(texto),
//                medida::menosDe(1, medida::Unidad::s), ms / 1000);
//
// The goal is comoMucho (≤), menosDe (<), alMenos (≥) or masDe (>) a value in
// Unidad::veces (a ratio, the default), ms, s or mib; the measure is given in the
// same unit. A goal that is no bound on a number gives the goal and the measure as
// texts and says itself whether it is met:
//
//     metas.fila("módulos de App cargados antes del primer cuadro", "ninguno", cargados, cargados == "ninguno");
//
// End main with `return metas.estado();` (1 when a goal was missed). What is
// measured is said in Spanish, short, as a person reads it, the larger case first
// and "frente a" its baseline; counts through medida::cifra ("10.000"). The
// benchmark keeps printing its own lines (baselines, every figure) beside its rows.
//
// The short mode (`--corto`, metas.corto()) is what CI runs, once: few rounds and
// small sizes through every step the benchmark times, in seconds under the
// sanitizers; Google Benchmark's loops run once each through
// metas.googleBenchmark(argc, argv). A missed goal never fails it (a shared machine's
// ratios say little); a crash, a sanitizer's report or a failed setup does:
// `metas.exigir(hecho, "qué faltó")` ends the benchmark there with status 2.
#pragma once

#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace medida {

enum class Unidad { veces, ms, s, mib };

struct Meta
{
    enum class Signo { comoMucho, menosDe, alMenos, masDe };
    Signo signo;
    double valor;
    Unidad unidad;

    bool cumple(double medido) const
    {
        switch (signo) {
        case Signo::comoMucho: return medido <= valor;
        case Signo::menosDe: return medido < valor;
        case Signo::alMenos: return medido >= valor;
        case Signo::masDe: return medido > valor;
        }
        return false;
    }
};

inline Meta comoMucho(double valor, Unidad unidad = Unidad::veces) { return {Meta::Signo::comoMucho, valor, unidad}; }
inline Meta menosDe(double valor, Unidad unidad = Unidad::veces) { return {Meta::Signo::menosDe, valor, unidad}; }
inline Meta alMenos(double valor, Unidad unidad = Unidad::veces) { return {Meta::Signo::alMenos, valor, unidad}; }
inline Meta masDe(double valor, Unidad unidad = Unidad::veces) { return {Meta::Signo::masDe, valor, unidad}; }

// "2.36x", "144 ms", "0.84 s", "95.1 MiB"; a goal's round figure without decimals.
inline QString escrito(double v, Unidad unidad, bool redondo = false)
{
    const int decimales = redondo ? -1 : unidad == Unidad::ms ? (std::abs(v) < 100 ? 1 : 0) : unidad == Unidad::mib ? 1 : 2;
    const QString cifra = decimales < 0 ? QString::number(v, 'g', 6) : QString::number(v, 'f', decimales);
    switch (unidad) {
    case Unidad::veces: return cifra + u'x';
    case Unidad::ms: return cifra + QStringLiteral(" ms");
    case Unidad::s: return cifra + QStringLiteral(" s");
    case Unidad::mib: return cifra + QStringLiteral(" MiB");
    }
    return cifra;
}

inline QString escrita(const Meta &m)
{
    static const char16_t *signos[] = {u"≤ ", u"< ", u"≥ ", u"> "};
    return QString::fromUtf16(signos[int(m.signo)]) + escrito(m.valor, m.unidad, true);
}

// "10.000": a count in a row's text, as Spanish writes it.
inline QString cifra(qint64 n)
{
    QString s = QString::number(n);
    for (qsizetype i = s.size() - 3; i > (n < 0 ? 1 : 0); i -= 3)
        s.insert(i, u'.');
    return s;
}

class Metas
{
public:
    // Takes --corto out of the arguments, before anything else reads them.
    Metas(int &argc, char **argv)
    {
        const char *barra = std::strrchr(argv[0], '/');
        nombre_ = QString::fromLocal8Bit(barra ? barra + 1 : argv[0]);
        int j = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--corto") == 0)
                corto_ = true;
            else
                argv[j++] = argv[i];
        }
        argc = j;
        argv[argc] = nullptr;
    }

    bool corto() const { return corto_; }

    // A bound on a number; true when it is met.
    bool fila(const QString &que, const Meta &meta, double medido)
    {
        return fila(que, escrita(meta), escrito(medido, meta.unidad), meta.cumple(medido));
    }

    bool fila(const QString &que, const QString &meta, const QString &medido, bool cumple)
    {
        const auto campo = [](QString s) { return s.replace(u'\t', u' ').replace(u'\n', u' ').toUtf8(); };
        std::printf("META\t%s\t%s\t%s\t%s\t%s\n", campo(nombre_).constData(), campo(que).constData(),
                    campo(meta).constData(), campo(medido).constData(), cumple ? "sí" : "no");
        std::fflush(stdout);
        todas_ = todas_ && cumple;
        return cumple;
    }

    // A setup the measure cannot go without: the benchmark ends there, failed.
    void exigir(bool hecho, const char *falta) const
    {
        if (hecho)
            return;
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", qPrintable(nombre_), falta);
        std::exit(2);
    }

    // Google Benchmark's own loops, each run once in the short mode.
    void googleBenchmark(int argc, char **argv) const
    {
        std::vector<char *> args(argv, argv + argc);
        char unaVez[] = "--benchmark_min_time=0";
        if (corto_)
            args.push_back(unaVez);
        int n = int(args.size());
        args.push_back(nullptr);
        benchmark::Initialize(&n, args.data());
        benchmark::RunSpecifiedBenchmarks();
    }

    // 1 when a goal was missed; 0 in the short mode, whatever the figures.
    int estado() const { return corto_ || todas_ ? 0 : 1; }

private:
    QString nombre_;
    bool corto_ = false;
    bool todas_ = true;
};

} // namespace medida
