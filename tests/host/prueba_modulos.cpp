#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// App finds its modules beside itself in the build tree, as the program loads it,
// and gives no factory, only a log line, for a module that is missing or broken.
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
        // A copy of App alone in a folder, with a file that is no library in place
        // of one module and nothing in place of the other.
        QTemporaryDir carpeta;
        const QString copia = carpeta.filePath(QStringLiteral("libApp.so"));
        QVERIFY(QFile::copy(QDir(QStringLiteral(QUIRA_CARPETA_DEL_HOST)).filePath(QStringLiteral("libApp.so")), copia));
        QFile roto(carpeta.filePath(QStringLiteral("libQuiraDictado.so")));
        QVERIFY(roto.open(QIODevice::WriteOnly));
        roto.write("no es una biblioteca");
        roto.close();

        QLibrary app(copia);
        const PedirFabrica pedir = pedirFabricaDe(app);
        QVERIFY2(pedir, qPrintable(app.errorString()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo cargar el módulo QuiraDictado")));
        QVERIFY(!pedir("reconocedor", "QuiraDictado"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no se pudo cargar el módulo QuiraVisor")));
        QVERIFY(!pedir("paginas_del_pdf", "QuiraVisor"));
        // A failed load is not tried again.
        QVERIFY(!pedir("paginas_del_pdf", "QuiraVisor"));
    }
};

QTEST_MAIN(PruebaModulos)
#include "prueba_modulos.moc"
