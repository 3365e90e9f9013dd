/*
 * Checks the case-search page with Qt Test against a scripted test service, signed in as a test
 * user whose saved subject preference is "12". Each slot opens the page with abrir or
 * abrirYEsperar. It then compares the requests the service recorded (their paths, JSON bodies and
 * query parameters) with what the page shows: rows, chips, counts, messages and keyboard focus.
 * init signs in, saves the preference, forgets any chosen subject and clears the request log.
 * cleanup tears down the window, session and environment in that order. servicio().programar
 * scripts delayed, failing or fixed replies per path so a slot can reach a given edge case.
 */
#include "app_quira/pantallas/compendio/compendio_page.h"
#include "app_quira/pantallas/compendio/fila_de_causa.h"
#include "app_quira/pantallas/compendio/lista_de_causas.h"
#include "app_quira/piezas/resultado.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/espera_con_tope.h"
#include "app_quira/piezas/foco.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/proxy/compendio/materia_preferida.h"
#include "app_quira/piezas/hoja.h"
#include "app_quira/piezas/lista_con_buscador_fijo.h"
#include "app_quira/piezas/navegador.h"
#include "app_quira/sesion/sesion.h"
#include "app_quira/tema/tema.h"
#include "app_services/security/almacen_en_memoria.h"
#include "servicio/cuentas_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/esperar.h"
#include "tests/comun/focos_vistos.h"
#include "tests/comun/entorno.h"
#include "tests/comun/ventana_de_prueba.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QScrollBar>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace cuentas_de_prueba;

// The case-search tab against the stand-in, signed in as the one-company user.
class PruebaCompendioPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Entorno> entorno_;
    // Created after entorno_ in init and reset before it in cleanup, so the session never outlives
    // the environment it signed in to.
    std::unique_ptr<Sesion> sesion_;
    std::unique_ptr<VentanaDePrueba> ventana_;
    // Handed to VentanaDePrueba (or to a Navegador) and never deleted here; cleanup only resets
    // ventana_, so this pointer must not be used after that.
    CompendioPage *pagina_ = nullptr;

    // A reference into entorno_, valid only between init and cleanup.
    ServicioDePrueba &servicio() { return entorno_->servicio; }

    // Returns without waiting, for slots that must see the page while its first search is still
    // loading.
    void abrir()
    {
        pagina_ = new CompendioPage(Compendio());
        ventana_ = std::make_unique<VentanaDePrueba>(pagina_, QSize(1280, 900), true);
    }
    // Opens the page and waits for its first list.
    void abrirYEsperar()
    {
        abrir();
        // Polls until a result exists and loading has stopped; both conditions are required.
        QTRY_VERIFY(pagina_->loEncontrado() && !pagina_->cargando());
    }
    // Every request to the search path since the log was last cleared, in the order sent.
    QList<Peticion> busquedas() { return servicio().peticionesA("/api/compendio/causas"); }
    // constLast needs at least one recorded search, so callers use this only after a search has
    // gone out.
    Json ultimaBusqueda() { return busquedas().constLast().cuerpoJson(); }
    qsizetype peticiones(const QString &ruta) { return servicio().peticionesA(ruta).size(); }
    // Sets the box text and triggers the search, then waits only for loading to end, so a reply
    // that fails also returns here.
    void buscarTexto(const QString &texto)
    {
        pagina_->caja()->campo()->setText(texto);
        pagina_->buscar();
        QTRY_VERIFY(!pagina_->cargando());
    }

