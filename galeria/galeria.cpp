// Renders the theme, the type scale, the icons and marks and the shared pieces of
// both themes to PNG files, so that a reviewer can look at them:
//   galeria <folder> [scale]
// writes colores-, letra-, marcas-, piezas-, controles-, desplazamiento- and
// hojas-claro.png / -oscuro.png.

#include "app_quira/formato/formato.h"
#include "app_quira/marca/con_el_isotipo.h"
#include "app_quira/marca/iconos.h"
#include "app_quira/marca/isotipo.h"
#include "app_quira/marca/isotipo_que_gira.h"
#include "app_quira/marca/logotipo.h"
#include "app_quira/marca/marca.h"
#include "app_quira/marca/marcas_de_fuera.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/sombra.h"
#include "app_quira/piezas/boton_magenta.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/campo.h"
#include "app_quira/piezas/chips.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/seleccion.h"
#include "app_quira/piezas/texto_largo.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/citas_agrupadas.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/pastilla_de_vigencia.h"
#include "app_quira/piezas/rotulo.h"
#include "app_quira/piezas/tarjeta.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/utilities/plazos.h"
#include "app_quira/piezas/con_lateral.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/rejilla.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/tema/colores.h"
#include "app_quira/tema/letra.h"
#include "app_quira/tema/tema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

// Width in pixels at which every page is laid out and grabbed. guardar places it inside a
// 1280-wide window, so pieces that pick their form from the window size see a desktop, while the
// picture stays 960 wide.
constexpr int kAncho = 960;

// A card with no content yet: surface fill, border colour and the same 12 that ficha and marco
// pass. Callers fill its layout through capa(), as enTarjeta does.
Caja *tarjeta()
{
    return new Caja(nullptr, &Colores::superficie, &Colores::borde, 12);
}

// A maximo of 0 means no line cap. recorte shows this by reporting "sin tope" for it, while any
// other value is a number of lines after which the text is cut.
TextoAcotado *texto(const QString &t, const Estilo &e, int maximo = 0)
{
    return new TextoAcotado(t, e, maximo);
}

// Section labels are upper-cased before they are styled, so callers pass them in normal case.
// Pagina::seccion and the "Rótulo de sección" sample both use this, so the two always look alike.
TextoAcotado *rotulo(const QString &t)
{
    return texto(t.toUpper(), Letra::mono(9, {.color = &Colores::acento, .em = 0.1, .peso = 700}));
}

// A colour swatch: the colour over a checkerboard (so that opacity shows), its name
// and its value.
class Muestra : public QWidget
{
public:
    // The swatch stores a getter rather than a colour, so it reads the field from the colour set
    // it is handed at paint time. The top margin of 52 pushes the name and value labels below the
    // 46-pixel swatch drawn in paintEvent, leaving about 5 pixels between them.
    Muestra(const QString &nombre, std::function<QColor(const Colores &)> color, QWidget *padre = nullptr)
        : QWidget(padre), color_(std::move(color))
    {
        auto *capa = new QVBoxLayout(this);
        capa->setContentsMargins(0, 52, 0, 0);
        capa->setSpacing(1);
        capa->addWidget(texto(nombre, Letra::manrope(11, {.color = &Colores::textoFuerte, .peso = 600})));
        valor_ = texto(QString(), Letra::mono(9, {.color = &Colores::textoApagado}));
        capa->addWidget(valor_);
    }

protected:
    // The value label is rewritten on every paint, so it always matches the colour being drawn. An
    // opaque colour shows as "#RRGGBB". A translucent one adds its alpha with two decimals, for
    // example "#RRGGBB · 0.50" for alpha 128.
    void paintEvent(QPaintEvent *) override
    {
        const QColor c = color_(Colores::de());
        const QString hex = c.alpha() == 255 ? c.name(QColor::HexRgb).toUpper()
                                             : QStringLiteral("%1 · %2").arg(c.name(QColor::HexRgb).toUpper())
                                                   .arg(c.alphaF(), 0, 'f', 2);
        valor_->setTexto(hex);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The rectangle starts half a pixel in, so the 1-pixel border drawn at the end falls on
        // whole pixels. It is 46 high, while the checkerboard below covers 48 rows.
        const QRectF r(0.5, 0.5, width() - 1, 46);
        QPainterPath forma;
        forma.addRoundedRect(r, 8, 8);
        // The clip keeps both the checkerboard and the colour inside the rounded shape. Clipping
        // is turned off again before the border, so the pen is not cut at the corners.
        p.setClipPath(forma);
        // The checkerboard uses 8-pixel cells, 6 rows deep. ((x + y) / 8) % 2 alternates them: the
        // cell at (0, 0) is white and the one at (8, 0) grey. A translucent colour laid on top
        // therefore shows both tones through it.
        for (int y = 0; y < 48; y += 8)
            for (int x = 0; x < width(); x += 8)
                p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(0xBB, 0xBB, 0xBB) : QColor(0xFF, 0xFF, 0xFF));
        p.fillRect(r, c);
        p.setClipping(false);
        p.setPen(QPen(Colores::de().borde, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, 8, 8);
    }

private:
    // Called with Colores::de() in every paint. The brand swatches ignore its argument and return
    // a colour captured when they were built.
    std::function<QColor(const Colores &)> color_;
    // Owned by the layout built in the constructor. It is kept here only so paintEvent can set its
    // text.
    TextoAcotado *valor_;
};

// The hero gradient over a box.
class Hero : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The gradient comes from colores::pintarHero over the whole widget. The border is inset
        // by half a pixel on every side, so the 1-pixel line lies fully inside rect() and is not
        // cut off at the right and bottom edges.
        colores::pintarHero(p, Colores::de(), rect());
        p.setPen(QPen(Colores::de().borde, 1));
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// A card that casts the theme's shadow.
class ConSombra : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        const Colores &c = Colores::de();
        // The card is inset 60 on each side, 20 from the top and 70 from the bottom. This leaves
        // the shadow more room below than above. At the page's height of 220 the card runs from y
        // 20 to y 150.
        const QRectF caja = QRectF(rect()).adjusted(60, 20, -60, -70);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shadow is painted before the card, so the card's fill covers the part of the shadow
        // under it and only the spread outside its edges stays visible.
        sombra::pintar(p, caja, Esquinas::todas(14), c.sombra);
        p.setPen(QPen(magentaDeMarca, 1));
        p.setBrush(c.superficie);
        p.drawRoundedRect(caja, 14, 14);
    }
};

