// Applies whole turns of 500, 1,000 and 2,000 events (three of every four a piece
// of the answer, 40 characters each: 60,000 characters in 1,500 pieces for 2,000
// events) through the follow loop's cursor, in batches as the polls bring them,
// and prints how the time grows with the number of events: linearly, as long as
// no event copies the whole text written so far.
//
// Then a turn of 2,000 events followed poll by poll as a service writes it, eight
// events between two polls, each poll's body holding every event numbered after the
// cursor as "data: " lines that the client reads and applies: numbered from 1001, as a
// service that numbers from a sequence several turns share, against 1, 2, 3. Both are
// sent once each and cost the same; a cursor that stopped before the first number would
// have every poll send the turn again from its start.
//
// BM_TurnoCaminoReal is the app's path: SeguimientoDelTurno::aplicar, which moves
// the bubble into each event (`std::move(burbuja).conEvento(e)`). The variant
// BM_TurnoCopiandoCadaLote_NoEsElCaminoReal is a contrast only: a view that kept
// a copy of the bubble per batch would grow as n².
//
// --corto: each turn once, and each numbering of the followed turn once.
#include "bench/medida.h"

#include "app_quira/proxy/chat/seguimiento_del_turno.h"

#include <QElapsedTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kPorLote = 8;

QList<QList<ChatEvento>> turno(int eventos)
{
    const QDateTime fecha(QDate(2024, 3, 11), QTime(10, 0));
    const QString trozo = QStringLiteral("El art. 188 fija la indemnización segú ");
    QList<QList<ChatEvento>> lotes;
    for (int n = 1; n <= eventos; ++n) {
        if ((n - 1) % kPorLote == 0)
            lotes.append(QList<ChatEvento>());
        const bool esTexto = n % 4 != 0;
        lotes.last().append(ChatEvento(n, esTexto ? QStringLiteral("texto") : QStringLiteral("paso"),
                                       esTexto ? trozo : QStringLiteral("Leyendo el art. 188"), fecha));
    }
    lotes.last().append(ChatEvento(eventos + 1, QStringLiteral("fin")));
    return lotes;
}

ChatMensaje burbujaNueva()
{
    return ChatMensaje({.id = QStringLiteral("r-1-1"), .quien = ChatQuien::quira, .estado = EstadoDelTurno::curso});
}

// The follow loop: the bubble is taken over by each event.
qsizetype seguir(const QList<QList<ChatEvento>> &lotes)
{
    SeguimientoDelTurno seguimiento;
    ChatMensaje burbuja = burbujaNueva();
    for (const auto &lote : lotes)
        seguimiento.aplicar(lote, &burbuja);
    return burbuja.texto().size();
}

// A view keeps the bubble of every batch: each batch copies the text once.
qsizetype seguirConservandoCadaLote(const QList<QList<ChatEvento>> &lotes)
{
    SeguimientoDelTurno seguimiento;
    ChatMensaje mostrada = burbujaNueva();
    for (const auto &lote : lotes) {
        ChatMensaje nueva = mostrada;
        seguimiento.aplicar(lote, &nueva);
        mostrada = nueva;
    }
    return mostrada.texto().size();
}

