/*
 * Qt Test cases that drive a PDF page view through its public calls and through key, wheel, pinch
 * and mouse events, then check what it renders, where it opens, how it zooms and scrolls, and how
 * it handles bad or huge files. init gives each test a freshly shown 600×500 view, and cleanup
 * destroys it. initTestCase builds the twenty-page document once. Most tests open it through
 * abrir, which attaches a spy to paginaDibujada before opening and then waits with esperarDibujos
 * until rendering goes quiet. Results are read back through paginaActual, escala, zonaDePagina and
 * the scroll bars.
 */
#include "app_quira/piezas/visor_de_pdf/manija_de_desplazamiento.h"
#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"
#include "tests/piezas/visor_de_prueba.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The page view: what it renders and when, where it opens, how it zooms.
class PruebaVistaDePaginas : public QObject
{
    Q_OBJECT

    QByteArray veinte_;
    // Recreated for every test, so one test's zoom, scroll position or open document cannot carry
    // over into the next.
    std::unique_ptr<VistaDePaginas> vista_;

    // Opens the twenty-page document and waits until nothing is left to render;
    // returns the pages rendered meanwhile.
    QList<int> abrir(const QString &identidad, int pagina = 1)
    {
        // The spy must exist before abrir is called, or a page rendered during the call would be
        // missed.
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        vista_->abrir(veinte_, identidad, pagina);
        return esperarDibujos(dibujadas);
    }
private slots:
    void initTestCase()
    {
        // Built once because every test reuses the same bytes.
        veinte_ = documentoLargo(20);
    }
    void init()
    {
        vista_ = std::make_unique<VistaDePaginas>();
        vista_->resize(600, 500);
        vista_->show();
        // Waits until the window is exposed, so the viewport has real geometry before any document
        // is laid out against it.
        QVERIFY(QTest::qWaitForWindowExposed(vista_.get()));
    }
    void cleanup()
    {
        vista_.reset();
    }

    void abreSinDibujarLasDemas()
    {
        QSignalSpy lista(vista_.get(), &VistaDePaginas::documentoListo);
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        vista_->abrir(veinte_, QStringLiteral("doc#1"));
        // Checked right after abrir returns, with no waiting, so documentoListo must be emitted
        // during the call itself.
        QCOMPARE(lista.size(), 1);
        QCOMPARE(vista_->paginaActual(), 1);
        // Of twenty pages, only index 0, the one in view, is rendered.
        QCOMPARE(esperarDibujos(dibujadas), QList<int>({0}));
        // Rendered at the screen's density, to the page's size on screen.
        const QSize esperado = (QSizeF(vista_->zonaDePagina(0).size()) * vista_->viewport()->devicePixelRatioF())
                                   .toSize();
        // The second signal argument is the render size: at a device pixel ratio of 2, a page
        // shown 500 px wide must be rendered 1000 px wide.
        QCOMPARE(dibujadas.first().at(1).toSize(), esperado);
        QVERIFY(vista_->ajustadaAlAncho());
        // A new document opens fitted to width, with one margin on each side of the page.
        QCOMPARE(vista_->zonaDePagina(0).width(), 600 - 2 * VistaDePaginas::kMargen);
        QCOMPARE(vista_->zonaDePagina(0).top(), VistaDePaginas::kMargen);
    }

    void abreEnLaPaginaPedida()
    {
        QSignalSpy actual(vista_.get(), &VistaDePaginas::paginaActualCambiada);
        // paginaActual is one-based, while rendered indices and zonaDePagina are zero-based, so
        // page 7 is index 6 and is the only page rendered.
        QCOMPARE(abrir(QStringLiteral("doc#1"), 7), QList<int>({6}));
        QCOMPARE(vista_->paginaActual(), 7);
        QCOMPARE(actual.last().at(0).toInt(), 7);
        // The requested page is scrolled so that it starts one margin below the top of the
        // viewport.
        QCOMPARE(vista_->zonaDePagina(6).top(), VistaDePaginas::kMargen);
    }

    void paginaFueraDeRango()
    {
        abrir(QStringLiteral("doc#1"), 99);
        // A page past the end is clamped to the last page, so 99 becomes 20.
        QCOMPARE(vista_->paginaActual(), 20);
    }

