/*
 * Tests one case card, built from a JSON fragment: which texts it shows or hides, the colour of
 * its status dot, the name a screen reader gets, which taps emit which signals, and that reading a
 * new case into the same card keeps keyboard focus and tab order. Each test places the card in a
 * VentanaDePrueba and finds it again with findChild. The clock of Plazos::actuales() is fixed at
 * noon on 1 March 2025 for the whole run and put back afterwards, so "today", "ayer" and the day
 * counts in the rows do not depend on when the tests run.
 */
#include "app_quira/pantallas/radar/tarjeta_de_causa.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_largo.h"
#include "app_services/utilities/plazos.h"
#include "tests/comun/buscar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QGraphicsEffect>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using lectura::ColorDeCausa;

namespace {

// Wraps the given keys in braces, so a row writes only the keys it needs: `"IdJuicio":"0999-12"`
// is read as `{"IdJuicio":"0999-12"}`.
RadarCausa causa(const QByteArray &claves)
{
    return RadarCausa::fromJson(Json::decode("{" + claves + "}"));
}

} // namespace

// plazos_ is its own Plazos, initialised from Plazos::actuales() when the object is built, before
// initTestCase changes the clock, and cleanupTestCase assigns it back.
class PruebaTarjetaDeCausa : public QObject
{
    Q_OBJECT

    Plazos plazos_ = Plazos::actuales();

private slots:
    void initTestCase()
    {
        // With the clock at 2025-03-01 12:00, a detection at 2025-03-01T08:00 falls on today and
        // one at 2025-02-28T23:50 falls on yesterday.
        Plazos::actuales().relojDelEquipo = [] { return QDateTime(QDate(2025, 3, 1), QTime(12, 0)); };
    }
    // Restores the whole saved Plazos, clock included, so nothing later in the process sees the
    // fixed time.
    void cleanupTestCase() { Plazos::actuales() = plazos_; }

    void loQueMuestra_data()
    {
        // Columns: the JSON keys, texts that must be seen, texts that must not be seen, and the
        // expected dot colour.
        QTest::addColumn<QByteArray>("claves");
        QTest::addColumn<QStringList>("estan");
        QTest::addColumn<QStringList>("faltan");
        QTest::addColumn<ColorDeCausa>("color");

        // Ends in a comma so each row can append more keys; this id has dashes and is expected on
        // screen exactly as written.
        const QByteArray id = R"("IdJuicio":"17230-2024-01458",)";
        // No Ultima: the card shows NUEVA and the silence text, and the materia is upper-cased
        // with its spaces kept (" civil " becomes " CIVIL ").
        QTest::newRow("sin movimientos") << id + R"("SilencioEs":"Aún no hay actuaciones.","Materia":" civil ")"
                                         << QStringList{"17230-2024-01458", "NUEVA", "Aún no hay actuaciones.", " CIVIL "}
                                         << QStringList{"ÚLTIMO MOVIMIENTO", "SE MOVIÓ", "SIN REVISAR"}
                                         << ColorDeCausa::nueva;
        // The first load is not news: no movement box, yet the dot says it moved today.
        QTest::newRow("primera carga de hoy")
            << id + R"("SilencioEs":"Sin novedades.","Ultima":{"DetectadaEl":"2025-03-01T08:00:00","DeLaPrimeraCarga":true,"Detalle":"Demanda"})"
            << QStringList{"Sin novedades."} << QStringList{"SE MOVIÓ", "NUEVA", "Demanda"} << ColorDeCausa::movida;
        // Detected today with a date: the header reads SE MOVIÓ instead of ÚLTIMO MOVIMIENTO, the
        // date shows as 27/02/2025, and no text that is exactly the Tipo "Auto" is seen.
        QTest::newRow("se movió hoy, con fecha")
            << id + R"("Ultima":{"Fecha":"2025-02-27","DetectadaEl":"2025-03-01T08:00:00","Tipo":"Auto","Detalle":"Auto de calificación","ConstanciaEs":"Consta en el portal."})"
            << QStringList{"SE MOVIÓ", "27/02/2025", "Auto de calificación", "Consta en el portal."}
            << QStringList{"ÚLTIMO MOVIMIENTO", "Auto"} << ColorDeCausa::movida;
        // At 89 quiet days the dot stays normal and the quiet line is absent; with neither Detalle
        // nor Tipo the card falls back to a default movement text.
        QTest::newRow("sin fecha ni texto, 89 días")
            << id + R"("DiasQuieta":89,"Ultima":{"DetectadaEl":"2025-02-28T23:50:00"})"
            << QStringList{"ÚLTIMO MOVIMIENTO", "detectado ayer", "Movimiento en el expediente."}
            << QStringList{"Sin movimiento · ", "89 días"} << ColorDeCausa::normal;
        // At 90 days the dot turns quieta and "Sin movimiento · " and "90 días" appear as separate
        // texts; a detection older than yesterday is shown by its date.
        QTest::newRow("solo el tipo, 90 días")
            << id + R"("DiasQuieta":90,"Ultima":{"DetectadaEl":"2024-11-20T10:00:00","Tipo":"Providencia"})"
            << QStringList{"detectado 20/11/2024", "Providencia", "Sin movimiento · ", "90 días"} << QStringList{}
            << ColorDeCausa::quieta;
        // An id that is not 14 digits is shown as given, and with no other keys the dot is nueva.
        QTest::newRow("número que no es de 14") << QByteArray(R"("IdJuicio":"0999-12")") << QStringList{"0999-12"}
                                                << QStringList{} << ColorDeCausa::nueva;
        // Strings from the service appear verbatim; the parties read "Ana vs. Luis", and without
        // SilenciadaDesde there is no Silenciada pill.
        QTest::newRow("lo que dice el servicio")
            << id + R"("SinRevisar":true,"Estado":"En trámite","AvisoDelSilencio":"a","VigilanciaEs":"b","RondaEs":"c","CargaEs":"d",)"
                    R"("Partes":[{"Nombre":"Ana","EsActor":true},{"Nombre":"Luis","EsActor":false}])"
            << QStringList{"SIN REVISAR", "En trámite", "a", "b", "c", "d", "Ana vs. Luis", "Ver actuaciones →", "Dejar de seguir"}
            << QStringList{"Silenciada"} << ColorDeCausa::nueva;
    }
    void loQueMuestra()
    {
        QFETCH(QByteArray, claves);
        QFETCH(QStringList, estan);
        QFETCH(QStringList, faltan);
        QFETCH(ColorDeCausa, color);
        VentanaDePrueba v(new TarjetaDeCausa(causa(claves)), {700, 600});
        auto *tarjeta = v.marco.findChild<TarjetaDeCausa *>();
        // Checks compare whole texts with QStringList::contains, so a text seen only as part of a
        // longer one does not count.
        const QStringList vistos = buscar::textosVistos(tarjeta, tarjeta->window());
        for (const QString &t : estan)
            QVERIFY2(vistos.contains(t), qPrintable(t + QStringLiteral(" in ") + vistos.join(u'|')));
        for (const QString &t : faltan)
            QVERIFY2(!vistos.contains(t), qPrintable(t));
        QCOMPARE(tarjeta->punto()->color(), color);
    }

