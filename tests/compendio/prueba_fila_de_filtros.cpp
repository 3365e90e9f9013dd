/*
 * Tests the compendium's filter row: its chips, the sheets they open, the category tree and the
 * free helpers that name categories and pick the options a subject allows. Each test builds
 * Entradas from fixed facets and a fixed category list, shows a row in a fresh window, then finds
 * chips by their spoken label and taps, clicks or types on them. A choice leaves the row through
 * the cambio signal as a new FiltrosPuestos; the test plays the row's owner by passing that state
 * back with poner. It then checks which widgets survive, where the focus lands and what each sheet
 * lists.
 */
#include "app_quira/pantallas/compendio/arbol_de_categorias.h"
#include "app_quira/pantallas/compendio/fila_de_filtros.h"
#include "app_quira/piezas/chips.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/jurimetria/jurimetria_observatorio.h"
#include "tests/comun/buscar.h"
#include "tests/comun/esperar.h"
#include "tests/comun/focos_vistos.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Lets FiltrosPuestos be a QTest data column and be read back from QSignalSpy arguments with
// value<>().
Q_DECLARE_METATYPE(FiltrosPuestos)

namespace {

// One entity, one court with a short name, two years, three stages out of process order and two
// subjects; RequierenMateria names the filters that need a subject and the message for them.
Facetas facetas()
{
    return Facetas::fromJson(Json::decode(R"({
        "Entidad":[{"Valor":"sri","Etiqueta":"Servicio de Rentas Internas","Cuantas":4}],
        "Judicatura":[{"Valor":"17230","Etiqueta":"Unidad Judicial de Trabajo de Quito","Corto":"UJ Trabajo Quito","Cuantas":9}],
        "Anio":[{"Valor":"2020","Cuantas":3},{"Valor":"2021","Cuantas":5}],
        "Etapa":[{"Valor":"casación","Cuantas":1},{"Valor":"instancia","Cuantas":9},{"Valor":"apelación","Cuantas":4}],
        "Materia":[{"Valor":"36","Etiqueta":"Laboral","Cuantas":9},{"Valor":"12","Etiqueta":"Civil","Cuantas":2}],
        "TipoAccion":[{"Valor":"DESPIDO INTEMPESTIVO","Cuantas":2}],
        "Ponente":[{"Valor":"p1","Etiqueta":"Ana Ruiz","Cuantas":2}],
        "RequierenMateria":["Categoria","entidad"],
        "RequierenMateriaEs":"Elija una materia primero."})"));
}

// Three branches with children, some zero counts, and "huerfana" naming a parent that is not in
// the list.
QList<Categoria> categorias()
{
    const auto lista = Json::decode(R"({"L":[
        {"Valor":"despido","Etiqueta":"Despido","Cuantas":0},
        {"Valor":"intempestivo","Etiqueta":"Intempestivo","Madre":"despido","Cuantas":3},
        {"Valor":"visto-bueno","Etiqueta":"Visto bueno","Madre":"despido","Cuantas":0},
        {"Valor":"haberes","Etiqueta":"Haberes","Cuantas":2},
        {"Valor":"acoso","Etiqueta":"Acoso laboral","Cuantas":0},
        {"Valor":"huerfana","Etiqueta":"Huérfana","Madre":"no-existe","Cuantas":1},
        {"Valor":"jubilacion","Etiqueta":"Jubilación patronal","Cuantas":0},
        {"Valor":"pension","Etiqueta":"Pensión jubilar","Madre":"jubilacion","Cuantas":2},
        {"Valor":"fondos","Etiqueta":"Fondos de reserva","Madre":"jubilacion","Cuantas":1}]})");
    QList<Categoria> r;
    for (const Json &j : lista.lista(u"L"))
        r.append(Categoria::fromJson(j));
    return r;
}

// The category-name callback rebuilds the fixed list on each call, so it holds no reference to the
// Entradas it sits in.
FilaDeFiltros::Entradas entradas(FiltrosPuestos puestos)
{
    FilaDeFiltros::Entradas e;
    e.puestos = std::move(puestos);
    e.facetas = facetas();
    e.categorias = categorias();
    e.nombreDeCategoria = [](const QString &v) { return fila_de_filtros::nombreDeCategoria(categorias(), v); };
    return e;
}

