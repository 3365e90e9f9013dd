// From process start to the first frame on the screen (on X11, once the server has
// taken it, for both programs alike): the app up to its welcome page
// (through the hook QUIRA_MEDIR_ARRANQUE, against the stand-in on a free port,
// with a fresh home so that no one is signed in) next to a bare QMainWindow of the
// app's window size shown by the program ventana_sola through the same hook,
// alternated, medians of wall time and peak memory. Without
// QT_QPA_PLATFORM it measures offscreen, then again on xcb under xvfb-run (it runs
// itself there); with it, on that platform alone.
//
// App's modules (dictation, the PDF pages) lie beside it and are not loaded before
// the welcome page: the measure also says whether any of them was.
//
// Beside the bare window it measures the same window showing one line of text
// (ventana_sola --texto): the welcome page's first frame is text, and what any
// first text costs (the system's font configuration, the font database) shows
// apart from what is the app's own.
//
// With --voz, the baseline is the same program built without its speech channel
// (quira_sin_voz, beside quira): the channel must cost at most a tenth.
//
// On a busy machine, more rounds (--rondas N) steady the medians; --corto takes one.
//
//     bench_arranque [--corto] [--voz] [--rondas N] [ruta del programa quira]
#include "bench/medida.h"

#include "servicio/servicio_de_prueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRondasPorOmision = 10;
// How long a program may take to its first frame: longer in the short mode, which
// runs sanitized on a busy machine.
int plazoMs = 30000;

struct Arranque
{
    double ms = -1;
    double picoMiB = -1;
    QStringList modulos; // App's modules mapped at the first frame
};

// The process stays until the bench reads its first frame's line: its maps say
// which of App's modules it has loaded by then.
QStringList modulosCargados(qint64 pid)
{
    QFile mapas(QStringLiteral("/proc/%1/maps").arg(pid));
    QStringList r;
    if (mapas.open(QIODevice::ReadOnly))
        for (const QByteArray &linea : mapas.readAll().split('\n'))
            for (const char *modulo : {"libQuiraDictado.so", "libQuiraVisor.so"})
                if (linea.endsWith(modulo) && !r.contains(QLatin1String(modulo)))
                    r.append(QLatin1String(modulo));
    return r;
}

