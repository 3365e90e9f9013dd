// Reveals the last 2,000 characters of an answer of 5,000 and of 50,000 characters,
// frame by frame as the display would (a typewriter step, the layout it asks for, the
// chat kept at its end and the window's view of it painted), then the reconstrucciones of the
// one-second timer, and prints the cost of a frame at both sizes and their ratio: a
// frame lays out again only what changed, so the ratio stays under 3. --corto: five
// reconstrucciones of the timer.
#include "bench/medida.h"

#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/tema/fuentes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kAncho = 700;
constexpr int kAltoVisible = 800;

QString respuestaDe(int largo)
{
    const QString parrafo = QStringLiteral(
        "La indemnización por despido intempestivo equivale a un mes de remuneración por cada año de servicio, "
        "según el art. 188 del Código del Trabajo, y se suma al desahucio del art. 185 cuando corresponde.\n\n");
    QString texto;
    while (texto.size() < largo)
        texto += parrafo;
    return texto.left(largo);
}

ChatMensaje burbuja(const QString &texto)
{
    return ChatMensaje({.id = QStringLiteral("r-1-1"), .quien = ChatQuien::quira, .estado = EstadoDelTurno::curso,
                        .texto = texto, .idConversacionTurno = 1});
}

struct Costo
{
    double cuadro = 0;    // µs per typewriter frame
    double segundero = 0; // µs per rebuild of the one-second timer
};

// One frame's work: what the frame asked for laid out, the chat kept at its end, and
// what the window shows of it painted.
void cuadro(QScrollArea &area)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    benchmark::DoNotOptimize(area.viewport()->grab());
}

Costo medir(int largo, int reconstrucciones)
{
    const QString texto = respuestaDe(largo);
    QScrollArea area;
    area.setAttribute(Qt::WA_DontShowOnScreen);
    area.setWidgetResizable(true);
    auto *r = new ChatRespuesta(burbuja(texto.left(largo - 2000)), {});
    area.setWidget(r);
    area.resize(kAncho, kAltoVisible);
    area.show();
    cuadro(area);
    r->actualizar(burbuja(texto), {});

    Costo c;
    QElapsedTimer reloj;
    reloj.start();
    int cuadros = 0;
    for (qint64 t = 16; r->pintado().size() < texto.size(); t += 16, ++cuadros) {
        r->avanzar(std::chrono::milliseconds(t));
        cuadro(area);
    }
    c.cuadro = reloj.nsecsElapsed() / 1e3 / qMax(cuadros, 1);

    // The one-second timer, at once and counted.
    auto *segundero = r->findChild<QTimer *>();
    int vueltas = 0;
    QObject::connect(segundero, &QTimer::timeout, [&] { ++vueltas; });
    segundero->setInterval(0);
    reloj.restart();
    while (vueltas < reconstrucciones) {
        QCoreApplication::processEvents();
        cuadro(area);
    }
    c.segundero = reloj.nsecsElapsed() / 1e3 / vueltas;
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    medida::Metas metas(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QUIRA_SIN_ANIMACION");
    QApplication app(argc, argv);
    fuentes::registrar();
    const int reconstrucciones = metas.corto() ? 5 : 50;
    medir(5'000, reconstrucciones); // fonts and caches warm
    const Costo corta = medir(5'000, reconstrucciones), larga = medir(50'000, reconstrucciones);
    std::printf("Cuadro de la máquina de escribir: %.0f µs a 5.000 caracteres, %.0f µs a 50.000 (x%.2f)\n",
                corta.cuadro, larga.cuadro, larga.cuadro / corta.cuadro);
    std::printf("Segundero: %.0f µs a 5.000 caracteres, %.0f µs a 50.000 (x%.2f)\n", corta.segundero,
                larga.segundero, larga.segundero / corta.segundero);
    metas.fila(QStringLiteral("un cuadro de la máquina de escribir: 50.000 caracteres frente a 5.000"),
               medida::menosDe(3), larga.cuadro / corta.cuadro);
    metas.fila(QStringLiteral("una vuelta del segundero: 50.000 caracteres frente a 5.000"), medida::menosDe(3),
               larga.segundero / corta.segundero);
    return metas.estado();
}
