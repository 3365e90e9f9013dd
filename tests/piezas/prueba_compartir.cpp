/*
 * Tests of document sharing. One case installs the test double sharer and checks the file name,
 * subject and anchor that visor_de_pdf derives from a path or a title. The others drive
 * CompartidorPorArchivo, which shows a save dialog and writes the bytes where the user chose. A
 * single shown window parents every dialog, so dialogs are found among its children.
 * compartirGuardando answers the dialog, waits for the share's coroutine, and rethrows the
 * coroutine's exception only once the dialog is gone.
 */
#include "app_quira/piezas/visor_de_pdf/compartidor_por_archivo.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "tests/comun/buscar.h"
#include "tests/piezas/compartidor_de_prueba.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <QCoro/QCoroTask>

namespace {

// Holds the exception a task ended with; it is null when the task finished normally.
struct Desenlace
{
    std::exception_ptr falla;
};

// Wraps a task so it always completes with a Desenlace: a throw becomes the stored exception_ptr,
// and a normal finish leaves it empty.
QCoro::Task<Desenlace> atrapar(QCoro::Task<> tarea)
{
    try {
        co_await std::move(tarea);
    } catch (...) {
        co_return Desenlace {std::current_exception()};
    }
    co_return Desenlace {};
}

} // namespace

// Sharing a document: the name it goes under and where the desktop puts it.
class PruebaCompartir : public QObject
{
    Q_OBJECT

    QWidget ventana_;

    // Returns the first visible QFileDialog under the window, or null; hidden dialogs are not
    // counted.
    QFileDialog *dialogoAbierto()
    {
        return buscar::cualquiera<QFileDialog>(&ventana_, [](QFileDialog *d) { return d->isVisible(); });
    }

