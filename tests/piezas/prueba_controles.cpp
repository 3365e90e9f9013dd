/*
 * Qt Test cases for the app's small widgets: the press wrapper Pulsable and the chips built on it,
 * the search box, keyboard dismissal, the window wrapper's safe area, accessible scroll areas,
 * Caja's painted outline, skeleton placeholders, capped waits with retry, the loading box, text
 * selection and expandable long text. Most cases put one widget in a VentanaDePrueba, drive it
 * with QTest mouse and key events, and read state back through getters or the accessibility
 * interface. Cases that depend on time shorten the global Plazos through PlazosDePrueba, which
 * restores them when it goes out of scope.
 */
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/areas_accesibles.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/carga.h"
#include "app_quira/piezas/chips.h"
#include "app_quira/piezas/con_ventana.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/fallo_con_reintento.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/seleccion.h"
#include "app_quira/piezas/suelta_el_teclado.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/texto_largo.h"
#include "app_services/utilities/plazos.h"
#include "tests/comun/buscar.h"
#include "tests/comun/lo_cortado.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;

// These registrations let Esquinas and optional colours serve as QTest data columns, which
// addColumn and QFETCH require.
Q_DECLARE_METATYPE(Esquinas)
Q_DECLARE_METATYPE(std::optional<QColor>)

namespace {

// Builds a TextoAcotado in Letra::manrope(12), the text most cases press, measure or select.
TextoAcotado *texto(const QString &t)
{
    return new TextoAcotado(t, Letra::manrope(12));
}

QAccessibleInterface *accesible(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// A chip of each kind, by its number: set (removes), set (changes), chooser, favourites
// off, favourites on (these two show their own text).
Pulsable *chip(int cual, const QString &texto)
{
    // Any number above 3, not only 4, gives the favourites chip switched on.
    switch (cual) {
    case 0: return new ChipPuesto(texto, [] {});
    case 1: return new ChipPuesto(texto, [] {}, true);
    case 2: return new ChipDesplegable(texto, [] {});
    case 3: return new ChipFavoritos(false, [] {});
    default: return new ChipFavoritos(true, [] {});
    }
}

// The limits scaled down for one test, and put back after it.
struct PlazosDePrueba
{
    // Copies the current limits by value, then sets the capped wait to 60 ms so it expires
    // quickly. The destructor copies the saved limits back, which also undoes any later change a
    // case makes, such as the 400 ms and one-hour caps below.
    PlazosDePrueba() : antes(Plazos::actuales()) { Plazos::actuales().esperaConTope = 60ms; }
    ~PlazosDePrueba() { Plazos::actuales() = antes; }
    Plazos antes;
};

} // namespace

class PruebaControles : public QObject
{
    Q_OBJECT

private slots:
    void pulsableCreceHastaSuAltoMinimoYTomaToquesAhi_data()
    {
        QTest::addColumn<int>("altoMinimo");
        QTest::newRow("botón") << Pulsable::kBoton;
        QTest::newRow("elemento de barra") << Pulsable::kElementoDeBarra;
    }

    // The 14×14 icon is centred vertically in the taller Pulsable, so its top is (altoMinimo − 14)
    // / 2. For a minimum of 44, that would be 15.
    void pulsableCreceHastaSuAltoMinimoYTomaToquesAhi()
    {
        QFETCH(int, altoMinimo);
        int toques = 0;
        auto *p = new Pulsable(Svg::icono(icono::equis, &Colores::textoCuerpo, 14), [&] { ++toques; }, QString(),
                               altoMinimo);
        VentanaDePrueba v(p);
        QCOMPARE(p->height(), altoMinimo);
        QCOMPARE(p->child()->geometry(), QRect(0, (altoMinimo - 14) / 2, 14, 14));
        // Below the content, in the added room.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(p->width() - 2, altoMinimo - 2));
        QCOMPARE(toques, 1);
    }

    // With kEnLinea there is no added room, so the wrapper's height is exactly its content's.
    void pulsableSinAltoMinimoEsTanAltoComoSuContenido()
    {
        auto *contenido = texto(QStringLiteral("Ver más"));
        auto *p = new Pulsable(contenido, {}, QString(), Pulsable::kEnLinea);
        VentanaDePrueba v(p);
        QCOMPARE(p->height(), contenido->height());
    }

