#include "cargador_de_app.h"
#include "ventana_principal.h"
#include "voz/canal_de_voz.h"
#include "voz/hilo_de_la_voz.h"
#include "voz/motor_de_qt.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Without TZ, the C library reads /etc/localtime again on every conversion to
    // local time, which is most of the cost of reading a reply's dates. Naming
    // that same file keeps the zone and spares the reads. Set before any thread.
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");

    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quira"));
    QApplication::setOrganizationName(QStringLiteral("Quira"));
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::setDesktopFileName(QStringLiteral("quira"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quira.svg")));

    CargadorDeApp cargador(QCoreApplication::applicationDirPath());
    if (!cargador.cargar()) {
        std::fprintf(stderr, "quira: %s\n", qPrintable(cargador.error()));
        return 2;
    }

    VentanaPrincipal ventana;
#ifdef QUIRA_SIN_CANAL_DE_VOZ
    QObject *canalDeVoz = nullptr; // bench_arranque's measure of what the channel costs at start
#else
    // The window owns the reader; its engine is made at the first reading, not here.
    const auto *hiloDeVoz = new anfitrion::HiloDeLaVoz(anfitrion::motorDelSistema, &ventana);
    auto *canalDeVoz = new anfitrion::CanalDeVoz(hiloDeVoz->voz(), &ventana);
#endif
    const int estado = cargador.iniciar(&ventana, QCoreApplication::arguments(), canalDeVoz);
    if (estado != CargadorDeApp::kSigue)
        return estado;
    ventana.colocar();
    ventana.show();
    return aplicacion.exec();
}
