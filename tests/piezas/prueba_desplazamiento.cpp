#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/pulsable.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A scroll view `alto` high over content `contenido` high.
QScrollArea *vista(int alto, int contenido)
{
    auto *v = new QScrollArea;
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *w = new QWidget;
    w->setFixedSize(300, contenido);
    v->setWidget(w);
    v->setFixedHeight(alto);
    return v;
}

// Lets the decisions taken after the layout run.
void despues()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QWidget *alto(int h)
{
    auto *w = new QWidget;
    w->setFixedHeight(h);
    return w;
}

} // namespace

class PruebaDesplazamiento : public QObject
{
    Q_OBJECT

private slots:
    void irAbajoSeMuestraPasadoElUmbral_data()
    {
        QTest::addColumn<int>("faltan");
        QTest::addColumn<bool>("mostrado");
        QTest::newRow("al final") << 0 << false;
        QTest::newRow("justo 48") << 48 << false;
        QTest::newRow("49") << 49 << true;
        QTest::newRow("muy arriba") << 2000 << true;
    }

    void irAbajoSeMuestraPasadoElUmbral()
    {
        QFETCH(int, faltan);
        QFETCH(bool, mostrado);
        auto *v = vista(500, 3000);
        auto *con = new ConIrAbajo(v, v, 10.6);
        VentanaDePrueba ventana(con, {400, 700}, true);
        QScrollBar *barra = v->verticalScrollBar();
        barra->setValue(barra->maximum() - faltan);
        despues();
        QCOMPARE(con->mostrado(), mostrado);
        QCOMPARE(con->boton()->isVisible(), mostrado);
        if (mostrado) {
            QCOMPARE(con->boton()->etiqueta(), QStringLiteral("Ir al final"));
            const QRect b = con->boton()->geometry();
            QCOMPARE(b.size(), QSize(39, 39));
            QCOMPARE(b.left(), (con->width() - 39) / 2);
            QCOMPARE(con->height() - b.bottom() - 1, 11); // 10.6 from the bottom edge
        }
    }

