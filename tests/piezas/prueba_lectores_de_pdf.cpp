#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "tests/piezas/visor_de_prueba.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>
#include <cerrno>

namespace {

using pdf_de_prueba::Apartado;

const QRegularExpression kSigueAqui(QStringLiteral("^La búsqueda sigue en este proceso"));

// Matches vary from page to page: none, one, several, one across a line break.
QByteArray variado()
{
    QList<Apartado> paginas;
    for (int i = 0; i < 24; ++i) {
        QStringList parrafos {QStringLiteral("Las partes comparecieron dentro del término previsto.")};
        for (int j = 0; j < i % 4; ++j)
            parrafos.append(QStringLiteral("El tribunal valoró la prueba conforme a la sana\ncrítica."));
        paginas.append(Apartado {QStringLiteral("Parte %1").arg(i + 1), parrafos});
    }
    return documentoDePrueba(paginas);
}

using Hallazgos = QList<std::tuple<int, int, int>>;
using namespace std::chrono_literals;

} // namespace

// Long searches split across reader processes: the same matches, in the same
// order, as the search in this process, whatever the processes do.
class PruebaLectoresDePdf : public QObject
{
    Q_OBJECT

    std::unique_ptr<VistaDePaginas> vista_;
    std::unique_ptr<BuscadorDeTexto> buscador_;
    QTemporaryDir carpeta_;

    void abrir(const QByteArray &pdf, const AjustesDeLectores &ajustes)
    {
        vista_ = std::make_unique<VistaDePaginas>();
        vista_->resize(700, 420);
        vista_->show();
        buscador_ = std::make_unique<BuscadorDeTexto>(*vista_);
        vista_->taller().encargar([ajustes](ObreroDePdf &o) { o.usarLectores(ajustes); });
        QSignalSpy lista(vista_.get(), &VistaDePaginas::documentoListo);
        vista_->abrir(pdf, QStringLiteral("doc#1"));
        QVERIFY(lista.size() == 1 || lista.wait());
    }
    Hallazgos buscar(const QString &consulta)
    {
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(consulta));
        QSignalSpy cambio(buscador_.get(), &BuscadorDeTexto::cambio);
        while (buscador_->buscando())
            cambio.wait();
        Hallazgos h;
        for (const Coincidencia &c : buscador_->coincidencias())
            h.append({c.indice, c.inicio, c.largo});
        return h;
    }
    // What the search in this process finds.
    Hallazgos aqui(const QByteArray &pdf, const QString &consulta)
    {
        abrir(pdf, {});
        return buscar(consulta);
    }
    // Readers whenever a search has pages left, after its first page.
    static AjustesDeLectores conPrograma(const QString &programa)
    {
        return {.programa = programa, .procesos = 3, .arranque = 0ms, .medir = 0ms, .nucleosLibres = 3};
    }
    // A program in place of the reader, from a shell script.
    QString guion(const QString &nombre, const QByteArray &cuerpo)
    {
        QFile f(carpeta_.filePath(nombre));
        if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + cuerpo) < 0)
            return {};
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return f.fileName();
    }

