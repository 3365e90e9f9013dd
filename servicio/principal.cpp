#include "servicio/chat_de_prueba.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/normativa_de_prueba.h"
#include "servicio/opciones_del_servicio.h"
#include "servicio/servicio_de_prueba.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <variant>

#include <unistd.h>

// The stand-in service as a program, for running the app on this machine.
int main(int argc, char *argv[])
{
    // It shows nothing, but writes its demo PDFs with Qt's painter, which needs
    // a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser opciones;
    OpcionesDelServicio::declarar(opciones);
    opciones.process(app);
    const auto leidas = OpcionesDelServicio::leer(opciones);
    if (const QString *error = std::get_if<QString>(&leidas)) {
        std::fprintf(stderr, "quira-servicio: %s\n", qPrintable(*error));
        return 2;
    }
    const OpcionesDelServicio &o = std::get<OpcionesDelServicio>(leidas);
    ServicioDePrueba servicio;
    servicio.setEco(true);
    for (const OpcionesDelServicio::Programado &p : o.percances)
        servicio.programar(p.ruta, p.percance, p.veces);
    if (o.sostener) {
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
    const quint16 puerto = servicio.escuchar(o.puerto);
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