// Children are added without stretch and then followed by a stretch of 1. The row therefore packs
// its children at the left at their natural sizes, rather than spreading them across the page
// width.
QWidget *fila(std::initializer_list<QWidget *> hijos, int separacion, Qt::Alignment alineacion = Qt::AlignVCenter)
{
    auto *w = new QWidget;
    auto *capa = new QHBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(separacion);
    for (QWidget *h : hijos)
        capa->addWidget(h, 0, alineacion);
    capa->addStretch(1);
    return w;
}

// A page: a titled column of sections on the page background.
class Pagina : public QWidget
{
public:
    // Auto-filled, so the grabbed picture has the page background behind every section instead of
    // a transparent backdrop. The brand mark and the title always come first; seccion and poner
    // only ever append below them.
    explicit Pagina(const QString &titulo)
    {
        setAutoFillBackground(true);
        capa_ = new QVBoxLayout(this);
        capa_->setContentsMargins(32, 28, 32, 32);
        capa_->setSpacing(10);
        capa_->addWidget(new Marca(26, 18, 10));
        capa_->addSpacing(6);
        capa_->addWidget(texto(titulo, Letra::manrope(23, {.color = &Colores::textoFuerte, .em = -0.03, .peso = 800})));
    }
    // Adds 14 of space on top of the layout's normal 10 before each label, which sets sections
    // apart more than items within a section.
    void seccion(const QString &titulo)
    {
        capa_->addSpacing(14);
        capa_->addWidget(rotulo(titulo));
    }
    void poner(QWidget *w) { capa_->addWidget(w); }

private:
    QVBoxLayout *capa_;
};

// Each swatch gets a pointer to a Colores field and reads it through a lambda. The 26 fields
// listed here plus the shadow's colour make the 27 the section title counts. The brand colours are
// captured by value, so they look the same in both themes.
QWidget *paginaDeColores()
{
    auto *p = new Pagina(QStringLiteral("Colores del tema"));
    p->seccion(QStringLiteral("Los 27 valores de Colores"));
    auto *contenedor = new QWidget;
    auto *rejilla = new Rejilla(6, 14, contenedor);
    const std::initializer_list<std::pair<const char *, QColor Colores::*>> campos{
        {"fondo", &Colores::fondo}, {"fondoDeBarra", &Colores::fondoDeBarra},
        {"superficie", &Colores::superficie}, {"superficieElevada", &Colores::superficieElevada},
        {"superficieHundida", &Colores::superficieHundida}, {"textoFuerte", &Colores::textoFuerte},
        {"textoSegundo", &Colores::textoSegundo}, {"textoCuerpo", &Colores::textoCuerpo},
        {"textoApagado", &Colores::textoApagado}, {"textoTenue", &Colores::textoTenue},
        {"borde", &Colores::borde}, {"linea", &Colores::linea}, {"tinte", &Colores::tinte},
        {"tinteFuerte", &Colores::tinteFuerte}, {"cortina", &Colores::cortina},
        {"heroInicio", &Colores::heroInicio}, {"heroFin", &Colores::heroFin}, {"oro", &Colores::oro},
        {"oroClaro", &Colores::oroClaro}, {"verde", &Colores::verde}, {"rojo", &Colores::rojo},
        {"violeta", &Colores::violeta}, {"acento", &Colores::acento}, {"azul", &Colores::azul},
        {"inverso", &Colores::inverso}, {"naranja", &Colores::naranja}};
    // The member pointer is captured by value, so each lambda reads its own field, for example
    // &Colores::oro reads c.oro from whichever colour set is passed in.
    for (const auto &[nombre, campo] : campos)
        rejilla->addWidget(new Muestra(QString::fromLatin1(nombre), [campo](const Colores &c) { return c.*campo; }));
    // The shadow is not a plain QColor field, so its swatch reads the colour held inside c.sombra.
    rejilla->addWidget(new Muestra(QStringLiteral("sombra"), [](const Colores &c) { return c.sombra.color; }));
    p->poner(contenedor);

    p->seccion(QStringLiteral("Colores de marca"));
    auto *marca = new QWidget;
    auto *fijos = new Rejilla(6, 14, marca);
    for (const auto &[nombre, color] : std::initializer_list<std::pair<const char *, QColor>>{
             {"magentaDeMarca", magentaDeMarca}, {"tintaOscura", tintaOscura}, {"violetaDeMarca", violetaDeMarca}})
        fijos->addWidget(new Muestra(QString::fromLatin1(nombre), [color](const Colores &) { return color; }));
    p->poner(marca);

    p->seccion(QStringLiteral("Degradado del héroe y sombra"));
    auto *hero = new Hero;
    hero->setFixedHeight(220);
    auto *sombra = new ConSombra;
    sombra->setFixedHeight(220);
    auto *par = new QWidget;
    auto *capa = new QHBoxLayout(par);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(14);
    // Both pieces get a stretch of 1, so they split the row's width equally, and each keeps the
    // fixed height of 220 set above.
    capa->addWidget(hero, 1);
    capa->addWidget(sombra, 1);
    p->poner(par);
    return p;
}

