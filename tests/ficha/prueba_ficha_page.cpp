/*
 * Exercises the case record page against the test service inside a navigation stack held by a
 * shown window. A test schedules the service's answer for a path, opens a FichaPage on top of the
 * stack, waits for its case or its error, forces every deferred card to be built, and then checks
 * the visible texts, the requests the service recorded, and how focus and the stack move.
 * tresVueltas builds a three-round case body and sobre wraps any Data in the service's envelope;
 * conDocumento picks a reviewed case with a published ruling from the shared compendium. init and
 * cleanup rebuild the environment, session and window for every test.
 */
#include "app_quira/pantallas/ficha/diferida.h"
#include "app_quira/pantallas/ficha/ficha_page.h"
#include "app_quira/pantallas/ficha/marco.h"
#include "app_quira/pantallas/ficha/razonamiento.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/cuerpo_del_expediente.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/giro.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/punteado.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/tema.h"
#include "app_services/runtime/errores.h"
#include "servicio/compendio_de_prueba.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/json_del_compendio.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/focos_vistos.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace ficha;

// fallos_data uses Percance as a column type, and QTest data columns need a registered metatype.
Q_DECLARE_METATYPE(Percance)

namespace {

// One case in three rounds: each reopened by a cassation that annulled the appeal.
// The current round has two entries of one appeal ruling (id 32), a scanned first
// instance and a constitutional ruling without document.
QByteArray tresVueltas(const QString &numero, const QString &actos = QStringLiteral("[\"Acto 1\"]"))
{
    // %1 takes the case number and %2 the acts array, both filled by the arg call at the end. Ids
    // 12 and 22 carry CasadaPor, the cassations that open rounds 2 and 3; id 31 is scanned, has
    // the acts, the case of origin and an empty case-law list; id 32 appears twice, only the first
    // with a reading.
    return QStringLiteral(R"({"Messages":[],"Data":{
  "Causa":"%1","Caratula":{"Actor":"Rosa Elena Quishpe","Demandado":"Textiles del Pacífico S.A."},
  "Tribunal":"Unidad Judicial de Trabajo de Quito","TribunalCorto":"UJ Trabajo Quito","Materia":"Laboral",
  "TipoAccion":"Despido intempestivo","Categorias":["Despido"],"ResultadoDeLaDemanda":"acepta",
  "FechaPrimera":"2019-05-10","EstadoDeCasacion":"pendiente",
  "Cronologia":[{"Fecha":"2019-01-02","Que":"Ingreso de la demanda"},{"Fecha":"2019-05-10","Que":"Sentencia","IdActuacion":11,"EsResolucion":true}],
  "Avisos":["Aviso de la causa."],
  "Resoluciones":[
    {"IdActuacion":11,"Etapa":"instancia","Fecha":"2019-05-10","Vuelta":1,"Tribunal":"UJ Quito","DocumentoUrl":"documentos/resoluciones/11.pdf","ResultadoDeLaDemanda":"acepta"},
    {"IdActuacion":12,"Etapa":"apelación","Fecha":"2020-01-15","Vuelta":1,"DocumentoUrl":"documentos/resoluciones/12.pdf",
     "CasadaPor":{"Fecha":"2021-03-05","DeclaraNulidad":false}},
    {"IdActuacion":13,"Etapa":"casación","Fecha":"2021-03-05","Vuelta":1,"Tribunal":"CNJ","Ponente":"Ana Ruiz","DocumentoUrl":"documentos/resoluciones/13.pdf"},
    {"IdActuacion":21,"Etapa":"instancia","Fecha":"2021-06-01","Vuelta":2},
    {"IdActuacion":22,"Etapa":"apelación","Fecha":"2021-12-01","Vuelta":2,"CasadaPor":{"Fecha":"2022-06-01","Es":"La Corte Nacional casó esta sentencia."}},
    {"IdActuacion":23,"Etapa":"casación","Fecha":"2022-06-01","Vuelta":2},
    {"IdActuacion":31,"Etapa":"instancia","Fecha":"2022-09-01","Vuelta":3,"Escaneo":"sí","ActosImpugnados":%2,
     "JuicioDeOrigen":{"Numero":"17230201800001","IdJuicio":"17230201800001","Proceso":"Ordinario"},
     "Lectura":{"Jurisprudencia":[]}},
    {"IdActuacion":32,"Etapa":"apelación","Fecha":"2023-01-10","Vuelta":3,"DocumentoUrl":"documentos/resoluciones/32.pdf",
     "Lectura":{"Sintesis":"La Sala confirmó.","Fundamento":[{"Objeto":"Despido","Texto":"Texto del punto.","Ubicacion":"Considerando 3"}],
                "VotosSeparados":[{"Voto":1,"Tipo":"concurrente","Juez":"Luis Mora","Literal":"Concurro."}]}},
    {"IdActuacion":32,"Etapa":"apelación","Fecha":"2023-01-10","Vuelta":3},
    {"IdActuacion":33,"Etapa":"constitucional","Fecha":"2023-06-01","Vuelta":3,"Tipo":"Sentencia CCE"}
  ]}})")
        .arg(numero, actos)
        .toUtf8();
}

// A wrapped text that counts the times it is measured.
class Contada : public QWidget
{
public:
    // Keeps a reference to the caller's counter, so the counter must outlive the widget.
    explicit Contada(int &medidas) : medidas_(medidas) {}
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int ancho) const override
    {
        ++medidas_;
        // The height falls as the width grows, and max keeps a zero width from dividing by zero:
        // 300 gives 20 and 500 gives 12.
        return 6000 / std::max(1, ancho);
    }

private:
    int &medidas_;
};

QByteArray sobre(const QByteArray &data, const QByteArray &mensajes = "[]")
{
    // Joins raw bytes with no escaping, so both parts must already be JSON: sobre("null") gives
    // {"Messages":[],"Data":null}.
    return "{\"Messages\":" + mensajes + ",\"Data\":" + data + "}";
}

} // namespace