    // A press inside sets pulsado and a scale of 0.98. A release at the same point restores 1.0
    // and counts one tap, because it ends inside.
    void pulsableSeEncogeMientrasSePulsa()
    {
        int toques = 0;
        auto *p = new Pulsable(texto(QStringLiteral("Entrar")), [&] { ++toques; });
        VentanaDePrueba v(p);
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(p->pulsado());
        QCOMPARE(p->escala(), 0.98);
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!p->pulsado());
        QCOMPARE(p->escala(), 1.0);
        QCOMPARE(toques, 1);
    }

    // The box is solid magenta, 200×50. Pressed, it is drawn at 0.98 scale, so column 0 at y = 25,
    // the vertical middle, is left uncovered, while the centre pixel stays magenta.
    void elContenidoSeDibujaAl98PorCiento()
    {
        auto *relleno = new Caja(nullptr, magentaDeMarca, std::nullopt, 0);
        relleno->setFixedSize(200, 50);
        auto *p = new Pulsable(relleno, [] {});
        VentanaDePrueba v(p);
        const auto borde = [p] { return p->grab().toImage().pixelColor(0, 25); };
        QCOMPARE(borde(), QColor(magentaDeMarca));
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 25));
        // 2 px of 200 on each side are left bare about the centre.
        QVERIFY(borde() != QColor(magentaDeMarca));
        QCOMPARE(p->grab().toImage().pixelColor(100, 25), QColor(magentaDeMarca));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(5, 25));
        QCOMPARE(borde(), QColor(magentaDeMarca));
    }

    // Moving 30 px below the bottom edge cancels the press immediately, before any release.
    void arrastrarFueraCancelaSinTocar()
    {
        int toques = 0;
        auto *p = new Pulsable(texto(QStringLiteral("Entrar")), [&] { ++toques; });
        VentanaDePrueba v(p);
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(p, QPoint(5, p->height() + 30));
        QVERIFY(!p->pulsado());
        QCOMPARE(p->escala(), 1.0);
        // Back over it before letting go: the press was already cancelled.
        QTest::mouseMove(p, QPoint(5, 5));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(toques, 0);
    }

    // With no action, the press still shrinks the widget, but the widget takes no focus, so the
    // keyboard cannot reach it.
    void pulsableSinAccionSeEncogeYNoHaceNada()
    {
        auto *p = new Pulsable(texto(QStringLiteral("Nada")));
        VentanaDePrueba v(p);
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(p->escala(), 0.98);
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(p->focusPolicy(), Qt::NoFocus);
    }

    // With an explicit label, that label is the accessible name. Without one, the name joins the
    // texts inside with a space, skipping a nested Pulsable that has its own label, so 'Ayuda' is
    // left out. The accessible press action fires the same callback as a tap.
    void pulsableEsUnBotonConSuEtiquetaOSusTextos()
    {
        int toques = 0;
        auto *conEtiqueta = new Pulsable(texto(QStringLiteral("×")), [&] { ++toques; }, QStringLiteral("Cerrar"));
        auto *fila = new QWidget;
        auto *capa = new QHBoxLayout(fila);
        capa->addWidget(texto(QStringLiteral("¿Ya tienes cuenta?")));
        capa->addWidget(texto(QStringLiteral("Inicia sesión")));
        // A button inside names itself, not the one around it.
        capa->addWidget(new Pulsable(texto(QStringLiteral("Ayuda")), {}, QStringLiteral("Ayuda")));
        auto *sinEtiqueta = new Pulsable(fila, [] {});
        auto *ambos = new QWidget;
        auto *columna = new QVBoxLayout(ambos);
        columna->addWidget(conEtiqueta);
        columna->addWidget(sinEtiqueta);
        VentanaDePrueba v(ambos);

        QAccessibleInterface *i = accesible(conEtiqueta);
        QCOMPARE(i->role(), QAccessible::Button);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Cerrar"));
        QCOMPARE(accesible(sinEtiqueta)->text(QAccessible::Name), QStringLiteral("¿Ya tienes cuenta? Inicia sesión"));
        i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(toques, 1);
    }

    // The widget takes focus by Tab only. Space and Return each fire the action, hence two taps.
    void pulsableRespondeAlTeclado()
    {
        int toques = 0;
        auto *p = new Pulsable(texto(QStringLiteral("Entrar")), [&] { ++toques; });
        VentanaDePrueba v(p);
        QCOMPARE(p->focusPolicy(), Qt::TabFocus);
        p->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p, Qt::Key_Space);
        QTest::keyClick(p, Qt::Key_Return);
        QCOMPARE(toques, 2);
    }

    void chipsSeAnuncianSegunSuEstado_data()
    {
        QTest::addColumn<int>("cual");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("puesto, quitar") << 0 << QStringLiteral("Quitar: Laboral");
        QTest::newRow("puesto, cambiar") << 1 << QStringLiteral("Cambiar: Laboral");
        QTest::newRow("desplegable") << 2 << QStringLiteral("Laboral");
        QTest::newRow("favoritos apagado") << 3 << QStringLiteral("Ver sólo las favoritas");
        QTest::newRow("favoritos puesto") << 4 << QStringLiteral("Quitar el filtro de favoritos");
    }

    // Chips have no minimum height, so they are as tall as their content.
    void chipsSeAnuncianSegunSuEstado()
    {
        QFETCH(int, cual);
        QFETCH(QString, etiqueta);
        Pulsable *chip = ::chip(cual, QStringLiteral("Laboral"));
        VentanaDePrueba v(chip);
        QCOMPARE(accesible(chip)->text(QAccessible::Name), etiqueta);
        QCOMPARE(chip->altoMinimo(), 0);
        // As wide as its content, not as the window.
        QVERIFY(chip->width() < 200);
    }

    // A chip wider than the filter row of a phone (390 px, 16 px margins) wraps its
    // text, and it and its pill grow to hold the lines.
    void chipMasAnchoQueSuFilaMuestraTodoSuTexto_data()
    {
        QTest::addColumn<int>("cual");
        QTest::newRow("puesto, quitar") << 0;
        QTest::newRow("puesto, cambiar") << 1;
        QTest::newRow("desplegable") << 2;
    }

    // Flujo lays out the chips in wrapping rows with 7 px gaps in both directions. The row is
    // sized by hand to heightForWidth(390), as a parent layout would size it. Inside the 16 px
    // margins the long chip has 358 px, so its text takes exactly two lines, and lo_cortado must
    // report nothing clipped anywhere in the window.
    void chipMasAnchoQueSuFilaMuestraTodoSuTexto()
    {
        QFETCH(int, cual);
        Pulsable *chip =
            ::chip(cual, QStringLiteral("Categoría: Terminación de la relación laboral — Despido intempestivo"));
        // Placed as a page's column places its rows: at the phone's width, as high as the
        // row asks there.
        QWidget ventana;
        ventana.resize(390, 600);
        auto *fila = new QWidget(&ventana);
        auto *flujo = new Flujo(7, 7, Qt::AlignVCenter, fila);
        flujo->setContentsMargins(16, 0, 16, 0);
        flujo->addWidget(new ChipPuesto(QStringLiteral("Año: 2020"), [] {}));
        flujo->addWidget(chip);
        fila->setGeometry(0, 0, 390, fila->heightForWidth(390));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const auto *texto = chip->findChild<TextoAcotado *>();
        QCOMPARE(texto->lineasMostradas().size(), 2);
        const QStringList cortado = lo_cortado::en(&ventana);
        QVERIFY2(cortado.isEmpty(), qPrintable(cortado.join(u'\n')));
    }

    // The accessible label follows setActivo both ways, not only at construction.
    void favoritosCambiaSuEtiquetaAlEncenderse()
    {
        auto *chip = new ChipFavoritos(false, {});
        VentanaDePrueba v(chip);
        chip->setActivo(true);
        QCOMPARE(chip->etiqueta(), QStringLiteral("Quitar el filtro de favoritos"));
        chip->setActivo(false);
        QCOMPARE(chip->etiqueta(), QStringLiteral("Ver sólo las favoritas"));
    }

    // The box is built busy (last argument true), so a click on its button is ignored. The
    // button's content is dimmed to 0.6 opacity through a graphics effect, while the button keeps
    // its accessible name. Clearing busy restores full opacity, and clicks search again.
    void cajaDeBusquedaOcupada()
    {
        int busquedas = 0;
        auto *caja = new CajaDeBusqueda(QStringLiteral("Buscar en el compendio"), [&] { ++busquedas; }, {},
                                        QStringLiteral("Buscar"), true);
        VentanaDePrueba v(caja);
        QTest::mouseClick(caja->boton(), Qt::LeftButton, {}, caja->boton()->rect().center());
        QCOMPARE(busquedas, 0);
        auto *efecto = qobject_cast<QGraphicsOpacityEffect *>(caja->boton()->child()->graphicsEffect());
        QVERIFY(efecto);
        QCOMPARE(efecto->opacity(), 0.6);
        QCOMPARE(accesible(caja->boton())->text(QAccessible::Name), QStringLiteral("Buscar"));

        // Enter in the field searches even while busy.
        QTest::keyClick(caja->campo(), Qt::Key_Return);
        QCOMPARE(busquedas, 1);

        caja->setOcupado(false);
        QCOMPARE(efecto->opacity(), 1.0);
        QTest::mouseClick(caja->boton(), Qt::LeftButton, {}, caja->boton()->rect().center());
        QCOMPARE(busquedas, 2);
    }

    // The clear button shows only while the field has text. It hides again after a setText to
    // empty, so it tracks the text itself, not just its own clicks.
    void borrarLaBusquedaSigueAlTexto()
    {
        int borrados = 0;
        auto *caja = new CajaDeBusqueda(QStringLiteral("Buscar"), {}, [&] { ++borrados; }, QStringLiteral("Buscar"));
        VentanaDePrueba v(caja);
        Pulsable *x = buscar::cualquiera<Pulsable>(caja, [](Pulsable *p) { return p->etiqueta() == u"Borrar la búsqueda"; });
        QVERIFY(x);
        QVERIFY(!x->isVisibleTo(caja));
        QTest::keyClicks(caja->campo(), QStringLiteral("a"));
        QVERIFY(x->isVisibleTo(caja));
        QTest::mouseClick(x, Qt::LeftButton, {}, x->rect().center());
        QCOMPARE(borrados, 1);
        // Emptied by any means.
        caja->campo()->setText(QString());
        QVERIFY(!x->isVisibleTo(caja));
    }

    // SueltaElTeclado wraps the page. A click inside the field keeps the focus; a click on a plain
    // text elsewhere takes the focus away.
    void sueltaElTecladoAlPulsarFueraDelCampo()
    {
        auto *pagina = new QWidget;
        auto *campo = new QLineEdit(pagina);
        auto *fuera = texto(QStringLiteral("Fuera"));
        auto *capa = new QVBoxLayout(pagina);
        capa->addWidget(campo);
        capa->addWidget(fuera);
        VentanaDePrueba v(new SueltaElTeclado(pagina));
        campo->setFocus();
        QVERIFY(campo->hasFocus());
        QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(campo->hasFocus());
        QTest::mouseClick(fuera, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!campo->hasFocus());
    }

    // The safe area of a widget inside the wrapper is a top inset of kArriba; the wrapper itself
    // has none. kArriba is checked to be 0 on every platform except macOS.
    void conVentanaNoAnadeNadaConLaBarraDelEscritorio()
    {
        auto *pagina = new QWidget;
        auto *dentro = new QWidget(pagina);
        ConVentana envoltorio(pagina);
        QCOMPARE(ConVentana::zonaSegura(dentro), QMargins(0, ConVentana::kArriba, 0, 0));
        QCOMPARE(ConVentana::zonaSegura(&envoltorio), QMargins());
#ifndef Q_OS_MACOS
        QCOMPARE(ConVentana::kArriba, 0);
#endif
        QCOMPARE(ConVentana::kBarraSobreElContenido, 28);
    }

    // A screen reader asks for a child by an index it counted before: a scroll bar
    // hidden meanwhile leaves that index past the children, which must give none
    // (Qt's own interface read past its list there, and the app ended).
    void areaDesplazableSinHijosPasadoElFinal_data()
    {
        QTest::addColumn<bool>("conLienzo");
        QTest::newRow("QScrollArea") << true;
        QTest::newRow("QAbstractScrollArea") << false;
    }

    void areaDesplazableSinHijosPasadoElFinal()
    {
        // Installs the app's accessible interfaces for scroll areas before any interface is
        // queried.
        QFETCH(bool, conLienzo);
        areas_accesibles::instalar();
        auto *area = conLienzo ? new QScrollArea : new QAbstractScrollArea;
        auto *lienzo = new QWidget;
        lienzo->setMinimumHeight(2000);
        if (auto *a = qobject_cast<QScrollArea *>(area)) {
            a->setWidgetResizable(true);
            a->setWidget(lienzo);
        }
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->verticalScrollBar()->setRange(0, 2000); // the bare area shows its bar by its range
        VentanaDePrueba v(area, {300, 400}, true);
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());

        // While the bar shows there are two children: the viewport at index 0 and the bar's
        // container at index 1. The container is checked by index, by object and by a screen point
        // inside the bar.
        QAccessibleInterface *yo = accesible(area);
        QCOMPARE(yo->role(), QAccessible::Client);
        QCOMPARE(yo->childCount(), 2);
        QCOMPARE(yo->child(0), accesible(area->viewport()));
        QCOMPARE(yo->child(1), accesible(area->verticalScrollBar()->parentWidget()));
        QCOMPARE(yo->indexOfChild(yo->child(1)), 1);
        const QPoint enLaBarra = area->verticalScrollBar()->mapToGlobal(QPoint(2, 10));
        QCOMPARE(yo->childAt(enLaBarra.x(), enLaBarra.y()), yo->child(1));

        // Shrinking both the content and the range hides the bar, leaving one child. Indices at or
        // past that count, and negative ones, must give null.
        lienzo->setMinimumHeight(10);
        area->verticalScrollBar()->setRange(0, 0);
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(yo->childCount(), 1);
        for (int pasado : {1, 2, 1000})
            QCOMPARE(yo->child(pasado), nullptr);
        QCOMPARE(yo->child(-1), nullptr);
        QCOMPARE(yo->child(0), accesible(area->viewport()));
    }

    // A box paints its corners from a small box of its look and fills the rest: the
    // picture must be the one its whole outline gives, at any size, scale and look.
    void cajaPintadaComoSuContorno_data()
    {
        QTest::addColumn<QSize>("tamano");
        QTest::addColumn<Esquinas>("esquinas");
        QTest::addColumn<QColor>("fondo");
        QTest::addColumn<std::optional<QColor>>("borde");
        QTest::addColumn<qreal>("escala");
        const QColor claro(0xF4, 0xF1, 0xEA), translucido(0x3F, 0xBF, 0x8F, 0x33), linea(0x2A, 0x2F, 0x3A);
        QTest::newRow("tarjeta con borde") << QSize(320, 900) << Esquinas::todas(14) << claro
                                           << std::optional<QColor>(linea) << 1.0;
        QTest::newRow("al doble") << QSize(320, 200) << Esquinas::todas(14) << claro << std::optional<QColor>(linea)
                                  << 2.0;
        QTest::newRow("translúcida, sin borde") << QSize(200, 60) << Esquinas::todas(8.5) << translucido
                                                << std::optional<QColor>() << 1.0;
        QTest::newRow("borde translúcido") << QSize(200, 60) << Esquinas::todas(10) << claro
                                           << std::optional<QColor>(translucido) << 2.0;
        QTest::newRow("solo arriba") << QSize(300, 120) << Esquinas::arriba(20) << claro
                                     << std::optional<QColor>(linea) << 1.0;
        // Whatever Esquinas::pintar does with radii beyond half the box's size, the Caja must
        // produce the same picture.
        QTest::newRow("píldora, más chica que sus esquinas") << QSize(90, 30) << Esquinas::todas(100) << claro
                                                              << std::optional<QColor>(linea) << 1.0;
        QTest::newRow("píldora al doble") << QSize(64, 22) << Esquinas::todas(100) << translucido
                                          << std::optional<QColor>(linea) << 2.0;
        QTest::newRow("píldora de alto impar") << QSize(80, 27) << Esquinas::todas(100) << claro
                                               << std::optional<QColor>(linea) << 1.0;
        QTest::newRow("círculo") << QSize(28, 28) << Esquinas::todas(100) << claro << std::optional<QColor>() << 1.0;
        QTest::newRow("esquinas de media altura, sin tramo recto") << QSize(120, 28) << Esquinas::todas(13.7) << claro
                                                                   << std::optional<QColor>(linea) << 1.0;
        QTest::newRow("redondeada arriba, tan alta como sus esquinas")
            << QSize(100, 40) << Esquinas::arriba(20) << claro << std::optional<QColor>(linea) << 1.0;
        QTest::newRow("recta") << QSize(50, 40) << Esquinas() << claro << std::optional<QColor>(linea) << 1.0;
    }

    void cajaPintadaComoSuContorno()
    {
        QFETCH(QSize, tamano);
        QFETCH(Esquinas, esquinas);
        QFETCH(QColor, fondo);
        QFETCH(std::optional<QColor>, borde);
        QFETCH(qreal, escala);
        // Each canvas is the box's size times the scale in pixels, with that device pixel ratio.
        // It is filled with one opaque colour, so translucent parts blend with the same background
        // in both pictures.
        const auto lienzo = [&] {
            QImage i(tamano * escala, QImage::Format_ARGB32_Premultiplied);
            i.setDevicePixelRatio(escala);
            i.fill(QColor(0x80, 0x20, 0x60)); // a page behind the box
            return i;
        };
        Caja caja(nullptr, fondo, borde ? std::optional<Tinta>(*borde) : std::nullopt, 0);
        caja.setEsquinas(esquinas);
        caja.resize(tamano);
        QImage pintada = lienzo(), contorno = lienzo();
        // The widget paints with its own corners-and-fill path, while the reference is drawn by
        // Esquinas::pintar over the whole rectangle.
        caja.render(&pintada, {}, {}, QWidget::DrawChildren);
        QPainter p(&contorno);
        esquinas.pintar(p, QRectF(QPointF(), tamano), fondo, borde);
        p.end();
        // Tracks the largest difference in any channel across every pixel; up to 2 out of 255 is
        // tolerated.
        int peor = 0;
        for (int y = 0; y < pintada.height(); ++y)
            for (int x = 0; x < pintada.width(); ++x) {
                const QRgb a = pintada.pixel(x, y), b = contorno.pixel(x, y);
                peor = std::max({peor, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        QVERIFY2(peor <= 2, qPrintable(QStringLiteral("a channel off by %1").arg(peor)));
    }

    // A single bar is 9 high and 62% of the width left after 30 px, here (300 − 30) × 0.62 =
    // 167.4. The widget is 30 plus the bar tall and is marked invisible to accessibility.
    void esqueletoDeUnaBarraCorta()
    {
        auto *e = new Esqueleto(1);
        VentanaDePrueba v(e, {300, 600});
        const QList<QRectF> barras = e->rectangulos();
        QCOMPARE(barras.size(), 1);
        QCOMPARE(barras.first().height(), 9.0);
        QCOMPARE(barras.first().width(), (300 - 30) * 0.62);
        QCOMPARE(e->height(), 30 + 9);
        QVERIFY(accesible(e)->state().invisible);
    }

    // Bars are 8 apart, and the third spans the full 270. The height is 30 + 4×9 + 3×8 = 90.
    void esqueletoDeVariasBarras()
    {
        auto *e = new Esqueleto(4);
        VentanaDePrueba v(e, {300, 600});
        const QList<QRectF> barras = e->rectangulos();
        QCOMPARE(barras.size(), 4);
        QCOMPARE(barras.at(1).top() - barras.at(0).bottom(), 8.0);
        QCOMPARE(barras.at(2).width(), 270.0);
        QCOMPARE(e->height(), 30 + 4 * 9 + 3 * 8);
    }

    // With the 60 ms cap the timer runs out quickly; the 10 s is only QTRY's own limit. Once the
    // cap passes, the skeleton hides and retry shows. A retry calls the reload, shows the content
    // again and restarts the timer, which runs out once more.
    void reintentarAparecePasadoElTopeYLoReinicia()
    {
        PlazosDePrueba plazos;
        int recargas = 0;
        auto *espera = new EsperaConTope([&] { ++recargas; }, new Esqueleto(4));
        VentanaDePrueba v(espera);
        QVERIFY(espera->tope().isActive());
        QVERIFY(espera->child()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(espera->agotado(), 10000);
        QVERIFY(!espera->child()->isVisible());
        QVERIFY(espera->reintentar()->isVisible());

        QTest::mouseClick(espera->reintentar(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(recargas, 1);
        QVERIFY(!espera->agotado());
        QVERIFY(espera->child()->isVisible());
        QVERIFY(espera->tope().isActive());
        QTRY_VERIFY_WITH_TIMEOUT(espera->agotado(), 10000);
    }

    // A screen's loading box: skeleton under the cap, its failure, nothing; both
    // retries ask the screen, and every wait is a new one.
    void cargaEsperaFallaYTermina()
    {
        // The wait exists while loading. fallar replaces it with a failure box, and terminar
        // removes both and hides the Carga. A later esperar shows a fresh wait. The skeleton takes
        // its bar count from Carga's constructor, and each retry emits reintentar.
        PlazosDePrueba plazos;
        auto *carga = new Carga(3);
        QVERIFY(!carga->isWindow() || !carga->isVisible()); // not a window of its own before it has a place
        VentanaDePrueba v(carga);
        QSignalSpy reintentos(carga, &Carga::reintentar);
        QVERIFY(carga->espera());
        QCOMPARE(qobject_cast<Esqueleto *>(carga->espera()->child())->barras(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(carga->espera()->agotado(), 10000);
        carga->espera()->reintentar()->tocar();
        QCOMPARE(reintentos.size(), 1);

        carga->esperar();
        QVERIFY(!carga->espera()->agotado());
        carga->fallar(QStringLiteral("No se pudo consultar el compendio."));
        QVERIFY(!carga->espera());
        QVERIFY(carga->fallo()->isVisible());
        carga->fallo()->reintentar()->tocar();
        QCOMPARE(reintentos.size(), 2);

        carga->terminar();
        QVERIFY(!carga->fallo());
        QVERIFY(!carga->isVisible());
        carga->esperar();
        QVERIFY(carga->isVisible());
        QVERIFY(carga->espera()->isVisible());
    }

    // The cap is 400 ms, with two retries 100 ms apart. If the first timer were still running,
    // less than 300 ms would remain. More than 300 ms remaining shows the timer restarted, and
    // only one timer runs.
    void reintentarDosVecesDejaUnSoloTope()
    {
        PlazosDePrueba plazos;
        Plazos::actuales().esperaConTope = 400ms;
        int recargas = 0;
        auto *espera = new EsperaConTope([&] { ++recargas; }, new Esqueleto(2));
        VentanaDePrueba v(espera);
        espera->reintentar()->tocar();
        QTest::qWait(100);
        espera->reintentar()->tocar();
        QCOMPARE(recargas, 2);
        QVERIFY(espera->tope().isActive());
        // Restarted at the second press.
        QVERIFY(espera->tope().remainingTime() > 300);
    }

    // An hour-long cap cannot expire during the test. The box is deleted while its timer is
    // active, and events are then processed to run anything queued after the deletion.
    void unaRespuestaAntesDelTopeNoMuestraElFallo()
    {
        PlazosDePrueba plazos;
        Plazos::actuales().esperaConTope = std::chrono::hours(1); // the data always comes first
        auto *espera = new EsperaConTope({}, texto(QStringLiteral("Abriendo el documento…")));
        VentanaDePrueba v(espera);
        QVERIFY(!espera->agotado());
        QVERIFY(espera->tope().isActive());
        delete espera; // the data came: the caller replaces the box
        QCoreApplication::processEvents();
    }

    void textoDeUnaPaginaSeleccionable()
    {
        auto *pagina = new QWidget;
        auto *t = texto(QStringLiteral("Artículo 76 de la Constitución"));
        int toques = 0;
        auto *enBoton = texto(QStringLiteral("Abrir la norma"));
        auto *capa = new QVBoxLayout(pagina);
        capa->addWidget(t);
        capa->addWidget(new Pulsable(enBoton, [&] { ++toques; }));
        // Makes the texts on the page selectable by mouse, except texts inside a Pulsable.
        seleccion::hacerSeleccionable(pagina);
        VentanaDePrueba v(pagina);

        QVERIFY(seleccion::puedeSeleccionar(t));
        // Dragging from x = 1 to the last column selects the line from its start.
        QTest::mousePress(t, Qt::LeftButton, {}, QPoint(1, 5));
        QTest::mouseMove(t, QPoint(t->width() - 1, 5));
        QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(t->width() - 1, 5));
        QVERIFY(t->seleccionado().startsWith(QStringLiteral("Artículo 76")));

        // Ctrl+A then Ctrl+C puts the whole text on the clipboard, not just the dragged part.
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), t->texto());

        // Inside a Pulsable a press is its tap, not a selection.
        QVERIFY(!seleccion::puedeSeleccionar(enBoton));
        QTest::mouseClick(enBoton, Qt::LeftButton, {}, QPoint(3, 5));
        QCOMPARE(toques, 1);
        QVERIFY(enBoton->seleccionado().isEmpty());
    }

    void menuDeUnTextoSeleccionable()
    {
        QWidget w;
        int copias = 0, todos = 0;
        // With false as the second argument, Copy is disabled while Select all still works. With
        // true, Copy fires its callback.
        QMenu *sin = seleccion::menu(&w, false, [&] { ++copias; }, [&] { ++todos; });
        QCOMPARE(sin->actions().size(), 2);
        QCOMPARE(sin->actions().at(0)->text(), QStringLiteral("Copiar"));
        QVERIFY(!sin->actions().at(0)->isEnabled());
        QCOMPARE(sin->actions().at(1)->text(), QStringLiteral("Seleccionar todo"));
        sin->actions().at(1)->trigger();
        QCOMPARE(todos, 1);
        QMenu *con = seleccion::menu(&w, true, [&] { ++copias; }, [&] { ++todos; });
        con->actions().at(0)->trigger();
        QCOMPARE(copias, 1);
    }

    void textoLargoOfreceVerMasSoloSiDesborda_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("desborda");
        // Four lines fit the limit of 4, and five overflow. Forty repetitions of one word wrap
        // past four lines at 300 px.
        QTest::newRow("cabe en 4 líneas") << QStringLiteral("uno\ndos\ntres\ncuatro") << false;
        QTest::newRow("5 líneas") << QStringLiteral("uno\ndos\ntres\ncuatro\ncinco") << true;
        QTest::newRow("un párrafo largo") << QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("casación ")) << true;
    }

    // Expanding shows every line and switches the link to 'Ver menos'; collapsing returns to 4
    // lines and 'Ver más'. The 1 ms wait lets queued layout work run before the link's visibility
    // is checked.
    void textoLargoOfreceVerMasSoloSiDesborda()
    {
        QFETCH(QString, texto);
        QFETCH(bool, desborda);
        auto *largo = new TextoLargo(texto, Letra::manrope(13, {.alto = 1.5}), 4);
        VentanaDePrueba v(largo, {300, 600});
        // Decided once laid out: no link before the layout has been measured.
        QTRY_COMPARE(largo->desborda(), desborda);
        QCOMPARE(largo->enlace()->isVisible(), desborda);
        if (!desborda)
            return;
        QCOMPARE(largo->enlace()->textosDentro(), QStringLiteral("Ver más"));
        QCOMPARE(largo->cuerpo()->lineasMostradas().size(), 4);

        QTest::mouseClick(largo->enlace(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(largo->abierto());
        QCOMPARE(largo->enlace()->textosDentro(), QStringLiteral("Ver menos"));
        QVERIFY(largo->cuerpo()->lineasMostradas().size() > 4);
        QTest::qWait(1);
        QVERIFY(largo->enlace()->isVisible()); // stays while open

        QTest::mouseClick(largo->enlace(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!largo->abierto());
        QCOMPARE(largo->enlace()->textosDentro(), QStringLiteral("Ver más"));
        QCOMPARE(largo->cuerpo()->lineasMostradas().size(), 4);
    }

    void textoLargoConUnTextoNuevoCorto()
    {
        // While closed, a new short text hides the link. While open, the link stays after
        // shortening and hides only once it is closed.
        auto *largo = new TextoLargo(QStringLiteral("1\n2\n3\n4\n5\n6"), Letra::manrope(13), 4);
        VentanaDePrueba v(largo, {300, 600});
        QTRY_VERIFY(largo->enlace()->isVisible());
        largo->setTexto(QStringLiteral("Corto."));
        QTRY_VERIFY(!largo->enlace()->isVisible());

        // Opened, then shortened: the link stays until it is closed.
        largo->setTexto(QStringLiteral("1\n2\n3\n4\n5\n6"));
        QTRY_VERIFY(largo->enlace()->isVisible());
        largo->enlace()->tocar();
        largo->setTexto(QStringLiteral("Corto."));
        QTest::qWait(1);
        QVERIFY(largo->enlace()->isVisible());
        largo->enlace()->tocar();
        QTRY_VERIFY(!largo->enlace()->isVisible());
    }

    void textoFueraDeUnaPaginaSeleccionableNoSeSelecciona()
    {
        // Without hacerSeleccionable, the same drag as in the selectable case selects nothing.
        auto *t = texto(QStringLiteral("Sentencia"));
        VentanaDePrueba v(t);
        QTest::mousePress(t, Qt::LeftButton, {}, QPoint(1, 5));
        QTest::mouseMove(t, QPoint(t->width() - 1, 5));
        QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(t->width() - 1, 5));
        QVERIFY(t->seleccionado().isEmpty());
    }
};

QTEST_MAIN(PruebaControles)
#include "prueba_controles.moc"
