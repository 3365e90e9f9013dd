// 200 requests in flight at once against the stand-in on this machine, all on
// the one UI thread: HttpClientApi (headers, time limit, renewal check, reader)
// next to a bare QNetworkAccessManager loop sending the same requests, and the
// time per request of each. --corto: 20 in flight, a round of each.
#include "bench/medida.h"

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

// Two rounds, each on the one UI thread, start enVuelo requests at once and wait in a local
// QEventLoop until a shared counter of pending replies reaches zero: rondaNuestra goes through
// HttpClientApi coroutines, rondaDesnuda through a plain QNetworkAccessManager. Google Benchmark
// and porPeticion only call those rounds. main must shrink the two globals before anything reads
// them, then points HttpClientApi at the local test service before any round runs.
int enVuelo = 200;
int rondas = 20;

// pendientes and bucle belong to the caller's frame, which stays alive because rondaNuestra sits
// in the loop until the last task decrements the counter and quits it.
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
    int pendientes = enVuelo;
    // Reserved up front so push_back never reallocates; the tasks are held here until the round
    // returns.
    std::vector<QCoro::Task<>> tareas;
    tareas.reserve(enVuelo);
    for (int i = 0; i < enVuelo; ++i)
        tareas.push_back(una(pendientes, bucle));
    // If every task finished before this point, quit() was already called with no loop running,
    // and exec() would then wait forever.
    if (pendientes > 0)
        bucle.exec();
}

void rondaDesnuda()
{
    // Created once and never deleted, so every round reuses the same manager and its connections,
    // as HttpClientApi does.
    static auto *red = new QNetworkAccessManager;
    QNetworkRequest req(QUrl(HttpClientApi::linkedServer() + QStringLiteral("/api/config")));
    // Identity headers built by hand from the same values main passes to setClientIdentity.
    req.setRawHeader("authTypeToken", identidad_del_cliente::kAuthTypeToken.toUtf8());
    req.setRawHeader("ClientId", identidad_del_cliente::kClientId.toUtf8());
    req.setRawHeader("ClientSecret", ajustes::secreto().toUtf8());
    QEventLoop bucle;
    int pendientes = enVuelo;
    for (int i = 0; i < enVuelo; ++i) {
        QNetworkReply *r = red->get(req);
        // The reply is the context object, so the connection ends with it; deleteLater is used
        // because the reply is still emitting finished.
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
    // Items counted per request, so the reported rate is requests per second, not rounds.
    estado.SetItemsProcessed(estado.iterations() * enVuelo);
}
BENCHMARK(BM_HttpClientApi)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QNetworkAccessManager(benchmark::State &estado)
{
    for (auto _ : estado)
        rondaDesnuda();
    estado.SetItemsProcessed(estado.iterations() * enVuelo);
}
BENCHMARK(BM_QNetworkAccessManager)->Unit(benchmark::kMillisecond)->UseRealTime();

// Microseconds per request over a few rounds, after one to warm the connections.
double porPeticion(void (*ronda)())
{
    ronda();
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < rondas; ++i)
        ronda();
    // Averages over timed rounds only; for example, 20 rounds of 200 requests is 4,000 requests,
    // so the elapsed nanoseconds / 1e3 / 4,000 gives µs each.
    return reloj.nsecsElapsed() / 1e3 / (rondas * enVuelo);
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (metas.corto()) {
        enVuelo = 20;
        rondas = 1;
    }
    QCoreApplication app(argc, argv);
    ServicioDePrueba servicio;
    metas.exigir(servicio.escuchar(), "no se pudo abrir el servicio de prueba");
    HttpClientApi::setLinkedServer(servicio.direccion());
    HttpClientApi::setClientIdentity(identidad_del_cliente::kClientId, ajustes::secreto());

    metas.googleBenchmark(argc, argv);
    // Alternated, so that neither gets the warmer machine.
    double nuestro = 0, desnudo = 0;
    const int veces = metas.corto() ? 1 : 3;
    for (int i = 0; i < veces; ++i) {
        nuestro += porPeticion(rondaNuestra);
        desnudo += porPeticion(rondaDesnuda);
    }
    std::printf("%d en vuelo: HttpClientApi %.1f µs por petición, QNetworkAccessManager %.1f µs, %.2fx (tope 1.3x)\n",
                enVuelo, nuestro / veces, desnudo / veces, nuestro / desnudo);
    // The goal is nuestro / desnudo ≤ 1.3: 130 µs against 100 µs still passes.
    metas.fila(QStringLiteral("%1 peticiones en vuelo: su tiempo frente a QNetworkAccessManager solo").arg(enVuelo),
               medida::comoMucho(1.3), nuestro / desnudo);
    return metas.estado();
}