    // A screen reader hears the case, its state and its news, not every line of the card.
    void suNombre_data()
    {
        QTest::addColumn<QByteArray>("claves");
        QTest::addColumn<QString>("nombre");
        // A 14-digit id is grouped 5-4-5 in the name: 17230202401458 is heard as 17230-2024-01458.
        const QByteArray id = R"("IdJuicio":"17230202401458","Partes":[{"Nombre":"Ana","EsActor":true},{"Nombre":"Luis","EsActor":false}],)";
        QTest::newRow("nueva") << id + R"("SilencioEs":"Aún no hay actuaciones.","VigilanciaEs":"Cada noche.")"
                               << "17230-2024-01458. Ana vs. Luis. Nueva";
        // The name goes id, parties, Sin revisar, Estado, then "Se movió hoy: " with the Tipo; the
        // Detalle and the RondaEs text are left out.
        QTest::newRow("se movió hoy, sin revisar")
            << id + R"("SinRevisar":true,"Estado":"En trámite","RondaEs":"Última revisión.",)"
                    R"("Ultima":{"DetectadaEl":"2025-03-01T08:00:00","Tipo":"Auto","Detalle":"Auto de calificación"})"
            << "17230-2024-01458. Ana vs. Luis. Sin revisar. En trámite. Se movió hoy: Auto";
        // Silenced and quiet: the default movement text is lower-cased after "Último movimiento:
        // ", followed by the 120 days.
        QTest::newRow("quieta y silenciada")
            << id + R"("SilenciadaDesde":"2025-02-01","DiasQuieta":120,"Ultima":{"DetectadaEl":"2024-11-01T08:00:00"})"
            << "17230-2024-01458. Ana vs. Luis. Silenciada. Último movimiento: movimiento en el expediente. "
               "Sin movimiento desde hace 120 días";
        // A first-load movement is not news: the name holds only the id and the parties.
        QTest::newRow("primera carga") << id + R"("Ultima":{"DetectadaEl":"2025-03-01T08:00:00","DeLaPrimeraCarga":true})"
                                       << "17230-2024-01458. Ana vs. Luis";
    }
    void suNombre()
    {
        QFETCH(QByteArray, claves);
        VentanaDePrueba v(new TarjetaDeCausa(causa(claves)), {700, 600});
        auto *tarjeta = v.marco.findChild<TarjetaDeCausa *>();
        QTEST(tarjeta->accessibleName(), "nombre");
        // Read again with other news, it says the new news.
        tarjeta->setCausa(causa(R"("IdJuicio":"0999-12","Estado":"Archivada")"));
        // With no parties the name says "Sin carátula", and a case without Ultima ends in "Nueva".
        QCOMPARE(tarjeta->accessibleName(), QStringLiteral("0999-12. Sin carátula. Archivada. Nueva"));
    }

