#include "servicio/chat_de_prueba.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/normativa_de_prueba.h"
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
    // Faults of a broken network, on one route each (the path without its query, as
    // "/api/jurimetria/observatorio"): for the end-to-end tests and for a person trying
    // the screens' failures. Each option may be given several times.
    const QList<std::pair<QCommandLineOption, Percance>> percances = {
        {{QStringLiteral("fallar"), QStringLiteral("Esta ruta responde 500."), QStringLiteral("ruta")}, Percance::conEstado(500)},
        {{QStringLiteral("cortar"), QStringLiteral("El cuerpo de la respuesta de esta ruta llega cortado."), QStringLiteral("ruta")},
         Percance::cuerpoCorto(8)},
        {{QStringLiteral("romper"), QStringLiteral("Esta ruta responde un JSON mal formado."), QStringLiteral("ruta")}, Percance::jsonRoto()},
        {{QStringLiteral("colgar"), QStringLiteral("Esta ruta cierra la conexión sin responder."), QStringLiteral("ruta")}, Percance::corte()},
    };
    for (const auto &[opcion, percance] : percances)
        opciones.addOption(opcion);
    const QCommandLineOption retener(QStringLiteral("retener"), QStringLiteral("Esta ruta responde tras los segundos de --espera."),
                                     QStringLiteral("ruta"));
    opciones.addOption(retener);
    opciones.addOption({QStringLiteral("espera"),
                        QStringLiteral("Segundos que --retener retiene cada respuesta (40: más que el límite de 30 s de la app)."),
                        QStringLiteral("segundos"), QStringLiteral("40")});
    opciones.addOption({QStringLiteral("veces"), QStringLiteral("Cuántas peticiones a cada ruta sufren su percance; 0, todas."),
                        QStringLiteral("veces"), QStringLiteral("1")});
    // For the end-to-end tests: the state a test looks at stays until the test has seen it.
    opciones.addOption({QStringLiteral("sostener"),
                        QStringLiteral("Cada respuesta del asistente se detiene en su primer texto (y un corte de la "
                                       "conexión dura) hasta que llega una línea por la entrada estándar.")});
    opciones.process(app);

    bool esperaValida = false, vecesValida = false;
    const int espera = opciones.value(QStringLiteral("espera")).toInt(&esperaValida);
    const int veces = opciones.value(QStringLiteral("veces")).toInt(&vecesValida);
    if (!esperaValida || !vecesValida || espera < 0 || veces < 0) {
        std::fprintf(stderr, "quira-servicio: --espera y --veces llevan un número entero no negativo\n");
        return 2;
    }
    ServicioDePrueba servicio;
    servicio.setEco(true);
    auto programar = [&](const QCommandLineOption &opcion, const Percance &percance) {
        for (const QString &ruta : opciones.values(opcion))
            servicio.programar(ruta, percance, veces == 0 ? std::numeric_limits<int>::max() : veces);
    };
    for (const auto &[opcion, percance] : percances)
        programar(opcion, percance);
    programar(retener, Percance::retraso(espera * 1000));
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
    const quint16 puerto = servicio.escuchar(opciones.value(QStringLiteral("puerto")).toUShort());
    if (!puerto) {
        std::fprintf(stderr, "quira-servicio: no se pudo escuchar en 127.0.0.1:%s\n",
                     qPrintable(opciones.value(QStringLiteral("puerto"))));
        return 1;
    }
    std::printf("quira-servicio escuchando en %s\n", qPrintable(servicio.direccion()));
    std::fflush(stdout);
    // The demo cases and legislation are made now, while the app starts, rather than
    // at the first request that needs them, which would hold the first case or
    // legislation screen a person opens (a quarter of a second for the legislation).
    // Connections made meanwhile wait in the listening queue; none is refused.
    compendio_de_prueba::CompendioDePrueba::unico();
    normativa_de_prueba::NormativaDePrueba::unica();
    return app.exec();
}