// The same citation sentence is set at each of the twelve sizes with a one-line cap, so each size
// takes exactly one line. Lines that don't fit are cut rather than wrapped.
QWidget *paginaDeLetra()
{
    auto *p = new Pagina(QStringLiteral("Letra"));
    p->seccion(QStringLiteral("Manrope: los tamaños de la app"));
    for (const qreal t : {9.0, 10.0, 11.0, 11.5, 12.0, 12.5, 13.0, 13.5, 14.0, 14.5, 15.0, 16.0}) {
        auto *muestra = texto(QStringLiteral("%1 · Causa 17230-2024-00123: la Sala resolvió el recurso de "
                                             "casación con fundamento en el artículo 76.")
                                  .arg(QString::number(t)),
                              Letra::manrope(t, {.color = &Colores::textoCuerpo}), 1);
        p->poner(muestra);
    }
    p->seccion(QStringLiteral("Pesos"));
    for (const int peso : {400, 500, 600, 700, 800})
        p->poner(texto(QStringLiteral("Peso %1 · Jurisprudencia viva del Ecuador").arg(peso),
                       Letra::manrope(16, {.color = &Colores::textoFuerte, .peso = peso})));

    p->seccion(QStringLiteral("Títulos"));
    p->poner(texto(QStringLiteral("¿Qué necesitas resolver hoy?"),
                   Letra::manrope(23, {.color = &Colores::textoFuerte, .em = -0.03, .peso = 800})));
    auto *titulo = texto(QStringLiteral("El criterio jurídico,\npotenciado por IA"),
                         Letra::manrope(31, {.alto = 1.12, .color = &Colores::textoFuerte, .em = -0.03, .peso = 800}));
    QTextCharFormat acento;
    acento.setForeground(Colores::de().acento);
    // The range is read as start 22, length 17. In "El criterio jurídico,\npotenciado por IA" the
    // first line and its newline take indices 0 to 21, so 22 is the start of "potenciado", and the
    // 17 characters of "potenciado por IA" cover the whole second line.
    titulo->setTexto(titulo->texto(), {{22, 17, acento}});
    p->poner(titulo);
    p->poner(texto(QStringLiteral("Quira responde tus consultas con la ley y la jurisprudencia viva del Ecuador, y "
                                  "cita cada norma y cada sentencia con su número y su fecha, para que puedas "
                                  "comprobarlo\u00A0todo."),
                   Letra::manrope(14, {.alto = 1.55, .color = &Colores::textoCuerpo})));

    p->seccion(QStringLiteral("Space Mono"));
    p->poner(texto(QStringLiteral("INTELIGENCIA LEGAL DEL ECUADOR"),
                   Letra::mono(10, {.color = &Colores::textoApagado, .em = 0.16})));
    p->poner(rotulo(QStringLiteral("Rótulo de sección · Mono 9, 0.1 em")));
    p->poner(texto(QStringLiteral("17230-2024-00123"), Letra::mono(11.5, {.color = &Colores::textoFuerte, .peso = 700})));
    p->poner(texto(QStringLiteral("reforma 05/03/2024 · 1.234 artículos"), Letra::mono(11, {.color = &Colores::textoApagado})));

    p->seccion(QStringLiteral("Ligaduras de Manrope (siguen puestas)"));
    p->poner(texto(QStringLiteral("fi fl ff · oficio, conflicto, afirmó"),
                   Letra::manrope(20, {.color = &Colores::textoSegundo})));
    return p;
}

// The picture of an outside mark, scaled to fit its box.
class Imagen : public QWidget
{
public:
    // The SVG is fetched through a function on each paint rather than once, so a source that
    // depends on the current theme gives that theme's picture. The widget is a fixed square of the
    // given side.
    Imagen(std::function<QByteArray()> svg, int lado) : svg_(std::move(svg)) { setFixedSize(lado, lado); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Colores::de().tinte);
        p.drawRoundedRect(rect(), 11, 11);
        // The picture is drawn inside an 11-pixel inset on the tinted rounded box. At the 44 used
        // below, that leaves a 22 by 22 area.
        QSvgRenderer(svg_()).render(&p, QRectF(rect()).adjusted(11, 11, -11, -11));
    }

private:
    std::function<QByteArray()> svg_;
};

QWidget *paginaDeMarcas()
{
    auto *p = new Pagina(QStringLiteral("Iconos y marcas"));
    // All 18 icons are listed once, then drawn in two rows. The row colour is compared by member
    // pointer to choose the size: 22 for acento and 21 for textoApagado, as the title says.
    p->seccion(QStringLiteral("Iconos: 22 en acento y 21 en textoApagado"));
    const std::initializer_list<const QString *> todos{
        &icono::casa, &icono::burbuja, &icono::lupa, &icono::libro, &icono::radar, &icono::grafica,
        &icono::flechaDerecha, &icono::haciaFuera, &icono::flechaArriba, &icono::chevronAbajo,
        &icono::chevronArriba, &icono::chevronIzquierda, &icono::chevronDerecha, &icono::equis,
        &icono::estrella, &icono::estrellaLlena, &icono::aviso, &icono::compartir};
    for (QColor Colores::*color : {&Colores::acento, &Colores::textoApagado}) {
        auto *w = new QWidget;
        auto *capa = new QHBoxLayout(w);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(18);
        for (const QString *svg : todos)
            capa->addWidget(Svg::icono(*svg, color, color == &Colores::acento ? 22 : 21));
        capa->addStretch(1);
        p->poner(w);
    }
    p->seccion(QStringLiteral("Iconos a 40"));
    {
        auto *w = new QWidget;
        auto *capa = new QHBoxLayout(w);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(10);
        for (const QString *svg : todos)
            capa->addWidget(Svg::icono(*svg, &Colores::textoFuerte, 40));
        capa->addStretch(1);
        p->poner(w);
    }

    p->seccion(QStringLiteral("Isotipo: 11, 22, 30, 64 y en acento; el compacto a 19 y 38"));
    // Maps the compact isotype's "c" and "mg" ink names to the theme's accent and the fixed brand
    // magenta. Both compact sizes share it.
    const TintasDeSvg compacto{{QStringLiteral("c"), &Colores::acento}, {QStringLiteral("mg"), magentaDeMarca}};
    p->poner(fila({new Isotipo(11), new Isotipo(22), new Isotipo(30), new Isotipo(64), new Isotipo(64, &Colores::acento),
                   new Svg(Isotipo::compacto, compacto, 19, 19), new Svg(Isotipo::compacto, compacto, 38, 38)},
                  22));

    p->seccion(QStringLiteral("Logotipo y Marca (26, 18, 10) · (30, 21, 10) · (30, 22, 11)"));
    p->poner(fila({new Logotipo(40)}, 0));
    p->poner(fila({new Marca(26, 18, 10), new Marca(30, 21, 10), new Marca(30, 22, 11)}, 48));

    p->seccion(QStringLiteral("ConElIsotipo"));
    p->poner(new ConElIsotipo(texto(QStringLiteral("Normativa"),
                                    Letra::manrope(20, {.color = &Colores::textoFuerte, .em = -0.03, .peso = 800}))));

    p->seccion(QStringLiteral("IsotipoQueGira en ventana ancha: quieto (acento) y girando (textoFuerte)"));
    p->poner(fila({new IsotipoQueGira(false), new IsotipoQueGira(true)}, 16));

    p->seccion(QStringLiteral("Marcas de fuera (sustitutos neutros)"));
    // The first mark's SVG text is converted from a QString. The second is read from a file whose
    // path depends on whether the current theme is dark. If that file can't be opened, an empty
    // array is returned and only the tinted box shows.
    p->poner(fila({new Imagen([] { return marcas_de_fuera::claude().toUtf8(); }, 44),
                   new Imagen(
                       [] {
                           QFile f(marcas_de_fuera::chatGpt(Tema::actual().oscuro()));
                           return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                       },
                       44)},
                  14));
    return p;
}

