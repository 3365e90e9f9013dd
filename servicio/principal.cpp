#include "servicio/servicio_de_prueba.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

// The stand-in service as a program, for running the app on this machine.
int main(int argc, char *argv[])
{
    // It shows nothing, but writes its demo PDFs with Qt's painter, which needs
    // a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("Servicio de prueba de Quira (solo 127.0.0.1)"));
    opciones.addHelpOption();
    opciones.addOption({QStringLiteral("puerto"), QStringLiteral("Puerto de escucha."),
                        QStringLiteral("puerto"), QStringLiteral("8787")});
    // For the end-to-end tests, which run this program: a failure they can count on.
    opciones.addOption({QStringLiteral("fallar"), QStringLiteral("La primera petición a esta ruta responde 500."),
                        QStringLiteral("ruta")});
    opciones.addOption({QStringLiteral("cortar"),
                        QStringLiteral("Las tres primeras respuestas a esta ruta ({} vale por un tramo) llegan "
                                       "con el cuerpo cortado."),
                        QStringLiteral("ruta")});
    opciones.process(app);

    ServicioDePrueba servicio;
    servicio.setEco(true);
    for (const QString &ruta : opciones.values(QStringLiteral("fallar")))
        servicio.programar(ruta, Percance::conEstado(500));
    for (const QString &ruta : opciones.values(QStringLiteral("cortar")))
        servicio.programar(ruta, Percance::cuerpoCorto(4), 3);
    const quint16 puerto = servicio.escuchar(opciones.value(QStringLiteral("puerto")).toUShort());
    if (!puerto) {
        std::fprintf(stderr, "quira-servicio: no se pudo escuchar en 127.0.0.1:%s\n",
                     qPrintable(opciones.value(QStringLiteral("puerto"))));
        return 1;
    }
    std::printf("quira-servicio escuchando en %s\n", qPrintable(servicio.direccion()));
    std::fflush(stdout);
    return app.exec();
}
