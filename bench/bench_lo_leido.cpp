// Drops the repeated targets of an answer of 500 and of 5,000 targets (half of them
// repeats: the same article read by id, by norm and number and named in the "Fuentes"
// list), with what the cache knows applied first, as the answer's view does at every
// frame, and prints the cost at both sizes and their ratio: both passes are linear, so
// ten times the targets cost about ten times as much. --corto: one pass each.
#include "bench/medida.h"

#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/texto/lo_leido.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

using lo_leido::Destino;

namespace {

QList<Destino> destinos(int cuantos)
{
    QList<Destino> r;
    for (int i = 0; r.size() < cuantos; ++i) {
        const QString norma = QStringLiteral("norma-%1").arg(i % 40);
        const QString numero = QString::number(i);
        r.append(lo_leido::destinoDeArticulo(norma, numero));
        Destino fuente = lo_leido::destinoDeArticulo(norma, numero);
        fuente.clave = QStringLiteral("fuente:Norma %1:%2").arg(i % 40).arg(numero); // completed: same article
        r.append(fuente);
        Destino sentencia {.clave = QStringLiteral("act:%1").arg(i % 7), .tipo = QStringLiteral("Sentencia"),
                           .rotulo = QStringLiteral("Sentencia"), .idActuacion = i % 7};
        r.append(sentencia);
    }
    r.resize(cuantos);
    return r;
}

// µs per pass over the list.
double medir(int cuantos, int vueltas)
{
    const QList<Destino> lista = destinos(cuantos);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < vueltas; ++i)
        benchmark::DoNotOptimize(LoQueSeSabe::sinRepetir(LoQueSeSabe::conLoSabido(lista)));
    return reloj.nsecsElapsed() / 1e3 / vueltas;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    QCoreApplication app(argc, argv);
    const int vueltas = metas.corto() ? 1 : 200;
    medir(500, vueltas); // caches warm
    const double corta = medir(500, vueltas), larga = medir(5'000, vueltas);
    std::printf("sinRepetir(conLoSabido): %.0f µs con 500 destinos, %.0f µs con 5.000 (x%.2f; lineal: x10)\n", corta,
                larga, larga / corta);
    metas.fila(QStringLiteral("destinos de una respuesta sin repetir: 5.000 frente a 500"), medida::menosDe(15),
               larga / corta);
    return metas.estado();
}
