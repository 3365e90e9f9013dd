#include "app_quira/piezas/modulos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QSet>

#include <dlfcn.h>

namespace {

struct Registro
{
    QMutex candado;
    QHash<QByteArray, FabricaDeModulo> fabricas;
    QSet<QByteArray> intentadas; // libraries already loaded or failed
};

// Made at its first use: modules linked into a program register before main.
Registro &registro()
{
    static Registro r;
    return r;
}

} // namespace

void quira_registrar_fabrica(const char *nombre, FabricaDeModulo fabrica)
{
    Registro &r = registro();
    const QMutexLocker bloqueo(&r.candado);
    r.fabricas.insert(QByteArray(nombre), fabrica);
}

FabricaDeModulo quira_fabrica_de_modulo(const char *nombre, const char *biblioteca)
{
    Registro &r = registro();
    QMutexLocker bloqueo(&r.candado);
    if (const FabricaDeModulo f = r.fabricas.value(QByteArray(nombre)))
        return f;
    if (r.intentadas.contains(QByteArray(biblioteca)))
        return nullptr;
    r.intentadas.insert(QByteArray(biblioteca));
    // The module registers itself while it loads, which takes the lock.
    bloqueo.unlock();

    // Kept loaded for the rest of the process: its objects may live until the end.
    QLibrary modulo(QDir(modulos::carpetaDeApp()).filePath(QString::fromLatin1(biblioteca)));
    if (!modulo.load()) {
        qWarning("quira: no se pudo cargar el módulo %s: %s", biblioteca, qPrintable(modulo.errorString()));
        return nullptr;
    }
    bloqueo.relock();
    const FabricaDeModulo f = r.fabricas.value(QByteArray(nombre));
    if (!f)
        qWarning("quira: el módulo %s no tiene la fábrica %s", qPrintable(modulo.fileName()), nombre);
    return f;
}

namespace modulos {

QString carpetaDeApp()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&quira_fabrica_de_modulo), &info) && info.dli_fname) {
        const QFileInfo archivo(QString::fromLocal8Bit(info.dli_fname));
        // In a program that links App's code in, the name given is the program's own.
        if (archivo.isAbsolute() && archivo.fileName().contains(QLatin1String(".so")))
            return archivo.absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}

} // namespace modulos
