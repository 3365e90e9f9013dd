// The stand-in program's command line: each fault option reaches its own route, and a
// route given two faults is refused rather than left with the last one.
#include "servicio/opciones_del_servicio.h"

#include <QTest>

#include <limits>

namespace {

// Parses the arguments as a real command line by prepending the program name as argv[0]. A parser
// error returns its text; otherwise `OpcionesDelServicio::leer` returns either the options or its
// own message.
std::variant<OpcionesDelServicio, QString> leer(const QStringList &argumentos)
{
    QCommandLineParser opciones;
    OpcionesDelServicio::declarar(opciones);
    if (!opciones.parse(QStringList {QStringLiteral("quira-servicio")} + argumentos))
        return opciones.errorText();
    return OpcionesDelServicio::leer(opciones);
}

} // namespace

class PruebaOpcionesDelServicio : public QObject
{
    Q_OBJECT

private slots:
    // `--fallar` appears on two routes and both are kept, giving four routes. `--veces 0` is
    // expected to become the largest int for each fault, and `--espera 20` to become 20000 ms.
    void cadaPercanceVaASuRuta()
    {
        const auto leidas = leer({"--fallar", "/a", "--cortar", "/b", "--retener", "/c", "--fallar", "/d", "--espera", "20",
                                  "--veces", "0", "--puerto", "9000", "--sostener"});
        const auto *o = std::get_if<OpcionesDelServicio>(&leidas);
        // On a parse failure the test fails and shows the error text.
        if (!o)
            QFAIL(qPrintable(std::get<QString>(leidas)));
        QCOMPARE(o->puerto, quint16(9000));
        QVERIFY(o->sostener);
        QHash<QString, Percance> porRuta;
        for (const OpcionesDelServicio::Programado &p : o->percances) {
            QCOMPARE(p.veces, std::numeric_limits<int>::max());
            porRuta.insert(p.ruta, p.percance);
        }
        QCOMPARE(porRuta.size(), 4);
        QCOMPARE(porRuta.value("/a").estado, 500);
        QCOMPARE(porRuta.value("/d").estado, 500);
        QCOMPARE(porRuta.value("/b").faltan, 8);
        QCOMPARE(porRuta.value("/c").retrasoMs, 20000);
    }

    // A route given two faults is refused, even when the same option repeats, and the message
    // names the options in its own order rather than the order given. A non-numeric or negative
    // count gets one shared message.
    void loQueNoSeToma_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("dice");
        QTest::newRow("fallar y cortar") << QStringList {"--cortar", "/x", "--fallar", "/x"}
                                         << "--fallar y --cortar caen sobre la misma ruta /x";
        QTest::newRow("retener y colgar") << QStringList {"--retener", "/api/{}", "--veces", "2", "--colgar", "/api/{}"}
                                          << "--colgar y --retener caen sobre la misma ruta /api/{}";
        QTest::newRow("el mismo dos veces") << QStringList {"--romper", "/x", "--romper", "/x"}
                                            << "--romper y --romper caen sobre la misma ruta /x";
        QTest::newRow("espera sin número") << QStringList {"--espera", "mucho"} << "--espera y --veces llevan un número";
        QTest::newRow("veces negativas") << QStringList {"--veces", "-1"} << "--espera y --veces llevan un número";
    }
    void loQueNoSeToma()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, dice);
        const auto leidas = leer(argumentos);
        const QString *error = std::get_if<QString>(&leidas);
        QVERIFY(error);
        // Only the start of the message is compared, so it may carry further text.
        QVERIFY2(error->startsWith(dice), qPrintable(*error));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(PruebaOpcionesDelServicio)
#include "prueba_opciones_del_servicio.moc"
