#include "app_quira/piezas/fila_desplazable.h"
#include "app_quira/piezas/ir_abajo.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_de_quira/tabla_de_quira.h"
#include "app_quira/piezas/vista_de_pagina.h"
#include "tests/comun/buscar.h"
#include "tests/comun/lo_cortado.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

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

// A wheel turned with the pointer at `donde` in `ventana`, as the window system
// gives it: to the widget under the pointer, then up its parents until one takes it.
void girarLaRueda(QWidget *ventana, QPoint donde, QPoint angulo, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    QWidget *w = ventana->childAt(donde);
    if (!w)
        w = ventana;
    QWheelEvent rueda(w->mapFrom(ventana, QPointF(donde)), ventana->mapToGlobal(QPointF(donde)), QPoint(), angulo,
                      Qt::NoButton, teclas, Qt::NoScrollPhase, false);
    // As QTest sends keys: sendEvent would take the event for one the program made.
    QSpontaneKeyEvent::setSpontaneous(&rueda);
    qApp->notify(w, &rueda);
}

// A row that scrolls sideways, wider than a phone's column: a table, a scanned
// passage, a row of chips. Its bar across is `barra`.
QWidget *filaDeLado(const QString &cual, QScrollBar *&barra)
{
    if (cual == u"tabla") {
        auto *t = TablaDeQuira::comoLaDelChat({{QStringLiteral("Tiempo de servicio"), QStringLiteral("Indemnización"),
                                                 QStringLiteral("Base"), QStringLiteral("Norma")},
                                                {QStringLiteral("Hasta 3 años"), QStringLiteral("3 meses de remuneración"),
                                                 QStringLiteral("Última remuneración"), QStringLiteral("art. 188")}});
        barra = t->horizontalScrollBar();
        return t;
    }
    if (cual == u"pasaje") {
        auto *b = new BloqueDeTexto(BloqueDeTexto::Ancho::sinCortar);
        b->setPlainText(QStringLiteral("REGISTRO OFICIAL No. 167 — CÓDIGO DEL TRABAJO — CODIFICACIÓN 2005-017 — "
                                       "texto escaneado de la edición impresa, con sus líneas tal como salieron\n"
                                       "segunda línea del pasaje"));
        b->cambiado();
        barra = b->horizontalScrollBar();
        return b;
    }
    auto *f = new FilaDesplazable(6);
    QList<QWidget *> chips;
    for (int i = 0; i < 12; ++i) {
        auto *chip = new Pulsable(nullptr, [] {}, QStringLiteral("Filtro %1").arg(i), 30);
        chip->setFixedWidth(90);
        chips.append(chip);
    }
    f->poner(chips);
    barra = f->vista()->horizontalScrollBar();
    return f;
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

    // Scrolled to its end, a page's last piece lies clear of the button, whatever room
    // the page left under it itself and whatever the button's distance; a page that left
    // enough room gets none more.
    void irArribaNoTapaLoUltimo_data()
    {
        QTest::addColumn<qreal>("distancia");
        QTest::addColumn<int>("margen");
        QTest::addColumn<int>("luego"); // the page's margin once shown; -1: kept
        QTest::addColumn<bool>("sobra");
        QTest::newRow("sin margen") << 13.0 << 0 << -1 << false;
        QTest::newRow("margen corto") << 20.0 << 24 << -1 << false;
        QTest::newRow("distancia fraccionaria") << 10.6 << 20 << -1 << false;
        QTest::newRow("margen de sobra") << 13.0 << 73 << -1 << true;
        QTest::newRow("el margen encoge luego") << 13.0 << 73 << 0 << false;
    }
    void irArribaNoTapaLoUltimo()
    {
        QFETCH(qreal, distancia);
        QFETCH(int, margen);
        QFETCH(int, luego);
        QFETCH(bool, sobra);
        auto *contenido = new QWidget;
        auto *capa = new QVBoxLayout(contenido);
        capa->setContentsMargins(0, 0, 0, margen);
        capa->addWidget(alto(2000));
        auto *ultimo = new QPushButton(QStringLiteral("Lo último"));
        ultimo->setFixedHeight(40);
        capa->addWidget(ultimo);
        auto *v = new QScrollArea;
        vista_de_pagina::preparar(v, contenido);
        auto *con = new ConIrArriba(v, distancia);
        VentanaDePrueba ventana(con, {400, 700}, true);
        if (luego >= 0)
            capa->setContentsMargins(0, 0, 0, luego);
        despues();
        QScrollBar *barra = v->verticalScrollBar();
        barra->setValue(barra->maximum());
        despues();
        QVERIFY(con->mostrado());
        const QStringList tapado = lo_cortado::bajoElBoton(con);
        QVERIFY2(tapado.isEmpty(), qPrintable(tapado.join(u'\n')));
        QCOMPARE(contenido->height() == capa->totalSizeHint().height() - contenido->contentsMargins().bottom(), sobra);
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

    // Only typing is put away: a chip of the pinned search area that the keyboard
    // reached (a filter just chosen, the page then brought back to its top) keeps the
    // focus however the page scrolls, and Tab goes on from it.
    void desplazarDejaElFocoDeUnControl()
    {
        auto *buscador = new QWidget;
        auto *capa = new QHBoxLayout(buscador);
        auto *campo = new QLineEdit;
        auto *chip = new QPushButton(QStringLiteral("Año"));
        auto *otro = new QPushButton(QStringLiteral("Ponente"));
        capa->addWidget(campo);
        capa->addWidget(chip);
        capa->addWidget(otro);
        auto *lista = new ListaConBuscadorFijo(alto(100), buscador, alto(3000), 560);
        VentanaDePrueba ventana(lista, {400, 500}, true);
        QScrollBar *barra = lista->controlador()->verticalScrollBar();
        barra->setValue(600);
        chip->setFocus(Qt::TabFocusReason);
        lista_con_buscador_fijo::alPrincipio(lista->controlador());
        QCOMPARE(barra->value(), 0);
        QCOMPARE(QApplication::focusWidget(), chip);
        barra->setValue(200);
        QCOMPARE(QApplication::focusWidget(), chip);
        QTest::keyClick(chip, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), otro);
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

    // A row that scrolls sideways in a page that scrolls up and down: an upright
    // wheel over it, over its text or its bar, moves the page and leaves the row as it
    // was; only a sideways wheel, or the wheel with Shift, moves the row, and then
    // not the page.
    void laRuedaDeUnaFilaDeLado_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<bool>("sobreLaBarra");
        QTest::addColumn<QPoint>("angulo");
        QTest::addColumn<bool>("conMayusculas");
        QTest::addColumn<bool>("deLado"); // the row moves, else the page
        for (const char *fila : {"tabla", "pasaje", "chips"})
            for (const bool barra : {false, true}) {
                const char *donde = barra ? "sobre su barra" : "dentro";
                QTest::addRow("%s %s, hacia abajo", fila, donde) << QString::fromLatin1(fila) << barra << QPoint(0, -120) << false << false;
                QTest::addRow("%s %s, hacia arriba", fila, donde) << QString::fromLatin1(fila) << barra << QPoint(0, 120) << false << false;
                QTest::addRow("%s %s, con mayúsculas", fila, donde) << QString::fromLatin1(fila) << barra << QPoint(0, -120) << true << true;
                QTest::addRow("%s %s, de lado", fila, donde) << QString::fromLatin1(fila) << barra << QPoint(-120, 0) << false << true;
            }
    }
    void laRuedaDeUnaFilaDeLado()
    {
        QFETCH(QString, fila);
        QFETCH(bool, sobreLaBarra);
        QFETCH(QPoint, angulo);
        QFETCH(bool, conMayusculas);
        QFETCH(bool, deLado);
        QScrollBar *barraDeLado = nullptr;
        QWidget *deLaFila = filaDeLado(fila, barraDeLado);
        auto *contenido = new QWidget;
        auto *capa = new QVBoxLayout(contenido);
        capa->addWidget(alto(900));
        capa->addWidget(deLaFila);
        capa->addWidget(alto(900));
        auto *pagina = new QScrollArea;
        vista_de_pagina::preparar(pagina, contenido);
        VentanaDePrueba ventana(pagina, {390, 600}, true);
        despues();
        QScrollBar *barraDePagina = pagina->verticalScrollBar();
        barraDePagina->setValue(deLaFila->mapTo(contenido, QPoint()).y() - 200);
        despues();
        QVERIFY(barraDeLado->maximum() > 0); // wider than the column
        QVERIFY(barraDeLado->isVisible());
        barraDeLado->setValue(barraDeLado->maximum() / 2); // either way is open
        const int pagina0 = barraDePagina->value(), fila0 = barraDeLado->value();

        QWidget *bajo = sobreLaBarra ? static_cast<QWidget *>(barraDeLado) : deLaFila;
        const QPoint donde = bajo->mapTo(&ventana.marco, sobreLaBarra ? bajo->rect().center() : QPoint(bajo->width() / 2, 8));
        QCOMPARE(ventana.marco.childAt(donde) == barraDeLado, sobreLaBarra);
        girarLaRueda(&ventana.marco, donde, angulo, conMayusculas ? Qt::ShiftModifier : Qt::NoModifier);
        despues();

        if (deLado) {
            QCOMPARE(barraDePagina->value(), pagina0);
            // Down or left: further along the row.
            QVERIFY2(barraDeLado->value() > fila0, qPrintable(QString::number(barraDeLado->value())));
        } else {
            QCOMPARE(barraDeLado->value(), fila0);
            QVERIFY(angulo.y() < 0 ? barraDePagina->value() > pagina0 : barraDePagina->value() < pagina0);
        }
    }

    // A text wider than its room, a table or a scanned passage, is a Tab stop of its
    // own: it shows the focus ring, Left and Right scroll it, Home and End go to its
    // edges, up and down still move the page, and a screen reader hears its whole
    // text, what lies past the edge too. With room for its text it is no stop.
    void unTextoDeLadoConElTeclado_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QStringList>("oida");
        QTest::newRow("tabla") << "tabla"
                               << QStringList{"TIEMPO DE SERVICIO, INDEMNIZACIÓN, BASE, NORMA",
                                              "Hasta 3 años, 3 meses de remuneración, Última remuneración, art. 188"};
        QTest::newRow("pasaje") << "pasaje"
                                << QStringList{"REGISTRO OFICIAL No. 167 — CÓDIGO DEL TRABAJO — CODIFICACIÓN 2005-017 — "
                                               "texto escaneado de la edición impresa, con sus líneas tal como salieron",
                                               "segunda línea del pasaje"};
    }
    void unTextoDeLadoConElTeclado()
    {
        QFETCH(QString, fila);
        QFETCH(QStringList, oida);
        QScrollBar *barraDeLado = nullptr;
        auto *bloque = static_cast<BloqueDeTexto *>(filaDeLado(fila, barraDeLado));
        auto *antes = new QPushButton(QStringLiteral("Antes"));
        auto *tras = new QPushButton(QStringLiteral("Después"));
        auto *contenido = new QWidget;
        auto *capa = new QVBoxLayout(contenido);
        capa->addWidget(antes);
        capa->addWidget(alto(700));
        capa->addWidget(bloque);
        capa->addWidget(tras);
        capa->addWidget(alto(900));
        auto *pagina = new QScrollArea;
        vista_de_pagina::preparar(pagina, contenido);
        VentanaDePrueba ventana(pagina, {390, 600}, true);
        despues();
        QVERIFY(barraDeLado->maximum() > 0);

        // Reached by Tab from out of sight, the whole box comes into the page's view.
        antes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(antes, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bloque);
        QVERIFY(bloque->muestraElAnillo());
        QVERIFY(pagina->viewport()->rect().contains(QRect(bloque->mapTo(pagina->viewport(), QPoint()), bloque->size())));
        QCOMPARE(buscar::vozDe(bloque), oida.join(u'\n'));

        QTest::keyClick(bloque, Qt::Key_Right);
        const int unPaso = barraDeLado->value();
        QVERIFY(unPaso > 0);
        QTest::keyClick(bloque, Qt::Key_Right);
        QVERIFY(barraDeLado->value() > unPaso);
        QTest::keyClick(bloque, Qt::Key_Left);
        QCOMPARE(barraDeLado->value(), unPaso);
        QTest::keyClick(bloque, Qt::Key_End);
        QCOMPARE(barraDeLado->value(), barraDeLado->maximum());
        QTest::keyClick(bloque, Qt::Key_Home);
        QCOMPARE(barraDeLado->value(), 0);
        QScrollBar *barraDePagina = pagina->verticalScrollBar();
        const int antesDeBajar = barraDePagina->value();
        QTest::keyClick(bloque, Qt::Key_Down);
        QVERIFY(barraDePagina->value() > antesDeBajar);
        QCOMPARE(QApplication::focusWidget(), bloque);

        QTest::keyClick(bloque, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tras);
        QVERIFY(!bloque->muestraElAnillo());
        QTest::keyClick(tras, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), bloque);
        QVERIFY(bloque->muestraElAnillo());
        // Taken by a click, to select its words, it shows no ring.
        tras->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(bloque->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(QApplication::focusWidget(), bloque);
        QVERIFY(!bloque->muestraElAnillo());

        // Room for the whole text: Tab goes past it.
        ventana.marco.resize(1800, 600);
        despues();
        QCOMPARE(barraDeLado->maximum(), 0);
        antes->setFocus(Qt::TabFocusReason);
        QTest::keyClick(antes, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tras);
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
