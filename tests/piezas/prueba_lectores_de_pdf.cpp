#include "app_quira/piezas/visor_de_pdf/buscador_de_texto.h"
#include "app_quira/piezas/visor_de_pdf/visor_de_pdf.h"
#include "tests/piezas/visor_de_prueba.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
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

// Holds the view's worker when a search sends its first matches (its readers are
// started by then) until let go, once each time it is armed: what the test does
// meanwhile finds that search under way.
class Retencion
{
public:
    ~Retencion()
    {
        for (const QMetaObject::Connection &c : std::as_const(conexiones_))
            QObject::disconnect(c);
    }
    void enganchar(VistaDePaginas &vista)
    {
        conexiones_ << QObject::connect(
            vista.taller().obrero(), &ObreroDePdf::encontradas, vista.taller().obrero(),
            [this] {
                if (armada_.exchange(false)) {
                    llegada_.release();
                    suelta_.acquire();
                }
            },
            Qt::DirectConnection);
    }
    void armar() { armada_ = true; }
    bool esperar() { return llegada_.tryAcquire(1, 60000); }
    void soltar() { suelta_.release(); }

private:
    QList<QMetaObject::Connection> conexiones_;
    std::atomic_bool armada_ {false};
    QSemaphore llegada_;
    QSemaphore suelta_;
};

// The processes whose ids a reader script wrote to `archivo`, one a line.
QList<int> pidsEn(const QString &archivo)
{
    QFile f(archivo);
    QList<int> v;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &l : f.readAll().split('\n'))
            if (!l.isEmpty())
                v.append(l.toInt());
    return v;
}

