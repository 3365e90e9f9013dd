/*
 * Tests the theme layer: the fixed light and dark palettes and their blend, the hero gradient and
 * its banded painting, font styles, window size classes, the light/dark decision, and how the
 * theme follows the desktop portal's colour scheme. The portal tests start a private D-Bus, export
 * a fake settings object from its own thread, and broadcast SettingChanged with anunciar.
 * AjustesDelEscritorio and Tema, built on the client connection, are then checked as they react.
 * Tests that depend on QUIRA_TEMA or QUIRA_SIN_ANIMACION set or clear them around the step that
 * reads them, then put them back.
 */
#include "app_quira/tema/ajustes_del_escritorio.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"
#include "app_quira/tema/tamano.h"
#include "app_quira/tema/tema.h"
#include "tests/comun/bus_privado.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Both the exported fake object and every signal from anunciar use this path and interface, so the
// client's reads and its subscription meet them.
const QString kRuta = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterfaz = QStringLiteral("org.freedesktop.portal.Settings");

// The desktop portal's settings, as xdg-desktop-portal answers them (a value wrapped
// in two variants). It lives on its own thread: the client reads it blocking.
class PortalFalso : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Keys are "namespace/key", matching how Read joins espacio and clave; values are stored bare
    // and wrapped only when answered.
    QHash<QString, QVariant> valores;

public slots:
    // A key that is not in valores gets the NotFound error reply through QDBusContext, so the
    // client sees an error instead of a value.
    QDBusVariant Read(const QString &espacio, const QString &clave)
    {
        const auto v = valores.constFind(espacio + u'/' + clave);
        if (v == valores.cend()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no"));
            return {};
        }
        // Two variant layers: the reply's own variant holding the value's variant. The
        // valorDelPortal rows check that the client reads through up to two layers.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(*v)));
    }
};

// The value is wrapped once, as the signal's third argument. It goes out on the connection passed
// in, which is the one holding the portal's service name.
void anunciar(QDBusConnection &bus, const QString &espacio, const QString &clave, const QVariant &valor)
{
    QDBusMessage senal = QDBusMessage::createSignal(kRuta, kInterfaz, QStringLiteral("SettingChanged"));
    senal << espacio << clave << QVariant::fromValue(QDBusVariant(valor));
    bus.send(senal);
}

