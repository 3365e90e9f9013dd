// 200 requests in flight at once against the stand-in on this machine, all on
// the one UI thread: HttpClientApi (headers, time limit, renewal check, reader)
// next to a bare QNetworkAccessManager loop sending the same requests, and the
// time per request of each.
#include "app_services/runtime/ajustes.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/identidad_del_cliente.h"
#include "servicio/servicio_de_prueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kEnVuelo = 200;

QCoro::Task<> una(int &pendientes, QEventLoop &bucle)
{
    const RespuestaHttp r = co_await HttpClientApi::get(QStringLiteral("/api/config"));
    benchmark::DoNotOptimize(HttpClientApi::readObject(r));
    if (--pendientes == 0)
        bucle.quit();
}

void rondaNuestra()
{
    QEventLoop bucle;
    int pendientes = kEnVuelo;
    std::vector<QCoro::Task<>> tareas;
    tareas.reserve(kEnVuelo);
    for (int i = 0; i < kEnVuelo; ++i)
        tareas.push_back(una(pendientes, bucle));
    if (pendientes > 0)
        bucle.exec();
}

void rondaDesnuda()
{
    static auto *red = new QNetworkAccessManager;
    QNetworkRequest req(QUrl(HttpClientApi::linkedServer() + QStringLiteral("/api/config")));
    req.setRawHeader("authTypeToken", identidad_del_cliente::kAuthTypeToken.toUtf8());
    req.setRawHeader("ClientId", identidad_del_cliente::kClientId.toUtf8());
    req.setRawHeader("ClientSecret", ajustes::secreto().toUtf8());
    QEventLoop bucle;
    int pendientes = kEnVuelo;
    for (int i = 0; i < kEnVuelo; ++i) {
        QNetworkReply *r = red->get(req);
        QObject::connect(r, &QNetworkReply::finished, r, [r, &pendientes, &bucle] {
            benchmark::DoNotOptimize(Json::decode(r->readAll()));
            r->deleteLater();
            if (--pendientes == 0)
                bucle.quit();
        });
    }
    bucle.exec();
}

void BM_HttpClientApi(benchmark::State &estado)
{
    for (auto _ : estado)
        rondaNuestra();
    estado.SetItemsProcessed(estado.iterations() * kEnVuelo);
}
BENCHMARK(BM_HttpClientApi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QNetworkAccessManager(benchmark::State &estado)
{
    for (auto _ : estado)
        rondaDesnuda();
    estado.SetItemsProcessed(estado.iterations() * kEnVuelo);
}
BENCHMARK(BM_QNetworkAccessManager)->Unit(benchmark::kMillisecond)->UseRealTime();

// Microseconds per request over a few rounds, after one to warm the connections.
double porPeticion(void (*ronda)())
{
    ronda();
    constexpr int kRondas = 20;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < kRondas; ++i)
        ronda();
    return reloj.nsecsElapsed() / 1e3 / (kRondas * kEnVuelo);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ServicioDePrueba servicio;
    if (!servicio.escuchar())
        return 2;
    HttpClientApi::setLinkedServer(servicio.direccion());
    HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Alternated, so that neither gets the warmer machine.
    double nuestro = 0, desnudo = 0;
    for (int i = 0; i < 3; ++i) {
        nuestro += porPeticion(rondaNuestra);
        desnudo += porPeticion(rondaDesnuda);
    }
    std::printf("%d en vuelo: HttpClientApi %.1f µs por petición, QNetworkAccessManager %.1f µs, %.2fx\n",
                kEnVuelo, nuestro / 3, desnudo / 3, nuestro / desnudo);
    return nuestro / desnudo <= 1.3 ? 0 : 1;
}