bool vivo(int pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Ended, though perhaps not yet waited for by its parent.
bool acabado(int pid)
{
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    return !estado.open(QIODevice::ReadOnly) || estado.readAll().contains(") Z ");
}

// Writes deflate's bits as they go out: fields from their lowest bit, Huffman codes
// from their highest.
class Bits
{
public:
    void campo(quint32 valor, int n)
    {
        for (int i = 0; i < n; ++i)
            poner((valor >> i) & 1);
    }
    void codigo(quint32 valor, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            poner((valor >> i) & 1);
    }
    // Every bit put so far, the last byte filled with zeros.
    const QByteArray &bytes() const { return bytes_; }
    bool entero() const { return usados_ == 0; }

private:
    void poner(quint32 bit)
    {
        if (usados_ == 0)
            bytes_.append('\0');
        bytes_.back() = char(bytes_.back() | (bit << usados_));
        usados_ = (usados_ + 1) % 8;
    }
    QByteArray bytes_;
    int usados_ = 0;
};

// At least `minimo` zero bytes compressed as zlib does, at about 160 to one, made at
// once: a first block writes a zero and the rest are one block repeated as it is,
// 16,006 copies of 258 bytes from one byte back, which end on a whole byte.
QByteArray cerosComprimidos(qint64 minimo)
{
    constexpr int kCopias = 16006;
    constexpr qint64 kPorBloque = qint64(kCopias) * 258;
    const auto bloque = [](bool conCero) {
        Bits b;
        b.campo(0, 1); // not the last block
        b.campo(1, 2); // of fixed codes
        if (conCero)
            b.codigo(0x30, 8); // the byte 0
        for (int i = 0; i < kCopias; ++i) {
            b.codigo(0xC5, 8); // 258 bytes…
            b.codigo(0, 5);    // …from one back
        }
        b.codigo(0, 7); // end of block
        Q_ASSERT(b.entero());
        return b.bytes();
    };
    const qint64 bloques = (minimo + kPorBloque - 1) / kPorBloque;
    Bits fin;
    fin.campo(1, 1); // the last block, of fixed codes, empty
    fin.campo(1, 2);
    fin.codigo(0, 7);
    const qint64 ceros = 1 + bloques * kPorBloque;
    const quint32 adler = quint32(ceros % 65521) << 16 | 1;
    QByteArray z = QByteArray("\x78\x01") + bloque(true) + bloque(false).repeated(bloques - 1) + fin.bytes();
    for (int corrimiento : {24, 16, 8, 0})
        z.append(char(adler >> corrimiento));
    return z;
}

// One page whose content inflates to a gigabyte of zeros, from a few megabytes.
QByteArray paginaDeUnGiga()
{
    const QByteArray contenido = cerosComprimidos(qint64(1) << 30);
    return pdfDeObjetos({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>",
                         "<< /Length " + QByteArray::number(contenido.size()) + " /Filter /FlateDecode >>\nstream\n"
                             + contenido + "\nendstream"});
}

// Counts the log lines saying that a search goes on in this process, from any
// thread, in place of printing them.
std::atomic_int vecesQueSigueAqui = 0;
QtMessageHandler manejadorAnterior = nullptr;
void contarSigueAqui(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (tipo == QtWarningMsg && kSigueAqui.match(texto).hasMatch())
        ++vecesQueSigueAqui;
    else
        manejadorAnterior(tipo, contexto, texto);
}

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
        return alAcabar();
    }
    // What the search under way finds, once it ends.
    Hallazgos alAcabar()
    {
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
        return {.programa = programa, .procesos = 3, .arranque = 0ms, .medir = 0ms, .nucleos = 5};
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

    // A reader that is missing, ends part way, writes garbage or never answers:
    // the pages it did not give are read here, and the log says so once, if the
    // failure shows before this thread has read them all anyway (a missing one
    // shows at once).
    void sinLectorSigueAqui_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<bool>("avisoSeguro");
        const QByteArray lector = QByteArrayLiteral("'" QUIRA_LECTOR_DE_PDF "'");
        QTest::newRow("falta") << carpeta_.filePath(QStringLiteral("no-existe")) << true;
        QTest::newRow("acaba a medias") << guion(QStringLiteral("acaba"), lector + " \"$@\" | head -n 3\nexit 1\n") << false;
        QTest::newRow("basura") << guion(QStringLiteral("basura"), lector + " \"$@\" | head -n 2\necho basura\n") << false;
        QTest::newRow("se calla") << guion(QStringLiteral("calla"), "cat > /dev/null\n") << false;
        QTest::newRow("nunca contesta") << guion(QStringLiteral("nunca"), "exec sleep 1000\n") << false;
    }
    void sinLectorSigueAqui()
    {
        QFETCH(QString, programa);
        QFETCH(bool, avisoSeguro);
        const QByteArray pdf = variado();
        const Hallazgos esperados = aqui(pdf, QStringLiteral("tribunal"));
        vecesQueSigueAqui = 0;
        manejadorAnterior = qInstallMessageHandler(contarSigueAqui);
        abrir(pdf, conPrograma(programa));
        const Hallazgos hallados = buscar(QStringLiteral("tribunal"));
        cleanup();
        qInstallMessageHandler(manejadorAnterior);
        QCOMPARE(hallados, esperados);
        QCOMPARE_LE(vecesQueSigueAqui.load(), 1);
        if (avisoSeguro)
            QCOMPARE(vecesQueSigueAqui.load(), 1);
    }

    // Readers only where they end the search sooner than the worker alone, which
    // reads beside them: enough pages left at the worker's pace to outlast a start,
    // slowed as much as the worker or as the machine's queue for a core on a busy
    // machine, and a core for each besides those of the UI thread and the worker.
    void losLectoresSoloDondeAcabanAntes_data()
    {
        QTest::addColumn<double>("msPorPagina");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<double>("lentitud");
        QTest::addColumn<int>("nucleos");
        QTest::addColumn<double>("carga");
        QTest::addColumn<int>("esperados");
        QTest::newRow("largo, ocho núcleos") << 10.0 << 990 << 1.0 << 8 << 1.0 << 4;
        QTest::newRow("largo, cuatro núcleos") << 10.0 << 990 << 1.0 << 4 << 1.0 << 2;
        QTest::newRow("largo, tres núcleos") << 10.0 << 990 << 1.0 << 3 << 1.0 << 1;
        QTest::newRow("largo, dos núcleos") << 10.0 << 990 << 1.0 << 2 << 1.0 << 0;
        QTest::newRow("ligero, justo por debajo") << 1.0 << 150 << 1.0 << 8 << 1.0 << 0; // 150 ms: one start
        QTest::newRow("ligero, justo por encima") << 1.0 << 151 << 1.0 << 8 << 1.0 << 4;
        QTest::newRow("máquina ocupada, justo por debajo") << 1.0 << 450 << 3.0 << 8 << 1.0 << 0;
        QTest::newRow("máquina ocupada, por encima") << 1.0 << 451 << 3.0 << 8 << 1.0 << 4;
        // The worker, just woken, keeps its pace while a new process waits its turn:
        // three tasks a core make a start three times as long.
        QTest::newRow("cola de la máquina, justo por debajo") << 1.0 << 450 << 1.0 << 8 << 24.0 << 0;
        QTest::newRow("cola de la máquina, por encima") << 1.0 << 451 << 1.0 << 8 << 24.0 << 4;
        QTest::newRow("cola corta") << 1.0 << 151 << 1.0 << 8 << 6.0 << 4;
        QTest::newRow("reloj por debajo del procesador") << 1.0 << 151 << 0.5 << 8 << 1.0 << 4;
        QTest::newRow("menos páginas que procesos") << 500.0 << 3 << 1.0 << 8 << 1.0 << 3;
        QTest::newRow("ninguna página") << 10.0 << 0 << 1.0 << 8 << 1.0 << 0;
    }
    void losLectoresSoloDondeAcabanAntes()
    {
        QFETCH(double, msPorPagina);
        QFETCH(int, paginas);
        QFETCH(double, lentitud);
        QFETCH(int, nucleos);
        QFETCH(double, carga);
        QFETCH(int, esperados);
        const AjustesDeLectores a {.procesos = 4, .arranque = 150ms, .nucleos = nucleos, .carga = carga};
        QCOMPARE(a.cuantos(msPorPagina, paginas, lentitud), esperados);
    }

    // A search the readers would not end sooner never starts them.
    void sinLectoresDondeNoAcabanAntes()
    {
        const QString pids = carpeta_.filePath(QStringLiteral("pids-de-una-busqueda-corta"));
        const QString programa = guion(QStringLiteral("anota"), "echo $$ >> '" + pids.toUtf8() + "'\nexec sleep 1000\n");
        const QByteArray pdf = variado();
        const Hallazgos esperados = aqui(pdf, QStringLiteral("tribunal"));
        abrir(pdf, {.programa = programa, .procesos = 3, .arranque = 1h, .medir = 0ms, .nucleos = 5});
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

    // A page that inflates to a gigabyte ends the reader by a signal, with no more
    // memory taken than a reader is given, rather than after a minute and a gigabyte.
    void elLectorNoPasaDeSuMemoria()
    {
        QProcess lector;
        lector.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lector.start(QStringLiteral(QUIRA_LECTOR_DE_PDF), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
        lector.write("8\ntribunal" + paginaDeUnGiga());
        lector.closeWriteChannel();
        QVERIFY(lector.waitForFinished(120000));
        QCOMPARE(lector.exitStatus(), QProcess::CrashExit);
        QCOMPARE(lector.readAllStandardOutput(), QByteArray());
    }

    // A reader that ends by a signal could not read the document: a page took more
    // memory than it is given, or crashed PDFium, and would do as much here. The
    // search ends saying so, with the matches of the pages read before, and reads no
    // more of the document, then or in the next search; the pages stay on screen.
    void unLectorQueRevientaDejaElDocumentoSinLeer()
    {
        // Readers that give a page and die, all while the search is held: they read the
        // document from a file, since the search hands it over only as it goes on.
        const QByteArray pdf = variado();
        QFile entrada(carpeta_.filePath(QStringLiteral("entrada-de-los-que-revientan")));
        QVERIFY(entrada.open(QIODevice::WriteOnly) && entrada.write("8\ntribunal" + pdf) > 0);
        entrada.close();
        const QString pids = carpeta_.filePath(QStringLiteral("pids-de-los-que-revientan"));
        const QString programa = guion(QStringLiteral("revienta"),
                                       "echo $$ >> '" + pids.toUtf8() + "'\n'" QUIRA_LECTOR_DE_PDF "' \"$@\" < '"
                                           + entrada.fileName().toUtf8() + "' | head -n 1\nkill -ABRT $$\n");
        const Hallazgos todos = aqui(pdf, QStringLiteral("tribunal"));
        QTest::failOnWarning(kSigueAqui);
        abrir(pdf, conPrograma(programa));
        // Held until its three readers have ended, so that it cannot read on alone.
        Retencion retencion;
        retencion.enganchar(*vista_);
        retencion.armar();
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("tribunal")));
        {
            const auto suelta = qScopeGuard([&retencion] { retencion.soltar(); });
            QVERIFY(retencion.esperar());
            QTRY_COMPARE_WITH_TIMEOUT(pidsEn(pids).size(), 3, 60000);
            const auto acabados = [&pids] {
                const QList<int> v = pidsEn(pids);
                return std::all_of(v.begin(), v.end(), acabado);
            };
            QTRY_VERIFY_WITH_TIMEOUT(acabados(), 60000);
        }
        const Hallazgos hallados = alAcabar();
        QVERIFY(buscador_->sinLeer());
        QVERIFY(hallados.size() < todos.size());
        QCOMPARE(hallados, todos.first(hallados.size()));
        QVERIFY(vista_->listo());

        // The next search finds what was read, starts no reader and says the same.
        const Hallazgos otra = buscar(QStringLiteral("sana crítica"));
        QVERIFY(buscador_->sinLeer());
        QCOMPARE(pidsEn(pids).size(), 3);
        QVERIFY(otra.size() < aqui(pdf, QStringLiteral("sana crítica")).size());
    }

    void otraBusquedaDejaSoloLaSuya()
    {
        const QByteArray pdf = documentoLargo(60);
        const Hallazgos esperados = aqui(pdf, QStringLiteral("alegatos"));
        QTest::failOnWarning(kSigueAqui);
        abrir(pdf, conPrograma(QStringLiteral(QUIRA_LECTOR_DE_PDF)));
        Retencion retencion;
        retencion.enganchar(*vista_);
        retencion.armar();
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("juzgador")));
        QVERIFY(retencion.esperar()); // the first search's first batch: its readers are at work
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("alegatos")));
        retencion.soltar();
        QCOMPARE(alAcabar(), esperados);
    }

    // A new search, the end of a search and closing the view end the readers
    // under way: none is left behind, not even as a zombie.
    void losLectoresTerminanConLaBusqueda()
    {
        // Readers that tell who they are and never answer, each kind to a file of its own.
        const auto mudo = [this](const QString &nombre) {
            const QString pids = carpeta_.filePath(nombre + QStringLiteral(".pids"));
            return std::pair(guion(nombre, "echo $$ >> '" + pids.toUtf8() + "'\nexec sleep 1000\n"), pids);
        };
        const auto [primero, pidsDelPrimero] = mudo(QStringLiteral("mudo"));
        const auto [segundo, pidsDelSegundo] = mudo(QStringLiteral("otro-mudo"));
        const QByteArray pdf = documentoLargo(10);
        const Hallazgos esperados = aqui(pdf, QStringLiteral("alegatos"));

        // A fresh view whose search is held with its three readers at work.
        Retencion retencion;
        const auto retenida = [&](const QString &programa, const QString &pids) {
            abrir(pdf, conPrograma(programa));
            retencion.enganchar(*vista_);
            retencion.armar();
            buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("juzgador")));
            QVERIFY(retencion.esperar());
            QTRY_COMPARE_WITH_TIMEOUT(pidsEn(pids).size(), 3, 60000);
        };
        retenida(primero, pidsDelPrimero);
        if (QTest::currentTestFailed()) {
            retencion.soltar(); // the view can close
            return;
        }
        // A new search while the first one's readers are at work; it ends without them.
        buscador_->buscar(visor_de_pdf::patronDeBusqueda(QStringLiteral("alegatos")));
        retencion.soltar();
        QCOMPARE(alAcabar(), esperados);
        for (const int pid : pidsEn(pidsDelPrimero))
            QVERIFY2(!vivo(pid), qPrintable(QString::number(pid)));

        // The view closed while a search's readers are at work.
        retenida(segundo, pidsDelSegundo);
        if (QTest::currentTestFailed()) {
            retencion.soltar(); // the view can close
            return;
        }
        QVERIFY(buscador_->buscando());
        retencion.soltar();
        cleanup();
        for (const int pid : pidsEn(pidsDelSegundo))
            QVERIFY2(!vivo(pid), qPrintable(QString::number(pid)));
    }
};

QTEST_MAIN(PruebaLectoresDePdf)
#include "prueba_lectores_de_pdf.moc"
