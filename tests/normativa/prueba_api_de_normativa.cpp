// The legislation API against the stand-in: what goes out (encoded paths, the
// two forms of the as-of date, queries, bodies with their null and true rules)
// and what comes back, failures included.
#include "app_quira/proxy/normativa/normativa_api.h"
#include "app_services/utilities/fallas_de_red.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/esperar.h"
#include "tests/comun/entorno.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// Norm ids the test service answers for, used by several tests below.
const QString kTrabajo = QStringLiteral("codigo-del-trabajo");
const QString kResolucion = QStringLiteral("resolucion-nac-dgercgc24-00000008");

// One call of the API whose reply the test does not look at.
using Llamada = std::function<QCoro::Task<>(const NormativaApi &)>;

// Awaits any typed API task and drops its reply, turning it into the plain `Task<>` that `Llamada`
// returns.
template <typename T>
QCoro::Task<> sinMirar(QCoro::Task<ResponseModel<T>> tarea)
{
    // The task is moved into the await and awaited only once.
    co_await std::move(tarea);
}

// The text of the reply's message, or an empty string when it has none.
QString primerMensaje(const auto &sobre)
{
    return sobre.message() ? sobre.message()->text() : QString();
}

} // namespace

// Lets `Llamada` be a QTest column and go through QFETCH.
Q_DECLARE_METATYPE(Llamada)

