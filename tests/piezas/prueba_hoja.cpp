/*
 * Qt Test suite for the bottom sheets (`Hoja`). It covers choice sheets and their filter, the
 * order of options, every way of closing, where the keyboard focus goes afterwards, holding the
 * keyboard over a tab bar, one sheet stacked on another, drags, sizing, which widget hosts a
 * sheet, a host that is deleted, and a custom return value. Each test opens a sheet over
 * `anfitrion_` through a `hoja::` function, which returns a task. It then finds the sheet with
 * `Hoja::sobre`, drives it, closes it and awaits the task with `esperar`. `init` and `cleanup`
 * give every test a fresh, shown and active 800×600 host, and deleting that host removes whatever
 * the test left on it.
 */
#include "app_quira/pantallas/chat/respuesta/reporte.h"
#include "app_quira/pantallas/compendio/arbol_de_categorias.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"

#include "tests/comun/buscar.h"
#include "tests/comun/focos_vistos.h"
#include "tests/comun/esperar.h"
#include "tests/comun/teclado_en_la_hoja.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Each value is the label with the prefix "v:", so a test can tell a returned value from a shown
// label: "Penal" gives the value "v:Penal".
QList<OpcionDeHoja> opciones(const QStringList &textos)
{
    QList<OpcionDeHoja> r;
    for (const QString &t : textos)
        r.append({QStringLiteral("v:") + t, t, 3});
    return r;
}

// Numbers are padded to two digits, so 1 gives "Sala 01" and 12 gives "Sala 12", and sorting by
// text keeps the numeric order.
QStringList numeradas(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r.append(QStringLiteral("Sala %1").arg(i, 2, 10, QLatin1Char('0')));
    return r;
}

// The option rows a sheet lists now, in order.
QList<Pulsable *> filas(Hoja *h)
{
    // The rows are the `Pulsable`s inside the sheet's content, ordered from top to bottom as seen
    // within the sheet.
    return buscar::deArribaAbajo<Pulsable>(h->contenido(), h);
}

QStringList textos(Hoja *h)
{
    QStringList r;
    for (Pulsable *p : filas(h))
        r.append(p->etiqueta());
    return r;
}

// The close button is found by its accessible name "Cerrar".
Pulsable *cerrar(Hoja *h)
{
    return buscar::boton(h, QStringLiteral("Cerrar"));
}

QList<Categoria> categorias()
{
    // "intempestivo" names "despido" as its `Madre`, so the tree has one parent with one child and
    // one more top-level category.
    const auto lista = Json::decode(R"({"L":[
        {"Valor":"despido","Etiqueta":"Despido","Cuantas":0},
        {"Valor":"intempestivo","Etiqueta":"Intempestivo","Madre":"despido","Cuantas":3},
        {"Valor":"haberes","Etiqueta":"Haberes","Cuantas":2}]})");
    QList<Categoria> r;
    for (const Json &j : lista.lista(u"L"))
        r.append(Categoria::fromJson(j));
    return r;
}

// A sheet that brings its own title and answers, with a link among its paragraphs.
QWidget *preguntaConBotones(Hoja &h)
{
    // The content carries its own title text and a link, then two answers. "Seguir dentro" closes
    // the sheet with `false` and "Cerrar sesión" closes it with `true`.
    auto *w = new QWidget;
    auto *capa = new QVBoxLayout(w);
    capa->addWidget(new TextoAcotado(QStringLiteral("¿Cerrar sesión?"), Letra::manrope(13.5)));
    capa->addWidget(new Pulsable(new TextoAcotado(QStringLiteral("Política de privacidad"), Letra::manrope(13)), [] {},
                                 QStringLiteral("Política de privacidad")));
    Hoja *hoja = &h;
    for (bool si : {false, true})
        capa->addWidget(new Pulsable(new QWidget, [hoja, si] { hoja->cerrar(QVariant(si)); },
                                     si ? QStringLiteral("Cerrar sesión") : QStringLiteral("Seguir dentro")));
    return w;
}

