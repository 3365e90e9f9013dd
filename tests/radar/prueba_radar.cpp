/*
 * Runs the whole radar tab against the test service. Each test opens RadarPage inside a Navegador
 * in a test window and programs replies for the radar endpoints. It then drives clicks, keys,
 * links and reads while counting requests per path. init makes a fresh environment, signs in a
 * test user, pins the clock to noon on 10 March 2025 and shortens the timers. cleanup tears the
 * pieces down so the window goes before the environment whose service it calls. tablero and
 * movimiento build dashboard JSON, so each fixture lists only the keys that matter to it.
 */
#include "app_quira/notificadores/enlaces.h"
#include "app_quira/pantallas/paginas.h"
#include "app_quira/pantallas/radar/avisos_del_radar.h"
#include "app_quira/pantallas/radar/avisos_page.h"
#include "app_quira/pantallas/radar/campo_del_juicio.h"
#include "app_quira/pantallas/radar/expediente_page.h"
#include "app_quira/pantallas/radar/interruptor.h"
#include "app_quira/pantallas/radar/lista_de_tarjetas.h"
#include "app_quira/pantallas/radar/radar_page.h"
#include "app_quira/pantallas/radar/tarjeta_de_causa.h"
#include "app_quira/tema/tema.h"
#include "app_quira/pantallas/radar/tirar_para_refrescar.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/linea_de_texto.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/runtime/errores.h"
#include "servicio/cuentas_de_prueba.h"
#include "servicio/radar_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/entorno.h"
#include "tests/comun/esperar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QPointer>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// Registers Percance so it can be a QTest data column in the reply-driven rows.
Q_DECLARE_METATYPE(Percance)

namespace {

// The paths the test service is programmed on and counted by; lecturas counts requests to kTablero
// alone.
const QString kTablero = QStringLiteral("/api/radar/tablero");
const QString kSeguir = QStringLiteral("/api/radar/seguir");
const QString kDejar = QStringLiteral("/api/radar/dejar");
const QString kSilenciar = QStringLiteral("/api/radar/silenciar");
const QString kAvisos = QStringLiteral("/api/radar/avisos");
// The failure line every failed dashboard read is expected to leave in the page state and on
// screen.
const QString kNoSeConsulto = QStringLiteral("No se pudo consultar el radar en este momento.");

// A dashboard reply with these cases (JSON objects without their braces).
QByteArray tablero(const QList<QByteArray> &causas, const QByteArray &mas = {})
{
    // Each case's text gets its braces here, so the callers write bare key-value lists.
    QByteArray lista;
    for (const QByteArray &c : causas)
        lista += (lista.isEmpty() ? "{" : ",{") + c + "}";
    // Only EnSeguimiento follows the list's length; SeMovieron and Quietas are fixed at 1. mas is
    // joined before Avisos, so it must end with a comma.
    return R"({"Messages":[],"Data":{"EnSeguimiento":)" + QByteArray::number(causas.size())
           + R"(,"SeMovieron":1,"Quietas":1,"ComoSeRecoge":"Cada noche.","AltaEs":"Traemos su expediente.",)" + mas
           + R"("Avisos":[],"Causas":[)" + lista + "]}}";
}

QByteArray movimiento(const char *detectada, bool primeraCarga = false, const char *fecha = nullptr)
{
    // Builds the Ultima key text ready to join a case body. Fecha and the first-load flag appear
    // only when given, so a null fecha leaves the movement dated by its detection alone.
    return QByteArray(R"("Ultima":{"Id":1,"Tipo":"Providencia","DetectadaEl":")") + detectada + "\""
           + (fecha ? QByteArray(R"(,"Fecha":")") + fecha + "\"" : QByteArray())
           + (primeraCarga ? R"(,"DeLaPrimeraCarga":true})" : "}");
}

// The groups' fixture; today is 10 March 2025.
const QList<QByteArray> kGrupos = {
    R"("IdJuicio":"17230-2024-00089","DiasQuieta":89,)" + movimiento("2024-12-11T08:00:00"),
    R"("IdJuicio":"17230-2024-00090","DiasQuieta":90,)" + movimiento("2024-12-10T08:00:00"),
    R"("IdJuicio":"17230-2024-00001","SinRevisar":true,)" + movimiento("2025-03-10T06:00:00"),
    R"("IdJuicio":"17230-2024-00002","DiasQuieta":3,)" + movimiento("2025-03-10T06:00:00", true),
    R"("IdJuicio":"17230-2024-00003","CargaEs":"Trayendo el expediente.")",
};

} // namespace