    void dibujaLasQueEntranAlDesplazarse()
    {
        abrir(QStringLiteral("doc#1"));
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        QTest::keyClick(vista_.get(), Qt::Key_End);
        // End jumps straight to the last page, and none of the pages passed over are rendered.
        QCOMPARE(esperarDibujos(dibujadas), QList<int>({19}));
        QCOMPARE(vista_->paginaActual(), 20);
        QTest::keyClick(vista_.get(), Qt::Key_PageUp);
        const QList<int> luego = esperarDibujos(dibujadas);
        QVERIFY(!luego.isEmpty());
        // After PageUp, only pages near the end are rendered: indices 17 to 19, which are pages 18
        // to 20.
        for (const int i : luego)
            QVERIFY2(i >= 17, qPrintable(QString::number(i)));
    }

    void mismaIdentidadNoRecarga()
    {
        abrir(QStringLiteral("Informe#1"), 3);
        QSignalSpy cambio(vista_.get(), &VistaDePaginas::documentoCambiado);
        QTest::keyClick(vista_.get(), Qt::Key_End);
        // Opening the same identity again does not reload: no documentoCambiado is emitted, and
        // the view stays on page 20 instead of going to the requested page 3.
        vista_->abrir(veinte_, QStringLiteral("Informe#1"), 3);
        QCOMPARE(cambio.size(), 0);
        QCOMPARE(vista_->paginaActual(), 20);
        // Fetched again: a new document, at the page asked for.
        abrir(QStringLiteral("Informe#2"), 3);
        // The same bytes under a new identity count as a new document and honour the requested
        // page.
        QCOMPARE(cambio.size(), 1);
        QCOMPARE(vista_->paginaActual(), 3);
    }

    void bytesIlegibles()
    {
        QSignalSpy ilegible(vista_.get(), &VistaDePaginas::documentoIlegible);
        QSignalSpy lista(vista_.get(), &VistaDePaginas::documentoListo);
        vista_->abrir("%PDF-1.7\nesto no es un documento", QStringLiteral("roto#1"));
        // QTRY polls, so documentoIlegible may arrive after abrir returns.
        QTRY_COMPARE(ilegible.size(), 1);
        QCOMPARE(lista.size(), 0);
        QVERIFY(!vista_->listo());
        QCOMPARE(vista_->paginaActual(), std::nullopt);
        // Painting with no document loaded must still complete.
        vista_->grab(); // paints an empty view
    }

