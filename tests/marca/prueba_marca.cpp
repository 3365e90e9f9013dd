/*
 * Tests of the brand graphics. They cover substitution of `var(--name)` colours into SVG text, the
 * icon set, the symbol, the wordmark and the brand strip, the spinning symbol and two outside
 * brand marks. Most checks render a widget into a transparent ARGB image with `foto` and count,
 * with `cuantos`, the pixels near an expected colour, so they test colours and rough amounts
 * rather than exact shapes. Several tests force the light or dark theme; `cleanup` puts the light
 * theme back after every test so no theme carries over.
 */
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/isotipo_que_gira.h"
#include "app_quira/marca/logotipo.h"
#include "app_quira/marca/marca.h"
#include "app_quira/marca/marcas_de_fuera.h"
#include "app_quira/marca/svg.h"
#include "app_quira/tema/tema.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

// How many pixels of the picture are close to `color` (opaque enough to count).
int cuantos(const QImage &imagen, const QColor &color, const QRect &zona = QRect())
{
    // A null rectangle means the whole image; a given zone is scanned with its bottom and right
    // edges included.
    const QRect r = zona.isNull() ? imagen.rect() : zona;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = imagen.pixelColor(x, y);
            // A pixel counts when its alpha is over 200 and each channel is within 11 of the
            // target; for example, target red 0x1F (31) accepts red values from 20 to 42.
            if (p.alpha() > 200 && qAbs(p.red() - color.red()) < 12 && qAbs(p.green() - color.green()) < 12
                && qAbs(p.blue() - color.blue()) < 12)
                ++n;
        }
    return n;
}

// The widget alone, on a transparent ground.
QImage foto(QWidget &w)
{
    // Filled transparent, so pixels the widget leaves unpainted have alpha 0 and never count.
    QImage imagen(w.size(), QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    // Only `DrawChildren` is passed, without the window background flag, so only what the widget
    // and its children paint reaches the image.
    w.render(&imagen, QPoint(), QRegion(), QWidget::DrawChildren);
    return imagen;
}

} // namespace

class PruebaMarca : public QObject
{
    Q_OBJECT

private slots:
    // Forcing false selects the light palette, as `sigueAlTema` shows; each test starts from it.
    void cleanup() { Tema::actual().forzar(false); }