    // One look per state: the centre of the dot in its fill, or empty for the ring.
    void unPuntoPorEstado()
    {
        const Colores &c = Colores::de();
        const QList<std::pair<ColorDeCausa, QColor>> casos = {{ColorDeCausa::movida, magentaDeMarca},
                                                              {ColorDeCausa::quieta, c.oro},
                                                              {ColorDeCausa::normal, c.borde},
                                                              {ColorDeCausa::nueva, QColor(Qt::transparent)}};
        // Collects the expected colours by rgba so that the final count of 4 proves the four
        // states look different; transparent differs from the others only by alpha.
        QSet<QRgb> vistos;
        for (const auto &[estado, esperado] : casos) {
            PuntoDeEstado punto(estado);
            const QImage img = punto.grab().toImage();
            const QColor centro = img.pixelColor(img.width() / 2, img.height() / 2);
            // A colour with alpha is a filled dot checked at its centre; the transparent case is
            // checked as a ring.
            if (esperado.alpha()) {
                QCOMPARE(centro.rgb(), esperado.rgb());
            } else { // a ring in the border colour, empty inside
                QVERIFY(centro.rgb() != c.borde.rgb());
                // Two pixels below the top edge, on the vertical centre line, should already be
                // the ring's border colour.
                QCOMPARE(img.pixelColor(img.width() / 2, 2).rgb(), c.borde.rgb());
            }
            vistos.insert(esperado.rgba());
        }
        QCOMPARE(vistos.size(), 4);
    }

    void campanaYEnlacesTomanSusToques()
    {
        VentanaDePrueba v(new TarjetaDeCausa(causa(R"("IdJuicio":"17230-2024-01458","Partes":[{"Nombre":"Ana"}])")),
                          {700, 600});
        auto *tarjeta = v.marco.findChild<TarjetaDeCausa *>();
        QSignalSpy abrir(tarjeta, &TarjetaDeCausa::abrir);
        QSignalSpy silencio(tarjeta, &TarjetaDeCausa::alternarSilencio);
        QSignalSpy dejar(tarjeta, &TarjetaDeCausa::dejar);
        // Not yet silenced, the bell offers to silence.
        QCOMPARE(tarjeta->campana()->etiqueta(), QStringLiteral("Silenciar en el correo"));

        // The bell and unfollow emit their own signals and do not open the file.
        QTest::mouseClick(tarjeta->campana(), Qt::LeftButton);
        QTest::mouseClick(tarjeta->dejarDeSeguir(), Qt::LeftButton);
        QCOMPARE(abrir.size(), 0);
        QCOMPARE(silencio.size(), 1);
        QCOMPARE(dejar.size(), 1);
        QTest::mouseClick(tarjeta->verActuaciones(), Qt::LeftButton);
        QCOMPARE(abrir.size(), 1);
        // Anywhere else, the title included, opens the court file.
        QTest::mouseClick(buscar::visible<TextoAcotado>(tarjeta, [](TextoAcotado *t) { return t->texto() == u"Ana"; }),
                          Qt::LeftButton);
        QCOMPARE(abrir.size(), 2);

        // While busy, unfollowing is dimmed and inert, and its taps open nothing.
        tarjeta->setPuedeDejar(false);
        QVERIFY(!tarjeta->dejarDeSeguir()->isEnabled());
        // The dimming is a graphics effect on the link's child, turned on while unfollowing is not
        // allowed.
        QVERIFY(tarjeta->dejarDeSeguir()->child()->graphicsEffect()->isEnabled());
        QTest::mouseClick(tarjeta->dejarDeSeguir(), Qt::LeftButton);
        // The bell still answers while busy, so silencio rises to 2.
        QTest::mouseClick(tarjeta->campana(), Qt::LeftButton);
        QCOMPARE(dejar.size(), 1);
        QCOMPARE(abrir.size(), 2);
        QCOMPARE(silencio.size(), 2);

        // Read again, silenced: the pill and the way back, still inert for unfollowing.
        tarjeta->setCausa(causa(R"("IdJuicio":"17230-2024-01458","SilenciadaDesde":"2025-02-20T10:00:00")"));
        // Lets the card apply the new reading before its label and texts are checked.
        QCoreApplication::processEvents();
        QCOMPARE(tarjeta->campana()->etiqueta(), QStringLiteral("Reactivar el correo"));
        QVERIFY(buscar::textosVistos(tarjeta, tarjeta->window()).contains(QStringLiteral("Silenciada")));
        QVERIFY(!tarjeta->dejarDeSeguir()->isEnabled());
        tarjeta->setPuedeDejar(true);
        QTest::mouseClick(tarjeta->dejarDeSeguir(), Qt::LeftButton);
        QCOMPARE(dejar.size(), 2);
        // Allowed again, the dimming effect is switched off.
        QVERIFY(!tarjeta->dejarDeSeguir()->child()->graphicsEffect()->isEnabled());
    }