// A chip: a pill with a label, drawn by the gallery to fill the flow layout.
QWidget *ficha(const QString &t)
{
    // Fixed in both directions, so the flow layout keeps each chip at its natural width and wraps
    // it to the next row rather than stretching it.
    auto *caja = new Caja(texto(t, Letra::manrope(11, {.color = &Colores::textoSegundo})), &Colores::superficie,
                          &Colores::borde, 12, QMargins(11, 5, 11, 5));
    caja->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return caja;
}

// The padding defaults to 14 and is the same on all four sides. The content is added to the card's
// own layout, so the card owns it from here on.
QWidget *enTarjeta(QWidget *dentro, int relleno = 14)
{
    auto *t = tarjeta();
    t->capa()->setContentsMargins(relleno, relleno, relleno, relleno);
    t->capa()->addWidget(dentro);
    return t;
}

// One long paragraph shared by several pieces. It is long enough that caps of 2, 4 and 10 lines
// give different results.
const QString kFallo = QStringLiteral(
    "La Sala de lo Civil y Mercantil de la Corte Nacional de Justicia casó la sentencia de segunda instancia "
    "por falta de motivación: el tribunal de alzada no explicó por qué las pruebas de la parte demandada "
    "no desvirtuaban la existencia del contrato verbal de arrendamiento, ni por qué aplicó el plazo de "
    "prescripción del Código Civil y no el de la Ley de Inquilinato. Ordenó que otro tribunal dicte una "
    "nueva sentencia con la motivación que exige el artículo 76, numeral 7, literal l) de la Constitución.");

// Builds a capped text and a mono line below it that reports the cap and whether the text
// overflows. For example, recorte(2, 1.55, "2 líneas, alto 1.55") starts as "2 líneas, alto 1.55 ·
// desborda: no" and changes when the text signals.
QWidget *recorte(int maximo, qreal alto, const QString &nota)
{
    auto *columna = new QWidget;
    auto *capa = new QVBoxLayout(columna);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(6);
    auto *t = texto(kFallo, Letra::manrope(13, {.alto = alto, .color = &Colores::textoCuerpo}), maximo);
    auto *informe = texto(QString(), Letra::mono(9.5, {.color = &Colores::acento}));
    const auto contar = [informe, maximo, nota](bool desborda) {
        informe->setTexto(QStringLiteral("%1 · %2").arg(nota, maximo == 0 ? QStringLiteral("sin tope")
                                                              : desborda ? QStringLiteral("desborda: sí")
                                                                         : QStringLiteral("desborda: no")));
    };
    // Called once before connecting, so the report has text even if desbordaCambio never fires.
    // For a maximo of 0 it always shows "sin tope", whatever the signal says.
    contar(false);
    QObject::connect(t, &TextoAcotado::desbordaCambio, informe, contar);
    capa->addWidget(t);
    capa->addWidget(informe);
    capa->addStretch(1);
    return enTarjeta(columna);
}

QWidget *paginaDePiezas()
{
    auto *p = new Pagina(QStringLiteral("Piezas"));
    p->seccion(QStringLiteral("Texto acotado: tope de líneas, puntos suspensivos y aviso de desborde"));
    auto *dos = new QWidget;
    // Three capped samples share one three-column grid. The uncapped one follows at full width, so
    // the whole paragraph can be compared against its cut versions.
    auto *rejilla = new Rejilla(3, 14, dos);
    rejilla->addWidget(recorte(4, 1.5, QStringLiteral("4 líneas, alto 1.5")));
    rejilla->addWidget(recorte(2, 1.55, QStringLiteral("2 líneas, alto 1.55")));
    rejilla->addWidget(recorte(10, 1.5, QStringLiteral("10 líneas")));
    p->poner(dos);
    p->poner(recorte(0, 1.55, QStringLiteral("el texto entero")));
    auto *centrado = texto(QStringLiteral("Un título largo que no cabe en dos líneas se corta al final de la "
                                          "segunda con sus puntos suspensivos: Resolución No. NAC-DGERCGC24-00000004 "
                                          "del Servicio de Rentas Internas sobre las normas para la declaración y el "
                                          "pago del impuesto a la renta de las sociedades"),
                           Letra::manrope(16, {.color = &Colores::textoFuerte, .peso = 700}), 2);
    // A two-line cap on a title long enough to need more lines. It is centred so the cut shows on
    // a centred last line.
    centrado->setAlineacion(Qt::AlignHCenter);
    p->poner(enTarjeta(centrado));

    p->seccion(QStringLiteral("Flujo: 12 entre fichas y 4 entre filas"));
    auto *fichas = new QWidget;
    // Spacing of 12 between chips and 4 between rows, as the section title states, with chips
    // aligned to the bottom of each row.
    auto *flujo = new Flujo(12, 4, Qt::AlignBottom, fichas);
    for (const char *t : {"Constitucional", "Civil", "Penal", "Laboral", "Tributario", "Contencioso administrativo",
                          "Familia, niñez y adolescencia", "Mercantil", "Inquilinato", "Tránsito", "Violencia",
                          "Garantías jurisdiccionales", "Societario", "Propiedad intelectual", "Ambiental"})
        flujo->addWidget(ficha(QString::fromUtf8(t)));
    p->poner(enTarjeta(fichas));

    p->seccion(QStringLiteral("Rejilla (2, 5 hijos, 16) y ConLateral en ventana ancha"));
    auto *celdas = new QWidget;
    auto *dosColumnas = new Rejilla(2, 16, celdas);
    const QStringList textos{QStringLiteral("Compendio"), QStringLiteral("Normativa: normas con su articulado, "
                                                                        "convenios, resoluciones y consultas."),
                             QStringLiteral("Radar"), QStringLiteral("Jurimetría"), QStringLiteral("Quira en Claude")};
    for (const QString &t : textos)
        dosColumnas->addWidget(enTarjeta(texto(t, Letra::manrope(13, {.color = &Colores::textoFuerte}))));
    p->poner(celdas);
    auto *lateral = new QWidget;
    // The ConLateral takes lateral as its parent, so it needs no variable. The main card gets the
    // long paragraph and the side card gets the 290-wide note, matching the 290 and 22 passed
    // here.
    new ConLateral(enTarjeta(texto(kFallo, Letra::manrope(12.5, {.alto = 1.5, .color = &Colores::textoCuerpo}))),
                   enTarjeta(texto(QStringLiteral("Al lado: 290 de ancho, 22 de separación."),
                                   Letra::manrope(12, {.color = &Colores::textoApagado}))),
                   290, 22, false, lateral);
    p->poner(lateral);

    p->seccion(QStringLiteral("Formato"));
    // Each pair is a routine name and what that routine returns for a fixed sample input. The grid
    // below shows them side by side, two cells per row, so a change in any formatter shows up in
    // the picture.
    const QList<std::pair<QString, QString>> ejemplos{
        {QStringLiteral("fecha"), formato::fecha(QDate(2024, 3, 5))},
        {QStringLiteral("miles"), formato::miles(1234567)},
        {QStringLiteral("dinero"), formato::dinero(-1234.567)},
        {QStringLiteral("numeroDeCausa"), formato::numeroDeCausa(QStringLiteral("17230202400123"))},
        {QStringLiteral("caratula"), formato::caratula(QStringLiteral("Ana Pérez"), QStringLiteral("Banco del Austro"))},
        {QStringLiteral("enNombre"), formato::enNombre(QStringLiteral("MARÍA  DE LOS ÁNGELES"))},
        {QStringLiteral("sinTildes"), formato::sinTildes(QStringLiteral("Ñandú PINGÜINO"))}};
    auto *tabla = new QWidget;
    auto *filas = new Rejilla(2, 6, tabla);
    for (const auto &[rutina, resultado] : ejemplos) {
        filas->addWidget(texto(QStringLiteral("formato::") + rutina, Letra::mono(11, {.color = &Colores::textoApagado})));
        filas->addWidget(texto(resultado, Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600})));
    }
    p->poner(enTarjeta(tabla));
    return p;
}