// Opens a sheet of that kind over `anfitrion`, as the tap of its opener does.
void abrirHoja(QWidget *anfitrion, const QString &clase)
{
    // The returned tasks are dropped, because the keyboard test awaits none of them. Any other
    // name, such as "categorías", opens the category tree.
    if (clase == u"elegir")
        hoja::elegirEnHoja(anfitrion, opciones({QStringLiteral("Civil"), QStringLiteral("Penal"), QStringLiteral("Laboral")}),
                           QStringLiteral("Materia"));
    else if (clase == u"elegir con filtro")
        hoja::elegirEnHoja(anfitrion, opciones(numeradas(12)), QStringLiteral("Sala"));
    else if (clase == u"explicar")
        hoja::explicarEnHoja(anfitrion, QStringLiteral("Elige una materia primero."), QStringLiteral("Entidad"));
    else if (clase == u"sin cabecera")
        hoja::mostrarSinCabecera(anfitrion, preguntaConBotones, QStringLiteral("¿Cerrar sesión?"), 20);
    else if (clase == u"reporte")
        reporte::reportarRespuesta(anfitrion, 7, 70);
    else
        arbol_de_categorias::elegirCategoria(anfitrion, categorias());
}

} // namespace

class PruebaHoja : public QObject
{
    Q_OBJECT

    QWidget *anfitrion_ = nullptr;

    // A chip over the host with the keyboard focus, as one that opens a sheet has it.
    Pulsable *abridor()
    {
        // The chip is a child of the host and is focused with `TabFocusReason`; the tests then
        // compare which widget gets the focus back when the sheet closes.
        auto *chip = new Pulsable(new QWidget, [] {}, QStringLiteral("Materia"), Pulsable::kBoton, anfitrion_);
        chip->show();
        chip->setFocus(Qt::TabFocusReason);
        return chip;
    }

private slots:
    void init()
    {
        // Each test needs a shown, active window, because the focus checks depend on
        // `QApplication::focusWidget`.
        anfitrion_ = new QWidget;
        anfitrion_->resize(800, 600);
        anfitrion_->show();
        QApplication::setActiveWindow(anfitrion_);
    }

    // Deleting the host also deletes every chip and sheet a test put on it.
    void cleanup() { delete anfitrion_; }

    void filtroPasadasDiezOpciones_data()
    {
        QTest::addColumn<int>("cuantas");
        QTest::addColumn<bool>("conFiltro");
        // The limit is ten: 10 options give no filter field and 11 give one.
        QTest::newRow("10: sin filtro") << 10 << false;
        QTest::newRow("11: con filtro") << 11 << true;
    }