    // Runs a share through the save dialog, answering it with `ruta` (or
    // cancelling it when empty); rethrows what the share threw.
    void compartirGuardando(CompartidorPorArchivo &compartidor, const ArchivoParaCompartir &archivo,
                            const QString &ruta)
    {
        auto tarea = compartidor.compartir(&ventana_, archivo);
        QFileDialog *dialogo = nullptr;
        // The share opens its dialog asynchronously, so this polls until the dialog appears; the
        // assignment inside the condition keeps the found pointer.
        QTRY_VERIFY((dialogo = dialogoAbierto()) != nullptr);
        QCOMPARE(dialogo->acceptMode(), QFileDialog::AcceptSave);
        // Whatever folder the dialog proposes, the suggested file must end in the name the sharer
        // was given.
        QVERIFY(dialogo->selectedFiles().constFirst().endsWith(u'/' + archivo.nombre));
        if (ruta.isEmpty()) {
            dialogo->reject();
        } else {
            dialogo->selectFile(ruta);
            static_cast<QDialog *>(dialogo)->done(QDialog::Accepted); // past the checks of accept()
        }
        // QCoro::waitFor never returns from a task that threw: catch it inside.
        const std::exception_ptr falla = QCoro::waitFor(atrapar(std::move(tarea))).falla;
        QTRY_VERIFY(!ventana_.findChild<QFileDialog *>()); // and the dialog goes away
        if (falla)
            std::rethrow_exception(falla);
    }

private slots:
    void initTestCase()
    {
        ventana_.resize(400, 300);
        ventana_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana_));
    }

    // A relative path and a title with '·' and '/' must both produce the same name. For the path,
    // the folder part is dropped. For the title, the expected values show '·' removed along with
    // its space and '/' turned into '-'. The subject is that name without '.pdf'.
    void elDobleRecibeUnNombreSeguro()
    {
        // poner returns the sharer that was installed before; it is put back at the end of the
        // case.
        auto anterior = Compartidor::poner(std::make_unique<CompartidorDePrueba>());
        auto &doble = static_cast<CompartidorDePrueba &>(Compartidor::actual());
        const QRect ancla = visor_de_pdf::ancla(nullptr, &ventana_);
        QCoro::waitFor(Compartidor::actual().compartir(
            &ventana_, visor_de_pdf::archivoParaCompartir("%PDF-1.7 uno", QStringLiteral("../../Informe Caso 1-2.pdf"),
                                                          QStringLiteral("Informe"), ancla)));
        QCoro::waitFor(Compartidor::actual().compartir(
            &ventana_, visor_de_pdf::archivoParaCompartir("%PDF-1.7 dos", std::nullopt,
                                                          QStringLiteral("Informe · Caso 1/2"), ancla)));
        QCOMPARE(doble.compartidos.size(), 2);
        for (const ArchivoParaCompartir &a : doble.compartidos) {
            QCOMPARE(a.nombre, QStringLiteral("Informe Caso 1-2.pdf"));
            QCOMPARE(a.asunto, QStringLiteral("Informe Caso 1-2"));
            QCOMPARE(a.ancla, ancla);
        }
        QCOMPARE(doble.compartidos.at(1).bytes, QByteArray("%PDF-1.7 dos"));
        Compartidor::poner(std::move(anterior));
    }

    // After a save, the sharer remembers the folder, so the next dialog opens there. Both paths go
    // through canonicalPath so that different spellings of the same folder still match.
    void guardaDondeElUsuarioElige()
    {
        QTemporaryDir carpeta;
        CompartidorPorArchivo compartidor;
        const auto archivo = visor_de_pdf::archivoParaCompartir("%PDF-1.7 contenido", std::nullopt,
                                                                QStringLiteral("Informe · Caso 1/2"), {});
        const QString ruta = carpeta.filePath(archivo.nombre);
        compartirGuardando(compartidor, archivo, ruta);
        QFile guardado(ruta);
        QVERIFY(guardado.open(QIODevice::ReadOnly));
        QCOMPARE(guardado.readAll(), archivo.bytes);

        // The next dialog opens where the last file went.
        auto tarea = compartidor.compartir(&ventana_, archivo);
        QFileDialog *dialogo = nullptr;
        QTRY_VERIFY((dialogo = dialogoAbierto()) != nullptr);
        QCOMPARE(QDir(dialogo->directory()).canonicalPath(), QDir(carpeta.path()).canonicalPath());
        dialogo->reject();
        // A rejected dialog ends the task without throwing, so it is awaited directly, without
        // atrapar.
        QCoro::waitFor(tarea);
    }

    // The first save only sets the folder the next dialog starts in. Removing that file makes the
    // final emptiness check show that the cancelled share wrote nothing.
    void cancelarNoGuardaNiFalla()
    {
        QTemporaryDir carpeta;
        CompartidorPorArchivo compartidor;
        const auto archivo = visor_de_pdf::archivoParaCompartir("%PDF", std::nullopt, "Norma", {});
        compartirGuardando(compartidor, archivo, carpeta.filePath(QStringLiteral("primero.pdf")));
        QVERIFY(QFile::remove(carpeta.filePath(QStringLiteral("primero.pdf"))));
        compartirGuardando(compartidor, archivo, {}); // opens in that folder, and is cancelled
        QVERIFY(QDir(carpeta.path()).isEmpty());
    }

    // Writing into a folder that does not exist fails. The share throws ErrorAlGuardar, which
    // compartirGuardando rethrows after the dialog has closed.
    void unaRutaImposibleFalla()
    {
        CompartidorPorArchivo compartidor;
        const auto archivo = visor_de_pdf::archivoParaCompartir("%PDF", std::nullopt, "Norma", {});
        QVERIFY_THROWS_EXCEPTION(ErrorAlGuardar,
            compartirGuardando(compartidor, archivo, QStringLiteral("/no-existe-esta-carpeta/Norma.pdf")));
    }
};

QTEST_MAIN(PruebaCompartir)
#include "prueba_compartir.moc"
