#include "app_quira/piezas/barras_finas.h"
#include "app_quira/piezas/columna.h"
#include "app_quira/piezas/con_lateral.h"
#include "app_quira/piezas/cuadro_entero.h"
#include "app_quira/piezas/flujo.h"
#include "app_quira/piezas/rejilla.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "tests/comun/cuadros.h"

#include <QAccessible>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kLargo = QStringLiteral(
    "La Corte Nacional de Justicia resolvió el recurso de casación interpuesto por la parte actora "
    "contra la sentencia de la Sala Especializada de lo Laboral, y ordenó el pago de las "
    "indemnizaciones por despido intempestivo con los intereses que correspondan.");

// A widget of a fixed size, as a chip or a card stands in a layout.
QWidget *caja(QWidget *padre, int ancho, int alto)
{
    auto *w = new QWidget(padre);
    w->setFixedSize(ancho, alto);
    return w;
}

// A widget whose height follows its width, as a wrapped text does.
class Texto : public QWidget
{
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return 6000 / std::max(1, w); }
    QSize sizeHint() const override { return {300, 20}; }
};

// A wrapped text that notes each width it is measured at.
class Anotada : public Texto
{
public:
    explicit Anotada(QList<int> &anchos) : anchos_(anchos) {}
    int heightForWidth(int w) const override
    {
        anchos_.append(w);
        return Texto::heightForWidth(w);
    }

private:
    QList<int> &anchos_;
};

// A window of the given size holding `contenido` laid out across its whole width;
// shown once its children are in.
struct Ventana
{
    explicit Ventana(QSize tamano) { marco.resize(tamano); }
    void poner(QLayout *capa)
    {
        contenido->setLayout(capa);
        marco.show();
        contenido->setGeometry(0, 0, marco.width(), capa->heightForWidth(marco.width()));
        capa->activate();
        capa->setGeometry(contenido->rect());
    }
    QWidget marco;
    QWidget *contenido = new QWidget(&marco);
};

// A column that counts the times it works out its height.
class ColumnaContada : public Columna
{
public:
    ColumnaContada(QWidget *hijo, int &calculos) : Columna(hijo), calculos_(calculos) {}

protected:
    int alto(int ancho) const override
    {
        ++calculos_;
        return Columna::alto(ancho);
    }

private:
    int &calculos_;
};

// Counts its paints.
class Contada : public QWidget
{
public:
    explicit Contada(int &pintadas) : pintadas_(pintadas) { setMinimumHeight(20); }

protected:
    void paintEvent(QPaintEvent *) override { ++pintadas_; }

private:
    int &pintadas_;
};

} // namespace

