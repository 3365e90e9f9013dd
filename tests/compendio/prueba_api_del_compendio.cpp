// The case search, the preferred subject and the case record against the
// stand-in: what goes out (paths, queries, bodies) and what comes back.
#include "app_quira/proxy/compendio/compendio.h"
#include "app_quira/proxy/compendio/compendio_causa.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/compendio/causa_en_vueltas.h"
#include "tests/comun/entorno.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using compendio_de_prueba::CompendioDePrueba;

namespace {

// Turns an empty optional into "none", so optional results compare as plain strings in data rows.
QString texto(const std::optional<QString> &t)
{
    return t.value_or(QStringLiteral("none"));
}

// A three-way result as text: true, false, or none when the call gave no answer.
QString tresValores(const std::optional<bool> &b)
{
    return b ? (*b ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("none");
}

// A case of the demo with exactly one ruling, and one that is not reviewed.
const compendio_de_prueba::Causa &unaCausa(auto &&condicion)
{
    // Scans the cases of the shared test compendium and returns a reference into it; qFatal stops
    // the run when no case matches, since each caller needs a real case.
    for (const compendio_de_prueba::Causa &c : CompendioDePrueba::unico().causas())
        if (condicion(c))
            return c;
    qFatal("el compendio de prueba no tiene la causa buscada");
}

} // namespace

class PruebaApiDelCompendio : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    ServicioDePrueba &servicio() { return entorno_->servicio; }
    const Compendio compendio_ {};

    // The requests the test service recorded for one path, oldest first, so last() is the latest.
    QList<Peticion> peticiones(const QString &ruta) { return servicio().peticionesA(ruta); }

private slots:
    void init()
    {
        // A fresh environment for each slot, so recorded requests and programmed replies start
        // empty.
        entorno_ = std::make_unique<Entorno>();
        // Signs in as the test user of organization 11, so requests carry an AuthToken.
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
        // Drops any cached preferred subject, so no slot sees another's.
        materia_preferida::olvidarMateriaPreferida();
    }
    void cleanup()
    {
        materia_preferida::olvidarMateriaPreferida();
        entorno_.reset();
    }

    void cuerpoDeCausas()
    {
        const FiltrosPuestos vacios;
        // With empty filters, every filter key still goes out as null, together with exact mode,
        // the recent order and the page bounds.
        esperar(compendio_.causas(0, vacios, QStringLiteral("despido"), 30));
        const QList<Peticion> enviadas = peticiones("/api/compendio/causas");
        QCOMPARE(enviadas.size(), 1);
        QCOMPARE(enviadas.first().cuerpo,
                 QByteArray(R"({"Texto":"despido","Modo":"exacta","Entidad":null,"Categoria":null,)"
                            R"("ResultadoDeLaDemanda":null,"Judicatura":null,"Ponente":null,"Anio":null,"Etapa":null,)"
                            R"("TipoAccion":null,"ResultadoDelRecurso":null,"ResultadoDeLaApelacion":null,"Materia":null,)"
                            R"("Orden":"reciente","Causas":null,"Desde":0,"Tope":30})"));
        QVERIFY(enviadas.first().cabecera("AuthToken"));
        // The request also carries the expected ClientId header.
        QCOMPARE(enviadas.first().cabecera("ClientId"), QByteArray("wdjpq-rmj"));

        // The year "20a4" is not a number and goes out as null; the subject goes as a one-element
        // list.
        const FiltrosPuestos puestos({.entidad = "Servicio de Rentas Internas", .anio = "20a4", .etapa = "casación",
                                      .materia = "27"});
        // Given in a set, the case numbers go out sorted, A-1 before B-2, so the body is stable.
        const QSet<QString> soloEstas {"B-2", "A-1"};
        esperar(compendio_.causas(30, puestos, QString(), 10, QStringLiteral("antigua"), soloEstas));
        QCOMPARE(peticiones("/api/compendio/causas").last().cuerpo,
                 QByteArray(R"({"Texto":"","Modo":"exacta","Entidad":"Servicio de Rentas Internas","Categoria":null,)"
                            R"("ResultadoDeLaDemanda":null,"Judicatura":null,"Ponente":null,"Anio":null,"Etapa":"casación",)"
                            R"("TipoAccion":null,"ResultadoDelRecurso":null,"ResultadoDeLaApelacion":null,"Materia":["27"],)"
                            R"("Orden":"antigua","Causas":["A-1","B-2"],"Desde":30,"Tope":10})"));
        const FiltrosPuestos anio({.anio = "2021"});
        esperar(compendio_.causas(0, anio, QString(), 30));
        // A numeric year goes out as a JSON number, not a string.
        QVERIFY(peticiones("/api/compendio/causas").last().cuerpo.contains(R"("Anio":2021,)"));
    }

