/*
 * Shares a file by saving it: a window-modal save dialog is awaited through its finished signal,
 * then the bytes are written with QSaveFile. carpeta_ carries the folder last chosen to the next
 * call.
 */
#include "app_quira/piezas/visor_de_pdf/compartidor_por_archivo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

QCoro::Task<> CompartidorPorArchivo::compartir(QWidget *desde, ArchivoParaCompartir archivo)
{
    // Only while no folder is known: it starts in Downloads, or in the home folder where the
    // system has none.
    if (carpeta_.isEmpty()) {
        carpeta_ = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (carpeta_.isEmpty())
            carpeta_ = QDir::homePath();
    }
    // The dialog belongs to the window, which outlives the wait.
    QPointer<QFileDialog> dialogo = new QFileDialog(desde ? desde->window() : nullptr,
                                                    QStringLiteral("Guardar el PDF"),
                                                    QDir(carpeta_).filePath(archivo.nombre),
                                                    QStringLiteral("Documentos PDF (*.pdf)"));
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    dialogo->setFileMode(QFileDialog::AnyFile);
    dialogo->setWindowModality(Qt::WindowModal);
    dialogo->open();
    // The QPointer turns null if the dialog is deleted during the wait, so the lines after check
    // it before using it.
    const int resultado = co_await qCoro(dialogo.data(), &QDialog::finished);
    const QStringList elegidos = dialogo ? dialogo->selectedFiles() : QStringList();
    if (dialogo)
        dialogo->deleteLater();
    // Cancelling returns without error, as the interface asks.
    if (resultado != QDialog::Accepted || elegidos.isEmpty())
        co_return;

    const QString ruta = elegidos.constFirst();
    // Remembered even if the write below then fails.
    carpeta_ = QFileInfo(ruta).absolutePath();
    // QSaveFile writes to a temporary file and replaces ruta only on commit, so a short write
    // leaves any existing file as it was.
    QSaveFile destino(ruta);
    if (!destino.open(QIODevice::WriteOnly) || destino.write(archivo.bytes) != archivo.bytes.size()
        || !destino.commit())
        throw ErrorAlGuardar(QStringLiteral("No se pudo guardar %1: %2").arg(ruta, destino.errorString()));
}