void BM_TurnoCaminoReal(benchmark::State &estado)
{
    const auto lotes = turno(int(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(seguir(lotes));
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_TurnoCaminoReal)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_TurnoCopiandoCadaLote_NoEsElCaminoReal(benchmark::State &estado)
{
    const auto lotes = turno(int(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(seguirConservandoCadaLote(lotes));
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_TurnoCopiandoCadaLote_NoEsElCaminoReal)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

double microsegundos(int eventos, int veces)
{
    const auto lotes = turno(eventos);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        benchmark::DoNotOptimize(seguir(lotes));
    return reloj.nsecsElapsed() / 1e3 / veces;
}

struct Seguido
{
    qsizetype enviados = 0; // event lines the polls brought
    double microsegundos = 0; // the client's part: reading the bodies and applying them
};

// Follows a turn of `eventos` events numbered from `primero` poll by poll, as the
// service writes them.
Seguido seguirPorSondeos(int eventos, qint64 primero)
{
    const QByteArray trozo = QByteArrayLiteral("El art. 188 fija la indemnizaci\u00f3n seg\u00fan ");
    QList<qint64> numeros;
    QList<QByteArray> lineas;
    for (int i = 0; i < eventos; ++i) {
        const qint64 n = primero + i;
        const bool fin = i + 1 == eventos;
        numeros.append(n);
        lineas.append("data: {\"n\":" + QByteArray::number(n) + ",\"tipo\":\"" + (fin ? "fin" : "texto")
                      + "\",\"contenido\":\"" + (fin ? QByteArray() : trozo) + "\"}\n\n");
    }
    SeguimientoDelTurno seguimiento;
    ChatMensaje burbuja = burbujaNueva();
    Seguido seguido;
    QElapsedTimer reloj;
    qint64 ns = 0;
    qsizetype escritos = 0;
    while (!seguimiento.terminado()) {
        escritos = std::min<qsizetype>(escritos + kPorLote, eventos);
        QByteArray cuerpo;
        const auto desde = std::upper_bound(numeros.cbegin(), numeros.cend(), seguimiento.desde()) - numeros.cbegin();
        for (qsizetype i = desde; i < escritos; ++i) {
            cuerpo += lineas[i];
            ++seguido.enviados;
        }
        reloj.start();
        seguimiento.aplicar(ChatEvento::delCuerpo(cuerpo, "text/event-stream; charset=utf-8"), &burbuja);
        ns += reloj.nsecsElapsed();
    }
    seguido.microsegundos = ns / 1e3;
    return seguido;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    metas.googleBenchmark(argc, argv);
    const int veces = metas.corto() ? 1 : 50;
    const double t500 = microsegundos(500, veces), t1000 = microsegundos(1000, veces), t2000 = microsegundos(2000, veces);
    std::printf("Camino real (SeguimientoDelTurno::aplicar, la forma que mueve la burbuja):\n");
    std::printf("Turno de 500 eventos: %.0f µs; de 1000: %.0f µs (x%.2f); de 2000: %.0f µs (x%.2f)\n", t500, t1000,
                t1000 / t500, t2000, t2000 / t1000);
    // Linear growth doubles the time with the events; a copy per event would quadruple it.
    metas.fila(QStringLiteral("un turno de 2.000 eventos frente a uno de 500"), medida::menosDe(6), t2000 / t500);

    // The two numberings in alternated rounds; the median of the time ratios.
    constexpr int kEventos = 2000;
    const int rondas = metas.corto() ? 1 : 21;
    QList<double> razones;
    Seguido desde1001, desde1;
    for (int r = 0; r < rondas; ++r) {
        desde1001 = seguirPorSondeos(kEventos, 1001);
        desde1 = seguirPorSondeos(kEventos, 1);
        razones.append(desde1001.microsegundos / desde1.microsegundos);
    }
    std::sort(razones.begin(), razones.end());
    std::printf("Turno de %d eventos seguido por sondeos: numerado desde 1: %lld eventos enviados, %.0f µs; "
                "desde 1001: %lld eventos enviados, %.0f µs\n",
                kEventos, qint64(desde1.enviados), desde1.microsegundos, qint64(desde1001.enviados),
                desde1001.microsegundos);
    metas.exigir(desde1.enviados == kEventos, "el turno numerado desde 1 no llegó entero, una vez");
    const QString turno = QStringLiteral("un turno de %1 eventos numerados desde 1001 frente a 1, 2, 3")
                              .arg(medida::cifra(kEventos));
    metas.fila(turno + QStringLiteral(": eventos enviados"), medida::comoMucho(1.2),
               double(desde1001.enviados) / double(desde1.enviados));
    metas.fila(turno + QStringLiteral(": tiempo"), medida::comoMucho(1.2), razones[razones.size() / 2]);
    return metas.estado();
}