private slots:
    void init()
    {
        // A fresh environment per slot, so scripted replies from one slot do not carry into the
        // next.
        entorno_ = std::make_unique<Entorno>();
        // Credentials are kept in memory only, so nothing from sign-in persists between slots.
        sesion_ = std::make_unique<Sesion>(CredentialsService(std::make_shared<AlmacenEnMemoria>()));
        // entrar yields an optional error; nullopt is success.
        QCOMPARE(esperar(sesion_->entrar(kUsuaria, kClaveDeUsuaria, std::nullopt)), std::nullopt);
        // Saves subject "12" as the preference; arranque expects the first search body to carry
        // Materia ["12"].
        esperar(Compendio().guardarPreferencias(QStringLiteral("12")));
        // Clears any subject chosen by an earlier slot; cleanup clears it again.
        materia_preferida::olvidarMateriaPreferida();
        // Cleared last, so the sign-in and preference requests above are not counted by the slots.
        servicio().limpiarRegistro();
    }
    void cleanup()
    {
        // The window holds the page, so it goes first, before the session and environment the
        // page's requests rely on.
        ventana_.reset();
        sesion_.reset();
        entorno_.reset();
        materia_preferida::olvidarMateriaPreferida();
    }

    // On opening, exactly one search goes out, with the default body.
    void arranque()
    {
        abrirYEsperar();
        QCOMPARE(busquedas().size(), 1);
        // Compared byte for byte: empty text, "exacta" mode, every other filter null, the saved
        // subject, "reciente" order and the first page (Desde 0, Tope 30).
        QCOMPARE(busquedas().first().cuerpo,
                 QByteArray(R"({"Texto":"","Modo":"exacta","Entidad":null,"Categoria":null,)"
                            R"("ResultadoDeLaDemanda":null,"Judicatura":null,"Ponente":null,"Anio":null,"Etapa":null,)"
                            R"("TipoAccion":null,"ResultadoDelRecurso":null,"ResultadoDeLaApelacion":null,)"
                            R"("Materia":["12"],"Orden":"reciente","Causas":null,"Desde":0,"Tope":30})"));
        // Categories and the observatory are requested after the search, so their counts are
        // polled rather than read once.
        QTRY_COMPARE(peticiones("/api/compendio/categorias"), 1);
        // The categories request names the same subject as a query parameter.
        QCOMPARE(servicio().peticionesA("/api/compendio/categorias").first().parametro("materia"), QStringLiteral("12"));
        QTRY_COMPARE(peticiones("/api/jurimetria/observatorio"), 1);
        const Json observatorio = servicio().peticionesA("/api/jurimetria/observatorio").first().cuerpoJson();
        QCOMPARE(*observatorio[u"Materia"].lista()->first().texto(), QStringLiteral("12"));
        // Polled because the favourites arrive by their own request, after the first list.
        QTRY_VERIFY(pagina_->favoritas());
        QVERIFY(!pagina_->categorias().isEmpty());
        QVERIFY(pagina_->lista()->cuantas() > 0);
        // Rows are built apart from the listed count, so built rows are waited for separately.
        QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty());
    }

    // The filter chips and the order chip are made once the results come, after the
    // rows: Tab still reaches them where they show.
    void elTabSigueLoQueSeVe()
    {
        abrirYEsperar();
        QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty());
        QTRY_VERIFY(!pagina_->filaDeFiltros()->findChildren<Pulsable *>().isEmpty());
        // The widget that takes focus after the search box's last control must belong to the
        // filter row.
        QWidget *trasLaCaja = foco::siguiente(pagina_->caja()->ultimoControl());
        QVERIFY(trasLaCaja && pagina_->filaDeFiltros()->isAncestorOf(trasLaCaja));
        Pulsable *favoritas = buscar::boton(pagina_, QStringLiteral("Ver sólo las favoritas"));
        QVERIFY(favoritas);
        QCOMPARE(foco::siguiente(favoritas), buscar::boton(pagina_, QStringLiteral("Más reciente primero")));
        // The search area is put on screen after the list is made: from the window's
        // start, Tab still reaches the search box before the list's controls.
        QWidgetList orden;
        // Follows the tab chain from the window until a widget repeats, since the chain loops back
        // on itself.
        for (QWidget *w = foco::siguiente(pagina_->window()); w && !orden.contains(w); w = foco::siguiente(w))
            orden.append(w);
        // indexOf gives -1 when absent, hence the check that the field is in the chain at all.
        const qsizetype caja = orden.indexOf(pagina_->caja()->campo());
        QVERIFY(caja >= 0);
        QVERIFY(caja < orden.indexOf(favoritas));
        Pulsable *mas = buscar::boton(pagina_, QStringLiteral("Cargar 30 causas más"));
        QVERIFY(mas);
        QVERIFY(caja < orden.indexOf(mas));
    }

    // The rows are built after the "Cargar 30 causas más" button, and more of them
    // only as the view nears them: Tab goes from the order chip through every row
    // in the order they show, each one coming into view, and then to the button.
    void elTabRecorreLasFilasEnOrden()
    {
        abrirYEsperar();
        QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty());
        // Fewer rows are built than listed, so the walk below only passes if rows get built as
        // focus reaches them.
        QVERIFY(pagina_->lista()->construidas().size() < pagina_->lista()->cuantas());
        Pulsable *orden = buscar::boton(pagina_, QStringLiteral("Más reciente primero"));
        Pulsable *mas = buscar::boton(pagina_, QStringLiteral("Cargar 30 causas más"));
        QVERIFY(orden && mas);
        QAbstractScrollArea *vista = nullptr;
        // Climbs from the list to the first enclosing scroll area, whose viewport decides what is
        // on screen.
        for (QWidget *w = pagina_->lista(); w && !vista; w = w->parentWidget())
            vista = qobject_cast<QAbstractScrollArea *>(w);
        QVERIFY(vista);
        // The content must be taller than the view, or "coming into view" would prove nothing.
        QTRY_VERIFY(vista->verticalScrollBar()->maximum() > 0);
        orden->setFocus(Qt::TabFocusReason);
        QStringList recorridas;
        // The cap of 400 presses keeps a broken tab chain from looping forever; the loop ends once
        // the load-more button has focus.
        for (int i = 0; i < 400 && !mas->hasFocus(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents(); // the layouts a user's event loop runs between keys
            QWidget *w = QApplication::focusWidget();
            if (w == mas)
                break;
            FilaDeCausa *fila = nullptr;
            // The focused widget may be a child inside a row, so parents are climbed to the row
            // itself.
            for (QWidget *p = w; p && !fila; p = p->parentWidget())
                fila = qobject_cast<FilaDeCausa *>(p);
            QVERIFY2(fila, w ? w->metaObject()->className() : "nada");
            // The focused widget's rectangle, mapped into viewport coordinates, must overlap the
            // viewport, so it is visible when focused.
            QVERIFY(QRect(w->mapTo(vista->viewport(), QPoint()), w->size()).intersects(vista->viewport()->rect()));
            // A row can hold several focusable controls; its case number is recorded once per run
            // of consecutive stops.
            if (recorridas.isEmpty() || recorridas.constLast() != fila->fila().causa())
                recorridas.append(fila->fila().causa());
        }
        QVERIFY(mas->hasFocus());
        // The recorded numbers must equal the list's numbers, so every row was reached once, in
        // display order.
        QCOMPARE(recorridas, pagina_->lista()->numeros());
    }

    // A row opens its case record by the keyboard, and back from the record the focus
    // is on that row again, straight: not first on the tab bar below the tab, nor in
    // the search box.
    void deVueltaDeLaFichaElFocoEnSuFila()
    {
        // Builds a tab-like widget: a navigator above a separate "Inicio" button, the button that
        // focus must not pass through on the way back.
        auto *pestana = new QWidget;
        auto *pila = new Navegador(nullptr);
        pagina_ = new CompendioPage(Compendio());
        // The page is the navigator's root, so opening a record pushes a second entry.
        pila->push(pagina_);
        auto *capa = new QVBoxLayout(pestana);
        capa->addWidget(pila, 1);
        capa->addWidget(new Pulsable(new QWidget, [] {}, QStringLiteral("Inicio")));
        ventana_ = std::make_unique<VentanaDePrueba>(pestana, QSize(1280, 900), true);
        // The second row is used, so landing on the first focusable row by chance cannot pass the
        // check.
        QTRY_VERIFY(pagina_->lista()->construidas().size() > 1);
        Pulsable *fila = pagina_->lista()->construidas().at(1)->tarjeta();
        fila->setFocus(Qt::TabFocusReason);
        // Return on the row opens its record; the navigator then holds two entries.
        QTest::keyClick(fila, Qt::Key_Return);
        QCOMPARE(pila->count(), 2);
        Pulsable *volver = buscar::boton(pila->cima(), QStringLiteral("Volver a Compendio"));
        // On opening, the record's back button holds focus.
        QCOMPARE(QApplication::focusWidget(), volver);
        // Records focus changes from here on, so the check below sees every widget focused while
        // going back.
        FocosVistos focos;
        QTest::keyClick(volver, Qt::Key_Return);
        QCOMPARE(pila->count(), 1);
        // Exactly one widget took focus on return: the row that opened the record.
        QCOMPARE(focos.enfocados(), QWidgetList{fila});
    }

    // Down the list and back up to the filter chips, the page scrolled: a year chosen
    // in the "Año" sheet with Enter leaves the focus on its new chip, with its ring,
    // once the search has come back too; Tab goes on to the chip after it. Removed with
    // Enter, the filter leaves it on the chip that takes its place. The focus never
    // goes out of the row on the way.
    void trasUnFiltroElTabSigueEnLaFila()
    {
        abrirYEsperar();
        FilaDeFiltros *fila = pagina_->filaDeFiltros();
        QTRY_VERIFY(buscar::boton(fila, QStringLiteral("Año")));
        // The page's own scroll bar is moved so the chips sit at a scrolled offset while focus
        // moves among them.
        QScrollBar *barra = pagina_->pagina()->controlador()->verticalScrollBar();
        // The maximum must exceed 400, or setValue(400) would be clamped and scroll less.
        QTRY_VERIFY(barra->maximum() > 400);
        barra->setValue(400);
        // The chips as the row shows them, left to right along each line and down: the
        // chips of a line share their middle, within a pixel.
        const auto enFila = [fila] {
            // Chips whose vertical middles differ by more than 2 pixels are on different lines,
            // upper first; otherwise left to right. E.g. middles 20 and 21 with x 80 and 10 put x
            // 10 first; middles 20 and 40 put the 20 chip first.
            QList<Pulsable *> r = buscar::deArribaAbajo<Pulsable>(fila);
            const auto medio = [](const Pulsable *p) { return p->y() + p->height() / 2; };
            std::stable_sort(r.begin(), r.end(), [&](Pulsable *a, Pulsable *b) {
                if (std::abs(medio(a) - medio(b)) > 2)
                    return medio(a) < medio(b);
                return a->x() < b->x();
            });
            return r;
        };
        // The chip shown right after w, or null when w is the last chip or not a chip of the row.
        const auto despuesDe = [&](QWidget *w) {
            const QList<Pulsable *> chips = enFila();
            const qsizetype i = chips.indexOf(w);
            return i >= 0 && i + 1 < chips.size() ? chips.at(i + 1) : nullptr;
        };
        Pulsable *anio = buscar::boton(fila, QStringLiteral("Año"));
        anio->setFocus(Qt::TabFocusReason);
        QTest::keyClick(anio, Qt::Key_Return);
        // Return on "Año" opened a sheet over the window.
        Hoja *h = Hoja::sobre(pagina_->window());
        QVERIFY(h);
        // The sheet's first option, top to bottom.
        Pulsable *opcion = buscar::deArribaAbajo<Pulsable>(h->contenido(), h).at(0);
        // Label the new chip is expected to carry once this option is chosen.
        const QString quitar = QStringLiteral("Quitar: Año: ") + opcion->etiqueta();
        opcion->setFocus(Qt::TabFocusReason);
        // Watches focus within the filter row only: fuera() lists focus that went outside it,
        // conAnillo() whether the ring showed.
        FocosVistos focos(fila);
        QTest::keyClick(opcion, Qt::Key_Return);
        // Waits for both the search to end and the year to be set, since the chip's focus must
        // survive the reply.
        QTRY_VERIFY(!pagina_->cargando() && !pagina_->puestos().anio().isEmpty());
        // Lets pending layout and focus events run before focus is read.
        QCoreApplication::processEvents();
        Pulsable *puesto = buscar::boton(fila, quitar);
        QVERIFY(puesto);
        QCOMPARE(QApplication::focusWidget(), puesto);
        QVERIFY(focos.conAnillo());
        // Empty: focus never left the row while the filter was applied.
        QCOMPARE(focos.fuera(), QStringList());
        Pulsable *tras = despuesDe(puesto);
        QVERIFY(tras);
        QTest::keyClick(puesto, Qt::Key_Tab);
        // Tab from the new chip reaches the chip shown after it.
        QCOMPARE(QApplication::focusWidget(), tras);

        // Removed: the chip that takes its place, the one after it until now.
        barra->setValue(400);
        puesto->setFocus(Qt::TabFocusReason);
        // The chip after the one being removed; removing should give it the focus.
        const QString ocupa = tras->etiqueta();
        // Drops the focuses seen so far, so the checks below cover the removal alone.
        focos.olvidar();
        QTest::keyClick(puesto, Qt::Key_Return);
        QTRY_VERIFY(!pagina_->cargando() && pagina_->puestos().anio().isEmpty());
        QCoreApplication::processEvents();
        // Compared by accessible label, since the focused chip is identified by its text rather
        // than by the earlier pointer.
        QCOMPARE(buscar::vozDe(QApplication::focusWidget()), ocupa);
        QVERIFY(focos.conAnillo());
        QCOMPARE(focos.fuera(), QStringList());
        QWidget *ahora = QApplication::focusWidget();
        Pulsable *luego = despuesDe(ahora);
        QVERIFY(luego);
        QTest::keyClick(ahora, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), luego);
    }

    void preferenciaLenta()
    {
        // The preference may take 30 ms but its reply is held 3000 ms, so the page stops waiting
        // and searches with subject "36" instead of the saved "12".
        Plazos::actuales().materiaPreferida = std::chrono::milliseconds(30);
        servicio().programar("/api/compendio/preferencias", Percance::retraso(3000));
        abrir();
        // Still loading right after opening, since abrir does not wait.
        QVERIFY(pagina_->cargando());
        QTRY_VERIFY(pagina_->loEncontrado());
        QCOMPARE(*ultimaBusqueda()[u"Materia"].lista()->first().texto(), QStringLiteral("36"));
    }

    void soloFavoritas()
    {
        // None marked yet, and known late: after the first list, which a busy machine
        // takes well over a second to show here.
        Percance tarde = Percance::conCuerpo(R"({"Messages":[],"Data":{"Causas":[]}})");
        tarde.retrasoMs = 2500;
        servicio().programar("/api/compendio/favoritos", tarde);
        // The subject's overview, which the stand-in counts at length on this event
        // loop, comes after them.
        servicio().programar("/api/jurimetria/observatorio", Percance::retraso(3500));
        abrirYEsperar();
        // The favourites reply is held 2500 ms, so they are still unknown here.
        QVERIFY(!pagina_->favoritas());
        // Turned on before any favourites are known: the second search sends Causas as an empty
        // list, not null.
        pagina_->alternarSoloFavoritas();
        QTRY_COMPARE(busquedas().size(), 2);
        QVERIFY(ultimaBusqueda()[u"Causas"].tipo() == JsonValor::Tipo::Lista);
        QCOMPARE(ultimaBusqueda()[u"Causas"].lista()->size(), 0);
        // The favourites known and empty: only the header and the sentence.
        QTRY_VERIFY(pagina_->favoritas());
        QVERIFY(buscar::textosVistos(pagina_).contains(QStringLiteral("Todavía no ha marcado ninguna causa como favorita.")));
        // With no favourites the list is hidden and only the header and sentence show.
        QVERIFY(!pagina_->lista()->isVisibleTo(pagina_));
        QVERIFY(buscar::boton(pagina_, QStringLiteral("Quitar el filtro de favoritos")));

        // Off, mark one, on: it alone; unmarking searches again.
        buscar::boton(pagina_, QStringLiteral("Quitar el filtro de favoritos"))->tocar();
        QTRY_VERIFY(!pagina_->cargando());
        QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty());
        FilaDeCausa *primera = pagina_->lista()->construidas().first();
        const QString numero = primera->fila().causa();
        // Counted before starring, to show that with the filter off a star sends no search.
        const qsizetype antes = busquedas().size();
        primera->estrella()->tocar();
        QTRY_VERIFY(pagina_->favoritas()->contains(numero));
        QCOMPARE(busquedas().size(), antes); // the filter off: only the star changes
        QCOMPARE(primera->estrella()->etiqueta(), QStringLiteral("Quitar de favoritos"));
        pagina_->alternarSoloFavoritas();
        QTRY_VERIFY(!pagina_->cargando());
        // With the filter on, only the starred case is listed.
        QCOMPARE(pagina_->lista()->cuantas(), 1);
        QTRY_COMPARE(pagina_->lista()->construidas().size(), 1);
        // Unstarring the only favourite while filtered searches again, with an empty Causas list.
        pagina_->lista()->construidas().first()->estrella()->tocar();
        QTRY_VERIFY(pagina_->favoritas()->isEmpty());
        QTRY_VERIFY(!pagina_->cargando());
        QVERIFY(ultimaBusqueda()[u"Causas"].tipo() == JsonValor::Tipo::Lista);
        QCOMPARE(ultimaBusqueda()[u"Causas"].lista()->size(), 0);
        QVERIFY(buscar::textosVistos(pagina_).contains(QStringLiteral("Todavía no ha marcado ninguna causa como favorita.")));
    }

    void sinFavoritasConocidasNoSeMarca()
    {
        // The favourites request fails with status 500, so they stay unknown.
        servicio().programar("/api/compendio/favoritos", Percance::conEstado(500));
        abrirYEsperar();
        // A short wait lets the failed reply arrive before the checks.
        QTest::qWait(50);
        QVERIFY(!pagina_->favoritas());
        // With unknown favourites, toggling one sends no request to the favourite path.
        esperar(pagina_->alternarFavorita(pagina_->lista()->numeros().first()));
        QCOMPARE(peticiones("/api/compendio/favorito"), 0);
        QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty());
        // The row's star is shown disabled.
        QVERIFY(!pagina_->lista()->construidas().first()->estrella()->isEnabled());
    }

    void cuentas_data()
    {
        // Each row splices count fields into a scripted reply and names the count line expected on
        // screen.
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("linea");
        // A total at the ceiling is shown as "Más de 499 causas", not as 500.
        QTest::newRow("techo") << QByteArray(R"("Total":500,"TotalAlcanzaElTecho":true)") << "Más de 499 causas";
        // Counts of one use the singular forms.
        QTest::newRow("una") << QByteArray(R"("Total":1,"TotalResoluciones":1)") << "1 causa · 1 resolución";
    }
    void cuentas()
    {
        QFETCH(QByteArray, datos);
        QFETCH(QString, linea);
        // For "techo" the reply becomes
        // {"Messages":[],"Data":{"Filas":[{"Causa":"1"}],"Total":500,"TotalAlcanzaElTecho":true}}.
        servicio().programar("/api/compendio/causas",
                             Percance::conCuerpo(R"({"Messages":[],"Data":{"Filas":[{"Causa":"1"}],)" + datos + "}}"));
        abrirYEsperar();
        QVERIFY(buscar::textosVistos(pagina_).contains(linea));
    }

    void cargarMas()
    {
        abrirYEsperar();
        // Subject "36" with text "de" is expected to give over 60 matches, so two more pages
        // exist.
        pagina_->cambiarFiltros(FiltrosPuestos({.materia = "36"}));
        buscarTexto(QStringLiteral("de"));
        QCOMPARE(pagina_->lista()->cuantas(), 30);
        // The failure message prints the actual total.
        QVERIFY2(pagina_->loEncontrado()->total() > 60, qPrintable(QString::number(pagina_->loEncontrado()->total())));
        QVERIFY(buscar::boton(pagina_, QStringLiteral("Cargar 30 causas más")));
        // Typed but not searched: the next page must reuse the last searched text, "de".
        pagina_->caja()->campo()->setText(QStringLiteral("no enviado"));
        pagina_->cargarMas();
        QTRY_VERIFY(!pagina_->cargando());
        QCOMPARE(ultimaBusqueda().texto(u"Texto").value_or(QString()), QStringLiteral("de"));
        // Desde is the number of rows already held: 30.
        QCOMPARE(ultimaBusqueda().entero(u"Desde").value_or(-1), qint64(30));
        QCOMPARE(pagina_->lista()->cuantas(), 60);

        // A filter change that fails keeps the list, and further pages stay its own.
        servicio().programar("/api/compendio/causas", Percance::conEstado(500));
        // A year is added to the current filters while the search path fails with status 500.
        pagina_->cambiarFiltros(pagina_->puestos().con({.anio = QStringLiteral("2019")}));
        QTRY_VERIFY(!pagina_->cargando());
        QCOMPARE(pagina_->error(), QStringLiteral("No se pudo consultar el compendio."));
        QVERIFY(buscar::textosVistos(pagina_).contains(QStringLiteral("No se pudo consultar el compendio.")));
        // The 60 rows from before the failed change are kept.
        QCOMPARE(pagina_->lista()->cuantas(), 60);
        pagina_->cargarMas();
        QTRY_VERIFY(!pagina_->cargando());
        // The next page continues at 60 with the kept list's filters, so Anio is null, not "2019".
        QCOMPARE(ultimaBusqueda().entero(u"Desde").value_or(-1), qint64(60));
        QVERIFY(ultimaBusqueda()[u"Anio"].tipo() == JsonValor::Tipo::Nulo);
        QVERIFY(pagina_->lista()->cuantas() > 60);
    }

    void respuestaVieja()
    {
        abrirYEsperar();
        // Each search reply is held 300 ms, so both searches below are in flight at once.
        servicio().programar("/api/compendio/causas", Percance::retraso(300));
        pagina_->caja()->campo()->setText(QStringLiteral("despido"));
        pagina_->buscar();
        pagina_->caja()->campo()->setText(QStringLiteral("contrato"));
        pagina_->buscar();
        QTRY_VERIFY(!pagina_->cargando());
        // Row count once the newer search has finished.
        const qsizetype filas = pagina_->lista()->cuantas();
        QTest::qWait(400); // the older reply comes now and changes nothing
        QVERIFY(!pagina_->cargando());
        QCOMPARE(pagina_->lista()->cuantas(), filas);
        // A new order reuses the text of the last search that succeeded.
        pagina_->cambiarOrden(QStringLiteral("antigua")); // searches with the text that succeeded
        QTRY_VERIFY(!pagina_->cargando());
        QCOMPARE(ultimaBusqueda().texto(u"Texto").value_or(QString()), QStringLiteral("contrato"));
        QCOMPARE(ultimaBusqueda().texto(u"Orden").value_or(QString()), QStringLiteral("antigua"));
    }

    void limpiarYOtraMateria()
    {
        abrirYEsperar();
        // Sets an entity, a year and subject "12" together.
        pagina_->cambiarFiltros(FiltrosPuestos({.entidad = "x", .anio = "2020", .materia = "12"}));
        QTRY_VERIFY(!pagina_->cargando());
        // Limpiar drops every filter except the subject.
        buscar::boton(pagina_, QStringLiteral("Limpiar"))->tocar();
        QCOMPARE(pagina_->puestos(), FiltrosPuestos({.materia = "12"}));
        QTRY_VERIFY(!pagina_->cargando());

        // Jurimetrics chooses another subject: only the year stays, one of each request.
        pagina_->cambiarFiltros(FiltrosPuestos({.entidad = "x", .anio = "2020", .materia = "12"}));
        QTRY_VERIFY(!pagina_->cargando());
        // Cleared so the counts below cover only the subject change.
        servicio().limpiarRegistro();
        // A subject chosen outside the page: the page drops the entity, keeps the year and takes
        // "36".
        materia_preferida::elegirMateria(QStringLiteral("36"));
        QCOMPARE(pagina_->puestos(), FiltrosPuestos({.anio = "2020", .materia = "36"}));
        QTRY_VERIFY(!pagina_->cargando());
        QTRY_COMPARE(peticiones("/api/jurimetria/observatorio"), 1);
        // A short wait so that any extra request would be logged before counting.
        QTest::qWait(50);
        QCOMPARE(busquedas().size(), 1);
        QCOMPARE(peticiones("/api/compendio/categorias"), 1);
        QCOMPARE(peticiones("/api/jurimetria/observatorio"), 1);
        // The filter row's own subject change: also one round.
        servicio().limpiarRegistro();
        // The same change made from the filter row also sends one search and one categories
        // request.
        pagina_->cambiarFiltros(pagina_->puestos().enOtraMateria(QStringLiteral("12")));
        QTRY_COMPARE(peticiones("/api/jurimetria/observatorio"), 1);
        QTest::qWait(50);
        QCOMPARE(busquedas().size(), 1);
        QCOMPARE(peticiones("/api/compendio/categorias"), 1);
        // No subject: ignored.
        pagina_->cambiarFiltros(FiltrosPuestos({.anio = "2021"}));
        QCOMPARE(pagina_->puestos().materia(), QStringLiteral("12"));
    }

    void sinResultados()
    {
        abrirYEsperar();
        pagina_->cambiarFiltros(FiltrosPuestos({.anio = "2020", .materia = "36"}));
        QTRY_VERIFY(!pagina_->cargando());
        // Padded with spaces; the summary quotes the text trimmed.
        buscarTexto(QStringLiteral("  nadaparecido  "));
        QCOMPARE(pagina_->lista()->cuantas(), 0);
        const QStringList t = buscar::textosVistos(pagina_);
        QVERIFY2(t.contains(QStringLiteral("Ninguna causa casa con lo que se pidió.")), qPrintable(t.join('|')));
        QVERIFY2(t.contains(QStringLiteral("Se buscó «nadaparecido» · Laboral · 2020")), qPrintable(t.join('|')));
        QVERIFY(t.contains(QStringLiteral("Quite un filtro, o busque con otras palabras.")));
    }

    // An acquittal is a denied charge: its pill is red in the subject's words, not green.
    void unaDemandaNegadaSeVeRoja()
    {
        abrirYEsperar();
        // Filters on a denied demand under subject "18".
        pagina_->cambiarFiltros(FiltrosPuestos({.resultadoDeLaDemanda = "niega-demanda", .materia = "18"}));
        QTRY_VERIFY(!pagina_->cargando() && pagina_->loEncontrado());
        QVERIFY(pagina_->lista()->cuantas() > 0);
        QTRY_VERIFY(!pagina_->lista()->construidas().isEmpty());
        const FilaDeCausa *fila = pagina_->lista()->construidas().first();
        QVERIFY(fila);
        QStringList vistas;
        const Pildora *negada = nullptr;
        // Collects every pill text so a failure message can list what was shown.
        for (const Pildora *p : fila->findChildren<Pildora *>()) {
            vistas.append(p->texto());
            if (p->texto() == u"Ratifica el estado de inocencia")
                negada = p;
        }
        QVERIFY2(negada, qPrintable(vistas.join(u'|')));
        // The pill's colour, resolved in the light palette, must be that palette's red.
        QCOMPARE(negada->aspecto().color.en(Colores::claro()), Colores::claro().rojo);
    }

    void fallos()
    {
        abrirYEsperar();
        // Two non-empty messages with an empty one between; the error joins the non-empty ones
        // with a space, "Uno Dos".
        servicio().programar(
            "/api/compendio/causas",
            Percance::conCuerpo(R"({"Messages":[{"TextMessage":"Uno","MessageType":1},{"TextMessage":""},)"
                                R"({"TextMessage":"Dos","MessageType":1}],"Data":null})"));
        buscarTexto(QStringLiteral("x"));
        QCOMPARE(pagina_->error(), QStringLiteral("Uno Dos"));
        // An error on a first page clears the earlier result.
        QVERIFY(!pagina_->loEncontrado()); // a first page clears the list
        // The subject chip still names the subject, and still changes it.
        QTRY_VERIFY(buscar::boton(pagina_, QStringLiteral("Cambiar: Materia: Civil")));
        buscar::boton(pagina_, QStringLiteral("Cambiar: Materia: Civil"))->tocar();
        // Touching the subject chip opens a sheet over the window frame, which is then closed.
        QTRY_VERIFY(Hoja::sobre(&ventana_->marco));
        Hoja::sobre(&ventana_->marco)->cerrar();

        // Filas holds a string instead of a list; the generic error is shown.
        servicio().programar("/api/compendio/causas", Percance::conCuerpo(R"({"Data":{"Filas":"no"}})"));
        buscarTexto(QStringLiteral("y"));
        QCOMPARE(pagina_->error(), QStringLiteral("No se pudo consultar el compendio."));
    }

    // The rows, the chips and the category sheet of both themes, narrow and wide, to
    // look at: QUIRA_CAPTURAS=<folder>.
    void capturas()
    {
        // Skipped unless the folder is given, so normal runs write no files.
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        abrirYEsperar();
        pagina_->cambiarFiltros(FiltrosPuestos({.anio = "2021", .materia = "36"}));
        QTRY_VERIFY(!pagina_->cargando());
        QTRY_VERIFY(!pagina_->categorias().isEmpty());
        // Two themes times two widths: four page captures, each followed by a categories capture
        // when its sheet opens.
        for (const bool oscuro : {false, true}) {
            Tema::actual().forzar(oscuro);
            for (const int ancho : {390, 1280}) {
                ventana_->marco.resize(ancho, 1400);
                QTest::qWait(50);
                const QString nombre = QStringLiteral("compendio_%1_%2").arg(oscuro ? "oscuro" : "claro").arg(ancho);
                // File names follow compendio_<claro|oscuro>_<width>.png.
                ventana_->marco.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
                buscar::boton(pagina_, QStringLiteral("Categoría"))->tocar();
                QTest::qWait(50);
                if (Hoja *h = Hoja::sobre(&ventana_->marco)) {
                    ventana_->marco.grab().save(QDir(carpeta).filePath(nombre + QStringLiteral("_categorias.png")));
                    h->cerrar();
                    QTest::qWait(50);
                }
            }
        }
        // Removes the forced theme before the slot ends.
        Tema::actual().forzar(std::nullopt);
    }

    void primeraBusquedaColgada()
    {
        // The waiting limit is 50 ms while the first search is held 5 s, so the wait runs out and
        // offers "Reintentar".
        Plazos::actuales().esperaConTope = std::chrono::milliseconds(50);
        servicio().programar("/api/compendio/causas", Percance::retraso(5000));
        abrir();
        // The loading text shows while the first search is pending.
        QVERIFY(buscar::textosVistos(pagina_).contains(QStringLiteral("Buscando en el compendio…")));
        QTRY_VERIFY(pagina_->findChild<EsperaConTope *>() && pagina_->findChild<EsperaConTope *>()->agotado());
        buscar::boton(pagina_, QStringLiteral("Reintentar"))->tocar();
        QTRY_VERIFY(pagina_->loEncontrado());
    }
};

// Runs every private slot as a test; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(PruebaCompendioPage)
#include "prueba_compendio_page.moc"
