#include "app_quira/piezas/visor_de_pdf/lector_aparte/lectores_de_pdf.h"

#include "app_quira/piezas/modulos.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>

#include <csignal>
#include <cstdlib>
#include <sched.h>
#include <sys/prctl.h>

namespace {

const QString kPrograma = QStringLiteral("quira-lector-de-pdf");

// The cores given, or those this process may run on.
int nucleosPropios(std::optional<int> nucleos)
{
    if (nucleos)
        return *nucleos;
    cpu_set_t conjunto;
    CPU_ZERO(&conjunto);
    return ::sched_getaffinity(0, sizeof conjunto, &conjunto) == 0 ? CPU_COUNT(&conjunto) : 1;
}

} // namespace

int AjustesDeLectores::cuantos(double msPorPagina, int paginas, double lentitud) const
{
    const int propios = nucleosPropios(nucleos);
    // A core for the UI thread, one for the worker, which goes on reading, and one
    // for each reader: a reader's start on a core the worker needs delays it more
    // than the reader gives back.
    const int n = std::min({procesos, propios - 2, paginas});
    if (n < 1)
        return 0;
    // Side by side, the worker and n readers end (pages · pace + n · start) / (n + 1)
    // after the readers are started, the worker alone pages · pace after: sooner
    // exactly when the pages left outlast one start.
    return msPorPagina * paginas > msDeArranque(lentitud) ? n : 0;
}

double AjustesDeLectores::msDeArranque(double lentitud) const
{
    double tareas = 0;
    if (carga)
        tareas = *carga;
    else if (double media = 0; ::getloadavg(&media, 1) == 1)
        tareas = media;
    // With more tasks than cores, each new process gets its share of a core.
    const double porTurnos = tareas / std::max(1, nucleosPropios(nucleos));
    return double(arranque.count()) * std::max({1.0, lentitud, porTurnos});
}

AjustesDeLectores AjustesDeLectores::porOmision()
{
    AjustesDeLectores a;
    a.procesos = std::clamp(QThread::idealThreadCount() / 2, 2, 4);
    const QFileInfo programa(QDir(modulos::carpetaDeApp()).filePath(kPrograma));
    if (programa.isFile() && programa.isExecutable())
        a.programa = programa.absoluteFilePath();
    return a;
}

struct LectoresDePdf::Proceso
{
    QProcess proceso;
    int siguiente = 0; // the page its next line must tell
    QByteArray resto;  // a line not yet complete
};

LectoresDePdf::LectoresDePdf(QObject *parent) : QObject(parent) {}

LectoresDePdf::~LectoresDePdf()
{
    parar();
}

bool LectoresDePdf::empezar(const AjustesDeLectores &ajustes, int procesos, const QByteArray &bytes, int desde,
                            int paginas, const QRegularExpression &patron)
{
    olvidar();
    if (ajustes.programa.isEmpty()) {
        fallo_ = QStringLiteral("no se halló %1").arg(kPrograma);
        return false;
    }
    paginas_ = paginas;
    const int n = std::clamp(procesos, 1, std::max(1, paginas - desde));
    for (int k = 0; k < n; ++k) {
        auto p = std::make_unique<Proceso>();
        p->siguiente = desde + k;
        Proceso *crudo = p.get();
        connect(&p->proceso, &QProcess::readyReadStandardOutput, this, [this, crudo] { leer(*crudo); });
        connect(&p->proceso, &QProcess::finished, this, [this, crudo] { alTerminar(*crudo); });
        connect(&p->proceso, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                fallar(QStringLiteral("%1 no arrancó").arg(kPrograma));
        });
        p->proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Should this thread end without stopping it (a crash), the reader ends too.
        p->proceso.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // The pattern goes with the document, not among the arguments, which any local
        // user can read; no shell is involved.
        p->proceso.start(ajustes.programa, {QString::number(desde + k), QString::number(n),
                                            QString::number(int(patron.patternOptions()))});
        if (p->proceso.state() != QProcess::NotRunning) {
            const QByteArray buscado = patron.pattern().toUtf8();
            p->proceso.write(QByteArray::number(buscado.size()) + '\n' + buscado);
            p->proceso.write(bytes); // the document never touches the disk
            p->proceso.closeWriteChannel();
        }
        procesos_.push_back(std::move(p));
    }
    return true;
}

void LectoresDePdf::parar()
{
    // All are killed before any is waited for, so that they end side by side.
    for (const auto &p : procesos_) {
        p->proceso.disconnect(this);
        if (p->proceso.state() != QProcess::NotRunning)
            p->proceso.kill();
    }
    for (const auto &p : procesos_)
        if (p->proceso.state() != QProcess::NotRunning)
            p->proceso.waitForFinished();
    procesos_.clear();
}

void LectoresDePdf::olvidar()
{
    parar();
    leidas_.clear();
    fallo_.clear();
    ilegible_ = false;
    paginas_ = 0;
}

std::optional<QList<Coincidencia>> LectoresDePdf::tomar(int indice)
{
    const auto it = leidas_.find(indice);
    if (it == leidas_.end())
        return std::nullopt;
    std::optional<QList<Coincidencia>> halladas(std::move(*it));
    leidas_.erase(it);
    return halladas;
}

void LectoresDePdf::leer(Proceso &p)
{
    p.resto += p.proceso.readAllStandardOutput();
    const int n = int(procesos_.size());
    bool nuevas = false;
    qsizetype desde = 0;
    for (qsizetype fin = p.resto.indexOf('\n'); fin >= 0; fin = p.resto.indexOf('\n', desde)) {
        const QList<QByteArray> numeros = QByteArrayView(p.resto).sliced(desde, fin - desde).toByteArray().split(' ');
        desde = fin + 1;
        bool bien = numeros.size() % 2 == 1 && p.siguiente < paginas_ && numeros[0].toInt() == p.siguiente;
        QList<Coincidencia> halladas;
        for (qsizetype i = 1; bien && i + 1 < numeros.size(); i += 2) {
            bool esInicio = false, esLargo = false;
            const Coincidencia c {p.siguiente, numeros[i].toInt(&esInicio), numeros[i + 1].toInt(&esLargo)};
            bien = esInicio && esLargo && c.inicio >= 0 && c.largo > 0;
            halladas.append(c);
        }
        if (!bien) {
            fallar(QStringLiteral("%1 dio una línea que no es de una página").arg(kPrograma));
            return;
        }
        leidas_.insert(p.siguiente, std::move(halladas));
        p.siguiente += n;
        nuevas = true;
    }
    p.resto.remove(0, desde);
    if (nuevas)
        emit novedad();
}

void LectoresDePdf::alTerminar(Proceso &p)
{
    leer(p);
    if (!fallo_.isEmpty())
        return;
    if (p.proceso.exitStatus() == QProcess::CrashExit) {
        ilegible_ = true;
        fallar(QStringLiteral("%1 no pudo leer el documento").arg(kPrograma));
    } else if (p.proceso.exitCode() != 0 || !p.resto.isEmpty() || p.siguiente < paginas_) {
        fallar(QStringLiteral("%1 terminó antes de leer sus páginas (código %2)").arg(kPrograma).arg(p.proceso.exitCode()));
    }
}

void LectoresDePdf::fallar(const QString &motivo)
{
    if (!fallo_.isEmpty())
        return;
    fallo_ = motivo;
    emit novedad();
}
