// Every reader of the service's text (the answer's blocks and inline marks, the plain
// text for copying and reading aloud, the citations, the "Fuentes" list, the report's
// subject, the pieces of a legal text) over 100 KB, 1 MB and 10 MB of an ordinary
// answer and of pathological ones: long runs of blanks, of line breaks, of "|", "-",
// "*" and "[" after the starts of the mark-up that would read them. Prints each time
// and the ratio of each size to the one ten times smaller: every reader is linear, so
// about x10, its goal; and the time of all of them over the largest size of each
// text, which must stay under a second. --corto: 100 B, 1 and 10 KB, each read twice.
#include "bench/medida.h"

#include "app_quira/texto/citas.h"
#include "app_quira/texto/lo_leido.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/piezas_del_texto.h"
#include "app_quira/texto/texto_limpio.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

const QString kRespuesta = QStringLiteral(
    "## Plazo para apelar\n\n"
    "Según el **Art. 256** del *Código Orgánico General de Procesos*, el plazo es de `diez días`.\n"
    "- Arts. 76, 77 y 82 de la Constitución\n"
    "1. La causa 17230201900123 y la 1357-18-EP/21.\n"
    "> La motivación es una garantía.\n\n"
    "| Causa | Resultado |\n|---|:---:|\n| 17230201900123 | Aceptada |\n\n"
    "---\n\n"
    "## Fuentes\n"
    "- Sentencia 2145 de la Corte Nacional\n"
    "- Art. 25 y Art. 26 del Código Civil (codificación)\n"
    "- Art. 3 a continuación del Art. 2 de la Ley de Compañías\n\n");

// `cuanto` units of `texto` repeated.
QString hasta(const QString &texto, qsizetype cuanto)
{
    QString r;
    r.reserve(cuanto + texto.size());
    while (r.size() < cuanto)
        r += texto;
    r.truncate(cuanto);
    return r;
}

// The answer's beginnings that a reader would go on from, each followed by a run of
// `c`: a report's heading, a heading, a table rule, a bold mark, a citation, a source.
QString patologico(QChar c, qsizetype cuanto)
{
    const QStringList inicios {QStringLiteral("## Informe: "), QStringLiteral("## Fuentes"),
                               QStringLiteral("| a | b |\n|---"), QStringLiteral("**"),
                               QStringLiteral("Art. 5 "), QStringLiteral("- Art. 1 de la Ley ("),
                               QStringLiteral("> ")};
    const qsizetype largo = cuanto / inicios.size();
    QString r;
    r.reserve(cuanto + 200);
    for (const QString &inicio : inicios)
        r += inicio + QString(largo, c) + QStringLiteral("x\n");
    return r;
}

struct Lector
{
    const char *nombre;
    std::function<void(const QString &)> leer;
};

const QList<Lector> &lectores()
{
    static const QList<Lector> r {
        {"textoLimpio", [](const QString &t) { benchmark::DoNotOptimize(texto_limpio::textoLimpio(t)); }},
        {"trozos", [](const QString &t) { benchmark::DoNotOptimize(marcado::trozos(t)); }},
        {"corridas", [](const QString &t) { benchmark::DoNotOptimize(marcado::corridas(t)); }},
        {"loQueSeCuenta",
         [](const QString &t) { benchmark::DoNotOptimize(citas::loQueSeCuenta(marcado::trozos(t), {})); }},
        {"porPatron", [](const QString &t) { benchmark::DoNotOptimize(citas::porPatron(t, {})); }},
        {"numerosSinDestino", [](const QString &t) { benchmark::DoNotOptimize(citas::numerosSinDestino(t, {})); }},
        {"destinosDeLasFuentes",
         [](const QString &t) { benchmark::DoNotOptimize(lo_leido::destinosDeLasFuentes(t)); }},
        {"asuntoDelInforme", [](const QString &t) { benchmark::DoNotOptimize(lo_leido::asuntoDelInforme(t)); }},
        {"piezasDelTexto",
         [](const QString &t) { benchmark::DoNotOptimize(texto_con_tablas::piezasDelTexto(t)); }},
    };
    return r;
}

