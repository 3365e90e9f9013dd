// Grows a 50,000-character answer (paragraphs, a list, a table, 200 citations) in
// 1,500 pieces and re-renders it after each piece, as the follow loop does, and
// prints the cost of one update at 5,000 characters and at 50,000: within 3x, as
// long as the blocks already laid out are kept and only the one being written is
// built again. --corto: 20,000 characters (the table included) in 200 pieces,
// updates at 2,000 and 20,000.
#include "bench/medida.h"

#include "app_quira/piezas/texto_de_quira/texto_de_quira.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// The answer's length and its pieces: fewer in the short mode.
qsizetype largo = 50000;
int piezas = 1500;

QString respuesta()
{
    QString r;
    int citas = 0;
    for (int b = 0; r.size() < largo; ++b) {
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
    Q_ASSERT(citas >= largo / 250); // 200 in 50,000 characters
    return r.left(largo);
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
        for (int i = 1; i <= piezas && paso * i <= hasta; ++i)
            poner(paso * i);
    }
    void poner(qsizetype hasta)
    {
        texto->poner({.texto = completa.left(hasta), .incompleta = true, .cursor = true});
        texto->layout()->activate();
        QCoreApplication::processEvents();
    }
    const QString completa = respuesta();
    const qsizetype paso = (completa.size() + piezas - 1) / piezas;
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

double microsegundos(qsizetype hasta, int veces)
{
    Vista v(hasta);
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < veces; ++i)
        actualizar(v, hasta);
    return reloj.nsecsElapsed() / 1e3 / veces / 2;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    if (metas.corto()) {
        largo = 20000;
        piezas = 200;
    }
    QApplication app(argc, argv);
    const qsizetype corto = largo / 10;
    benchmark::RegisterBenchmark("BM_Actualizacion", BM_Actualizacion)->Arg(corto)->Arg(largo)->Unit(benchmark::kMicrosecond);
    metas.googleBenchmark(argc, argv);
    const int veces = metas.corto() ? 2 : 100;
    const double corta = microsegundos(corto, veces), larga = microsegundos(largo, veces);
    std::printf("Una actualización a %lld caracteres: %.0f µs; a %lld: %.0f µs (x%.2f, tope x3)\n",
                static_cast<long long>(corto), corta, static_cast<long long>(largo), larga, larga / corta);
    metas.fila(QStringLiteral("una actualización de la respuesta a %1 caracteres frente a %2").arg(medida::cifra(largo), medida::cifra(corto)),
               medida::comoMucho(3), larga / corta);
    return metas.estado();
}