// The case record against the stand-in, signed in as its demo user, on a stack.
class PruebaFichaPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // Holds the window that the navigator is laid out in; cleanup destroys it before the
    // environment.
    std::unique_ptr<VentanaDePrueba> ventana_;
    // The window's layout makes the navigator a child of its frame, so it goes with ventana_; init
    // assigns a new one for each test.
    Navegador *navegador_ = nullptr;

    ServicioDePrueba &servicio() { return entorno_->servicio; }

    FichaPage *abrir(const QString &numero, const QStringList &numeros = {}, CompendioCausa api = CompendioCausa(true),
                     std::optional<QString> deDonde = QStringLiteral("Compendio"))
    {
        // Pushes a new page above the current top and hands the result to Errores::avisar;
        // processEvents lets the push land before findChild looks under the new top, which gives
        // null if it did not.
        Errores::avisar(piezas::abrir(navegador_->cima(), new FichaPage(numero, api, numeros), deDonde));
        QCoreApplication::processEvents();
        return navegador_->cima()->findChild<FichaPage *>();
    }
    FichaPage *abrirYEsperar(const QString &numero, const QStringList &numeros = {})
    {
        FichaPage *p = abrir(numero, numeros);
        // QTRY_VERIFY returns from the enclosing function on failure; the lambda keeps that return
        // inside itself, so this helper still returns the page and the failure stays recorded.
        [&] { QTRY_VERIFY(p->causa() || p->error()); }();
        // Everything made, and shown once the loop runs.
        hacerTodas(p);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return p;
    }
    void programarCausa(const QString &numero, const QByteArray &cuerpo)
    {
        // Every case is fetched from /api/compendio/causa/ followed by its number.
        servicio().programar(QStringLiteral("/api/compendio/causa/") + numero, Percance::conCuerpo(cuerpo));
    }
    static void hacerTodas(QWidget *w)
    {
        // Repeats until a full pass finds nothing to make, since making one Diferida can add
        // others that the earlier findChildren did not list.
        for (bool alguna = true; alguna;) {
            alguna = false;
            for (Diferida *d : w->findChildren<Diferida *>())
                if (!d->hecha()) {
                    d->hacer();
                    alguna = true;
                }
        }
    }
    // A reviewed case of the stand-in with a ruling of this stage whose PDF is published.
    std::pair<QString, qint64> conDocumento(const QString &etapa)
    {
        for (const auto &c : compendio_de_prueba::CompendioDePrueba::unico().causas())
            if (c.revisada && !c.sinResoluciones)
                for (const auto &r : c.resoluciones)
                    if (r.etapa == etapa && json_del_compendio::tieneDocumento(r) && !json_del_compendio::documentoEnRevision(r))
                        return {c.numero, r.id};
        // With no match it gives an empty number and id 0; the tests that go on to open the case
        // check the number first or expect a match.
        return {};
    }
    Acordeon *acordeonDe(FichaPage *p, qint64 id)
    {
        // Gives the first card with the id; the two entries of id 32 make two cards, and this
        // returns the first of them.
        for (Acordeon *a : p->acordeones())
            if (a->idActuacion() == id)
                return a;
        return nullptr;
    }

