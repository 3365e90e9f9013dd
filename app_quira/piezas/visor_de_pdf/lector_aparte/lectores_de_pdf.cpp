#include "app_quira/piezas/visor_de_pdf/lector_aparte/lectores_de_pdf.h"

#include "app_quira/piezas/modulos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>

#include <csignal>
#include <sched.h>
#include <sys/prctl.h>

namespace {

const QString kPrograma = QStringLiteral("quira-lector-de-pdf");

} // namespace

int AjustesDeLectores::cuantos(double msPorPagina, int paginas, double corriendo) const
{
    int libres = 0;
    if (nucleosLibres) {
        libres = *nucleosLibres;
    } else {
        cpu_set_t nucleos;
        CPU_ZERO(&nucleos);
        const int propios = ::sched_getaffinity(0, sizeof nucleos, &nucleos) == 0 ? CPU_COUNT(&nucleos) : 1;
        // The worker's core is freed while the readers work.
        libres = int(propios - std::max(0.0, corriendo - 1));
    }
    const int n = std::min({procesos, libres, paginas});
    if (n < 2) // one reader alone only adds its start to the worker's pace
        return 0;
    const double aqui = msPorPagina * paginas;
    const double conLectores = double(arranque.count()) + aqui / n;
    return conLectores < aqui ? n : 0;
}

double hilosCorriendo()
{
    // The fourth field of /proc/loadavg: "running/total" scheduling entities.
    QFile carga(QStringLiteral("/proc/loadavg"));
    if (!carga.open(QIODevice::ReadOnly))
        return 1;
    const QList<QByteArray> campos = carga.readAll().split(' ');
    bool bien = false;
    const int n = campos.size() > 3 ? campos[3].split('/').value(0).toInt(&bien) : 0;
    return bien ? n : 1;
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
    for (const auto &p : procesos_) {
        p->proceso.disconnect(this);
        if (p->proceso.state() != QProcess::NotRunning) {
            p->proceso.kill();
            p->proceso.waitForFinished();
        }
    }
    procesos_.clear();
}

void LectoresDePdf::olvidar()
{
    parar();
    leidas_.clear();
    fallo_.clear();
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
    if (p.proceso.exitStatus() != QProcess::NormalExit || p.proceso.exitCode() != 0 || !p.resto.isEmpty()
        || p.siguiente < paginas_)
        fallar(QStringLiteral("%1 terminó antes de leer sus páginas (código %2)")
                   .arg(kPrograma)
                   .arg(p.proceso.exitStatus() == QProcess::NormalExit ? p.proceso.exitCode() : -1));
}

void LectoresDePdf::fallar(const QString &motivo)
{
    if (!fallo_.isEmpty())
        return;
    fallo_ = motivo;
    emit novedad();
}