class PruebaApiDeNormativa : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    ServicioDePrueba &servicio() { return entorno_->servicio; }
    // One API object serves every test; only the environment behind it is renewed.
    const NormativaApi api_ {};

    // The last request the service recorded; it needs at least one request made.
    Peticion ultima() { return servicio().registro().last(); }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        // A token for the test user in organization 11, with the session's organization set to
        // match.
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
    }
    void cleanup() { entorno_.reset(); }

    void rutasCodificadas_data()
    {
        QTest::addColumn<Llamada>("llamada");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QStringList>("segmentos");
        // A slash inside an id is sent as %2F so it stays one segment; `segmentos` is how the
        // server split the decoded path.
        QTest::newRow("barra en la norma")
            << Llamada([](const NormativaApi &a) { return sinMirar(a.articulo(QStringLiteral("ley/2015"), QStringLiteral("1"))); })
            << "/api/normativa/norma/ley%2F2015/articulo/1" << QStringList {"api", "normativa", "norma", "ley/2015", "articulo", "1"};
        // A percent sign in a number is sent as %25.
        QTest::newRow("por ciento en el número")
            << Llamada([](const NormativaApi &a) { return sinMirar(a.articulo(kTrabajo, QStringLiteral("10%"))); })
            << "/api/normativa/norma/codigo-del-trabajo/articulo/10%25"
            << QStringList {"api", "normativa", "norma", kTrabajo, "articulo", "10%"};
        // Non-ASCII letters are UTF-8 percent-encoded (ó as %C3%B3), and a blank in a path is %20.
        QTest::newRow("blancos y acentos")
            << Llamada([](const NormativaApi &a) { return sinMirar(a.versiones(kResolucion, QStringLiteral("Disposición general primera"))); })
            << "/api/normativa/norma/resolucion-nac-dgercgc24-00000008/articulo/Disposici%C3%B3n%20general%20primera/versiones"
            << QStringList {"api", "normativa", "norma", kResolucion, "articulo", "Disposición general primera", "versiones"};
        // These marks are left as written in a path segment.
        QTest::newRow("marcas que no se codifican")
            << Llamada([](const NormativaApi &a) { return sinMirar(a.norma(QStringLiteral("a-b_c.d!e~f*g'h(i)"))); })
            << "/api/normativa/norma/a-b_c.d!e~f*g'h(i)" << QStringList {"api", "normativa", "norma", "a-b_c.d!e~f*g'h(i)"};
        QTest::newRow("índice de una norma con barra")
            << Llamada([](const NormativaApi &a) { return sinMirar(a.articulado(QStringLiteral("a/b"))); })
            << "/api/normativa/norma/a%2Fb/articulado" << QStringList {"api", "normativa", "norma", "a/b", "articulado"};
        // ¿ becomes %C2%BF and ? becomes %3F, so no query can start inside the id.
        QTest::newRow("búsqueda en una norma con interrogación")
            << Llamada([](const NormativaApi &a) { return sinMirar(a.buscarEnNorma(QStringLiteral("¿x?"), QStringLiteral("y"), 0)); })
            << "/api/normativa/norma/%C2%BFx%3F/buscar" << QStringList {"api", "normativa", "norma", "¿x?", "buscar"};
    }
    void rutasCodificadas()
    {
        QFETCH(Llamada, llamada);
        QFETCH(QString, ruta);
        QFETCH(QStringList, segmentos);
        esperar(llamada(api_));
        QCOMPARE(ultima().ruta, ruta);
        QCOMPARE(ultima().segmentos, segmentos);
        // Every call carries an auth token and a fixed client id header.
        QCOMPARE(ultima().cabecera("AuthToken").has_value(), true);
        QCOMPARE(ultima().cabecera("ClientId"), QByteArray("wdjpq-rmj"));
    }

    void articuloYSusVecinos()
    {
        const auto sobre = esperar(api_.articulo(kTrabajo, QStringLiteral("188")));
        QCOMPARE(ultima().consultaCruda, QString()); // no date asked: no query at all
        QVERIFY(sobre.isValid());
        const Articulo &a = *sobre.data();
        QCOMPARE(a.comoSeCita(), QStringLiteral("Art. 188"));
        QCOMPARE(a.aLaFecha().has_value(), false);
        // Today's wording can be cited and names the norm that reformed it.
        QVERIFY(a.redaccionDeHoy()->sePuedeCitar());
        QCOMPARE(a.redaccionDeHoy()->reformadaPor(), QStringLiteral("ley-organica-para-la-justicia-laboral"));
        // Two neighbours; the second is the next article, which is then opened by its id.
        QCOMPARE(a.vecinos().size(), 2);

        // The neighbour opens by its id, and names this one as its own neighbour.
        const auto siguiente = esperar(api_.articuloPorId(*a.vecinos()[1].id()));
        // Opening by id uses the `/articulo/<id>` route, without the norm.
        QCOMPARE(ultima().ruta, QStringLiteral("/api/normativa/articulo/%1").arg(*a.vecinos()[1].id()));
        QCOMPARE(siguiente.data()->numero(), QStringLiteral("189"));
        QCOMPARE(siguiente.data()->vecinos()[0].numero(), QStringLiteral("188"));

        // Two unnumbered articles after the same one are siblings, listed with this one.
        const auto innumerado = esperar(api_.articulo(QStringLiteral("ley-organica-de-regimen-tributario-interno"), QStringLiteral("(...)")));
        // Two unnumbered articles share the number "(...)"; the last sibling has position 2, and
        // the citation names the article they follow.
        QCOMPARE(innumerado.data()->cuantosConEseNumero(), 2);
        QCOMPARE(innumerado.data()->hermanos().size(), 2);
        QCOMPARE(innumerado.data()->hermanos().last().posicion(), 2);
        QCOMPARE(innumerado.data()->comoSeCita(), QStringLiteral("Art. (...) a continuación del 37"));

        const auto disposicion = esperar(api_.articulo(kResolucion, QStringLiteral("Disposición general primera")));
        // A disposition reports its own unit title rather than the article's.
        QCOMPARE(disposicion.data()->laUnidad().titulo, QStringLiteral("Disposición"));
    }

    void alDeDosFormas()
    {
        // As a query of the article, encoded by the client: a blank is "+".
        const auto articulo = esperar(api_.articulo(kTrabajo, QStringLiteral("188"), QStringLiteral("2012-03-01 10:30")));
        // In the query a blank becomes + and the colon %3A; the server decodes the value back, as
        // `parametro` shows.
        QCOMPARE(ultima().consultaCruda, QStringLiteral("al=2012-03-01+10%3A30"));
        QCOMPARE(ultima().parametro(QStringLiteral("al")), QStringLiteral("2012-03-01 10:30"));
        QVERIFY(articulo.data()->aLaFecha()->encontrada());
        QVERIFY(articulo.data()->aLaFecha()->texto()->startsWith(QStringLiteral("```")));

        // Written into the address of the wordings as one component: a blank is "%20".
        const auto linea = esperar(api_.versiones(kTrabajo, QStringLiteral("188"), QStringLiteral("2012-03-01 10:30")));
        // The date does not go into the path. It goes as `al=` with a different encoding from the
        // article query, and both decode to the same text.
        QCOMPARE(ultima().ruta, QStringLiteral("/api/normativa/norma/codigo-del-trabajo/articulo/188/versiones"));
        QCOMPARE(ultima().consultaCruda, QStringLiteral("al=2012-03-01%2010%3A30"));
        QCOMPARE(ultima().parametro(QStringLiteral("al")), QStringLiteral("2012-03-01 10:30"));
        QVERIFY(linea.data()->hayHistorico());
        QCOMPARE(linea.data()->versiones().size(), 2);
        // Of the two wordings, only the first covers the date asked.
        QVERIFY(linea.data()->versiones()[0].cubreLaFecha());
        QVERIFY(!linea.data()->versiones()[1].cubreLaFecha());

        // With no date there is no query string at all.
        esperar(api_.versiones(kTrabajo, QStringLiteral("188")));
        QCOMPARE(ultima().consultaCruda, QString());

        // A date before the norm: no wording at that date.
        const auto antes = esperar(api_.articulo(kTrabajo, QStringLiteral("188"), QStringLiteral("1999-01-01")));
        QVERIFY(!antes.data()->aLaFecha()->encontrada());
        // The wording is not found, and a reason is given.
        QVERIFY(antes.data()->aLaFecha()->porque().has_value());
    }

    void cuerposDeLasBusquedas()
    {
        // Every filter key is written to the search body, as null when unset; `Desde` defaults to
        // 0 and `Tope` is the page size, 20.
        const auto normas = esperar(api_.buscar(QStringLiteral("despido"), 20));
        QCOMPARE(ultima().ruta, QStringLiteral("/api/normativa/buscar"));
        QCOMPARE(ultima().cuerpo, QByteArray(R"({"Texto":"despido","Division":null,"Entidad":null,"Materia":null,"Tipo":null,)"
                                             R"("Estado":null,"Troncal":null,"DeEscaneo":null,"Desde":0,"Tope":20})"));
        QCOMPARE(ultima().cabecera("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QVERIFY(normas.data()->total() >= 2);

        // `Estado` goes out as a one-element list and `Troncal` as true. `deEscaneo` false goes
        // out as null, since only true is sent; `Desde` 30 comes from the filter and `Tope` 30
        // from the argument.
        const FiltroDeNormas filtro {.deEscaneo = false, .desde = 30, .division = QStringLiteral("normas"),
                                     .estado = QStringLiteral("vigente"), .troncal = true};
        esperar(api_.buscar(QString(), 30, filtro));
        QCOMPARE(ultima().cuerpo, QByteArray(R"({"Texto":"","Division":"normas","Entidad":null,"Materia":null,"Tipo":null,)"
                                             R"("Estado":["vigente"],"Troncal":true,"DeEscaneo":null,"Desde":30,"Tope":30})"));

        const auto escaneadas = esperar(api_.buscar(QString(), 30, FiltroDeNormas {.deEscaneo = true}));
        // With `deEscaneo` true the body carries true, and every returned row is a scanned one.
        QCOMPARE(Json::decode(ultima().cuerpo).logico(u"DeEscaneo"), true);
        QVERIFY(!escaneadas.data()->filas().isEmpty());
        for (const NormativaFila &f : escaneadas.data()->filas())
            QVERIFY(f.deEscaneo());

        esperar(api_.consultas(std::nullopt, 30));
        // With no norm, `Norma` is null, `Texto` empty and every other filter key null.
        QCOMPARE(ultima().cuerpo, QByteArray(R"({"Texto":"","Anio":null,"Norma":null,"Articulo":null,"Entidad":null,"Desde":0,"Tope":30})"));

        const FiltroDeConsultas deUnArticulo {.anio = 2021, .articulo = QStringLiteral("10")};
        const auto consultas = esperar(api_.consultas(QStringLiteral("ley-organica-de-regimen-tributario-interno"), 5, deUnArticulo));
        // The norm fills `Norma`, the filter fills `Anio` and `Articulo`, and the page size 5
        // fills `Tope`.
        QCOMPARE(ultima().cuerpo, QByteArray(R"({"Texto":"","Anio":2021,"Norma":"ley-organica-de-regimen-tributario-interno",)"
                                             R"("Articulo":"10","Entidad":null,"Desde":0,"Tope":5})"));
        QVERIFY(consultas.data()->total() >= 1);
        // Every returned row's date falls in the year asked.
        for (const ConsultaFila &f : consultas.data()->filas())
            QCOMPARE(f.fecha()->date().year(), 2021);

        // The consultation opens whole by its id.
        const qint64 id = consultas.data()->filas().first().consulta();
        const auto ficha = esperar(api_.consulta(id));
        QCOMPARE(ultima().ruta, QStringLiteral("/api/normativa/consulta/%1").arg(id));
        QCOMPARE(ficha.data()->fila().consulta(), id);
        QCOMPARE(ficha.data()->articulo(), QStringLiteral("10"));
    }

    void normaConYSinDocumento()
    {
        const auto conDocumento = esperar(api_.norma(kTrabajo));
        QCOMPARE(ultima().consultaCruda, QString());
        // By default the reply carries a relative document path.
        QCOMPARE(conDocumento.data()->documentoUrl(), QStringLiteral("documentos/normas/codigo-del-trabajo.pdf"));
        QVERIFY(!conDocumento.data()->pronunciamientos().isEmpty());

        const auto sinDocumento = esperar(api_.norma(kTrabajo, true));
        // `sinDocumento=true` leaves the document path out, while the norm's row and name remain.
        QCOMPARE(ultima().consultaCruda, QStringLiteral("sinDocumento=true"));
        QCOMPARE(sinDocumento.data()->documentoUrl(), std::nullopt);
        QCOMPARE(sinDocumento.data()->fila().nombre(), QStringLiteral("Código del Trabajo"));
    }

    void indicePorPaginas()
    {
        auto pagina = esperar(api_.articulado(kTrabajo));
        // Pages hold 100 articles. `siguiente` gives the next start while pages remain, and
        // `conMas` appends each page until the count equals `total`.
        QCOMPARE(ultima().consultaCruda, QStringLiteral("desde=0&tope=100"));
        Articulado todo = *pagina.data();
        QCOMPARE(todo.articulos().size(), 100);
        while (todo.siguiente()) {
            const qint64 desde = *todo.siguiente();
            pagina = esperar(api_.articulado(kTrabajo, desde));
            QCOMPARE(ultima().parametro(QStringLiteral("desde")), QString::number(desde));
            QCOMPARE(ultima().parametro(QStringLiteral("tope")), QStringLiteral("100"));
            todo = todo.conMas(*pagina.data());
        }
        QCOMPARE(todo.articulos().size(), todo.total());
        // Index 187 is the 188th article.
        QCOMPARE(todo.articulos()[187].comoSeCita(), QStringLiteral("Art. 188"));

        const auto hallados = esperar(api_.buscarEnNorma(kTrabajo, QStringLiteral("visto bueno"), 0));
        // Search within a norm sends `texto` plus the same paging, with the blank as +.
        QCOMPARE(ultima().consultaCruda, QStringLiteral("texto=visto+bueno&desde=0&tope=100"));
        QVERIFY(hallados.data()->total() >= 2);
        QVERIFY(hallados.data()->articulos().first().fragmento()->contains(QStringLiteral("visto bueno"), Qt::CaseInsensitive));
        const auto nada = esperar(api_.buscarEnNorma(kTrabajo, QStringLiteral("zzzz"), 0));
        QCOMPARE(nada.data()->total(), 0);
        // No hits give total 0 and an explanation in `vacioEs`.
        QVERIFY(nada.data()->vacioEs().has_value());
    }

    void redaccionesComparadas()
    {
        const auto linea = esperar(api_.versiones(QStringLiteral("ley-organica-de-regimen-tributario-interno"), QStringLiteral("37")));
        const QList<Redaccion> &versiones = linea.data()->versiones();
        QCOMPARE(versiones.size(), 3);
        const qint64 vieja = versiones.first().id(), hoy = versiones.last().id();
        // Three wordings, oldest first; the current one has no end date.
        QCOMPARE(versiones.last().hasta(), std::nullopt);

        // Whatever the order asked, the service says which is older.
        const auto comparacion = esperar(api_.comparar(hoy, vieja));
        // The route keeps the order asked, current first, yet the reply puts the older wording on
        // the `vieja` side.
        QCOMPARE(ultima().ruta, QStringLiteral("/api/normativa/comparar/%1/%2").arg(hoy).arg(vieja));
        QCOMPARE(comparacion.data()->vieja()->id(), vieja);
        QCOMPARE(comparacion.data()->nueva()->id(), hoy);
        // Each side's segments joined give its text back.
        const auto unaVersion = esperar(api_.version(vieja));
        QCOMPARE(ultima().ruta, QStringLiteral("/api/normativa/version/%1").arg(vieja));
        QString junto;
        // The old side's segments joined give back the full text of that version.
        for (const Segmento &t : comparacion.data()->vieja()->tramos())
            junto += t.texto;
        QCOMPARE(junto, *unaVersion.data()->texto());
        bool sale = false, entra = false;
        // At least one segment leaves on the old side and at least one enters on the new side.
        for (const Segmento &t : comparacion.data()->vieja()->tramos())
            sale = sale || t.que == u"sale";
        for (const Segmento &t : comparacion.data()->nueva()->tramos())
            entra = entra || t.que == u"entra";
        QVERIFY(sale && entra);
    }

    void respuestasQueNoSonDatos()
    {
        // The service's word without data completes normally.
        const auto sinNorma = esperar(api_.norma(QStringLiteral("no-existe")));
        // A reply with a message but no data completes without throwing; its data is empty.
        QCOMPARE(sinNorma.data().has_value(), false);
        QCOMPARE(primerMensaje(sinNorma), QStringLiteral("No encontramos la norma «no-existe»."));

        // A programmed body with a message and partial data reports errors but still parses the
        // data.
        servicio().programar(QStringLiteral("/api/normativa/articulo/300188"),
                             Percance::conCuerpo(R"({"Messages":[{"TextMessage":"Sin permiso","MessageType":1}],"Data":{"Numero":"188"}})"));
        const auto conError = esperar(api_.articuloPorId(300188));
        QVERIFY(conError.hasErrors());
        QCOMPARE(conError.data()->numero(), QStringLiteral("188"));

        // Data of the wrong shape, an array, gives empty data rather than an exception.
        servicio().programar(QStringLiteral("/api/normativa/articulo/300188"), Percance::conCuerpo(R"({"Data":[1,2]})"));
        QCOMPARE(esperar(api_.articuloPorId(300188)).data().has_value(), false);
    }

    void fallas()
    {
        // An HTTP 500 throws `ApiException` carrying the status and the request path; reaching
        // QFAIL means nothing was thrown.
        servicio().programar(QStringLiteral("/api/normativa/buscar"), Percance::conEstado(500));
        try {
            esperar(api_.buscar(QStringLiteral("x"), 30));
            QFAIL("un 500 debió fallar");
        } catch (const ApiException &e) {
            QCOMPARE(e.statusCode(), 500);
            QCOMPARE(e.uri().path(), QStringLiteral("/api/normativa/buscar"));
        }
        // A broken JSON body throws `ErrorDeFormato`; an `Id` given as a string instead of a
        // number throws `ErrorDeTipo`.
        servicio().programar(QStringLiteral("/api/normativa/version/5000001"), Percance::jsonRoto());
        QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, esperar(api_.version(5000001)));
        servicio().programar(QStringLiteral("/api/normativa/version/5000001"), Percance::conCuerpo(R"({"Data":{"Id":"5000001"}})"));
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, esperar(api_.version(5000001)));

        // A 50 ms request timeout against a reply delayed 400 ms throws `TiempoAgotado`.
        Plazos::actuales().peticion = std::chrono::milliseconds(50);
        servicio().programar(QStringLiteral("/api/normativa/consulta/7000001"), Percance::retraso(400));
        QVERIFY_THROWS_EXCEPTION(TiempoAgotado, esperar(api_.consulta(7000001)));
    }
};

// The tests need no widgets, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(PruebaApiDeNormativa)
#include "prueba_api_de_normativa.moc"