    void causasDeLaCifra()
    {
        // The figure's own request, its nulls dropped, with the search's mode and page.
        const FiltroDeLaCifra cifra(ObjetoJson {{"Texto", ValorJson()},
                                                {"Materia", QList<ValorJson> {"36"}},
                                                {"Anio", ValorJson()},
                                                {"Desde", 99},
                                                {"EsSentencia", true}});
        // Null Texto and Anio are dropped, the figure's Desde of 99 is replaced by the page's 0,
        // and Modo and a Tope of 30 are added at the end.
        esperar(compendio_.causasDeLaCifra(0, cifra, QString()));
        QCOMPARE(peticiones("/api/compendio/causas").last().cuerpo,
                 QByteArray(R"({"Materia":["36"],"Desde":0,"EsSentencia":true,"Modo":"exacta","Tope":30})"));
        // A search text adds Texto at the front of the body.
        esperar(compendio_.causasDeLaCifra(30, cifra, QStringLiteral("despido")));
        QCOMPARE(peticiones("/api/compendio/causas").last().cuerpo,
                 QByteArray(R"({"Texto":"despido","Materia":["36"],"Desde":30,"EsSentencia":true,"Modo":"exacta","Tope":30})"));
    }

    void paginasYCuentas()
    {
        const FiltrosPuestos laborales({.materia = "36"});
        // A labour-subject page of 30 reports the next offset, 30.
        const auto primera = esperar(compendio_.causas(0, laborales, QString(), 30));
        QVERIFY(primera.isValid());
        QCOMPARE(primera.data()->filas().size(), 30);
        QCOMPARE(primera.data()->siguiente(), std::optional<qint64>(30));
        const auto segunda = esperar(compendio_.causas(*primera.data()->siguiente(), laborales, QString(), 30));
        // conMas appends the second page: 60 rows, the 31st being the second page's first, and the
        // next offset becomes 60.
        const CausasResultado todo = primera.data()->conMas(*segunda.data());
        QCOMPARE(todo.filas().size(), 60);
        QCOMPARE(todo.filas()[30].causa(), segunda.data()->filas().first().causa());
        QCOMPARE(todo.siguiente(), std::optional<qint64>(60));
        // The count text uses the result's total, not the number of rows held.
        QCOMPARE(compendio::cuantasCausas(todo), QStringLiteral("%1 causas").arg(primera.data()->total()));

        // One case with one ruling, found by its number.
        const auto &una = unaCausa([](const auto &c) { return c.resoluciones.size() == 1; });
        // Searching by the case's number gives the singular texts for one case and one ruling.
        const auto sola = esperar(compendio_.causas(0, FiltrosPuestos(), una.numero, 30));
        QCOMPARE(compendio::cuantasCausas(*sola.data()), "1 causa");
        QCOMPARE(texto(compendio::cuantasResoluciones(*sola.data())), "1 resolución");

        // A total at the service's ceiling is a lower bound.
        servicio().programar("/api/compendio/causas",
                             Percance::conCuerpo(R"({"Data":{"Total":10001,"TotalAlcanzaElTecho":true,"TotalResoluciones":52340}})"));
        // With the ceiling flag, the totals read as lower bounds one below the figures: 10001
        // gives more than 10000, and 52340 more than 52339.
        const auto techo = esperar(compendio_.causas(0, FiltrosPuestos(), QString(), 30));
        QCOMPARE(compendio::cuantasCausas(*techo.data()), "más de 10000 causas");
        QCOMPARE(texto(compendio::cuantasResoluciones(*techo.data())), "más de 52339 resoluciones");
    }