    void zoomConLaRuedaYElTeclado()
    {
        abrir(QStringLiteral("doc#1"), 2);
        const qreal ajuste = vista_->escala();
        // Ctrl+wheel zooms around the pointer: the point under it stays.
        const QPoint puntero(150, 200);
        // The pointer's position in page units, that is, its pixel offset from the page corner
        // divided by the scale.
        const QPointF antes = QPointF(puntero - vista_->zonaDePagina(1).topLeft()) / vista_->escala();
        // An angle delta of 120 is one wheel notch, and with Ctrl held it multiplies the scale by
        // 1.25.
        QWheelEvent rueda(puntero, vista_->viewport()->mapToGlobal(puntero), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vista_->viewport(), &rueda);
        QCOMPARE(vista_->escala(), ajuste * 1.25);
        QVERIFY(!vista_->ajustadaAlAncho());
        const QPointF despues = QPointF(puntero - vista_->zonaDePagina(1).topLeft()) / vista_->escala();
        // A tolerance of 2 page units absorbs the rounding of integer page rectangles.
        QVERIFY2((antes - despues).manhattanLength() < 2, qPrintable(QStringLiteral("%1,%2 -> %3,%4")
            .arg(antes.x()).arg(antes.y()).arg(despues.x()).arg(despues.y())));
        QVERIFY(vista_->horizontalScrollBar()->maximum() > 0); // wider than the view: it pans

        QTest::keyClick(vista_.get(), Qt::Key_Minus, Qt::ControlModifier);
        // One Ctrl+Minus undoes one step, returning exactly to the fit scale.
        QCOMPARE(vista_->escala(), ajuste);
        // A pinch on the touchpad.
        QNativeGestureEvent pellizco(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, puntero,
                                     puntero, vista_->viewport()->mapToGlobal(puntero), 0.5, {});
        // From the fit scale, a pinch value of 0.5 gives 1.5 times that scale.
        QCoreApplication::sendEvent(vista_->viewport(), &pellizco);
        QCOMPARE(vista_->escala(), ajuste * 1.5);
        QTest::keyClick(vista_.get(), Qt::Key_0, Qt::ControlModifier);
        QTest::keyClick(vista_.get(), Qt::Key_Minus, Qt::ControlModifier);
        // After Ctrl+0, zooming out still goes below the fit scale.
        QVERIFY(vista_->escala() < ajuste);
        QTest::keyClick(vista_.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(vista_.get(), Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(vista_->escala() > ajuste);
        QTest::keyClick(vista_.get(), Qt::Key_0, Qt::ControlModifier);
        // Ctrl+0 restores fit-to-width mode and its exact scale, and the current page survives
        // every zoom step.
        QVERIFY(vista_->ajustadaAlAncho());
        QCOMPARE(vista_->escala(), ajuste);
        QCOMPARE(vista_->paginaActual(), 2);

        // A zoomed page is rendered again at its new size.
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        QTest::keyClick(vista_.get(), Qt::Key_Plus, Qt::ControlModifier);
        // Index 1 is page 2, the page in view, which is rendered again at the new scale.
        QVERIFY(esperarDibujos(dibujadas).contains(1));
    }

    void ajustaAlAnchoAlCambiarDeTamano()
    {
        abrir(QStringLiteral("doc#1"), 4);
        vista_->resize(800, 500);
        // QTRY because the new layout may be applied after the resize returns. The page keeps
        // fitting the width and stays at the top.
        QTRY_COMPARE(vista_->zonaDePagina(3).width(), 800 - 2 * VistaDePaginas::kMargen);
        QCOMPARE(vista_->paginaActual(), 4);
        QCOMPARE(vista_->zonaDePagina(3).top(), VistaDePaginas::kMargen);
    }

    void mostrarLlevaLaZonaALaVista()
    {
        abrir(QStringLiteral("doc#1"));
        // Takes a zero-based page index and a rectangle in page points.
        vista_->mostrar(12, QRectF(100, 400, 80, 12));
        const QRect pagina = vista_->zonaDePagina(12);
        // The rectangle's centre, (100 + 40, 400 + 6) = (140, 406), scaled to pixels and offset by
        // the page's top-left corner, must fall inside the viewport.
        const QPoint zona = pagina.topLeft() + (QPointF(140, 406) * vista_->escala()).toPoint();
        QVERIFY(vista_->viewport()->rect().contains(zona));
        QCOMPARE(vista_->paginaActual(), 13);
    }

    void laManijaLlevaPorElDocumento()
    {
        auto *manija = vista_->findChild<ManijaDeDesplazamiento *>();
        QVERIFY(manija);
        // The handle stays hidden until a document is open.
        QVERIFY(!manija->isVisible());
        abrir(QStringLiteral("doc#1"));
        QVERIFY(manija->isVisible());
        // The handle's accessible name is the current page number.
        QCOMPARE(manija->accessibleName(), QStringLiteral("1"));
        QCOMPARE(manija->geometry().right(), vista_->viewport()->geometry().right() - 2);
        QCOMPARE(manija->size(), QSize(44, 26));
        // Dragged to the bottom: the end of the document.
        QTest::mousePress(manija, Qt::LeftButton, {}, QPoint(22, 13));
        // Dragged down a full viewport height, farther than the handle can travel, so it stops at
        // the bottom.
        QTest::mouseMove(manija, QPoint(22, 13 + vista_->viewport()->height()));
        QTest::mouseRelease(manija, Qt::LeftButton, {}, QPoint(22, 13 + vista_->viewport()->height()));
        QCOMPARE(vista_->verticalScrollBar()->value(), vista_->verticalScrollBar()->maximum());
        QCOMPARE(vista_->paginaActual(), 20);
        QCOMPARE(manija->accessibleName(), QStringLiteral("20"));
        QCOMPARE(manija->geometry().bottom(), vista_->viewport()->geometry().bottom());
    }

    void dibujaCamposYAnotaciones()
    {
        QSignalSpy dibujadas(vista_.get(), &VistaDePaginas::paginaDibujada);
        vista_->abrir(pdfConCampos(), QStringLiteral("formulario#1"));
        QCOMPARE(esperarDibujos(dibujadas), QList<int>({0}));
        const QImage imagen = vista_->viewport()->grab().toImage();
        const qreal d = imagen.devicePixelRatio();
        // A point of the page, in points from its lower-left corner, in the image.
        const auto en = [&](qreal x, qreal y) {
            const QRect pagina = vista_->zonaDePagina(0);
            // PDF y grows upward, so y is flipped against the 200-point page height. For example,
            // (60, 40) becomes (60, 160) times the scale, plus the page corner, times d to reach a
            // physical pixel.
            return imagen.pixelColor(((QPointF(pagina.topLeft()) + QPointF(x, 200 - y) * vista_->escala()) * d)
                                         .toPoint());
        };
        QCOMPARE(en(60, 40), QColor(Qt::red));    // the text field
        // This point reads green only if the box's Yes appearance, named by /AS, is drawn rather
        // than the empty Off appearance.
        QCOMPARE(en(40, 140), QColor(Qt::green)); // the ticked box, in its state's appearance
        QCOMPARE(en(145, 145), QColor(Qt::blue)); // the square annotation
        // A point outside every field and annotation shows the white page.
        QCOMPARE(en(100, 100), QColor(Qt::white));
    }

    void tamanosHostilesNoDesbordan()
    {
        // Pages claiming a million points a side, enough of them to pass the range
        // of int at the smallest zoom, then zoomed all the way in.
        constexpr int kPaginas = 13000;
        QSignalSpy lista(vista_.get(), &VistaDePaginas::documentoListo);
        // 13000 pages of a million points a side.
        vista_->abrir(pdfDePaginas(kPaginas, 1000000, 1000000), QStringLiteral("enorme#1"));
        QCOMPARE(lista.size(), 1);
        const auto enOrden = [&]() -> QString {
            const QPoint origen(vista_->horizontalScrollBar()->value(), vista_->verticalScrollBar()->value());
            int abajo = -1;
            for (int i = 0; i < kPaginas; ++i) {
                const QRect r = vista_->zonaDePagina(i).translated(origen);
                // Each page must start below the previous page's bottom, with non-negative
                // coordinates and a positive height. An overflow would show up here as a negative
                // or out-of-order value. translated(origen) turns viewport coordinates into
                // content coordinates.
                if (r.top() <= abajo || r.top() < 0 || r.height() <= 0 || r.left() < 0)
                    return QStringLiteral("página %1 en %2,%3 de %4 × %5 tras %6")
                        .arg(i).arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).arg(abajo);
                abajo = r.bottom();
            }
            // The last page must end before the end of the content, which is the scroll maximum
            // plus the viewport height.
            const int fin = vista_->verticalScrollBar()->maximum() + vista_->viewport()->height();
            return abajo < fin ? QString() : QStringLiteral("la última acaba en %1, tras el final %2").arg(abajo).arg(fin);
        };
        QCOMPARE(enOrden(), QString());
        for (int i = 0; i < 30; ++i)
            vista_->acercar();
        QCOMPARE(enOrden(), QString());
        QTest::keyClick(vista_.get(), Qt::Key_End);
        // End must still reach the last page at this zoom.
        QCOMPARE(vista_->paginaActual(), kPaginas);
    }

    void arrastrarDesplaza()
    {
        abrir(QStringLiteral("doc#1"));
        QWidget *vp = vista_->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(300, 400));
        QTest::mouseMove(vp, QPoint(300, 100));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(300, 100));
        // Dragging the page up from y 400 to y 100 scrolls the content down by those 300 px.
        QCOMPARE(vista_->verticalScrollBar()->value(), 300);
    }
};

// QTEST_MAIN creates the application object that shown widgets need.
QTEST_MAIN(PruebaVistaDePaginas)
#include "prueba_vista_de_paginas.moc"
