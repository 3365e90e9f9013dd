// The wording screen against the stand-in: its title from the article, the scan
// notice, the gazette's PDF fetched from its own address, the list of wordings,
// the copy button, and the comparator: its first partner, a stale reply dropped,
// a comparison that cannot be drawn, and its columns at both widths.
#include "app_quira/piezas/punteado.h"
#include "app_quira/pantallas/normativa/articulo_page.h"
#include "app_quira/pantallas/normativa/redaccion_page.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "app_services/utilities/http_client_api.h"
#include "app_services/utilities/plazos.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/normativa/mundo_de_normativa.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

using normativa_de_prueba::NormativaDePrueba;

Q_DECLARE_METATYPE(Percance)

namespace {

// The norm slug that every route and lookup below uses.
const QString kLorti = QStringLiteral("ley-organica-de-regimen-tributario-interno");

const normativa_de_prueba::Articulo &articuloDe(const QString &slug, const QString &numero)
{
    const NormativaDePrueba &d = NormativaDePrueba::unica();
    return *d.articulos(*d.norma(slug), numero).first();
}

// LORTI's 37: the original of 2004, the wording of 2010 and today's of 2018.
const normativa_de_prueba::Articulo &tarifa()
{
    // The test code relies on its wording order: index 0 is the original, 1 the middle wording and
    // 2 the one in force, as the pairing and comparison tests show.
    return articuloDe(kLorti, QStringLiteral("37"));
}

// Route of one wording by id, for example id 5 gives "/api/normativa/version/5"; the tests use it
// both to program a reply and to count the requests made to it.
QString rutaDeLaVersion(qint64 id)
{
    return QStringLiteral("/api/normativa/version/%1").arg(id);
}

// The current wording goes first and the other second, so rutaDeComparar(3, 7) gives
// "/api/normativa/comparar/3/7"; swapping them names a different route, one the page never asks.
QString rutaDeComparar(qint64 a, qint64 b)
{
    return QStringLiteral("/api/normativa/comparar/%1/%2").arg(a).arg(b);
}

// The envelope around `data` changed by `cambios`.
QByteArray conCambios(const ValorJson &data, const QJsonObject &cambios)
{
    // Reads the built reply back as a JSON object so single fields can be overwritten before it is
    // wrapped again.
    QJsonObject o = QJsonDocument::fromJson(data.serializar()).object();
    // Keys in cambios replace keys of the same name or are added; a null value stays as an
    // explicit null field rather than removing the key, which is how the tests blank out Fuente or
    // Nueva.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        o.insert(it.key(), it.value());
    // Wraps the result in the service envelope with an empty message list, the same shape a normal
    // reply has.
    return QByteArray(R"({"Messages":[],"Data":)") + QJsonDocument(o).toJson(QJsonDocument::Compact) + "}";
}

} // namespace

// Each test function gets a fresh world in init and drops it in cleanup, so programmed replies,
// recorded requests and shown pages never carry over between rows.
class PruebaRedaccionPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<MundoDeNormativa> mundo_;
    // Points at the page the last call to abrir opened; this class never deletes it.
    RedaccionPage *pagina_ = nullptr;

    ServicioDePrueba &servicio() { return mundo_->servicio(); }

    // By default the window is wide and a heading is passed in; the title tests expect that
    // heading back when the article's own reply gives nothing.
    void abrir(qint64 id, QSize tamano = {1280, 900}, std::optional<QString> encabezado = QStringLiteral("Encabezado dado"))
    {
        // The page starts asking for its wording here, before it is shown, so any reply programmed
        // after abrir may come too late.
        pagina_ = new RedaccionPage(id, std::move(encabezado), NormativaApi());
        mundo_->mostrar(pagina_, tamano);
    }
    // Pieces put in a shown layout show once the loop runs.
    void esperarLinea()
    {
        // Done when loading has ended and either no wording came (the failure cases) or the
        // timeline is there too, so one helper serves both failing and working pages.
        QVERIFY(buscar::esperarQue([&] { return !pagina_->cargando() && (!pagina_->redaccion() || pagina_->lineaDeTiempo()); }));
        QCoreApplication::processEvents();
    }
    // Only valid once the page has built its comparator; it waits for either outcome, so the tests
    // of a failed comparison can use it as well.
    void esperarComparacion()
    {
        QVERIFY(pagina_->comparador());
        // A comparison and a failure are both final states; the test then checks which one it got.
        QVERIFY(buscar::esperarQue([&] { return pagina_->comparador()->comparacion() || pagina_->comparador()->fallo(); }));
        QCoreApplication::processEvents();
    }

