#include "cargador_de_app.h"
#include "ventana_principal.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quira"));
    QApplication::setOrganizationName(QStringLiteral("Quira"));
    QApplication::setQuitOnLastWindowClosed(true);

    CargadorDeApp cargador(QCoreApplication::applicationDirPath());
    if (!cargador.cargar()) {
        std::fprintf(stderr, "quira: %s\n", qPrintable(cargador.error()));
        return 2;
    }

    VentanaPrincipal ventana;
    const int estado = cargador.iniciar(&ventana, QCoreApplication::arguments());
    if (estado != CargadorDeApp::kSigue)
        return estado;
    ventana.colocar();
    ventana.show();
    return aplicacion.exec();
}
