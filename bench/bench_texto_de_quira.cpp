// Grows a 50,000-character answer (paragraphs, a list, a table, 200 citations) in
// 1,500 pieces and re-renders it after each piece, as the follow loop does, and
// prints the cost of one update at 5,000 characters and at 50,000: within 3x, as
// long as the blocks already laid out are kept and only the one being written is
// built again.
#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qsizetype kLargo = 50000;
constexpr int kPiezas = 1500;

QString respuesta()
{
    QString r;
    int citas = 0;
    for (int b = 0; r.size() < kLargo; ++b) {
        if (b == 60) {
            r += QStringLiteral("| Causa | Fecha | Resultado |\n|---|---|---|\n");
            for (int f = 0; f < 12; ++f)
                r += QStringLiteral("| 172302024%1 | 12/03/2024 | Con lugar |\n").arg(10000 + f);
            r += u'\n';
        } else if (b % 10 == 5) {
            for (int i = 1; i <= 3; ++i)
                r += QStringLiteral("%1. Presente la demanda dentro de *tres años* y conserve los recibos.\n").arg(i);
            r += u'\n';
        } else {
            r += QStringLiteral("Según el Art. %1 del Código del Trabajo, el trabajador despedido tiene derecho a una "
                                "**indemnización**, que se calcula sobre la última remuneración; la acción prescribe "
                                "según el art. %2 en el plazo que la ley fija para ello.\n\n")
                     .arg(100 + b)
                     .arg(600 + b);
            citas += 2;
        }
    }
    Q_ASSERT(citas >= 200);
    return r.left(kLargo);
}

// The view shows the answer up to `hasta` after being fed it piece by piece.
struct Vista
{
    explicit Vista(qsizetype hasta)
    {
        // As in the chat: the answer inside a scrolling page.
        ventana.resize(700, 800);
        ventana.setWidgetResizable(true);
        ventana.setWidget(texto);
        ventana.show();
        for (int i = 1; i <= kPiezas && paso * i <= hasta; ++i)
            poner(paso * i);
    }
    void poner(qsizetype hasta)
    {
        texto->poner({.texto = completa.left(hasta), .incompleta = true, .cursor = true});
        texto->layout()->activate();
        QCoreApplication::processEvents();
    }
    const QString completa = respuesta();
    const qsizetype paso = (completa.size() + kPiezas - 1) / kPiezas;
    QScrollArea ventana;
    TextoDeQuira *texto = new TextoDeQuira;
};

// One update: the answer one piece shorter, then back to `hasta`.
void actualizar(Vista &v, qsizetype hasta)
{
    v.poner(hasta - v.paso);
    v.poner(hasta);
}

void BM_Actualizacion(benchmark::State &estado)
{
    Vista v(estado.range(0));
    for (auto _ : estado)
        actualizar(v, estado.range(0));
}
BENCHMARK(BM_Actualizacion)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

double microsegundos(qsizetype hasta)
{
    Vista v(hasta);
    constexpr int kVeces = 100;
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < kVeces; ++i)
        actualizar(v, hasta);
    return reloj.nsecsElapsed() / 1e3 / kVeces / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double corta = microsegundos(5000), larga = microsegundos(kLargo);
    std::printf("Una actualización a 5.000 caracteres: %.0f µs; a 50.000: %.0f µs (x%.2f)\n", corta, larga,
                larga / corta);
    return larga / corta <= 3 ? 0 : 1;
}