class PruebaPiezas : public QObject
{
    Q_OBJECT

private slots:
    void recorte_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<bool>("desborda");
        QTest::addColumn<int>("lineas");
        QTest::newRow("cabe en el máximo") << QStringLiteral("Sentencia firme.") << 3 << false << 1;
        QTest::newRow("largo, cortado en 2") << kLargo << 2 << true << 2;
        QTest::newRow("sin máximo, todo") << kLargo << 0 << false << -1;
        QTest::newRow("saltos de línea") << QStringLiteral("uno\ndos\ntres") << 2 << true << 2;
        QTest::newRow("justo el máximo") << QStringLiteral("uno\ndos") << 2 << false << 2;
        QTest::newRow("una palabra enorme") << QString(120, QLatin1Char('x')) << 1 << true << 1;
        QTest::newRow("vacío") << QString() << 2 << false << 1;
    }

    void recorte()
    {
        QFETCH(QString, texto);
        QFETCH(int, maximo);
        QFETCH(bool, desborda);
        QFETCH(int, lineas);
        const Estilo estilo = Letra::manrope(14, {.alto = 1.5});
        TextoAcotado t(texto, estilo, maximo);
        QSignalSpy avisos(&t, &TextoAcotado::desbordaCambio);
        t.resize(240, t.heightForWidth(240));
        t.show();
        QTRY_COMPARE(t.desborda(), desborda);
        QCOMPARE(avisos.size(), desborda ? 1 : 0);

        const QStringList mostradas = t.lineasMostradas();
        if (lineas > 0)
            QCOMPARE(mostradas.size(), lineas);
        else
            QVERIFY(mostradas.size() > 3);
        QCOMPARE(t.heightForWidth(240), int(std::ceil(mostradas.size() * 21.0)));
        const QFontMetricsF medida(estilo.fuente);
        for (const QString &linea : mostradas)
            QVERIFY2(medida.horizontalAdvance(linea) <= 240 + 0.5, qPrintable(linea));
        QCOMPARE(mostradas.constLast().endsWith(QChar(0x2026)), desborda);
        if (!desborda)
            QCOMPARE(mostradas.join(QLatin1Char(' ')).simplified(), QString(texto).replace(u'\n', u' ').simplified());
    }

    void lineasCompletasYPuntosAlFinal()
    {
        TextoAcotado t(QStringLiteral("uno\ndos\ntres"), Letra::manrope(14), 2);
        t.resize(300, 100);
        QCOMPARE(t.lineasMostradas(), (QStringList{QStringLiteral("uno"), QStringLiteral("dos…")}));
        // Words cut at the end leave no space before the ellipsis.
        TextoAcotado largo(kLargo, Letra::manrope(14), 1);
        largo.resize(200, 40);
        const QString ultima = largo.lineasMostradas().constFirst();
        QVERIFY(kLargo.startsWith(ultima.chopped(1)));
        QVERIFY(!ultima.chopped(1).endsWith(u' '));
    }

    // A page's content takes its view's width, and is laid out on the way at no other
    // than its natural one, which Qt weighs for the view's own size hint.
    void laVistaDeUnaPaginaLaDaSuAncho()
    {
        QList<int> anchos;
        QWidget pagina;
        pagina.resize(500, 400);
        auto *vista = new QScrollArea;
        auto *contenido = new QWidget;
        (new QVBoxLayout(contenido))->addWidget(new Anotada(anchos));
        vista_de_pagina::preparar(vista, contenido);
        vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // one width for the view
        (new QVBoxLayout(&pagina))->addWidget(vista);
        pagina.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pagina));
        const int ancho = vista->viewport()->width();
        QCOMPARE(contenido->width(), ancho);
        const int margenes = 2 * contenido->layout()->contentsMargins().left();
        QVERIFY(anchos.contains(ancho - margenes));
        for (int w : std::as_const(anchos))
            QVERIFY2(w == ancho - margenes || w == contenido->sizeHint().width() - margenes, qPrintable(QString::number(w)));
        pagina.resize(300, 400);
        QTRY_COMPARE(contenido->width(), vista->viewport()->width());
    }

    // Thin bars: ten pixels across; a press on the handle takes it, a press past it
    // turns a page.
    void lasBarrasFinas()
    {
        QScrollArea area;
        area.setFrameShape(QFrame::NoFrame);
        area.resize(200, 300);
        auto *contenido = new QWidget;
        contenido->setFixedSize(180, 3000);
        area.setWidget(contenido);
        barras_finas::poner(&area);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar *barra = area.verticalScrollBar();
        QCOMPARE(barra->width(), 10);
        QCOMPARE(area.viewport()->width(), 190);
        // The handle shows a tenth of the content, but never less than 32 pixels, and
        // stands out under the pointer.
        const QColor quieta = barra->grab().toImage().pixelColor(5, 16);
        QTest::mouseMove(barra, QPoint(5, 16));
        QTRY_VERIFY(barra->grab().toImage().pixelColor(5, 16) != quieta);
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(5, 28));
        QCOMPARE(barra->value(), 0);
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(5, 200));
        QCOMPARE(barra->value(), barra->pageStep());
    }

    // The widest word is kept between layouts, and follows a new text or style.
    void laPalabraMasAnchaSigueAlTexto()
    {
        const auto ancho = [](const QString &palabra, const Estilo &estilo) {
            return int(std::ceil(QFontMetricsF(estilo.fuente).horizontalAdvance(palabra)));
        };
        const Estilo chico = Letra::manrope(12);
        TextoAcotado t(QStringLiteral("de la causa"), chico);
        QCOMPARE(t.anchoSinPartir(), ancho(QStringLiteral("causa"), chico));
        t.setTexto(QStringLiteral("de la inadmisibilidad"));
        QCOMPARE(t.anchoSinPartir(), ancho(QStringLiteral("inadmisibilidad"), chico));
        const Estilo grande = Letra::manrope(20);
        t.setEstilo(grande);
        QCOMPARE(t.anchoSinPartir(), ancho(QStringLiteral("inadmisibilidad"), grande));
    }

    void cambiarElTextoRevisaElDesborde()
    {
        TextoAcotado t(kLargo, Letra::manrope(14), 2);
        QSignalSpy avisos(&t, &TextoAcotado::desbordaCambio);
        t.resize(240, 60);
        t.show();
        QTRY_VERIFY(t.desborda());
        t.setTexto(QStringLiteral("Breve."));
        QVERIFY(t.desborda()); // told after the change is laid out, not before
        QTRY_VERIFY(!t.desborda());
        QCOMPARE(avisos.size(), 2);
        // Several changes in a row are measured once.
        t.setTexto(kLargo);
        t.setMaximoDeLineas(3);
        t.setMaximoDeLineas(2);
        QTRY_VERIFY(t.desborda());
        QCOMPARE(avisos.size(), 3);
        // Wider, the same text fits: the resize tells at once.
        t.resize(4000, 60);
        QVERIFY(!t.desborda());
        QCOMPARE(avisos.size(), 4);
    }

    void alturaDeLineaYFormatos()
    {
        TextoAcotado t(QStringLiteral("a\nb\nc"), Letra::manrope(12, {.alto = 1.5}));
        QCOMPARE(t.heightForWidth(100), 54);
        QTextCharFormat negrita;
        negrita.setFontWeight(QFont::Bold);
        t.setTexto(QStringLiteral("Artículo 76 de la Constitución"), {{0, 11, negrita}});
        t.setMaximoDeLineas(1);
        t.resize(60, 18);
        QVERIFY(t.lineasMostradas().constFirst().endsWith(QChar(0x2026)));
        QVERIFY2(t.sizeHint().width() > 60, qPrintable(QString::number(t.sizeHint().width())));
    }

    // A layout asks the same few widths again and again; the heights kept for them, and
    // the height where no line wraps, must be what a fresh layout gives at each width,
    // also after the text or its limit changed; so must the lines shown, which the
    // layout where no line wraps serves at any width from its widest line up.
    void alturasRecordadasComoRecienHechas()
    {
        QTextCharFormat negrita;
        negrita.setFontWeight(QFont::Bold);
        const QList<int> anchos {40, 120, 240, 1000, 120, 40, 600, 240, 90, 1000, 60};
        TextoAcotado t(kLargo, Letra::manrope(14, {.alto = 1.5}), 3);
        QList<QTextLayout::FormatRange> formatos;
        const auto comoRecienHecho = [&](const QString &caso) {
            // Also just narrower than its widest line, and just as wide.
            const int natural = t.sizeHint().width();
            for (const int ancho : anchos + QList<int> {natural - 1, natural}) {
                TextoAcotado fresco(QString(), t.estilo(), t.maximoDeLineas());
                fresco.setTexto(t.texto(), formatos);
                fresco.setAlineacion(t.alineacion());
                QVERIFY2(t.heightForWidth(ancho) == fresco.heightForWidth(ancho),
                         qPrintable(caso + QStringLiteral(" a %1 px").arg(ancho)));
                t.resize(ancho, t.heightForWidth(ancho));
                fresco.resize(t.size());
                QVERIFY2(t.lineasMostradas() == fresco.lineasMostradas()
                             && t.rectangulos(0, int(t.texto().size())) == fresco.rectangulos(0, int(t.texto().size())),
                         qPrintable(caso + QStringLiteral(" a %1 px").arg(ancho)));
            }
            TextoAcotado fresco(t.texto(), t.estilo(), t.maximoDeLineas());
            QCOMPARE(t.sizeHint(), fresco.sizeHint());
        };
        comoRecienHecho(QStringLiteral("largo"));
        t.resize(240, 200);
        formatos = {{0, 11, negrita}};
        t.setTexto(QStringLiteral("Artículo 76\nde la Constitución\nde la República"), formatos);
        comoRecienHecho(QStringLiteral("tres líneas"));
        t.setMaximoDeLineas(2);
        comoRecienHecho(QStringLiteral("cortado en dos"));
        formatos.clear();
        t.setTexto(QStringLiteral("Breve."));
        comoRecienHecho(QStringLiteral("breve"));
        QCOMPARE(t.lineasMostradas(), QStringList {QStringLiteral("Breve.")});
        t.setAlineacion(Qt::AlignHCenter);
        comoRecienHecho(QStringLiteral("breve y centrado"));
    }

    void accesibleConTodoElTexto()
    {
        TextoAcotado t(kLargo, Letra::manrope(14), 1);
        t.resize(100, 20);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&t);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::StaticText);
        QCOMPARE(a->text(QAccessible::Name), kLargo);
    }

    void flujo()
    {
        Ventana v(QSize(200, 300));
        auto *capa = new Flujo(12, 4, Qt::AlignBottom);
        QList<QWidget *> w;
        for (int i = 0; i < 4; ++i)
            w.append(caja(v.contenido, 50, 20));
        w.append(caja(v.contenido, 50, 30));
        for (QWidget *x : w)
            capa->addWidget(x);
        v.poner(capa);
        // 50 + 12 + 50 + 12 + 50 = 174: three to a line.
        QCOMPARE(w[0]->geometry(), QRect(0, 0, 50, 20));
        QCOMPARE(w[2]->geometry(), QRect(124, 0, 50, 20));
        // The second line is as tall as its tallest; the shorter sits on its bottom.
        QCOMPARE(w[3]->geometry(), QRect(0, 24 + 10, 50, 20));
        QCOMPARE(w[4]->geometry(), QRect(62, 24, 50, 30));
        QCOMPARE(capa->heightForWidth(200), 20 + 4 + 30);
        QCOMPARE(capa->heightForWidth(1000), 30);
        // A hidden child takes no room.
        w[1]->hide();
        capa->invalidate();
        QCOMPARE(capa->heightForWidth(200), 20 + 4 + 30);
        QCOMPARE(capa->heightForWidth(236), 30);
    }

    void flujoNoPasaDelAncho()
    {
        Ventana v(QSize(100, 300));
        auto *capa = new Flujo(8, 8);
        auto *ancho = caja(v.contenido, 50, 20);
        ancho->setMinimumWidth(0);
        ancho->setMaximumWidth(1000);
        ancho->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto *largo = new Texto(v.contenido);
        capa->addWidget(largo);
        v.poner(capa);
        QCOMPARE(largo->geometry(), QRect(0, 0, 100, 60));
    }

    void rejilla()
    {
        Ventana v(QSize(216, 600));
        auto *capa = new Rejilla(2, 16);
        QList<QWidget *> w;
        for (int i = 0; i < 5; ++i) {
            w.append(new QWidget(v.contenido));
            w.last()->setMinimumHeight(i == 1 ? 40 : 10);
            capa->addWidget(w.last());
        }
        v.poner(capa);
        // Cells of (216 - 16) / 2 = 100; a row as tall as its tallest cell.
        QCOMPARE(w[0]->geometry(), QRect(0, 0, 100, 40));
        QCOMPARE(w[1]->geometry(), QRect(116, 0, 100, 40));
        QCOMPARE(w[2]->geometry(), QRect(0, 56, 100, 10));
        // The short last row keeps the width of its cells.
        QCOMPARE(w[4]->geometry(), QRect(0, 82, 100, 10));
        QCOMPARE(capa->heightForWidth(216), 40 + 16 + 10 + 16 + 10);
    }

    void rejillaDeUnaColumna()
    {
        Ventana v(QSize(300, 600));
        auto *capa = new Rejilla(1, 8);
        auto *a = caja(v.contenido, 40, 10);
        auto *b = new Texto(v.contenido);
        capa->addWidget(a);
        capa->addWidget(b);
        v.poner(capa);
        QCOMPARE(b->geometry(), QRect(0, 18, 300, 20));
        QCOMPARE(capa->heightForWidth(300), 10 + 8 + 20);
    }

    void columna_data()
    {
        QTest::addColumn<QSize>("ventana");
        QTest::addColumn<double>("ancho"); // 0: none
        QTest::addColumn<int>("limite");
        QTest::newRow("teléfono: sin límite") << QSize(390, 800) << 0.0 << 390;
        QTest::newRow("teléfono con ancho: sin límite") << QSize(500, 900) << 300.0 << 500;
        QTest::newRow("vertical") << QSize(700, 1000) << 0.0 << 560;
        QTest::newRow("horizontal") << QSize(1280, 832) << 0.0 << 620;
        QTest::newRow("ancho dado") << QSize(1280, 832) << 1000.0 << 1000;
        QTest::newRow("infinito") << QSize(1280, 832) << std::numeric_limits<double>::infinity() << 1280;
    }

    void columna()
    {
        QFETCH(QSize, ventana);
        QFETCH(double, ancho);
        QFETCH(int, limite);
        Ventana v(ventana);
        auto *hijo = new QWidget(v.contenido);
        hijo->setMinimumHeight(30);
        v.poner(new Columna(hijo, ancho > 0 ? std::optional<qreal>(ancho) : std::nullopt));
        QCOMPARE(hijo->geometry(), QRect((ventana.width() - limite) / 2, 0, limite, 30));
    }

    // A layout is asked by turns at the width it is given and at its size hint's: it
    // keeps the heights of both, not only the last.
    void alturasDeVariosAnchos()
    {
        int calculos = 0;
        QWidget marco;
        auto *capa = new ColumnaContada(new Texto, calculos);
        marco.setLayout(capa);
        for (int vuelta = 0; vuelta < 3; ++vuelta)
            for (const int ancho : {300, 500})
                QCOMPARE(capa->heightForWidth(ancho), 6000 / ancho);
        QCOMPARE(calculos, 2);
        capa->invalidate();
        QCOMPARE(capa->heightForWidth(300), 6000 / 300);
        QCOMPARE(calculos, 3);
    }

    void conLateral()
    {
        Ventana v(QSize(1100, 800));
        auto *principal = new Texto(v.contenido);
        auto *lateral = new Texto(v.contenido);
        auto *capa = new ConLateral(principal, lateral, 290, 22, true);
        v.poner(capa);
        // Wide: a row, the side piece at its width on the right, both at the top.
        QCOMPARE(principal->geometry(), QRect(0, 0, 1100 - 22 - 290, 6000 / 788));
        QCOMPARE(lateral->geometry(), QRect(1100 - 290, 0, 290, 6000 / 290));
        QCOMPARE(capa->heightForWidth(1100), 6000 / 290);

        // Narrower than 1024: stacked, the side piece first as asked, 12 apart.
        v.marco.resize(1000, 800);
        QCoreApplication::processEvents();
        v.contenido->setGeometry(0, 0, 1000, capa->heightForWidth(1000));
        capa->setGeometry(v.contenido->rect());
        QCOMPARE(lateral->geometry(), QRect(0, 0, 1000, 6));
        QCOMPARE(principal->geometry(), QRect(0, 18, 1000, 6));
        QCOMPARE(capa->heightForWidth(1000), 6 + 12 + 6);
    }

    // Content shown as a reply is read, while the skeleton's frame is queued: each of
    // its pieces is painted once, in that frame.
    void loMostradoSePintaEnUnCuadro()
    {
        cuadro_entero::instalar();
        QWidget ventana;
        ventana.resize(300, 300);
        auto *capa = new QVBoxLayout(&ventana);
        auto *esqueleto = new QWidget;
        esqueleto->setMinimumHeight(50);
        capa->addWidget(esqueleto);
        auto *contenido = new QWidget;
        auto *dentro = new QVBoxLayout(contenido);
        int pintadas = 0;
        for (int i = 0; i < 5; ++i)
            dentro->addWidget(new Contada(pintadas));
        capa->addWidget(contenido);
        contenido->hide();
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        for (QEventLoop bucle; bucle.processEvents();) {
        }
        Cuadros cuadros;
        ventana.installEventFilter(&cuadros);
        pintadas = 0;

        esqueleto->update();
        QMetaObject::invokeMethod(
            &ventana,
            [esqueleto, contenido] {
                esqueleto->hide();
                contenido->show();
            },
            Qt::QueuedConnection);
        // Each pass delivers what is posted, and what that posts in turn.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents();
        QCOMPARE(cuadros.pintados, 1);
        QCOMPARE(pintadas, 5);
    }
};

QTEST_MAIN(PruebaPiezas)
#include "prueba_piezas.moc"