    // The dashboard read again while the keyboard is on a card: the card shows the new
    // reading, the focus stays on its control, and Tab still goes the way the card reads.
    void unaLecturaNuevaDejaElFoco()
    {
        // At 360 wide, the long Detalle read later is expected to bring up the "ver más" link of
        // TextoLargo, which the QTRY_VERIFY waits for.
        VentanaDePrueba v(new TarjetaDeCausa(causa(R"("IdJuicio":"17230-2024-01458","CargaEs":"Cargando.")")),
                          {360, 600});
        auto *tarjeta = v.marco.findChild<TarjetaDeCausa *>();
        const QList<QWidget *> controles {tarjeta->campana(), tarjeta->verActuaciones(), tarjeta->dejarDeSeguir()};
        // A QPointer turns null if the focused control is deleted during the new reading, so the
        // check below cannot touch a destroyed widget.
        for (QPointer<QWidget> enfocado : controles) {
            enfocado->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), enfocado);
            const QString largo = QStringLiteral("Auto de calificación de la demanda, con término de prueba. ").repeated(6);
            tarjeta->setCausa(causa(R"("IdJuicio":"17230-2024-01458","Estado":"En trámite","SilenciadaDesde":"2025-02-20",)"
                                    "\"Ultima\":{\"DetectadaEl\":\"2025-03-01T08:00:00\",\"Detalle\":\"" + largo.toUtf8() + "\"}"));
            QCoreApplication::processEvents();
            // Delivers pending deleteLater deletions, so that anything the card scheduled for
            // deletion is gone before the focus is checked.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // what the card let go
            QVERIFY(enfocado);
            QCOMPARE(QApplication::focusWidget(), enfocado);
            // The same control objects stay in place; the card does not rebuild them.
            QCOMPARE((QList<QWidget *> {tarjeta->campana(), tarjeta->verActuaciones(), tarjeta->dejarDeSeguir()}), controles);
            QCOMPARE(tarjeta->campana()->etiqueta(), QStringLiteral("Reactivar el correo"));
            QVERIFY(buscar::textosVistos(tarjeta, tarjeta->window()).contains(QStringLiteral("En trámite")));

            auto *verMas = tarjeta->findChild<TextoLargo *>()->enlace();
            QTRY_VERIFY(verMas->isVisible());
            QList<QWidget *> paradas;
            // Walks the focus chain from the card until it returns to the card, reaches null, or
            // has 8 stops, so a chain that never ends cannot hang the test.
            for (QWidget *w = foco::siguiente(tarjeta); w && w != tarjeta && paradas.size() < 8; w = foco::siguiente(w))
                paradas.append(w);
            QCOMPARE(paradas, (QList<QWidget *> {controles[0], verMas, controles[1], controles[2]}));

            // Back to a loading-only reading: the focus is still kept, and the previous state text
            // is no longer seen.
            tarjeta->setCausa(causa(R"("IdJuicio":"17230-2024-01458","CargaEs":"Cargando.")"));
            QCoreApplication::processEvents();
            QCOMPARE(QApplication::focusWidget(), enfocado);
            QVERIFY(!buscar::textosVistos(tarjeta, tarjeta->window()).contains(QStringLiteral("En trámite")));
        }
    }
};

// QTEST_MAIN creates the application object the widgets and focus checks need.
QTEST_MAIN(PruebaTarjetaDeCausa)
#include "prueba_tarjeta_de_causa.moc"
