#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_services/utilities/plazos.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <QPointer>

#include <functional>
#include <memory>
#include <numeric>

namespace {

constexpr int kEntre = 10;

// A row of 40, 60 or 80 pixels by its place, named by it.
QWidget *fila(qsizetype i)
{
    auto *b = new QPushButton(QStringLiteral("Fila %1").arg(i));
    b->setObjectName(QStringLiteral("fila-%1").arg(i));
    b->setFixedHeight(40 + 20 * int(i % 3));
    return b;
}

int indiceDe(const QWidget *w)
{
    return w->objectName().mid(5).toInt();
}

// The list between a control above and one below, in a scroll view, as a screen
// has it.
struct Pantalla
{
    Pantalla()
    {
        auto *contenido = new QWidget;
        auto *capa = new QVBoxLayout(contenido);
        arriba = new QPushButton(QStringLiteral("Arriba"));
        capa->addWidget(arriba);
        lista = new ListaPorTandas(kEntre);
        capa->addWidget(lista);
        abajo = new QPushButton(QStringLiteral("Abajo"));
        capa->addWidget(abajo);
        capa->addStretch(1);
        vista = new QScrollArea;
        vista->setWidgetResizable(true);
        vista->setWidget(contenido);
        ventana = std::make_unique<VentanaDePrueba>(vista, QSize(400, 600), true);
    }
    QList<int> indices() const
    {
        QList<int> r;
        for (QWidget *w : lista->construidas())
            r.append(indiceDe(w));
        return r;
    }
    // Runs the loop a turn at a time until `hecho` has held for three turns in a row, at
    // most 5000 turns: the list's new height reaches the view through the layouts, a
    // turn at a time. The view rests at the next turn (init), so no time is waited for.
    bool hasta(const std::function<bool()> &hecho)
    {
        for (int i = 0, seguidas = 0; i < 5000; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // as an event loop would
            seguidas = hecho() ? seguidas + 1 : 0;
            if (seguidas == 3)
                return true;
        }
        return false;
    }
    // Down to the end of the view, which moves as the rows there are measured, until the
    // list's end stays in view with nothing left to place, the list as high as its rows
    // make it.
    bool hastaElFinal()
    {
        QScrollBar *barra = vista->verticalScrollBar();
        int alto = -1;
        return hasta([&] {
            const bool finEnLaVista =
                lista->mapTo(vista->viewport(), QPoint(0, lista->height())).y() <= vista->viewport()->height();
            const bool quieta = finEnLaVista && barra->value() == barra->maximum() && lista->colocada()
                                && lista->height() == alto && alto == lista->heightForWidth(lista->width());
            alto = lista->height();
            barra->setValue(barra->maximum());
            return quieta;
        });
    }
    QScrollArea *vista;
    QPushButton *arriba, *abajo;
    ListaPorTandas *lista;
    std::unique_ptr<VentanaDePrueba> ventana;
};

} // namespace

