#include "cargador_de_app.h"
#include "ventana_principal.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The host loads App from beside itself and refuses clearly when it cannot; an
// updater's flag ends the program before any UI.
class PruebaHost : public QObject
{
    Q_OBJECT

    // The socket of "one Quira per user" lives here, apart from a Quira in use.
    QTemporaryDir carpetaDeEjecucion_;

private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", carpetaDeEjecucion_.path().toUtf8()); }

    void cargaAppYLlenaLaVentana()
    {
        CargadorDeApp cargador(QStringLiteral(QUIRA_CARPETA_DEL_HOST));
        QVERIFY2(cargador.cargar(), qPrintable(cargador.error()));
        VentanaPrincipal ventana;
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Quira"));
        QCOMPARE(ventana.minimumSize(), QSize(390, 600));
        QCOMPARE(ventana.size(), QSize(1280, 832));
        // The dark theme forced on a light desktop: every page inside is on the dark
        // background, not on the light one the window guessed before the app came.
        qputenv("QUIRA_TEMA", "oscuro");
        QCOMPARE(cargador.iniciar(&ventana, {QStringLiteral("quira")}), CargadorDeApp::kSigue);
        qunsetenv("QUIRA_TEMA");
        QVERIFY(ventana.centralWidget());
        auto *pagina = new QWidget(ventana.centralWidget());
        pagina->setAutoFillBackground(true);
        pagina->resize(40, 40);
        QCOMPARE(pagina->grab().toImage().pixelColor(20, 20), QColor(0x16, 0x12, 0x2E));
    }

    void banderaDelActualizador()
    {
        CargadorDeApp cargador(QStringLiteral(QUIRA_CARPETA_DEL_HOST));
        QVERIFY2(cargador.cargar(), qPrintable(cargador.error()));
        const qsizetype antes = QApplication::topLevelWidgets().size();
        VentanaPrincipal ventana;
        QCOMPARE(cargador.iniciar(&ventana, {QStringLiteral("quira"), QStringLiteral("--quira-updated")}), 0);
        QVERIFY(!ventana.centralWidget());
        QCOMPARE(QApplication::topLevelWidgets().size(), antes + 1);

        // The program itself ends with status 0.
        QProcess programa;
        programa.start(QStringLiteral(QUIRA_PROGRAMA), {QStringLiteral("radar"), QStringLiteral("--quira-install")});
        QVERIFY(programa.waitForFinished(20000));
        QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
        QCOMPARE(programa.exitCode(), 0);
    }

    void sinAppDiceQuePasaYSaleMal()
    {
        CargadorDeApp cargador(QStringLiteral("/no/existe"));
        QVERIFY(!cargador.cargar());
        QVERIFY(cargador.error().contains(QStringLiteral("No se pudo cargar")));

        // The program itself, copied alone into an empty folder.
        QTemporaryDir carpeta;
        const QString copia = carpeta.filePath(QStringLiteral("quira"));
        QVERIFY(QFile::copy(QStringLiteral(QUIRA_PROGRAMA), copia));
        QProcess programa;
        programa.start(copia, {});
        QVERIFY(programa.waitForFinished(20000));
        QVERIFY(programa.exitCode() != 0);
        QVERIFY(programa.readAllStandardError().contains("No se pudo cargar la biblioteca"));
    }

    void appSinRutinaDeEntrada()
    {
        // A library that loads but is not App.
        QTemporaryDir carpeta;
        QVERIFY(QFile::link(QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1"),
                            carpeta.filePath(QStringLiteral("libApp.so"))));
        CargadorDeApp cargador(carpeta.path());
        QVERIFY(!cargador.cargar());
        QVERIFY2(cargador.error().contains(QStringLiteral("quira_entrada")), qPrintable(cargador.error()));
    }
};

QTEST_MAIN(PruebaHost)
#include "prueba_host.moc"
