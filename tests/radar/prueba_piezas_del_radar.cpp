/*
 * Drives single radar widgets on their own: the Interruptor switch, the dashed Discontinuo frame,
 * and CuerpoDelExpediente, the body of a court file with its movement rows, side cards, itinerary
 * and parties. ficha builds a RadarFicha from generated JSON so each test picks how many movements
 * exist, and textos collects the visible TextoAcotado strings in the order findChildren returns
 * them, so assertions read in display order. The clock is fixed at noon on 1 March 2025, the day
 * the newest generated movement is detected, and the Plazos copied at construction are put back at
 * the end.
 */
#include "app_quira/pantallas/cuerpo_del_expediente.h"
#include "app_quira/pantallas/radar/discontinuo.h"
#include "app_quira/pantallas/radar/interruptor.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/utilities/plazos.h"
#include "tests/comun/buscar.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {

// A court file of `n` movements, one a day back from 1 March 2025, the newest
// detected today and not of the first load; `extra` adds keys to the case.
RadarFicha ficha(int n, const QByteArray &extra = {})
{
    // Movement i is dated i days before 1 March, with Id i+1 and detail Actuación i+1. Only i == 0
    // is not of the first load. So ficha(3) gives one news row dated 01/03/2025, then rows for
    // 28/02 and 27/02, all detected at 08:00 on their own day.
    QByteArray movimientos;
    for (int i = 0; i < n; ++i) {
        const QDate d = QDate(2025, 3, 1).addDays(-i);
        movimientos += (i ? "," : "") + QStringLiteral(R"({"Id":%1,"Fecha":"%2","DetectadaEl":"%2T08:00:00",)"
                                                        R"("Tipo":" Providencia ","Detalle":"Actuación %1","DeLaPrimeraCarga":%3})")
                                            .arg(i + 1)
                                            .arg(d.toString(Qt::ISODate))
                                            .arg(i ? "true" : "false")
                                            .toUtf8();
    }
    // extra is joined right after the Movimientos array, so it must begin with a comma, as every
    // caller's literal does.
    return RadarFicha::fromJson(Json::decode(R"({"IdJuicio":"17230-2024-01458","CuantasActuaciones":)"
                                             + QByteArray::number(n) + R"(,"Movimientos":[)" + movimientos + "]"
                                             + extra + "}"));
}

QStringList textos(const QWidget *w)
{
    QStringList r;
    // Visibility is judged against the top-level window, so a text under a hidden ancestor is left
    // out even when its own flag is set.
    for (const TextoAcotado *t : w->findChildren<TextoAcotado *>())
        if (t->isVisibleTo(w->window()))
            r.append(t->texto());
    return r;
}

} // namespace

class PruebaPiezasDelRadar : public QObject
{
    Q_OBJECT

    Plazos plazos_ = Plazos::actuales();

private slots:
    void initTestCase()
    {
        // Noon on 1 March puts the 08:00 detection of the newest generated movement on today,
        // which hitos relies on.
        Plazos::actuales().relojDelEquipo = [] { return QDateTime(QDate(2025, 3, 1), QTime(12, 0)); };
    }
    void cleanupTestCase() { Plazos::actuales() = plazos_; }

    // The switch only asks. A click emits pedido with the opposite of its current state and leaves
    // encendido unchanged until setEncendido is called. After switching it on, the Space key
    // therefore requests false.
    void interruptorPideYNoCambia()
    {
        Interruptor sw(false, QStringLiteral("Correo diario"));
        sw.show();
        QSignalSpy pedidos(&sw, &Interruptor::pedido);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QCOMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos.first().first().toBool(), true);
        QVERIFY(!sw.encendido()); // the owner decides
        sw.setEncendido(true);
        QCOMPARE(sw.posicion(), 1.0); // no movement under reduced motion
        QTest::keyClick(&sw, Qt::Key_Space);
        QCOMPARE(pedidos.size(), 2);
        QCOMPARE(pedidos.last().first().toBool(), false);