// Holds a press on `w`, as a finger on it would, so that the picture shows it pressed.
void pulsar(QWidget *w)
{
    // Only a press is sent, never a release, so the widget stays in its pressed state when the
    // page is grabbed. The point (4, 4) lies just inside the widget's top-left corner, and the
    // global position is mapped from it.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(4, 4), w->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The vertical counterpart of fila, but with no trailing stretch. The children share whatever
// height the column is given.
QWidget *columnaDe(std::initializer_list<QWidget *> hijos, int separacion)
{
    auto *w = new QWidget;
    auto *capa = new QVBoxLayout(w);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(separacion);
    for (QWidget *h : hijos)
        capa->addWidget(h);
    return w;
}

QWidget *paginaDeControles()
{
    auto *p = new Pagina(QStringLiteral("Controles"));
    p->seccion(QStringLiteral("BotonMagenta (12, 15) · (11, 14) · pulsado al 98 %"));
    // Pressed before it is added to the grid. The press is delivered directly with sendEvent, so
    // it doesn't depend on the widget being shown.
    auto *pulsado = new BotonMagenta(QStringLiteral("Entrar"), [] {}, 11, 14);
    pulsar(pulsado);
    auto *botones = new QWidget;
    auto *tres = new Rejilla(3, 14, botones);
    tres->addWidget(new BotonMagenta(QStringLiteral("Crear cuenta"), [] {}, 12, 15));
    tres->addWidget(new BotonMagenta(QStringLiteral("Entrar"), [] {}, 11, 14));
    tres->addWidget(pulsado);
    p->poner(botones);

    p->seccion(QStringLiteral("ConFranja"));
    auto *franjas = new QWidget;
    auto *dos = new Rejilla(2, 14, franjas);
    dos->addWidget(new ConFranja(&Colores::oro, 2, &Colores::superficie, &Colores::borde, 10, QMargins(14, 12, 14, 12),
                                 texto(QStringLiteral("Resolución de casación: la Sala casó la sentencia y dictó la de "
                                                      "mérito."),
                                       Letra::manrope(12.5, {.alto = 1.45, .color = &Colores::textoCuerpo}))));
    // Unlike the first band, this one passes std::nullopt for the border and uses the tint as its
    // fill, so the two show a framed and an unframed variant.
    dos->addWidget(new ConFranja(&Colores::verde, 2, &Colores::tinte, std::nullopt, 10, QMargins(14, 12, 14, 12),
                                 texto(QStringLiteral("Vigente · reformada el 05/03/2024"),
                                       Letra::manrope(12.5, {.color = &Colores::textoFuerte, .peso = 600}))));
    p->poner(franjas);

    p->seccion(QStringLiteral("Chips: desplegable, sin flecha, puesto (quitar y cambiar), favoritos"));
    auto *chips = new QWidget;
    auto *flujo = new Flujo(8, 8, Qt::AlignVCenter, chips);
    flujo->addWidget(new ChipDesplegable(QStringLiteral("Materia"), [] {}));
    flujo->addWidget(new ChipDesplegable(QStringLiteral("Más filtros"), [] {}, true));
    flujo->addWidget(new ChipPuesto(QStringLiteral("Laboral"), [] {}));
    flujo->addWidget(new ChipPuesto(QStringLiteral("2024"), [] {}, true));
    flujo->addWidget(new ChipFavoritos(false, [] {}));
    flujo->addWidget(new ChipFavoritos(true, [] {}));
    p->poner(chips);

    p->seccion(QStringLiteral("CajaDeBusqueda: vacía, con texto y su X, ocupada"));
    // The empty and filled boxes are built the same way. Only the text set on the second differs,
    // so any difference between them comes from having text. The third passes true as its last
    // argument and the section calls it the busy one.
    auto *vacia = new CajaDeBusqueda(QStringLiteral("Busca por número, actor o materia"), {}, {},
                                     QStringLiteral("Buscar"));
    auto *llena = new CajaDeBusqueda(QStringLiteral("Busca por número, actor o materia"), {}, {},
                                     QStringLiteral("Buscar"));
    llena->campo()->setText(QStringLiteral("despido intempestivo"));
    auto *ocupada = new CajaDeBusqueda(QStringLiteral("Describe el caso"), {}, {}, QStringLiteral("Analizar"), true);
    ocupada->campo()->setText(QStringLiteral("alimentos"));
    p->poner(columnaDe({vacia, llena, ocupada}, 10));

    p->seccion(QStringLiteral("Esqueleto (1, 4, 6) y EsperaConTope agotada"));
    auto *esperas = new QWidget;
    auto *tresEsperas = new Rejilla(3, 14, esperas);
    tresEsperas->addWidget(columnaDe({new Esqueleto(1), new Esqueleto(4)}, 10));
    tresEsperas->addWidget(new Esqueleto(6));
    // With the wait limit set to zero in main, this box is already past its limit when drawn. The
    // section title calls that state "agotada".
    tresEsperas->addWidget(new EsperaConTope([] {}, new Esqueleto(4)));
    p->poner(esperas);

    p->seccion(QStringLiteral("Campo: en reposo, con error, contraseña oculta y a la vista, deshabilitado"));
    auto *campos = new QWidget;
    auto *rejilla = new Rejilla(3, 16, campos);
    auto *correo = new Campo(QStringLiteral("Correo o usuario"),
                             {.pista = QStringLiteral("nombre@estudio.ec o su usuario"), .tipoDeTeclado = Teclado::correo});
    auto *conError = new Campo(QStringLiteral("Correo"), {.conError = true});
    conError->controlador()->setText(QStringLiteral("ana.perez@estudio"));
    auto *oculta = new Campo(QStringLiteral("Contraseña"), {.esContrasena = true});
    oculta->controlador()->setText(QStringLiteral("clave-secreta"));
    auto *visible = new Campo(QStringLiteral("Contraseña nueva"), {.pista = QStringLiteral("De 8 a 20 caracteres"),
                                                                   .esContrasena = true});
    visible->controlador()->setText(QStringLiteral("clave-secreta"));
    // Tapping the eye once switches this password field to visible. The field above has the same
    // text but is left untapped, so the two show hidden and shown.
    visible->ojo()->tocar();
    auto *deshabilitado = new Campo(QStringLiteral("Nombre completo"), {.pista = QStringLiteral("Cargando…"),
                                                                         .habilitado = false});
    for (QWidget *w : std::initializer_list<QWidget *>{correo, conError, oculta, visible, deshabilitado})
        rejilla->addWidget(w);
    p->poner(campos);

    p->seccion(QStringLiteral("TextoLargo (4 líneas): cortado, abierto, y un texto que cabe"));
    auto *largos = new QWidget;
    auto *tresLargos = new Rejilla(3, 14, largos);
    const Estilo cuerpo = Letra::manrope(13, {.alto = 1.5, .color = &Colores::textoCuerpo});
    // Kept in a variable so the queued call below can open it. The first TextoLargo has the same
    // text and cap but stays closed, and the third is short enough to fit.
    auto *abierto = new TextoLargo(kFallo, cuerpo, 4);
    tresLargos->addWidget(enTarjeta(new TextoLargo(kFallo, cuerpo, 4)));
    tresLargos->addWidget(enTarjeta(abierto));
    tresLargos->addWidget(enTarjeta(new TextoLargo(QStringLiteral("Sentencia ejecutoriada el 12/02/2024."), cuerpo, 4)));
    p->poner(largos);
    // Opened once it has found that it overflows.
    QMetaObject::invokeMethod(abierto, [abierto] { abierto->enlace()->tocar(); }, Qt::QueuedConnection);

    p->seccion(QStringLiteral("Página seleccionable: una selección dentro de un texto"));
    auto *seleccionable = texto(kFallo, cuerpo);
    seleccion::hacerSeleccionable(seleccionable);
    // Selects a span of the paragraph chosen by these two arguments, so the picture shows the
    // selection colours over body text.
    seleccionable->seleccionar(14, 80);
    p->poner(enTarjeta(seleccionable));
    return p;
}

// A scroll view of numbered cards, as a list of results.
QScrollArea *resultados(int cuantos)
{
    // Each card's number is padded to five digits with zeros, so card 7 reads "Causa
    // 17230-2024-00007".
    auto *contenido = new QWidget;
    auto *capa = new QVBoxLayout(contenido);
    capa->setContentsMargins(16, 12, 16, 12);
    capa->setSpacing(10);
    for (int i = 1; i <= cuantos; ++i)
        capa->addWidget(enTarjeta(texto(QStringLiteral("Causa 17230-2024-%1 · Despido intempestivo")
                                            .arg(i, 5, 10, QLatin1Char('0')),
                                        Letra::manrope(13, {.color = &Colores::textoFuerte, .peso = 600}))));
    auto *vista = new QScrollArea;
    vista->setFrameShape(QFrame::NoFrame);
    // Resizable content takes the view's width, and the horizontal bar is always off, so only
    // vertical scrolling is possible. The viewport isn't filled, so the background behind the
    // cards shows through.
    vista->setWidgetResizable(true);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->viewport()->setAutoFillBackground(false);
    vista->setWidget(contenido);
    return vista;
}

// A framed box of a fixed height, so that scrolling pieces have a window to scroll in.
QWidget *marco(QWidget *dentro, int alto)
{
    // The 1-pixel margins keep the content inside the border. The fixed height is what gives a
    // scroll view a window smaller than its content.
    auto *c = new Caja(dentro, &Colores::fondo, &Colores::borde, 12, QMargins(1, 1, 1, 1));
    c->setFixedHeight(alto);
    return c;
}

QWidget *paginaDeDesplazamiento()
{
    auto *p = new Pagina(QStringLiteral("Desplazamiento"));
    p->seccion(QStringLiteral("ConIrArriba (13) y ConIrAbajo (10.6), con la vista a media altura"));
    auto *arriba = resultados(30);
    auto *abajo = resultados(30);
    auto *dos = new QWidget;
    auto *columnas = new Rejilla(2, 14, dos);
    columnas->addWidget(marco(new ConIrArriba(arriba, 13), 360));
    columnas->addWidget(marco(new ConIrAbajo(abajo, abajo, 10.6), 360));
    p->poner(dos);
    // The scroll positions are set on a later turn of the event loop, during guardar's processing
    // after the layout. A value set before that could be clamped by a scroll bar whose range is
    // still empty.
    QMetaObject::invokeMethod(
        arriba,
        [arriba, abajo] {
            arriba->verticalScrollBar()->setValue(700);
            abajo->verticalScrollBar()->setValue(300);
        },
        Qt::QueuedConnection);

    p->seccion(QStringLiteral("ListaConBuscadorFijo: arriba, y con el buscador ya fijo"));
    // Builds one complete list with a header, a search area and 20 result cards. desplazado is
    // applied on a later turn, once laid out: 0 shows the list at its top, and 400 scrolls it far
    // enough that the title calls the search area fixed.
    const auto lista = [](int desplazado) {
        auto *cabecera = new ConElIsotipo(texto(QStringLiteral("Compendio"),
                                                Letra::manrope(20, {.color = &Colores::textoFuerte, .em = -0.03,
                                                                    .peso = 800})));
        auto *buscador = columnaDe({new CajaDeBusqueda(QStringLiteral("Busca por número, actor o materia"), {}, {},
                                                       QStringLiteral("Buscar")),
                                    fila({new ChipDesplegable(QStringLiteral("Materia"), [] {}),
                                          new ChipFavoritos(false, [] {})},
                                         8)},
                                   10);
        auto *filas = new QWidget;
        auto *capa = new QVBoxLayout(filas);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(10);
        for (int i = 1; i <= 20; ++i)
            capa->addWidget(enTarjeta(texto(QStringLiteral("Causa 09332-2023-%1 · Alimentos").arg(i, 5, 10, QLatin1Char('0')),
                                            Letra::manrope(13, {.color = &Colores::textoFuerte}))));
        auto *l = new ListaConBuscadorFijo(cabecera, buscador, filas, std::nullopt);
        QMetaObject::invokeMethod(
            l, [l, desplazado] { l->controlador()->verticalScrollBar()->setValue(desplazado); }, Qt::QueuedConnection);
        return l;
    };
    auto *listas = new QWidget;
    auto *par = new Rejilla(2, 14, listas);
    par->addWidget(marco(lista(0), 420));
    par->addWidget(marco(lista(400), 420));
    p->poner(listas);
    return p;
}

// Twelve courts, matching the "12 opciones" in the page title. Each option uses the name as both
// of its first two values and has nothing for the third.
QList<OpcionDeHoja> salas()
{
    QList<OpcionDeHoja> r;
    for (const char *t : {"Sala de lo Civil y Mercantil", "Sala de lo Laboral", "Sala de lo Penal",
                          "Sala de lo Contencioso Tributario", "Sala de lo Contencioso Administrativo",
                          "Sala de Familia, Niñez y Adolescencia", "Tribunal de Garantías Penales",
                          "Unidad Judicial Civil", "Unidad Judicial de Trabajo", "Unidad Judicial de Tránsito",
                          "Corte Constitucional", "Tribunal Contencioso Electoral"})
        r.append({QString::fromUtf8(t), QString::fromUtf8(t), std::nullopt});
    return r;
}

// Builds two identical 560-high tabs, each registered as a host with hoja::serAnfitrion. One is
// then given a choice sheet and the other an explanation sheet.
QWidget *paginaDeHojas()
{
    auto *p = new Pagina(QStringLiteral("Hojas"));
    p->seccion(QStringLiteral("elegirEnHoja con 12 opciones (filtro) y explicarEnHoja"));
    // A tab: the sheets rise over the whole of it.
    const auto pestana = [] {
        auto *tab = new QWidget;
        auto *capa = new QVBoxLayout(tab);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->addWidget(resultados(12));
        tab->setFixedHeight(560);
        hoja::serAnfitrion(tab);
        return tab;
    };
    auto *eleccion = pestana();
    auto *explicacion = pestana();
    auto *dos = new QWidget;
    auto *columnas = new Rejilla(2, 14, dos);
    columnas->addWidget(eleccion);
    columnas->addWidget(explicacion);
    p->poner(dos);
    // Opened once laid out, over their tabs; the gallery never closes them.
    QMetaObject::invokeMethod(
        eleccion,
        [eleccion, explicacion] {
            // Runs on a later turn of the loop, after the tabs have been laid out at their final
            // size, so each sheet opens over the whole of its tab.
            hoja::elegirEnHoja(eleccion, salas(), QStringLiteral("Órgano judicial"));
            hoja::explicarEnHoja(explicacion,
                                 QStringLiteral("La jurimetría cuenta cómo han resuelto los jueces: en cuántas causas "
                                                "de cada materia se aceptó la demanda, cuánto tardó el proceso y qué "
                                                "resolvió cada instancia. Toca una cifra para ver las causas que la "
                                                "forman."),
                                 QStringLiteral("Qué es la jurimetría"));
        },
        Qt::QueuedConnection);
    return p;
}

// A record of the service, as it writes it.
Json registro(const char *json)
{
    // Decodes the text as-is, so records keep the exact key names the readers expect, such as
    // "Norma", "Articulo" and "Vigencia".
    return Json::decode(QByteArray(json));
}

QWidget *paginaDeDetalle()
{
    auto *p = new Pagina(QStringLiteral("Detalle"));
    p->seccion(QStringLiteral("PantallaDeDetalle abierta con el origen «la norma», con las tarjetas de las páginas de detalle"));
    QList<ConsultaNorma> citadas;
    // Three cited norms. The third has only a name and an order, no "Norma" or "Articulo", so the
    // grouped citations also show a norm without a link.
    for (const Json &n : registro(R"({"N":[{"Norma":"cot","Nombre":"Código Tributario","Articulo":"23","Orden":1},
        {"Norma":"cot","Etiqueta":"Art. 24 inciso 2","Articulo":"24","Orden":2},{"Nombre":"Ley sin enlace","Orden":3}]})")
                              .lista(u"N"))
        citadas.append(ConsultaNorma::fromJson(n));
    // The cards are built in the order they appear on the detail screen. The two vigencia pills
    // differ in their record and in the true or false passed after it, as do the two Descargo
    // notes.
    const QList<QWidget *> tarjetas{
        fila({new PastillaDeVigencia(NormativaEstado::fromJson(registro(R"({"Vigencia":"vigente","VigenciaRotulo":"Vigente"})")), true),
              new PastillaDeVigencia(NormativaEstado::fromJson(registro(R"({"Vigencia":"derogada","VigenciaRotulo":"Derogada"})")), false)},
             8),
        new Tarjeta(new Parrafos(QStringLiteral("Art. 12.- Derecho al agua.\n El derecho humano al agua es fundamental e "
                                                "irrenunciable. \n\nEl agua constituye patrimonio nacional estratégico."),
                                 Letra::manrope(13.5, {.alto = 1.6, .color = &Colores::textoCuerpo})),
                    std::nullopt, QMargins(16, 14, 16, 14)),
        new Rotulo(QStringLiteral("Registro oficial"), std::nullopt, true, QStringLiteral("R.O. 449 · 20/10/2008")),
        new Explica(QStringLiteral("Texto vigente según la última reforma publicada en el Registro Oficial.")),
        new AvisoDorado(QStringLiteral("Reformado"), QStringLiteral("Este artículo tiene otra redacción desde el 12/05/2023."),
                        {}, new BotonDeTarjeta(QStringLiteral("Ver la redacción anterior"), [] {})),
        new Hundida(new CitasAgrupadas(citadas, std::nullopt), std::nullopt, std::nullopt,
                    QMargins(14, 12, 14, 12)),
        new TextoDeFallo(QStringLiteral("No se pudo consultar la normativa en este momento.")),
        new EnlaceCentrado(QStringLiteral("Ver el texto completo"), [] {}, 13, 6),
        new Descargo(QStringLiteral("Esta información es referencial y no sustituye la publicación oficial."), true),
        new Descargo(QStringLiteral("Norma derogada: se muestra solo como antecedente."), false)};
    // The navigator starts with an empty widget at its top. The detail screen is opened over it
    // with the origin "la norma", so the picture shows the screen as reached from elsewhere, with
    // its back target.
    auto *pila = new Navegador(new QWidget);
    piezas::abrir(pila->cima(),
                  new PantallaDeDetalle({.titulo = QStringLiteral("Constitución de la República del Ecuador · Artículo 12"),
                                         .volverA = QStringLiteral("Normativa"),
                                         .hijos = tarjetas,
                                         .anchoMaximo = 1180,
                                         .seleccionable = true}),
                  QStringLiteral("la norma"));
    // The 860-high frame bounds the navigator, so the detail screen scrolls inside it instead of
    // growing the page.
    p->poner(marco(pila, 860));
    return p;
}

