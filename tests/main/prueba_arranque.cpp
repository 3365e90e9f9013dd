/*
 * Tests of what happens at app start. They cover how radar links are read from addresses and how
 * the link is picked from the command-line arguments and held as pending. They also cover which
 * updater flags stop the start, and how a later start hands its link to the first one through a
 * local socket that caps and times out silent connections. Data-driven slots pair a `_data` table
 * with a body that QFETCHes each row. The socket tests use a fresh temporary directory for the
 * socket name and change the global timeouts.
 */
#include "app_quira/main/actualizador.h"
#include "app_quira/notificadores/enlaces.h"
#include "app_quira/main/puerta_de_enlaces.h"
#include "app_services/common/fallas.h"
#include "app_services/utilities/plazos.h"
#include "tests/comun/esperar.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

// Needed so `std::optional<EnlaceDelRadar>` can be a QTest column and pass through QFETCH.
Q_DECLARE_METATYPE(std::optional<EnlaceDelRadar>)

// The start: the updater's flags, the radar links among the arguments and from a
// later start.
class PruebaArranque : public QObject
{
    Q_OBJECT

private slots:
    void enlaceDelRadar_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<std::optional<EnlaceDelRadar>>("enlace");
        // `ninguno` means the address is no radar link at all; `simple` is a plain radar link with
        // neither notices nor a case.
        const std::optional<EnlaceDelRadar> ninguno;
        const std::optional<EnlaceDelRadar> simple = EnlaceDelRadar{};
        const std::optional<EnlaceDelRadar> avisos = EnlaceDelRadar{.avisos = true};
        const std::optional<EnlaceDelRadar> causa = EnlaceDelRadar{.causa = QStringLiteral("17230-2023-01234")};
        QTest::newRow("radar") << "radar" << simple;
        QTest::newRow("barra final") << "/radar/" << simple;
        QTest::newRow("barras dobles") << "/radar//" << simple;
        QTest::newRow("avisos con barras dobles") << "radar//avisos" << avisos;
        QTest::newRow("avisos") << "/radar/avisos" << avisos;
        QTest::newRow("avisos en una dirección") << "quira:///radar/avisos?x=1#y" << avisos;
        QTest::newRow("dirección web") << "https://quira.ec/radar/causa/17230-2023-01234" << causa;
        QTest::newRow("causa") << "radar/causa/17230-2023-01234" << causa;
        // Without dashes the fourteen digits are kept as given, not reformatted.
        QTest::newRow("causa sin guiones") << "radar/causa/17230202301234"
                                           << std::optional<EnlaceDelRadar>(EnlaceDelRadar{.causa = QStringLiteral("17230202301234")});
        // An id that is not a case number opens no court file: it never reaches an address.
        QTest::newRow("causa con barra cifrada") << "radar/causa/a%2Fb" << simple;
        QTest::newRow("causa de puntos cifrados") << "quira:///radar/causa/%2E%2E" << simple;
        QTest::newRow("causa de un punto") << "radar/causa/." << simple;
        QTest::newRow("causa con número y algo más") << "radar/causa/17230-2023-01234%2F.." << simple;
        // Thirteen digits is one short of the fourteen a case number has, so the case is dropped.
        QTest::newRow("causa de trece dígitos") << "radar/causa/1723020230123" << simple;
        QTest::newRow("causa con dígitos de otra escritura") << "radar/causa/١٧٢٣٠٢٠٢٣٠١٢٣٤" << simple;
        // A line break is no part of a case number, wherever it stands.
        QTest::newRow("causa y un salto cifrado") << "quira:///radar/causa/17230-2023-01234%0A" << simple;
        QTest::newRow("causa y un retorno cifrado") << "quira:///radar/causa/17230-2023-01234%0D%0A" << simple;
        QTest::newRow("causa y un salto") << "radar/causa/17230-2023-01234\n" << simple;
        QTest::newRow("salto dentro de la causa") << "radar/causa/17230-2023%0A-01234" << simple;
        QTest::newRow("causa sin id") << "radar/causa" << simple;
        QTest::newRow("avisos y algo más") << "radar/avisos/hoy" << simple;
        QTest::newRow("otra forma") << "radar/lo/que/sea" << simple;
        // The section name is matched case-sensitively: a capital gives no link, whereas an
        // unknown sub-path under `radar` still gives the plain link.
        QTest::newRow("mayúsculas") << "Radar/avisos" << ninguno;
        QTest::newRow("raíz") << "/" << ninguno;
        QTest::newRow("vacía") << "" << ninguno;
        // `radar` counts only as the first segment, not further down the path.
        QTest::newRow("otra sección") << "normativa/radar" << ninguno;
    }
    void enlaceDelRadar()
    {
        QFETCH(QString, direccion);
        QFETCH(std::optional<EnlaceDelRadar>, enlace);
        const auto leido = EnlaceDelRadar::de(direccion);
        // Fields are compared only when a link is expected; no row ever sets `refrescar`.
        QCOMPARE(leido.has_value(), enlace.has_value());
        if (enlace) {
            QVERIFY(!leido->refrescar);
            QCOMPARE(leido->avisos, enlace->avisos);
            QCOMPARE(leido->causa, enlace->causa);
        }
    }

    void enlaceDelArranque()
    {
        // With only the program name there is no link.
        QCOMPARE(enlaces::delArranque({"quira"}), std::nullopt);
        // The leading flag is passed over and the first plain argument is taken, not the last one.
        QCOMPARE(enlaces::delArranque({"quira", "--quira-algo", "radar/avisos", "otro"}), QStringLiteral("radar/avisos"));
        // Setting the same link again tells nobody.
        auto &pendiente = enlaces::enlacePendiente();
        QSignalSpy cambio(&pendiente, &AvisaCambios::cambio);
        pendiente.poner(EnlaceDelRadar{.avisos = true});
        pendiente.poner(EnlaceDelRadar{.avisos = true});
        pendiente.poner(std::nullopt);
        // Three calls, two changes: the repeated equal value emits nothing, while clearing to
        // nullopt does.
        QCOMPARE(cambio.count(), 2);
    }

    void banderasDelActualizador_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<bool>("sigue");
        QTest::newRow("sin banderas") << QStringList {"quira", "radar"} << true;
        // One row per updater flag, each expected to stop the start.
        for (const QString &b : actualizador::kBanderas)
            QTest::newRow(qPrintable(b)) << QStringList {"quira", "radar", b} << false;
        // Flags match whole arguments exactly: a longer word or a different capital lets the start
        // go on.
        QTest::newRow("parte de un argumento") << QStringList {"quira", "--quira-installed"} << true;
        QTest::newRow("otra mayúscula") << QStringList {"quira", "--Quira-install"} << true;
    }
    void banderasDelActualizador()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(bool, sigue);
        // The awaited bool says whether the app goes on starting.
        QCOMPARE(esperar(actualizador::prepararElActualizador(argumentos)), sigue);
    }

    void pasoDelActualizadorQueFalla()
    {
        // The flags are then not looked at: the app starts.
        QTest::ignoreMessage(QtDebugMsg, "[app] StateError: sin actualizador");
        const auto falla = []() -> QCoro::Task<> {
            // It throws before any suspension; the `co_return` makes the lambda a coroutine.
            throw ErrorDeEstado(QStringLiteral("sin actualizador"));
            co_return;
        };
        // Even with an install flag present, the failing step makes the start go on.
        QVERIFY(esperar(actualizador::prepararElActualizador({"quira", "--quira-install"}, falla)));
    }

    void unArranqueMasEntregaSuEnlace()
    {
        QTemporaryDir carpeta;
        const QString nombre = carpeta.filePath(QStringLiteral("enlaces"));
        // Building a door does not listen; only `escuchar` does, which is why the delivery below
        // fails.
        PuertaDeEnlaces primero(nombre);
        QVERIFY(!PuertaDeEnlaces(nombre).entregar(QStringLiteral("radar"))); // nobody listens yet
        QVERIFY(primero.escuchar());
        QSignalSpy llego(&primero, &PuertaDeEnlaces::llego);

        // A non-ASCII link arrives intact across the socket; delivery is asynchronous, so the spy
        // waits up to 2 s.
        QVERIFY(PuertaDeEnlaces(nombre).entregar(QStringLiteral("radar/causa/ñandú")));
        QVERIFY(llego.wait(2000));
        QCOMPARE(llego.takeFirst().at(0).toString(), QStringLiteral("radar/causa/ñandú"));
        // An empty link is delivered too and arrives as an empty string.
        QVERIFY(PuertaDeEnlaces(nombre).entregar(QString()));
        QVERIFY(llego.wait(2000));
        QCOMPARE(llego.takeFirst().at(0).toString(), QString());
    }

    // Connections that never send their line are not kept: beyond a few at once they
    // are closed at once, and each after its time; a real start still gets through.
    void conexionesMudasSeCierran()
    {
        // The global timeouts are saved here and put back at the end.
        const Plazos antes = Plazos::actuales();
        QTemporaryDir carpeta;
        const QString nombre = carpeta.filePath(QStringLiteral("enlaces"));
        PuertaDeEnlaces puerta(nombre);
        QVERIFY(puerta.escuchar());
        std::vector<std::unique_ptr<QLocalSocket>> mudas;
        const auto abrir = [&](int cuantas) {
            for (int i = 0; i < cuantas; ++i) {
                mudas.push_back(std::make_unique<QLocalSocket>());
                mudas.back()->connectToServer(nombre);
                QVERIFY(mudas.back()->waitForConnected(2000));
            }
        };
        const auto abiertas = [&] {
            return std::count_if(mudas.begin(), mudas.end(), [](const auto &s) {
                return s->state() == QLocalSocket::ConnectedState;
            });
        };

        // An hour-long line timeout, so only the cap, not the clock, can close sockets in this
        // phase.
        Plazos::actuales().lineaDeEnlace = std::chrono::hours(1);
        abrir(20);
        // Of 20 silent connections, exactly `kAbiertasMaximas` stay connected. QTRY_COMPARE polls
        // because the closing happens in the event loop.
        QTRY_COMPARE(abiertas(), qsizetype(PuertaDeEnlaces::kAbiertasMaximas));
        // Destroying the client sockets frees the door's places before the next phase.
        mudas.clear();

        // With a 100 ms timeout, three silent connections under the cap are each closed when their
        // time runs out.
        Plazos::actuales().lineaDeEnlace = std::chrono::milliseconds(100);
        abrir(3);
        QTRY_COMPARE(abiertas(), qsizetype(0));
        // A real start's line is read however busy the machine, not raced by its time.
        Plazos::actuales().lineaDeEnlace = std::chrono::hours(1);
        QSignalSpy llego(&puerta, &PuertaDeEnlaces::llego);
        // With the hour-long timeout back, the delivered line is read without racing a short
        // clock; the spy allows 5 s.
        QVERIFY(PuertaDeEnlaces(nombre).entregar(QStringLiteral("radar")));
        QVERIFY(llego.wait(5000));
        Plazos::actuales() = antes;
    }

    void puertaAbandonada()
    {
        // The socket file of a Quira that ended badly does not keep the next one alone.
        QTemporaryDir carpeta;
        const QString nombre = carpeta.filePath(QStringLiteral("enlaces"));
        // An empty regular file already sits at the socket path, as a run that ended badly would
        // leave.
        QFile resto(nombre);
        QVERIFY(resto.open(QIODevice::WriteOnly));
        resto.close();
        PuertaDeEnlaces puerta(nombre);
        // Listening still succeeds over the leftover file.
        QVERIFY(puerta.escuchar());
        // The resulting socket file is readable by its owner and not by others.
        QVERIFY(QFileInfo(nombre).permissions().testFlag(QFileDevice::ReadOwner));
        QVERIFY(!QFileInfo(nombre).permissions().testFlag(QFileDevice::ReadOther));
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(PruebaArranque)
#include "prueba_arranque.moc"
