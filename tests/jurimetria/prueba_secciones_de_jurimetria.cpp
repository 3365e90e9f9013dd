/*
 * Drives the jurimetrics sections as real widgets: the headline figures, the trend chart, the
 * ranking, category, tribunal and judge lists, and the criterion and judge maps. mostrar puts a
 * section in a VentanaDePrueba and records every abrirCifra it emits as an Abierta. A test then
 * taps a box, zone, row or cell and checks the title, subtitle and filter keys that were asked to
 * open. Screen-reader names come from the Qt accessibility interfaces, and the chart's layout is
 * checked by painting into a PinturaRegistrada that keeps each text's ink box and each line.
 * cleanup drops the window after every slot.
 */
#include "app_quira/pantallas/jurimetria/cifras.h"
#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"
#include "app_quira/pantallas/jurimetria/mapas.h"
#include "app_quira/pantallas/jurimetria/rankings.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/giro.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_services/common/json.h"
#include "servicio/jurimetria_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/pintura_registrada.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

// Same wrapping as in the reading tests: the array is put under "l" so Json::decode gets an
// object, then each element goes through T::fromJson in order.
template <typename T>
QList<T> lista(const QByteArray &json)
{
    QList<T> r;
    for (const Json &a : Json::decode("{\"l\":" + json + '}').lista(u"l"))
        r.append(T::fromJson(a));
    return r;
}

// The trend of the stand-in's answer for a subject.
QByteArray delServicio(QStringView materia)
{
    // Asks jurimetria_de_prueba::observatorio for one subject, {"Materia":["<materia>"]}, and
    // re-serializes only its PorAnio array so the chart tests can feed it to lista. With no answer
    // the result is an empty byte array.
    const std::optional<ValorJson> data = jurimetria_de_prueba::observatorio(
        Json::decode(QStringLiteral(R"({"Materia":["%1"]})").arg(materia).toUtf8()), {});
    return data ? ValorJson::de(Json::decode(data->serializar())[u"PorAnio"]).serializar() : QByteArray();
}

JurimetriaObservatorio observatorio(const QByteArray &json)
{
    return JurimetriaObservatorio::fromJson(Json::decode(json));
}

// What a section asked to open.
struct Abierta
{
    // Holds the title and subtitle passed with abrirCifra, plus the filter object serialized so
    // tests compare it as exact JSON text, key order included.
    QString titulo, subtitulo;
    QByteArray claves;
};

} // namespace

// The sections of the jurimetrics body on small fixtures.
class PruebaSeccionesDeJurimetria : public QObject
{
    Q_OBJECT

    std::unique_ptr<VentanaDePrueba> ventana_;
    // Filled by the abrirCifra connection. Each mostrar clears it, so index 0 always refers to the
    // first opening from the section shown last; unaEnSingular relies on this as it shows one
    // section after another.
    QList<Abierta> abiertas_;

    // S must derive from SeccionDeJurimetria for the connection to compile. The signal is
    // connected before the window is made, and assigning ventana_ destroys the previous
    // VentanaDePrueba. ancho sets the window's width, which drives each section's layout.
    template <typename S>
    S *mostrar(S *seccion, int ancho = 1280)
    {
        abiertas_.clear();
        connect(seccion, &SeccionDeJurimetria::abrirCifra, this,
                [this](const QString &t, const QString &s, const ObjetoJson &c) { abiertas_.append({t, s, c.serializar()}); });
        ventana_ = std::make_unique<VentanaDePrueba>(seccion, QSize(ancho, 900));
        return seccion;
    }
    // What a screen reader says of the painted button with the focus.
    static QString oida(ZonasPintadas *z)
    {
        // Reads the accessible name of the child that holds the focus; empty when no child has it.
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(z)->focusChild();
        return i ? i->text(QAccessible::Name) : QString();
    }

private slots:
    // Runs after every slot and every data row, dropping the window before the next case builds
    // its own.
    void cleanup() { ventana_.reset(); }

