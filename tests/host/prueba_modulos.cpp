#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

// App finds its modules beside itself in the build tree, as the program loads it,
// and gives no factory, only a log line, for a module that is missing or broken
// (what the app then does without one: tests/main/prueba_sin_modulos).
class PruebaModulos : public QObject
{
    Q_OBJECT

    using Fabrica = QObject *(*)(QObject *);
    using PedirFabrica = Fabrica (*)(const char *, const char *);

    static PedirFabrica pedirFabricaDe(QLibrary &app)
    {
        if (!app.load())
            return nullptr;
        return reinterpret_cast<PedirFabrica>(app.resolve("quira_fabrica_de_modulo"));
    }

private slots:
    void cargaLosModulosDeSuCarpeta_data()
    {
        QTest::addColumn<QByteArray>("nombre");
        QTest::addColumn<QByteArray>("biblioteca");
        QTest::addColumn<QByteArray>("clase");
        QTest::newRow("dictado") << QByteArray("reconocedor") << QByteArray("QuiraDictado") << QByteArray("Reconocedor");
        QTest::newRow("visor") << QByteArray("paginas_del_pdf") << QByteArray("QuiraVisor")
                               << QByteArray("PaginasDelPdf");
    }
    void cargaLosModulosDeSuCarpeta()
    {
        QFETCH(QByteArray, nombre);
        QFETCH(QByteArray, biblioteca);
        QFETCH(QByteArray, clase);
        QLibrary app(QDir(QStringLiteral(QUIRA_CARPETA_DEL_HOST)).filePath(QStringLiteral("App")));
        const PedirFabrica pedir = pedirFabricaDe(app);
        QVERIFY2(pedir, qPrintable(app.errorString()));
        const Fabrica fabrica = pedir(nombre.constData(), biblioteca.constData());
        QVERIFY(fabrica);
        const std::unique_ptr<QObject> hecho(fabrica(nullptr));
        QVERIFY(hecho);
        QVERIFY(hecho->inherits(clase.constData()));
        // A name the module does not register.
        QVERIFY(!pedir("otra", biblioteca.constData()));
    }

    void sinModuloORotoNoHayFabrica()
    {
        QLibrary app(QDir(QStringLiteral(QUIRA_CARPETA_DEL_HOST)).filePath(QStringLiteral("App")));
        const PedirFabrica pedir = pedirFabricaDe(app);
        QVERIFY2(pedir, qPrintable(app.errorString()));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo cargar el módulo QuiraNinguno")));
        QVERIFY(!pedir("de_ninguno", "QuiraNinguno"));
        // A failed load is not tried again.
        QVERIFY(!pedir("de_ninguno", "QuiraNinguno"));

        // A file beside App that is no library, gone after the test.
        QTemporaryFile roto(QDir(QStringLiteral(QUIRA_CARPETA_DEL_HOST)).filePath(QStringLiteral("libQuiraRotoXXXXXX.so")));
        QVERIFY(roto.open());
        roto.write("no es una biblioteca");
        roto.flush();
        const QByteArray modulo = QFileInfo(roto.fileName()).completeBaseName().mid(3).toUtf8(); // without "lib"
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo cargar el módulo ") + QString::fromUtf8(modulo)));
        QVERIFY(!pedir("del_roto", modulo.constData()));
    }
};

QTEST_MAIN(PruebaModulos)
#include "prueba_modulos.moc"