    void respuestasMalas()
    {
        // A numeric Causa where text is expected throws ErrorDeTipo.
        servicio().programar("/api/compendio/causas", Percance::conCuerpo(R"({"Data":{"Filas":[{"Causa":12}]}})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, esperar(compendio_.causas(0, FiltrosPuestos(), QString(), 30)));
        servicio().programar("/api/compendio/causas", Percance::conEstado(500));
        // A 500 status throws ApiException.
        QVERIFY_THROWS_EXCEPTION(ApiException, esperar(compendio_.causas(0, FiltrosPuestos(), QString(), 30)));
        // An error message with array data returns normally, flagged with errors and carrying no
        // data.
        servicio().programar("/api/compendio/causas", Percance::conCuerpo(R"({"Messages":[{"TextMessage":"Búsqueda no válida","MessageType":1}],"Data":[]})"));
        const auto conError = esperar(compendio_.causas(0, FiltrosPuestos(), QString(), 30));
        QVERIFY(conError.hasErrors());
        QVERIFY(!conError.data());
    }

    void categorias()
    {
        const QList<Categoria> laborales = esperar(compendio_.categorias(QStringLiteral("36")));
        // The subject goes out as the materia query; an empty subject sends no query and lists
        // more categories.
        QCOMPARE(peticiones("/api/compendio/categorias").last().consultaCruda, QStringLiteral("materia=36"));
        QVERIFY(!laborales.isEmpty());
        QVERIFY(std::any_of(laborales.cbegin(), laborales.cend(), [](const Categoria &c) { return c.madre() == u"terminacion"; }));
        const QList<Categoria> todas = esperar(compendio_.categorias(QString()));
        QCOMPARE(peticiones("/api/compendio/categorias").last().consultaCruda, QString());
        QVERIFY(todas.size() > laborales.size());
        // Data that is not a list of categories gives an empty list.
        servicio().programar("/api/compendio/categorias", Percance::conCuerpo(R"({"Data":[1,2]})"));
        QVERIFY(esperar(compendio_.categorias(QStringLiteral("36"))).isEmpty());
    }

    void favoritos()
    {
        const auto antes = esperar(compendio_.favoritos());
        QVERIFY(antes && !antes->isEmpty());
        // Picks a case that is not yet a favourite, so the first toggle adds it.
        const auto &otra = unaCausa([&antes](const auto &c) { return !antes->contains(c.numero); });
        QCOMPARE(tresValores(esperar(compendio_.alternarFavorito(otra.numero))), "true");
        // The toggle sends the case number as IdJuicio.
        QCOMPARE(peticiones("/api/compendio/favorito").last().cuerpo, QStringLiteral(R"({"IdJuicio":"%1"})").arg(otra.numero).toUtf8());
        QVERIFY(esperar(compendio_.favoritos())->contains(otra.numero));
        QCOMPARE(tresValores(esperar(compendio_.alternarFavorito(otra.numero))), "false");
        // Toggling twice leaves the favourites as they were.
        QCOMPARE(*esperar(compendio_.favoritos()), *antes);
        // An unknown case: an error message and no data.
        QCOMPARE(tresValores(esperar(compendio_.alternarFavorito(QStringLiteral("no-existe")))), "none");
        servicio().programar("/api/compendio/favoritos", Percance::conCuerpo(R"({"Data":{"Causas":["a",1,"b"]}})"));
        // Entries in Causas that are not strings are dropped.
        QCOMPARE(*esperar(compendio_.favoritos()), QSet<QString>({"a", "b"}));
        servicio().programar("/api/compendio/favoritos", Percance::conCuerpo(R"({"Data":null})"));
        // Null data gives no set at all, rather than an empty one.
        QVERIFY(!esperar(compendio_.favoritos()));
    }

    void preferencias_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<QString>("materia");
        // Spaces and trailing breaks are trimmed; a leftover non-digit, an inner break, an empty
        // string or data that is not an object each give no subject.
        QTest::newRow("con espacios") << QByteArray(R"({"Data":{"Materia":" 36 "}})") << "36";
        QTest::newRow("no solo dígitos") << QByteArray(R"({"Data":{"Materia":"36a"}})") << "none";
        QTest::newRow("y un salto") << QByteArray(R"({"Data":{"Materia":"36\n"}})") << "36";
        QTest::newRow("y un retorno") << QByteArray(R"({"Data":{"Materia":"36\r\n"}})") << "36";
        QTest::newRow("salto en medio") << QByteArray(R"({"Data":{"Materia":"3\n6"}})") << "none";
        QTest::newRow("vacía") << QByteArray(R"({"Data":{"Materia":""}})") << "none";
        QTest::newRow("sin datos") << QByteArray(R"({"Data":"36"})") << "none";
    }
    void preferencias()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(QString, materia);
        servicio().programar("/api/compendio/preferencias", Percance::conCuerpo(cuerpo));
        QCOMPARE(texto(esperar(compendio_.preferencias())), materia);
    }

