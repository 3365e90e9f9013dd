/*
 * Qt Test suite for the widgets of a detail page: the header's back control, the two-line title,
 * the body margins, the section label, paragraph splitting, cited norms grouped by norm, the
 * validity pill, and the notice, sunken-card and link pieces. Two helpers build the inputs:
 * `citadas` turns a JSON array into citations, and `detalle` builds a page with a fixed back label
 * and one text child. Each slot builds widgets, reads their visible texts or accessible names
 * through `buscar::textos` and `vozDe`, and compares them. Slots ending in `_data` supply the rows
 * for the slot of the same name.
 */
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/citas_agrupadas.h"
#include "app_quira/piezas/cuerpo_de_detalle.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/pastilla_de_vigencia.h"
#include "app_quira/piezas/piezas.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "tests/comun/buscar.h"

#include <QAccessible>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using buscar::vozDe;
using buscar::textos;

namespace {

// Cited norms written as the service writes them.
QList<ConsultaNorma> citadas(const char *json)
{
    QList<ConsultaNorma> r;
    // The array is wrapped as the value of key "N" so that `Json::decode` gets an object and
    // `lista(u"N")` can read the array back; for example `[{…}]` becomes `{"N":[{…}]}`.
    for (const Json &n : Json::decode(QByteArray("{\"N\":") + json + "}").lista(u"N"))
        r.append(ConsultaNorma::fromJson(n));
    return r;
}

// The maximum width defaults to 1180; passing `std::nullopt` gives a page with no maximum width,
// as the margin rows need.
PantallaDeDetalle *detalle(const QString &titulo, std::optional<qreal> ancho = 1180)
{
    return new PantallaDeDetalle({.titulo = titulo,
                                  .volverA = QStringLiteral("Normativa"),
                                  .hijos = {new Explica(QStringLiteral("Texto."))},
                                  .anchoMaximo = ancho,
                                  .seleccionable = true});
}

} // namespace

// The frame of the detail pages and the cards they are made of.
class PruebaDetalle : public QObject
{
    Q_OBJECT

private slots:
    void volverALaNorma()
    {
        Navegador n(new QWidget);
        n.resize(1280, 832);
        n.show();
        PantallaDeDetalle *articulo = detalle(QStringLiteral("Artículo 12"));
        // The article is opened over the current top page with "la norma" as its origin label,
        // which then replaces `volverA` in the header and in the back button's accessible name.
        auto abierta = piezas::abrir(n.cima(), articulo, QStringLiteral("la norma"));
        QVERIFY(QTest::qWaitForWindowExposed(&n));
        QCOMPARE(articulo->cabecera()->etiqueta(), QStringLiteral("la norma"));
        QCOMPARE(vozDe(articulo->cabecera()->volver()), QStringLiteral("Volver a la norma"));
        QVERIFY(textos(articulo->cabecera()).contains(QStringLiteral("la norma")));
        // A click on back pops the article, leaving one page, and the awaitable returned by
        // `abrir` is ready once it has gone.
        QTest::mouseClick(articulo->cabecera()->volver(), Qt::LeftButton);
        QCOMPARE(n.count(), 1);
        QVERIFY(abierta.isReady());

        // Without an origin label, `volverA`; the first page of its stack stays.
        PantallaDeDetalle *sola = detalle(QStringLiteral("Norma"));
        n.replace(sola);
        QCOMPARE(vozDe(sola->cabecera()->volver()), QStringLiteral("Volver a Normativa"));
        // This is the only page of its stack, so a tap on back leaves it on top.
        sola->cabecera()->volver()->tocar();
        QCOMPARE(n.cima(), sola);
    }