// ms of the fastest of at least two readings after a first one, going on until they
// took `hastaMs`: the first touches fresh memory, and a shared machine only slows others.
double medir(const Lector &lector, const QString &texto, int hastaMs)
{
    lector.leer(texto);
    QElapsedTimer total;
    total.start();
    double mejor = std::numeric_limits<double>::max();
    for (int vueltas = 0; vueltas < 2 || total.elapsed() < hastaMs; ++vueltas) {
        QElapsedTimer reloj;
        reloj.start();
        lector.leer(texto);
        mejor = std::min(mejor, reloj.nsecsElapsed() / 1e6);
    }
    return mejor;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    QCoreApplication app(argc, argv);
    const std::pair<const char *, std::function<QString(qsizetype)>> textos[] = {
        {"respuesta", [](qsizetype n) { return hasta(kRespuesta, n); }},
        {"blancos", [](qsizetype n) { return patologico(u' ', n); }},
        {"saltos", [](qsizetype n) { return patologico(u'\n', n); }},
        {"barras", [](qsizetype n) { return patologico(u'|', n); }},
        {"guiones", [](qsizetype n) { return patologico(u'-', n); }},
        {"asteriscos", [](qsizetype n) { return patologico(u'*', n); }},
        {"corchetes", [](qsizetype n) { return patologico(u'[', n); }},
    };
    const qsizetype menor = metas.corto() ? 100 : 100'000;
    const qsizetype tamanos[] = {menor, 10 * menor, 100 * menor};
    const QString mayor = metas.corto() ? QStringLiteral("10 KB") : QStringLiteral("10 MB");
    const int hastaMs = metas.corto() ? 0 : 100;
    double peor = 0;
    // Each reader's worst ratio between sizes, where the larger took over 5 ms.
    QList<double> peorDe(lectores().size(), 0.0);
    std::printf("%-12s %-22s %12s %12s %12s %8s %8s\n", "texto", "lector", metas.corto() ? "100 B" : "100 KB",
                metas.corto() ? "1 KB" : "1 MB", qPrintable(mayor), "x1MB", "x10MB");
    for (const auto &[nombre, hacer] : textos) {
        QList<QString> muestras;
        for (qsizetype n : tamanos)
            muestras.append(hacer(n));
        double todos = 0; // ms of every reader over the largest size
        for (qsizetype l = 0; l < lectores().size(); ++l) {
            const Lector &lector = lectores().at(l);
            double ms[3];
            for (int i = 0; i < 3; ++i)
                ms[i] = medir(lector, muestras.at(i), hastaMs);
            todos += ms[2];
            // Below a millisecond the clock and the caches say more than the reader.
            const double a = ms[1] / std::max(ms[0], 0.05), b = ms[2] / std::max(ms[1], 0.05);
            peorDe[l] = std::max({peorDe[l], ms[2] > 5 ? b : 0.0, ms[1] > 5 ? a : 0.0});
            peor = std::max(peor, peorDe[l]);
            std::printf("%-12s %-22s %9.2f ms %9.2f ms %9.2f ms %7.1fx %7.1fx\n", nombre, lector.nombre, ms[0], ms[1],
                        ms[2], a, b);
        }
        metas.fila(QStringLiteral("%1 de %2 por todos los lectores").arg(mayor, QLatin1String(nombre)),
                   medida::menosDe(1, medida::Unidad::s), todos / 1000);
    }
    std::printf("peor razón entre tamaños: x%.1f (lineal: x10)\n", peor);
    for (qsizetype l = 0; l < lectores().size(); ++l) {
        const QString que = QStringLiteral("%1: un texto diez veces mayor, el peor de todos")
                                .arg(QLatin1String(lectores().at(l).nombre));
        if (peorDe[l] > 0)
            metas.fila(que, medida::comoMucho(10), peorDe[l]);
        else
            metas.fila(que, medida::escrita(medida::comoMucho(10)), QStringLiteral("menos de 5 ms"), true);
    }
    return metas.estado();
}