    void guardarPreferencias()
    {
        QCOMPARE(texto(esperar(compendio_.preferencias())), "36"); // the labour law she works in
        // Saving posts the code as Materia, and the next read returns it.
        esperar(compendio_.guardarPreferencias(QStringLiteral("12")));
        QCOMPARE(peticiones("/api/compendio/preferencias").last().cuerpo, QByteArray(R"({"Materia":"12"})"));
        QCOMPARE(texto(esperar(compendio_.preferencias())), "12");
        // A refusal is only logged.
        QTest::ignoreMessage(QtDebugMsg, "[app] ApiException: ApiException(422, /api/compendio/preferencias)");
        // The refusal of 999 with a 422 is logged, and the saved 12 stays.
        esperar(compendio_.guardarPreferencias(QStringLiteral("999")));
        QCOMPARE(texto(esperar(compendio_.preferencias())), "12");
    }

    void materiaPreferidaUnaSolaPeticion()
    {
        servicio().programar("/api/compendio/preferencias", Percance::conCuerpo(R"({"Data":{"Materia":"12"}})"));
        // Two calls made before either resolves share one request.
        auto primera = materia_preferida::materiaPreferida();
        auto segunda = materia_preferida::materiaPreferida();
        QCOMPARE(esperar(std::move(primera)), "12");
        QCOMPARE(esperar(std::move(segunda)), "12");
        QCOMPARE(peticiones("/api/compendio/preferencias").size(), 1);
        // Cached now: no more requests.
        QCOMPARE(esperar(materia_preferida::materiaPreferida()), "12");
        QCOMPARE(peticiones("/api/compendio/preferencias").size(), 1);
        // materiaEnMemoria exposes the cached value without making a request.
        QCOMPARE(materia_preferida::materiaEnMemoria(), std::optional<QString>("12"));
        // After sign-out it asks again; this user has no subject saved: "36".
        materia_preferida::olvidarMateriaPreferida();
        QVERIFY(!materia_preferida::materiaEnMemoria());
        // The first call after forgetting makes a second request.
        QCOMPARE(esperar(materia_preferida::materiaPreferida()), "36");
        QCOMPARE(peticiones("/api/compendio/preferencias").size(), 2);
    }

    void materiaPreferidaTardia()
    {
        // The wait for the subject is cut to 30 ms while the reply is delayed 120 ms, so the call
        // times out.
        Plazos::actuales().materiaPreferida = 30ms;
        servicio().programar("/api/compendio/preferencias", [] {
            Percance p = Percance::conCuerpo(R"({"Data":{"Materia":"12"}})");
            p.retrasoMs = 120;
            return p;
        }());
        QTest::ignoreMessage(QtDebugMsg, "[app] TimeoutException: La llamada a /api/compendio/preferencias pasó de 0.03 s.");
        // On the timeout the call logs it and answers "36", the same value a failed call gives
        // further down.
        QCOMPARE(esperar(materia_preferida::materiaPreferida()), "36");
        // The late answer arrives and changes nothing.
        QTest::qWait(150);
        QCOMPARE(esperar(materia_preferida::materiaPreferida()), "36");
        // The timed-out answer is kept: there is no second request, and the late 12 is not taken.
        QCOMPARE(peticiones("/api/compendio/preferencias").size(), 1);
    }