// The name carries alpha too, and comparing names compares only the 8-bit ARGB channels. QColor's
// own equality would also compare the colour spec.
QString hex(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

class PruebaTema : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives one field's light and dark value together with the expected #AARRGGBB text of
    // each.
    void colores_data()
    {
        QTest::addColumn<QColor>("claro");
        QTest::addColumn<QColor>("oscuro");
        QTest::addColumn<QString>("enClaro");
        QTest::addColumn<QString>("enOscuro");
        const Colores &c = Colores::claro();
        const Colores &o = Colores::oscuro();
        QTest::newRow("fondo") << c.fondo << o.fondo << "#fff5f4fb" << "#ff16122e";
        QTest::newRow("textoFuerte") << c.textoFuerte << o.textoFuerte << "#ff1a1630" << "#ffefe9f7";
        // Opacities become alpha bytes rounded to the nearest: 0.10 -> 26, 0.26 -> 66.
        QTest::newRow("tinte") << c.tinte << o.tinte << "#1a7c5cdb" << "#297c5cdb";
        QTest::newRow("borde") << c.borde << o.borde << "#ffe3dff2" << "#427c5cdb";
        // Only the shadow's colour is checked here; its offset and blur are checked in
        // sombraYMezcla.
        QTest::newRow("sombra") << c.sombra.color << o.sombra.color << "#24503ca0" << "#73000000";
        QTest::newRow("cortina") << c.cortina << o.cortina << "#6b1a1630" << "#9e080612";
        QTest::newRow("acento") << c.acento << o.acento << "#ffb0357a" << "#ffef72b5";
        QTest::newRow("naranja") << c.naranja << o.naranja << "#ffa14a0c" << "#fff29a5a";
    }

    void colores()
    {
        QFETCH(QColor, claro);
        QFETCH(QColor, oscuro);
        QFETCH(QString, enClaro);
        QFETCH(QString, enOscuro);
        QCOMPARE(hex(claro), enClaro);
        QCOMPARE(hex(oscuro), enOscuro);
    }

    // Both palettes share one shadow geometry; only the colour differs.
    void sombraYMezcla()
    {
        for (const Colores *c : {&Colores::claro(), &Colores::oscuro()}) {
            QCOMPARE(c->sombra.desplazamiento, QPointF(0, 18));
            QCOMPARE(c->sombra.difuminado, 50.0);
        }
        // entre blends channel by channel. At 0 it gives the light palette and at 1 the dark one,
        // as the next two lines check on different fields.
        const Colores mitad = Colores::entre(Colores::claro(), Colores::oscuro(), 0.5);
        QCOMPARE(hex(Colores::entre(Colores::claro(), Colores::oscuro(), 0).fondo), hex(Colores::claro().fondo));
        QCOMPARE(hex(Colores::entre(Colores::claro(), Colores::oscuro(), 1).borde), hex(Colores::oscuro().borde));
        // fondo's red is 0xF5 = 245 in light and 0x16 = 22 in dark, so the midpoint is (245 + 22 +
        // 1) / 2 = 134, which rounds half up.
        QCOMPARE(mitad.fondo.red(), (0xF5 + 0x16 + 1) / 2);
        // borde's alpha is 255 in light and 66 in dark, giving (255 + 66 + 1) / 2 = 161.
        QCOMPARE(mitad.borde.alpha(), (255 + 66 + 1) / 2);
    }

    void heroEsUnaElipseArribaALaDerecha()
    {
        const Colores &c = Colores::oscuro();
        // The whole 400×200 canvas is filled with the brush colores::hero returns for that
        // rectangle.
        QImage lienzo(400, 200, QImage::Format_ARGB32);
        QPainter(&lienzo).fillRect(lienzo.rect(), colores::hero(c, lienzo.rect()));
        QCOMPARE(hex(lienzo.pixelColor(328, 16)), hex(c.heroInicio)); // 82 % across, 8 % down
        // The bottom-left corner is the point furthest from the start and must already be the end
        // colour.
        QCOMPARE(hex(lienzo.pixelColor(0, 199)), hex(c.heroFin));
        // Stretched: at the same distance from the centre, further along the wide side
        // is still nearer the first colour.
        const int a = qGray(lienzo.pixel(328 - 80, 16));
        const int b = qGray(lienzo.pixel(328, 16 + 80));
        QVERIFY2(a > b, qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
    }

    // The welcome page paints the hero in bands, only where the gradient is not yet
    // its last colour: what one fill of the whole box shows.
    void pintarHeroEsElMismoDegradado_data()
    {
        QTest::addColumn<bool>("oscuro");
        QTest::addColumn<QSize>("tamano");
        QTest::newRow("claro, teléfono") << false << QSize(390, 844);
        QTest::newRow("oscuro, teléfono") << true << QSize(390, 844);
        QTest::newRow("claro, escritorio") << false << QSize(1280, 800);
        QTest::newRow("oscuro, escritorio") << true << QSize(1280, 800);
        // A very wide, very short box checks the banding when the gradient hardly fits vertically.
        QTest::newRow("apaisada y baja") << true << QSize(1000, 97);
    }

    void pintarHeroEsElMismoDegradado()
    {
        QFETCH(bool, oscuro);
        QFETCH(QSize, tamano);
        const Colores &c = oscuro ? Colores::oscuro() : Colores::claro();
        // Premultiplied format for both, so pixel() returns values of the same kind for the
        // comparison.
        QImage entero(tamano, QImage::Format_ARGB32_Premultiplied);
        QImage enBandas(tamano, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&entero);
            // Both images start from fondo, so the only difference is pintarHero versus a single
            // fill with the hero brush.
            p.fillRect(entero.rect(), c.fondo);
            p.fillRect(entero.rect(), colores::hero(c, entero.rect()));
        }
        {
            QPainter p(&enBandas);
            p.fillRect(enBandas.rect(), c.fondo);
            colores::pintarHero(p, c, enBandas.rect());
        }
        // Qt steps a gradient along each span from its start: a span that starts
        // elsewhere may round a channel the other way, never further.
        int diferencia = 0;
        // Every channel of every pixel is compared; the largest difference seen must stay at most
        // 1.
        for (int y = 0; y < tamano.height(); ++y)
            for (int x = 0; x < tamano.width(); ++x) {
                const QRgb a = enBandas.pixel(x, y), b = entero.pixel(x, y);
                diferencia = std::max({diferencia, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        QVERIFY2(diferencia <= 1, qPrintable(QString::number(diferencia)));
    }

    void letra()
    {
        // The spacing asked for is em × size: -0.03 × 12 = -0.36 px, absolute. A weight of 700
        // must come back as QFont::Bold.
        const Estilo e = Letra::manrope(12, {.em = -0.03, .peso = 700});
        QCOMPARE(QFontInfo(e.fuente).family(), QStringLiteral("Manrope"));
        QCOMPARE(e.fuente.letterSpacingType(), QFont::AbsoluteSpacing);
        // Qt keeps the spacing in 1/64 of a pixel.
        QVERIFY(qAbs(e.fuente.letterSpacing() - -0.36) <= 1.0 / 64);
        QCOMPARE(e.fuente.weight(), QFont::Bold);
        QCOMPARE(QFontInfo(e.fuente).pixelSize(), 12);
        // With no colour given, the style's colour pointer stays empty.
        QVERIFY(!e.color);

        // Fractional sizes are asked for as points at the screen's resolution.
        const qreal ppp = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        // Worked example: at 96 dpi, 14.5 px is asked for as 14.5 × 72 / 96 = 10.875 pt, and
        // converting back gives 14.5.
        QVERIFY(qFuzzyCompare(Letra::manrope(14.5).fuente.pointSizeF() * ppp / 72, 14.5));

        // alto scales the size, so the line spacing is 11 × 1.5 = 16.5. color is a pointer to a
        // Colores member, resolved against a palette by en().
        const Estilo m = Letra::mono(11, {.alto = 1.5, .color = &Colores::acento});
        QVERIFY(QFontInfo(m.fuente).family().startsWith(QStringLiteral("Space Mono")));
        QCOMPARE(m.interlineado(), 16.5);
        QVERIFY(m.lineaDeBase() > 8 && m.lineaDeBase() < 16.5);
        QCOMPARE(m.color->en(Colores::oscuro()), Colores::oscuro().acento);
        // Without alto, the line spacing is the font's own lineSpacing.
        QCOMPARE(Letra::manrope(12).interlineado(), QFontMetricsF(Letra::manrope(12).fuente).lineSpacing());
    }

    // The rows expect: telefono when the short side is under 600; otherwise ipadHorizontal when
    // wider than tall and ipadVertical when not, as 600×600 shows. tableta from a width of 768 up,
    // ancha from 1024 up, and a margin of 16 on a phone and 26 otherwise.
    void tamano_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("tableta");
        QTest::addColumn<bool>("ancha");
        QTest::addColumn<int>("margen");
        QTest::newRow("teléfono") << QSize(390, 800) << "Tamano.telefono" << false << false << 16;
        QTest::newRow("800x500: teléfono y tableta") << QSize(800, 500) << "Tamano.telefono" << true << false << 16;
        QTest::newRow("lado corto 599") << QSize(1200, 599) << "Tamano.telefono" << true << true << 16;
        QTest::newRow("lado corto 600, apaisada") << QSize(900, 600) << "Tamano.ipadHorizontal" << true << false << 26;
        QTest::newRow("cuadrada") << QSize(600, 600) << "Tamano.ipadVertical" << false << false << 26;
        QTest::newRow("767 de ancho") << QSize(767, 1000) << "Tamano.ipadVertical" << false << false << 26;
        QTest::newRow("768 de ancho") << QSize(768, 1024) << "Tamano.ipadVertical" << true << false << 26;
        QTest::newRow("1023 de ancho") << QSize(1023, 700) << "Tamano.ipadHorizontal" << true << false << 26;
        QTest::newRow("1024 de ancho") << QSize(1024, 768) << "Tamano.ipadHorizontal" << true << true << 26;
    }

    void tamano()
    {
        QFETCH(QSize, ventana);
        QFETCH(QString, clase);
        QFETCH(bool, tableta);
        QFETCH(bool, ancha);
        QFETCH(int, margen);
        QCOMPARE(tamano::texto(tamano::de(QSizeF(ventana))), clase);
        QCOMPARE(tamano::esTableta(QSizeF(ventana)), tableta);
        QCOMPARE(tamano::esAncha(QSizeF(ventana)), ancha);
        QCOMPARE(tamano::margenLateral(QSizeF(ventana)), margen);

        // A widget answers for the window that holds it, not for itself.
        QWidget marco;
        marco.resize(ventana);
        auto *dentro = new QWidget(&marco);
        dentro->resize(100, 100);
        QCOMPARE(tamano::texto(tamano::de(dentro)), clase);
        QCOMPARE(tamano::esTableta(dentro), tableta);
    }

    void alCambiarLaVentanaSigueAlWidgetDeVentana()
    {
        QWidget ventana;
        // The callback is registered before the page has a window, so it must still fire after
        // reparenting.
        auto *pagina = new QWidget; // built apart, as pages are, and put in the window later
        auto *dentro = new QWidget(pagina);
        int veces = 0;
        tamano::alCambiarLaVentana(dentro, [&] { ++veces; });
        ventana.resize(500, 500);
        pagina->setParent(&ventana);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // Showing the window may already run the callback, so only calls after this count.
        // QTRY_VERIFY waits for the resize event to arrive.
        const int antes = veces;
        ventana.resize(900, 700);
        QTRY_VERIFY(veces > antes);
    }

    // The rows set the order: a forced value beats the desktop, and the desktop beats the palette.
    // An unknown forced value is ignored.
    void eleccion_data()
    {
        QTest::addColumn<QString>("forzado");
        QTest::addColumn<int>("escritorio"); // -1 none, 0 light, 1 dark
        QTest::addColumn<bool>("paletaOscura");
        QTest::addColumn<bool>("oscuro");
        QTest::newRow("forzado oscuro gana al escritorio") << "oscuro" << 0 << false << true;
        QTest::newRow("forzado claro gana a la paleta") << "claro" << -1 << true << false;
        QTest::newRow("manda el escritorio") << "" << 1 << false << true;
        QTest::newRow("escritorio claro con paleta oscura") << "" << 0 << true << false;
        QTest::newRow("sin preferencia: la paleta") << "" << -1 << true << true;
        QTest::newRow("valor raro no fuerza") << "negro" << -1 << false << false;
    }

    void eleccion()
    {
        QFETCH(QString, forzado);
        QFETCH(int, escritorio);
        QFETCH(bool, paletaOscura);
        QFETCH(bool, oscuro);
        // The warning naming the bad value must appear; QTest fails the row if an expected message
        // is never seen.
        if (forzado == QLatin1String("negro"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QUIRA_TEMA=negro")));
        // The column's -1, 0 and 1 become nullopt, false and true.
        const std::optional<bool> delEscritorio = escritorio < 0 ? std::nullopt : std::optional<bool>(escritorio == 1);
        QCOMPARE(Tema::decidir(Tema::forzadoPor(forzado), delEscritorio, paletaOscura), oscuro);
    }

    // The rows expect 1 as dark, 2 as light, and 0 or any other number as no preference. Up to two
    // QDBusVariant wrappings are read through, and a non-number gives no preference.
    void valorDelPortal_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("oscuro"); // -1 none
        const auto envuelto = [](const QVariant &v) { return QVariant::fromValue(QDBusVariant(v)); };
        QTest::newRow("oscuro") << QVariant(uint(1)) << 1;
        QTest::newRow("claro") << QVariant(uint(2)) << 0;
        QTest::newRow("sin preferencia") << QVariant(uint(0)) << -1;
        QTest::newRow("desconocido") << QVariant(uint(7)) << -1;
        QTest::newRow("una envoltura") << envuelto(uint(1)) << 1;
        QTest::newRow("dos envolturas") << envuelto(envuelto(uint(2))) << 0;
        QTest::newRow("no es número") << QVariant(QStringLiteral("dark")) << -1;
    }

    void valorDelPortal()
    {
        QFETCH(QVariant, valor);
        QFETCH(int, oscuro);
        const std::optional<bool> r = AjustesDelEscritorio::oscuroDe(valor);
        QCOMPARE(r ? int(*r) : -1, oscuro);
    }

    void sigueAlPortal()
    {
        // Skipped when dbus-daemon is missing, since BusPrivado needs it to start a private bus.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon no está instalado");
        BusPrivado bus;
        QVERIFY(bus.listo());
        QThread hilo;
        hilo.start();
        PortalFalso portal;
        portal.valores.insert(QStringLiteral("org.freedesktop.appearance/color-scheme"), uint(1));
        portal.valores.insert(QStringLiteral("org.gnome.desktop.interface/enable-animations"), false);
        // valores is filled before the move, so the hash is not written once the portal answers
        // from hilo. It runs apart because the client's first read blocks the main thread.
        portal.moveToThread(&hilo);
        QDBusConnection lado = bus.conexion(QStringLiteral("portal"));
        // The client reaches the portal by this service name, so both the name and the object must
        // be registered before AjustesDelEscritorio is built.
        QVERIFY(lado.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QVERIFY(lado.registerObject(kRuta, &portal, QDBusConnection::ExportAllSlots));

        AjustesDelEscritorio ajustes(bus.conexion(QStringLiteral("cliente")));
        // The colour scheme is already known right after construction, while animaciones arrives
        // later, hence QTRY_COMPARE.
        QCOMPARE(ajustes.oscuro(), std::optional<bool>(true));
        QTRY_COMPARE(ajustes.animaciones(), std::optional<bool>(false)); // read without waiting

        // The second argument is the palette's darkness, here light; the desktop's dark answer
        // must win over it.
        Tema tema(&ajustes, false);
        QVERIFY(tema.oscuro());
        QCOMPARE(hex(tema.colores().fondo), hex(Colores::oscuro().fondo));

        // The desktop turns light: the theme follows (at once here: animations are off).
        QSignalSpy cambios(&tema, &Tema::cambio);
        anunciar(lado, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(2));
        QTRY_VERIFY(!tema.oscuro());
        QCOMPARE(hex(tema.colores().fondo), hex(Colores::claro().fondo));

        // No preference any more: the palette decides; other settings change nothing.
        anunciar(lado, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), uint(1));
        anunciar(lado, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(0));
        QTRY_COMPARE(ajustes.oscuro(), std::nullopt);
        QVERIFY(!tema.oscuro());

        // Teardown order: unexport, move the portal back to the main thread from inside hilo with
        // a blocking call, then stop hilo. The portal is then destroyed on the thread it belongs
        // to.
        lado.unregisterObject(kRuta);
        QThread *principal = thread();
        QMetaObject::invokeMethod(&portal, [&] { portal.moveToThread(principal); }, Qt::BlockingQueuedConnection);
        hilo.quit();
        hilo.wait();
    }

    void sinPortalLaPaletaYElForzado()
    {
        // With no portal, the dark palette decides.
        Tema porPaleta(nullptr, true);
        QVERIFY(porPaleta.oscuro());
        // QUIRA_TEMA is read when the theme is built, so clearing it right after does not undo
        // forzado's forced light.
        qputenv("QUIRA_TEMA", "claro");
        Tema forzado(nullptr, true);
        qunsetenv("QUIRA_TEMA");
        QVERIFY(!forzado.oscuro());
        forzado.forzar(true);
        QCOMPARE(hex(forzado.colores().acento), hex(Colores::oscuro().acento));
        // Clearing the override falls back to the palette given at construction, which is dark.
        forzado.forzar(std::nullopt); // back to the palette
        QVERIFY(forzado.oscuro());
    }

    // A window that guessed its own page colour (light on a light desktop, dark on a
    // dark one) shows the theme's background on every page inside it, in either way.
    void laVentanaLlevaElFondoDelTema_data()
    {
        QTest::addColumn<bool>("escritorioOscuro");
        QTest::newRow("oscuro sobre claro") << false;
        QTest::newRow("claro sobre oscuro") << true;
    }
    void laVentanaLlevaElFondoDelTema()
    {
        QFETCH(bool, escritorioOscuro);
        Tema tema(nullptr, escritorioOscuro);
        QWidget ventana;
        QPalette propia = ventana.palette();
        // The window's own colour is the fondo of the palette matching the desktop (0x16, 0x12,
        // 0x2E are 22, 18, 46). Only forcing the opposite theme can make the page differ from it.
        propia.setColor(QPalette::Window, escritorioOscuro ? QColor(22, 18, 46) : QColor(245, 244, 251));
        ventana.setPalette(propia);
        auto *pagina = new QWidget(&ventana);
        pagina->setAutoFillBackground(true);
        pagina->resize(40, 40);
        // The theme is forced opposite to the desktop before vestir, so a page still showing the
        // window's own colour would fail.
        tema.forzar(!escritorioOscuro);
        tema.vestir(&ventana);
        // grab renders the page, and its centre pixel must be the theme's fondo.
        QCOMPARE(hex(pagina->grab().toImage().pixelColor(20, 20)), hex(tema.colores().fondo));
        tema.forzar(escritorioOscuro); // and it follows a change
        QCOMPARE(hex(pagina->grab().toImage().pixelColor(20, 20)), hex(tema.colores().fondo));
    }

    void cambioAnimadoLlegaAlFinal()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon no está instalado");
        BusPrivado bus;
        QVERIFY(bus.listo());
        QDBusConnection lado = bus.conexion(QStringLiteral("portal"));
        QVERIFY(lado.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        // The service name is registered but no object is exported, so the first reads get no
        // answer and the palette's light decides.
        AjustesDelEscritorio ajustes(bus.conexion(QStringLiteral("cliente"))); // no object: no answer
        Tema tema(&ajustes, false);
        QVERIFY(!tema.oscuro());

        const QByteArray antes = qgetenv("QUIRA_SIN_ANIMACION");
        // Animation must be on, so the variable is cleared and its earlier value kept for putting
        // back.
        qunsetenv("QUIRA_SIN_ANIMACION");
        QSignalSpy cambios(&tema, &Tema::cambio);
        anunciar(lado, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), uint(1));
        QTRY_VERIFY(tema.oscuro());
        // The colour is waited for separately, because the animation can still be running after
        // oscuro() flips.
        QTRY_COMPARE(hex(tema.colores().fondo), hex(Colores::oscuro().fondo));
        qputenv("QUIRA_SIN_ANIMACION", antes);
        // More than two cambio signals means intermediate colours were emitted on the way.
        QVERIFY2(cambios.size() > 2, "the colours move in steps");
    }
};

// QTEST_MAIN is used because the tests build widgets and grab them.
QTEST_MAIN(PruebaTema)
#include "prueba_tema.moc"
