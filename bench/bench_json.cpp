// Reads a reply of 10,000 rows through Json into records, next to a plain
// QJsonDocument parse of the same bytes, and prints how many times faster ours is
// (the goal: three times). --corto: 300 rows, read once.
#include "bench/medida.h"

#include "app_services/common/json.h"
#include "app_services/common/respuesta.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Builds a synthetic API envelope whose Data holds Total and a Filas array, caches it in texto(),
// then reads it into QList<Fila> two ways: leerConJson through Json and ResponseModel, leerConQt
// through QJsonDocument. Google Benchmark and milisegundos time both readers over the same bytes.
// Because texto() builds its text only once, main must set the row count before its first call.
int filasDelSobre = 10000; // 300 in the short mode
int lecturas = 10;

struct Fila
{
    qint64 id;
    QString numero, titulo, materia, fecha;
    bool favorita;
    QStringList etiquetas;

    static Fila fromJson(const Json &j)
    {
        // Missing fields become 0 or an empty string, matching what toInteger, toString and toBool
        // give on the Qt side, so both readers build equal records from the same row.
        Fila f {j.entero(u"Id").value_or(0), j.texto(u"Numero").value_or(QString()),
                j.texto(u"Titulo").value_or(QString()), j.texto(u"Materia").value_or(QString()),
                j.texto(u"Fecha").value_or(QString()), j.logico(u"Favorita"), {}};
        for (const Json &e : j.lista(u"Etiquetas"))
            f.etiquetas.append(e.texto(u"Nombre").value_or(QString()));
        return f;
    }
    static Fila deQt(const QJsonObject &o)
    {
        Fila f {o[u"Id"].toInteger(), o[u"Numero"].toString(), o[u"Titulo"].toString(),
                o[u"Materia"].toString(), o[u"Fecha"].toString(), o[u"Favorita"].toBool(), {}};
        for (const QJsonValue &e : o[u"Etiquetas"].toArray())
            f.etiquetas.append(e.toObject()[u"Nombre"].toString());
        return f;
    }
};

QByteArray sobreDePrueba()
{
    QByteArray s = R"({"Messages":[],"Data":{"Total":)" + QByteArray::number(filasDelSobre) + R"(,"Filas":[)";
    for (int i = 0; i < filasDelSobre; ++i) {
        if (i)
            s += ',';
        // %1 appears twice and gets i both times. For i = 1000: Numero "09332-2023-00003" (1000 %
        // 997 = 3, padded to five), Fecha day 1 + 1000 % 28 = 21, Favorita false since 1000 % 3 =
        // 1; every third row is a favourite.
        s += QStringLiteral(
                 R"({"Id":%1,"Numero":"09332-2023-%2","Titulo":"Acción de protección por vulneración del derecho al debido proceso en la garantía de motivación, interpuesta contra la resolución administrativa número %1 dictada por la autoridad competente","Materia":"Constitucional","Fecha":"2023-05-%3T00:00:00","Favorita":%4,"Etiquetas":[{"Nombre":"Debido proceso"},{"Nombre":"Motivación"},{"Nombre":"Garantías jurisdiccionales"}]})")
                 .arg(i)
                 .arg(i % 997, 5, 10, QLatin1Char('0'))
                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                 .arg(i % 3 ? "false" : "true")
                 .toUtf8();
    }
    s += "]}}";
    return s;
}

const QByteArray &texto()
{
    // Built on the first call and kept, so later changes to filasDelSobre no longer affect the
    // text.
    static const QByteArray t = sobreDePrueba();
    return t;
}

qsizetype leerConJson()
{
    // A value that is not an object still yields an empty list rather than no value.
    const auto r = ResponseModel<QList<Fila>>::fromJson(Json::decode(texto()), [](const JsonValor &v) {
        QList<Fila> filas;
        if (auto o = v.objeto())
            for (const Json &f : o->lista(u"Filas"))
                filas.append(Fila::fromJson(f));
        return std::optional(filas);
    });
    return r.data()->size();
}

qsizetype leerConQt()
{
    const QJsonObject raiz = QJsonDocument::fromJson(texto()).object();
    QList<Fila> filas;
    for (const QJsonValue &f : raiz[u"Data"].toObject()[u"Filas"].toArray())
        filas.append(Fila::deQt(f.toObject()));
    return filas.size();
}

void BM_Json(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerConJson());
    // Counting bytes makes Google Benchmark report throughput in bytes per second.
    estado.SetBytesProcessed(estado.iterations() * texto().size());
}
BENCHMARK(BM_Json)->Unit(benchmark::kMillisecond);

void BM_QJsonDocument(benchmark::State &estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(leerConQt());
    estado.SetBytesProcessed(estado.iterations() * texto().size());
}
BENCHMARK(BM_QJsonDocument)->Unit(benchmark::kMillisecond);

double milisegundos(qsizetype (*leer)())
{
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < lecturas; ++i)
        benchmark::DoNotOptimize(leer());
    // Mean per reading: 10 readings taking 500 ms in all give 50 ms.
    return reloj.nsecsElapsed() / 1e6 / lecturas;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (metas.corto()) {
        // Set here because the printf below makes the first texto() call, which fixes the text's
        // size.
        filasDelSobre = 300;
        lecturas = 1;
    }
    std::printf("Respuesta de prueba: %.1f MB, %d filas\n", texto().size() / 1e6, filasDelSobre);
    metas.googleBenchmark(argc, argv);
    // qt / nuestro is above 1 when Json is faster: 30 ms against 90 ms gives 3.00, exactly the
    // goal.
    const double nuestro = milisegundos(leerConJson), qt = milisegundos(leerConQt);
    std::printf("Json: %.1f ms, QJsonDocument: %.1f ms, %.2fx más rápido (meta: 3x)\n", nuestro, qt, qt / nuestro);
    metas.fila(QStringLiteral("leer %1 filas en registros: veces más rápido que QJsonDocument").arg(medida::cifra(filasDelSobre)),
               medida::alMenos(3), qt / nuestro);
    return metas.estado();
}