// The chips shown, in order, by their spoken labels.
QStringList chips(const QWidget *fila)
{
    // Searches recursively and skips explicitly hidden chips; labels are the spoken ones, e.g.
    // "Quitar: Año: 2020".
    QStringList r;
    for (Pulsable *p : fila->findChildren<Pulsable *>())
        if (!p->isHidden())
            r.append(p->etiqueta());
    return r;
}

// Options in the order buscar::deArribaAbajo returns within the sheet's content.
QStringList opcionesDeLaHoja(Hoja *h)
{
    QStringList r;
    for (Pulsable *p : buscar::deArribaAbajo<Pulsable>(h->contenido(), h))
        r.append(p->etiqueta());
    return r;
}

} // namespace

// The filter chips, the options a subject gives them and the category tree.
class PruebaFilaDeFiltros : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> ventana_;

    // Fixed 1200×200 geometry so the chips wrap the same way in every test; the row is a child of
    // the window and goes with it in cleanup.
    FilaDeFiltros *fila(FilaDeFiltros::Entradas e)
    {
        auto *f = new FilaDeFiltros(std::move(e), ventana_.get());
        f->setGeometry(0, 0, 1200, 200);
        f->show();
        return f;
    }

private slots:
    void init()
    {
        ventana_ = std::make_unique<QWidget>();
        ventana_->resize(1280, 800);
        ventana_->show();
        QApplication::setActiveWindow(ventana_.get());
    }
    void cleanup() { ventana_.reset(); }

    void chips_data()
    {
        QTest::addColumn<FiltrosPuestos>("puestos");
        QTest::addColumn<QStringList>("noAplican");
        QTest::addColumn<QStringList>("esperados");

        // A set filter shows as "Cambiar:" or "Quitar:" with its name, unset ones show bare names;
        // there is no appeal chip because chips() clears the appeal options when none is set.
        QTest::newRow("sólo la materia") << FiltrosPuestos({.materia = "36"}) << QStringList()
                                         << QStringList{"Cambiar: Materia: Laboral", "Categoría", "Entidad", "Tribunal",
                                                        "Instancia", "Año", "Tipo de acción", "Resultado",
                                                        "Resultado en casación", "Ponente", "Limpiar"};
        // Unknown values show raw ("99", "p9"); a child category carries its parent, the action
        // type drops to sentence case, "casa-parcial" reads "Casa parcialmente".
        QTest::newRow("puestos, con sus nombres")
            << FiltrosPuestos({.entidad = "sri", .categoria = "intempestivo", .resultadoDeLaDemanda = "niega-demanda",
                               .judicatura = "17230", .ponente = "p9", .anio = "2020", .etapa = "apelación",
                               .tipoAccion = "DESPIDO INTEMPESTIVO", .resultadoDelRecurso = "casa-parcial",
                               .resultadoDeLaApelacion = "rara", .materia = "99"})
            << QStringList()
            << QStringList{"Cambiar: Materia: 99", "Quitar: Categoría: Despido — Intempestivo",
                           "Quitar: Entidad: Servicio de Rentas Internas", "Quitar: Tribunal: UJ Trabajo Quito",
                           "Quitar: Resultado: Niega la demanda", "Quitar: Instancia: apelación", "Quitar: Año: 2020",
                           "Quitar: Tipo de acción: Despido intempestivo",
                           "Quitar: Resultado en casación: Casa parcialmente",
                           "Quitar: Resultado en apelación: rara", "Quitar: Ponente: p9", "Limpiar"};
        // noAplican hides entidad, etapa and resultadoDelRecurso even when set, and anio and
        // judicatura as well.
        QTest::newRow("los que no aplican se esconden")
            << FiltrosPuestos({.entidad = "sri", .etapa = "casación", .resultadoDelRecurso = "casa", .materia = "36"})
            << QStringList{"entidad", "etapa", "resultadoDelRecurso", "anio", "judicatura"}
            << QStringList{"Cambiar: Materia: Laboral", "Categoría", "Tribunal", "Año", "Tipo de acción", "Resultado",
                           "Ponente", "Limpiar"};
        // "inadmite" is none of the three known casación values and shows raw; with no subject
        // set, the set chip comes ahead of the bare "Materia", so set chips lead the row.
        QTest::newRow("un valor de casación fuera de las tres") << FiltrosPuestos({.resultadoDelRecurso = "inadmite"})
                                                                << QStringList()
                                                                << QStringList{"Quitar: Resultado en casación: inadmite",
                                                                               "Materia", "Categoría", "Entidad",
                                                                               "Tribunal", "Instancia", "Año",
                                                                               "Tipo de acción", "Resultado",
                                                                               "Ponente", "Limpiar"};
    }
    void chips()
    {
        QFETCH(FiltrosPuestos, puestos);
        QFETCH(QStringList, noAplican);
        QFETCH(QStringList, esperados);
        FilaDeFiltros::Entradas e = entradas(puestos);
        e.noAplican = noAplican;
        // One appeal option; the set value "rara" is not among them and shows as it is.
        e.apelacion = {{"rechaza", "Rechaza el recurso", std::nullopt}};
        if (puestos.resultadoDeLaApelacion().isEmpty())
            e.apelacion.clear(); // no appeal options: no appeal chip
        FilaDeFiltros *f = fila(e);
        QCOMPARE(::chips(f), esperados);
    }

    void quitarYCambiar()
    {
        FilaDeFiltros *f = fila(entradas(FiltrosPuestos({.anio = "2020", .materia = "36"})));
        QSignalSpy cambios(f, &FilaDeFiltros::cambio);
        // Removing the year emits the same filters without it, with the subject kept.
        buscar::boton(f, "Quitar: Año: 2020")->tocar();
        QCOMPARE(cambios.size(), 1);
        QCOMPARE(cambios[0][0].value<FiltrosPuestos>(), FiltrosPuestos({.materia = "36"}));

        // The subject: the same one changes nothing, another keeps only the year.
        f->poner(entradas(FiltrosPuestos({.categoria = "haberes", .anio = "2020", .materia = "36"})));
        buscar::boton(f, "Cambiar: Materia: Laboral")->tocar();
        Hoja *h = Hoja::sobre(ventana_.get());
        QVERIFY(h);
        // The subjects are listed by label, Civil before Laboral, though the facets give Laboral
        // first.
        QCOMPARE(opcionesDeLaHoja(h), (QStringList{"Civil", "Laboral"}));
        // Choosing the subject already set emits nothing; qWait(0) lets any queued emission run
        // before the count is checked.
        h->cerrar(QStringLiteral("36"));
        QTest::qWait(0);
        QCOMPARE(cambios.size(), 1);
        buscar::boton(f, "Cambiar: Materia: Laboral")->tocar();
        // Another subject drops the category "haberes" but keeps the year.
        Hoja::sobre(ventana_.get())->cerrar(QStringLiteral("12"));
        QTRY_COMPARE(cambios.size(), 2);
        QCOMPARE(cambios[1][0].value<FiltrosPuestos>(), FiltrosPuestos({.anio = "2020", .materia = "12"}));

        QSignalSpy limpiar(f, &FilaDeFiltros::limpiar);
        buscar::boton(f, "Limpiar")->tocar();
        // Limpiar has its own signal; it does not emit cambio.
        QCOMPARE(limpiar.size(), 1);
    }

    void hojas_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("opciones");
        QTest::newRow("tribunal, corto") << "Tribunal" << QStringList{"UJ Trabajo Quito"};
        // Stages in process order, not the facets' order.
        QTest::newRow("instancia en su orden") << "Instancia" << QStringList{"Instancia", "Apelación", "Casación"};
        QTest::newRow("tipo de acción") << "Tipo de acción" << QStringList{"Despido intempestivo"};
        QTest::newRow("años, el mayor primero") << "Año" << QStringList{"2021", "2020"};
        // No subject results were given, so the sheet shows the default three.
        QTest::newRow("resultado por defecto")
            << "Resultado" << QStringList{"Acepta la demanda", "Acepta parcialmente", "Niega la demanda"};
    }
    void hojas()
    {
        QFETCH(QString, chip);
        QFETCH(QStringList, opciones);
        FilaDeFiltros *f = fila(entradas(FiltrosPuestos({.materia = "36"})));
        QSignalSpy cambios(f, &FilaDeFiltros::cambio);
        buscar::boton(f, chip)->tocar();
        Hoja *h = Hoja::sobre(ventana_.get());
        QVERIFY(h);
        QCOMPARE(h->titulo(), chip);
        QCOMPARE(opcionesDeLaHoja(h), opciones);
        h->cerrar();
        QTest::qWait(0);
        QCOMPARE(cambios.size(), 0); // closed without a choice
    }

    // The owner's state again, as each of its replies comes: a chip that shows the same
    // stays, with the focus, and acts on the new state; the row reads in the new order.
    void loQueSeMuestraIgualSeQueda()
    {
        FilaDeFiltros::Entradas e = entradas(FiltrosPuestos({.materia = "36"}));
        // Facets with years only, so the subject chip has no label to show and reads "36".
        e.facetas = Facetas::fromJson(Json::decode(R"({"Anio":[{"Valor":"2020","Cuantas":3}]})"));
        FilaDeFiltros *f = fila(e);
        const QPointer<Pulsable> anio = buscar::boton(f, "Año");
        anio->setFocus();
        QVERIFY(buscar::boton(f, "Cambiar: Materia: 36"));

        // The full facets now give the subject its label; the year chip shows the same and must be
        // the same object.
        f->poner(entradas(FiltrosPuestos({.materia = "36"})));
        // Flushes deferred deletes so replaced chips are really gone; the QPointer would turn null
        // if the year chip had been deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(anio);
        QCOMPARE(buscar::boton(f, "Año"), anio.data());
        QCOMPARE(QApplication::focusWidget(), anio.data());
        QVERIFY(!buscar::boton(f, "Cambiar: Materia: 36"));
        QList<Pulsable *> vistos;
        for (Pulsable *p : f->findChildren<Pulsable *>(Qt::FindDirectChildrenOnly))
            if (!p->isHidden())
                vistos.append(p);
        // After the layout runs, sorting the direct children by row then column gives the
        // on-screen order, which must match a row built fresh from the same input.
        f->layout()->activate();
        std::sort(vistos.begin(), vistos.end(), [](Pulsable *a, Pulsable *b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QStringList enPantalla;
        for (Pulsable *p : vistos)
            enPantalla.append(p->etiqueta());
        QCOMPARE(enPantalla, ::chips(fila(entradas(FiltrosPuestos({.materia = "36"})))));

        anio->tocar();
        Hoja *h = Hoja::sobre(ventana_.get());
        QVERIFY(h);
        // The kept chip acts on the new state: it lists the new facets' years, the latest first.
        QCOMPARE(opcionesDeLaHoja(h), (QStringList{"2021", "2020"}));
        h->cerrar();
    }

    // By the keyboard: a chip's sheet closed with Escape gives the focus back to the
    // chip, also when a click opened it; an option chosen with Enter leaves it on that
    // filter's new chip; a filter removed, on the chip that takes its place. Each time
    // with its ring, never passing it to a control outside the row, and Tab goes on to
    // the chip after it.
    void elFocoSeQuedaEnElFiltro_data()
    {
        QTest::addColumn<FiltrosPuestos>("puestos");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("clic"); // the sheet opened by a click, not by Enter
        // Escape sends no change, so the row gets no new state and the chip itself must keep the
        // focus.
        QTest::addColumn<int>("opcion"); // chosen with Enter; -1: Escape, -2: the chip acts itself
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("siguiente");
        const FiltrosPuestos materia({.materia = "36"});
        QTest::newRow("Escape") << materia << "Año" << false << -1 << "Año" << "Tipo de acción";
        QTest::newRow("abierta con un clic, Escape") << materia << "Año" << true << -1 << "Año" << "Tipo de acción";
        // Option 1 in the years sheet is 2020; the new chip joins the set chips at the front, so
        // Tab goes to "Categoría", the first unset chip.
        QTest::newRow("elegir") << materia << "Año" << false << 1 << "Quitar: Año: 2020" << "Categoría";
        QTest::newRow("elegir el primero puesto")
            << materia << "Instancia" << false << 0 << "Quitar: Instancia: instancia" << "Categoría";
        // With only the year set, removing it leaves focus on "Categoría", which now takes its
        // place.
        QTest::newRow("quitar") << FiltrosPuestos({.anio = "2020", .materia = "36"}) << "Quitar: Año: 2020" << false
                                << -2 << "Categoría" << "Entidad";
        // With the ponente also set, the ponente chip takes the removed chip's place.
        QTest::newRow("quitar uno de dos")
            << FiltrosPuestos({.ponente = "p1", .anio = "2020", .materia = "36"}) << "Quitar: Año: 2020" << false << -2
            << "Quitar: Ponente: Ana Ruiz" << "Categoría";
    }
    void elFocoSeQuedaEnElFiltro()
    {
        QFETCH(FiltrosPuestos, puestos);
        QFETCH(QString, chip);
        QFETCH(bool, clic);
        QFETCH(int, opcion);
        QFETCH(QString, queda);
        QFETCH(QString, siguiente);
        FilaDeFiltros *f = fila(entradas(puestos));
        QSignalSpy cambios(f, &FilaDeFiltros::cambio);
        Pulsable *elChip = buscar::boton(f, chip);
        if (clic) {
            QTest::mouseClick(elChip, Qt::LeftButton);
        } else {
            elChip->setFocus(Qt::TabFocusReason);
            QTest::keyClick(elChip, Qt::Key_Return);
        }
        // olvidar drops what was recorded up to then, so only the focus moves after the sheet
        // opened, or after an option was focused, are checked.
        FocosVistos focos(f);
        if (opcion != -2) {
            Hoja *h = Hoja::sobre(ventana_.get());
            QVERIFY(h);
            focos.olvidar();
            if (opcion < 0) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                Pulsable *elegida = buscar::deArribaAbajo<Pulsable>(h->contenido(), h).at(opcion);
                elegida->setFocus(Qt::TabFocusReason);
                focos.olvidar();
                QTest::keyClick(elegida, Qt::Key_Return);
            }
        }
        if (opcion != -1) {
            // The owner takes the new filters and gives the row its state again.
            QTRY_COMPARE(cambios.size(), 1);
            // The emitted filters, passed back as the owner would.
            f->poner(entradas(cambios.first().first().value<FiltrosPuestos>()));
        }
        // Deletes the replaced chips so the focus checks see the final widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No focus may have gone to a control outside the row on the way.
        QCOMPARE(focos.fuera(), QStringList());
        QCOMPARE(QApplication::focusWidget(), buscar::boton(f, queda));
        QVERIFY(focos.conAnillo());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), buscar::boton(f, siguiente));
    }

    // A filter chosen in its sheet: the focus goes from the sheet straight to that
    // filter's new chip, never back to the chip that opened the sheet on the way (a
    // screen reader starts to say it), with its ring when the keyboard chose. The owner
    // gives the row its new state as soon as it hears of the change, as the screens do.
    void unaEleccionVaDirectaAlChipNuevo_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<bool>("clic"); // opened and chosen by clicks, not by Enter
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("queda");
        QTest::newRow("un año") << "Año" << false << "2020" << "Quitar: Año: 2020";
        QTest::newRow("con clics") << "Tribunal" << true << "UJ Trabajo Quito" << "Quitar: Tribunal: UJ Trabajo Quito";
        QTest::newRow("otra materia") << "Cambiar: Materia: Laboral" << false << "Civil" << "Cambiar: Materia: Civil";
        QTest::newRow("una categoría") << "Categoría" << false << "Haberes" << "Quitar: Categoría: Haberes";
    }
    void unaEleccionVaDirectaAlChipNuevo()
    {
        QFETCH(QString, chip);
        QFETCH(bool, clic);
        QFETCH(QString, opcion);
        QFETCH(QString, queda);
        FilaDeFiltros *f = fila(entradas(FiltrosPuestos({.materia = "36"})));
        // Plays the owner synchronously, giving the row its new state inside the cambio emission
        // itself.
        connect(f, &FilaDeFiltros::cambio, f, [f](const FiltrosPuestos &nuevos) { f->poner(entradas(nuevos)); });
        Pulsable *elChip = buscar::boton(f, chip);
        QVERIFY(elChip);
        if (clic) {
            QTest::mouseClick(elChip, Qt::LeftButton);
        } else {
            elChip->setFocus(Qt::TabFocusReason);
            QTest::keyClick(elChip, Qt::Key_Return);
        }
        Hoja *h = Hoja::sobre(ventana_.get());
        QVERIFY(h);
        Pulsable *elegida = buscar::cualquiera<Pulsable>(h, [&](Pulsable *p) { return p->etiqueta() == opcion; });
        QVERIFY(elegida);
        FocosVistos focos;
        if (clic) {
            // Clicks near the option's bottom-right corner, still inside its bounds.
            QTest::mouseClick(elegida, Qt::LeftButton, {}, QPoint(elegida->width() - 3, elegida->height() - 3));
        } else {
            elegida->setFocus(Qt::TabFocusReason);
            focos.olvidar();
            QTest::keyClick(elegida, Qt::Key_Return);
        }
        // Waits until the focus lands somewhere after the sheet closes.
        QTRY_VERIFY(QApplication::focusWidget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Pulsable *nuevo = buscar::boton(f, queda);
        QVERIFY(nuevo);
        // Only the new chip took the focus after the choice, never the chip that opened the sheet.
        QCOMPARE(focos.enfocados(), QWidgetList{nuevo});
        // The focus ring shows only when the keyboard chose.
        QCOMPARE(focos.conAnillo(), !clic);
    }

    void explicaLaQueNecesitaMateria()
    {
        FilaDeFiltros::Entradas e = entradas(FiltrosPuestos({.materia = "36"}));
        // Facets with no options at all; only entidad is marked as needing a subject.
        e.facetas = Facetas::fromJson(Json::decode(
            R"({"RequierenMateria":["entidad"],"RequierenMateriaEs":"Elija una materia primero."})"));
        FilaDeFiltros *f = fila(e);
        QVERIFY(buscar::boton(f, "Entidad"));
        QVERIFY(!buscar::boton(f, "Ponente")); // no options and nothing to explain
        buscar::boton(f, "Entidad")->tocar();
        Hoja *h = Hoja::sobre(ventana_.get());
        QVERIFY(h);
        QCOMPARE(h->titulo(), QStringLiteral("Entidad"));
        // The sheet explains instead of listing options.
        QVERIFY(buscar::todosLosTextos(h).contains(QStringLiteral("Elija una materia primero.")));
        h->cerrar();
    }

    void resultadosDeLaMateria_data()
    {
        QTest::addColumn<QByteArray>("observatorio"); // empty: none
        QTest::addColumn<QStringList>("resultado");   // "-": none, the caller's default
        QTest::addColumn<QStringList>("apelacion");
        QTest::addColumn<QStringList>("noAplican");

        // No summary: resultado stays empty for the caller's default, with no appeal options and
        // no filters hidden.
        QTest::newRow("sin resumen") << QByteArray() << QStringList{"-"} << QStringList() << QStringList();
        // An entry without a code uses its label as the value; FiltrosQueNoAplican passes straight
        // through.
        QTest::newRow("la Corte: sus grupos")
            << QByteArray(R"({"Materia":"100","Resultado":[{"Codigo":"acepta-accion","Etiqueta":"Acepta la acción"},
                            {"Etiqueta":"Desestima"}],"FiltrosQueNoAplican":["entidad"]})")
            << QStringList{"acepta-accion=Acepta la acción", "Desestima=Desestima"} << QStringList()
            << QStringList{"entidad"};
        // The subject's own labels rename the codes; "acepta-parcial" has no label there and shows
        // its code.
        QTest::newRow("una materia con sus resultados")
            << QByteArray(R"({"Materia":"18","RotulosPorMateria":{"18":{"Resultados":[
                            {"Codigo":"acepta-demanda","Etiqueta":"Sentencia condenatoria"},
                            {"Codigo":"niega-demanda","Etiqueta":"Ratifica el estado de inocencia"}]}},
                            "ResultadoDeLaApelacion":[{"Codigo":"rechaza-recurso","Etiqueta":"Rechaza el recurso"}]})")
            << QStringList{"acepta-demanda=Sentencia condenatoria", "acepta-parcial=acepta-parcial",
                           "niega-demanda=Ratifica el estado de inocencia"}
            << QStringList{"rechaza-recurso=Rechaza el recurso"} << QStringList();
        // A subject with no labels of its own gives no results list, so the default stays.
        QTest::newRow("una materia sin resultados") << QByteArray(R"({"Materia":"12"})") << QStringList{"-"}
                                                    << QStringList() << QStringList();
    }
    void resultadosDeLaMateria()
    {
        QFETCH(QByteArray, observatorio);
        QFETCH(QStringList, resultado);
        QFETCH(QStringList, apelacion);
        QFETCH(QStringList, noAplican);
        std::optional<JurimetriaObservatorio> o;
        if (!observatorio.isEmpty())
            o = JurimetriaObservatorio::fromJson(Json::decode(observatorio));
        const auto aplica = fila_de_filtros::loQueAplicaALaMateria(o);
        // Each option as "value=text" so one comparison checks both.
        const auto enTexto = [](const QList<OpcionDeHoja> &l) {
            QStringList r;
            for (const OpcionDeHoja &x : l)
                r.append(x.valor + u'=' + x.texto);
            return r;
        };
        QCOMPARE(aplica.resultado ? enTexto(*aplica.resultado) : QStringList{"-"}, resultado);
        QCOMPARE(enTexto(aplica.apelacion), apelacion);
        QCOMPARE(aplica.noAplican, noAplican);
    }

    void nombreDeCategoria_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("nombre");
        // A child reads "Parent — Child"; a parent whose own parent is missing reads its own
        // label; an unknown value comes back unchanged.
        QTest::newRow("hija") << "intempestivo" << "Despido — Intempestivo";
        QTest::newRow("madre") << "despido" << "Despido";
        QTest::newRow("madre que falta") << "huerfana" << "Huérfana";
        QTest::newRow("fuera de la lista") << "otra" << "otra";
    }
    void nombreDeCategoria()
    {
        QFETCH(QString, valor);
        QFETCH(QString, nombre);
        QCOMPARE(fila_de_filtros::nombreDeCategoria(categorias(), valor), nombre);
    }

    void ramas_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("esperadas"); // "Madre: hija, hija"

        // Without a filter, categories with no cases and no counted children drop out (Acoso
        // laboral), as does the orphan; the children are sorted by label.
        QTest::newRow("sin filtro")
            << "" << QStringList{"Despido: Intempestivo", "Haberes: ", "Jubilación patronal: Fondos de reserva, Pensión jubilar"};
        // The filter is trimmed, and case and accents are ignored; a matching parent keeps all its
        // children.
        QTest::newRow("la madre coincide, con todas sus hijas")
            << " JUBILACION " << QStringList{"Jubilación patronal: Fondos de reserva, Pensión jubilar"};
        // Only the matching child stays, under its parent as the heading.
        QTest::newRow("sólo las hijas que coinciden") << "pensión" << QStringList{"Jubilación patronal: Pensión jubilar"};
        QTest::newRow("nada") << "marítimo" << QStringList();
    }
    void ramas()
    {
        QFETCH(QString, filtro);
        QFETCH(QStringList, esperadas);
        QStringList r;
        for (const auto &rama : arbol_de_categorias::ramas(categorias(), filtro)) {
            QStringList hijas;
            for (const Categoria &h : rama.hijas)
                hijas.append(h.etiqueta());
            r.append(rama.madre.etiqueta() + QStringLiteral(": ") + hijas.join(QStringLiteral(", ")));
        }
        QCOMPARE(r, esperadas);
    }

    void arbol()
    {
        // The branch of the chosen category starts open.
        ArbolDeCategorias a(categorias(), QStringLiteral("despido"));
        // Open as chosen; closed otherwise.
        QVERIFY(a.abierta("despido"));
        QVERIFY(!a.abierta("jubilacion"));
        a.alternar("jubilacion");
        QVERIFY(a.abierta("jubilacion"));
        // Typing opens everything and forgets the marks; clearing closes them again.
        a.filtrar("a");
        QVERIFY(a.abierta("haberes") && a.abierta("jubilacion"));
        a.filtrar("");
        QVERIFY(!a.abierta("jubilacion"));
        a.alternar("jubilacion");
        QVERIFY(a.abierta("jubilacion"));

        QSignalSpy elegida(&a, &ArbolDeCategorias::elegida);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the rows of earlier filters
        buscar::boton(&a, QStringLiteral("Jubilación patronal"))->tocar(); // a parent can be chosen too
        QCOMPARE(elegida.size(), 1);
        QCOMPARE(elegida[0][0].toString(), QStringLiteral("jubilacion"));
    }

    // In the category sheet Tab goes from the filter box straight to the first
    // category, and every stop it reaches there has a name: the tree's scrolling view,
    // which only holds the categories, takes no focus of its own.
    void laHojaDeCategoriasSinParadasMudas()
    {
        FilaDeFiltros *f = fila(entradas(FiltrosPuestos({.materia = "36"})));
        buscar::boton(f, "Categoría")->tocar();
        Hoja *h = Hoja::sobre(ventana_.get());
        QVERIFY(h);
        // The only line edit in the sheet is its filter box.
        QLineEdit *filtro = buscar::visible<QLineEdit>(h, [](QLineEdit *) { return true; });
        QVERIFY(filtro);
        filtro->setFocus(Qt::TabFocusReason);
        QTest::keyClick(filtro, Qt::Key_Tab);
        // The first Tab stop is the expand control of the first branch.
        QCOMPARE(buscar::vozDe(QApplication::focusWidget()), QStringLiteral("Desplegar Despido"));
        QStringList mudas;
        QWidgetList vistas;
        // Walks the Tab stops while they stay in the sheet, ending on the first repeat, and
        // records the class of each stop with no spoken name.
        for (QWidget *w = QApplication::focusWidget(); w && h->isAncestorOf(w) && !vistas.contains(w);
             w = QApplication::focusWidget()) {
            vistas.append(w);
            if (buscar::vozDe(w).trimmed().isEmpty())
                mudas.append(QString::fromLatin1(w->metaObject()->className()));
            QTest::keyClick(w, Qt::Key_Tab);
        }
        // More than four stops, so the walk went past several categories.
        QVERIFY(vistas.size() > 4);
        QCOMPARE(mudas, QStringList());
    }

    void elegirCategoriaEnLaHoja()
    {
        FilaDeFiltros *f = fila(entradas(FiltrosPuestos({.materia = "36"})));
        QSignalSpy cambios(f, &FilaDeFiltros::cambio);
        buscar::boton(f, "Categoría")->tocar();
        Hoja *h = Hoja::sobre(ventana_.get());
        QVERIFY(h);
        QCOMPARE(h->titulo(), QStringLiteral("Categoría"));
        Pulsable *intempestivo = buscar::cualquiera<Pulsable>(h, [](Pulsable *p) { return p->etiqueta() == u"Intempestivo"; });
        QVERIFY(intempestivo);
        intempestivo->tocar();
        QTRY_COMPARE(cambios.size(), 1);
        // Tapping a child in the tree emits the row's change with that category's value.
        QCOMPARE(cambios[0][0].value<FiltrosPuestos>().categoria(), QStringLiteral("intempestivo"));
    }
};

QTEST_MAIN(PruebaFilaDeFiltros)
#include "prueba_fila_de_filtros.moc"