private slots:
    // The stand-in builds its legislation once, on first use: here, not inside a
    // request the app times.
    void initTestCase() { normativa_de_prueba::NormativaDePrueba::unica(); }
    void init() { mundo_ = std::make_unique<MundoDeNormativa>(); }
    void cleanup() { mundo_.reset(); }

    // Three rows: an article reply with label and epigraph gives its own title, even with a label
    // unlike 37; an empty Data and a server error fall back to "Art. " plus the number 37 and the
    // given heading.
    void titulo_data()
    {
        QTest::addColumn<Percance>("articulo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("del artículo") << Percance::conCuerpo(cuerpoDe(ObjetoJson {{"Etiqueta", "Art. 10"}, {"Epigrafe", "Del objeto"},
                                                                                  {"Norma", kLorti}, {"Numero", "37"}}))
                                      << QStringLiteral("Art. 10 · Del objeto");
        QTest::newRow("sin Data") << Percance::conCuerpo(cuerpoDe(ValorJson()))
                                  << QStringLiteral("Art. 37 · Encabezado dado");
        QTest::newRow("fallido") << Percance::conEstado(500) << QStringLiteral("Art. 37 · Encabezado dado");
    }
    void titulo()
    {
        QFETCH(Percance, articulo);
        QFETCH(QString, titulo);
        // The article route the page asks to learn its title; the row's reply is programmed on it
        // before the page opens.
        const QString ruta = QStringLiteral("/api/normativa/norma/%1/articulo/37").arg(kLorti);
        servicio().programar(ruta, articulo);
        abrir(tarifa().redacciones[0].id);
        // Before any reply arrives the name is empty, so the title cannot come from the opening id
        // alone.
        QCOMPARE(pagina_->nombreDelArticulo(), QString());
        esperarLinea();
        QVERIFY(buscar::esperarQue([&] { return !mundo_->a(ruta).isEmpty(); }));
        QTRY_COMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), titulo);
        // The article request is sent without any query string.
        QCOMPARE(mundo_->a(ruta).first().consultaCruda, QString());
        // The same title also appears in upper case among the page's texts.
        QVERIFY(buscar::esperarQue([&] { return buscar::textos(pagina_).contains(titulo.toUpper()); }));
    }

    // An empty Data gives the fixed "No consta."; messages are joined with a space, so "No hay"
    // and "tal redacción." give "No hay tal redacción."; a server error gives the generic notice.
    void fallos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sin redacción") << Percance::conCuerpo(cuerpoDe(ValorJson())) << QStringLiteral("No consta.");
        QTest::newRow("con mensajes") << Percance::conCuerpo(cuerpoDe(ValorJson(), {"No hay", "tal redacción."}))
                                      << QStringLiteral("No hay tal redacción.");
        QTest::newRow("error") << Percance::conEstado(500) << QStringLiteral("No se pudo abrir esta redacción en este momento.");
    }
    void fallos()
    {
        QFETCH(Percance, percance);
        QFETCH(QString, texto);
        servicio().programar(rutaDeLaVersion(5), percance);
        abrir(5);
        esperarLinea();
        QVERIFY(buscar::visible<TextoAcotado>(pagina_, [&](TextoAcotado *t) { return t->texto() == texto; }));
        // A failure must replace the loading skeleton, not sit beside it.
        QVERIFY(!buscar::visible<Esqueleto>(pagina_, [](Esqueleto *) { return true; }, 0));
    }

    // The wording is asked before the page builds its pieces: a request that fails at
    // once (no service linked) shows its failure once the pieces are there.
    void sinServicio()
    {
        // An empty linked server makes every request fail at once, within the page constructor.
        HttpClientApi::setLinkedServer(QString());
        abrir(5);
        QVERIFY(buscar::esperarQue([&] {
            return buscar::textosVistos(pagina_).contains(QStringLiteral("No se pudo abrir esta redacción en este momento."));
        }));
        // The skeleton is gone even though the failure came before the pieces existed.
        QVERIFY(!buscar::visible<Esqueleto>(pagina_, [](Esqueleto *) { return true; }, 0));
    }

    // The notice of a scanned text ends by the gazette's address, or without one.
    void escaneo_data()
    {
        // True keeps the Fuente of the built wording; false overwrites it with null.
        QTest::addColumn<bool>("conFuente");
        QTest::newRow("con fuente") << true;
        QTest::newRow("sin fuente") << false;
    }
    void escaneo()
    {
        QFETCH(bool, conFuente);
        const auto &a = tarifa();
        QJsonObject cambios {{"DeEscaneo", true}};
        if (!conFuente)
            cambios.insert(QStringLiteral("Fuente"), QJsonValue::Null);
        // Every row marks the wording as scanned; only the null override tells the two rows apart.
        servicio().programar(rutaDeLaVersion(a.redacciones[0].id),
                             Percance::conCuerpo(conCambios(json_de_normativa::redaccion(a, a.redacciones[0], std::nullopt,
                                                                                         QStringLiteral("http://x.invalid")),
                                                            cambios)));
        abrir(a.redacciones[0].id);
        esperarLinea();
        // The notice only points to the link above when there is a source to link.
        const QString aviso = QStringLiteral("El texto lo reconoció una máquina y puede tener erratas")
                              + (conFuente ? QStringLiteral(". El original está en el enlace de arriba.") : QStringLiteral("."));
        QVERIFY(buscar::textos(pagina_).contains(aviso));
        // The gazette button exists exactly when the wording has a source.
        QCOMPARE(buscar::boton(pagina_, QStringLiteral("Abrir el Registro Oficial")) != nullptr, conFuente);
    }

    // The gazette comes from its own scheme and authority, with its query, without sign-in.
    void registroOficial()
    {
        const auto &r = tarifa().redacciones[0];
        abrir(r.id);
        esperarLinea();
        Pulsable *boton = buscar::boton(pagina_, QStringLiteral("Abrir el Registro Oficial"));
        QVERIFY(boton);
        boton->tocar();
        const QString ruta = QStringLiteral("/documentos/registro-oficial/edicion.pdf");
        QVERIFY(buscar::esperarQue([&] { return !mundo_->a(ruta).isEmpty(); }));
        const Peticion p = mundo_->a(ruta).first();
        // Issue number and date travel as the query of the PDF request, in this order.
        QCOMPARE(p.consultaCruda, QStringLiteral("registro=463&fecha=2004-11-17"));
        // Neither sign-in header is sent to the gazette.
        QVERIFY(!p.cabecera("AuthToken"));
        QVERIFY(!p.cabecera("ClientId"));
        // Tapping pushed a PDF viewer onto the navigator; it is looked up on the top screen.
        auto *visor = qobject_cast<VisorDePdf *>(mundo_->navegador->cima()->findChild<VisorDePdf *>());
        QVERIFY(visor);
        QCOMPARE(visor->cabecera()->etiqueta(), QStringLiteral("la redacción"));
        // Waits for either outcome, then demands a loaded document so a failed download cannot
        // pass.
        QVERIFY(buscar::esperarQue([&] { return visor->documento() || visor->fallido(); }));
        QVERIFY(visor->documento());
    }

    // An article with one wording only names it in the singular.
    void unaSolaRedaccion()
    {
        normativa_de_prueba::Articulo a = tarifa();
        a.redacciones.resize(1);
        // The timeline reply is built from the truncated copy, so the page sees one wording.
        servicio().programar(QStringLiteral("/api/normativa/norma/%1/articulo/37/versiones").arg(kLorti),
                             Percance::conCuerpo(cuerpoDe(json_de_normativa::lineaDeTiempo(a, std::nullopt))));
        abrir(a.redacciones[0].id);
        esperarLinea();
        QVERIFY(buscar::esperarQue([&] { return buscar::textos(pagina_).contains(QStringLiteral("La única redacción")); }));
    }

    // Two wordings without text show, the others wait behind "Ver las n".
    void sinTexto()
    {
        normativa_de_prueba::Articulo a = tarifa();
        a.redacciones.resize(1);
        // Adds five textless copies with ids 9000 to 9004, giving six wordings of which only the
        // first has text.
        for (int i = 0; i < 5; ++i) {
            normativa_de_prueba::Redaccion r = a.redacciones[0];
            r.id = 9000 + i;
            r.texto.clear();
            a.redacciones.append(r);
        }
        servicio().programar(QStringLiteral("/api/normativa/norma/%1/articulo/37/versiones").arg(kLorti),
                             Percance::conCuerpo(cuerpoDe(json_de_normativa::lineaDeTiempo(a, std::nullopt))));
        abrir(a.redacciones[0].id);
        esperarLinea();
        QVERIFY(buscar::esperarQue([&] { return buscar::textos(pagina_).contains(QStringLiteral("Las 6 redacciones")); }));
        QCoreApplication::processEvents();
        QVERIFY(buscar::textos(pagina_).contains(QStringLiteral("1 con texto")));
        QVERIFY(buscar::textos(pagina_).contains(QStringLiteral("LA QUE ESTÁS LEYENDO")));
        // Only the current wording has text: nothing to compare with.
        QVERIFY(pagina_->comparador()->candidatas().isEmpty());
        QVERIFY(pagina_->comparador()->isHidden());
        QVERIFY(mundo_->a(rutaDeComparar(a.redacciones[0].id, 9000)).isEmpty());
        // Counts the dotted markers visible within the page, one per textless wording shown.
        const auto sinTextoVisibles = [&] {
            int n = 0;
            for (Punteado *p : pagina_->findChildren<Punteado *>())
                n += p->isVisibleTo(pagina_);
            return n;
        };
        // Of the five textless wordings two show at first; "Ver las 5" shows all five and "Ver
        // menos" brings back two.
        QCOMPARE(sinTextoVisibles(), 2);
        Pulsable *ver = buscar::boton(pagina_, QStringLiteral("Ver las 5"));
        QVERIFY(ver);
        ver->tocar();
        QVERIFY(buscar::esperarQue([&] { return buscar::boton(pagina_, QStringLiteral("Ver menos")) != nullptr; }));
        QCoreApplication::processEvents();
        QCOMPARE(sinTextoVisibles(), 5);
        buscar::boton(pagina_, QStringLiteral("Ver menos"))->tocar();
        QVERIFY(buscar::esperarQue([&] { return buscar::boton(pagina_, QStringLiteral("Ver las 5")) != nullptr; }));
        QCoreApplication::processEvents();
        QCOMPARE(sinTextoVisibles(), 2);
    }

    // The whole text goes to the clipboard; "Copiado" lasts its time after the last tap.
    void copiar()
    {
        // A long time so the "Copiado" state cannot expire while the checks run.
        Plazos::actuales().copiadoDeRedaccion = std::chrono::milliseconds(60'000);
        const auto &r = tarifa().redacciones[0];
        abrir(r.id);
        esperarLinea();
        BotonCopiar *copiar = pagina_->copiar();
        QVERIFY(copiar);
        QVERIFY(buscar::textos(copiar).contains(QStringLiteral("Copiar")));
        copiar->pulsable()->tocar();
        // The clipboard holds the wording's full text exactly.
        QCOMPARE(QGuiApplication::clipboard()->text(), r.texto);
        QVERIFY(copiar->copiado());
        QVERIFY(buscar::textos(copiar).contains(QStringLiteral("Copiado")));
        const QTimer *reloj = &copiar->reloj();
        QVERIFY(reloj->isActive());
        QTest::qWait(100);
        // After 100 ms the timer has run down below its full time.
        const int antes = reloj->remainingTime();
        copiar->pulsable()->tocar();
        // A second tap restarts the timer, so more time remains than before it.
        QVERIFY(reloj->remainingTime() > antes);
        // Once its time is over it reads "Copiar" again.
        Plazos::actuales().copiadoDeRedaccion = std::chrono::milliseconds(20);
        copiar->pulsable()->tocar();
        QVERIFY(buscar::esperarQue([&] { return !copiar->copiado(); }));
        QVERIFY(buscar::textos(copiar).contains(QStringLiteral("Copiar")));
    }

    // A long text with tables goes whole to the clipboard.
    void copiaUnTextoLargo()
    {
        const auto &a = articuloDe(kLorti, QStringLiteral("41"));
        // Guards the premise: the chosen article really is longer than 18,000 characters.
        QVERIFY(a.deHoy().texto.size() > 18'000);
        abrir(a.deHoy().id);
        esperarLinea();
        pagina_->copiar()->pulsable()->tocar();
        QCOMPARE(QGuiApplication::clipboard()->text(), a.deHoy().texto);
    }

    // The first partner is the one in force, else the last with text.
    void primeraPareja_data()
    {
        // Opening the original pairs with index 2, the one in force; opening the one in force
        // pairs with index 1, the latest other wording with text.
        QTest::addColumn<int>("esta");
        QTest::addColumn<int>("otra");
        QTest::newRow("la vigente") << 0 << 2;
        QTest::newRow("la última") << 2 << 1;
    }
    void primeraPareja()
    {
        QFETCH(int, esta);
        QFETCH(int, otra);
        const auto &a = tarifa();
        abrir(a.redacciones[esta].id);
        esperarLinea();
        esperarComparacion();
        // The comparator picked the expected partner by id without any user choice.
        QCOMPARE(*pagina_->comparador()->elegida(), a.redacciones[otra].id);
        // Exactly one compare request, this wording first and its partner second.
        QCOMPARE(mundo_->a(rutaDeComparar(a.redacciones[esta].id, a.redacciones[otra].id)).size(), 1);
        QVERIFY(pagina_->comparador()->comparacion());
        QCOMPARE(pagina_->comparador()->columnas().size(), 2);
        const QStringList primera = buscar::textos(pagina_->comparador()->columnas().first());
        // The first column opens with the date this wording starts, taken at midnight.
        QVERIFY(primera.first().startsWith(articulo_page::primeraFechaDe(QDateTime(a.redacciones[esta].desde, QTime(0, 0)))));
        QVERIFY(primera.at(1).startsWith(QStringLiteral("ESTA REDACCIÓN")));
        // Its second text marks it as this wording, and the last column as the other.
        QVERIFY(buscar::textos(pagina_->comparador()->columnas().last()).at(1).startsWith(QStringLiteral("LA OTRA")));
    }

    // Tab goes through the page as it reads, at both widths: the comparator under the
    // text, then the side card of the wordings, though both come with later replies.
    void elTabSigueLaLectura_data()
    {
        // A narrow and a wide window, so the check covers both layouts.
        QTest::addColumn<int>("ancho");
        QTest::newRow("390") << 390;
        QTest::newRow("1280") << 1280;
    }
    void elTabSigueLaLectura()
    {
        QFETCH(int, ancho);
        abrir(tarifa().redacciones[0].id, {ancho, 900});
        esperarLinea();
        esperarComparacion();
        // Collects the order a reader meets the focusable pieces and the order Tab visits them.
        const LecturaYTab orden = lecturaYTab(pagina_);
        // The comparator's chip must be in the read order, since its reply comes after the page is
        // built.
        QVERIFY(orden.leidos.contains(buscar::vozDe(pagina_->comparador()->chip())));
        // Tab visits the pieces in the same order they are read.
        QCOMPARE(orden.recorridos, orden.leidos);
    }

    // A reply to an earlier choice that comes after a later one is dropped.
    void unaComparacionViejaNoCuenta()
    {
        const auto &a = tarifa();
        const qint64 esta = a.redacciones[0].id;
        // Delays the default pair's reply 1.5 s, so a later choice can answer first.
        servicio().programar(rutaDeComparar(esta, a.redacciones[2].id), Percance::retraso(1500));
        abrir(esta);
        esperarLinea();
        // The delayed request is already out before the user changes the partner.
        QVERIFY(buscar::esperarQue([&] { return !mundo_->a(rutaDeComparar(esta, a.redacciones[2].id)).isEmpty(); }));
        Errores::avisar(pagina_->comparador()->cambiar());
        Hoja *hoja = nullptr;
        QVERIFY(buscar::esperarQue([&] { return (hoja = Hoja::sobre(mundo_->navegador)) != nullptr; }));
        QCOMPARE(hoja->titulo(), QStringLiteral("Comparar con"));
        // The sheet closes with the chosen wording's id as text, here the middle wording.
        hoja->cerrar(QString::number(a.redacciones[1].id));
        esperarComparacion();
        QCOMPARE(pagina_->comparador()->comparacion()->nueva()->id(), a.redacciones[1].id);
        // Past the delay, the first reply has come and gone.
        QTest::qWait(2500);
        QCOMPARE(pagina_->comparador()->comparacion()->nueva()->id(), a.redacciones[1].id);
        // The late reply changed neither the shown comparison nor the chosen partner.
        QCOMPARE(*pagina_->comparador()->elegida(), a.redacciones[1].id);
    }

    // A finished comparison that cannot be drawn says so; a message of the service instead.
    void sinComparacion_data()
    {
        const auto &a = tarifa();
        // Used to blank the Nueva side of an otherwise full comparison.
        QJsonObject cambios {{"Nueva", QJsonValue::Null}};
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("texto");
        QTest::newRow("sin Data ni mensajes") << Percance::conCuerpo(cuerpoDe(ValorJson()))
                                              << QStringLiteral("No se pudo comparar en este momento.");
        QTest::newRow("sin un lado") << Percance::conCuerpo(conCambios(json_de_normativa::comparacion(a, a.redacciones[0], a.redacciones[2]),
                                                                       cambios))
                                     << QStringLiteral("No se pudo comparar en este momento.");
        // An empty first message adds nothing, so only the second message is shown.
        QTest::newRow("con mensaje") << Percance::conCuerpo(cuerpoDe(ValorJson(), {"", "No hay texto que comparar."}))
                                     << QStringLiteral("No hay texto que comparar.");
        QTest::newRow("error") << Percance::conEstado(500) << QStringLiteral("No se pudo comparar en este momento.");
    }
    void sinComparacion()
    {
        QFETCH(Percance, percance);
        QFETCH(QString, texto);
        const auto &a = tarifa();
        // The reply goes on the default pair, the original and the one in force.
        servicio().programar(rutaDeComparar(a.redacciones[0].id, a.redacciones[2].id), percance);
        abrir(a.redacciones[0].id);
        esperarLinea();
        esperarComparacion();
        // This case needs the failure itself, not just any final state.
        QVERIFY(buscar::esperarQue([&] { return pagina_->comparador()->fallo().has_value(); }));
        QCoreApplication::processEvents();
        QCOMPARE(*pagina_->comparador()->fallo(), texto);
        QVERIFY(buscar::textos(pagina_->comparador()).contains(texto));
        // No skeleton remains and no columns are drawn for a failed comparison.
        QVERIFY(!buscar::visible<Esqueleto>(pagina_->comparador(), [](Esqueleto *) { return true; }, 0));
        QVERIFY(pagina_->comparador()->columnas().isEmpty());
    }

    // Narrow windows stack the columns, this wording first; wide ones set them side by side.
    void columnas_data()
    {
        // 700 px stacks the columns and 1280 px sets them side by side.
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("apiladas");
        QTest::newRow("700") << 700 << true;
        QTest::newRow("1280") << 1280 << false;
    }
    void columnas()
    {
        QFETCH(int, ancho);
        QFETCH(bool, apiladas);
        const auto &a = tarifa();
        // Opens the one in force, so the partner is the middle wording.
        abrir(a.redacciones[2].id, {ancho, 900});
        esperarLinea();
        esperarComparacion();
        const QList<QWidget *> columnas = pagina_->comparador()->columnas();
        QCOMPARE(columnas.size(), 2);
        // Geometry is only meaningful once layout has given both columns a width.
        QVERIFY(buscar::esperarQue([&] { return columnas[0]->width() > 0 && columnas[1]->width() > 0; }));
        QVERIFY(buscar::textos(columnas[0]).at(1).startsWith(QStringLiteral("ESTA REDACCIÓN")));
        if (apiladas) {
            // Stacked: same left edge and the first column ends above the second begins.
            QCOMPARE(columnas[0]->x(), columnas[1]->x());
            QVERIFY(columnas[0]->geometry().bottom() < columnas[1]->y());
        } else {
            // Side by side: same top and the first column ends left of the second.
            QCOMPARE(columnas[0]->y(), columnas[1]->y());
            QVERIFY(columnas[0]->geometry().right() < columnas[1]->x());
        }
        // The other column replaces this page by its wording.
        columnas[1]->findChild<Pulsable *>()->tocar();
        // Tapping the other column asks for the middle wording's text.
        QVERIFY(buscar::esperarQue([&] { return !mundo_->a(rutaDeLaVersion(a.redacciones[1].id)).isEmpty(); }));
        // The navigator still holds one screen, so the new page replaced this one instead of being
        // pushed.
        QCOMPARE(mundo_->navegador->count(), 1);
    }
};

// Builds the GUI application the widgets and clipboard need and runs every slot above.
QTEST_MAIN(PruebaRedaccionPage)
#include "prueba_redaccion_page.moc"
