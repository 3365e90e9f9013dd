// The sources of an answer against the stand-in: the cache of known references (one
// request per reference, failures asked again), the source cards and what opens them.
#include "app_quira/pantallas/chat/respuesta/abrir_destino.h"
#include "app_quira/pantallas/chat/respuesta/fichas_de_lo_leido.h"
#include "app_quira/pantallas/chat/respuesta/respuesta.h"
#include "app_quira/pantallas/chat/respuesta/tarjetas_de_lo_leido.h"
#include "app_quira/piezas/de_donde.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/texto_de_quira/lo_que_se_sabe.h"
#include "app_quira/formato/formato.h"
#include "app_quira/tema/tema.h"
#include "app_quira/texto/lo_leido.h"
#include "app_services/runtime/errores.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"

#include <QTest>

using lo_leido::Destino;
using lo_leido::FichaDeLoLeido;

// Registers FichaDeLoLeido with Qt's metatype system so it can be a QTest::addColumn type in
// losDatosDeLaTarjeta_data and be read back there with QFETCH.
Q_DECLARE_METATYPE(FichaDeLoLeido)
namespace ndp = normativa_de_prueba;
namespace cdp = compendio_de_prueba;

namespace {

// Counts the logged requests whose path starts with prefijo; each startsWith result adds 0 or 1. A
// prefix ending in a norm's article path counts every article of that norm, which is how the tests
// prove one request per reference.
qsizetype peticiones(const ServicioDePrueba &s, const QString &prefijo)
{
    qsizetype n = 0;
    for (const Peticion &p : s.registro())
        n += p.ruta.startsWith(prefijo);
    return n;
}

// A numbered article of the stand-in's legislation, and its norm.
const ndp::Articulo &unArticulo(int norma, int posicion)
{
    return ndp::NormativaDePrueba::unica().normas().at(norma).articulos.at(posicion);
}

// A case of the stand-in with at least two rulings.
const cdp::Causa &causaConDosSentencias()
{
    // Returns the first case that has two or more rulings and is marked revisada; if there is
    // none, qFatal stops the whole run.
    for (const cdp::Causa &c : cdp::CompendioDePrueba::unico().causas())
        if (c.resoluciones.size() >= 2 && c.revisada)
            return c;
    qFatal("el compendio de prueba no tiene causas con dos resoluciones");
}

// An article destination known only by its id, keyed "art:<id>", with a plain "Artículo" label.
// Resolving it replaces the label with "Art. " and the number but keeps this key.
Destino porId(qint64 id)
{
    return {.clave = QStringLiteral("art:") + QString::number(id), .tipo = QStringLiteral("Norma"),
            .rotulo = QStringLiteral("Artículo"), .idArticulo = id};
}

// A ruling destination keyed "act:<id>". It carries only the actuación id, so its case and parties
// must come from the turn's labels or from the API.
Destino sentencia(qint64 id)
{
    return {.clave = QStringLiteral("act:") + QString::number(id), .tipo = QStringLiteral("Sentencia"),
            .rotulo = QStringLiteral("Sentencia ") + QString::number(id), .idActuacion = id};
}

// Parses the JSON as a turn's saved labels, shared so the same labels can be handed to the card
// list and to each lookup.
std::shared_ptr<const RotulosDelTurno> rotulos(const char *json)
{
    return std::make_shared<const RotulosDelTurno>(*RotulosDelTurno::deLoGuardado(JsonValor::leer(json)));
}

// The cards as "kind | title | pills".
QStringList tarjetas(const LoLeido &l)
{
    QStringList r;
    // Pills are joined with arrows, e.g. two rulings give "Con lugar → Rechazado".
    for (const TarjetaDeLoLeido *t : l.tarjetas())
        r.append(t->tipo() + QStringLiteral(" | ") + t->titulo() + QStringLiteral(" | ")
                 + t->pildoras().join(QStringLiteral(" → ")));
    return r;
}

} // namespace

class PruebaFuentes : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;