    void materiaPreferidaFallidaOElegidaMientras()
    {
        servicio().programar("/api/compendio/preferencias", Percance::conEstado(503));
        QTest::ignoreMessage(QtDebugMsg, "[app] ApiException: ApiException(503, /api/compendio/preferencias)");
        // A 503 is logged and answered with "36".
        QCOMPARE(esperar(materia_preferida::materiaPreferida()), "36");

        materia_preferida::olvidarMateriaPreferida();
        QSignalSpy cambios(&materia_preferida::materiaElegida(), &materia_preferida::MateriaElegida::cambio);
        servicio().programar("/api/compendio/preferencias", [] {
            Percance p = Percance::conCuerpo(R"({"Data":{"Materia":"100"}})");
            p.retrasoMs = 50;
            return p;
        }());
        // A request delayed by 50 ms is still pending while the user picks 12.
        auto pendiente = materia_preferida::materiaPreferida();
        materia_preferida::elegirMateria(QStringLiteral("12"));
        // The choice emits cambio once and sets the chosen value.
        QCOMPARE(cambios.size(), 1);
        QCOMPARE(materia_preferida::materiaElegida().valor(), std::optional<QString>("12"));
        // The pending call resolves to the choice, not to the 100 the service sends later.
        QCOMPARE(esperar(std::move(pendiente)), "12");
        // Three requests in all: the failed GET, the pending GET, and a POST that saves the
        // choice.
        QTRY_COMPARE(peticiones("/api/compendio/preferencias").size(), 3); // the ask and the save
        QCOMPARE(peticiones("/api/compendio/preferencias").last().metodo, QByteArray("POST"));
        // The same code again changes nothing and saves nothing.
        materia_preferida::elegirMateria(QStringLiteral("12"));
        materia_preferida::elegirMateria(QString());
        // Neither the repeated code nor an empty one emits or saves, and the 30 ms wait leaves
        // room for a stray save to appear.
        QCOMPARE(cambios.size(), 1);
        QTest::qWait(30);
        QCOMPARE(peticiones("/api/compendio/preferencias").size(), 3);
        materia_preferida::olvidarMateriaPreferida();
        // Forgetting clears the choice and emits cambio again.
        QCOMPARE(cambios.size(), 2);
        QVERIFY(!materia_preferida::materiaElegida().valor());
    }

    // A request still running at sign-out belongs to the previous user.
    void materiaPreferidaNoPasaAlSiguienteUsuario()
    {
        servicio().programar("/api/compendio/preferencias", [] {
            Percance p = Percance::conCuerpo(R"({"Data":{"Materia":"18"}})");
            p.retrasoMs = 60;
            return p;
        }());
        // Requested for the signed-in user, then forgotten before the 60 ms reply arrives.
        auto delAnterior = materia_preferida::materiaPreferida();
        materia_preferida::olvidarMateriaPreferida();
        // The pending call still answers 18 to its caller, but the value is not cached.
        QCOMPARE(esperar(std::move(delAnterior)), "18");
        QVERIFY(!materia_preferida::materiaEnMemoria());
        QCOMPARE(esperar(materia_preferida::materiaPreferida()), "36"); // asked again, for the new user
        QCOMPARE(peticiones("/api/compendio/preferencias").size(), 2);
    }

    void soloRevisadas_data()
    {
        QTest::addColumn<bool>("soloRevisadas");
        QTest::addColumn<QString>("consulta");
        // By default no query is sent; asking for unreviewed cases adds soloRevisadas=false.
        QTest::newRow("por defecto") << true << "";
        QTest::newRow("también las no revisadas") << false << "soloRevisadas=false";
    }
    void soloRevisadas()
    {
        QFETCH(bool, soloRevisadas);
        QFETCH(QString, consulta);
        const CompendioCausa api(soloRevisadas);
        const auto &c = unaCausa([](const auto &x) { return !x.resoluciones.isEmpty(); });
        const qint64 id = c.resoluciones.first().id;
        esperar(api.causa(c.numero));
        esperar(api.ficha(id));
        esperar(api.documento(id));
        esperar(api.similares(c.numero, QStringLiteral("criterio")));
        // causa, ficha and documento carry the flag's query, while similares always sends its own
        // tope and eje instead.
        QCOMPARE(peticiones("/api/compendio/causa/" + c.numero).last().consultaCruda, consulta);
        QCOMPARE(peticiones(QStringLiteral("/api/compendio/%1").arg(id)).last().consultaCruda, consulta);
        QCOMPARE(peticiones(QStringLiteral("/api/compendio/documento/%1").arg(id)).last().consultaCruda, consulta);
        QCOMPARE(peticiones("/api/compendio/similares/" + c.numero).last().consultaCruda, "tope=11&eje=criterio");

        // A case the team has not reviewed only comes when asked for.
        const auto &sinRevisar = unaCausa([](const auto &x) { return !x.revisada && !x.resoluciones.isEmpty(); });
        const auto r = esperar(api.causa(sinRevisar.numero));
        // An unreviewed case comes with data only when the flag admits it.
        QCOMPARE(r.data().has_value(), !soloRevisadas);
    }

