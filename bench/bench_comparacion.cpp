// The stand-in's comparison of two wordings of one article, with the same 20
// words changed in a 2,000-character and a 20,000-character pair: the cost
// should grow with the length, not with its square. Prints both times and the ratio.
#include "servicio/json_de_normativa.h"

#include <QElapsedTimer>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <tuple>

namespace {

using normativa_de_prueba::Articulo;
using normativa_de_prueba::NormativaDePrueba;

// Two wordings of about `caracteres` characters, 20 words apart.
std::pair<QString, QString> par(int caracteres)
{
    static const QStringList vocabulario = QStringLiteral(
        "el impuesto a la renta se causa sobre los ingresos gravados que obtengan las personas naturales "
        "sucesiones indivisas y sociedades nacionales o extranjeras domiciliadas en el Ecuador de acuerdo "
        "con las disposiciones de esta ley y su reglamento durante el ejercicio impositivo correspondiente")
                                                  .split(u' ');
    QStringList vieja;
    qsizetype largo = 0;
    for (int i = 0; largo < caracteres; ++i) {
        vieja.append(vocabulario[(i * 7 + i / vocabulario.size()) % vocabulario.size()]);
        largo += vieja.last().size() + 1;
    }
    QStringList nueva = vieja;
    for (int c = 0; c < 20; ++c)
        nueva[(c * 2 + 1) * nueva.size() / 40] = QStringLiteral("reformado%1").arg(c);
    return {vieja.join(u' '), nueva.join(u' ')};
}

Articulo articuloDe(int caracteres)
{
    const NormativaDePrueba &demo = NormativaDePrueba::unica();
    Articulo a = *demo.articulos(*demo.norma(QStringLiteral("ley-organica-de-regimen-tributario-interno")), QStringLiteral("37")).first();
    std::tie(a.redacciones[0].texto, a.redacciones[1].texto) = par(caracteres);
    return a;
}

void comparar(const Articulo &a)
{
    benchmark::DoNotOptimize(json_de_normativa::comparacion(a, a.redacciones[0], a.redacciones[1]));
}

void BM_Comparacion(benchmark::State &estado)
{
    const Articulo a = articuloDe(int(estado.range(0)));
    for (auto _ : estado)
        comparar(a);
}
BENCHMARK(BM_Comparacion)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

double milisegundos(const Articulo &a)
{
    constexpr int veces = 20;
    comparar(a);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        comparar(a);
    return reloj.nsecsElapsed() / 1e6 / veces;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const Articulo corto = articuloDe(2000), largo = articuloDe(20000);
    const double tCorto = milisegundos(corto), tLargo = milisegundos(largo);
    std::printf("Comparación de 2.000 caracteres: %.3f ms, de 20.000: %.3f ms, %.1fx (tope 15x)\n", tCorto, tLargo,
                tLargo / tCorto);
    return tLargo / tCorto <= 15 ? 0 : 1;
}