        // The accessible interface reports the label as its name and the switch as a checkable
        // control, checked once setEncendido(true) has run.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&sw);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Correo diario"));
        QVERIFY(a->state().checkable);
        QVERIFY(a->state().checked);
        // Without an action it is disabled, for taps and for screen readers.
        sw.setEnabled(false);
        // A click while disabled emits nothing, so the request count stays at two.
        QTest::mouseClick(&sw, Qt::LeftButton);
        QCOMPARE(pedidos.size(), 2);
        QVERIFY(a->state().disabled);
    }

    // Grabs the frame drawn around a 60 by 30 child and samples the top row from x=6 to 29,
    // writing # where red is above 128 and green below 100, and . elsewhere. The three checks
    // together pin both the dashes and the gaps to exactly 3 pixels.
    void discontinuoEnTrazos()
    {
        auto *hijo = new QWidget;
        hijo->setFixedSize(60, 30);
        Discontinuo d(hijo, QColor(Qt::red), 0);
        d.resize(60, 30);
        const QImage img = d.grab().toImage();
        // Along the top edge: runs of 3 red pixels, 3 apart.
        QString patron;
        for (int x = 6; x < 30; ++x)
            patron += qRed(img.pixel(x, 0)) > 128 && qGreen(img.pixel(x, 0)) < 100 ? u'#' : u'.';
        QVERIFY2(patron.contains(QLatin1String("###...###...###")), qPrintable(patron));
        QVERIFY(!patron.contains(QLatin1String("####")));
        QVERIFY(!patron.contains(QLatin1String("....")));
    }

    // Twelve movements show five rows at first. The link adds ten to visibles (5 to 15), which is
    // more than exist, so all twelve rows show and the link hides.
    void verDiezMas()
    {
        VentanaDePrueba v(new CuerpoDelExpediente(ficha(12)), {1200, 900});
        auto *cuerpo = v.marco.findChild<CuerpoDelExpediente *>();
        QCOMPARE(cuerpo->hitos().size(), 5);
        QVERIFY(cuerpo->hitos().last()->ultimo());
        QVERIFY(cuerpo->enlaceVerMas()->isVisibleTo(&v.marco));
        // Kept to prove by pointer identity that the first five row widgets survive the growth and
        // are not rebuilt.
        const QList<HitoDelExpediente *> antes = cuerpo->hitos();
        cuerpo->enlaceVerMas()->pulsable()->tocar();
        QCOMPARE(cuerpo->visibles(), 15);
        QCOMPARE(cuerpo->hitos().size(), 12);
        // The first rows stay as they were; only the last one is marked last.
        QCOMPARE(cuerpo->hitos().mid(0, 5), antes);
        QVERIFY(!antes.last()->ultimo());
        QVERIFY(cuerpo->hitos().last()->ultimo());
        QVERIFY(!cuerpo->enlaceVerMas()->isVisibleTo(&v.marco));

        // A new file of the same case keeps how many are listed.
        cuerpo->setFicha(ficha(30));
        // visibles stays at 15 across setFicha. Thirty movements therefore show fifteen rows, and
        // the link returns for the other fifteen.
        QCOMPARE(cuerpo->hitos().size(), 15);
        QVERIFY(cuerpo->enlaceVerMas()->isVisibleTo(&v.marco));
    }

    // Five movements exactly fill the first page, so no link is offered when nothing is hidden.
    void exactamenteCinco()
    {
        VentanaDePrueba v(new CuerpoDelExpediente(ficha(5)));
        auto *cuerpo = v.marco.findChild<CuerpoDelExpediente *>();
        QCOMPARE(cuerpo->hitos().size(), 5);
        QVERIFY(!cuerpo->enlaceVerMas()->isVisibleTo(&v.marco));
    }

    // The row texts come in order: date, trimmed type, the nueva badge only on news, detail, then
    // Detectado hoy. The first-load row drops both the badge and the detection line, though it too
    // was detected on a day the clock treats as recent.
    void hitos()
    {
        VentanaDePrueba v(new CuerpoDelExpediente(ficha(3)), {1200, 900});
        auto *cuerpo = v.marco.findChild<CuerpoDelExpediente *>();
        const QList<HitoDelExpediente *> h = cuerpo->hitos();
        // The newest is news of today; the first load is not, though detected today too.
        QVERIFY(h[0]->nuevo());
        QVERIFY(!h[1]->nuevo());
        QCOMPARE(textos(h[0]), (QStringList {"01/03/2025", "Providencia", "nueva", "Actuación 1", "Detectado hoy"}));
        QCOMPARE(textos(h[1]), (QStringList {"28/02/2025", "Providencia", "Actuación 2"}));
    }

    void lateralPrimeroAlApilar()
    {
        // alto gives the y of the matching label in the frame's coordinates, or -1 when no such
        // label exists. At 390 wide the side card must sit above the movement count. At 1280 both
        // tops must match within 2 pixels.
        const auto alto = [](QWidget &marco, const QString &texto) {
            const TextoAcotado *t = buscar::cualquiera<TextoAcotado>(&marco, buscar::conTexto(texto));
            return t ? t->mapTo(&marco, QPoint()).y() : -1;
        };
        for (const int ancho : {390, 1280}) {
            VentanaDePrueba v(new CuerpoDelExpediente(ficha(3)), {ancho, 900});
            const int datos = alto(v.marco, QStringLiteral("DATOS DEL EXPEDIENTE"));
            const int actuaciones = alto(v.marco, QStringLiteral("RECUENTO DE ACTUACIONES"));
            if (ancho < 1024)
                QVERIFY(datos < actuaciones); // the side column first when stacked
            else
                QVERIFY(qAbs(datos - actuaciones) <= 2); // side by side, tops aligned
        }
    }

    void sinMovimientos()
    {
        VentanaDePrueba v(new CuerpoDelExpediente(ficha(0)));
        auto *cuerpo = v.marco.findChild<CuerpoDelExpediente *>();
        // The movements card waits with three bars, the parties with two.
        QList<int> barras;
        // Only skeletons visible to the frame count. Sorting makes the comparison independent of
        // child order.
        for (const Esqueleto *e : cuerpo->findChildren<Esqueleto *>())
            if (e->isVisibleTo(&v.marco))
                barras.append(e->barras());
        std::sort(barras.begin(), barras.end());
        QCOMPARE(barras, (QList<int> {2, 3}));

        // A file whose CargaEs carries a message shows that message among the texts once the event
        // loop has run.
        cuerpo->setFicha(ficha(0, R"(,"CargaEs":"Estamos trayendo el expediente.")"));
        QCoreApplication::processEvents();
        QVERIFY(textos(cuerpo).contains(QStringLiteral("Estamos trayendo el expediente.")));
    }

    void recorridoYPartes()
    {
        const QByteArray extra = R"(,"Judicatura":{"Id":"17230","Nombre":"Unidad Civil"},)"
                                 R"("Recorrido":[{"Judicatura":{"Id":"17230","Nombre":"Unidad Civil"},"Desde":"2024-05-02","Actuaciones":4},)"
                                 R"({"Judicatura":{"Id":"17100"},"Desde":"2024-01-10","Hasta":"2024-04-30","Actuaciones":2},)"
                                 R"({"Judicatura":{"Id":"17230","Nombre":"Unidad Civil, incidente"},"Actuaciones":1}],)"
                                 R"("Partes":[{"Tipo":" ","Nombre":"Ana"},{"Tipo":"Actor","Nombre":"Eva","EsActor":true,)"
                                 R"("RepresentadoPor":" eva "},{"Tipo":"Compañía","Nombre":"Lux","EsActor":false,"RepresentadoPor":"Dr. Ruiz"}])";
        VentanaDePrueba v(new CuerpoDelExpediente(ficha(1, extra)), {1200, 900});
        const QStringList t = textos(&v.marco);
        const auto despues = [&t](const QString &a) { return t.value(t.indexOf(a) + 1); };
        // Three Recorrido entries give the count 3 tramos, whichever court they belong to.
        QVERIFY(t.contains(QStringLiteral("3 tramos")));
        // Oldest first, the one without a start last; the marker on both stretches of this court.
        const qsizetype primero = t.indexOf(QStringLiteral("Judicatura no consta"));
        QVERIFY(primero >= 0);
        // The stretch of court 17100 has no Nombre, so it reads Judicatura no consta. It sorts
        // first by its Desde of 10/01/2024, and its Hasta gives a range.
        QCOMPARE(t.value(primero + 1), QStringLiteral("10/01/2024 — 30/04/2024 · 2 actuaciones"));
        // Both stretches whose court Id is 17230, the file's own court, carry AQUÍ AHORA, whatever
        // name each carries.
        QCOMPARE(t.value(primero + 2), QStringLiteral("Unidad Civil  AQUÍ AHORA"));
        QCOMPARE(t.value(primero + 3), QStringLiteral("02/05/2024 · 4 actuaciones"));
        QCOMPARE(t.value(primero + 4), QStringLiteral("Unidad Civil, incidente  AQUÍ AHORA"));
        // A party without side or type has no role line; one represented by itself, no representative.
        QCOMPARE(despues(QStringLiteral("PARTES")), QStringLiteral("Ana"));
        // Each party's role line comes before its name, so the text after one name is the next
        // party's role. After Ana comes Eva's ACTOR · ACTOR (side, then upper-cased type). After
        // Eva comes Lux's DEMANDADO · COMPAÑÍA. Ana, with a blank type and no side, has none.
        QCOMPARE(despues(QStringLiteral("Ana")), QStringLiteral("ACTOR · ACTOR"));
        QCOMPARE(despues(QStringLiteral("Eva")), QStringLiteral("DEMANDADO · COMPAÑÍA"));
        QCOMPARE(despues(QStringLiteral("Lux")), QStringLiteral("Representado por Dr. Ruiz"));
        // The data card: what is missing reads "No consta".
        QCOMPARE(despues(QStringLiteral("Judicatura")), QStringLiteral("Unidad Civil"));
        // Materia is absent from the generated file, so its card line falls back to No consta.
        QCOMPARE(despues(QStringLiteral("Materia")), QStringLiteral("No consta"));
    }
};

QTEST_MAIN(PruebaPiezasDelRadar)
#include "prueba_piezas_del_radar.moc"