    void tituloEnDosLineas()
    {
        QWidget ventana;
        ventana.resize(390, 700);
        // The title is far longer than two lines fit at 390 px wide, so it must overflow.
        PantallaDeDetalle *p = detalle(QStringLiteral("Reglamento General a la Ley Orgánica de Transporte Terrestre, "
                                                       "Tránsito y Seguridad Vial, con sus reformas y disposiciones "
                                                       "transitorias vigentes"));
        p->setParent(&ventana);
        p->resize(ventana.size());
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // `QTRY_VERIFY` polls because the title lays its lines out only after the window is shown.
        QTRY_VERIFY(p->cabecera()->titulo()->desborda());
        QCOMPARE(p->cabecera()->titulo()->lineasMostradas().size(), 2);
        // The second shown line ends with U+2026, the horizontal ellipsis, which marks the cut.
        QVERIFY(p->cabecera()->titulo()->lineasMostradas().last().endsWith(QChar(0x2026)));
    }

    void margenesDelCuerpo_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::addColumn<bool>("conAncho");
        QTest::addColumn<int>("margen");
        // Every row keeps a top margin of 14 and a bottom margin of 73. Only the side margins
        // change: 16 with no maximum width, 26 with a 1180 maximum in a 1280-wide window, and back
        // to 16 at phone width.
        QTest::newRow("sin ancho máximo, ancha") << QSize(1280, 832) << false << 16;
        QTest::newRow("con ancho máximo, ancha") << QSize(1280, 832) << true << 26;
        QTest::newRow("con ancho máximo, teléfono") << QSize(390, 800) << true << 16;
    }
    void margenesDelCuerpo()
    {
        QFETCH(QSize, ventana);
        QFETCH(bool, conAncho);
        QFETCH(int, margen);
        QWidget marco;
        marco.resize(ventana);
        auto *p = detalle(QStringLiteral("Norma"), conAncho ? std::optional<qreal>(1180) : std::nullopt);
        p->setParent(&marco);
        marco.show();
        // The margins are read after `show`, so they are those computed for the shown size.
        const QMargins m = p->cuerpo()->vista()->widget()->layout()->contentsMargins();
        QCOMPARE(m, QMargins(margen, 14, margen, 73));
    }

    void rotulo()
    {
        auto *cola = new QWidget;
        // With a trailing widget, the text "dato" is not among the texts and the widget is
        // reparented to the label. The title is always shown in upper case.
        Rotulo conAmbos(QStringLiteral("Vigencia"), std::nullopt, true, QStringLiteral("dato"), cola);
        QCOMPARE(textos(&conAmbos), QStringList {"VIGENCIA"});
        QCOMPARE(cola->parentWidget(), &conAmbos);
        Rotulo conDato(QStringLiteral("Registro"), std::nullopt, false, QStringLiteral("R.O. 180"));
        QCOMPARE(textos(&conDato), (QStringList {"REGISTRO", "R.O. 180"}));
        Rotulo solo(QStringLiteral("Texto"));
        QCOMPARE(textos(&solo), QStringList {"TEXTO"});
    }

    void parrafos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("parrafos");
        // `partir` trims each line and drops blank ones: "  Primero.  \n\n\t Segundo. \n" gives
        // two paragraphs. A null string gives no paragraphs at all.
        QTest::newRow("blancos y línea vacía") << QStringLiteral("  Primero.  \n\n\t Segundo. \n")
                                               << QStringList {"Primero.", "Segundo."};
        QTest::newRow("vacío") << QString() << QStringList {};
        QTest::newRow("una línea") << QStringLiteral("Solo.") << QStringList {"Solo."};
    }
    void parrafos()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, parrafos);
        QCOMPARE(Parrafos::partir(texto), parrafos);
        // The widget must show exactly the paragraphs that `partir` returns, in the same order.
        Parrafos p(texto, Letra::manrope(13));
        QCOMPARE(textos(&p), parrafos);
    }

    void agrupadasPorNorma_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("claves");
        QTest::addColumn<QStringList>("nombres");
        QTest::addColumn<QList<int>>("cuantas");      // members of each group
        QTest::addColumn<QList<int>>("conArticulo"); // of them, cited by article
        // Both entries share the key "cot", so they form one group. That group takes its name from
        // the first entry, and both count as cited by article, one through `Articulo` and one
        // through `Etiqueta`.
        QTest::newRow("una norma, dos artículos")
            << QByteArray(R"([{"Norma":"cot","Nombre":"Código Tributario","Articulo":"23","Orden":1},
                              {"Norma":"cot","Nombre":"Otro nombre","Etiqueta":"Art. 24 inciso 2","Orden":2}])")
            << QStringList {"cot"} << QStringList {"Código Tributario"} << QList<int> {2} << QList<int> {2};
        // With no `Norma` and no name, the `Orden` value 7 becomes both the key and the name, as
        // the text "7".
        QTest::newRow("sin norma ni nombres: el orden")
            << QByteArray(R"([{"Orden":7,"Articulo":"3"}])") << QStringList {"7"} << QStringList {"7"}
            << QList<int> {1} << QList<int> {1};
        // `NombreCrudo` serves as both key and name, and with neither a label nor an article the
        // citation does not count as by article.
        QTest::newRow("sin etiqueta ni artículo")
            << QByteArray(R"([{"NombreCrudo":"Ley de Régimen Tributario Interno","Orden":1}])")
            << QStringList {"Ley de Régimen Tributario Interno"} << QStringList {"Ley de Régimen Tributario Interno"}
            << QList<int> {1} << QList<int> {0};
        // Groups follow first appearance, so "lrti" comes before "cot". "lrti" keeps "LRTI" from
        // its first entry even though a later entry has `Nombre`, and "cot", which has no name, is
        // shown by its key.
        QTest::newRow("en el orden en que aparecen")
            << QByteArray(R"([{"Norma":"lrti","NombreCrudo":"LRTI","Orden":1},{"Norma":"cot","Orden":2},
                              {"Norma":"lrti","Nombre":"Ley de Régimen Tributario Interno","Articulo":"9","Orden":3}])")
            << QStringList {"lrti", "cot"} << QStringList {"LRTI", "cot"} << QList<int> {2, 1} << QList<int> {1, 0};
    }
    void agrupadasPorNorma()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, claves);
        QFETCH(QStringList, nombres);
        QFETCH(QList<int>, cuantas);
        QFETCH(QList<int>, conArticulo);
        const auto grupos = piezas::agrupadasPorNorma(citadas(json.constData()));
        QCOMPARE(grupos.size(), claves.size());
        for (qsizetype i = 0; i < grupos.size(); ++i) {
            QCOMPARE(grupos[i].clave, claves[i]);
            QCOMPARE(grupos[i].nombre, nombres[i]);
            QCOMPARE(grupos[i].normas.size(), cuantas[i]);
            QCOMPARE(grupos[i].conArticulo.size(), conArticulo[i]);
        }
    }

    void citasAgrupadas()
    {
        // The same norm three times without articles: once.
        CitasAgrupadas tres(citadas(R"([{"Norma":"lrti","Nombre":"LRTI","Orden":1},{"Norma":"lrti","Orden":2},
                                        {"Norma":"lrti","Orden":3}])"),
                            std::nullopt);
        // Three citations of the same norm with no articles show a single name.
        QCOMPARE(textos(&tres), QStringList {"LRTI"});

        // By article: the norm's name, then each citation as it is cited; a tap names
        // the article by its number, not by its label.
        CitasAgrupadas citas(
            citadas(R"([{"Norma":"cot","Nombre":"Código Tributario","Etiqueta":"Art. 24 inciso 2","Articulo":"24","Orden":1},
                        {"Nombre":"Ley sin enlace","Orden":2}])"),
            std::nullopt);
        QCOMPARE(textos(&citas), (QStringList {"Código Tributario", "Art. 24 inciso 2", "Ley sin enlace"}));
        const QList<Pulsable *> enlaces = citas.findChildren<Pulsable *>();
        // Only the citation that has a `Norma` becomes a tappable link.
        QCOMPARE(enlaces.size(), 1); // the norm without identifier is plain text
        QCOMPARE(vozDe(enlaces.first()), QStringLiteral("Art. 24 inciso 2"));
        QSignalSpy pulsada(&citas, &CitasAgrupadas::citaPulsada);
        enlaces.first()->tocar();
        QCOMPARE(pulsada.size(), 1);
        QCOMPARE(pulsada.first().at(0).toString(), QStringLiteral("cot"));
        // The signal carries the norm key and the article number "24" as an optional string, not
        // the label "Art. 24 inciso 2".
        QCOMPARE(pulsada.first().at(1).value<std::optional<QString>>(), std::optional<QString>(QStringLiteral("24")));

        // With one group, that group alone.
        const auto grupos = piezas::agrupadasPorNorma(citadas(R"([{"Norma":"a","Nombre":"A","Orden":1},
                                                                  {"Norma":"b","Nombre":"B","Orden":2}])"));
        // When the citation list is empty and a group is given, only that group is shown: "B", the
        // last one.
        CitasAgrupadas una({}, grupos.last());
        QCOMPARE(textos(&una), QStringList {"B"});
    }

    void pastillaDeVigencia()
    {
        const auto estado = [](const char *json) {
            return std::optional<NormativaEstado>(NormativaEstado::fromJson(Json::decode(json)));
        };
        // With no state, or with a state that lacks `Vigencia`, the pill asks for no space even
        // when a label is given.
        PastillaDeVigencia sin(std::nullopt, false);
        QCOMPARE(sin.sizeHint(), QSize(0, 0));
        PastillaDeVigencia sinVigencia(estado(R"({"VigenciaRotulo":"Vigente"})"), true);
        QCOMPARE(sinVigencia.sizeHint(), QSize(0, 0));
        // A `Vigencia` with the flag off shows no text but still asks for some space.
        PastillaDeVigencia derogada(estado(R"({"Vigencia":"derogada"})"), false);
        QVERIFY(textos(&derogada).isEmpty());
        QVERIFY(!derogada.sizeHint().isEmpty());
        PastillaDeVigencia vigente(estado(R"({"Vigencia":"vigente","VigenciaRotulo":"Vigente"})"), true);
        QCOMPARE(textos(&vigente), QStringList {"Vigente"});
        // With the flag on and a label, the label is shown in size-11 type.
        QCOMPARE(vigente.findChild<TextoAcotado *>()->estilo().tamano, 11);
    }

    void avisosYBotones()
    {
        AvisoDorado sinTitulo(std::nullopt, QStringLiteral("La norma fue reformada."));
        QCOMPARE(textos(&sinTitulo), QStringList {"La norma fue reformada."});
        int toques = 0;
        // The card lists its title, its body and its button in that order. The button's tap runs
        // the given callback, and the button is at least 44 px tall.
        AvisoDorado conBoton(QStringLiteral("Atención"), QStringLiteral("Hay otra versión."), {},
                             new BotonDeTarjeta(QStringLiteral("Ver la versión"), [&] { ++toques; }));
        QCOMPARE(textos(&conBoton), (QStringList {"Atención", "Hay otra versión.", "Ver la versión"}));
        conBoton.findChild<Pulsable *>()->tocar();
        QCOMPARE(toques, 1);
        QCOMPARE(conBoton.findChild<Pulsable *>()->minimumHeight(), 44);

        // Passing a callback makes the sunken card tappable through a `Pulsable`; without one, it
        // contains none.
        Hundida tocable(new Explica(QStringLiteral("Caso")), std::nullopt, std::nullopt, QMargins(), [&] { ++toques; });
        tocable.findChild<Pulsable *>()->tocar();
        QCOMPARE(toques, 2);
        Hundida quieta(new Explica(QStringLiteral("Caso")), std::nullopt, std::nullopt, QMargins());
        QVERIFY(!quieta.findChild<Pulsable *>());

        // Even with an empty action, the link keeps its label as its accessible name.
        EnlaceCentrado sinAccion(QStringLiteral("Ver más"), {}, 13, 4);
        sinAccion.pulsable()->tocar(); // does nothing
        QCOMPARE(vozDe(sinAccion.pulsable()), QStringLiteral("Ver más"));
    }
};

// `QTEST_MAIN` supplies `main`, and the moc include that follows is needed because the `Q_OBJECT`
// class is declared in this .cpp.
QTEST_MAIN(PruebaDetalle)
#include "prueba_detalle.moc"
