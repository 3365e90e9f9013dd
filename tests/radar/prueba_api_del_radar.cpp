// The radar and jurimetrics APIs against the stand-in: the bodies they send,
// the dashboard's unseen mark, following a case until its file arrives, the
// alerts, and jurimetrics figures that match the cases behind them.
#include "app_quira/proxy/jurimetria/filtro_de_la_cifra.h"
#include "app_quira/proxy/jurimetria/jurimetria.h"
#include "app_quira/proxy/radar/radar.h"
#include "app_services/common/campos.h"
#include "app_services/utilities/fallas_de_red.h"
#include "app_services/utilities/plazos.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/radar_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QTest>

#include <algorithm>

#include <memory>

namespace {

const RadarCausa *buscada(const RadarTablero &t, const QString &idJuicio)
{
    for (const RadarCausa &c : t.causas())
        if (c.idJuicio() == idJuicio)
            return &c;
    return nullptr;
}

} // namespace

class PruebaApiDelRadar : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    ServicioDePrueba &servicio() { return entorno_->servicio; }
    const Radar radar_ {};
    const Jurimetria jurimetria_ {};

    Peticion ultima() { return servicio().registro().last(); }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
    }
    void cleanup() { entorno_.reset(); }

    void tableroYRevisado()
    {
        const auto tablero = esperar(radar_.tablero());
        QCOMPARE(ultima().ruta, QStringLiteral("/api/radar/tablero"));
        QVERIFY(ultima().cabecera("AuthToken").has_value());
        const RadarTablero &t = *tablero.data();
        QCOMPARE(t.enSeguimiento(), t.causas().size());
        QVERIFY(t.seMovieron() > 0);
        QVERIFY(esperar(radar_.haySinRevisar()));

        // Every case with news is marked seen up to its newest movement.
        for (const RadarCausa &c : t.causas()) {
            if (!c.sinRevisar())
                continue;
            const auto ficha = esperar(radar_.causa(c.idJuicio()));
            const qint64 hasta = *ficha.data()->movimientosPorFecha().first().id();
            const auto visto = esperar(radar_.revisado(c.idJuicio(), hasta));
            QCOMPARE(ultima().ruta, QStringLiteral("/api/radar/revisado"));
            QCOMPARE(ultima().cuerpo, QStringLiteral(R"({"IdJuicio":"%1","Hasta":%2})").arg(c.idJuicio()).arg(hasta).toUtf8());
            QVERIFY(visto.data()->vigilada());
        }
        QVERIFY(!esperar(radar_.haySinRevisar()));
        // Seen or not, what moved today still moved today.
        QCOMPARE(esperar(radar_.tablero()).data()->seMovieron(), t.seMovieron());
    }

    // "Movimientos hoy" counts what the group "Se movieron" and the cards show: the
    // cases whose last movement, news rather than the first load, was detected today.
    // Every demo user has some.
    void losMovidosHoyCuadran()
    {
        for (const QString &usuario : {cuentas_de_prueba::kUsuaria, cuentas_de_prueba::kUsuario}) {
            Session::current().authToken = servicio().emitirToken({usuario, 11});
            const RadarTablero t = *esperar(radar_.tablero()).data();
            const int movidas = int(std::count_if(t.causas().cbegin(), t.causas().cend(), [](const RadarCausa &c) {
                return c.ultima() && !c.ultima()->deLaPrimeraCarga() && c.ultima()->detectadaEl()
                       && c.ultima()->detectadaEl()->toLocalTime().date() == QDate::currentDate();
            }));
            QVERIFY2(movidas > 0, qPrintable(usuario));
            QCOMPARE(t.seMovieron(), movidas);
        }
    }

    // What a person meets on the demo: an alert change refused with its reason, an
    // unfollow refused without a word, a court file slower than the app waits.
    void lasFallasDeLaDemo()
    {
        const RadarAvisos avisos = *esperar(radar_.avisos()).data();
        const auto sinCanales = esperar(radar_.guardarAvisos(avisos.con({.correo = false, .telefono = false})));
        QVERIFY(sinCanales.hasErrors() && !sinCanales.messages().first().text().isEmpty());
        QVERIFY(esperar(radar_.avisos()).data()->correo());

        const QString noSeDeja = QStringLiteral("17230-2024-99999");
        QVERIFY(esperar(radar_.seguir(noSeDeja)).data()->vigilada());
        const auto dejada = esperar(radar_.dejar(noSeDeja));
        QVERIFY(dejada.hasErrors());
        QVERIFY(dejada.messages().first().text().isEmpty());
        QVERIFY(buscada(*esperar(radar_.tablero()).data(), noSeDeja));

        const QString lenta = QStringLiteral("17230-2024-88888");
        esperar(radar_.seguir(lenta));
        Plazos::actuales().peticion = std::chrono::milliseconds(300);
        QVERIFY_THROWS_EXCEPTION(TiempoAgotado, esperar(radar_.causa(lenta)));
    }

    // The service's line on its nightly round (05:40 in Ecuador) names the last round
    // that ended, in the machine's time: never one still to come.
    void laRondaNoEstaEnElFuturo_data()
    {
        QTest::addColumn<QByteArray>("zona");
        QTest::addColumn<QDateTime>("ahora");
        QTest::addColumn<QString>("ronda");
        const auto utc = [](int h, int m) { return QDateTime(QDate(2026, 12, 15), QTime(h, m), Qt::UTC); };
        QTest::newRow("UTC, antes de la ronda") << QByteArray("UTC") << utc(5, 10) << "Última revisión: ayer a las 10:40.";
        QTest::newRow("UTC, después") << QByteArray("UTC") << utc(11, 0) << "Última revisión: hoy a las 10:40.";
        QTest::newRow("Ecuador, pasada la medianoche")
            << QByteArray("America/Guayaquil") << utc(5, 10) << "Última revisión: ayer a las 05:40.";
        QTest::newRow("Ecuador, antes de la ronda")
            << QByteArray("America/Guayaquil") << utc(10, 0) << "Última revisión: ayer a las 05:40.";
        QTest::newRow("Ecuador, después") << QByteArray("America/Guayaquil") << utc(11, 0) << "Última revisión: hoy a las 05:40.";
    }
    void laRondaNoEstaEnElFuturo()
    {
        QFETCH(QByteArray, zona);
        QFETCH(QDateTime, ahora);
        const std::optional<QByteArray> antes =
            qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
        qputenv("TZ", zona);
        const QString ronda = RadarDePrueba::ronda(ahora);
        antes ? qputenv("TZ", *antes) : qunsetenv("TZ");
        QTEST(ronda, "ronda");
    }

    void haySinRevisarConError()
    {
        // An error message wins over data that has an unseen case.
        servicio().programar(QStringLiteral("/api/radar/tablero"), Percance::conCuerpo(
            R"({"Messages":[{"TextMessage":"El radar está en mantenimiento.","MessageType":1}],"Data":{"Causas":[{"IdJuicio":"1","SinRevisar":true}]}})"));
        QVERIFY(!esperar(radar_.haySinRevisar()));
        // A warning is no error: the unseen case counts.
        servicio().programar(QStringLiteral("/api/radar/tablero"), Percance::conCuerpo(
            R"({"Messages":[{"TextMessage":"Revisión tardía.","MessageType":2}],"Data":{"Causas":[{"IdJuicio":"1","SinRevisar":true}]}})"));
        QVERIFY(esperar(radar_.haySinRevisar()));
        servicio().programar(QStringLiteral("/api/radar/tablero"), Percance::conCuerpo(R"({"Data":null})"));
        QVERIFY(!esperar(radar_.haySinRevisar()));
        servicio().programar(QStringLiteral("/api/radar/tablero"), Percance::conEstado(503));
        QVERIFY_THROWS_EXCEPTION(ApiException, esperar(radar_.haySinRevisar()));
    }

    void seguirHastaQueLlegaElExpediente()
    {
        const QString numero = QStringLiteral("17230-2024-01458");
        const auto seguida = esperar(radar_.seguir(numero));
        QCOMPARE(ultima().cuerpo, QByteArray(R"({"IdJuicio":"17230-2024-01458"})"));
        QVERIFY(seguida.data()->vigilada());
        QCOMPARE(seguida.data()->idJuicio(), numero);

        // The first read finds it loading, without a last movement; the next one loaded.
        const auto cargando = esperar(radar_.tablero());
        const RadarCausa *c = buscada(*cargando.data(), numero);
        QVERIFY(c && c->cargaEs() && !c->ultima());
        const auto cargada = esperar(radar_.tablero());
        c = buscada(*cargada.data(), numero);
        QVERIFY(c && !c->cargaEs() && c->ultima());
        QVERIFY(c->sinRevisar());

        // A number with a blank travels encoded; the service reads it as the same case.
        const auto ficha = esperar(radar_.causa(QStringLiteral("17230 2024 01458")));
        QCOMPARE(ultima().ruta, QStringLiteral("/api/radar/causa/17230%202024%2001458"));
        QCOMPARE(ficha.data()->causa().idJuicio(), numero);
        QVERIFY(!ficha.data()->movimientos().isEmpty());
        QVERIFY(!ficha.data()->recorridoPorFecha().isEmpty());

        const auto otraVez = esperar(radar_.seguir(QStringLiteral("17230202401458")));
        QVERIFY(otraVez.data()->aviso()->startsWith(QStringLiteral("Ya sigues")));
        const auto mal = esperar(radar_.seguir(QStringLiteral("17230-2024")));
        QVERIFY(mal.hasErrors());
        QCOMPARE(mal.data().has_value(), false);

        const auto dejada = esperar(radar_.dejar(numero));
        QCOMPARE(ultima().ruta, QStringLiteral("/api/radar/dejar"));
        QVERIFY(!dejada.data()->vigilada());
        QCOMPARE(buscada(*esperar(radar_.tablero()).data(), numero), nullptr);
        QVERIFY(!esperar(radar_.causa(numero)).data().has_value());
    }

    void silencioYAvisos()
    {
        const QString numero = esperar(radar_.tablero()).data()->causas().first().idJuicio();
        // The demo starts with one case out of the e-mail, the quiet one.
        const QList<RadarSilenciada> antes = esperar(radar_.avisos()).data()->silenciadas();
        QCOMPARE(antes.size(), 1);
        QVERIFY(antes.first().idJuicio() != numero);
        const auto silenciada = esperar(radar_.silenciar(numero));
        QCOMPARE(ultima().cuerpo, QStringLiteral(R"({"IdJuicio":"%1"})").arg(numero).toUtf8());
        QCOMPARE(silenciada.data()->silenciadas().size(), 2);
        QVERIFY(std::any_of(silenciada.data()->silenciadas().begin(), silenciada.data()->silenciadas().end(),
                            [&](const RadarSilenciada &s) { return s.idJuicio() == numero; }));
        QVERIFY(buscada(*esperar(radar_.tablero()).data(), numero)->silenciadaDesde().has_value());
        const auto correo = esperar(radar_.asiLlega());
        QCOMPARE(ultima().ruta, QStringLiteral("/api/radar/asi-llega"));
        for (const RadarNovedadCausa &c : correo.data()->causas())
            QVERIFY(c.idJuicio() != numero); // a silenced case leaves the e-mail
        const QList<RadarSilenciada> despues = esperar(radar_.reactivar(numero)).data()->silenciadas();
        QCOMPARE(despues.size(), 1);
        QCOMPARE(despues.first().idJuicio(), antes.first().idJuicio());

        const RadarAvisos avisos = *esperar(radar_.avisos()).data();
        QVERIFY(avisos.horas().contains(QStringLiteral("18:00")));
        const RadarAvisos cambiados = avisos.con({.telefono = true, .hora = QStringLiteral("18:00")});
        const auto guardados = esperar(radar_.guardarAvisos(cambiados));
        QCOMPARE(ultima().ruta, QStringLiteral("/api/radar/avisos"));
        QCOMPARE(ultima().metodo, QByteArray("POST"));
        QCOMPARE(ultima().cuerpo, QByteArray(R"({"Correo":true,"Telefono":true,"Movimientos":true,"Resoluciones":true,"Hora":"18:00"})"));
        QCOMPARE(guardados.data()->hora(), QStringLiteral("18:00"));
        QVERIFY(esperar(radar_.avisos()).data()->telefono());
        // An hour the service does not offer is refused with its word.
        QVERIFY(esperar(radar_.guardarAvisos(avisos.con({.hora = QStringLiteral("03:00")}))).hasErrors());
    }

    void cuerpoDeLaJurimetria()
    {
        const auto todo = esperar(jurimetria_.observatorio(JurimetriaFiltro()));
        QCOMPARE(ultima().ruta, QStringLiteral("/api/jurimetria/observatorio"));
        const Json cuerpo = Json::decode(ultima().cuerpo);
        QCOMPARE(cuerpo.claves().size(), 13);
        for (const QString &clave : cuerpo.claves())
            QVERIFY2(cuerpo[clave].esNulo(), qPrintable(clave));
        QCOMPARE(todo.data()->materia(), QStringLiteral("36")); // the subject most cases are of
        QVERIFY(!todo.data()->esDeLaCorte());

        const JurimetriaFiltro deLaCorte({}, FiltrosPuestos({.materia = "100"}), false);
        const auto corte = esperar(jurimetria_.observatorio(deLaCorte));
        QVERIFY(corte.data()->esDeLaCorte());
        QVERIFY(corte.data()->aceptadas().has_value());
        QVERIFY(!corte.data()->subenACasacion().aplica());
        QVERIFY(!corte.data()->mapaDePonentes().isEmpty());

        const JurimetriaFiltro sinMateria({}, FiltrosPuestos({.materia = "999"}), false);
        const auto ninguna = esperar(jurimetria_.observatorio(sinMateria));
        QCOMPARE(ninguna.data().has_value(), false);
        QVERIFY(ninguna.message().has_value() && !ninguna.hasErrors());
    }

    // The cases behind the favourable figure are the ones the figure counts.
    void filtroDeLaCifraDeUnaCifra()
    {
        const JurimetriaFiltro filtro({}, FiltrosPuestos({.materia = "36"}), false);
        const JurimetriaObservatorio o = *esperar(jurimetria_.observatorio(filtro)).data();
        const JurimetriaCifra &favorables = o.favorables();
        QVERIFY(*favorables.cuantas() > 0);
        QVERIFY(*favorables.cuantas() < favorables.total());

        ObjetoJson claves = FiltroDeLaCifra::universoDe(favorables.unidad());
        claves.poner(QStringLiteral("ResultadoDeLaDemanda"), favorables.codigos().first());
        // The case search's request: the figure's map with the page added.
        auto cuantasCausas = [](const FiltroDeLaCifra &cifra) {
            ObjetoJson cuerpo = cifra.peticion();
            cuerpo.poner(QStringLiteral("Modo"), QStringLiteral("exacta")).poner(QStringLiteral("Desde"), 0).poner(QStringLiteral("Tope"), 30);
            const RespuestaHttp r = esperar(HttpClientApi::post(QStringLiteral("/api/compendio/causas"), cuerpo, {.withSession = true}));
            return HttpClientApi::readObject(r).objeto(u"Data")->entero(u"Total");
        };
        QCOMPARE(cuantasCausas(FiltroDeLaCifra::deLaJurimetria(filtro, claves, std::nullopt)), favorables.cuantas());

        // The trend adds up to the figure, and a year's point to the cases of that year.
        qint64 enLosAnios = 0;
        for (const JurimetriaAnio &a : o.porAnio())
            enLosAnios += a.favorables().cuantas().value_or(0);
        QCOMPARE(enLosAnios, *favorables.cuantas());
        const JurimetriaAnio &unAnio = o.porAnio()[o.porAnio().size() / 2];
        ObjetoJson delAnio = claves;
        delAnio.poner(QStringLiteral("Anio"), unAnio.anio());
        QCOMPARE(cuantasCausas(FiltroDeLaCifra::deLaJurimetria(filtro, delAnio, std::nullopt)), unAnio.favorables().cuantas());

        // With favourites on, the figure counts only those, and the request names them.
        const JurimetriaFiltro soloFavoritas = filtro.con({.favoritas = true});
        const JurimetriaObservatorio deFavoritas = *esperar(jurimetria_.observatorio(soloFavoritas)).data();
        QVERIFY(deFavoritas.comparables() < o.comparables());
        const Json peticion = Json::decode(
            FiltroDeLaCifra::deLaJurimetria(soloFavoritas, claves, QSet<QString> {"a"}).peticion().serializar());
        QCOMPARE(campos::textos(peticion, u"Causas"), QStringList {"a"});
        QVERIFY(!peticion.claves().contains(QStringLiteral("Favoritas")));
    }
};

QTEST_GUILESS_MAIN(PruebaApiDelRadar)
#include "prueba_api_del_radar.moc"
