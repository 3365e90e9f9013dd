#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

class QMainWindow;
class QObject;

// Loads the app library from a folder and calls its entry routine. The host knows
// nothing of the app beyond the routine's name and signature.
class CargadorDeApp
{
public:
    using Entrada = int (*)(QMainWindow *, const QStringList *, QObject *);
    static constexpr int kSigue = -1; // the app's "go on with the event loop"

    explicit CargadorDeApp(const QString &carpeta);

    // Loads the library and resolves the routine; on failure error() says why.
    bool cargar();
    // Calls the routine; returns kSigue or the exit status the app asked for.
    int iniciar(QMainWindow *ventana, const QStringList &argumentos, QObject *canalDeVoz = nullptr);
    const QString &error() const { return error_; }

private:
    QLibrary biblioteca_;
    Entrada entrada_ = nullptr;
    QString error_;
};
