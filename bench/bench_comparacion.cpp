// The comparison of two wordings of one article, with the same 20 words changed
// in a 2,000-character and a 20,000-character pair: the stand-in's difference, and
// the client laying out both columns of the comparator offscreen at 1280. The cost
// should grow with the length, not with its square. Prints the times and the ratios.
// --corto: each once.
#include "bench/medida.h"

#include "app_quira/pantallas/normativa/redaccion_page.h"
#include "app_quira/tema/tema.h"
#include "servicio/json_de_normativa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <tuple>

namespace {

using ArticuloDePrueba = normativa_de_prueba::Articulo;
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

ArticuloDePrueba articuloDe(int caracteres)
{
    const NormativaDePrueba &demo = NormativaDePrueba::unica();
    ArticuloDePrueba a = *demo.articulos(*demo.norma(QStringLiteral("ley-organica-de-regimen-tributario-interno")), QStringLiteral("37")).first();
    std::tie(a.redacciones[0].texto, a.redacciones[1].texto) = par(caracteres);
    return a;
}

void comparar(const ArticuloDePrueba &a)
{
    benchmark::DoNotOptimize(json_de_normativa::comparacion(a, a.redacciones[0], a.redacciones[1]));
}

void BM_Comparacion(benchmark::State &estado)
{
    const ArticuloDePrueba a = articuloDe(int(estado.range(0)));
    for (auto _ : estado)
        comparar(a);
}
BENCHMARK(BM_Comparacion)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The comparison as the client reads it from the service's reply.
Comparacion leida(const ArticuloDePrueba &a)
{
    return Comparacion::fromJson(Json::decode(json_de_normativa::comparacion(a, a.redacciones[0], a.redacciones[1]).serializar()));
}

// Both columns built and laid out in a window 1280 wide, as the comparator shows them.
void maquetar(const Comparacion &c)
{
    constexpr int kAncho = 1280;
    QWidget *columnas = redaccion_page::rejilla(*c.vieja(), *c.nueva(), 2, {});
    columnas->setAttribute(Qt::WA_DontShowOnScreen);
    columnas->resize(kAncho, columnas->heightForWidth(kAncho));
    columnas->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(columnas->height());
    delete columnas;
}

template <typename Paso>
double milisegundos(Paso paso, int veces)
{
    paso();
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        paso();
    return reloj.nsecsElapsed() / 1e6 / veces;
}

// Prints one pair's times and ratio, and its row: within 15x.
void informar(medida::Metas &metas, const char *que, double corto, double largo)
{
    std::printf("%s de 2.000 caracteres: %.3f ms, de 20.000: %.3f ms, %.1fx (tope 15x)\n", que, corto, largo, largo / corto);
    metas.fila(QStringLiteral("%1: 20.000 caracteres frente a 2.000").arg(QString::fromUtf8(que)), medida::comoMucho(15),
               largo / corto);
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Tema::actual();
    metas.googleBenchmark(argc, argv);
    const int veces = metas.corto() ? 1 : 20;
    const ArticuloDePrueba corto = articuloDe(2000), largo = articuloDe(20000);
    informar(metas, "Comparación del servicio", milisegundos([&] { comparar(corto); }, veces),
             milisegundos([&] { comparar(largo); }, veces));
    const Comparacion cCorta = leida(corto), cLarga = leida(largo);
    informar(metas, "Columnas a 1280", milisegundos([&] { maquetar(cCorta); }, (veces + 1) / 2),
             milisegundos([&] { maquetar(cLarga); }, (veces + 3) / 4));
    return metas.estado();
}