Arranque medir(const QString &programa, const QStringList &argumentos, const QProcessEnvironment &entorno)
{
    QProcess proceso;
    proceso.setProcessEnvironment(entorno);
    proceso.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop bucle;
    Arranque a;
    QElapsedTimer reloj;
    QObject::connect(&proceso, &QProcess::readyReadStandardOutput, &bucle, [&] {
        while (proceso.canReadLine()) {
            const QByteArray linea = proceso.readLine().trimmed();
            if (linea.startsWith("primer cuadro ") && a.ms < 0) {
                a.ms = reloj.nsecsElapsed() / 1e6;
                a.picoMiB = linea.mid(14).toDouble() / 1024;
                a.modulos = modulosCargados(proceso.processId());
            }
        }
    });
    QObject::connect(&proceso, &QProcess::finished, &bucle, &QEventLoop::quit);
    QTimer::singleShot(plazoMs, &bucle, &QEventLoop::quit);
    reloj.start();
    proceso.start(programa, argumentos);
    bucle.exec();
    if (proceso.state() != QProcess::NotRunning) {
        proceso.kill();
        proceso.waitForFinished();
    }
    return a;
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.isEmpty())
        return -1;
    const qsizetype m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    medida::Metas metas(argc, argv);
    const bool ambas = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (ambas)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QStringList argumentos = QCoreApplication::arguments().mid(1);
    const bool conVoz = argumentos.removeAll(QStringLiteral("--voz")) > 0;
    int rondas = metas.corto() ? 1 : kRondasPorOmision;
    if (metas.corto())
        plazoMs = 120000;
    if (const qsizetype i = argumentos.indexOf(QStringLiteral("--rondas")); i >= 0 && i + 1 < argumentos.size()) {
        rondas = std::max(1, argumentos.at(i + 1).toInt());
        argumentos.remove(i, 2);
    }
    const QString quira = !argumentos.isEmpty() ? argumentos.first()
                                                : QCoreApplication::applicationDirPath() + QStringLiteral("/../host/quira");
    const QString base = conVoz ? QFileInfo(quira).dir().filePath(QStringLiteral("quira_sin_voz"))
                                : QCoreApplication::applicationDirPath() + QStringLiteral("/ventana_sola");
    const char *nombreDeLaBase = conVoz ? "Quira sin canal de voz:     " : "QMainWindow vacía:          ";

    ServicioDePrueba servicio;
    metas.exigir(servicio.escuchar(), "no se pudo abrir el servicio de prueba");
    QTemporaryDir casa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QUIRA_MEDIR_ARRANQUE"), QStringLiteral("1"));
    entorno.insert(QStringLiteral("QUIRA_DIRECTORIO"), servicio.direccion());
    entorno.insert(QStringLiteral("HOME"), casa.path());
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa.filePath(QStringLiteral("datos")));
    entorno.insert(QStringLiteral("XDG_CACHE_HOME"), casa.filePath(QStringLiteral("cache")));
    // No session bus, on either platform: the keyring of the machine's own session
    // could sign the user in. Without an address at all, D-Bus on X11 forks to launch
    // a bus, and the child of a sanitized build can wait for ever in its allocator.
    entorno.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + casa.filePath(QStringLiteral("sin-bus")));

    QList<double> nuestro, suyo, nuestroPico, suyoPico, conTexto, conTextoPico;
    QStringList modulos;
    for (int r = 0; r < rondas; ++r) {
        const Arranque a = medir(quira, {}, entorno);
        const Arranque b = medir(base, {}, entorno);
        const Arranque c = conVoz ? Arranque() : medir(base, {QStringLiteral("--texto")}, entorno);
        if (a.ms < 0 || b.ms < 0 || (!conVoz && c.ms < 0)) {
            std::fprintf(stderr, "%s no llegó a su primer cuadro\n", qPrintable(a.ms < 0 ? quira : base));
            return 2;
        }
        for (const QString &m : a.modulos)
            if (!modulos.contains(m))
                modulos.append(m);
        nuestro.append(a.ms);
        nuestroPico.append(a.picoMiB);
        suyo.append(b.ms);
        suyoPico.append(b.picoMiB);
        if (!conVoz) {
            conTexto.append(c.ms);
            conTextoPico.append(c.picoMiB);
        }
    }
    const double tiempo = mediana(nuestro) / mediana(suyo), memoria = mediana(nuestroPico) / mediana(suyoPico);
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    std::printf("Arranque hasta el primer cuadro (%s, medianas de %d rondas alternadas):\n", qPrintable(plataforma),
                rondas);
    std::printf("  Quira, página de bienvenida: %6.0f ms, pico de memoria %5.1f MiB\n", mediana(nuestro),
                mediana(nuestroPico));
    std::printf("  %s%6.0f ms, pico de memoria %5.1f MiB\n", nombreDeLaBase, mediana(suyo), mediana(suyoPico));
    if (conVoz) {
        std::printf("  Razón: %.2fx el tiempo (meta: 1.1x o menos), %.2fx la memoria (meta: 3x o menos)\n", tiempo,
                    memoria);
        metas.fila(QStringLiteral("primer cuadro frente a Quira sin canal de voz (%1)").arg(plataforma),
                   medida::comoMucho(1.1), tiempo);
        metas.fila(QStringLiteral("pico de memoria frente a Quira sin canal de voz (%1)").arg(plataforma),
                   medida::comoMucho(3), memoria);
    } else {
        const double frenteAlTexto = mediana(nuestro) / mediana(conTexto);
        const double memoriaFrenteAlTexto = mediana(nuestroPico) / mediana(conTextoPico);
        std::printf("  La misma con una línea:     %6.0f ms (%+.0f ms frente a la vacía), pico de memoria %5.1f MiB\n",
                    mediana(conTexto), mediana(conTexto) - mediana(suyo), mediana(conTextoPico));
        std::printf("  Razón frente a la vacía: %.2fx el tiempo, %.2fx la memoria\n", tiempo, memoria);
        std::printf("  Razón frente a la de una línea: %.2fx el tiempo, %.2fx la memoria (meta: 1.5x o menos)\n",
                    frenteAlTexto, memoriaFrenteAlTexto);
        metas.fila(QStringLiteral("primer cuadro de bienvenida frente a una ventana con una línea (%1)").arg(plataforma),
                   medida::comoMucho(1.5), frenteAlTexto);
        metas.fila(QStringLiteral("pico de memoria frente a la ventana con una línea (%1)").arg(plataforma),
                   medida::comoMucho(1.5), memoriaFrenteAlTexto);
    }
    const QString cargados = modulos.isEmpty() ? QStringLiteral("ninguno") : modulos.join(QStringLiteral(", "));
    std::printf("  Módulos cargados antes del primer cuadro: %s\n", qPrintable(cargados));
    metas.fila(QStringLiteral("módulos de App cargados antes del primer cuadro (%1)").arg(plataforma),
               QStringLiteral("ninguno"), cargados, modulos.isEmpty());
    std::fflush(stdout);
    int estado = metas.estado();

    if (ambas) {
        // The same again on xcb, in a display of its own.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty()) {
            std::printf("(sin xvfb-run: xcb no medido)\n");
            return estado;
        }
        QProcess otra;
        otra.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        otra.setProcessEnvironment(e);
        otra.start(xvfb, QStringList{QStringLiteral("-a"), QCoreApplication::applicationFilePath()}
                             + QCoreApplication::arguments().mid(1)
                             + (metas.corto() ? QStringList{QStringLiteral("--corto")} : QStringList()));
        metas.exigir(otra.waitForStarted(-1), "no arrancó xvfb-run");
        otra.waitForFinished(-1);
        if (otra.exitStatus() != QProcess::NormalExit || otra.exitCode() != 0)
            estado = std::max(estado, otra.exitStatus() == QProcess::NormalExit ? otra.exitCode() : 2);
    }
    return estado;
}