// Lays the page out at the gallery's width and writes it.
bool guardar(QWidget *pagina, const QString &archivo)
{
    // The page is reparented into this stack window. When guardar returns, the window is destroyed
    // and takes the page with it, so each page is freed right after its file is written.
    QWidget ventana;
    ventana.setAttribute(Qt::WA_DontShowOnScreen);
    ventana.resize(1280, 900); // a wide window: the size classes of a desktop
    pagina->setParent(&ventana);
    ventana.show();
    // Every page builder returns a Pagina, which always has a layout. The height it needs at 960
    // wide becomes the page height, and the window grows to at least that so nothing is clipped.
    const int alto = pagina->layout()->totalHeightForWidth(kAncho);
    pagina->setGeometry(0, 0, kAncho, alto);
    ventana.resize(1280, std::max(900, alto));
    // Pieces that decide after the layout (overflow, scroll buttons) and the layout
    // requests they set off take a few turns of the loop.
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        QCoreApplication::processEvents();
        // The height is recomputed after each turn, because pieces that settled on that turn, such
        // as an opened text or a shown scroll button, can change how tall the page needs to be.
        pagina->setGeometry(0, 0, kAncho, pagina->layout()->totalHeightForWidth(kAncho));
    }
    QCoreApplication::processEvents();
    // Grabs only the page, not the wider window. Returns false if the PNG can't be written, and
    // main stops on that.
    return pagina->grab().save(archivo);
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display platform the gallery uses the offscreen one, so it can run where there is
    // no screen. A platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before the application is built, along with the wait limit below, so every piece created
    // later sees these values.
    qputenv("QUIRA_SIN_ANIMACION", "1");
    // The loading box shows its expired state at once.
    Plazos::actuales().esperaConTope = std::chrono::milliseconds(0);
    // A scale of 2 draws as a screen of twice the density would.
    const qreal escala = argc > 2 ? QByteArray(argv[2]).toDouble() : 1.0;
    // QT_SCALE_FACTOR is read when QApplication starts, so it must be set before the constructor.
    // A scale that isn't a number reads as 0, fails this check, and later brings the usage
    // message.
    if (escala > 0)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(escala));
    QApplication app(argc, argv);
    // The first argument is the output folder, "galeria" if none is given. mkpath also succeeds
    // when the folder already exists.
    const QString carpeta = QCoreApplication::arguments().value(1, QStringLiteral("galeria"));
    if (!QDir().mkpath(carpeta) || escala <= 0) {
        std::fprintf(stderr, "uso: galeria <carpeta> [escala]\n");
        return 2;
    }
    // Eight pages, each written once per theme, give 16 files, for example colores-claro.png and
    // colores-oscuro.png.
    const std::initializer_list<std::pair<const char *, std::function<QWidget *()>>> paginas{
        {"colores", paginaDeColores}, {"letra", paginaDeLetra}, {"marcas", paginaDeMarcas},
        {"piezas", paginaDePiezas}, {"controles", paginaDeControles}, {"desplazamiento", paginaDeDesplazamiento},
        {"hojas", paginaDeHojas}, {"detalle", paginaDeDetalle}};
    for (const bool oscuro : {false, true}) {
        // The theme is forced before any page of that pass is built. Each page is built fresh by
        // hacer() inside the loop, so pieces that read the theme when constructed get the forced
        // one.
        Tema::actual().forzar(oscuro);
        for (const auto &[nombre, hacer] : paginas) {
            const QString archivo = QDir(carpeta).filePath(
                QStringLiteral("%1-%2.png").arg(QLatin1String(nombre), oscuro ? QStringLiteral("oscuro") : QStringLiteral("claro")));
            // The first file that can't be written ends the run with exit code 1. Files already
            // written stay, and the rest aren't attempted.
            if (!guardar(hacer(), archivo)) {
                std::fprintf(stderr, "galeria: no se pudo escribir %s\n", qPrintable(archivo));
                return 1;
            }
            // Each path written is printed on its own line, so a caller can collect the pictures
            // from standard output.
            std::printf("%s\n", qPrintable(archivo));
        }
    }
    return 0;
}
