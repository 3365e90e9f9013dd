#include "app_quira/pantallas/radar/tablero_del_radar.h"
#include "app_services/common/json.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A dashboard of three cases: one quiet for months, one just followed and still
// loading, one that moved days ago.
RadarTablero tablero()
{
    return RadarTablero::fromJson(Json::decode(R"({"EnSeguimiento":3,"Causas":[
        {"IdJuicio":"17230202401458","DiasQuieta":120,"Ultima":{"Id":1,"Fecha":"2024-01-10T09:00:00Z","Tipo":"Auto"}},
        {"IdJuicio":"09281202300012","CargaEs":"Cargando el expediente"},
        {"IdJuicio":"01333202200077","DiasQuieta":3,"Ultima":{"Id":2,"Fecha":"2024-05-02T09:00:00Z","Tipo":"Razón"}}
    ]})"));
}

ResponseModel<RadarTablero> respuesta(std::optional<RadarTablero> data, const QString &mensaje = QString())
{
    QList<Message> mensajes;
    if (!mensaje.isNull())
        mensajes.append(Message(mensaje, MessageType::warning));
    return ResponseModel<RadarTablero>(mensajes, std::move(data));
}

} // namespace

class PruebaTableroDelRadar : public QObject
{
    Q_OBJECT

private slots:
    // Waiting until the first read ends; a failed read without a dashboard says so; a
    // reply with data shows it and clears the failure; a later reply without data
    // keeps the dashboard and only brings its word.
    void laLecturaPasaPorSuCarga()
    {
        TableroDelRadar t;
        QSignalSpy cambios(&t, &TableroDelRadar::cambio);
        QCOMPARE(t.carga(), TableroDelRadar::Carga::esperando);

        t.terminar(QStringLiteral("No se pudo."));
        QCOMPARE(t.carga(), TableroDelRadar::Carga::fallida);
        QCOMPARE(t.fallo(), QStringLiteral("No se pudo."));

        t.aplicar(respuesta(tablero()));
        QCOMPARE(t.carga(), TableroDelRadar::Carga::lista);
        QVERIFY(!t.fallo());
        QCOMPARE(t.tablero()->causas().size(), 3);
        QCOMPARE(t.version(), 1);

        t.aplicar(respuesta(std::nullopt, QStringLiteral("El portal no responde.")));
        t.terminar();
        QCOMPARE(t.carga(), TableroDelRadar::Carga::lista);
        QCOMPARE(t.tablero()->causas().size(), 3);
        QCOMPARE(t.version(), 1);
        QCOMPARE(t.aviso(), QStringLiteral("El portal no responde."));
        QCOMPARE(cambios.size(), 4);
    }

    // The group shown holds the places of its cases, and follows the dashboard and a
    // silence; choosing the group shown again changes nothing.
    void elGrupoSigueAlTablero()
    {
        TableroDelRadar t;
        t.setGrupo(TableroDelRadar::Grupo::quietas);
        QVERIFY(t.delGrupo().isEmpty());
        t.aplicar(respuesta(tablero()));
        QCOMPARE(t.delGrupo(), QList<qsizetype>({0}));
        t.setGrupo(TableroDelRadar::Grupo::nuevas);
        QCOMPARE(t.delGrupo(), QList<qsizetype>({1}));

        QSignalSpy cambios(&t, &TableroDelRadar::cambio);
        t.setGrupo(TableroDelRadar::Grupo::nuevas);
        QCOMPARE(cambios.size(), 0);

        const QDateTime hoy(QDate(2024, 5, 3), QTime(0, 0));
        t.silenciar(QStringLiteral("01333202200077"), hoy);
        QCOMPARE(t.version(), 2);
        QCOMPARE(t.tablero()->causas()[2].silenciadaDesde(), hoy);
        QVERIFY(!t.tablero()->causas()[0].silenciadaDesde());
        QCOMPARE(t.delGrupo(), QList<qsizetype>({1}));
        QCOMPARE(cambios.size(), 1);
    }

    void laEsperadaLlega_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("llego");
        QTest::newRow("con su primer movimiento") << QStringLiteral("01333202200077") << true;
        QTest::newRow("aún cargando") << QStringLiteral("09281202300012") << false;
        QTest::newRow("fuera del tablero") << QStringLiteral("11111111111111") << false;
    }

    // The case just followed is awaited until it shows a movement or stops loading.
    void laEsperadaLlega()
    {
        QFETCH(QString, id);
        QFETCH(bool, llego);
        TableroDelRadar t;
        t.esperar(id);
        QVERIFY(!t.llegoLaEsperada());
        t.aplicar(respuesta(tablero()));
        QCOMPARE(t.llegoLaEsperada(), llego);
        t.dejarDeEsperar();
        QVERIFY(!t.esperada());
    }
};

QTEST_GUILESS_MAIN(PruebaTableroDelRadar)
#include "prueba_tablero_del_radar.moc"
