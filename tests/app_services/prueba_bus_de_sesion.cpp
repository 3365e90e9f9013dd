#include "app_services/security/almacen_del_llavero.h"
#include "app_services/utilities/bus_de_sesion.h"
#include "tests/comun/esperar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Whether the session bus can be reached, from the environment alone: where it
// cannot, nothing forks to look for one, and the keyring fails at once.
class PruebaBusDeSesion : public QObject
{
    Q_OBJECT

    QTemporaryDir carpeta_;   // a runtime folder with the bus socket's name in it
    QTemporaryDir lanzador_;  // a folder with an executable dbus-launch
    QTemporaryDir vacia_;

    static QProcessEnvironment entorno(std::initializer_list<std::pair<const char *, QString>> variables)
    {
        QProcessEnvironment e;
        for (const auto &[nombre, valor] : variables)
            e.insert(QString::fromLatin1(nombre), valor);
        return e;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(carpeta_.isValid() && lanzador_.isValid() && vacia_.isValid());
        QFile bus(carpeta_.filePath(QStringLiteral("bus")));
        QVERIFY(bus.open(QIODevice::WriteOnly));
        QFile programa(lanzador_.filePath(QStringLiteral("dbus-launch")));
        QVERIFY(programa.open(QIODevice::WriteOnly));
        QVERIFY(programa.setPermissions(programa.permissions() | QFileDevice::ExeOwner));
    }

    void alcanzable_data()
    {
        QTest::addColumn<QProcessEnvironment>("entorno");
        QTest::addColumn<bool>("alcanzable");
        QTest::newRow("con su dirección") << entorno({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/x"}}) << true;
        QTest::newRow("su socket en la carpeta del usuario")
            << entorno({{"XDG_RUNTIME_DIR", carpeta_.path()}, {"PATH", vacia_.path()}}) << true;
        QTest::newRow("carpeta del usuario sin socket")
            << entorno({{"XDG_RUNTIME_DIR", vacia_.path()}, {"PATH", vacia_.path()}}) << false;
        QTest::newRow("pantalla y dbus-launch") << entorno({{"DISPLAY", ":9"}, {"PATH", lanzador_.path()}}) << true;
        QTest::newRow("dbus-launch sin pantalla") << entorno({{"PATH", lanzador_.path()}}) << false;
        QTest::newRow("pantalla sin dbus-launch") << entorno({{"DISPLAY", ":9"}, {"PATH", vacia_.path()}}) << false;
        QTest::newRow("nada") << QProcessEnvironment() << false;
    }
    void alcanzable()
    {
        QFETCH(QProcessEnvironment, entorno);
        QFETCH(bool, alcanzable);
        if (!alcanzable && entorno.contains(QStringLiteral("DISPLAY")) && QFile::exists(QStringLiteral("/usr/bin/dbus-launch")))
            QSKIP("dbus-launch está en /usr/bin de esta máquina");
        QCOMPARE(bus_de_sesion::alcanzable(entorno), alcanzable);
    }

    // Without any session bus the keyring is not asked at all: reading fails at
    // once, with the same clear line as a bus without a keyring.
    void llaveroSinBus()
    {
        for (const char *variable : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "DISPLAY"})
            qunsetenv(variable);
        QVERIFY(!bus_de_sesion::conexion().isConnected());
        QVERIFY(!AlmacenDelLlavero::hayLlavero());
        AlmacenDelLlavero llavero;
        auto lectura = llavero.leer(QStringLiteral("User"));
        QVERIFY(lectura.isReady());
        try {
            esperar(std::move(lectura));
            QFAIL("debía fallar");
        } catch (const ErrorDelAlmacen &e) {
            QCOMPARE(e.texto(), QStringLiteral("no Secret Service on this desktop"));
        }
        esperar(llavero.borrar(QStringLiteral("User")));
    }
};

QTEST_GUILESS_MAIN(PruebaBusDeSesion)
#include "prueba_bus_de_sesion.moc"