// The radar dashboard against the stand-in, with its timers scaled down.
class PruebaRadar : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    std::unique_ptr<VentanaDePrueba> ventana_;
    // The counter handed to paginas::radar. Changing it asks the page for a read, as tirarYF5
    // shows.
    std::unique_ptr<Valor<int>> vueltas_;
    std::unique_ptr<AvisosDelRadar> avisos_;
    Navegador *navegador_ = nullptr;
    // A QPointer, so unaRespuestaRetenida can prove the page was destroyed with the window.
    QPointer<RadarPage> pagina_;
    // Rebuilt with each page, so each test counts only its own sinRevisar emissions.
    std::unique_ptr<QSignalSpy> sinRevisar_;

    ServicioDePrueba &servicio() { return entorno_->servicio; }
    qsizetype lecturas() { return servicio().peticionesA(kTablero).size(); }

    void abrir(QSize tamano = {1280, 900})
    {
        // The spy is attached before the window shows the page, so an emission from the first read
        // is caught.
        pagina_ = static_cast<RadarPage *>(paginas::radar(*vueltas_, {}, *avisos_));
        sinRevisar_ = std::make_unique<QSignalSpy>(pagina_.data(), &RadarPage::sinRevisar);
        navegador_ = new Navegador(pagina_);
        ventana_ = std::make_unique<VentanaDePrueba>(navegador_, tamano, true);
    }
    void abrirCargada(QSize tamano = {1280, 900})
    {
        abrir(tamano);
        // QVERIFY inside a helper only returns from the helper. The failure is still recorded, but
        // the calling test goes on.
        QVERIFY(buscar::esperarQue([this] { return !pagina_->cargando(); }));
    }
    // The cards shown, once those a screen away are built too.
    QStringList mostradas()
    {
        // The wait's result is ignored, so on a timeout the cards built so far are still read.
        // Visibility to the page filters out cards hidden by the chosen group.
        buscar::esperarQue([this] { return pagina_->lista()->colocada(); });
        QStringList r;
        for (TarjetaDeCausa *t : pagina_->lista()->construidas())
            if (t->isVisibleTo(pagina_))
                r.append(t->causa().idJuicio());
        return r;
    }
    bool seVe(const QString &texto)
    {
        // An exact match on the text of a visible TextoAcotado within the page.
        return buscar::visible<TextoAcotado>(pagina_, [&](TextoAcotado *t) { return t->texto() == texto; }, 0);
    }
    Pulsable *boton(const QString &texto) { return buscar::boton(pagina_, texto); }
    void tocar(const QString &texto)
    {
        // A missing or disabled button fails with its label as the message and returns before the
        // click, rather than clicking a null pointer.
        Pulsable *b = boton(texto);
        QVERIFY2(b, qPrintable(texto));
        QVERIFY2(b->isEnabled(), qPrintable(texto));
        QTest::mouseClick(b, Qt::LeftButton);
    }

