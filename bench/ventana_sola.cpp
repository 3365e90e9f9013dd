// The baseline of bench_arranque: a bare QMainWindow, shown, gone after its first
// frame, reporting through the app's own start-up hook. It links nothing but Qt
// Widgets, so that its start costs what a bare window's does.
#include "app_quira/main/medida_de_arranque.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.resize(1024, 720);
    medida_de_arranque::alPrimerCuadro(&ventana);
    ventana.show();
    return app.exec();
}
