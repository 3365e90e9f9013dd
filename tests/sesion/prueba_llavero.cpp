#include "app_quira/sesion/sesion.h"
#include "app_services/security/almacen_del_llavero.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/bus_privado.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"

#include <QTest>

#include <memory>

using namespace cuentas_de_prueba;

// The desktop's keyring where there is none: a session bus on which no Secret
// Service runs, nor can be started.
class PruebaLlavero : public QObject
{
    Q_OBJECT

    std::unique_ptr<BusPrivado> bus_;

private slots:
    void initTestCase()
    {
        bus_ = std::make_unique<BusPrivado>(BusPrivado::Servicios::ninguno);
        QVERIFY(bus_->listo());
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->direccion().toUtf8());
    }

    // Nothing was stored, so there is nothing to delete; reading and writing fail
    // with one clear line, not qtkeychain's "Unknown error".
    void sinLlavero()
    {
        QVERIFY(!AlmacenDelLlavero::hayLlavero());
        AlmacenDelLlavero llavero;
        esperar(llavero.borrar(QStringLiteral("User")));
        for (int i = 0; i < 2; ++i) {
            try {
                if (i == 0)
                    esperar(llavero.leer(QStringLiteral("User")));
                else
                    esperar(llavero.escribir(QStringLiteral("User"), QStringLiteral("x")));
                QFAIL("debía fallar");
            } catch (const ErrorDelAlmacen &e) {
                QCOMPARE(e.texto(), QStringLiteral("no Secret Service on this desktop"));
            }
        }
    }

    // Signed in for the run, the user can sign out: "Cerrar sesión" confirmed clears
    // the session.
    void entrarYSalirSinLlavero()
    {
        Entorno entorno;
        Sesion sesion(CredentialsService(std::make_shared<AlmacenDelLlavero>()));
        QTest::ignoreMessage(QtDebugMsg, "[app] PlatformException: no Secret Service on this desktop");
        QVERIFY(!esperar(sesion.arrancar()));
        QTest::ignoreMessage(QtDebugMsg, "[app] PlatformException: no Secret Service on this desktop");
        QCOMPARE(esperar(sesion.entrar(kUsuaria, kClaveDeUsuaria, std::nullopt)), std::nullopt);
        QVERIFY(!Session::current().authToken.isEmpty());
        esperar(sesion.salir());
        QVERIFY(Session::current().authToken.isEmpty());
    }
};

QTEST_GUILESS_MAIN(PruebaLlavero)
#include "prueba_llavero.moc"
