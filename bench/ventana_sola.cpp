// The baseline of bench_arranque: a bare QMainWindow, shown, gone after its first
// frame, reporting through the app's own start-up hook. It links nothing but Qt
// Widgets, so that its start costs what a bare window's does. It opens at the app's
// own size: a first frame fills and hands over every pixel of its window, fresh
// memory the first time, so a smaller window would start faster for that alone.
//
// With --texto the window shows one line of text: what drawing any text at all
// costs a first frame (the system's font configuration read by fontconfig, the
// font database, one font loaded and shaped).
#include "app_quira/main/medida_de_arranque.h"
#include "host/ventana_principal.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.resize(VentanaPrincipal::kContenido);
    if (QApplication::arguments().contains(QStringLiteral("--texto")))
        ventana.setCentralWidget(new QLabel(QStringLiteral("El criterio jurídico, potenciado por IA")));
    medida_de_arranque::alPrimerCuadro(&ventana);
    ventana.show();
    return app.exec();
}