class PruebaListaPorTandas : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        plazos_ = Plazos::actuales();
        Plazos::actuales().listaEnReposo = std::chrono::milliseconds(0);
    }
    void cleanup() { Plazos::actuales() = plazos_; }

    void veinteMilFilasSoloLasCercanas_data()
    {
        QTest::addColumn<bool>("conPesos");
        QTest::newRow("iguales") << false;
        // Weights that do not follow the heights: each row guessed wrong, by a fraction
        // of a pixel a unit.
        QTest::newRow("con pesos") << true;
    }
    // 20,000 rows: only those near the view are built, top or bottom, and they stand
    // one after another, 10 apart, whatever the heights guessed for the rest.
    void veinteMilFilasSoloLasCercanas()
    {
        QFETCH(bool, conPesos);
        Pantalla p;
        if (conPesos) {
            QStringList claves;
            QList<int> pesos;
            for (int i = 0; i < 20000; ++i) {
                claves.append(QString::number(i));
                pesos.append(i % 3 == 0 ? 3 : 1);
            }
            p.lista->poner(claves, fila, pesos);
        } else {
            p.lista->mostrar(1, 20000, fila);
        }
        QTRY_VERIFY(!p.lista->construidas().isEmpty());
        QCOMPARE(p.indices().first(), 0);
        const auto acotadas = [&p] {
            const qsizetype hechas = p.lista->findChildren<QPushButton *>().size();
            return hechas > 0 && hechas < 80;
        };
        QVERIFY2(acotadas(), qPrintable(QString::number(p.lista->findChildren<QPushButton *>().size())));

        QVERIFY(p.hastaElFinal());
        QVERIFY(!p.indices().isEmpty());
        QCOMPARE(p.indices().last(), 19999);
        QVERIFY2(acotadas(), qPrintable(QString::number(p.lista->findChildren<QPushButton *>().size())));
        const QList<QWidget *> puestas = p.lista->construidas();
        for (qsizetype k = 1; k < puestas.size(); ++k) {
            QCOMPARE(indiceDe(puestas[k]), indiceDe(puestas[k - 1]) + 1);
            QCOMPARE(puestas[k]->y(), puestas[k - 1]->geometry().bottom() + 1 + kEntre);
        }
        // The last row ends the list, and the control below follows it.
        QCOMPARE(puestas.last()->geometry().bottom() + 1, p.lista->height());
        QVERIFY(p.abajo->isVisible());
        QVERIFY(QRect(p.abajo->mapTo(p.vista->viewport(), QPoint()), p.abajo->size())
                    .intersects(p.vista->viewport()->rect()));
    }

    // Grown, the list keeps its rows; another list, or a shorter one, builds anew.
    void crecerGuardaLasFilas()
    {
        Pantalla p;
        p.lista->mostrar(1, 30, fila);
        QTRY_VERIFY(p.lista->fila(0));
        QWidget *primera = p.lista->fila(0);
        p.lista->mostrar(1, 60, fila);
        QCOMPARE(p.lista->cuantas(), 60);
        QCOMPARE(p.lista->fila(0), primera);
        QPointer<QWidget> vieja(primera);
        p.lista->mostrar(2, 60, fila);
        QTRY_VERIFY(!vieja);
        QVERIFY(p.lista->fila(0));
        p.lista->vaciar();
        QCOMPARE(p.lista->cuantas(), 0);
        QVERIFY(p.lista->construidas().isEmpty());
        QCOMPARE(p.lista->heightForWidth(400), 0);
    }

    // By keys: a row goes with its key wherever it stands, and waits aside while its
    // key is out of the list.
    void porClavesLaFilaSigueASuClave()
    {
        Pantalla p;
        QStringList claves;
        for (int i = 0; i < 50; ++i)
            claves.append(QStringLiteral("c%1").arg(i));
        const auto hacer = [&claves](qsizetype i) {
            auto *w = fila(i);
            w->setProperty("clave", claves.at(i));
            return w;
        };
        p.lista->poner(claves, hacer);
        QTRY_VERIFY(p.lista->fila(1));
        QWidget *segunda = p.lista->fila(1);
        claves.removeFirst();
        p.lista->poner(claves, hacer);
        QCOMPARE(p.lista->fila(0), segunda);
        QWidget *tercera = p.lista->fila(1);
        const QStringList todas = claves;
        claves = {QStringLiteral("c40"), QStringLiteral("c41")};
        p.lista->poner(claves, hacer);
        QCOMPARE(p.lista->construidas().size(), 2);
        QVERIFY(segunda->isHidden());
        claves = todas;
        p.lista->poner(claves, hacer);
        QCOMPARE(p.lista->fila(0), segunda);
        QCOMPARE(p.lista->fila(1), tercera);
        QVERIFY(segunda->isVisible());
    }

    // Tab goes from the control above through the rows in the order they show, then
    // to the control below; the row it reaches comes into view, and the rows after
    // it are built as it goes.
    void elTabRecorreLoQueSeVe()
    {
        Pantalla p;
        p.lista->mostrar(1, 40, fila);
        QTRY_VERIFY(!p.lista->construidas().isEmpty());
        QVERIFY(p.lista->construidas().size() < 40);
        QTRY_VERIFY(p.vista->verticalScrollBar()->maximum() > 0);
        p.arriba->setFocus(Qt::TabFocusReason);
        QList<int> alcanzadas;
        for (int i = 0; i < 100 && !p.abajo->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            if (w == p.abajo)
                break;
            QVERIFY(w && p.lista->isAncestorOf(w));
            alcanzadas.append(indiceDe(w));
            QVERIFY(QRect(w->mapTo(p.vista->viewport(), QPoint()), w->size())
                        .intersects(p.vista->viewport()->rect()));
        }
        QList<int> todas(40);
        std::iota(todas.begin(), todas.end(), 0);
        QCOMPARE(alcanzadas, todas);
        QVERIFY(p.abajo->hasFocus());
        QCOMPARE(foco::siguiente(p.arriba), p.lista->fila(p.indices().first()));
    }

    // Rows that take no focus themselves, a button inside each, built as the view goes
    // down: none of their widgets is left at the end of the window's focus chain, where
    // Qt walks back over every widget that takes no focus each time it puts one in the
    // Tab order (that walk would grow with every row built), and the buttons of the
    // rows built stand between the controls above and below, in the order they show.
    void nadaQuedaAlFinalDeLaCadena()
    {
        Pantalla p;
        p.lista->mostrar(1, 200, [](qsizetype i) {
            auto *f = new QWidget;
            f->setObjectName(QStringLiteral("fila-%1").arg(i));
            auto *capa = new QHBoxLayout(f);
            capa->addWidget(new QLabel(QStringLiteral("Fila %1").arg(i)));
            auto *abrir = new QPushButton(QStringLiteral("Abrir"));
            abrir->setObjectName(QStringLiteral("fila-%1").arg(i));
            capa->addWidget(abrir);
            f->setFixedHeight(50);
            return f;
        });
        QVERIFY(p.hastaElFinal());
        QWidget *ventana = p.lista->window();
        for (QWidget *w = ventana->previousInFocusChain(); w != ventana && w->focusPolicy() == Qt::NoFocus;
             w = w->previousInFocusChain())
            QVERIFY(!p.lista->isAncestorOf(w));
        QList<int> enLaCadena;
        for (QWidget *w = foco::siguiente(p.arriba); w && w != p.abajo; w = foco::siguiente(w)) {
            QVERIFY(p.lista->isAncestorOf(w));
            enLaCadena.append(indiceDe(w));
        }
        QCOMPARE(enLaCadena, p.indices());
        QVERIFY(!enLaCadena.contains(0)); // built at the top, let go since
    }

    // A row that asks to be laid out again is measured there and then: as high as
    // before, the list keeps the height it told the layouts around (they would move
    // everything below it, and back); grown, it counts at once, and the rows below move down.
    void laFilaQuePideSeMideYa()
    {
        Pantalla p;
        p.lista->mostrar(1, 30, [](qsizetype i) {
            auto *f = new QWidget;
            auto *capa = new QVBoxLayout(f);
            capa->setContentsMargins(0, 0, 0, 0);
            capa->addWidget(fila(i));
            return f;
        });
        // Settled: the view's scroll bar shown, the list as high as it says.
        QTRY_VERIFY(p.lista->colocada() && p.vista->verticalScrollBar()->isVisible()
                    && p.lista->height() == p.lista->heightForWidth(p.lista->width()));
        const int ancho = p.lista->width();
        const int alto = p.lista->height();
        for (QWidget *f : p.lista->construidas()) {
            QEvent pide(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(f, &pide);
            QCOMPARE(p.lista->heightForWidth(ancho), alto);
        }

        const int segunda = p.lista->fila(1)->y();
        auto *primera = p.lista->fila(0)->findChild<QPushButton *>();
        primera->setFixedHeight(primera->height() + 50);
        QCoreApplication::sendPostedEvents(primera->parentWidget(), QEvent::LayoutRequest);
        QVERIFY(p.lista->heightForWidth(ancho) > alto);
        QTRY_COMPARE(p.lista->fila(1)->y(), segunda + 50);
        QTRY_COMPARE(p.lista->height(), p.lista->heightForWidth(ancho));
    }

    void lasLejanasEsperanElReposo_data()
    {
        QTest::addColumn<int>("porVueltaMs");
        QTest::newRow("con tiempo") << 8;
        // A machine so busy that walking the list spends a turn's time: each turn still
        // builds one.
        QTest::newRow("sin tiempo") << 0;
    }
    // The rows in view and near it are built at once; those a screen away wait until
    // the view rests, and come then.
    void lasLejanasEsperanElReposo()
    {
        QFETCH(int, porVueltaMs);
        Plazos &plazos = Plazos::actuales();
        plazos.listaEnReposo = std::chrono::hours(1);
        plazos.listaPorVuelta = std::chrono::milliseconds(porVueltaMs);
        Pantalla p;
        p.lista->mostrar(1, 500, fila);
        QTRY_VERIFY(!p.lista->construidas().isEmpty());
        const auto vista = [&p] {
            return QRect(p.lista->mapFrom(p.vista->viewport(), QPoint(0, 0)), p.vista->viewport()->size());
        };
        QTRY_VERIFY(p.lista->construidas().last()->geometry().bottom() >= vista().bottom());
        QCoreApplication::processEvents();
        QVERIFY(!p.lista->colocada());
        QVERIFY(p.lista->construidas().last()->y() <= vista().bottom() + 200);

        // At rest: down to a screen below the view.
        plazos.listaEnReposo = std::chrono::milliseconds(0);
        QScrollBar *barra = p.vista->verticalScrollBar();
        barra->setValue(barra->value() + 1);
        QVERIFY(p.hasta([&p] { return p.lista->colocada(); }));
        QVERIFY(p.lista->construidas().last()->geometry().bottom() >= vista().bottom() + vista().height());
    }

    // The row holding the focus stays built while the view goes far from it.
    void laFilaConElFocoSeQueda()
    {
        Pantalla p;
        p.lista->mostrar(1, 500, fila);
        QTRY_VERIFY(p.lista->fila(0));
        QPointer<QWidget> primera = p.lista->fila(0);
        primera->setFocus(Qt::OtherFocusReason);
        QVERIFY(p.hastaElFinal());
        QVERIFY(!p.indices().isEmpty());
        QCOMPARE(p.indices().last(), 499);
        QVERIFY(primera && primera->hasFocus());
        QCOMPARE(p.indices().first(), 0);
    }

    // A new list comes while a row holds the keyboard focus (its reply came as the
    // keyboard was in the old rows): the focus leaves the old rows at once. Left to Qt,
    // it walked down them as each one hid, each step scrolling the view and building
    // rows by the old list's maker, whose data the page had already replaced.
    void otraListaConElFocoEnUnaFila()
    {
        Pantalla p;
        bool reemplazada = false;
        QList<qsizetype> tardias;
        p.lista->mostrar(1, 40, [&](qsizetype i) {
            if (reemplazada)
                tardias.append(i);
            return fila(i);
        });
        QVERIFY(p.hasta([&p] { return p.lista->colocada(); }));
        QWidget *enVista = nullptr; // the last row the view shows whole
        for (QWidget *f : p.lista->construidas())
            if (f->mapTo(p.vista->viewport(), QPoint(0, f->height())).y() <= p.vista->viewport()->height())
                enVista = f;
        QVERIFY(enVista);
        enVista->setFocus(Qt::TabFocusReason);
        QVERIFY(enVista->hasFocus());
        reemplazada = true;
        p.lista->mostrar(2, 5, fila);
        QCOMPARE(tardias, QList<qsizetype>());
        QVERIFY(p.hasta([&p] { return p.lista->colocada(); }));
        QCOMPARE(p.indices(), (QList<int>{0, 1, 2, 3, 4}));
    }

private:
    Plazos plazos_;
};

QTEST_MAIN(PruebaListaPorTandas)
#include "prueba_lista_por_tandas.moc"