    void irAbajoLlevaAlFinal()
    {
        auto *v = vista(500, 3000);
        auto *con = new ConIrAbajo(v, v, 13);
        VentanaDePrueba ventana(con, {400, 700}, true);
        despues();
        QVERIFY(con->mostrado());
        QTest::mouseClick(con->boton(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(v->verticalScrollBar()->value(), v->verticalScrollBar()->maximum());
        despues();
        QVERIFY(!con->mostrado());
    }

    void irAbajoConSuAccionNoDesplaza()
    {
        auto *v = vista(500, 3000);
        int toques = 0;
        auto *con = new ConIrAbajo(v, v, 13, [&] { ++toques; });
        VentanaDePrueba ventana(con, {400, 700}, true);
        despues();
        con->boton()->tocar();
        QCOMPARE(toques, 1);
        QCOMPARE(v->verticalScrollBar()->value(), 0);
    }

    void irAbajoSinControladorNoHaceNada()
    {
        auto *v = vista(500, 3000);
        auto *con = new ConIrAbajo(nullptr, v, 13);
        VentanaDePrueba ventana(con, {400, 700}, true);
        v->verticalScrollBar()->setValue(100);
        despues();
        QVERIFY(!con->mostrado());
        con->boton()->tocar();
        QCOMPARE(v->verticalScrollBar()->value(), 100);
    }

    void irArribaPasadaMediaPantalla_data()
    {
        QTest::addColumn<int>("valor");
        QTest::addColumn<bool>("mostrado");
        QTest::newRow("300 de 600") << 300 << false;
        QTest::newRow("301 de 600") << 301 << true;
    }

    void irArribaPasadaMediaPantalla()
    {
        QFETCH(int, valor);
        QFETCH(bool, mostrado);
        auto *v = vista(600, 5000);
        auto *con = new ConIrArriba(v, 13);
        VentanaDePrueba ventana(con, {400, 700}, true);
        QCOMPARE(v->viewport()->height(), 600);
        despues();
        QVERIFY(!con->mostrado()); // at the top
        v->verticalScrollBar()->setValue(valor);
        despues();
        QCOMPARE(con->mostrado(), mostrado);
    }

    void irArribaVuelveAlInicio()
    {
        auto *v = vista(600, 5000);
        auto *con = new ConIrArriba(v, 13);
        VentanaDePrueba ventana(con, {400, 700}, true);
        v->verticalScrollBar()->setValue(2000);
        despues();
        QVERIFY(con->mostrado());
        QCOMPARE(con->boton()->etiqueta(), QStringLiteral("Volver al inicio"));
        QCOMPARE(con->height() - con->boton()->geometry().bottom() - 1, 13);
        QTest::mouseClick(con->boton(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(v->verticalScrollBar()->value(), 0);
        despues();
        QVERIFY(!con->mostrado());
    }

    void unaVistaQueNoSeMueveNoMuestraBotones()
    {
        auto *v = vista(600, 300);
        auto *arriba = new ConIrArriba(v, 13);
        VentanaDePrueba ventana(arriba, {400, 700}, true);
        despues();
        QVERIFY(!arriba->mostrado());
    }

    void elBuscadorQuedaFijoArriba()
    {
        auto *campo = new QLineEdit;
        auto *lista = new ListaConBuscadorFijo(alto(300), campo, alto(3000), 560);
        VentanaDePrueba ventana(lista, {400, 500}, true);
        despues();
        // Below the header: 4 above it, 300, 11 below.
        QCOMPARE(lista->zonaDelBuscador().top(), 315);
        QScrollArea *vista = lista->controlador();
        vista->verticalScrollBar()->setValue(100);
        QCOMPARE(lista->zonaDelBuscador().top(), 215);
        vista->verticalScrollBar()->setValue(1000);
        QCOMPARE(lista->zonaDelBuscador().top(), 0);
        // The side margins of a phone-size window, and 12 below the field.
        QCOMPARE(campo->mapTo(lista, QPoint()).x(), 16);
        QCOMPARE(lista->zonaDelBuscador().height(), campo->height() + 12);

        lista_con_buscador_fijo::alPrincipio(vista);
        QCOMPARE(vista->verticalScrollBar()->value(), 0);
        QCOMPARE(lista->zonaDelBuscador().top(), 315);
        lista_con_buscador_fijo::alPrincipio(nullptr);
    }

    void unaCabeceraMasAltaQueLaVentana()
    {
        auto *lista = new ListaConBuscadorFijo(alto(800), new QLineEdit, alto(3000), 560);
        VentanaDePrueba ventana(lista, {400, 500}, true);
        despues();
        QVERIFY(lista->zonaDelBuscador().top() > 500); // reached by scrolling
        lista->controlador()->verticalScrollBar()->setValue(900);
        QCOMPARE(lista->zonaDelBuscador().top(), 0);
    }

    void desplazarQuitaElTecladoYDejaElTexto()
    {
        auto *campo = new QLineEdit;
        auto *lista = new ListaConBuscadorFijo(alto(100), campo, alto(3000), 560);
        VentanaDePrueba ventana(lista, {400, 500}, true);
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("despido"));
        QVERIFY(campo->hasFocus());
        lista->controlador()->verticalScrollBar()->setValue(200);
        QVERIFY(!campo->hasFocus());
        QCOMPARE(campo->text(), QStringLiteral("despido"));
        QVERIFY(lista->conIrArriba());
    }

    // Tab through buttons down a long list and Shift+Tab back up: each scroll that
    // brings the next one into sight keeps the focus on it, and none is left under
    // the pinned search area.
    void elTabuladorRecorreLaListaConElFoco()
    {
        auto *campo = new QLineEdit;
        auto *resultados = new QWidget;
        auto *capa = new QVBoxLayout(resultados);
        QList<QPushButton *> botones;
        for (int i = 0; i < 12; ++i) {
            botones.append(new QPushButton(QString::number(i)));
            botones.last()->setFixedHeight(90);
            capa->addWidget(botones.last());
        }
        auto *lista = new ListaConBuscadorFijo(alto(100), campo, resultados, 560);
        VentanaDePrueba ventana(lista, {400, 500}, true);
        despues();
        campo->setFocus();
        auto alaVista = [&](QWidget *w) {
            const QRect r(w->mapTo(lista, QPoint()), w->size());
            return r.top() >= lista->zonaDelBuscador().bottom() && r.bottom() < lista->height();
        };
        for (QPushButton *b : std::as_const(botones)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            despues();
            QCOMPARE(QApplication::focusWidget(), b);
            QVERIFY2(alaVista(b), qPrintable(b->text()));
        }
        QVERIFY(lista->controlador()->verticalScrollBar()->value() > 0);
        for (qsizetype i = botones.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            despues();
            QCOMPARE(QApplication::focusWidget(), botones[i]);
            QVERIFY2(alaVista(botones[i]), qPrintable(botones[i]->text()));
        }
    }

    void resultadosQueEncogenNoQuitanElTeclado()
    {
        auto *campo = new QLineEdit;
        auto *resultados = alto(3000);
        auto *lista = new ListaConBuscadorFijo(alto(100), campo, resultados, 560);
        VentanaDePrueba ventana(lista, {400, 500}, true);
        lista->controlador()->verticalScrollBar()->setValue(2000);
        campo->setFocus();
        // New results, much shorter: the view is cut back, the user is still typing.
        resultados->setFixedHeight(50);
        despues();
        QVERIFY(campo->hasFocus());
    }
};

QTEST_MAIN(PruebaDesplazamiento)
#include "prueba_desplazamiento.moc"