    void variables_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<ColoresDeSvg>("colores");
        QTest::addColumn<QString>("resultado");
        // `c` builds a named colour from an RGB value and an alpha that defaults to opaque.
        const auto c = [](const char *n, QRgb rgb, int alfa = 255) {
            QColor color = QColor::fromRgb(rgb);
            color.setAlpha(alfa);
            return std::pair<QString, QColor>(QString::fromLatin1(n), color);
        };
        // Each `var(--name)` in an attribute becomes a lower-case hex colour, followed by an
        // opacity attribute named after that attribute.
        QTest::newRow("relleno opaco") << "<circle fill=\"var(--mg)\"/>" << ColoresDeSvg{c("mg", 0xE85AA6)}
                                       << "<circle fill=\"#e85aa6\" fill-opacity=\"1.0\"/>";
        // Opacity is alpha over 255, written in full: 0x1A is 26, and 26/255 is
        // 0.10196078431372549.
        QTest::newRow("alfa 0x1A") << "<path stroke=\"var(--c)\"/>" << ColoresDeSvg{c("c", 0x7C5CDB, 0x1A)}
                                   << "<path stroke=\"#7c5cdb\" stroke-opacity=\"0.10196078431372549\"/>";
        // Alpha 0 gives opacity 0.0, and full alpha is written as 1.0, with one decimal.
        QTest::newRow("transparente") << "<path fill=\"var(--c)\"/>" << ColoresDeSvg{c("c", 0, 0)}
                                      << "<path fill=\"#000000\" fill-opacity=\"0.0\"/>";
        // The hex is always six digits, keeping leading zeros.
        QTest::newRow("ceros a la izquierda") << "<path stroke=\"var(--c)\"/>" << ColoresDeSvg{c("c", 0x000A0B)}
                                              << "<path stroke=\"#000a0b\" stroke-opacity=\"1.0\"/>";
        QTest::newRow("trazo y relleno")
            << "<path stroke=\"var(--tx)\" fill=\"var(--tx)\"/><circle fill=\"var(--tx)\"/>"
            << ColoresDeSvg{c("tx", 0x16122E)}
            << "<path stroke=\"#16122e\" stroke-opacity=\"1.0\" fill=\"#16122e\" fill-opacity=\"1.0\"/>"
               "<circle fill=\"#16122e\" fill-opacity=\"1.0\"/>";
        // Names are matched whole: `--c` does not replace the start of `--cc`.
        QTest::newRow("prefijo de otro nombre")
            << "<a stroke=\"var(--c)\"/><b stroke=\"var(--cc)\"/>" << ColoresDeSvg{c("c", 0x111111), c("cc", 0x222222)}
            << "<a stroke=\"#111111\" stroke-opacity=\"1.0\"/><b stroke=\"#222222\" stroke-opacity=\"1.0\"/>";
        // A variable with no entry is left as written, and so are plain colours.
        QTest::newRow("sin entrada queda") << "<a fill=\"var(--otro)\" stroke=\"#123456\"/>"
                                           << ColoresDeSvg{c("c", 0x111111)}
                                           << "<a fill=\"var(--otro)\" stroke=\"#123456\"/>";
        // Only the exact form `var(--name)` is replaced; inner spaces leave it untouched.
        QTest::newRow("con espacios no es variable") << "<a fill=\"var( --c )\"/>" << ColoresDeSvg{c("c", 0x111111)}
                                                     << "<a fill=\"var( --c )\"/>";
    }

    void variables()
    {
        QFETCH(QString, svg);
        QFETCH(ColoresDeSvg, colores);
        QFETCH(QString, resultado);
        QCOMPARE(svg::conColores(svg, colores), resultado);
    }

    void iconos_data()
    {
        QTest::addColumn<QString>("svg");
        // Pairs of row name and pointer to each icon's SVG text, giving one data row per icon.
        for (const auto &[nombre, svg] : std::initializer_list<std::pair<const char *, const QString *>>{
                 {"casa", &icono::casa}, {"burbuja", &icono::burbuja}, {"lupa", &icono::lupa},
                 {"libro", &icono::libro}, {"radar", &icono::radar}, {"grafica", &icono::grafica},
                 {"flechaDerecha", &icono::flechaDerecha}, {"haciaFuera", &icono::haciaFuera},
                 {"flechaArriba", &icono::flechaArriba}, {"chevronAbajo", &icono::chevronAbajo},
                 {"chevronArriba", &icono::chevronArriba}, {"chevronIzquierda", &icono::chevronIzquierda},
                 {"chevronDerecha", &icono::chevronDerecha}, {"equis", &icono::equis},
                 {"estrella", &icono::estrella}, {"estrellaLlena", &icono::estrellaLlena},
                 {"aviso", &icono::aviso}, {"compartir", &icono::compartir}})
            QTest::newRow(nombre) << *svg;
    }

    // Every icon is a valid picture in the one colour it is given, with nothing left unresolved.
    void iconos()
    {
        QFETCH(QString, svg);
        // Every icon is drawn on a 24-unit square view box and shown here at 48 by 48.
        QVERIFY(svg.contains(QLatin1String("viewBox=\"0 0 24 24\"")));
        // The icons take their colour from the variable `c`.
        Svg icono(svg, {{QStringLiteral("c"), QColor(0x1F, 0x6D, 0x9E)}}, 48, 48);
        QVERIFY(!icono.resuelto().contains(QLatin1String("var(--")));
        QVERIFY(QSvgRenderer(icono.resuelto().toUtf8()).isValid());
        const QImage imagen = foto(icono);
        QCOMPARE(imagen.size(), QSize(48, 48));
        // Over 20 pixels in the given colour shows the icon actually draws in it, not only that it
        // parses.
        QVERIFY(cuantos(imagen, QColor(0x1F, 0x6D, 0x9E)) > 20);
    }

    void laEstrellaLlenaSeRellena()
    {
        Svg hueca(icono::estrella, {{QStringLiteral("c"), QColor(Qt::black)}}, 48, 48);
        Svg llena(icono::estrellaLlena, {{QStringLiteral("c"), QColor(Qt::black)}}, 48, 48);
        const int n = cuantos(foto(llena), Qt::black);
        const int h = cuantos(foto(hueca), Qt::black);
        // The filled star must have over one and a half times the black pixels of the outline;
        // with 100 for the outline it needs more than 150. Both counts go into the failure
        // message.
        QVERIFY2(n > h * 3 / 2, qPrintable(QStringLiteral("%1 %2").arg(n).arg(h)));
    }

    // An icon given a theme colour repaints in the new theme's colour.
    void sigueAlTema()
    {
        // The colour is given as a pointer to the palette member, not as a colour, so the icon
        // follows whichever theme is current when it paints.
        Svg icono(icono::equis, {{QStringLiteral("c"), &Colores::acento}}, 48, 48);
        Tema::actual().forzar(false);
        QVERIFY(cuantos(foto(icono), Colores::claro().acento) > 20);
        Tema::actual().forzar(true);
        // No light-accent pixels remain once dark is forced, so the first colour is not kept.
        QCOMPARE(cuantos(foto(icono), Colores::claro().acento), 0);
        QVERIFY(cuantos(foto(icono), Colores::oscuro().acento) > 20);
    }

    void isotipo()
    {
        Tema::actual().forzar(false);
        Isotipo porDefecto(64);
        QCOMPARE(porDefecto.size(), QSize(64, 64));
        const QImage imagen = foto(porDefecto);
        // Samples on the 64 px symbol: (32,11) is the brand magenta, the centre (32,32) is the
        // strong text colour, and (32,4) stays transparent.
        QCOMPARE(imagen.pixelColor(32, 11).name(), magentaDeMarca.name()); // the top node
        QCOMPARE(imagen.pixelColor(32, 32).name(), Colores::claro().textoFuerte.name()); // the centre
        QCOMPARE(imagen.pixelColor(32, 4).alpha(), 0);

        Isotipo enAcento(64, &Colores::acento);
        // With a colour given, the centre takes the accent instead of the strong text colour.
        QCOMPARE(foto(enAcento).pixelColor(32, 32).name(), Colores::claro().acento.name());

        // The compact symbol of the home question box.
        const QString compacto = svg::conColores(
            Isotipo::compacto, {{QStringLiteral("c"), QColor(Qt::blue)}, {QStringLiteral("mg"), magentaDeMarca}});
        QVERIFY(!compacto.contains(QLatin1String("var(--")));
        QVERIFY(QSvgRenderer(compacto.toUtf8()).isValid());
    }

    void logotipoYMarca()
    {
        Tema::actual().forzar(true);
        Logotipo logo(40);
        logo.resize(logo.sizeHint());
        const QImage imagen = foto(logo);
        // The left 55% and the right 35% are checked, leaving the band between 55% and 65% out so
        // letters near the colour change do not count.
        const QRect izquierda(0, 0, imagen.width() * 55 / 100, imagen.height());
        const QRect derecha(imagen.width() * 65 / 100, 0, imagen.width() * 35 / 100, imagen.height());
        const Colores &c = Colores::oscuro();
        // "Qui" in the strong text colour, "ra" in the accent.
        QVERIFY(cuantos(imagen, c.textoFuerte, izquierda) > 50);
        // Zero counts make the split strict: no accent on the left and no strong text on the
        // right.
        QCOMPARE(cuantos(imagen, c.acento, izquierda), 0);
        QVERIFY(cuantos(imagen, c.acento, derecha) > 50);
        QCOMPARE(cuantos(imagen, c.textoFuerte, derecha), 0);
        QCOMPARE(logo.accessibleName(), QStringLiteral("Quira"));

        // The brand is only as wide as its content.
        Marca marca(26, 18, 10);
        Logotipo texto(18);
        // The expected width adds the first and third constructor arguments to the width of a
        // wordmark of size 18, the second argument.
        QCOMPARE(marca.sizeHint().width(), 26 + 10 + texto.sizeHint().width());
        QCOMPARE(marca.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }

    void isotipoQueGira()
    {
        QWidget ventana;
        ventana.resize(700, 900);
        auto *gira = new IsotipoQueGira(true, &ventana);
        ventana.show();
        // At 700 wide the tile is 18 px; widening to 800 makes it 34 px. QTRY waits because the
        // resize reaches it through the event loop.
        QCOMPARE(gira->size(), QSize(18, 18));
        ventana.resize(800, 900); // from 768 wide: the larger tile
        QTRY_COMPARE(gira->size(), QSize(34, 34));

        // The environment switch is saved and cleared so the turning runs; it is put back at the
        // end.
        const QByteArray antes = qgetenv("QUIRA_SIN_ANIMACION");
        qunsetenv("QUIRA_SIN_ANIMACION");
        QTRY_VERIFY(gira->angulo() > 0);
        gira->setGirando(false); // upright at once
        QCOMPARE(gira->angulo(), 0.0);
        // At rest and upright, the centre pixel (17,17) is in the accent.
        QCOMPARE(foto(*gira).pixelColor(17, 17).name(), Colores::de().acento.name());
        gira->setGirando(true);
        QTRY_VERIFY(gira->angulo() > 0);

        // With animations switched off it stands upright while it turns.
        qputenv("QUIRA_SIN_ANIMACION", "1");
        // Setting the variable alone brings the angle to 0 while `setGirando(true)` is still in
        // force.
        QCOMPARE(gira->angulo(), 0.0);
        // Upright under the switch, the centre draws in the strong text colour rather than the
        // accent.
        QCOMPARE(foto(*gira).pixelColor(17, 17).name(), Colores::de().textoFuerte.name());
        qputenv("QUIRA_SIN_ANIMACION", antes);
    }

    void marcasDeFuera()
    {
        const QString claude = marcas_de_fuera::claude();
        // The first outside mark is on a 100-unit view box and carries its own fixed colour.
        QVERIFY(claude.contains(QLatin1String("viewBox=\"0 0 100 100\"")));
        QVERIFY(claude.contains(QLatin1String("#D97757")));
        QVERIFY(QSvgRenderer(claude.toUtf8()).isValid());
        // The second mark comes in a light and a dark form; each is rendered into a transparent 44
        // by 44 image.
        for (const bool oscuro : {false, true}) {
            QSvgRenderer dibujo(marcas_de_fuera::chatGpt(oscuro));
            QVERIFY(dibujo.isValid());
            QImage imagen(44, 44, QImage::Format_ARGB32);
            imagen.fill(Qt::transparent);
            QPainter pintor(&imagen);
            dibujo.render(&pintor);
            pintor.end();
            // White on the dark theme, black on the light one.
            QVERIFY(cuantos(imagen, oscuro ? Qt::white : Qt::black) > 20);
            // Counting the opposite colour as zero makes sure each form uses only its own ink.
            QCOMPARE(cuantos(imagen, oscuro ? Qt::black : Qt::white), 0);
        }
    }
};

QTEST_MAIN(PruebaMarca)
#include "prueba_marca.moc"
