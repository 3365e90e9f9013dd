// Reads case-search replies and a case record through the records' fromJson,
// as the stand-in serves them: a page of 30 rows, a page of 10,000 rows, and a
// case of 40 rulings with their readings. Prints the time per row and per
// ruling; reading must stay linear in the number of rows.
#include "app_quira/proxy/compendio/causa.h"
#include "app_quira/proxy/compendio/causas_resultado.h"
#include "app_services/common/respuesta.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/json_del_compendio.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

using compendio_de_prueba::CompendioDePrueba;

namespace {

// A result page of `filas` rows, the demo's cases over and over, each as if the
// search text had matched it.
QByteArray pagina(int filas)
{
    const auto &causas = CompendioDePrueba::unico().causas();
    json_del_compendio::Coincidencia coincidencia {0.8, {}, QStringLiteral("El texto aparece en una de sus resoluciones.")};
    QByteArray s = R"({"Messages":[],"Data":{"RotulosPorMateria":{},"Filas":[)";
    for (int i = 0; i < filas; ++i) {
        if (i)
            s += ',';
        s += json_del_compendio::fila(causas[i % causas.size()], &coincidencia).serializar();
    }
    s += QByteArrayLiteral(R"(],"Total":)") + QByteArray::number(filas) + R"(,"TotalResoluciones":null,"Siguiente":null}})";
    return s;
}

// One case whose record carries 40 rulings, taken from the demo's cases.
QByteArray causaDe40Resoluciones()
{
    const auto &causas = CompendioDePrueba::unico().causas();
    QByteArray s = R"({"Messages":[],"Data":{"Causa":"17371-2019-00412","Resoluciones":[)";
    int n = 0;
    for (const auto &c : causas)
        for (const auto &r : c.resoluciones) {
            if (n == 40)
                break;
            if (n++)
                s += ',';
            s += json_del_compendio::resolucion(c, r).serializar();
        }
    s += "]}}";
    return s;
}

qsizetype leerPagina(const QByteArray &texto)
{
    const auto r = ResponseModel<CausasResultado>::fromJson(Json::decode(texto), leerObjeto<CausasResultado>);
    return r.data()->filas().size();
}

qsizetype leerCausa(const QByteArray &texto)
{
    const auto r = ResponseModel<Causa>::fromJson(Json::decode(texto), leerObjeto<Causa>);
    return r.data()->resoluciones().size();
}

const QByteArray &paginaDe30()
{
    static const QByteArray t = pagina(30);
    return t;
}

const QByteArray &paginaDe10000()
{
    static const QByteArray t = pagina(10000);
    return t;
}

const QByteArray &causa40()
{
    static const QByteArray t = causaDe40Resoluciones();
    return t;
}

void BM_PaginaDe30(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerPagina(paginaDe30()));
    estado.SetItemsProcessed(estado.iterations() * 30);
}
BENCHMARK(BM_PaginaDe30)->Unit(benchmark::kMicrosecond);

void BM_PaginaDe10000(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerPagina(paginaDe10000()));
    estado.SetItemsProcessed(estado.iterations() * 10000);
}
BENCHMARK(BM_PaginaDe10000)->Unit(benchmark::kMillisecond);

void BM_CausaDe40Resoluciones(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerCausa(causa40()));
    estado.SetItemsProcessed(estado.iterations() * 40);
}
BENCHMARK(BM_CausaDe40Resoluciones)->Unit(benchmark::kMicrosecond);

// Microseconds per item, over enough repetitions to take a few hundred milliseconds.
double microsegundosPorElemento(const QByteArray &texto, qsizetype (*leer)(const QByteArray &), int elementos, int veces)
{
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        benchmark::DoNotOptimize(leer(texto));
    return reloj.nsecsElapsed() / 1e3 / double(veces) / double(elementos);
}

} // namespace

int main(int argc, char **argv)
{
    std::printf("Páginas de 30 y de 10000 filas (%.1f MB), causa de 40 resoluciones (%.0f kB)\n",
                paginaDe10000().size() / 1e6, causa40().size() / 1e3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double de30 = microsegundosPorElemento(paginaDe30(), leerPagina, 30, 2000);
    const double de10000 = microsegundosPorElemento(paginaDe10000(), leerPagina, 10000, 8);
    const double porResolucion = microsegundosPorElemento(causa40(), leerCausa, 40, 500);
    std::printf("Por fila: %.2f µs con 30 filas, %.2f µs con 10000 filas (%.2fx); por resolución: %.2f µs\n",
                de30, de10000, de10000 / de30, porResolucion);
    // Linear: a row costs about the same in a long page as in a short one.
    return de10000 < 2.0 * de30 ? 0 : 1;
}