    void filtroPasadasDiezOpciones()
    {
        QFETCH(int, cuantas);
        QFETCH(bool, conFiltro);
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones(numeradas(cuantas)), QStringLiteral("Órgano Judicial"));
        Hoja *h = Hoja::sobre(anfitrion_);
        QVERIFY(h);
        auto *filtro = h->findChild<CajaDeFiltrar *>();
        QCOMPARE(filtro != nullptr, conFiltro);
        if (filtro)
            QCOMPARE(filtro->campo()->placeholderText(), QStringLiteral("Filtrar órgano judicial…"));
        QCOMPARE(filas(h).size(), cuantas);
        h->cerrar();
        // A sheet closed without a choice ends its task with `std::nullopt`.
        QCOMPARE(esperar(std::move(tarea)), std::nullopt);
    }

    void filtrar_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("quedan"); // empty: none
        // Matching ignores case and accents, treats ñ as n, and ignores the blanks around the
        // filter text.
        QTest::newRow("sin tildes halla con tildes") << QStringLiteral("familia")
                                                     << QStringList{QStringLiteral("FAMILIA, NIÑEZ Y ADOLESCENCIA")};
        QTest::newRow("la tilde no importa") << QStringLiteral("tránsito") << QStringList{QStringLiteral("Tránsito")};
        QTest::newRow("ñ como n") << QStringLiteral("ninez") << QStringList{QStringLiteral("FAMILIA, NIÑEZ Y ADOLESCENCIA")};
        QTest::newRow("espacios alrededor") << QStringLiteral("  penal ") << QStringList{QStringLiteral("Penal")};
        QTest::newRow("nada coincide") << QStringLiteral("marítimo") << QStringList();
    }

    void filtrar()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, quedan);
        QStringList materias{QStringLiteral("Civil"), QStringLiteral("Penal"), QStringLiteral("Laboral"),
                             QStringLiteral("Tránsito"), QStringLiteral("FAMILIA, NIÑEZ Y ADOLESCENCIA"),
                             QStringLiteral("Inquilinato"), QStringLiteral("Mercantil"), QStringLiteral("Tributario"),
                             QStringLiteral("Constitucional"), QStringLiteral("Violencia"),
                             QStringLiteral("Contencioso administrativo")};
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones(materias), QStringLiteral("Materia"));
        Hoja *h = Hoja::sobre(anfitrion_);
        // `insert` puts the text in as typing or pasting would, rather than replacing it with
        // `setText`.
        h->findChild<CajaDeFiltrar *>()->campo()->insert(filtro); // as typed or pasted
        QCOMPARE(textos(h), quedan);
        QVERIFY(!h->cerrada()); // an empty list leaves the sheet open
        // Blanks alone filter nothing.
        h->findChild<CajaDeFiltrar *>()->campo()->setText(QStringLiteral("   "));
        QCOMPARE(filas(h).size(), materias.size());
        h->cerrar();
        esperar(std::move(tarea));
    }

    void elegirDevuelveElValor()
    {
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones({QStringLiteral("Civil"), QStringLiteral("Penal")}),
                                        QStringLiteral("Materia"));
        Hoja *h = Hoja::sobre(anfitrion_);
        Pulsable *penal = filas(h).at(1);
        QCOMPARE(penal->etiqueta(), QStringLiteral("Penal"));
        // The click lands 3 px from the row's bottom-right corner, so the whole row answers, and
        // the task yields the value, not the label.
        QTest::mouseClick(penal, Qt::LeftButton, {}, QPoint(penal->width() - 3, penal->height() - 3));
        QCOMPARE(esperar(std::move(tarea)), std::optional<QString>(QStringLiteral("v:Penal")));
        // Polled, because the sheet is removed after its task has ended.
        QTRY_VERIFY(!Hoja::sobre(anfitrion_));
    }

    // By the keyboard alone: Tab goes from the close button to each option in turn,
    // with no unseen stop between, and Enter chooses the one focused and gives the
    // focus back to the chip that opened the sheet, with the ring that shows it there.
    void conElTeclado()
    {
        Pulsable *chip = abridor();
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones({QStringLiteral("Civil"), QStringLiteral("Penal")}),
                                        QStringLiteral("Materia"));
        Hoja *h = Hoja::sobre(anfitrion_);
        // The close button is the starting point, and each Tab must land on the next row with no
        // other stop in between.
        cerrar(h)->setFocus(Qt::TabFocusReason);
        for (Pulsable *fila : filas(h)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), fila);
        }
        // Created just before Return, so it records only the focus changes caused by closing the
        // sheet.
        FocosVistos focos;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Tab last landed on the second row, so Return chooses "v:Penal".
        QCOMPARE(esperar(std::move(tarea)), std::optional<QString>(QStringLiteral("v:Penal")));
        QCOMPARE(focos.enfocados(), QWidgetList{chip});
        QVERIFY(focos.conAnillo());
    }

    void orden_data()
    {
        QTest::addColumn<bool>("ordenar");
        QTest::addColumn<QStringList>("dadas");
        QTest::addColumn<QStringList>("listadas");
        const QStringList materias{QStringLiteral("Penal"), QStringLiteral("Árbitros"), QStringLiteral("civil")};
        // Sorting ignores accents and case, so "Árbitros" comes before "civil", which comes before
        // "Penal".
        QTest::newRow("ordenadas sin tildes") << true << materias
                                              << QStringList{QStringLiteral("Árbitros"), QStringLiteral("civil"),
                                                             QStringLiteral("Penal")};
        // Labels that are years are listed from the newest to the oldest.
        QTest::newRow("años de mayor a menor") << true
                                               << QStringList{QStringLiteral("2019"), QStringLiteral("2024"),
                                                              QStringLiteral("2021")}
                                               << QStringList{QStringLiteral("2024"), QStringLiteral("2021"),
                                                              QStringLiteral("2019")};
        QTest::newRow("sin ordenar, las del que llama") << false << materias << materias;
    }

    void orden()
    {
        QFETCH(bool, ordenar);
        QFETCH(QStringList, dadas);
        QFETCH(QStringList, listadas);
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones(dadas), QStringLiteral("Materia"), ordenar);
        Hoja *h = Hoja::sobre(anfitrion_);
        QCOMPARE(textos(h), listadas);
        h->cerrar();
        esperar(std::move(tarea));
    }

    void cerrarSinElegir_data()
    {
        // 0 is the close button, 1 a click on the curtain, 2 a drag downwards and 3 Escape.
        QTest::addColumn<int>("como");
        QTest::newRow("la X") << 0;
        QTest::newRow("la cortina") << 1;
        QTest::newRow("arrastrar hacia abajo") << 2;
        QTest::newRow("Escape") << 3;
    }

    // However it is closed, the control that opened it has the focus back, with its ring.
    void cerrarSinElegir()
    {
        QFETCH(int, como);
        Pulsable *chip = abridor();
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones({QStringLiteral("Civil")}), QStringLiteral("Materia"));
        Hoja *h = Hoja::sobre(anfitrion_);
        // An open sheet takes the keyboard focus itself.
        QVERIFY(h->hasFocus());
        QWidget *panel = h->panel();
        FocosVistos focos;
        switch (como) {
        case 0:
            QTest::mouseClick(cerrar(h), Qt::LeftButton, {}, QPoint(3, 3));
            break;
        case 1:
            // With a single option the panel sits at the bottom of the 600 px host, so the point
            // (10, 10) falls on the curtain.
            QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(10, 10));
            break;
        case 2:
            // The drag starts 6 px below the panel's top edge and moves down by half the panel's
            // height.
            QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, 6));
            QTest::mouseMove(panel, QPoint(panel->width() / 2, 6 + panel->height() / 2));
            QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, 6 + panel->height() / 2));
            break;
        default:
            QTest::keyClick(h, Qt::Key_Escape);
            break;
        }
        QCOMPARE(esperar(std::move(tarea)), std::nullopt);
        QCOMPARE(focos.enfocados(), QWidgetList{chip});
        QVERIFY(focos.conAnillo());
    }

    // Opened by a click on a chip while the keyboard was on another control: Escape gives
    // the focus to that chip, with its ring, and Tab goes on from it; the curtain
    // clicked gives it there too, without a ring, as a click does.
    void abiertaConUnClic_data()
    {
        QTest::addColumn<bool>("conEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("la cortina") << false;
    }
    void abiertaConUnClic()
    {
        QFETCH(bool, conEscape);
        auto *antes = new Pulsable(new QWidget, [] {}, QStringLiteral("Buscar"), Pulsable::kBoton, anfitrion_);
        std::optional<QCoro::Task<std::optional<QString>>> tarea;
        auto *chip = new Pulsable(new QWidget, [this, &tarea] {
            tarea.emplace(hoja::elegirEnHoja(anfitrion_, opciones({QStringLiteral("Civil")}), QStringLiteral("Materia")));
        }, QStringLiteral("Materia"), Pulsable::kBoton, anfitrion_);
        auto *despues = new Pulsable(new QWidget, [] {}, QStringLiteral("Año"), Pulsable::kBoton, anfitrion_);
        for (Pulsable *p : {antes, chip, despues}) {
            // The three controls are laid out in a row: "antes" at x 10, the chip at 10 + 110 =
            // 120 and "despues" at 10 + 110 + 110 = 230.
            p->setGeometry(10 + 110 * int(p != antes) + 110 * int(p == despues), 10, 100, 44);
            p->show();
        }
        antes->setFocus(Qt::TabFocusReason);
        // The click opens the sheet while the keyboard focus is still on "antes".
        QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(5, 5));
        Hoja *h = Hoja::sobre(anfitrion_);
        QVERIFY(h && tarea);
        FocosVistos focos;
        if (conEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(10, 100));
        QCOMPARE(esperar(std::move(*tarea)), std::nullopt);
        QCOMPARE(focos.enfocados(), QWidgetList{chip});
        // The focus ring comes back only when the sheet is closed with Escape; a click on the
        // curtain returns the focus without it.
        QCOMPARE(focos.conAnillo(), conEscape);
        QTest::keyClick(chip, Qt::Key_Tab);
        // Tab from the chip reaches "despues", so the tab order is intact after the sheet.
        QCOMPARE(QApplication::focusWidget(), despues);
    }

    // Every kind of sheet holds the keyboard while it is open (teclado_en_la_hoja):
    // the choices of a filter, few and with their filter field, an explanation, a
    // sheet of its own answers (the consent, the sign-out), the report of an answer and
    // the category tree. Over the tab bar, whose items take neither the focus nor Enter;
    // closed, the bar is as it was, an item disabled before still so.
    void retieneElTeclado_data()
    {
        QTest::addColumn<QString>("clase");
        // Six kinds; "categorías" falls through to the last branch of `abrirHoja`, the category
        // tree.
        for (const char *clase : {"elegir", "elegir con filtro", "explicar", "sin cabecera", "reporte", "categorías"})
            QTest::newRow(clase) << QString::fromUtf8(clase);
    }
    void retieneElTeclado()
    {
        QFETCH(QString, clase);
        int tocados = 0;
        QWidgetList barra;
        for (const QString &nombre : {QStringLiteral("Inicio"), QStringLiteral("Asistente"), QStringLiteral("Radar")}) {
            auto *item = new Pulsable(new QWidget, [&tocados] { ++tocados; }, nombre, Pulsable::kBoton, anfitrion_);
            // The tab bar is three items 100 px wide at x 10, 120 and 230, at y 540, near the
            // bottom of the host.
            item->setGeometry(10 + 110 * int(barra.size()), 540, 100, 48);
            item->show();
            barra.append(item);
        }
        barra.last()->setEnabled(false); // a tab out of service
        auto *chip = new Pulsable(new QWidget, [this, clase] { abrirHoja(anfitrion_, clase); }, QStringLiteral("Abrir"),
                                  Pulsable::kBoton, anfitrion_);
        chip->setGeometry(10, 10, 100, 44);
        chip->show();
        // Opens the sheet the way a keyboard user does, with focus on the chip and Return, and
        // hands the sheet back.
        const auto abrir = [this, chip]() -> Hoja * {
            chip->setFocus(Qt::TabFocusReason);
            QTest::keyClick(chip, Qt::Key_Return);
            return Hoja::sobre(anfitrion_);
        };
        QWidgetList paradas;
        teclado_en_la_hoja::retieneElTeclado(abrir, chip, barra, &paradas);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(paradas.size() >= 2);
        // While the sheet was open, no tab bar item received a tap.
        QCOMPARE(tocados, 0);
        QTRY_VERIFY(!Hoja::sobre(anfitrion_));
        QVERIFY(barra.at(0)->isEnabled() && barra.at(1)->isEnabled());
        // Closing must not re-enable the item that was disabled before the sheet opened.
        QVERIFY(!barra.at(2)->isEnabled());
        // Once the sheet has gone, Return on the first item reaches it again.
        QTest::keyClick(barra.at(0), Qt::Key_Return);
        QCOMPARE(tocados, 1);
    }

    // A sheet opened from another holds the keyboard over both; closed, the one under it
    // holds it again, with the focus on the control that opened the other. However the
    // two are closed, what they covered comes back once both have gone.
    void unaHojaSobreOtra_data()
    {
        QTest::addColumn<bool>("primeroLaDeAbajo");
        QTest::newRow("la de arriba primero") << false;
        QTest::newRow("la de abajo primero") << true;
    }
    void unaHojaSobreOtra()
    {
        QFETCH(bool, primeroLaDeAbajo);
        Pulsable *chip = abridor();
        // The lower sheet holds one "Más" button, which opens a second choice sheet over the same
        // host.
        const auto contenido = [this](Hoja &) {
            return new Pulsable(new QWidget, [this] {
                hoja::elegirEnHoja(anfitrion_, opciones({QStringLiteral("Civil"), QStringLiteral("Penal")}),
                                   QStringLiteral("Materia"));
            }, QStringLiteral("Más"));
        };
        hoja::mostrar(anfitrion_, contenido, QStringLiteral("Opciones"));
        QPointer<Hoja> abajo = Hoja::sobre(anfitrion_);
        Pulsable *mas = buscar::boton(abajo, QStringLiteral("Más"));
        mas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mas, Qt::Key_Return);
        QPointer<Hoja> arriba = Hoja::sobre(anfitrion_);
        QVERIFY(arriba && arriba != abajo);
        // While the upper sheet is open, both the chip and the lower sheet are disabled.
        QVERIFY(!chip->isEnabled() && !abajo->isEnabled());
        // Every stop of a full Tab round must lie inside the upper sheet.
        const QWidgetList vuelta = teclado_en_la_hoja::vuelta(false);
        for (QWidget *w : vuelta)
            QVERIFY2(arriba->isAncestorOf(w), qPrintable(buscar::vozDe(w)));
        if (primeroLaDeAbajo) {
            // Closing the lower sheet first still leaves the chip disabled while the upper sheet
            // is open; Escape then closes the upper one.
            abajo->cerrar();
            QVERIFY(!chip->isEnabled());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            // Escape closes the upper sheet, gives the focus back to "Más", and returns the Tab
            // round to the lower sheet; a second Escape takes the focus to the chip.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(QApplication::focusWidget(), mas);
            QVERIFY(!chip->isEnabled());
            for (QWidget *w : teclado_en_la_hoja::vuelta(false))
                QVERIFY2(abajo->isAncestorOf(w), qPrintable(buscar::vozDe(w)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCOMPARE(QApplication::focusWidget(), chip);
        }
        // The `QPointer`s become null once both sheets are deleted, which may happen after the
        // event loop runs, so this is polled.
        QTRY_VERIFY(!abajo && !arriba);
        QVERIFY(chip->isEnabled());
    }

    void unArrastreCortoNoCierra()
    {
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones({QStringLiteral("Civil")}), QStringLiteral("Materia"));
        Hoja *h = Hoja::sobre(anfitrion_);
        QWidget *panel = h->panel();
        const QRect antes = panel->geometry();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(20, 6));
        QTest::mouseMove(panel, QPoint(20, 16));
        // While the button is held, the panel follows the pointer, here 10 px down.
        QCOMPARE(panel->y(), antes.y() + 10);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(20, 16));
        QVERIFY(!h->cerrada());
        // Releasing after a short drag leaves the sheet open and puts the panel back where it
        // started.
        QCOMPARE(panel->geometry(), antes);
        h->cerrar();
        esperar(std::move(tarea));
    }

    void unaListaLargaSeTopaYSeDesplaza()
    {
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones(numeradas(40)), QStringLiteral("Sala"));
        Hoja *h = Hoja::sobre(anfitrion_);
        // Forty rows reach the height limit: 70% of the 600 px host is 420, allowing 1 px for
        // rounding, with the bottom edge on the host's last row, 599.
        QVERIFY(h->panel()->height() <= 600 * 0.7);
        QVERIFY(h->panel()->height() >= 600 * 0.7 - 1);
        QCOMPARE(h->panel()->geometry().bottom(), 599);
        auto *lista = h->contenido()->findChild<QAbstractScrollArea *>();
        QVERIFY(lista->verticalScrollBar()->maximum() > 0);
        // The filter field stays above the list.
        QVERIFY(h->findChild<CajaDeFiltrar *>()->isVisible());
        h->cerrar();
        esperar(std::move(tarea));
    }

    void unaListaCortaEsTanAltaComoSuContenido()
    {
        auto tarea = hoja::elegirEnHoja(anfitrion_, opciones({QStringLiteral("Civil"), QStringLiteral("Penal")}),
                                        QStringLiteral("Materia"));
        Hoja *h = Hoja::sobre(anfitrion_);
        // Two rows keep the panel under 300 px tall and leave the list with nothing to scroll.
        QVERIFY(h->panel()->height() < 300);
        QCOMPARE(h->contenido()->findChild<QAbstractScrollArea *>()->verticalScrollBar()->maximum(), 0);
        h->cerrar();
        esperar(std::move(tarea));
    }

    void laHojaSubeSobreSuAnfitrion()
    {
        auto *pestana = new QWidget(anfitrion_);
        pestana->setGeometry(0, 0, 400, 500);
        auto *boton = new QWidget(pestana);
        // Marks the tab as a host, so a widget inside it resolves to the tab, while an unmarked
        // branch resolves to `anfitrion_`.
        hoja::serAnfitrion(pestana);
        QCOMPARE(hoja::anfitrionDe(boton), pestana);
        auto *suelto = new QWidget(anfitrion_);
        QCOMPARE(hoja::anfitrionDe(suelto), anfitrion_);

        auto tarea = hoja::explicarEnHoja(boton, QStringLiteral("La jurimetría cuenta cómo han resuelto los jueces."),
                                          QStringLiteral("Jurimetría"));
        Hoja *h = Hoja::sobre(pestana);
        QVERIFY(h);
        // A sheet opened from the button covers its host, the tab, and its panel ends on the tab's
        // last row, 499.
        QCOMPARE(h->geometry(), pestana->rect());
        QCOMPARE(h->panel()->geometry().bottom(), pestana->height() - 1);
        QTest::mouseClick(cerrar(h), Qt::LeftButton, {}, QPoint(3, 3));
        esperar(std::move(tarea));
    }

    // A page pushed on the host while a sheet is open goes under it, out of the
    // keyboard's reach as the rest until the sheet closes.
    void unaPaginaNuevaQuedaDebajoDeLaHoja()
    {
        auto tarea = hoja::explicarEnHoja(anfitrion_, QStringLiteral("Texto."), QStringLiteral("Ayuda"));
        Hoja *h = Hoja::sobre(anfitrion_);
        auto *pagina = new Pulsable(new QWidget, [] {}, QStringLiteral("Página"), Pulsable::kBoton, anfitrion_);
        pagina->setGeometry(anfitrion_->rect());
        pagina->show();
        // The page added after the sheet still lies under it: the sheet is what is found at (10,
        // 10).
        QCOMPARE(anfitrion_->childAt(QPoint(10, 10)), h);
        // The new page is disabled while the sheet is open; this is polled in case that happens in
        // a later event.
        QTRY_VERIFY(!pagina->isEnabled());
        h->cerrar();
        esperar(std::move(tarea));
        QVERIFY(pagina->isEnabled());
    }

    // An explanation's text is a stop of its own, for the keys to scroll it: a screen
    // reader landing there says the explanation.
    void laExplicacionSeOyeEnSuParada()
    {
        const QString texto = QStringLiteral("La jurimetría cuenta cómo han resuelto los jueces.");
        auto tarea = hoja::explicarEnHoja(anfitrion_, texto, QStringLiteral("Ayuda"));
        Hoja *h = Hoja::sobre(anfitrion_);
        QVERIFY(h);
        // The explanation's scroll area is the widget that accepts Tab focus, and its accessible
        // name is the full text.
        QWidget *vista = buscar::cualquiera<QAbstractScrollArea>(h, [](QAbstractScrollArea *a) {
            return a->focusPolicy() & Qt::TabFocus;
        });
        QVERIFY(vista);
        QCOMPARE(buscar::vozDe(vista), texto);
        h->cerrar();
        esperar(std::move(tarea));
    }

    void siElAnfitrionSeVaLaEsperaTermina()
    {
        auto *pestana = new QWidget(anfitrion_);
        pestana->resize(400, 400);
        hoja::serAnfitrion(pestana);
        auto tarea = hoja::elegirEnHoja(pestana, opciones({QStringLiteral("Civil")}), QStringLiteral("Materia"));
        // Deleting the host while the sheet is open ends the wait with `std::nullopt`.
        delete pestana;
        QCOMPARE(esperar(std::move(tarea)), std::nullopt);
    }

    void mostrarHojaConUnValorPropio()
    {
        // The builder's widget closes the sheet with `QVariant(3)`, which `mostrarHoja<int>` turns
        // into `std::optional<int>(3)`.
        auto tarea = hoja::mostrarHoja<int>(
            anfitrion_,
            [](Hoja &h) {
                auto *p = new Pulsable(new QWidget, [&h] { h.cerrar(QVariant(3)); }, QStringLiteral("Tres"));
                return p;
            },
            QStringLiteral("Número"));
        Hoja *h = Hoja::sobre(anfitrion_);
        // The sheet's content is the widget the builder returned, so it can be cast straight to
        // `Pulsable`.
        static_cast<Pulsable *>(h->contenido())->tocar();
        QCOMPARE(esperar(std::move(tarea)), std::optional<int>(3));
    }
};

// `QTEST_MAIN` supplies `main`, and the moc include is needed because the `Q_OBJECT` class is
// declared in this .cpp.
QTEST_MAIN(PruebaHoja)
#include "prueba_hoja.moc"