private slots:
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        // The page's web address comes from QUIRA_WEB, pointed here at the test service and unset
        // in cleanup.
        qputenv("QUIRA_WEB", servicio().direccion().toUtf8());
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        // The organization id is set to the same number given with the token.
        Session::current().organization.id = 11;
        // The fresh widget is the stack's root, the top that pop and volver go back to.
        navegador_ = new Navegador(new QWidget);
        // Starts in the phone's 390 by 844 with the navigator filling the window; wide tests
        // resize the frame.
        ventana_ = std::make_unique<VentanaDePrueba>(navegador_, QSize(390, 844), true);
        // Clears the service's request log, so the counts a test checks start with the page's own
        // requests.
        servicio().limpiarRegistro();
    }
    void cleanup()
    {
        // The window goes first, so the pages in the stack are destroyed while the service still
        // exists.
        ventana_.reset();
        entorno_.reset();
        qunsetenv("QUIRA_WEB");
        // Undoes the theme that capturas forces.
        Tema::actual().forzar(std::nullopt);
    }

    // The latest stage of the current round starts open, equal ids together; every
    // round but the first has its label with the date of the cassation that opened it.
    void vueltasYPrimerasAbiertas()
    {
        programarCausa(QStringLiteral("17230201901234"), tresVueltas(QStringLiteral("17230201901234")));
        FichaPage *p = abrirYEsperar(QStringLiteral("17230201901234"));
        QVERIFY(p->causa());
        QStringList abiertas;
        for (Acordeon *a : p->acordeones())
            if (a->abierta())
                abiertas.append(QString::number(a->idActuacion()));
        // Only the two cards of id 32 start open; id 33, later in the same round, stays closed.
        QCOMPARE(abiertas, QStringList({QStringLiteral("32"), QStringLiteral("32")}));
        const QStringList t = buscar::textosVistos(p);
        QVERIFY(t.contains(QStringLiteral("VUELTA 1")));
        // A round's label takes the date of the cassation in the round before: id 12's CasadaPor
        // date 2021-03-05 becomes 05/03/2021.
        QVERIFY(t.contains(QStringLiteral("VUELTA 2 · TRAS LA CASACIÓN DEL 05/03/2021")));
        QVERIFY(t.contains(QStringLiteral("VUELTA 3 · TRAS LA CASACIÓN DEL 01/06/2022")));
        // The text of id 22's CasadaPor.Es is shown as given; id 12, which has none, gets the
        // built line checked next.
        QVERIFY(t.contains(QStringLiteral("La Corte Nacional casó esta sentencia.")));
        QVERIFY(t.contains(QStringLiteral("Casada en casación el 05/03/2021")));
        QVERIFY(t.contains(QStringLiteral("Aviso de la causa.")));

        // One toggle opens or closes both cards of the id, and only their sections change.
        QPointer<QWidget> otra = acordeonDe(p, 32)->parentWidget();
        // Counts the sections before opening id 31, so the rise shows the opened card built its
        // own.
        const int antes = p->findChildren<Bloque *>().size();
        buscar::boton(acordeonDe(p, 31), QStringLiteral("Abrir esta sentencia"))->tocar();
        QVERIFY(acordeonDe(p, 31)->abierta());
        QVERIFY(p->findChildren<Bloque *>().size() > antes);
        // The scanned-document notice comes from id 31's Escaneo.
        QTRY_VERIFY(buscar::textosVistos(p).contains(QStringLiteral("Esta resolución es un documento escaneado: lo que Quira leyó de ella puede "
                                                  "tener errores de lectura. El PDF es el original.")));
        // One toggle on a card of id 32 closes both cards of that id.
        buscar::boton(acordeonDe(p, 32), QStringLiteral("Cerrar esta sentencia"))->tocar();
        for (Acordeon *a : p->acordeones())
            if (a->idActuacion() == 32)
                QVERIFY(!a->abierta());
        // abiertas is keyed by id: 32 no longer open, 31 open.
        QVERIFY(!p->abiertas().value(32));
        QCOMPARE(p->abiertas().value(31), true);
    }

    void fallos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("texto");
        // The empty text is dropped and the rest are joined with a space, even when only the first
        // is marked as an error.
        QTest::newRow("mensajes") << Percance::conCuerpo(sobre("null", R"([{"TextMessage":"No existe.","MessageType":1},{"TextMessage":""},{"TextMessage":"Revise el número."}])"))
                                  << QStringLiteral("No existe. Revise el número.");
        // A message of type 1 makes the answer an error even when Data holds a case.
        QTest::newRow("error con datos") << Percance::conCuerpo(sobre("{\"Causa\":\"X\"}", R"([{"TextMessage":"Falló.","MessageType":1}])"))
                                         << QStringLiteral("Falló.");
        // Data that is not an object, with no messages, gives the generic text.
        QTest::newRow("sin datos ni mensajes") << Percance::conCuerpo(sobre("[]")) << QStringLiteral("No se pudo abrir la causa.");
        QTest::newRow("500") << Percance::conEstado(500) << QStringLiteral("No se pudo abrir la causa.");
        QTest::newRow("json roto") << Percance::jsonRoto() << QStringLiteral("No se pudo abrir la causa.");
        // Fields of the wrong type fail the whole case, not just those fields.
        QTest::newRow("tipos equivocados") << Percance::conCuerpo(sobre(R"({"Causa":5,"Resoluciones":{"a":1}})"))
                                           << QStringLiteral("No se pudo abrir la causa.");
        // Held for 3000 ms against the 200 ms limit set below for delayed rows.
        QTest::newRow("tiempo agotado") << Percance::retraso(3000) << QStringLiteral("No se pudo abrir la causa.");
    }
    void fallos()
    {
        QFETCH(Percance, percance);
        QFETCH(QString, texto);
        // Only a held reply meets a short limit: on a busy machine a quick one could pass it.
        if (percance.retrasoMs)
            Plazos::actuales().peticion = std::chrono::milliseconds(200);
        servicio().programar(QStringLiteral("/api/compendio/causa/X1"), percance);
        FichaPage *p = abrir(QStringLiteral("X1"));
        // Checked right after abrir: the loading text is on screen until the answer, then gives
        // way to the error text.
        QVERIFY(buscar::textosVistos(p).contains(QStringLiteral("Abriendo la causa…")));
        QTRY_VERIFY(p->error());
        QCOMPARE(*p->error(), texto);
        QVERIFY(!p->causa());
        QTRY_VERIFY(buscar::textosVistos(p).contains(texto));
        QVERIFY(!buscar::textosVistos(p).contains(QStringLiteral("Abriendo la causa…")));
    }

    // Without `soloRevisadas` the record and the documents say so; nothing else does.
    void soloRevisadas()
    {
        const auto [numero, id] = conDocumento(QStringLiteral("apelación"));
        // CompendioCausa(false) opens the record without the reviewed-only filter, from "Asistente
        // IA".
        FichaPage *p = abrir(numero, {}, CompendioCausa(false), QStringLiteral("Asistente IA"));
        QTRY_VERIFY(p->causa());
        QTRY_VERIFY(p->favorita());
        // The case request carries soloRevisadas=false, while the favourites request has no query.
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/compendio/causa/") + numero).first().consultaCruda,
                 QStringLiteral("soloRevisadas=false"));
        QVERIFY(servicio().peticionesA(QStringLiteral("/api/compendio/favoritos")).first().consultaCruda.isEmpty());
        // Looks up the ruling by id; a missing one gives a default Resolucion.
        const Resolucion r = [&] {
            for (const Resolucion &x : p->causa()->resoluciones())
                if (x.idActuacion() == id)
                    return x;
            return Resolucion();
        }();
        Errores::avisar(p->abrirSentencia(r));
        QTRY_VERIFY(navegador_->cima()->findChild<VisorDePdf *>());
        // The document request carries the same flag as the case.
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/compendio/documento/%1").arg(id)).first().consultaCruda,
                 QStringLiteral("soloRevisadas=false"));
        // Popping the viewer ends the opening, so abriendoSentencia turns false.
        navegador_->pop();
        QTRY_VERIFY(!p->abriendoSentencia());
        Errores::avisar(p->resumen());
        // The summary makes exactly one informe request, and it carries no query.
        QTRY_COMPARE(servicio().peticionesA(QStringLiteral("/api/compendio/causa/%1/informe").arg(numero)).size(), 1);
        QVERIFY(servicio().peticionesA(QStringLiteral("/api/compendio/causa/%1/informe").arg(numero)).first().consultaCruda.isEmpty());
    }

    // A ruling's PDF from the public host without sign-in, titled by its stage.
    void pdfDeLaSentencia_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("apelación") << QStringLiteral("apelación") << QStringLiteral("Sentencia oficial de apelación");
        // A constitutional ruling's viewer is titled as an instance ruling, while its button
        // speaks of the Constitutional Court.
        QTest::newRow("constitucional") << QStringLiteral("constitucional") << QStringLiteral("Sentencia oficial de instancia");
        QTest::newRow("casación") << QStringLiteral("casación") << QStringLiteral("Sentencia oficial de casación");
    }
    void pdfDeLaSentencia()
    {
        QFETCH(QString, etapa);
        QFETCH(QString, titulo);
        const auto [numero, id] = conDocumento(etapa);
        QVERIFY(!numero.isEmpty());
        FichaPage *p = abrirYEsperar(numero);
        Acordeon *a = acordeonDe(p, id);
        QVERIFY(a && a->botonPdf());
        // The button's label names the stage: apelación gives "Sentencia de apelación en PDF".
        const QString frase = etapa == u"constitucional" ? QStringLiteral("de la Corte Constitucional") : QStringLiteral("de ") + etapa;
        QCOMPARE(a->botonPdf()->etiqueta(), QStringLiteral("Sentencia %1 en PDF").arg(frase));
        a->botonPdf()->tocar();
        // The page is marked as opening right after the touch, before any reply.
        QVERIFY(p->abriendoSentencia());
        QTRY_VERIFY(navegador_->cima()->findChild<VisorDePdf *>());
        VisorDePdf *visor = navegador_->cima()->findChild<VisorDePdf *>();
        QCOMPARE(visor->cabecera()->titulo()->texto(), titulo);
        QCOMPARE(visor->cabecera()->etiqueta(), QStringLiteral("el caso"));
        const QString ruta = QStringLiteral("/documentos/resoluciones/%1.pdf").arg(id);
        QTRY_COMPARE(servicio().peticionesA(ruta).size(), 1);
        // The PDF is fetched from its published path with neither AuthToken nor ClientId.
        QVERIFY(!servicio().peticionesA(ruta).first().cabecera("AuthToken"));
        QVERIFY(!servicio().peticionesA(ruta).first().cabecera("ClientId"));
        QTRY_VERIFY(visor->documento());
        // A second PDF waits for the viewer to close.
        a->botonPdf()->tocar();
        // A second touch while the viewer is open makes no new document request: the count stays
        // 1.
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/compendio/documento/%1").arg(id)).size(), 1);
        navegador_->pop();
        QTRY_VERIFY(!p->abriendoSentencia());
    }

    // A document reply without address: its messages above the record, or nothing.
    void documentoSinDireccion_data()
    {
        QTest::addColumn<QByteArray>("mensajes");
        QTest::addColumn<std::optional<QString>>("aviso");
        QTest::newRow("con mensajes") << QByteArray(R"([{"TextMessage":"En revisión."},{"TextMessage":"Vuelva luego."}])")
                                      << std::optional<QString>(QStringLiteral("En revisión. Vuelva luego."));
        QTest::newRow("sin mensajes") << QByteArray("[]") << std::optional<QString>();
    }
    void documentoSinDireccion()
    {
        QFETCH(QByteArray, mensajes);
        QFETCH(std::optional<QString>, aviso);
        const auto [numero, id] = conDocumento(QStringLiteral("apelación"));
        FichaPage *p = abrirYEsperar(numero);
        // An empty DocumentoUrl with messages: no viewer opens, and the messages become the page's
        // notice.
        servicio().programar(QStringLiteral("/api/compendio/documento/%1").arg(id),
                             Percance::conCuerpo(sobre(R"({"DocumentoUrl":""})", mensajes)));
        const Resolucion r = *std::find_if(p->causa()->resoluciones().cbegin(), p->causa()->resoluciones().cend(),
                                           [id](const Resolucion &x) { return x.idActuacion() == id; });
        Errores::avisar(p->abrirSentencia(r));
        QTRY_VERIFY(!p->abriendoSentencia());
        // The notice is the messages joined with a space, or none with no messages.
        QCOMPARE(p->aviso(), aviso);
        // With no notice the placeholder "·" must not be among the visible texts, so both rows use
        // one comparison.
        QTRY_COMPARE(buscar::textosVistos(p).contains(aviso.value_or(QStringLiteral("·"))), aviso.has_value());
        QVERIFY(!navegador_->cima()->findChild<VisorDePdf *>());
        // The next request clears the notice; a failed one shows nothing.
        servicio().programar(QStringLiteral("/api/compendio/documento/%1").arg(id), Percance::conEstado(500));
        Errores::avisar(p->abrirSentencia(r));
        // The notice is cleared as soon as the new request starts, before its failed reply.
        QVERIFY(!p->aviso());
        QTRY_VERIFY(!p->abriendoSentencia());
        QVERIFY(!p->aviso());
        QVERIFY(!navegador_->cima()->findChild<VisorDePdf *>());
    }

    // Closed while the document request waits: the late reply touches nothing.
    void cerradaMientrasEspera()
    {
        const auto [numero, id] = conDocumento(QStringLiteral("apelación"));
        FichaPage *p = abrirYEsperar(numero);
        QVERIFY(p->causa());
        // The reply is held 300 ms and has no address and a message, which would put up a notice
        // if the page were still there.
        servicio().programar(QStringLiteral("/api/compendio/documento/%1").arg(id),
                             [] { Percance x = Percance::conCuerpo(sobre(R"({"DocumentoUrl":null})", R"([{"TextMessage":"Tarde."}])")); x.retrasoMs = 300; return x; }());
        acordeonDe(p, id)->botonPdf()->tocar();
        // The QPointer turns null when the page is deleted after the pop.
        QPointer<FichaPage> vigia(p);
        navegador_->pop();
        QTRY_VERIFY(!vigia);
        // The request still reached the service although the page is gone.
        QTRY_COMPARE(servicio().peticionesA(QStringLiteral("/api/compendio/documento/%1").arg(id)).size(), 1);
        // Waits longer than the 300 ms hold so that the late reply has arrived.
        QTest::qWait(500); // the held reply arrives after the page went
        // Only the root remains: the late reply pushed nothing.
        QCOMPARE(navegador_->count(), 1);
    }

    // "Favorito" acts only once the favourites are known and no toggle is under way.
    void favorito()
    {
        const auto [numero, id] = conDocumento(QStringLiteral("apelación"));
        Q_UNUSED(id);
        // The favourites list is held 300 ms, so the record opens before knowing whether this case
        // is a favourite.
        Percance tarde = Percance::conCuerpo(sobre(R"({"Causas":[]})"));
        tarde.retrasoMs = 300;
        servicio().programar(QStringLiteral("/api/compendio/favoritos"), tarde);
        FichaPage *p = abrirYEsperar(numero);
        Acciones *acciones = p->acciones();
        QVERIFY(acciones);
        QVERIFY(!acciones->favorito()->isEnabled());
        // Neither the touch on the disabled button nor the direct call sends a toggle, as the
        // empty request list shows once the list has come.
        acciones->favorito()->tocar();
        Errores::avisar(p->alternarFavorita());
        QTRY_COMPARE(p->favorita(), std::optional<bool>(false));
        QVERIFY(servicio().peticionesA(QStringLiteral("/api/compendio/favorito")).isEmpty());
        QCOMPARE(acciones->favorito()->etiqueta(), QStringLiteral("Marcar como favorita"));

        // The toggle's reply is held 200 ms so that a second call arrives while it is under way.
        servicio().programar(QStringLiteral("/api/compendio/favorito"), [] {
            Percance x = Percance::conCuerpo(sobre(R"({"EsFavorito":true})"));
            x.retrasoMs = 200;
            return x;
        }());
        acciones->favorito()->tocar();
        QVERIFY(p->alternandoFavorita());
        QVERIFY(!acciones->favorito()->isEnabled());
        // This call during the toggle is ignored: only one toggle request is recorded.
        Errores::avisar(p->alternarFavorita());
        QTRY_VERIFY(!p->alternandoFavorita());
        QCOMPARE(servicio().peticionesA(QStringLiteral("/api/compendio/favorito")).size(), 1);
        QCOMPARE(p->favorita(), std::optional<bool>(true));
        QCOMPARE(acciones->favorito()->etiqueta(), QStringLiteral("Quitar de favoritos"));
        // The server's answer rules: it says false, the star goes out.
        servicio().programar(QStringLiteral("/api/compendio/favorito"), Percance::conCuerpo(sobre(R"({"EsFavorito":false})")));
        // The client asks to unmark; the server's false is what the page shows.
        acciones->favorito()->tocar();
        QTRY_COMPARE(p->favorita(), std::optional<bool>(false));
        // A failure keeps the state.
        servicio().programar(QStringLiteral("/api/compendio/favorito"), Percance::conEstado(500));
        acciones->favorito()->tocar();
        QTRY_VERIFY(!p->alternandoFavorita());
        // After the 500 the star keeps its last known state.
        QCOMPARE(p->favorita(), std::optional<bool>(false));
    }

    // The arrows step through the list in this page's place, keeping its label.
    void pasos()
    {
        const QStringList numeros {QStringLiteral("A0000000000001"), QStringLiteral("B0000000000002"),
                                   QStringLiteral("C0000000000003")};
        for (const QString &n : numeros)
            programarCausa(n, tresVueltas(n));
        QWidget *raiz = navegador_->cima();
        // Opened on the second of three numbers, the header reads "2 de 3".
        FichaPage *p = abrirYEsperar(numeros[1], numeros);
        QVERIFY(buscar::textosVistos(p->cabecera()).contains(QStringLiteral("2 de 3")));
        QCOMPARE(p->cabecera()->volver()->etiqueta(), QStringLiteral("Volver a Compendio"));
        QVERIFY(p->cabecera()->anterior()->isEnabled());
        QCOMPARE(p->cabecera()->anterior()->etiqueta(), QStringLiteral("Causa anterior"));
        // The next arrow replaces the record rather than pushing another: the stack stays at the
        // root and one page.
        p->cabecera()->siguiente()->tocar();
        QTRY_VERIFY(navegador_->cima()->findChild<FichaPage *>() && navegador_->cima()->findChild<FichaPage *>() != p);
        FichaPage *c = navegador_->cima()->findChild<FichaPage *>();
        QCOMPARE(c->numero(), numeros[2]);
        QCOMPARE(navegador_->count(), 2);
        // The new record keeps the label of where the first came from, not the previous case's
        // number.
        QCOMPARE(c->cabecera()->etiqueta(), QStringLiteral("Compendio"));
        QVERIFY(buscar::textosVistos(c->cabecera()).contains(QStringLiteral("3 de 3")));
        // The last number has its next arrow disabled.
        QVERIFY(!c->cabecera()->siguiente()->isEnabled());
        QTRY_VERIFY(c->causa());
        c->cabecera()->volver()->tocar();
        QTRY_COMPARE(navegador_->cima(), raiz);

        // Not in the list, or a list of one: no arrows.
        FichaPage *suelta = abrirYEsperar(numeros[0], {numeros[2]});
        QVERIFY(!suelta->cabecera()->anterior());
        QVERIFY(!buscar::textosVistos(suelta->cabecera()).contains(QStringLiteral("1 de 1")));
        navegador_->pop();
        // Without a label from where it came, the back button still reads "Volver a Compendio";
        // first in the list, its previous arrow is disabled.
        FichaPage *sinEtiqueta = abrir(numeros[0], numeros, CompendioCausa(true), std::nullopt);
        QCOMPARE(sinEtiqueta->cabecera()->volver()->etiqueta(), QStringLiteral("Volver a Compendio"));
        QVERIFY(!sinEtiqueta->cabecera()->anterior()->isEnabled());
    }

    // By the keyboard the arrows keep the focus from case to case, going straight to
    // the next record's same arrow (to the other one at the end of the list); back, it
    // is on the row that opened the first record.
    void pasosConElTeclado()
    {
        const QStringList numeros {QStringLiteral("A0000000000001"), QStringLiteral("B0000000000002"),
                                   QStringLiteral("C0000000000003")};
        for (const QString &n : numeros)
            programarCausa(n, tresVueltas(n));
        // A row on the root stands for the control that opened the record, focused so the record
        // can give the focus back to it.
        auto *fila = new Pulsable(new QWidget, [] {}, QStringLiteral("Fila"), Pulsable::kBoton, navegador_->cima());
        fila->show();
        fila->setFocus(Qt::TabFocusReason);
        FichaPage *p = abrir(numeros[0], numeros);
        p->cabecera()->siguiente()->setFocus(Qt::TabFocusReason);
        // Records every widget that takes the focus from here on.
        FocosVistos focos;
        QWidgetList esperados;
        for (const QString &numero : {numeros[1], numeros[2]}) {
            // Return on the focused arrow moves to the next case.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            p = navegador_->cima()->findChild<FichaPage *>();
            QVERIFY2(p, "Intro dejó la ficha en lugar de pasar de causa");
            QCOMPARE(p->numero(), numero);
            // The last case has no next one: its previous arrow.
            esperados.append(numero == numeros[2] ? p->cabecera()->anterior() : p->cabecera()->siguiente());
        }
        // Exactly these widgets took the focus, in this order, each with its ring.
        QCOMPARE(focos.enfocados(), esperados);
        QVERIFY(focos.conAnillo());
        QCOMPARE(navegador_->count(), 2);
        focos.olvidar();
        // Back by the keyboard, the focus returns to the row and to nothing else.
        QTest::keyClick(p->cabecera()->volver(), Qt::Key_Return);
        QCOMPARE(focos.enfocados(), QWidgetList{fila});
    }

    // A case without rulings shows its court file and no action row, on both layouts;
    // without a court file it is the ordinary record.
    void sinSentencia_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("teléfono") << 390;
        QTest::newRow("ancha") << 1280;
    }
    void sinSentencia()
    {
        QFETCH(int, ancho);
        ventana_->marco.resize(ancho, 844);
        // The first reviewed case without rulings in the compendium.
        const QString numero = [] {
            for (const auto &c : compendio_de_prueba::CompendioDePrueba::unico().causas())
                if (c.revisada && c.sinResoluciones)
                    return c.numero;
            return QString();
        }();
        QVERIFY(!numero.isEmpty());
        FichaPage *p = abrirYEsperar(numero);
        // A case without rulings but with a court file shows that file in place of the ruling
        // cards and the actions.
        QVERIFY(p->causa() && p->causa()->expediente());
        QVERIFY(p->cuerpoDelExpediente());
        QVERIFY(!p->acciones());
        QVERIFY(p->acordeones().isEmpty());
        QTRY_VERIFY(buscar::textosVistos(p).contains(QStringLiteral("Esta causa está en trámite")));
        QVERIFY(buscar::textosVistos(p).contains(QStringLiteral("Sin sentencia")));

        // Without a court file, a case without rulings gets the ordinary record, with its actions
        // and the missing-caption text.
        programarCausa(QStringLiteral("S1"), sobre(R"({"Causa":"S1","SinResoluciones":true})"));
        FichaPage *sinExpediente = abrirYEsperar(QStringLiteral("S1"));
        QVERIFY(!sinExpediente->cuerpoDelExpediente());
        QVERIFY(sinExpediente->acciones());
        QTRY_VERIFY(buscar::textosVistos(sinExpediente).contains(QStringLiteral("Sin carátula")));
    }

    // Wide, the header card stands beside a taller side column at its own height, its
    // fields together at the top.
    void tarjetaAlLadoDelLateral()
    {
        ventana_->marco.resize(1280, 900);
        FichaPage *p = abrirYEsperar(conDocumento(QStringLiteral("casación")).first);
        QTRY_VERIFY(p->lateralAlLado());
        QWidget *tarjeta = p->tarjetaDeLaCausa();
        QVERIFY(tarjeta);
        QCoreApplication::processEvents();
        // The card's natural height is its height for its width when it has one, else its size
        // hint's height.
        const int natural = tarjeta->hasHeightForWidth() ? tarjeta->heightForWidth(tarjeta->width()) : tarjeta->sizeHint().height();
        // Equal to the natural height, so the taller side column does not stretch the card.
        QTRY_COMPARE(tarjeta->height(), natural);
    }

    // The stack of a record asks each card its height and its least height, by turns
    // at the width it is given and at another: a card made measures what it holds
    // once a width, not again at each turn, or every card would be measured through
    // and through at each change of a long record.
    void hechaMideUnaVezCadaAncho()
    {
        int medidas = 0;
        QWidget marco;
        auto *pila = new QVBoxLayout(&marco);
        pila->setContentsMargins(0, 0, 0, 0);
        // The Diferida makes a Contada on demand and uses the second function's 10 as its height
        // before then.
        auto *d = new Diferida([&medidas] { return new Contada(medidas); }, [](int) { return 10; });
        pila->addWidget(d);
        // Made at once, so every measure from here reaches the Contada.
        d->hacer();
        for (int vuelta = 0; vuelta < 4; ++vuelta) {
            // The first round measures both widths; the counter then restarts, and the other three
            // rounds must not measure again.
            if (vuelta == 1)
                medidas = 0; // both widths measured
            for (const int ancho : {300, 500})
                QCOMPARE(pila->heightForWidth(ancho), 6000 / ancho);
        }
        QCOMPARE(medidas, 0);
    }

    // 768 to 900 wide: the side column under the header card; wider, beside it; the
    // phone body below 768. Crossing 900 keeps the cards.
    void anchos()
    {
        programarCausa(QStringLiteral("17230201901234"), tresVueltas(QStringLiteral("17230201901234")));
        // At 800 wide the side column sits under the header card.
        ventana_->marco.resize(800, 900);
        FichaPage *p = abrirYEsperar(QStringLiteral("17230201901234"));
        QVERIFY(!p->lateralAlLado());
        QVERIFY(acordeonDe(p, 32)->dentro()->isVisibleTo(p)); // sections inside the card
        const QPointer<Acordeon> antes = acordeonDe(p, 32);
        // Crossing 900, to 1000, moves the side column beside the card and keeps the same card
        // objects.
        ventana_->marco.resize(1000, 900);
        QTRY_VERIFY(p->lateralAlLado());
        QCOMPARE(acordeonDe(p, 32), antes.data());
        // Below 768 the phone body is built anew, so the old card is deleted and the new cards
        // need making again.
        ventana_->marco.resize(600, 900);
        QTRY_VERIFY(!antes);
        QVERIFY(!p->lateralAlLado());
        hacerTodas(p);
        QVERIFY(!acordeonDe(p, 32)->dentro()->isVisibleTo(p));
        // The open state survives the rebuild even though the sections are no longer inside the
        // card.
        QVERIFY(acordeonDe(p, 32)->abierta());
    }

    // Long and missing readings: all 200 acts on demand, a 50,000-character point wraps,
    // the case law absent or empty apart, the link to the case of origin.
    void lecturasLargasYFaltantes()
    {
        QStringList actos;
        for (int i = 1; i <= 200; ++i)
            actos.append(QStringLiteral("\"Acto %1\"").arg(i));
        // The 200 quoted acts are joined into the JSON array that fills %2 in tresVueltas.
        programarCausa(QStringLiteral("L1"), tresVueltas(QStringLiteral("L1"), u'[' + actos.join(u',') + u']'));
        FichaPage *p = abrirYEsperar(QStringLiteral("L1"));
        buscar::boton(acordeonDe(p, 31), QStringLiteral("Abrir esta sentencia"))->tocar();
        hacerTodas(p);
        Pulsable *ver = nullptr;
        // With 200 acts the list shows part of them and offers them all on demand; the button then
        // turns into "Ver menos".
        QTRY_VERIFY((ver = buscar::boton(p, QStringLiteral("Ver los 200"))));
        ver->tocar();
        QVERIFY(buscar::boton(p, QStringLiteral("Ver menos")));
        // Id 31's empty case-law list gives the text that its not citing is itself a fact.
        QTRY_VERIFY(buscar::textosVistos(p).contains(QStringLiteral("Esta sentencia no cita ningún fallo anterior. Que no cite es un dato.")));
        QVERIFY(!p->findChildren<Punteado *>().isEmpty());
        Pulsable *origen = nullptr;
        // The link opens the case of origin that id 31 names.
        QTRY_VERIFY((origen = buscar::boton(p, QStringLiteral("Abrir la causa 17230201800001"))));
        origen->tocar();
        QTRY_VERIFY(navegador_->cima()->findChild<FichaPage *>() != p);
        FichaPage *deOrigen = navegador_->cima()->findChild<FichaPage *>();
        QCOMPARE(deOrigen->numero(), QStringLiteral("17230201800001"));
        // The new record's back label is the number of the record that opened it.
        QCOMPARE(deOrigen->cabecera()->etiqueta(), QStringLiteral("L1"));
        // A record opened from another keeps the reviewed-only filter.
        QVERIFY(deOrigen->api().soloRevisadas());

        Donde donde;
        const Lectura larga = Lectura::fromJson(Json::decode(
            "{\"Fundamento\":[{\"Objeto\":\"Largo\",\"Texto\":\"" + QByteArray(50'000, 'a') + "\"}]}"));
        auto *punto = ficha::punto(larga.fundamento().first(), 0, std::nullopt, false, donde);
        // Taller than 1000 by either measure, so the long text wraps instead of widening the
        // widget.
        QVERIFY(punto->heightForWidth(400) > 1000 || punto->sizeHint().height() > 1000);
        delete punto;
        // The widget the call gives back belongs to the test, which deletes it.
        QWidget *regla = laReglaQueDecidio(donde, std::nullopt, true);
        QVERIFY(buscar::textosVistos(regla).contains(QStringLiteral("Norma decisiva")));
        delete regla;
        // Without a case-law key the section still shows its title, and there is no dotted list in
        // it.
        QWidget *sinLista = jurisprudencia(donde, Lectura::fromJson(Json::decode("{}")), true);
        QVERIFY(buscar::textosVistos(sinLista).contains(QStringLiteral("JURISPRUDENCIA CITADA")));
        QVERIFY(sinLista->findChildren<Punteado *>().isEmpty());
        delete sinLista;
    }

    // The record's controls are named for screen readers.
    // The record reads names, not codes: the subject and the category of the case, and
    // an appeal's outcome (a code like a claim's) in the subject's words on its axis, its
    // card and its ruling.
    void nombresYNoCodigos()
    {
        const auto [numero, id] = conDocumento(QStringLiteral("apelación"));
        const compendio_de_prueba::Causa *c = compendio_de_prueba::CompendioDePrueba::unico().causa(numero);
        // The case's appeal outcome is a code that the subject can name.
        QVERIFY(c && c->materia->resultado(c->resultadoDeLaApelacion));
        FichaPage *p = abrirYEsperar(numero);
        hacerTodas(p);
        QStringList pildoras;
        for (const Pildora *x : p->findChildren<Pildora *>())
            pildoras.append(x->texto());
        const QStringList textos = buscar::todosLosTextos(p);
        const QString apelacion = c->materia->resultado(c->resultadoDeLaApelacion)->etiqueta;
        // The outcome's name appears on at least three pills (the axis, the card and the ruling),
        // and the failure message lists every pill.
        QVERIFY2(pildoras.count(apelacion) >= 3, qPrintable(pildoras.join(u'|')));
        // The subject's name, in capitals, begins a line followed by " · ".
        QVERIFY2(!textos.filter(c->materia->nombre.toUpper() + QStringLiteral(" · ")).isEmpty(), qPrintable(textos.join(u'|')));
        QString categoria;
        // Looks up the label of the category whose value is the case's.
        for (const auto &k : c->materia->categorias)
            if (k.valor == c->guion->categoria)
                categoria = k.etiqueta;
        // The category is shown in capitals under its label, not its value.
        QVERIFY2(textos.contains(categoria.toUpper()), qPrintable(textos.join(u'|')));
    }

    void nombresAccesibles()
    {
        const auto [numero, id] = conDocumento(QStringLiteral("casación"));
        // First in a list of two, the record has a previous arrow, but it is disabled.
        FichaPage *p = abrirYEsperar(numero, {numero, QStringLiteral("X")});
        QCOMPARE(p->cabecera()->volver()->etiqueta(), QStringLiteral("Volver a Compendio"));
        QCOMPARE(p->cabecera()->anterior()->etiqueta(), QStringLiteral("Causa anterior"));
        QVERIFY(!p->cabecera()->anterior()->isEnabled());
        QCOMPARE(acordeonDe(p, id)->botonPdf()->etiqueta(), QStringLiteral("Sentencia de casación en PDF"));
        QVERIFY(buscar::boton(p, QStringLiteral("Resumen PDF")));
        QVERIFY(buscar::boton(p, QStringLiteral("Similares")));
        QVERIFY(p->findChildren<Pulsable *>().size() > 5);
        bool alguna = false;
        // At least one closed card offers "Abrir esta sentencia" as its first toggle.
        for (Acordeon *a : p->acordeones())
            alguna |= !a->abierta() && a->alternadores().first()->etiqueta() == QStringLiteral("Abrir esta sentencia");
        QVERIFY(alguna);

        // "Similares" opens its page with "La causa".
        buscar::boton(p, QStringLiteral("Similares"))->tocar();
        QTRY_VERIFY(navegador_->cima()->findChild<CabeceraDeDetalle *>());
        QCOMPARE(navegador_->cima()->findChild<CabeceraDeDetalle *>()->etiqueta(), QStringLiteral("La causa"));
        QCOMPARE(navegador_->cima()->findChild<CabeceraDeDetalle *>()->volver()->etiqueta(), QStringLiteral("Volver a la causa"));
    }

    // A ruling card's chevron turns half a turn as the card opens or closes, over a
    // moment, or at once when motion is reduced.
    void chevronDeLaSentencia_data()
    {
        QTest::addColumn<bool>("reducido");
        QTest::newRow("con movimiento") << false;
        QTest::newRow("movimiento reducido") << true;
    }
    void chevronDeLaSentencia()
    {
        QFETCH(bool, reducido);
        // Keeps the variable's previous value, set back at the end of the test.
        const QByteArray antes = qgetenv("QUIRA_SIN_ANIMACION");
        // QUIRA_SIN_ANIMACION set to "1" asks for reduced motion, "0" for animation.
        qputenv("QUIRA_SIN_ANIMACION", reducido ? "1" : "0");
        programarCausa(QStringLiteral("17230201901234"), tresVueltas(QStringLiteral("17230201901234")));
        FichaPage *p = abrirYEsperar(QStringLiteral("17230201901234"));
        Acordeon *a = acordeonDe(p, 31);
        QVERIFY(!a->giros().isEmpty());
        // The first touch opens id 31's card, turning it to 180 degrees, and the second closes it
        // back to 0.
        for (const qreal hasta : {180.0, 0.0}) {
            a->alternadores().first()->tocar();
            // Fetched again after each touch, since the card may be made anew.
            a = acordeonDe(p, 31); // the card may be made anew
            for (Giro *g : a->giros()) {
                if (reducido) {
                    QCOMPARE(g->angulo(), hasta);
                } else {
                    // With motion the angle is not yet there right after the touch, and reaches it
                    // over time.
                    QVERIFY(g->angulo() != hasta);
                    QTRY_COMPARE(g->angulo(), hasta);
                }
            }
        }
        qputenv("QUIRA_SIN_ANIMACION", antes);
    }

    // Pictures of the record for a look, when QUIRA_CAPTURAS names a folder.
    void capturas()
    {
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        // Without the variable the test is skipped.
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        QDir().mkpath(carpeta);
        const QString sinSentencia = [] {
            for (const auto &c : compendio_de_prueba::CompendioDePrueba::unico().causas())
                if (c.revisada && c.sinResoluciones)
                    return c.numero;
            return QString();
        }();
        // Two themes by two widths by three cases: twelve records and two pictures each, 24 files.
        for (const bool oscuro : {false, true})
            for (const int ancho : {390, 1280}) {
                Tema::actual().forzar(oscuro);
                ventana_->marco.resize(ancho, ancho == 390 ? 844 : 900);
                // Scheduled again for each theme and width, before the records are opened.
                programarCausa(QStringLiteral("17230201901234"), tresVueltas(QStringLiteral("17230201901234")));
                const QString real = conDocumento(QStringLiteral("casación")).first;
                for (const QString &n : {QStringLiteral("17230201901234"), sinSentencia, real}) {
                    FichaPage *p = abrirYEsperar(n, {QStringLiteral("A"), n, QStringLiteral("B")});
                    QTest::qWait(300);
                    // The file is named by the case kind, the theme and the width, as in
                    // ficha-vueltas-claro-390.png inside the folder.
                    const QString nombre = QStringLiteral("%1/ficha-%2-%3-%4.png")
                                               .arg(carpeta, n == sinSentencia ? QStringLiteral("sin")
                                                             : n == real       ? QStringLiteral("real")
                                                                               : QStringLiteral("vueltas"),
                                                    oscuro ? QStringLiteral("oscuro") : QStringLiteral("claro"))
                                               .arg(ancho);
                    ventana_->marco.grab().save(nombre);
                    // Further down, where the open ruling's sections are.
                    p->vista()->verticalScrollBar()->setValue(p->vista()->verticalScrollBar()->maximum() / 2);
                    QTest::qWait(300);
                    ventana_->marco.grab().save(QString(nombre).replace(QStringLiteral(".png"), QStringLiteral("-medio.png")));
                    // Pops the record and lets the stack settle before the next one opens.
                    navegador_->pop();
                    QCoreApplication::processEvents();
                }
            }
    }
};

// Widgets need a full application, unlike the account tests' core one.
QTEST_MAIN(PruebaFichaPage)
#include "prueba_ficha_page.moc"