private slots:
    void cleanup()
    {
        buscador_.reset();
        vista_.reset();
    }

    void losMismosHallazgosEnOrden_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<QString>("consulta");
        QTest::newRow("varios por página") << variado() << QStringLiteral("tribunal");
        QTest::newRow("a través de un renglón") << variado() << QStringLiteral("sana crítica");
        QTest::newRow("en ninguna") << variado() << QStringLiteral("casación");
        QTest::newRow("uno por página") << documentoLargo(40) << QStringLiteral("juzgador");
    }
    void losMismosHallazgosEnOrden()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(QString, consulta);
        const Hallazgos esperados = aqui(pdf, consulta);
        QTest::failOnWarning(kSigueAqui); // the readers gave every page
        abrir(pdf, conPrograma(QStringLiteral(QUIRA_LECTOR_DE_PDF)));
        QCOMPARE(buscar(consulta), esperados);
        // The first match is the current one, as in this process.
        QCOMPARE(buscador_->actual(), esperados.isEmpty() ? std::nullopt : std::optional<qsizetype>(0));
    }

    // A reader that is missing, dies part way or writes garbage: one line in the
    // log, and the pages it did not give are read here.
    void sinLectorSigueAqui_data()
    {
        QTest::addColumn<QString>("programa");
        const QByteArray lector = QByteArrayLiteral("'" QUIRA_LECTOR_DE_PDF "'");
        QTest::newRow("falta") << carpeta_.filePath(QStringLiteral("no-existe"));
        QTest::newRow("muere a medias") << guion(QStringLiteral("muere"), lector + " \"$@\" | head -n 3\nkill -KILL $$\n");
        QTest::newRow("basura") << guion(QStringLiteral("basura"), lector + " \"$@\" | head -n 2\necho basura\n");
        QTest::newRow("se calla") << guion(QStringLiteral("calla"), "cat > /dev/null\n");
    }
    void sinLectorSigueAqui()
    {
        QFETCH(QString, programa);
        const QByteArray pdf = variado();
        const Hallazgos esperados = aqui(pdf, QStringLiteral("tribunal"));
        QTest::ignoreMessage(QtWarningMsg, kSigueAqui);
        QTest::failOnWarning(kSigueAqui); // only once
        abrir(pdf, conPrograma(programa));
        QCOMPARE(buscar(QStringLiteral("tribunal")), esperados);
    }

    // Readers only where they end the search sooner than the worker alone: enough
    // pages left at the worker's pace to pay for their start, and two free cores.
    void losLectoresSoloDondeAcabanAntes_data()
    {
        QTest::addColumn<double>("msPorPagina");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<double>("corriendo");
        QTest::addColumn<int>("libres"); // -1: told by the load
        QTest::addColumn<int>("esperados");
        QTest::newRow("largo, cuatro libres") << 10.0 << 990 << 1.0 << 4 << 4;
        QTest::newRow("largo, dos libres") << 10.0 << 990 << 1.0 << 2 << 2;
        QTest::newRow("largo, uno libre") << 10.0 << 990 << 1.0 << 1 << 0;
        QTest::newRow("largo, máquina llena") << 10.0 << 990 << 10000.0 << -1 << 0;
        QTest::newRow("ligero, pocas páginas") << 1.5 << 100 << 1.0 << 4 << 0;
        QTest::newRow("ligero, justo por debajo") << 1.0 << 200 << 1.0 << 4 << 0;  // 150 + 50 = 200
        QTest::newRow("ligero, justo por encima") << 1.0 << 201 << 1.0 << 4 << 4;
        QTest::newRow("menos páginas que procesos") << 500.0 << 3 << 1.0 << 4 << 3;
        QTest::newRow("ninguna página") << 10.0 << 0 << 1.0 << 4 << 0;
    }
    void losLectoresSoloDondeAcabanAntes()
    {
        QFETCH(double, msPorPagina);
        QFETCH(int, paginas);
        QFETCH(double, corriendo);
        QFETCH(int, libres);
        QFETCH(int, esperados);
        AjustesDeLectores a {.procesos = 4, .arranque = 150ms};
        if (libres >= 0)
            a.nucleosLibres = libres;
        QCOMPARE(a.cuantos(msPorPagina, paginas, corriendo), esperados);
    }

    // A search the readers would not end sooner never starts them.
    void sinLectoresDondeNoAcabanAntes()
    {
        const QString pids = carpeta_.filePath(QStringLiteral("pids-de-una-busqueda-corta"));
        const QString programa = guion(QStringLiteral("anota"), "echo $$ >> '" + pids.toUtf8() + "'\nexec sleep 1000\n");
        const QByteArray pdf = variado();
        const Hallazgos esperados = aqui(pdf, QStringLiteral("tribunal"));
        abrir(pdf, {.programa = programa, .procesos = 3, .arranque = 1h, .medir = 0ms, .nucleosLibres = 3});
        QCOMPARE(buscar(QStringLiteral("tribunal")), esperados);
        QVERIFY(!QFile::exists(pids));
    }

    // The reader checks its arguments as any other input: anything but plain
    // numbers, a step of one or more and known options is refused at once.
    void elLectorCompruebaSusArgumentos_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("lineas");
        const auto fila = [](const char *nombre, const char *argumentos, int codigo, int lineas) {
            QTest::newRow(nombre) << QString::fromLatin1(argumentos).split(u' ') << codigo << lineas;
        };
        fila("proceso 2 de 3", "1 3 0", 0, 8);
        fila("desde la página 20, de 2 en 2", "20 2 0", 0, 2);
        fila("un paso mayor que el documento", "1 999999999 0", 0, 1);
        fila("un paso que desborda", "1 2147483647 0", 2, 0);
        fila("con signo", "+1 3 0", 2, 0);
        fila("desde más allá del documento", "30 3 0", 0, 0);
        fila("opciones desconocidas", "0 1 1048576", 2, 0);
        QTest::newRow("con blancos") << QStringList {QStringLiteral(" 1"), QStringLiteral("3"), QStringLiteral("0")}
                                     << 2 << 0;
    }
    void elLectorCompruebaSusArgumentos()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(int, lineas);
        QProcess lector;
        lector.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lector.start(QStringLiteral(QUIRA_LECTOR_DE_PDF), argumentos);
        static const QByteArray pdf = variado();
        lector.write("8\ntribunal" + pdf);
        lector.closeWriteChannel();
        QVERIFY(lector.waitForFinished(60000));
        QCOMPARE(lector.exitStatus(), QProcess::NormalExit);
        QCOMPARE(lector.exitCode(), codigo);
        QCOMPARE(lector.readAllStandardOutput().count('\n'), lineas);
    }

    void otraBusquedaDejaSoloLaSuya()
    {
        const QByteArray pdf = documentoLargo(60);
        const Hallazgos esperados = aqui(pdf, QStringLiteral("alegatos"));
        QTest::failOnWarning(kSigueAqui);
        abrir(pdf, conPrograma(QStringLiteral(QUIRA_LECTOR_DE_PDF)));
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("juzgador")));
        QSignalSpy cambio(buscador_.get(), &BuscadorDeTexto::cambio);
        QVERIFY(cambio.wait()); // the first search's first batch: its readers are at work
        QVERIFY(buscador_->buscando());
        QCOMPARE(buscar(QStringLiteral("alegatos")), esperados);
    }

    // A new search, and closing the view, end the readers under way: none is left
    // behind, not even as a zombie.
    void losLectoresTerminanConLaBusqueda()
    {
        const QString pids = carpeta_.filePath(QStringLiteral("pids"));
        // Readers that tell who they are and never answer.
        const QString programa = guion(QStringLiteral("mudo"), "echo $$ >> '" + pids.toUtf8() + "'\nexec sleep 1000\n");
        const auto leidos = [&pids] {
            QFile f(pids);
            QList<int> v;
            if (f.open(QIODevice::ReadOnly))
                for (const QByteArray &l : f.readAll().split('\n'))
                    if (!l.isEmpty())
                        v.append(l.toInt());
            return v;
        };
        const auto vivo = [](int pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; };
        abrir(documentoLargo(10), conPrograma(programa));
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("juzgador")));
        QTRY_COMPARE_WITH_TIMEOUT(leidos().size(), 3, 60000);
        const QList<int> primeros = leidos();
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("alegatos")));
        QTRY_COMPARE_WITH_TIMEOUT(leidos().size(), 6, 60000);
        for (const int pid : primeros)
            QVERIFY2(!vivo(pid), qPrintable(QString::number(pid)));
        QVERIFY(buscador_->buscando());
        cleanup();
        for (const int pid : leidos())
            QVERIFY2(!vivo(pid), qPrintable(QString::number(pid)));
    }
};

QTEST_MAIN(PruebaLectoresDePdf)
#include "prueba_lectores_de_pdf.moc"