    void causaYNumerosCodificados()
    {
        const CompendioCausa api;
        const auto &c = unaCausa([](const auto &x) { return x.resoluciones.size() >= 3; });
        const auto r = esperar(api.causa(c.numero));
        QVERIFY(r.isValid());
        QCOMPARE(r.data()->causa(), c.numero);
        QCOMPARE(r.data()->resoluciones().size(), c.resoluciones.size());

        // The blank and the slash in a case number are percent-encoded in the path, so the slash
        // is not read as a separator; an unknown case gives a message and no data.
        const auto nada = esperar(api.causa(QStringLiteral("17230 2019/01")));
        QCOMPARE(peticiones("/api/compendio/causa/17230 2019/01").last().ruta,
                 QStringLiteral("/api/compendio/causa/17230%202019%2F01"));
        QVERIFY(!nada.data());
        QVERIFY(nada.message());
    }

    // The vueltas of one case as the record page gets it.
    void vueltasDeUnaCausa()
    {
        // The programmed reply wraps the three-round case in the service envelope.
        servicio().programar("/api/compendio/causa/09332-2018-00871",
                             Percance::conCuerpo(QByteArray(R"({"Messages":[],"Data":)") + kCausaEnVueltas + "}"));
        const auto r = esperar(CompendioCausa().causa(QStringLiteral("09332-2018-00871")));
        const Causa &c = *r.data();
        // Round 1 also takes ruling 1, which has no round. Dated rulings go by date, with 4 before
        // 3 where the timestamps tie, and the undated 5 comes last. Round 3 puts January's 7
        // before February's 6.
        QCOMPARE(porVueltaComoTexto(c), "1:1,2,4,3,8,5 3:7,6");
        QCOMPARE(c.ultimaVuelta(), 3);
        // Round 2 was opened by the cassation that annulled ruling 2, dated by its CasadaPor; no
        // cassation opened round 3.
        QCOMPARE(c.casacionQueAbrio(2)->date(), QDate(2020, 6, 15));
        QVERIFY(!c.casacionQueAbrio(3));
        // Only one ruling counts as one of instance, and it is the constitutional one.
        QCOMPARE(c.deInstancia().size(), 1);
        QVERIFY(c.deInstancia().first().esConstitucional());
    }

