#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

// An installed Quira, as a desktop would find it: `cmake --install` into a folder of
// its own, the entry and icon where the desktop looks, and a program in bin/ that
// starts and hands a link to the Quira already running.
class PruebaInstalacion : public QObject
{
    Q_OBJECT

    QTemporaryDir prefijo_;
    QTemporaryDir casa_;  // runtime, settings and session bus of the started Quira

    QProcessEnvironment entorno() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), casa_.path());
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), casa_.path());
        // No keyring of the user's, and no service: the welcome screen follows.
        e.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + casa_.filePath("sin-bus"));
        e.insert(QStringLiteral("QUIRA_DIRECTORIO"), QStringLiteral("http://127.0.0.1:9"));
        return e;
    }

    QString instalado(const QString &ruta) const { return QDir(prefijo_.path()).filePath(ruta); }

private slots:
    void initTestCase()
    {
        QProcess cmake;
        cmake.start(QStringLiteral(QUIRA_CMAKE),
                    {QStringLiteral("--install"), QStringLiteral(QUIRA_CONSTRUCCION), QStringLiteral("--prefix"),
                     prefijo_.path()});
        QVERIFY(cmake.waitForFinished(120000));
        QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());
    }

    void laEntradaYElIcono()
    {
        const QString entrada = instalado(QStringLiteral("share/applications/quira.desktop"));
        QProcess validar;
        validar.start(QStringLiteral("desktop-file-validate"), {entrada});
        QVERIFY2(validar.waitForStarted(), "desktop-file-validate falta: scripts/instalar.sh lo instala");
        QVERIFY(validar.waitForFinished(30000));
        const QByteArray dicho = validar.readAllStandardOutput() + validar.readAllStandardError();
        QVERIFY2(validar.exitCode() == 0 && dicho.isEmpty(), dicho.constData());

        QFile texto(entrada);
        QVERIFY(texto.open(QIODevice::ReadOnly));
        const QByteArray contenido = texto.readAll();
        for (const char *linea : {"Exec=quira %u\n", "Icon=quira\n", "MimeType=x-scheme-handler/quira;\n"})
            QVERIFY2(contenido.contains(linea), linea);

        QVERIFY(QSvgRenderer(instalado(QStringLiteral("share/icons/hicolor/scalable/apps/quira.svg"))).isValid());
    }

    void arrancaDesdeBinYRecibeEnlaces()
    {
        const QFileInfo enlace(instalado(QStringLiteral("bin/quira")));
        QVERIFY(enlace.isSymLink());
        const QDir carpeta = QFileInfo(enlace.symLinkTarget()).dir();
        // App and its modules beside the program.
        for (const char *biblioteca : {"libApp.so", "libQuiraDictado.so", "libQuiraVisor.so"})
            QVERIFY2(QFileInfo::exists(carpeta.filePath(QLatin1String(biblioteca))), biblioteca);
        // The PDF viewer's reader of long searches lies beside the viewer, where it looks for it.
        QVERIFY(QFileInfo(carpeta.filePath(QStringLiteral("quira-lector-de-pdf"))).isExecutable());

        QProcess primera;
        primera.setProcessEnvironment(entorno());
        primera.start(enlace.filePath(), {});
        // It listens for later starts once App is loaded and its window filled.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(casa_.filePath(QStringLiteral("quira.enlaces"))), 60000);
        QCOMPARE(primera.state(), QProcess::Running);

        // What the desktop runs for "xdg-open quira:///radar": it hands the link over and ends.
        QProcess segunda;
        segunda.setProcessEnvironment(entorno());
        segunda.start(enlace.filePath(), {QStringLiteral("quira:///radar")});
        QVERIFY(segunda.waitForFinished(60000));
        QCOMPARE(segunda.exitCode(), 0);
        QCOMPARE(primera.state(), QProcess::Running);

        primera.kill();
        QVERIFY(primera.waitForFinished(30000));
    }
};

QTEST_MAIN(PruebaInstalacion)
#include "prueba_instalacion.moc"