private slots:
    // The theme is touched before any widget is built. Each test gets a fresh environment with an
    // empty request log and a token for kUsuaria in organization 11.
    void init()
    {
        Tema::actual();
        entorno_ = std::make_unique<Entorno>();
        Session::current().authToken = entorno_->servicio.emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
    }
    void cleanup() { entorno_.reset(); }

    // Concurrent lookups of one article share a request, a success is cached, and a failure is not
    // cached.
    void lasBusquedasIgualesSeJuntanYLasFallidasSeRepiten()
    {
        ServicioDePrueba &s = entorno_->servicio;
        const ndp::Articulo &a = unArticulo(0, 5);
        const QString norma = a.norma->m->slug;
        const QString ruta = QStringLiteral("/api/normativa/norma/%1/articulo/").arg(norma);

        // Two at once: one request, both answered.
        auto primera = LoQueSeSabe::articulo(norma, a.numero);
        auto segunda = LoQueSeSabe::articulo(norma, a.numero);
        QCOMPARE(esperar(std::move(primera))->numero(), a.numero);
        QCOMPARE(esperar(std::move(segunda))->numero(), a.numero);
        QCOMPARE(peticiones(s, ruta), 1);
        // Known from then on.
        QVERIFY(esperar(LoQueSeSabe::articulo(norma, a.numero)).has_value());
        QCOMPARE(peticiones(s, ruta), 1);

        // A failure is logged and asked again the next time.
        const ndp::Articulo &b = unArticulo(0, 6);
        // Only article b's path fails with status 500. The failed attempt is the second request
        // and the retry is the third, so the failure was not remembered.
        s.programar(ruta + b.numero, Percance::conEstado(500));
        QVERIFY(!esperar(LoQueSeSabe::articulo(norma, b.numero)));
        QCOMPARE(peticiones(s, ruta), 2);
        QVERIFY(esperar(LoQueSeSabe::articulo(norma, b.numero)).has_value());
        QCOMPARE(peticiones(s, ruta), 3);
    }

    // Resolution fills in the label and norm of each destination while keeping its key. A second
    // resolve of the same list sends nothing. A name no norm matches is searched only once.
    void resolverCompletaLosDestinos()
    {
        ServicioDePrueba &s = entorno_->servicio;
        const ndp::Articulo &a = unArticulo(1, 7);
        const QString norma = a.norma->m->slug;
        // The same article read by id and by norm and number, and an article of the
        // "Fuentes" list by its norm's name as written there.
        const QList<Destino> destinos {porId(a.id), lo_leido::destinoDeArticulo(norma, a.numero),
                                       lo_leido::articulosDeLaFuente(QStringLiteral("Art. 3 del ")
                                                                     + a.norma->m->nombre.toUpper())
                                           .value(0)};
        // Before any resolution, conLoSabido returns the destinations unchanged.
        QCOMPARE(LoQueSeSabe::conLoSabido(destinos), destinos);
        // The awaited result is true when there was something to look up, and false at the repeat
        // below.
        QVERIFY(esperar(LoQueSeSabe::resolver(destinos, std::nullopt)));

        const QList<Destino> sabidos = LoQueSeSabe::conLoSabido(destinos);
        QCOMPARE(sabidos[0].rotulo, QStringLiteral("Art. ") + a.numero);
        QCOMPARE(sabidos[0].norma, norma);
        QCOMPARE(sabidos[0].clave, destinos[0].clave); // keeps its key
        QCOMPARE(sabidos[2].norma, norma);
        // Entries 0 and 1 are the same article, read once by id and once by norm and number, so
        // three destinations collapse to two.
        QCOMPARE(LoQueSeSabe::sinRepetir(sabidos).size(), 2); // the same article once

        // Nothing left to look up.
        const qsizetype antes = s.registro().size();
        QVERIFY(!esperar(LoQueSeSabe::resolver(destinos, std::nullopt)));
        QCOMPARE(s.registro().size(), antes);

        // A name no single norm has stays unresolved and is not searched again.
        const QList<Destino> nadie = lo_leido::articulosDeLaFuente(QStringLiteral("Art. 1 de la Ley de Nadie Jamás"));
        QVERIFY(esperar(LoQueSeSabe::resolver(nadie, std::nullopt)));
        QVERIFY(!LoQueSeSabe::conLoSabido(nadie).first().norma);
        QVERIFY(!esperar(LoQueSeSabe::resolver(nadie, std::nullopt)));
        // Two searches in all: one for the norm's upper-case name in the first list and one for
        // the unknown name. The repeated resolve adds none.
        QCOMPARE(peticiones(s, QStringLiteral("/api/normativa/buscar")), 2);
    }

    // Two names that differ only in case share one pending search and both get the same slug.
    void unNombreSeBuscaUnaVezALaVez()
    {
        const ndp::Norma &n = ndp::NormativaDePrueba::unica().normas().at(2);
        auto primera = LoQueSeSabe::slugDeLaNorma(n.m->nombre);
        auto segunda = LoQueSeSabe::slugDeLaNorma(n.m->nombre.toLower());
        QCOMPARE(esperar(std::move(primera)), n.m->slug);
        QCOMPARE(esperar(std::move(segunda)), n.m->slug);
        QCOMPARE(peticiones(entorno_->servicio, QStringLiteral("/api/normativa/buscar")), 1);
    }

    // Stored labels resolve an article id and a loosely written norm name without any request.
    // "ley de rotulos", lower case and without the accent, still matches "Ley de Rótulos".
    void losRotulosEnsenanSinPreguntar()
    {
        const auto r = rotulos(R"({"articulosPorId":[{"norma":"ley-de-prueba-rotulos","nombre":"Ley de Rótulos",
                                     "numero":"9","idPedido":987654321}],
                                   "normas":[{"norma":"ley-de-prueba-rotulos","nombre":"Ley de Rótulos"}]})");
        const QList<Destino> destinos {porId(987654321),
                                       lo_leido::articulosDeLaFuente(QStringLiteral("Art. 2 de la ley de rotulos")).value(0)};
        QVERIFY(esperar(LoQueSeSabe::resolver(destinos, *r)));
        QCOMPARE(entorno_->servicio.registro().size(), 0);
        const QList<Destino> sabidos = LoQueSeSabe::conLoSabido(destinos);
        QCOMPARE(sabidos[0].rotulo, QStringLiteral("Art. 9"));
        QCOMPARE(sabidos[1].norma, QStringLiteral("ley-de-prueba-rotulos"));
    }

    // The labels list rulings 2 and 1 of the same case plus the case itself. After merging there
    // is one card, with pills in date order (2022 "Con lugar", then 2023 "Rechazado") even though
    // ruling 2 was read first. The title shows the dashed case number and "actor vs. entidad".
    void lasSentenciasDeUnaCausaVanEnUnaTarjeta()
    {
        // By the labels: the later ruling read first, and the case's own card.
        const auto r = rotulos(R"({"sentencias":[
            {"idActuacion":2,"causa":"09332202200118","fecha":"2023-02-01","sentido":"Rechazado","entidad":"Banco del Río",
             "partes":[{"esActor":true,"nombres":"Ana Ruiz"}]},
            {"idActuacion":1,"causa":"09332202200118","fecha":"2022-06-10","sentido":"Con lugar"}],
            "causas":[{"causa":"09332202200118","tieneSentencia":true}]})");
        LoLeido l;
        l.poner({sentencia(2), sentencia(1), lo_leido::destinoDeCausa(QStringLiteral("09332202200118"))}, r);
        // The merge waits for the labels to be applied, so right after poner each destination
        // still has its own card. QTRY then polls until the merged card appears.
        QCOMPARE(l.tarjetas().size(), 3); // the labels are applied after this build
        QTRY_COMPARE(tarjetas(l), QStringList {"Sentencia | 09332-2022-00118 · Ana Ruiz vs. Banco del Río | "
                                               "Con lugar → Rechazado"});
        QCOMPARE(entorno_->servicio.registro().size(), 0);
    }

    // Without labels, the case card and both ruling cards become one card with two pills once the
    // API answers. The first ruling is fetched exactly once.
    void lasTarjetasSeLlenanDeLaApi()
    {
        ServicioDePrueba &s = entorno_->servicio;
        const cdp::Causa &c = causaConDosSentencias();
        LoLeido l;
        l.poner({sentencia(c.resoluciones[0].id), lo_leido::destinoDeCausa(c.numero), sentencia(c.resoluciones[1].id)},
                nullptr);
        // The record writes the case with its dashes: still the same case.
        QVERIFY(c.numero.contains(u'-'));
        QTRY_COMPARE(l.tarjetas().size(), 1);
        QTRY_COMPARE(l.tarjetas().first()->pildoras().size(), 2);
        QVERIFY(l.tarjetas().first()->titulo().startsWith(formato::numeroDeCausa(c.numero)));
        QCOMPARE(peticiones(s, QStringLiteral("/api/compendio/") + QString::number(c.resoluciones[0].id)), 1);
    }

    // i runs 0..249 over norm i % 5 and position 10 + i / 5, which gives 250 distinct articles.
    // The first 200 are read by id and the last 50 by norm and number, and both rounds repeat them
    // for 500 readings in all. Expected requests: 200 by id, plus 50 by number and one per
    // distinct norm under the norm path.
    void quinientasLecturasUnaPeticionPorReferencia()
    {
        ServicioDePrueba &s = entorno_->servicio;
        // 500 readings of 100 articles by id, 50 by norm and number, twice each.
        QList<ChatLectura> lecturas;
        QSet<QString> normas;
        for (int vuelta = 0; vuelta < 2; ++vuelta)
            for (int i = 0; i < 250; ++i) {
                const ndp::Articulo &a = unArticulo(i % 5, 10 + i / 5);
                normas.insert(a.norma->m->slug);
                lecturas.append(i < 200 ? ChatLectura(QStringLiteral("leer_articulo"),
                                                      Json::decode(QStringLiteral(R"({"id_articulo":%1})").arg(a.id).toUtf8()))
                                        : ChatLectura(QStringLiteral("leer_articulo"),
                                                      Json::decode(QStringLiteral(R"({"norma":"%1","numero":"%2"})")
                                                                       .arg(a.norma->m->slug, a.numero).toUtf8())));
            }
        ChatMensaje::Campos campos {.id = QStringLiteral("r-9"), .quien = ChatQuien::quira,
                                    .estado = EstadoDelTurno::listo, .texto = QStringLiteral("Respuesta."),
                                    .lecturas = lecturas};
        ChatRespuesta r{ChatMensaje(campos), {}};
        r.resize(900, 600);
        r.show();
        // The second round adds no cards, so each distinct article shows once: 250 cards.
        QTRY_COMPARE(r.findChild<LoLeido *>()->tarjetas().size(), 250);
        // Both the last and the first card must end up filled, so no part of the long list is left
        // unfetched.
        QTRY_VERIFY(r.findChild<LoLeido *>()->tarjetas().last()->ficha().has_value());
        QTRY_VERIFY(r.findChild<LoLeido *>()->tarjetas().first()->ficha().has_value());
        QCOMPARE(peticiones(s, QStringLiteral("/api/normativa/articulo/")), 200);
        QCOMPARE(peticiones(s, QStringLiteral("/api/normativa/norma/")), 50 + normas.size());
    }

    // Each row's number indexes the destinos array in abrirDestinoAbreCadaTipo, in the same order.
    void abrirDestinoAbreCadaTipo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("norma") << 0;
        QTest::newRow("artículo") << 1;
        QTest::newRow("artículo por id") << 2;
        QTest::newRow("consulta") << 3;
        QTest::newRow("causa") << 4;
        QTest::newRow("sentencia") << 5;
    }
    void abrirDestinoAbreCadaTipo()
    {
        QFETCH(int, tipo);
        const ndp::Articulo &a = unArticulo(0, 3);
        const QString norma = a.norma->m->slug;
        const cdp::Causa &c = causaConDosSentencias();
        const Destino destinos[] {
            {.clave = "norma:" + norma, .tipo = "Norma", .rotulo = norma, .norma = norma},
            lo_leido::destinoDeArticulo(norma, a.numero),
            porId(a.id),
            {.clave = "sri:7000001", .tipo = "Consulta", .rotulo = "Consulta 7000001", .idConsulta = 7000001},
            lo_leido::destinoDeCausa(c.numero),
            sentencia(c.resoluciones[0].id),
        };
        auto *raiz = new QWidget;
        Navegador navegador(raiz);
        navegador.resize(900, 700);
        navegador.show();
        // The task is handed to Errores::avisar instead of being awaited. The test then polls
        // until the navigator's top page is no longer the root. That page must be a DeDonde
        // labelled "Asistente IA".
        Errores::avisar(lo_leido::abrirDestino(raiz, destinos[tipo]));
        QTRY_VERIFY(navegador.cima() != raiz);
        auto *deDonde = qobject_cast<DeDonde *>(navegador.cima());
        QVERIFY(deDonde);
        QCOMPARE(deDonde->etiqueta(), QStringLiteral("Asistente IA"));
    }

    // Ruling 1 is fetched once, and the navigator stays on the root because no case is found for
    // it.
    void unaSentenciaSinCausaNoAbreNada()
    {
        auto *raiz = new QWidget;
        Navegador navegador(raiz);
        auto tarea = lo_leido::abrirDestino(raiz, sentencia(1));
        esperar(std::move(tarea));
        QCOMPARE(navegador.cima(), raiz);
        QCOMPARE(peticiones(entorno_->servicio, QStringLiteral("/api/compendio/1")), 1);
    }
    // Matching ignores case ("IMPROCEDENTE" is red). "No casa" is red while "Casa la sentencia" is
    // green, and any unrecognised wording falls back to gold.
    void elColorDelSentido_data()
    {
        QTest::addColumn<QString>("sentido");
        QTest::addColumn<QString>("color");
        QTest::newRow("parcial") << "Parcialmente aceptado" << "oro";
        QTest::newRow("rechazado") << "Rechazado" << "rojo";
        QTest::newRow("improcedente") << "IMPROCEDENTE" << "rojo";
        QTest::newRow("sin lugar") << "Sin lugar" << "rojo";
        QTest::newRow("casa") << "Casa la sentencia" << "verde";
        QTest::newRow("no casa") << "No casa" << "rojo";
        QTest::newRow("aceptado") << "Aceptado" << "verde";
        QTest::newRow("otro") << "Ratifica" << "oro";
    }
    void elColorDelSentido()
    {
        QFETCH(QString, sentido);
        QFETCH(QString, color);
        // The table maps each name to a pointer to a Colores member, and colorDelSentido's result
        // is compared with that member pointer.
        const QHash<QString, QColor Colores::*> colores {
            {"oro", &Colores::oro}, {"rojo", &Colores::rojo}, {"verde", &Colores::verde}};
        QVERIFY(lo_leido::colorDelSentido(sentido) == colores.value(color));
    }

    // The expected strings trace the card rules. A title is cut before " — ". A detail is cut
    // before " (". A kind is trimmed (" resolucion "). A missing kind becomes "Norma". A "Código"
    // takes its status as the detail. A consultation defaults to the SRI and names the oficio when
    // given. The actor goes first even when listed second. A case number like 17371202100455 shows
    // as 17371-2021-00455.
    void losDatosDeLaTarjeta_data()
    {
        QTest::addColumn<FichaDeLoLeido>("ficha");
        QTest::addColumn<QString>("esperado"); // kind | title | detail
        const lo_leido::DatosDeNorma resolucion {"NAC-DGERCGC21-00000001 — Normas para la retención",
                                                 "Registro Oficial 300 (1-ene-2021)", " resolucion ", "Res.", "Vigente"};
        QTest::newRow("resolución") << lo_leido::fichaDeLaNorma(resolucion)
                                    << "resolucion | NAC-DGERCGC21-00000001 | Registro Oficial 300";
        QTest::newRow("código") << lo_leido::fichaDeLaNorma({"Código del Trabajo", "RO 167", "Código", "", "Vigente"})
                                << "Código | Código del Trabajo | Vigente";
        QTest::newRow("sin tipos") << lo_leido::fichaDeLaNorma({"Ley X", std::nullopt, std::nullopt, std::nullopt, std::nullopt})
                                   << "Norma | Ley X | ";
        QTest::newRow("artículo innumerado")
            << lo_leido::fichaDelArticulo("Art. s/n", std::nullopt, "ley-x", "innumerado 2", std::nullopt)
            << "Norma | ley-x · Art. innumerado 2 | ";
        QTest::newRow("artículo de una circular")
            << lo_leido::fichaDelArticulo("Art. 4", "Circular 12 — Sobre el IVA", "c-12", "4",
                                          lo_leido::DatosDeNorma {"", "RO 5 (x)", "CIRCULAR", std::nullopt, std::nullopt})
            << "CIRCULAR | Circular 12 · Art. 4 | RO 5";
        const Destino consulta {.clave = "sri:917", .tipo = "Consulta", .rotulo = "Consulta 917", .idConsulta = 917};
        QTest::newRow("consulta sin entidad") << lo_leido::fichaDeLaConsulta(std::nullopt, std::nullopt, consulta)
                                              << "Consulta del SRI | Consulta 917 | no vincula";
        QTest::newRow("consulta con oficio") << lo_leido::fichaDeLaConsulta("SENAE", "917012-2021", consulta)
                                             << "Consulta del SENAE | Oficio 917012-2021 | no vincula";
        QTest::newRow("sentencia sin otro lado")
            << lo_leido::fichaDeLaSentencia("17371202100455", std::nullopt, std::nullopt, std::nullopt,
                                            {{false, "Banco del Río"}, {true, "Ana Ruiz"}}, "Con lugar")
            << "Sentencia | 17371-2021-00455 · Ana Ruiz vs. Banco del Río | ";
        QTest::newRow("causa sin sentencia") << lo_leido::fichaDeLaCausa("17371202100455", false)
                                             << "Causa | 17371-2021-00455 | sin sentencia";
    }
    void losDatosDeLaTarjeta()
    {
        QFETCH(FichaDeLoLeido, ficha);
        QFETCH(QString, esperado);
        QCOMPARE(ficha.tipo + " | " + ficha.titulo + " | " + ficha.detalle.value_or(QString()), esperado);
    }

    // The detail is shown only when the card is at least 768 wide, so it appears at 1024 and is
    // empty at 700. The kind and the button label are the same at both widths.
    void elDetalleSoloEnVentanasAnchas()
    {
        const auto r = rotulos(R"({"consultas":[{"id":917}]})");
        const Destino consulta {.clave = "sri:917", .tipo = "Consulta", .rotulo = "Consulta 917", .idConsulta = 917};
        for (const int ancho : {1024, 700}) {
            QWidget ventana;
            ventana.resize(ancho, 400);
            // The card is parented to ventana, so it goes with the window at the end of each loop
            // pass.
            auto *t = new TarjetaDeLoLeido(consulta, r, std::nullopt, &ventana);
            t->setGeometry(0, 0, ancho, 120);
            ventana.show();
            QCOMPARE(t->tipo(), QStringLiteral("Consulta del SRI"));
            QCOMPARE(t->detalle(), ancho >= 768 ? QStringLiteral("no vincula") : QString());
            QCOMPARE(t->etiqueta(), QStringLiteral("Ver Consulta 917"));
        }
    }
};

QTEST_MAIN(PruebaFuentes)
#include "prueba_fuentes.moc"