private slots:
    // Runs before every test function, so each one starts with a new service, session and timers.
    void init()
    {
        entorno_ = std::make_unique<Entorno>();
        avisos_ = std::make_unique<AvisosDelRadar>(Radar());
        // A token for the test user in organization 11; the session's organization id is set to
        // match it.
        Session::current().authToken = servicio().emitirToken({cuentas_de_prueba::kUsuaria, 11});
        Session::current().organization.id = 11;
        Plazos &p = Plazos::actuales();
        p.relojDelEquipo = [] { return QDateTime(QDate(2025, 3, 10), QTime(12, 0)); };
        // The period between reads while waiting for a new case. unaCausaQueNoTerminaDeCargar's
        // 300 ms pause spans ten of them.
        p.radarReconsulta = std::chrono::milliseconds(30);
        // No wait ends at its limit before a test has seen what comes first, however
        // slow the machine: a test that wants the limit sets it.
        p.radarLimite = std::chrono::hours(1);
        // The cards a screen away come at the next turn, not once the list has rested.
        p.listaEnReposo = std::chrono::milliseconds(0);
        vueltas_ = std::make_unique<Valor<int>>(0);
        // Clears any pending link, so a link left by one test cannot open a file in the next.
        enlaces::enlacePendiente().poner(std::nullopt);
    }
    void cleanup()
    {
        // The window goes first, so the page and its pending work are gone before the environment
        // holding the service is destroyed.
        ventana_.reset();
        avisos_.reset();
        sinRevisar_.reset();
        entorno_.reset();
        vueltas_.reset();
        enlaces::enlacePendiente().poner(std::nullopt);
    }

    // Traced with today as 10 March. 00001 is unrevised news of today and lands in Se movieron.
    // 00003 is still loading and lands in Recién seguidas. 00090 has 90 quiet days and lands in
    // Quietas, while 00089 does not. 00002, moved today only by its first load, lands in none of
    // the three.
    void losGrupos()
    {
        servicio().programar(kTablero, Percance::conCuerpo(tablero(kGrupos)), 100);
        abrirCargada();
        QCOMPARE(mostradas().size(), 5);
        QCOMPARE(boton(QStringLiteral("Todas"))->marcado(), std::optional(true));

        const QList<std::pair<QString, QStringList>> grupos = {
            {QStringLiteral("Se movieron"), {"17230-2024-00001"}},
            {QStringLiteral("Recién seguidas"), {"17230-2024-00003"}},
            {QStringLiteral("Quietas"), {"17230-2024-00090"}},
        };
        const qsizetype leidas = lecturas();
        for (const auto &[chip, ids] : grupos) {
            tocar(chip);
            QTRY_COMPARE(mostradas(), ids);
            QCOMPARE(boton(chip)->marcado(), std::optional(true));
            QVERIFY(!seVe(QStringLiteral("Ninguna causa en este grupo.")));
        }
        QCOMPARE(lecturas(), leidas); // a group is chosen without a request

        // Read again without a quiet case: the chips stay, and the line says so.
        QList<QByteArray> sinQuietas = kGrupos;
        // Index 1 is 00090, the only quiet case. Quietas stays chosen from the loop above, so the
        // group is now empty.
        sinQuietas.removeAt(1);
        servicio().programar(kTablero, Percance::conCuerpo(tablero(sinQuietas)), 100);
        esperar(pagina_->consultar());
        QTRY_VERIFY(seVe(QStringLiteral("Ninguna causa en este grupo.")));
        QVERIFY(mostradas().isEmpty());
        QVERIFY(boton(QStringLiteral("Todas")));
    }

    void losContadoresYElLateral_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::addColumn<int>("columnas");
        QTest::newRow("390") << 390 << 1;
        QTest::newRow("900") << 900 << 2;
        QTest::newRow("1024") << 1024 << 3;
    }
    void losContadoresYElLateral()
    {
        QFETCH(int, ancho);
        QFETCH(int, columnas);
        abrirCargada({ancho, 800});
        QList<int> alturas;
        for (const char *rotulo : {"EN SEGUIMIENTO", "MOVIMIENTOS HOY", "SIN MOVIMIENTO"}) {
            auto *t = buscar::visible<TextoAcotado>(pagina_, [&](TextoAcotado *x) { return x->texto() == QLatin1String(rotulo); });
            QVERIFY(t);
            alturas.append(t->mapTo(pagina_, QPoint()).y());
        }
        // Labels sharing a y share a row. With 1, 2 or 3 columns the three labels span 3, 2 or 1
        // distinct heights, which is the ceiling of 3 divided by columns.
        QCOMPARE(int(QSet<int>(alturas.begin(), alturas.end()).size()), (3 + columnas - 1) / columnas);
        QCOMPARE(alturas[0] == alturas[1], columnas >= 2);
        // The side panel stands at the right from 1024 on, else below the main column.
        auto *comoTeAvisamos = buscar::visible<TextoAcotado>(pagina_, [](TextoAcotado *x) { return x->texto() == QStringLiteral("CÓMO TE AVISAMOS") || x->texto() == QStringLiteral("Cómo te avisamos"); });
        QVERIFY(comoTeAvisamos);
        // Mapped into the scroll area's content widget, so the x does not depend on scrolling. It
        // is then compared with half the window width.
        const QPoint enLaVista = comoTeAvisamos->mapTo(pagina_->vista()->widget(), QPoint());
        QCOMPARE(enLaVista.x() > ancho / 2, columnas == 3);
        // The counters show the dashboard's figures.
        QVERIFY(seVe(QString::number(pagina_->estado().tablero()->enSeguimiento())));
    }

    void laBandejaVaciaLlevaAlAlta()
    {
        servicio().programar(kTablero, Percance::conCuerpo(tablero({})), 100);
        // A short window leaves the empty state taller than the view, so there is room to scroll.
        abrirCargada({390, 500});
        QVERIFY(seVe(QStringLiteral("No sigues ninguna causa todavía")));
        QVERIFY(!boton(QStringLiteral("Todas")));
        QScrollBar *barra = pagina_->vista()->verticalScrollBar();
        QTRY_VERIFY(barra->maximum() > 0);
        Pulsable *primera = boton(QStringLiteral("Seguir mi primera causa"));
        QVERIFY(primera);
        barra->setValue(barra->maximum());
        QTest::mouseClick(primera, Qt::LeftButton);
        // Pressing the call to action from the bottom brings the view back to the top and puts the
        // focus on the case-number line.
        QTRY_COMPARE(barra->value(), 0);
        QTRY_VERIFY(pagina_->campo()->linea()->hasFocus());
    }

    void dejarDeSeguirUnaSolaVez()
    {
        abrirCargada();
        QVERIFY(!mostradas().isEmpty());
        const QString id = mostradas().first();
        // The remove request is held 150 ms. During that time a second click and a direct dejar
        // call must not add requests. While the page is busy, only the remove buttons are disabled
        // and the bells stay usable.
        servicio().programar(kDejar, Percance::retraso(150));
        TarjetaDeCausa *tarjeta = pagina_->lista()->construidas().first();
        QTest::mouseClick(tarjeta->dejarDeSeguir(), Qt::LeftButton);
        QVERIFY(pagina_->estado().ocupada());
        QTest::mouseClick(tarjeta->dejarDeSeguir(), Qt::LeftButton);
        Errores::avisar(pagina_->dejar(id)); // straight from code as well
        for (TarjetaDeCausa *t : pagina_->lista()->construidas()) {
            QVERIFY(!t->dejarDeSeguir()->isEnabled());
            QVERIFY(t->campana()->isEnabled());
        }
        QTRY_VERIFY(!pagina_->estado().ocupada());
        QCOMPARE(servicio().peticionesA(kDejar).size(), 1);
        QVERIFY(!mostradas().contains(id));
        for (TarjetaDeCausa *t : pagina_->lista()->construidas())
            QVERIFY(t->dejarDeSeguir()->isEnabled());
    }

    void losEnlaces()
    {
        abrirCargada();
        const QString id = mostradas().first();
        const qsizetype leidas = lecturas();

        // A case link while the tab is shown: taken at once, acted on after a frame.
        enlaces::enlacePendiente().poner(EnlaceDelRadar {.causa = id});
        // The pending link is taken at once, yet the file opens only on a later turn, so the stack
        // still holds one page right after.
        QVERIFY(!enlaces::enlacePendiente().valor());
        QCOMPARE(navegador_->count(), 1);
        QTRY_COMPARE(navegador_->count(), 2);
        auto *expediente = navegador_->cima()->findChild<ExpedientePage *>();
        QVERIFY(expediente);
        QCOMPARE(expediente->idJuicio(), id);
        // The opened file's header label reads Radar.
        QCOMPARE(expediente->cabecera()->etiqueta(), QStringLiteral("Radar"));
        // The extra 50 ms would catch a second open if the link were acted on twice.
        QTest::qWait(50);
        QCOMPARE(navegador_->count(), 2); // opened once
        QCOMPARE(lecturas(), leidas);
        navegador_->pop();
        QTRY_COMPARE(lecturas(), leidas + 1); // read again once it closed

        // An alerts link, which also asks for a new read.
        enlaces::enlacePendiente().poner(EnlaceDelRadar {.refrescar = true, .avisos = true});
        QTRY_COMPARE(navegador_->count(), 2);
        QVERIFY(navegador_->cima()->findChild<AvisosPage *>());
        QTRY_COMPARE(lecturas(), leidas + 2);
        navegador_->pop();
        QTest::qWait(50);
        QCOMPARE(lecturas(), leidas + 2); // the settings closing reads nothing
    }

    // A link set before the page exists is taken by abrir itself, and the file opens once the page
    // has loaded.
    void unEnlaceDeAntes()
    {
        enlaces::enlacePendiente().poner(EnlaceDelRadar {.causa = QStringLiteral("17230-2024-01458")});
        abrir();
        QVERIFY(!enlaces::enlacePendiente().valor());
        QTRY_COMPARE(navegador_->count(), 2);
        QCOMPARE(navegador_->cima()->findChild<ExpedientePage *>()->idJuicio(), QStringLiteral("17230-2024-01458"));
    }

    void sinRevisar()
    {
        abrirCargada(); // the demo cases have news not seen yet
        // The first read emits true once. Removing the flag from 00001, the only case carrying it,
        // emits false. A 500 emits nothing.
        QTRY_COMPARE(sinRevisar_->size(), 1);
        QCOMPARE(sinRevisar_->at(0).at(0).toBool(), true);

        QList<QByteArray> vistas = kGrupos;
        vistas[2].replace("\"SinRevisar\":true,", "");
        servicio().programar(kTablero, Percance::conCuerpo(tablero(vistas)));
        esperar(pagina_->consultar());
        QCOMPARE(sinRevisar_->size(), 2);
        QCOMPARE(sinRevisar_->at(1).at(0).toBool(), false);

        servicio().programar(kTablero, Percance::conEstado(500));
        esperar(pagina_->consultar());
        QCOMPARE(sinRevisar_->size(), 2); // nothing on failure
    }

    void silenciarSinServicio()
    {
        abrirCargada();
        TarjetaDeCausa *tarjeta = nullptr;
        // The loop keeps overwriting, so it selects the last built card that is not silenced.
        for (TarjetaDeCausa *t : pagina_->lista()->construidas())
            if (!t->causa().silenciadaDesde())
                tarjeta = t;
        QVERIFY(tarjeta);
        const QString id = tarjeta->causa().idJuicio();

        // The service is down for the change and the read after it.
        servicio().programar(kSilenciar, Percance::conEstado(503));
        servicio().programar(kTablero, Percance::conEstado(503));
        QTest::mouseClick(tarjeta->campana(), Qt::LeftButton);
        // The bell label flips before the request answers. A later successful read sets it back to
        // the state the service reports, here Silenciar en el correo, because the change never
        // succeeded.
        QCOMPARE(tarjeta->campana()->etiqueta(), QStringLiteral("Reactivar el correo")); // shown at once
        QTRY_COMPARE(pagina_->estado().fallo(), std::optional(kNoSeConsulto));
        QCOMPARE(servicio().peticionesA(kSilenciar).size(), 1);

        // Back: the read shows the true state, and the failure line goes.
        esperar(pagina_->consultar());
        QVERIFY(!pagina_->estado().fallo());
        for (TarjetaDeCausa *t : pagina_->lista()->construidas())
            if (t->causa().idJuicio() == id)
                QCOMPARE(t->campana()->etiqueta(), QStringLiteral("Silenciar en el correo"));

        // Only the change fails: its line lasts until the read that follows it.
        servicio().programar(kSilenciar, Percance::conEstado(503));
        // The read is held 300 ms. The change's failure line shows first, and the read's arrival
        // is what clears it.
        servicio().programar(kTablero, Percance::retraso(300));
        Errores::avisar(pagina_->alternarSilencio(tarjeta->causa()));
        QTRY_COMPARE(pagina_->estado().fallo(), std::optional(QStringLiteral("No se pudo cambiar el correo de esta causa.")));
        QTRY_VERIFY(!pagina_->estado().fallo());
    }

    void ultimosAvisos()
    {
        const QList<QByteArray> cinco = {
            R"("IdJuicio":"17230202400001",)" + movimiento("2025-03-01T08:00:00"),
            R"("IdJuicio":"17230202400002",)" + movimiento("2025-03-05T08:00:00", false, "2025-03-04"),
            R"("IdJuicio":"17230202400003",)" + movimiento("2025-03-09T08:00:00"),
            R"("IdJuicio":"17230202400004",)" + movimiento("2025-02-01T08:00:00"),
            R"("IdJuicio":"17230202400005",)" + movimiento("2025-03-07T08:00:00"),
            R"("IdJuicio":"17230202400006")",
        };
        servicio().programar(kTablero, Percance::conCuerpo(tablero(cinco)), 100);
        abrirCargada();
        QStringList ids;
        for (const RadarCausa &c : TableroDelRadar::ultimosAvisos(pagina_->estado().tablero()->causas()))
            ids.append(c.idJuicio());
        // The order follows detection, newest first: 9, 7, 5, then 1 March. The case detected on 1
        // February and the one with no Ultima are not listed.
        QCOMPARE(ids, (QStringList {"17230202400003", "17230202400005", "17230202400002", "17230202400001"}));
        // Four entries, dated by the movement's own date or when it was detected.
        const auto entradas = [this] { return buscar::textosVistos(pagina_).count(QStringLiteral("Providencia en ")); };
        QTRY_COMPARE(entradas(), 4);
        // The 9 March detection is the day before the 10 March clock, so it reads ayer.
        QVERIFY(seVe(QStringLiteral("ayer")));
    }

    void seguirUnaCausa()
    {
        abrirCargada();
        LineaDeTexto *linea = pagina_->campo()->linea();
        linea->setFocus();
        QGuiApplication::clipboard()->setText(QStringLiteral("17230 2024 01458 77"));
        linea->paste();
        // Pasting 16 digits keeps 14 in the mask's shape, so the counter reads 14 / 14.
        QCOMPARE(linea->text(), QStringLiteral("17230-2024-01458"));
        QCOMPARE(pagina_->campo()->cuenta(), QStringLiteral("14 / 14"));

        QTest::keyClick(linea, Qt::Key_Return);
        // Return does not follow the case; it only puts the number up for confirmation.
        QCOMPARE(pagina_->estado().porConfirmar(), std::optional(QStringLiteral("17230-2024-01458")));
        QVERIFY(seVe(QStringLiteral("Número válido · ¿lo añadimos?")));
        QVERIFY(seVe(QStringLiteral("Traemos su expediente.")) || pagina_->estado().tablero()->altaEs());

        // The follow request is held 150 ms, so the busy state, the Añadiendo… button and the
        // disabled entry button can all be seen.
        servicio().programar(kSeguir, Percance::retraso(150));
        tocar(QStringLiteral("Seguir esta causa"));
        QVERIFY(pagina_->estado().ocupada());
        auto *anadiendo = buscar::visible<BotonMagenta>(pagina_, [](BotonMagenta *b) { return b->texto() == QStringLiteral("Añadiendo…"); });
        QVERIFY(anadiendo);
        QVERIFY(!anadiendo->isEnabled());
        QVERIFY(!boton(QStringLiteral("Seguir una causa"))->isEnabled());
        QTRY_VERIFY(!pagina_->estado().ocupada());
        // The request body carries the hyphenated form, as the mask shows it.
        QCOMPARE(servicio().peticionesA(kSeguir).at(0).cuerpo, QByteArray(R"({"IdJuicio":"17230-2024-01458"})"));

        // Followed: the form clears, and the case loads within the wait.
        QVERIFY(linea->text().isEmpty());
        QVERIFY(!pagina_->estado().porConfirmar());
        QVERIFY(pagina_->estado().aviso() && pagina_->estado().aviso()->startsWith(QStringLiteral("Listo")));
        // esperada clears once a read shows the new case without CargaEs, and then both the
        // re-read timer and the limit timer are stopped.
        QTRY_VERIFY(!pagina_->estado().esperada());
        QVERIFY(!pagina_->reconsulta().isActive() && !pagina_->limite().isActive());
        const QList<RadarCausa> &seguidas = pagina_->estado().tablero()->causas();
        QVERIFY(std::any_of(seguidas.cbegin(), seguidas.cend(), [](const RadarCausa &c) {
            return c.idJuicio() == u"17230-2024-01458" && !c.cargaEs();
        }));
    }

    void unaCausaQueNoTerminaDeCargar()
    {
        const QByteArray cargando = tablero({R"("IdJuicio":"17230-2024-01458","CargaEs":"Trayendo el expediente.")"});
        // Every read reports the case as still loading, so the page keeps reading again after each
        // reply while it waits.
        servicio().programar(kTablero, Percance::conCuerpo(cargando), 100000);
        abrirCargada();
        esperar(pagina_->seguir(QStringLiteral("17230-2024-01458")));
        QCOMPARE(pagina_->estado().esperada(), std::optional(QStringLiteral("17230-2024-01458")));
        const qsizetype alSeguir = lecturas();
        QTRY_VERIFY(lecturas() >= alSeguir + 3); // again after each read
        QVERIFY(pagina_->estado().esperada());
        // Followed again with no time left, its limit ends the wait.
        Plazos::actuales().radarLimite = std::chrono::milliseconds(0);
        esperar(pagina_->seguir(QStringLiteral("17230-2024-01458")));
        QTRY_VERIFY(!pagina_->estado().esperada());
        const qsizetype alFinal = lecturas();
        QTest::qWait(300); // ten periods
        // A read already on its way when the wait ended may still arrive (a busy
        // machine); none is asked after it.
        QVERIFY2(lecturas() <= alFinal + 1, qPrintable(QStringLiteral("%1 tras %2").arg(lecturas()).arg(alFinal)));
        QVERIFY(!pagina_->reconsulta().isActive());
    }

    void lecturasFallidasDuranteLaEspera()
    {
        const QByteArray cargando = tablero({R"("IdJuicio":"17230-2024-01458","CargaEs":"Trayendo el expediente.")"});
        // The first reads report the case as loading, so the re-read timer is armed. The reads
        // programmed after that fail with 500.
        servicio().programar(kTablero, Percance::conCuerpo(cargando), 2);
        abrirCargada();
        esperar(pagina_->seguir(QStringLiteral("17230-2024-01458")));
        QVERIFY(pagina_->reconsulta().isActive());
        servicio().programar(kTablero, Percance::conEstado(500), 100000);
        QTRY_COMPARE(pagina_->estado().fallo(), std::optional(kNoSeConsulto));
        // A failed read stops the re-read timer but keeps the wait, and the limit timer stays
        // armed to end it.
        QVERIFY(!pagina_->reconsulta().isActive()); // a failed read arms none
        QVERIFY(pagina_->estado().esperada());
        QVERIFY(pagina_->limite().isActive()); // the limit still ends it
    }

    // A declined follow, or a reply carrying only messages, gives an aviso with the service's
    // words. A 500 or broken JSON gives the generic fallo. In every row the number and its
    // confirmation stay, so the user can try again.
    void seguirRechazadoOFallido_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("fallo");
        QTest::newRow("declinada") << Percance::conCuerpo(
            R"({"Messages":[],"Data":{"IdJuicio":"00000-2024-01458","Vigilada":false,"Aviso":"No existe ese juzgado."}})")
                                   << "No existe ese juzgado." << "";
        QTest::newRow("sin datos") << Percance::conCuerpo(
            R"({"Messages":[{"TextMessage":"Número desconocido.","MessageType":2}],"Data":null})")
                                   << "Número desconocido." << "";
        QTest::newRow("500") << Percance::conEstado(500) << "" << "No se pudo añadir la causa en este momento.";
        QTest::newRow("json roto") << Percance::jsonRoto() << "" << "No se pudo añadir la causa en este momento.";
    }
    void seguirRechazadoOFallido()
    {
        QFETCH(Percance, percance);
        QFETCH(QString, aviso);
        QFETCH(QString, fallo);
        abrirCargada();
        LineaDeTexto *linea = pagina_->campo()->linea();
        // The fourteen typed digits come out in the hyphenated shape checked below.
        QTest::keyClicks(linea, QStringLiteral("00000202401458"));
        tocar(QStringLiteral("Seguir una causa"));
        servicio().programar(kSeguir, percance);
        tocar(QStringLiteral("Seguir esta causa"));
        QTRY_VERIFY(!pagina_->estado().ocupada());
        QCOMPARE(linea->text(), QStringLiteral("00000-2024-01458"));
        QCOMPARE(pagina_->estado().porConfirmar(), std::optional(QStringLiteral("00000-2024-01458")));
        QVERIFY(boton(QStringLiteral("Seguir esta causa")));
        QVERIFY(boton(QStringLiteral("No es ésta")));
        QCOMPARE(pagina_->estado().aviso().value_or(QString()), aviso);
        QCOMPARE(pagina_->estado().fallo().value_or(QString()), fallo);
        QVERIFY(!pagina_->estado().esperada());

        // "No es ésta" closes it; an edit would as well.
        tocar(QStringLiteral("No es ésta"));
        QVERIFY(!pagina_->estado().porConfirmar());
        tocar(QStringLiteral("Seguir una causa"));
        QVERIFY(pagina_->estado().porConfirmar());
        // The Backspace edit closes the confirmation. Thirteen digits are too few to follow, so
        // the entry button is disabled.
        QTest::keyClick(linea, Qt::Key_Backspace);
        QVERIFY(!pagina_->estado().porConfirmar());
        QVERIFY(!boton(QStringLiteral("Seguir una causa"))->isEnabled());
    }

    void elDeclinadoDelServicio()
    {
        // The stand-in declines a number of court 00000, which no court has.
        abrirCargada();
        // Declined without any network failure: no wait starts, the aviso names the court, and the
        // number is not listed.
        esperar(pagina_->seguir(QStringLiteral("00000-2024-01458")));
        QVERIFY(!pagina_->estado().esperada());
        QVERIFY(pagina_->estado().aviso() && pagina_->estado().aviso()->contains(QStringLiteral("00000")));
        QVERIFY(!mostradas().contains(QStringLiteral("00000-2024-01458")));
    }

    void laPrimeraLecturaFalla_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::newRow("500") << Percance::conEstado(500);
        QTest::newRow("tiempo agotado") << Percance::retraso(5000);
        QTest::newRow("json roto") << Percance::jsonRoto();
    }
    void laPrimeraLecturaFalla()
    {
        QFETCH(Percance, percance);
        // Only a held reply meets a short limit: on a busy machine a quick one could pass it.
        if (percance.retrasoMs)
            Plazos::actuales().peticion = std::chrono::milliseconds(300);
        servicio().programar(kTablero, percance);
        abrirCargada();
        Plazos::actuales().peticion = Plazos().peticion;
        QCOMPARE(pagina_->estado().fallo(), std::optional(kNoSeConsulto));
        QVERIFY(seVe(kNoSeConsulto));
        // Read out at once: an alert named by the failure takes the focus.
        QAccessibleInterface *foco = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(foco);
        QCOMPARE(foco->role(), QAccessible::AlertMessage);
        QCOMPARE(foco->text(QAccessible::Name), kNoSeConsulto);
        QVERIFY(!pagina_->estado().tablero());
        QVERIFY(seVe(QStringLiteral("·")));
        // With no dashboard at all, neither the empty-list message nor the group chips nor the
        // capped wait are shown, and sinRevisar never fires.
        QVERIFY(!seVe(QStringLiteral("No sigues ninguna causa todavía")));
        QVERIFY(!boton(QStringLiteral("Todas")));
        QVERIFY(!buscar::visible<EsperaConTope>(pagina_, [](EsperaConTope *) { return true; }, 0));
        QCOMPARE(sinRevisar_->size(), 0);

        // A pull reads again; a reply without data then keeps what there is and clears the line.
        pagina_->refrescar();
        QTRY_VERIFY(pagina_->estado().tablero() && !pagina_->estado().fallo());
        const qsizetype causas = pagina_->estado().tablero()->causas().size();
        servicio().programar(kTablero, Percance::conEstado(500));
        esperar(pagina_->consultar());
        QCOMPARE(pagina_->estado().fallo(), std::optional(kNoSeConsulto));
        servicio().programar(kTablero, Percance::conCuerpo(R"({"Messages":[],"Data":null})"));
        esperar(pagina_->consultar());
        QVERIFY(!pagina_->estado().fallo());
        QCOMPARE(pagina_->estado().tablero()->causas().size(), causas);
    }

    void unaRespuestaRetenida()
    {
        // A 100 ms cap against a 600 ms reply: the capped wait gives up and shows No se pudo
        // cargar. with Reintentar. The retry is the second read.
        Plazos::actuales().esperaConTope = std::chrono::milliseconds(100);
        servicio().programar(kTablero, Percance::retraso(600));
        abrir();
        QVERIFY(pagina_->cargando());
        QVERIFY(buscar::visible<EsperaConTope>(pagina_, [](EsperaConTope *) { return true; }));
        QTRY_VERIFY(seVe(QStringLiteral("No se pudo cargar.")));
        tocar(QStringLiteral("Reintentar"));
        QTRY_VERIFY(!pagina_->cargando());
        QVERIFY(pagina_->estado().tablero());
        QTRY_COMPARE(lecturas(), 2);

        // A reply that comes after the tab closed (signed out) changes nothing.
        servicio().programar(kTablero, Percance::retraso(150));
        Errores::avisar(pagina_->consultar());
        // The window is closed while a 150 ms read is in flight, which destroys the page. The
        // request is still counted as the third read, and the 250 ms pause lets its reply arrive
        // with no page to update.
        ventana_.reset();
        QVERIFY(!pagina_);
        QTRY_COMPARE(lecturas(), 3);
        QTest::qWait(250);
    }

    void tirarYF5()
    {
        abrirCargada({390, 700});
        const qsizetype leidas = lecturas();
        servicio().programar(kTablero, Percance::retraso(100));
        QWidget *vista = pagina_->vista()->viewport();
        for (int i = 0; i < 3; ++i) {
            // Three upward wheel steps of 120 each are sent to the viewport. The read is held 100
            // ms so the spinner is seen turning before it stops.
            QWheelEvent rueda(QPointF(50, 50), vista->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(vista, &rueda);
        }
        QVERIFY(pagina_->tirador()->girando());
        QVERIFY(pagina_->tirador()->isVisible());
        QTRY_VERIFY(!pagina_->tirador()->girando());
        QCOMPARE(lecturas(), leidas + 1);

        // F5 does the same.
        pagina_->campo()->linea()->setFocus();
        // F5 pressed in the case-number line still triggers the pull spinner and one more read.
        QTest::keyClick(pagina_->campo()->linea(), Qt::Key_F5);
        QVERIFY(pagina_->tirador()->girando());
        QTRY_VERIFY(!pagina_->tirador()->girando());
        QCOMPARE(lecturas(), leidas + 2);

        // The main screen's counter as well.
        vueltas_->poner(1);
        QTRY_COMPARE(lecturas(), leidas + 3);
    }

    // The side panel and the settings page show one set of settings: what changes on
    // the page shows on the panel when the user comes back, with nothing read again.
    void loCambiadoEnAvisosSeVeAlVolver()
    {
        abrirCargada();
        // Waits for AvisosDelRadar to load its settings; until then the panel's switches have
        // nothing to show.
        QTRY_VERIFY(avisos_->avisos());
        const auto enLaPagina = [](QWidget *w, const QString &titulo) {
            return buscar::visible<Interruptor>(w, [&](Interruptor *i) { return i->accessibleName() == titulo; });
        };
        Interruptor *telefono = enLaPagina(pagina_, QStringLiteral("Notificaciones"));
        QVERIFY(telefono && telefono->isEnabled());
        const bool antes = telefono->encendido();

        tocar(QStringLiteral("Avisos"));
        QTRY_VERIFY(navegador_->cima()->findChild<AvisosPage *>());
        auto *avisos = navegador_->cima()->findChild<AvisosPage *>();
        QTRY_VERIFY(!avisos->cargando());
        // Toggling on the settings page sends a POST. The panel's switch comes back flipped on
        // return, and no further settings request is made, because both screens read the same
        // AvisosDelRadar.
        QTest::mouseClick(enLaPagina(avisos, QStringLiteral("Notificaciones")), Qt::LeftButton);
        QTRY_VERIFY(!servicio().peticionesA(kAvisos).isEmpty() && servicio().peticionesA(kAvisos).last().metodo == "POST");
        const qsizetype lecturasDeAvisos = servicio().peticionesA(kAvisos).size();
        navegador_->pop();
        QTRY_VERIFY(telefono->isVisibleTo(pagina_));
        QCOMPARE(telefono->encendido(), !antes);
        QTest::qWait(50);
        QCOMPARE(servicio().peticionesA(kAvisos).size(), lecturasDeAvisos);
        QCOMPARE(avisos_->avisos()->telefono(), !antes);
    }

    void unAvisoRechazadoNoCalla()
    {
        abrirCargada();
        QTRY_VERIFY(avisos_->avisos());
        auto *correo = buscar::visible<Interruptor>(pagina_, [](Interruptor *i) { return i->accessibleName() == QStringLiteral("Correo diario"); });
        QVERIFY(correo && correo->isEnabled());
        const bool antes = correo->encendido();
        // A reply with no Data and a message of empty text counts as a failure with the generic
        // line. The switch stays where the click put it.
        servicio().programar(kAvisos, Percance::conCuerpo(R"({"Messages":[{"TextMessage":"","MessageType":1}],"Data":null})"));
        QTest::mouseClick(correo, Qt::LeftButton);
        QCOMPARE(correo->encendido(), !antes); // moved before the answer
        QTRY_COMPARE(pagina_->estado().fallo(), std::optional(QStringLiteral("No se pudieron guardar los avisos.")));
        QVERIFY(seVe(QStringLiteral("No se pudieron guardar los avisos.")));
        QCOMPARE(correo->encendido(), !antes); // and stays moved

        // With its own words, those.
        servicio().programar(kAvisos, Percance::conCuerpo(R"({"Messages":[{"TextMessage":"Hoy no.","MessageType":1},{"TextMessage":"Prueba luego.","MessageType":1}],"Data":null})"));
        QTest::mouseClick(correo, Qt::LeftButton);
        QTRY_COMPARE(pagina_->estado().fallo(), std::optional(QStringLiteral("Hoy no. Prueba luego.")));
    }

    void muchasCausasDeUnaVez()
    {
        // Sixty generated cases are added for the test user before the page opens.
        const QStringList numeros = servicio().radar().seguirInventadas(cuentas_de_prueba::kUsuaria, 60);
        QCOMPARE(numeros.size(), 60);
        abrirCargada({1280, 900});
        QVERIFY(pagina_->estado().tablero()->causas().size() >= 60);
        // Only what fills the view and a screen more is built.
        const qsizetype hechas = pagina_->lista()->construidas().size();
        // With sixty cases, fewer than thirty cards are built, so cards are made only for the view
        // and a screen beyond.
        QVERIFY2(hechas < 30, qPrintable(QString::number(hechas)));
        QScrollBar *barra = pagina_->vista()->verticalScrollBar();
        QTRY_VERIFY(barra->maximum() > 0);
        // At most 200 rounds, because each jump to the bottom can lengthen the content as new
        // cards are placed.
        for (int i = 0; i < 200 && barra->value() < barra->maximum(); ++i) {
            barra->setValue(barra->maximum());
            QCoreApplication::processEvents();
        }
        // At the end, the last cards, and still no more than fill the view and a screen more.
        QTRY_VERIFY(pagina_->lista()->fila(pagina_->lista()->cuantas() - 1));
        QVERIFY2(pagina_->lista()->construidas().size() < 30,
                 qPrintable(QString::number(pagina_->lista()->construidas().size())));
        // Read again unchanged: the same cards, none built anew. On a busy machine the
        // view may still settle by a card meanwhile, so what is asked is that every
        // card there before is there still, the same one.
        QTRY_VERIFY(pagina_->lista()->colocada());
        // A QPointer becomes null if its card is destroyed, so the check catches cards that were
        // rebuilt as well as cards that were removed.
        QList<QPointer<TarjetaDeCausa>> antes;
        for (TarjetaDeCausa *t : pagina_->lista()->construidas())
            antes.append(t);
        esperar(pagina_->consultar());
        QTRY_VERIFY(pagina_->lista()->colocada());
        const QList<TarjetaDeCausa *> despues = pagina_->lista()->construidas();
        for (const QPointer<TarjetaDeCausa> &t : std::as_const(antes))
            QVERIFY(t && despues.contains(t.data()));
    }

    // The cards are built after the side panel, and some only while scrolling; Tab
    // still goes from the group chips through the cards in the order they show.
    void elTabRecorreLasTarjetasEnOrden()
    {
        servicio().radar().seguirInventadas(cuentas_de_prueba::kUsuaria, 40);
        abrirCargada({1280, 900});
        const auto alcanzadas = [this] {
            QList<TarjetaDeCausa *> r;
            // Walks the focus chain onward from the Quietas chip, collecting cards while the focus
            // stays inside the list.
            for (QWidget *w = foco::siguiente(boton(QStringLiteral("Quietas")));
                 w && pagina_->lista()->isAncestorOf(w); w = foco::siguiente(w))
                if (auto *t = qobject_cast<TarjetaDeCausa *>(w))
                    r.append(t);
            return r;
        };
        QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty() && pagina_->lista()->colocada());
        QVERIFY(pagina_->lista()->construidas().size() < pagina_->lista()->cuantas());
        // The focus order must equal the built cards in display order, both at first and after
        // scrolling to the end builds other cards.
        QCOMPARE(alcanzadas(), pagina_->lista()->construidas());

        QScrollBar *barra = pagina_->vista()->verticalScrollBar();
        for (int i = 0; i < 200 && barra->value() < barra->maximum(); ++i) {
            barra->setValue(barra->maximum());
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(pagina_->lista()->fila(pagina_->lista()->cuantas() - 1) && pagina_->lista()->colocada());
        QVERIFY(pagina_->lista()->construidas().size() < pagina_->lista()->cuantas());
        QCOMPARE(alcanzadas(), pagina_->lista()->construidas());
    }

    // With QUIRA_CAPTURAS set to a folder, the dashboard with the keyboard's focus on
    // the last card's last button, reached by Tab, is saved there in both themes,
    // narrow and wide.
    void capturasDelFoco()
    {
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        // Without a folder the test is skipped, so ordinary runs write no images.
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        for (const bool oscuro : {false, true}) {
            Tema::actual().forzar(oscuro);
            for (const int ancho : {390, 1280}) {
                abrirCargada({ancho, 900});
                QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty());
                pagina_->campo()->linea()->setFocus(Qt::TabFocusReason);
                // The last Pulsable of the last built card is the Tab target. Up to 200 Tab
                // presses follow, each from whatever widget has the focus.
                QWidget *ultimo = pagina_->lista()->construidas().constLast()->findChildren<Pulsable *>().constLast();
                QTest::qWait(80);
                for (int i = 0; i < 200 && !ultimo->hasFocus(); ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    QTest::qWait(10); // the layouts a user's event loop runs between keys
                }
                QTest::qWait(80);
                ventana_->marco.grab().save(
                    QDir(carpeta).filePath(QStringLiteral("radar_foco_%1_%2.png").arg(oscuro ? "oscuro" : "claro").arg(ancho)));
                // Each size and theme gets a new window and page, so the focus walk starts fresh
                // each time.
                ventana_.reset();
            }
        }
        // nullopt stops forcing a theme after the four captures.
        Tema::actual().forzar(std::nullopt);
    }
};

QTEST_MAIN(PruebaRadar)
#include "prueba_radar.moc"