    void tieneFicha_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("tiene");
        // existe and no existe give true and false; an error message, a 500 or a broken body give
        // no answer.
        QTest::newRow("existe") << "existe" << "true";
        QTest::newRow("no existe") << "no existe" << "false";
        QTest::newRow("mensaje de error con datos") << "error con datos" << "none";
        QTest::newRow("estado 500") << "500" << "none";
        QTest::newRow("cuerpo roto") << "roto" << "none";
    }
    void tieneFicha()
    {
        QFETCH(QString, caso);
        QFETCH(QString, tiene);
        const auto &c = unaCausa([](const auto &x) { return x.revisada; });
        QString numero = c.numero;
        // Each case either swaps the number for one the service lacks or programs a bad reply on
        // the case's path.
        if (caso == u"no existe")
            numero = QStringLiteral("99999-2099-00001");
        else if (caso == u"error con datos")
            servicio().programar("/api/compendio/causa/" + numero,
                                 Percance::conCuerpo(R"({"Messages":[{"TextMessage":"x","MessageType":1}],"Data":{"Causa":"x"}})"));
        else if (caso == u"500")
            servicio().programar("/api/compendio/causa/" + numero, Percance::conEstado(500));
        else if (caso == u"roto")
            servicio().programar("/api/compendio/causa/" + numero, Percance::jsonRoto());
        // The 500 and the broken body are logged, and ignoreMessage expects those lines.
        if (caso == u"500")
            QTest::ignoreMessage(QtDebugMsg, QStringLiteral("[app] ApiException: ApiException(500, /api/compendio/causa/%1)").arg(numero).toUtf8());
        if (caso == u"roto")
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^\\[app\\] FormatException: "));
        QCOMPARE(tresValores(esperar(CompendioCausa().tieneFicha(numero))), tiene);
    }

    void ficha()
    {
        const auto &c = unaCausa([](const auto &x) { return x.revisada && !x.resoluciones.isEmpty(); });
        const qint64 id = c.resoluciones.first().id;
        const auto f = esperar(CompendioCausa().ficha(id));
        QVERIFY(f);
        QCOMPARE(f->causa(), c.numero);
        QVERIFY(!f->partes().isEmpty());
        // The data counts whatever the messages say.
        servicio().programar(QStringLiteral("/api/compendio/%1").arg(id),
                             Percance::conCuerpo(R"({"Messages":[{"TextMessage":"x","MessageType":1}],"Data":{"Causa":"C-1"}})"));
        // The data wins despite the error message.
        QCOMPARE(esperar(CompendioCausa().ficha(id))->causa(), "C-1");
        servicio().programar(QStringLiteral("/api/compendio/%1").arg(id), Percance::conEstado(404));
        QTest::ignoreMessage(QtDebugMsg, QStringLiteral("[app] ApiException: ApiException(404, /api/compendio/%1)").arg(id).toUtf8());
        // A 404 is logged and gives no record.
        QVERIFY(!esperar(CompendioCausa().ficha(id)));
    }

    void documento()
    {
        const auto &c = unaCausa([](const auto &x) { return x.revisada && !x.resoluciones.isEmpty(); });
        const auto r = esperar(CompendioCausa().documento(c.resoluciones.first().id));
        // The document path is relative and built from the ruling id.
        QCOMPARE(texto(r.data()), QStringLiteral("documentos/resoluciones/%1.pdf").arg(c.resoluciones.first().id));
        // An id with no ruling gives a message and no data.
        const auto nada = esperar(CompendioCausa().documento(1));
        QVERIFY(!nada.data());
        QVERIFY(nada.message());
    }

    // The documents the record opens: a ruling's PDF on the public web host, the case report.
    void documentosEnPdf()
    {
        const auto &c = unaCausa([](const auto &x) { return x.revisada && !x.resoluciones.isEmpty(); });
        const QString ruta = *esperar(CompendioCausa().documento(c.resoluciones.first().id)).data();
        // The relative path, fetched with a leading slash, serves a PDF.
        const RespuestaHttp resolucion = esperar(HttpClientApi::get(u'/' + ruta));
        QCOMPARE(resolucion.statusCode, 200);
        QVERIFY(resolucion.body.startsWith("%PDF"));
        // The report ignores the reviewed-only flag: both settings send no query.
        for (const bool soloRevisadas : {true, false}) {
            const auto informe = esperar(CompendioCausa(soloRevisadas).informe(c.numero));
            QVERIFY(informe && informe->bytes().startsWith("%PDF"));
            QCOMPARE(informe->nombre(), QStringLiteral("Informe %1.pdf").arg(c.numero));
            const Peticion pedida = peticiones(QStringLiteral("/api/compendio/causa/%1/informe").arg(c.numero)).last();
            QCOMPARE(pedida.consultaCruda, QString()); // never "soloRevisadas"
            QVERIFY(pedida.cabecera("AuthToken"));
        }
        // A case number with a blank goes encoded in the report's path too; an unknown case has no report.
        QVERIFY(!esperar(CompendioCausa().informe(QStringLiteral("17230 2019"))));
        QCOMPARE(peticiones("/api/compendio/causa/17230 2019/informe").last().ruta,
                 QStringLiteral("/api/compendio/causa/17230%202019/informe"));
        // A ruling file that the service lacks gives a 404.
        QCOMPARE(esperar(HttpClientApi::get(QStringLiteral("/documentos/resoluciones/1.pdf"))).statusCode, 404);
    }

    void similares()
    {
        const auto &c = unaCausa([](const auto &x) { return x.materia->codigo == u"36" && !x.resoluciones.isEmpty(); });
        const auto r = esperar(CompendioCausa().similares(c.numero, QStringLiteral("todo")));
        QVERIFY(r.data()->es());
        // The list is capped at Similares::kTope, and each entry carries its reason.
        QCOMPARE(r.data()->similares().size(), Similares::kTope); // the service gave eleven
        for (const Similar &s : r.data()->similares())
            QVERIFY(s.porQueSeParece());
    }
};

QTEST_MAIN(PruebaApiDelCompendio)
#include "prueba_api_del_compendio.moc"
