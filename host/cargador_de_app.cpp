/*
 * Loads the library "App" from the given folder, resolves its entry routine, and later calls that
 * routine with the window, arguments and channel. iniciar calls the stored pointer directly, so
 * cargar must have returned true first.
 */
#include "cargador_de_app.h"

#include <QDir>

CargadorDeApp::CargadorDeApp(const QString &carpeta)
    : biblioteca_(QDir(carpeta).filePath(QStringLiteral("App")))
{
}

bool CargadorDeApp::cargar()
{
    if (!biblioteca_.load()) {
        error_ = QStringLiteral("No se pudo cargar la biblioteca de la aplicación (%1): %2")
                     .arg(biblioteca_.fileName(), biblioteca_.errorString());
        return false;
    }
    entrada_ = reinterpret_cast<Entrada>(biblioteca_.resolve("quira_entrada"));
    if (!entrada_) {
        error_ = QStringLiteral("La biblioteca %1 no tiene la rutina de entrada quira_entrada.")
                     .arg(biblioteca_.fileName());
        return false;
    }
    return true;
}

int CargadorDeApp::iniciar(QMainWindow *ventana, const QStringList &argumentos, QObject *canalDeVoz)
{
    return entrada_(ventana, &argumentos, canalDeVoz);
}