    // A figure marked Aplica:false gets no box, so the first row shows only Comparables. The
    // duration box appears even with no duration field (third row), and boxes keep the order
    // Comparables, Favorables, Aceptadas, Duración, Casación. At 900, four boxes go two per row;
    // at 1100, five fit on one row.
    void cifras_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<QStringList>("etiquetas");
        QTest::addColumn<int>("porFila");
        QTest::newRow("sólo comparables")
            << QByteArray(R"({"Comparables":3,"Favorables":{"Aplica":false},"SubenACasacion":{"Aplica":false},"DuracionMedia":{"Aplica":false}})")
            << 900 << QStringList {"Comparables"} << 1;
        QTest::newRow("cuatro de dos en dos")
            << QByteArray(R"({"Comparables":3,"Favorables":{},"SubenACasacion":{},"DuracionMediaAnios":2.5})") << 900
            << QStringList {"Comparables", "Favorables", "Duración", "Casación"} << 2;
        QTest::newRow("cinco anchas") << QByteArray(R"({"Comparables":3,"Favorables":{},"Aceptadas":{},"SubenACasacion":{}})") << 1100
                                      << QStringList {"Comparables", "Favorables", "Aceptadas", "Duración", "Casación"} << 5;
    }
    void cifras()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, ancho);
        QFETCH(QStringList, etiquetas);
        QFETCH(int, porFila);
        auto *c = mostrar(new JurimetriaCifras(observatorio(json)), ancho);
        QCOMPARE(c->etiquetas(), etiquetas);
        QCOMPARE(c->porFila(), porFila);
        if (etiquetas.size() == 5 && porFila == 2)
            QCOMPARE(c->cajas().last()->width(), c->width());
    }

    // At 900, five boxes go two per row, leaving the fifth alone. QTRY waits for the layout to
    // settle before checking that it spans the section's full width.
    void cincoDeDosEnDos()
    {
        auto *c = mostrar(new JurimetriaCifras(observatorio(R"({"Comparables":3,"Favorables":{},"Aceptadas":{},"SubenACasacion":{}})")), 900);
        QCOMPARE(c->porFila(), 2);
        QTRY_COMPARE(c->cajas().last()->width(), c->width()); // the odd one fills its row
    }

    // The favourables figure has a base and total but no percent. Its box reads "no consta" with
    // the note, and opening it counts 0 favourable out of the base 40, filtered to sentences that
    // accept the demand. A duration that applies but has no value shows "—", and its box is not a
    // Pulsable, so nothing opens. Comparables opens with an empty filter and its count written
    // with a thousands dot.
    void cifraSinPorciento()
    {
        auto *c = mostrar(new JurimetriaCifras(observatorio(
            R"({"Comparables":1234,"ComparablesUnidad":"causas","Favorables":{"Base":40,"Total":50,"Unidad":"sentencias"},"DuracionMedia":{"Aplica":true}})")));
        QVERIFY(buscar::textosVistos(c).contains(QStringLiteral("no consta")));
        QVERIFY(buscar::textosVistos(c).contains(QStringLiteral("sobre 40 de 50 sentencias")));
        QVERIFY(buscar::textosVistos(c).contains(QStringLiteral("—"))); // the duration without a value
        auto *favorables = qobject_cast<Pulsable *>(c->cajas().at(1));
        QVERIFY(favorables);
        QCOMPARE(favorables->etiqueta(), QStringLiteral("Ver las causas de Favorables"));
        favorables->tocar();
        QCOMPARE(abiertas_.size(), 1);
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("0 de 40 con fallo de fondo"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"EsSentencia":true,"ResultadoDeLaDemanda":"acepta-demanda"})"));
        QVERIFY(!qobject_cast<Pulsable *>(c->cajas().at(2))); // no duration: nothing to open
        qobject_cast<Pulsable *>(c->cajas().at(0))->tocar();
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("1.234 causas"));
        QCOMPARE(abiertas_[1].claves, QByteArray("{}"));
    }

    // With favourables and cassation dropped, box 1 is the duration. 2.5 years reads "2.5 a", and
    // opening it filters to sentences that have a duration.
    void duracion()
    {
        auto *c = mostrar(new JurimetriaCifras(observatorio(R"({"Comparables":2,"ComparablesUnidad":"sentencias","DuracionMediaAnios":2.5,"Favorables":{"Aplica":false},"SubenACasacion":{"Aplica":false}})")));
        QVERIFY(buscar::textosVistos(c).contains(QStringLiteral("2.5 a")));
        qobject_cast<Pulsable *>(c->cajas().at(1))->tocar();
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("Duración media de la causa"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"EsSentencia":true,"TieneDuracion":true})"));
    }

    // Seven years, with 2018 lacking a percent: the chart keeps seven column zones but only six
    // points. Zones 0 to 6 are the columns and the points follow from 7, so zona(7) is the 2017
    // point. Tapping column 6 opens the year with only the year as filter. The 2017 point opens
    // with "40% de 5 causas", from its Porciento 40 and Base 5.
    void tendencia()
    {
        const auto anios = lista<JurimetriaAnio>(R"([{"Anio":2017,"Favorables":{"Porciento":40,"Base":5}},
            {"Anio":2018,"Favorables":{}},{"Anio":2019,"Favorables":{"Porciento":60,"Base":5}},{"Anio":2020,"Favorables":{"Porciento":10}},
            {"Anio":2021,"Favorables":{"Porciento":20}},{"Anio":2022,"Favorables":{"Porciento":30}},
            {"Anio":2023,"Favorables":{"Porciento":50},"SubenACasacion":{"Total":7}}])");
        auto *t = mostrar(new JurimetriaTendencia(anios, false, QStringLiteral("al actor")), 400);
        QVERIFY(t->grafico());
        QCOMPARE(t->titulo(), QStringLiteral("Tendencia de fallos favorables · 2017–2023"));
        GraficoDeTendencia *g = t->grafico();
        QCOMPARE(g->cuantasColumnas(), 7); // every year stays tappable
        QCOMPARE(g->cuantosPuntos(), 6);   // the broken year has no point
        g->tocarZona(6);
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("Año 2023"));
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("7 causas"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"Anio":2023})"));
        QAccessibleInterface *columna = QAccessible::queryAccessibleInterface(g)->child(6);
        QCOMPARE(columna->role(), QAccessible::Button);
        QCOMPARE(columna->text(QAccessible::Name), QStringLiteral("2023 · ver las 7 causas"));
        QTest::mouseClick(g, Qt::LeftButton, {}, g->zona(7).center()); // the first point, over its column
        QCOMPARE(abiertas_[1].titulo, QStringLiteral("Favorables al actor · 2017"));
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("40% de 5 causas"));
        // Painted once per width and colours.
        t->grafico()->repaint();
        // Two repaints at one width paint the chart once. Resizing the window to 700 changes the
        // width and forces a second paint, which QTRY waits for.
        t->grafico()->repaint();
        const int veces = t->grafico()->vecesPintado();
        QCOMPARE(veces, 1);
        ventana_->marco.resize(700, 900);
        QTRY_COMPARE(t->grafico()->vecesPintado(), 2);
    }

    // What the chart paints keeps apart at every width from a phone's to a desktop's:
    // no point's label touches another text (a label, the axis, a year) or any line,
    // solid or dashed. The stand-in's trends of Laboral, Familia and the Court, and a
    // dense one whose lines cross again and again; from 700 wide the stand-in's have
    // every point labelled.
    void etiquetasPintadas_data()
    {
        // The dense series runs 34 years, 1990 to 2023, with favourable shares of 40 + (a mod 3) *
        // 9 and cassation shares of 48 - (a mod 5) * 7. 1990 gives 49 and 48 and 1991 gives 58 and
        // 41, so the lines keep crossing. Each record ends with a comma, and the last comma is
        // swapped for the closing bracket.
        QTest::addColumn<QByteArray>("porAnio");
        QTest::addColumn<bool>("deLaCorte");
        QByteArray densa = "[";
        for (int a = 1990; a < 2024; ++a)
            densa += QStringLiteral(R"({"Anio":%1,"Favorables":{"Porciento":%2},"SubenACasacion":{"Porciento":%3}},)")
                         .arg(a).arg(40 + a % 3 * 9).arg(48 - a % 5 * 7).toUtf8();
        densa.back() = ']';
        QTest::newRow("Laboral") << delServicio(u"36") << false;
        QTest::newRow("Familia") << delServicio(u"14") << false;
        QTest::newRow("Constitucional") << delServicio(u"100") << true;
        QTest::newRow("densa") << densa << false;
    }
    void etiquetasPintadas()
    {
        QFETCH(QByteArray, porAnio);
        QFETCH(bool, deLaCorte);
        // The section is never shown; the test paints its chart directly at each width, and the
        // unique_ptr owns the section.
        const std::unique_ptr<JurimetriaTendencia> t(new JurimetriaTendencia(lista<JurimetriaAnio>(porAnio), deLaCorte, QString()));
        const GraficoDeTendencia *g = t->grafico();
        QVERIFY(g);
        // A point's label is a text ending in % whose ink starts right of kInicioDeLaRejilla - 4.
        // The axis's own percent labels lie left of that and are skipped.
        const auto deUnPunto = [](const PinturaRegistrada::Texto &t) {
            return t.texto.endsWith(u'%') && t.tinta.left() > tendencia::kInicioDeLaRejilla - 4; // the axis ends there
        };
        // The chart's widths in windows from about 330 to 1340 wide: 320 at 390, 1190 at 1280.
        for (int ancho = 262; ancho <= 1250; ancho += 29) {
            // Steps of 29 from 262 reach 1248, 35 widths in all. The sheet adds kDerecha to the
            // width and kArriba to the height. The painter is shifted down by kArriba, so a label
            // placed above the top point can still land inside the sheet, which every label must.
            const QRectF hoja(0, 0, ancho + GraficoDeTendencia::kDerecha, tendencia::kAlto + GraficoDeTendencia::kArriba);
            PinturaRegistrada pintura(hoja.size().toSize());
            {
                QPainter p(&pintura);
                p.translate(0, GraficoDeTendencia::kArriba);
                g->pintar(p, ancho);
            }
            const QList<PinturaRegistrada::Texto> &textos = pintura.textos();
            QVERIFY(!pintura.trazos().isEmpty());
            int conEtiqueta = 0;
            for (qsizetype a = 0; a < textos.size(); ++a) {
                if (!deUnPunto(textos[a]))
                    continue;
                ++conEtiqueta;
                const QRectF &caja = textos[a].tinta;
                const QString donde = QStringLiteral("%1 a %2 de ancho").arg(textos[a].texto).arg(ancho);
                QVERIFY2(hoja.contains(caja), qPrintable(donde));
                // Each label box, grown by one pixel on every side, must touch no other text, so
                // labels keep at least a pixel apart.
                for (qsizetype b = 0; b < textos.size(); ++b)
                    if (b != a)
                        QVERIFY2(!caja.adjusted(-1, -1, 1, 1).intersects(textos[b].tinta), qPrintable(donde + u' ' + textos[b].texto));
                // The gap from a label to any line must reach half the stroke width plus one
                // pixel.
                for (const PinturaRegistrada::Trazo &l : pintura.trazos())
                    QVERIFY2(PinturaRegistrada::distancia(l.linea, caja) >= l.ancho / 2 + 1, qPrintable(donde));
            }
            QVERIFY(conEtiqueta > 0);
            // The dense series, told apart by its first year, may thin its labels at any width.
            // The others must label every point from 700 on.
            if (ancho >= 700 && !porAnio.startsWith(R"([{"Anio":1990)"))
                QCOMPARE(conEtiqueta, int(g->cuantosPuntos()));
        }
    }

    // With room around its point, a label stands where its series puts it: a favourable
    // share centred over its point, a cassation share under it.
    void etiquetasEnSuSitio()
    {
        // Two years with far-apart shares leave room everywhere. At both a narrow and a wide
        // width, each favourable label is centred 12 above its point and each cassation label 10
        // below it, painted year by year with the favourable label first.
        const std::unique_ptr<JurimetriaTendencia> t(new JurimetriaTendencia(
            lista<JurimetriaAnio>(R"([{"Anio":2019,"Favorables":{"Porciento":80},"SubenACasacion":{"Porciento":10}},
                                      {"Anio":2020,"Favorables":{"Porciento":70},"SubenACasacion":{"Porciento":20}}])"),
            false, QString()));
        for (const int ancho : {310, 1200}) {
            PinturaRegistrada pintura(QSize(ancho + GraficoDeTendencia::kDerecha, 200));
            {
                QPainter p(&pintura);
                t->grafico()->pintar(p, ancho);
            }
            QStringList vistas;
            for (const PinturaRegistrada::Texto &e : pintura.textos())
                if (e.texto.endsWith(u'%') && e.tinta.left() > tendencia::kInicioDeLaRejilla - 4)
                    vistas.append(QStringLiteral("%1 %2,%3").arg(e.texto).arg(qRound(e.tinta.center().x())).arg(qRound(e.tinta.center().y())));
            const auto donde = [ancho](int i, int porciento, int dy) {
                return QStringLiteral("%1% %2,%3").arg(porciento).arg(qRound(tendencia::xDe(i, 2, ancho))).arg(qRound(tendencia::enY(porciento) + dy));
            };
            QCOMPARE(vistas, (QStringList {donde(0, 80, -12), donde(0, 10, 10), donde(1, 70, -12), donde(1, 20, 10)}));
        }
    }

    // Counts of different widths, a base on some rows and an indented child: every
    // track of the list ends at one x.
    void barrasDeUnaLista()
    {
        // Row A has a four-digit count and a base, B has neither, and C is an indented child.
        // Whatever room each row's text takes, every bar must have width and end at the first
        // row's right edge.
        QFETCH(int, ancho);
        const QList<DatosDeFila> datos {
            {.nombre = QStringLiteral("A"), .fraccion = 0.9, .porciento = QStringLiteral("90%"), .cuenta = QStringLiteral("1.234"), .base = 1371},
            {.nombre = QStringLiteral("B"), .fraccion = 0.5, .porciento = QStringLiteral("5%"), .cuenta = QStringLiteral("7")},
            {.nombre = QStringLiteral("C"), .fraccion = 0.1, .porciento = QStringLiteral("100%"), .cuenta = QStringLiteral("12"), .hija = true},
        };
        // Shown straight in a window rather than through mostrar, so no opening is recorded here.
        auto *f = new FilasDeCifra(datos);
        ventana_ = std::make_unique<VentanaDePrueba>(f, QSize(ancho, 900));
        QTRY_VERIFY(f->isVisible() && f->width() > 0);
        for (qsizetype i = 0; i < f->cuantas(); ++i) {
            QVERIFY(f->barra(i).width() > 0);
            QCOMPARE(f->barra(i).right(), f->barra(0).right());
        }
    }
    void barrasDeUnaLista_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("1280") << 1280;
        QTest::newRow("390") << 390;
    }

    // In court mode a single year gives one column (zone 0) and one point (zone 1), centred within
    // a pixel of (w - 16 + 38) / 2. The point's filter carries the Aceptadas codes as
    // ResultadosDeLaDemanda. The column reads "3 resoluciones", the Total with the default unit.
    void tendenciaDeUnAnio()
    {
        const auto anios = lista<JurimetriaAnio>(R"([{"Anio":2020,"Aceptadas":{"Porciento":50,"Total":3,"Codigos":["cc-acepta"]},"Favorables":{}}])");
        auto *t = mostrar(new JurimetriaTendencia(anios, true, QString()), 600);
        QVERIFY(t->grafico());
        const qreal w = t->grafico()->ancho();
        QVERIFY(qAbs(t->grafico()->zona(1).center().x() - (w - 16 + 38) / 2) <= 1); // the point after the one column
        t->grafico()->tocarZona(1);
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"Anio":2020,"EsSentencia":true,"ResultadosDeLaDemanda":["cc-acepta"]})"));
        t->grafico()->tocarZona(0);
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("3 resoluciones"));
        QCOMPARE(abiertas_[1].claves, QByteArray(R"({"Anio":2020,"EsSentencia":true})"));
        // Nothing that applies: nothing at all.
        auto *nada = new JurimetriaTendencia(lista<JurimetriaAnio>(R"([{"Anio":2020,"Favorables":{"Aplica":false},"SubenACasacion":{"Aplica":false}}])"),
                                             false, QString());
        // The section is never shown, so this unique_ptr deletes it. With every series marked
        // Aplica:false there is no chart.
        std::unique_ptr<QWidget> dueno(nada);
        QVERIFY(!nada->grafico());
    }

    // A count of one reads in the singular wherever a section writes it: on the chart,
    // on the rows, in the maps' cells and in what each opens.
    void unaEnSingular()
    {
        // 2022 has Base 1 and a cassation Total of 1, so its column reads "la única causa" while
        // 2023 keeps the plural. Zone 2 is the 2022 point because the two columns take zones 0 and
        // 1.
        auto *t = mostrar(new JurimetriaTendencia(lista<JurimetriaAnio>(R"([
            {"Anio":2022,"Favorables":{"Porciento":100,"Base":1},"SubenACasacion":{"Total":1}},
            {"Anio":2023,"Favorables":{"Porciento":50,"Base":2},"SubenACasacion":{"Total":2}}])"),
                                                  false, QStringLiteral("al actor")), 600);
        QAccessibleInterface *grafico = QAccessible::queryAccessibleInterface(t->grafico());
        QCOMPARE(grafico->child(0)->text(QAccessible::Name), QStringLiteral("2022 · ver la única causa"));
        QCOMPARE(grafico->child(1)->text(QAccessible::Name), QStringLiteral("2023 · ver las 2 causas"));
        t->grafico()->tocarZona(0);
        t->grafico()->tocarZona(2); // the point of 2022
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("1 causa"));
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("100% de 1 causa"));
        auto *corte = mostrar(new JurimetriaTendencia(lista<JurimetriaAnio>(R"([
            {"Anio":2020,"Aceptadas":{"Porciento":100,"Base":1,"Total":1}},
            {"Anio":2021,"Aceptadas":{"Porciento":50,"Base":2,"Total":2,"Unidad":"sentencias"}}])"),
                                                      true, QString()), 600);
        // The court chart has no Unidad in 2020, so the default unit is used in the singular,
        // "resolución".
        QCOMPARE(QAccessible::queryAccessibleInterface(corte->grafico())->child(0)->text(QAccessible::Name),
                 QStringLiteral("2020 · ver la única resolución"));
        corte->grafico()->tocarZona(0);
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("1 resolución"));

        auto *ranking = mostrar(new JurimetriaRanking(
            QStringLiteral("Resultado global"), lista<JurimetriaGrupo>(R"([{"Codigo":"a","Etiqueta":"A","Cuantas":1,"Unidad":"sentencias"}])"),
            false));
        ranking->listas().first()->tocar({0});
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("1 sentencia"));
        auto *categorias = mostrar(new JurimetriaCategorias(lista<JurimetriaGrupo>(R"([{"Codigo":"c","Etiqueta":"C","Cuantas":1}])"), {}, 1));
        categorias->listas().first()->tocar({0});
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("1 sentencia"));

        // One tribunal with every count at 1: its accessible names, the favourable subtitle and
        // the base subtitle ("que acepta", not "aceptan") all go singular.
        auto *tribunales = mostrar(new JurimetriaTribunales(
            lista<JurimetriaTribunal>(R"([{"Judicatura":"1","Corto":"Sala","Etapa":"instancia",
                                           "Favorables":{"Porciento":100,"Cuantas":1,"Base":1,"Total":1}}])"),
            QStringLiteral("al actor")));
        FilasDeCifra *f = tribunales->listas().first();
        QStringList dichas;
        for (int i = 0; i < QAccessible::queryAccessibleInterface(f)->childCount(); ++i)
            dichas.append(QAccessible::queryAccessibleInterface(f)->child(i)->text(QAccessible::Name));
        QVERIFY2(dichas.contains(QStringLiteral("Ver la única con fallo de fondo de Sala")), qPrintable(dichas.join(u'|')));
        f->tocar({0});
        f->tocar({0, FilasDeCifra::Parte::base});
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("1 favorable de 1 con fallo de fondo · 1 sentencia en total"));
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("1 sentencia que acepta o niega la demanda"));

        auto *criterio = mostrar(new MapaDeCriterio(lista<JurimetriaCelda>(R"([{"Categoria":"a","Etiqueta":"A","Sentido":"S","Cuantas":1,"Codigos":[]}])"),
                                                    {}, lista<JurimetriaGrupo>(R"([{"Codigo":"a","Etiqueta":"A"}])"),
                                                    [](const QString &s) { return s; }));
        QCOMPARE(criterio->tabla()->celdas().first()->etiqueta(), QStringLiteral("Ver la única causa · A · S"));
        auto *ponentes = mostrar(new MapaDePonentes(
            lista<JurimetriaCeldaDePonente>(R"([{"Ponente":"p","Etiqueta":"Juez","Sentido":"S","Cuantas":1,"Unidad":"sentencias"}])"),
            [](const QString &s) { return s; }));
        QCOMPARE(ponentes->tabla()->celdas().first()->etiqueta(), QStringLiteral("Ver la única · Juez · S"));
        ponentes->tabla()->celdas().first()->tocar();
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("1 sentencia"));

        // Comparables of 1 reads "causa" in its box and subtitle. The cassation box, with base and
        // total of 1 but no percent, opens 0 of 1, also in the singular.
        auto *cifras = mostrar(new JurimetriaCifras(observatorio(
            R"({"Comparables":1,"ComparablesUnidad":"causas","Favorables":{"Aplica":false},"SubenACasacion":{"Base":1,"Total":1}})")));
        QVERIFY2(buscar::textosVistos(cifras).contains(QStringLiteral("causa")), qPrintable(buscar::textosVistos(cifras).join(u'|')));
        qobject_cast<Pulsable *>(cifras->cajas().first())->tocar();
        qobject_cast<Pulsable *>(cifras->cajas().last())->tocar();
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("1 causa"));
        QCOMPARE(abiertas_[1].subtitulo, QStringLiteral("0 de 1 causa"));
    }

    // "no-consta" gets no row, and the entry without a code keeps its row but cannot be tapped.
    // The percent leaves no-consta out: 3 of the 3 + 1 remaining is 75%. A cassation ranking
    // filters by EstadoDeCasacion as an array. A ranking left with nothing shows an Esqueleto of 4
    // bars instead of lists.
    void ranking()
    {
        auto *r = mostrar(new JurimetriaRanking(QStringLiteral("Resultado en casación"),
                                                lista<JurimetriaGrupo>(R"([{"Codigo":"no-consta","Cuantas":9},{"Codigo":"resuelta","Etiqueta":"resuelta","Cuantas":3},
                                                                           {"Etiqueta":"Sin código","Cuantas":1}])"),
                                                true));
        FilasDeCifra *filas = r->listas().first();
        QCOMPARE(filas->cuantas(), 2);
        QCOMPARE(filas->datos(0).porciento, QStringLiteral("75%"));
        QVERIFY(!filas->activo({1})); // without a code: not tappable
        filas->tocar({0});
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("Resultado en casación · resuelta"));
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("3 sentencias"));
        QCOMPARE(abiertas_[0].claves, QByteArray(R"({"EsSentencia":true,"EstadoDeCasacion":["resuelta"]})"));
        auto *vacio = mostrar(new JurimetriaRanking(QStringLiteral("Resultado global"), lista<JurimetriaGrupo>(R"([{"Codigo":"no-consta","Cuantas":9}])"), false));
        QVERIFY(vacio->listas().isEmpty());
        QCOMPARE(vacio->findChild<Esqueleto *>()->barras(), 4);
    }

    // Tribunal 2 has Base 0 and gets no row. Tribunal 1 has no percent, so percent and count read
    // "—" while the base 4 and the explanation stay, and the explanation comes back as the row's
    // tooltip. Its row then opens the base set titled "con fallo de fondo", filtered to both
    // demand results, unlike raton, where a percent makes the row open the favourables. "TDCT
    // Quito" already holds the canton, so nothing is appended.
    void tribunalSinPorciento()
    {
        auto *t = mostrar(new JurimetriaTribunales(
            lista<JurimetriaTribunal>(R"([{"Judicatura":"1","Corto":"TDCT Quito","CantonNombre":"Quito","Etapa":"instancia",
                                           "Favorables":{"Base":4,"Total":6,"PorQueNoHayPorciento":"Pocas."}},
                                          {"Judicatura":"2","Corto":"Sala","CantonNombre":"Cuenca","Etapa":"apelación","Favorables":{"Base":0}}])"),
            QStringLiteral("al actor")));
        FilasDeCifra *f = t->listas().first();
        QCOMPARE(f->cuantas(), 1);
        QCOMPARE(f->datos(0).porciento, QStringLiteral("—"));
        QCOMPARE(f->datos(0).cuenta, QStringLiteral("—"));
        QCOMPARE(f->datos(0).base, std::optional<qint64>(4));
        QCOMPARE(f->datos(0).explicacion, std::optional<QString>(QStringLiteral("Pocas.")));
        const QPoint sobre = f->rectangulo({0}).center();
        QHelpEvent ayuda(QEvent::ToolTip, sobre, f->mapToGlobal(sobre));
        QApplication::sendEvent(f, &ayuda);
        QCOMPARE(QToolTip::text(), QStringLiteral("Pocas."));
        f->tocar({0});
        QCOMPARE(abiertas_[0].titulo, QStringLiteral("TDCT Quito · con fallo de fondo"));
        QCOMPARE(abiertas_[0].subtitulo, QStringLiteral("4 sentencias que aceptan o niegan la demanda"));
        QCOMPARE(abiertas_[0].claves,
                 QByteArray(R"({"EsSentencia":true,"Judicatura":"1","Etapa":"instancia","ResultadosDeLaDemanda":["acepta-demanda","niega-demanda"]})"));
        QVERIFY(buscar::textosVistos(t).contains(QStringLiteral("En instancia · fallos favorables al actor")));
    }

    // Eleven categories, c0 to c10, with counts 20 down to 10, plus one child of c0 with 2. Only
    // 10 rows show at first. c0 reads 22, its own 20 plus the child's 2, and "—" as percent since
    // no comparables are passed. The link toggles between all 11 and the first 10. Unfolding c0
    // inserts its child as row 1 and moves c1 to row 2. The parent's numbers filter by its code
    // alone, while c1, with no child, adds EsSentencia.
    void categorias()
    {
        QByteArray json = "[";
        for (int i = 0; i < 11; ++i)
            json += QStringLiteral(R"(%1{"Codigo":"c%2","Etiqueta":"Categoría %2","Cuantas":%3,"Unidad":"causas"})")
                        .arg(i ? "," : "").arg(i).arg(20 - i).toUtf8();
        json += R"(,{"Codigo":"c0.h","Etiqueta":"Hija","Madre":"Categoría 0","Cuantas":2,"Unidad":"causas"}])";
        auto *c = mostrar(new JurimetriaCategorias(lista<JurimetriaGrupo>(json), {}, 0));
        FilasDeCifra *f = c->listas().first();
        QCOMPARE(f->cuantas(), 10);
        QCOMPARE(f->datos(0).porciento, QStringLiteral("—")); // no comparables
        QCOMPARE(f->datos(0).cuenta, QStringLiteral("22"));
        QVERIFY(f->datos(0).desplegada.has_value());
        QVERIFY(!f->datos(1).desplegada && f->datos(1).alinear);
        QCOMPARE(buscar::visible<EnlaceCentrado>(c, [](EnlaceCentrado *) { return true; })->pulsable()->textosDentro(), QStringLiteral("Ver las 11 categorías"));
        buscar::visible<EnlaceCentrado>(c, [](EnlaceCentrado *) { return true; })->pulsable()->tocar();
        QTRY_COMPARE(f->cuantas(), 11);
        QCOMPARE(buscar::visible<EnlaceCentrado>(c, [](EnlaceCentrado *) { return true; })->pulsable()->textosDentro(), QStringLiteral("Ver sólo las primeras 10"));
        // Unfolding shows the child; the numbers of the parent open its cases.
        f->tocar({0});
        QTRY_COMPARE(f->cuantas(), 12);
        QVERIFY(f->datos(1).hija);
        f->tocar({0, FilasDeCifra::Parte::numeros});
        QCOMPARE(abiertas_.last().claves, QByteArray(R"({"Categoria":"c0"})"));
        f->tocar({2});
        QCOMPARE(abiertas_.last().claves, QByteArray(R"({"EsSentencia":true,"Categoria":"c1"})")); // no child: sentences
    }

    // Tab walks the rows' buttons in order as a screen reader names them, Enter and
    // Space tap the one with the focus; unfolding keeps the list and its other rows.
    void tabulador()
    {
        // Civil is built from two children whose Madre is "Civil" and whose codes start with "a".
        // A foldable row has two stops, its name and its numbers, while Laboral, with nothing to
        // unfold, has one. Space unfolds in place, so the same list gains the children.
        // alternar("a") folds them away again and moves the focus off the vanished child onto
        // Civil's numbers.
        auto *c = mostrar(new JurimetriaCategorias(lista<JurimetriaGrupo>(R"([
            {"Codigo":"a.x","Etiqueta":"Hija X","Madre":"Civil","Cuantas":3,"Unidad":"causas"},
            {"Codigo":"a.y","Etiqueta":"Hija Y","Madre":"Civil","Cuantas":1,"Unidad":"causas"},
            {"Codigo":"b","Etiqueta":"Laboral","Cuantas":2}])"), {}, 10));
        FilasDeCifra *f = c->listas().first();
        f->setFocus(Qt::TabFocusReason);
        const auto tabular = [f](int veces, Qt::Key tecla = Qt::Key_Tab) {
            QStringList oidas {oida(f)};
            for (int i = 0; i < veces; ++i) {
                QTest::keyClick(f, tecla);
                oidas.append(oida(f));
            }
            return oidas;
        };
        QCOMPARE(tabular(2), (QStringList {"Civil", "Ver las causas de Civil", "Ver las causas de Laboral"}));
        QTest::keyClick(f, Qt::Key_Return);
        QCOMPARE(abiertas_.last().titulo, QStringLiteral("Laboral"));
        QCOMPARE(tabular(2, Qt::Key_Backtab).last(), QStringLiteral("Civil"));
        QAccessibleInterface *civil = QAccessible::queryAccessibleInterface(f)->focusChild();
        QCOMPARE(civil->role(), QAccessible::Button);
        QVERIFY(civil->state().expandable && !civil->state().expanded);

        QTest::keyClick(f, Qt::Key_Space);
        QCOMPARE(c->listas(), QList<FilasDeCifra *> {f});
        QStringList nombres;
        for (qsizetype i = 0; i < f->cuantas(); ++i)
            nombres.append(f->datos(i).nombre);
        QCOMPARE(nombres, (QStringList {"Civil", "Hija X", "Hija Y", "Laboral"}));
        QVERIFY(QAccessible::queryAccessibleInterface(f)->focusChild()->state().expanded);
        QCOMPARE(tabular(2), (QStringList {"Civil", "Ver las causas de Civil", "Ver las causas de Hija X"}));
        QTest::keyClick(f, Qt::Key_Enter);
        QCOMPARE(abiertas_.last().claves, QByteArray(R"({"Categoria":"a.x"})"));
        c->alternar(QStringLiteral("a"));
        QCOMPARE(f->cuantas(), 2);
        QCOMPARE(oida(f), QStringLiteral("Ver las causas de Civil")); // the focus goes back from the child folded away
    }

    // The focus given back to the list where the keyboard left it (back from the cases
    // a row opened) shows the ring on that row, as on any control; a click shows none.
    void elAnilloAlVolver_data()
    {
        // Only focus given back with OtherFocusReason shows the ring; a click or the window
        // becoming active shows none. In every case the list keeps the zone it had, Laboral's
        // numbers, across clearFocus.
        QTest::addColumn<int>("razon");
        QTest::addColumn<bool>("anillo");
        QTest::newRow("devuelto") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("clic") << int(Qt::MouseFocusReason) << false;
        QTest::newRow("la ventana vuelve") << int(Qt::ActiveWindowFocusReason) << false;
    }
    void elAnilloAlVolver()
    {
        QFETCH(int, razon);
        QFETCH(bool, anillo);
        auto *c = mostrar(new JurimetriaCategorias(lista<JurimetriaGrupo>(R"([
            {"Codigo":"a","Etiqueta":"Civil","Cuantas":3},
            {"Codigo":"b","Etiqueta":"Laboral","Cuantas":2}])"), {}, 10));
        FilasDeCifra *f = c->listas().first();
        f->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(oida(f), QStringLiteral("Ver las causas de Laboral"));
        f->clearFocus();
        QVERIFY(!f->muestraElAnillo());
        f->setFocus(Qt::FocusReason(razon));
        QCOMPARE(oida(f), QStringLiteral("Ver las causas de Laboral"));
        QCOMPARE(f->muestraElAnillo(), anillo);
    }

    // The chevron of a row that unfolds turns over a moment, or at once when motion is
    // reduced; on the criterion map too, whose table is made anew on each toggle.
    void chevron_data()
    {
        // QUIRA_SIN_ANIMACION is set to "1" for reduced motion and "0" otherwise, and its earlier
        // value is put back at the end. For the map, giro reads only the turn on row 0, and 0 when
        // the table reports none. The map's table is replaced on each toggle, so the lambda asks
        // m->tabla() afresh every time.
        QTest::addColumn<bool>("reducido");
        QTest::addColumn<bool>("mapa");
        QTest::newRow("con movimiento") << false << false;
        QTest::newRow("movimiento reducido") << true << false;
        QTest::newRow("mapa con movimiento") << false << true;
        QTest::newRow("mapa, movimiento reducido") << true << true;
    }
    void chevron()
    {
        QFETCH(bool, reducido);
        QFETCH(bool, mapa);
        const QByteArray antes = qgetenv("QUIRA_SIN_ANIMACION");
        qputenv("QUIRA_SIN_ANIMACION", reducido ? "1" : "0");
        std::function<qreal()> giro;
        std::function<void()> tocar;
        if (mapa) {
            auto *m = mostrar(new MapaDeCriterio(
                lista<JurimetriaCelda>(R"([{"Categoria":"t.a","Etiqueta":"A","Sentido":"S","Cuantas":1,"Codigos":[]},
                                          {"Categoria":"t.b","Etiqueta":"B","Sentido":"S","Cuantas":2,"Codigos":[]}])"),
                {}, lista<JurimetriaGrupo>(R"([{"Codigo":"t.a","Etiqueta":"A","Madre":"T"},{"Codigo":"t.b","Etiqueta":"B","Madre":"T"}])"),
                [](const QString &s) { return s; }));
            giro = [m] {
                const auto g = m->tabla()->giro();
                return g && g->first == 0 ? g->second->angulo() : 0.0;
            };
            tocar = [m] { m->tabla()->nombres().first()->tocar(); };
        } else {
            auto *c = mostrar(new JurimetriaCategorias(lista<JurimetriaGrupo>(R"([{"Codigo":"a.x","Etiqueta":"X","Madre":"Civil","Cuantas":3}])"), {}, 10));
            FilasDeCifra *f = c->listas().first();
            giro = [f] { return f->giro(0); };
            tocar = [f] { f->tocar({0}); };
        }
        QCOMPARE(giro(), 0.0);
        tocar();
        // With reduced motion the chevron lands on 90 degrees at once. Otherwise the angle is
        // still below 90 right after the tap and reaches 90 later.
        if (reducido) {
            QCOMPARE(giro(), 90.0);
        } else {
            QVERIFY(giro() < 90);
            QTRY_COMPARE(giro(), 90.0);
        }
        qputenv("QUIRA_SIN_ANIMACION", antes);
    }

    // A press released over a row, its numbers or its base opens what that part opens.
    void raton_data()
    {
        // The click lands at the centre of the chosen part's rectangle. With a percent present,
        // the row opens the favourables and the base opens the set with a fallo de fondo.
        QTest::addColumn<int>("parte");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("fila") << int(FilasDeCifra::Parte::fila) << "Sala · favorables";
        QTest::newRow("base") << int(FilasDeCifra::Parte::base) << "Sala · con fallo de fondo";
    }
    void raton()
    {
        QFETCH(int, parte);
        QFETCH(QString, titulo);
        auto *t = mostrar(new JurimetriaTribunales(
            lista<JurimetriaTribunal>(R"([{"Judicatura":"1","Corto":"Sala","Etapa":"instancia","Favorables":{"Porciento":50,"Base":4,"Total":6}}])"),
            QStringLiteral("al actor")));
        FilasDeCifra *f = t->listas().first();
        QTest::mouseClick(f, Qt::LeftButton, {}, f->rectangulo({0, FilasDeCifra::Parte(parte)}).center());
        QCOMPARE(abiertas_.size(), 1);
        QCOMPARE(abiertas_[0].titulo, titulo);
    }

    // In a long list shown whole, Tab brings the row it reaches into view.
    void tabuladorEnUnaListaLarga()
    {
        // Forty judges, with percents 90 down to 51. Each has two stops, its row and its base, so
        // from Juez 0's row, 60 Tabs land on stop 60, Juez 30's row. alternarTodos shows all 40,
        // and processEvents lets the scroll area grow before focusing. The checks then require the
        // view to have scrolled and the focused zone to lie wholly inside the viewport.
        QByteArray json = "[";
        for (int i = 0; i < 40; ++i)
            json += QStringLiteral(R"(%1{"Codigo":"p%2","Etiqueta":"Juez %2","Cuantas":9,"Favorables":{"Porciento":%3,"Base":5,"Total":9}})")
                        .arg(i ? "," : "").arg(i).arg(90 - i).toUtf8();
        auto *p = new JurimetriaPonentes(lista<JurimetriaPonente>(json + "]"), QStringLiteral("al actor"));
        auto *vista = new QScrollArea;
        vista->setWidgetResizable(true);
        vista->setWidget(p);
        ventana_ = std::make_unique<VentanaDePrueba>(vista, QSize(900, 300), true);
        p->alternarTodos();
        QCoreApplication::processEvents(); // the scroll area takes the new height
        FilasDeCifra *f = p->listas().first();
        QCOMPARE(f->cuantas(), 40);
        f->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 60; ++i) // each judge: the row, then its base
            QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(oida(f), QStringLiteral("Ver las causas de Juez 30"));
        QVERIFY(vista->verticalScrollBar()->value() > 0);
        // The focused zone's rectangle is mapped from the list into the viewport's coordinates so
        // it can be tested against the visible area.
        const QRect enVista(f->mapTo(vista->viewport(), f->zona(*f->zonaEnfocada()).topLeft()), f->zona(*f->zonaEnfocada()).size());
        QVERIFY(vista->viewport()->rect().contains(enVista));
    }

    // While folded, Terminación's accept cell shows the branch's own 9 from ramas, and its deny
    // cell sums its child's 2. J has no children and so gets no name button. Unfolding with Space
    // rebuilds the table, so t is fetched again and the focus must return to the first name in it.
    // The five cells then run J, Terminación's two, then A and B. B has no codes, so its filter
    // takes niega-demanda from the column text. An empty map shows a skeleton of 5 bars.
    void mapaDeCriterio()
    {
        const auto mapa = lista<JurimetriaCelda>(R"([
            {"Categoria":"t.a","Etiqueta":"A","Sentido":"Acepta la demanda","Cuantas":1,"Codigos":["acepta-demanda"]},
            {"Categoria":"t.b","Etiqueta":"B","Sentido":"Niega la demanda","Cuantas":2,"Codigos":[]},
            {"Categoria":"j","Etiqueta":"J","Sentido":"Acepta la demanda","Cuantas":4,"Codigos":["acepta-demanda"]}])");
        const auto ramas = lista<JurimetriaCelda>(R"([{"Categoria":"t","Sentido":"Acepta la demanda","Cuantas":9,"Codigos":["acepta-demanda"]}])");
        const auto categorias = lista<JurimetriaGrupo>(R"([{"Codigo":"t.a","Etiqueta":"A","Madre":"Terminación"},
                                                          {"Codigo":"t.b","Etiqueta":"B","Madre":"Terminación"},{"Codigo":"j","Etiqueta":"J"}])");
        auto *m = mostrar(new MapaDeCriterio(mapa, ramas, categorias, [](const QString &s) { return s; }));
        TablaDeMapa *t = m->tabla();
        QCOMPARE(t->columnas(), (QStringList {"ACEPTA LA DEMANDA", "NIEGA LA DEMANDA"}));
        // The branch's own count stands in its row; the other column sums the children.
        QStringList etiquetas;
        for (Pulsable *p : t->celdas())
            etiquetas.append(p->etiqueta());
        QCOMPARE(etiquetas, (QStringList {"Ver las 4 causas · J · Acepta la demanda", "Ver las 9 causas · Terminación · Acepta la demanda",
                                          "Ver las 2 causas · Terminación · Niega la demanda"}));
        QCOMPARE(t->nombres().size(), 1); // "J" reads as its name: it does not unfold
        // Unfolded by keyboard: the row says it is, and keeps the focus in the new table.
        auto desplegada = [](Pulsable *p) {
            const QAccessible::State e = QAccessible::queryAccessibleInterface(p)->state();
            return e.expandable && e.expanded && !e.collapsed;
        };
        QVERIFY(!desplegada(t->nombres().first()));
        t->nombres().first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(t->nombres().first(), Qt::Key_Space);
        QTRY_VERIFY(m->tabla() != t);
        t = m->tabla();
        QTRY_VERIFY(t->nombres().first()->hasFocus());
        QVERIFY(desplegada(t->nombres().first()));
        QCOMPARE(t->celdas().size(), 5);
        t->celdas()[3]->tocar(); // the child "A" that accepts: one sentence
        QCOMPARE(abiertas_.last().titulo, QStringLiteral("A · Acepta la demanda"));
        QCOMPARE(abiertas_.last().subtitulo, QStringLiteral("1 sentencia"));
        QCOMPARE(abiertas_.last().claves,
                 QByteArray(R"({"EsSentencia":true,"Categoria":"t.a","CategoriaSinRamas":true,"ResultadoDeLaDemanda":"acepta-demanda"})"));
        t->celdas()[4]->tocar(); // "B": no codes, the column's text
        QCOMPARE(abiertas_.last().claves,
                 QByteArray(R"({"EsSentencia":true,"Categoria":"t.b","CategoriaSinRamas":true,"ResultadoDeLaDemanda":"niega-demanda"})"));
        auto *vacio = mostrar(new MapaDeCriterio({}, {}, {}, [](const QString &s) { return s; }));
        QCOMPARE(vacio->findChild<Esqueleto *>()->barras(), 5);
    }

    // Eleven judges each have an "otras" cell coded cc-365 with 30 + i and an "acepta" cell with
    // 1. Ten judges show at first, giving 20 cells, and ACEPTA precedes OTRAS since cc-365 goes
    // last. p10 has the largest sum, 40 + 1, and comes first, so cell 1 is its OTRAS cell, titled
    // with the ponente code p10. The link adds the eleventh judge, giving 22 cells.
    void mapaDePonentes()
    {
        QByteArray json = "[";
        for (int i = 0; i < 11; ++i)
            json += QStringLiteral(R"(%1{"Ponente":"p%2","Sentido":"otras","Codigo":"cc-365","Codigos":["cc-365"],"Cuantas":%3,"Unidad":"sentencias"},
                                       {"Ponente":"p%2","Etiqueta":"Juez %2","Sentido":"acepta","Codigo":"cc-acepta","Codigos":["cc-acepta"],"Cuantas":1})")
                        .arg(i ? "," : "").arg(i).arg(30 + i).toUtf8();
        json += "]";
        auto *m = mostrar(new MapaDePonentes(lista<JurimetriaCeldaDePonente>(json), [](const QString &s) { return s; }));
        QCOMPARE(m->tabla()->columnas(), (QStringList {"ACEPTA", "OTRAS"})); // "cc-365" last, however large
        QCOMPARE(m->tabla()->celdas().size(), 20);
        QCOMPARE(buscar::visible<EnlaceCentrado>(m, [](EnlaceCentrado *) { return true; })->pulsable()->textosDentro(), QStringLiteral("Ver los 11 ponentes"));
        m->tabla()->celdas()[1]->tocar(); // the first judge: the largest sum
        QCOMPARE(abiertas_.last().titulo, QStringLiteral("p10 · otras"));
        QCOMPARE(abiertas_.last().subtitulo, QStringLiteral("40 sentencias"));
        QCOMPARE(abiertas_.last().claves, QByteArray(R"({"EsSentencia":true,"Ponente":"p10","ResultadoDeLaDemanda":"cc-365"})"));
        buscar::visible<EnlaceCentrado>(m, [](EnlaceCentrado *) { return true; })->pulsable()->tocar();
        QTRY_COMPARE(m->tabla()->celdas().size(), 22);
    }
};

QTEST_MAIN(PruebaSeccionesDeJurimetria)
#include "prueba_secciones_de_jurimetria.moc"
