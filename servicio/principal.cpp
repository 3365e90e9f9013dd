#include "servicio/chat_de_prueba.h"
#include "servicio/servicio_de_prueba.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <limits>

#include <unistd.h>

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
    // For trying by hand what a slow service does: the radar's loading box and its
    // "Reintentar", for one.
    opciones.addOption({QStringLiteral("lento"), QStringLiteral("Cada petición a esta ruta tarda 20 s."),
                        QStringLiteral("ruta")});
    // For the same tests: the state a test looks at stays until the test has seen it.
    opciones.addOption({QStringLiteral("sostener"),
                        QStringLiteral("Cada respuesta del asistente se detiene en su primer texto (y un corte de la "
                                       "conexión dura) hasta que llega una línea por la entrada estándar.")});
    opciones.addOption({QStringLiteral("cortar"),
                        QStringLiteral("Las tres primeras respuestas a esta ruta ({} vale por un tramo) llegan "
                                       "con el cuerpo cortado."),
                        QStringLiteral("ruta")});
    opciones.process(app);

    ServicioDePrueba servicio;
    servicio.setEco(true);
    for (const QString &ruta : opciones.values(QStringLiteral("fallar")))
        servicio.programar(ruta, Percance::conEstado(500));
    for (const QString &ruta : opciones.values(QStringLiteral("lento")))
        servicio.programar(ruta, Percance::retraso(20000), std::numeric_limits<int>::max());
    if (opciones.isSet(QStringLiteral("sostener"))) {
        ChatDePrueba *chat = servicio.findChild<ChatDePrueba *>();
        chat->setSostener(true);
        auto *entrada = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
        QObject::connect(entrada, &QSocketNotifier::activated, &app, [entrada, chat] {
            char leido[256];
            const ssize_t n = ::read(STDIN_FILENO, leido, sizeof leido);
            if (n <= 0) {
                entrada->setEnabled(false); // the other end closed: nothing more will come
                return;
            }
            if (QByteArray(leido, n).contains('\n'))
                chat->soltar();
        });
    }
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
