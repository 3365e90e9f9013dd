/*
 * Tests the jurimetrics tab end to end: how it settles the subject, which observatory queries it
 * sends, which sections it shows, drill-downs into a figure's cases, text from the service and
 * failure reporting. abrir builds a session for a subject and a page at a given width, and
 * esperarRespuesta waits until loading ends and the sections are visible. seccion finds a section
 * widget by type under them. abrirCifra runs a tap and waits for a loaded CausasDeLaCifra on top
 * of the navigation stack; volver pops it and waits until it is gone, so each drill-down must be
 * followed by volver before the next. consultas and conRenta read back the recorded observatory
 * request bodies.
 */
#include "app_quira/pantallas/compendio/compendio_page.h"
#include "app_quira/pantallas/compendio/fila_de_filtros.h"
#include "app_quira/pantallas/jurimetria/causas_de_la_cifra.h"
#include "app_quira/pantallas/jurimetria/cifras.h"
#include "app_quira/pantallas/jurimetria/fila_de_cifra.h"
#include "app_quira/pantallas/jurimetria/jurimetria_page.h"
#include "app_quira/pantallas/jurimetria/mapas.h"
#include "app_quira/pantallas/jurimetria/rankings.h"
#include "app_quira/pantallas/jurimetria/tendencia.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_acotado.h"
#include "servicio/jurimetria_de_prueba.h"
#include "tests/comun/buscar.h"
#include "tests/comun/marcado_ajeno.h"
#include "tests/jurimetria/sesion_de_prueba.h"

#include "app_quira/tema/tema.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

// The jurimetrics tab against the stand-in.
class PruebaJurimetriaPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionDeJurimetria> s_;
    // Not deleted by the test; cleanup only nulls it after the session is reset.
    JurimetriaPage *pagina_ = nullptr;

    QList<Peticion> consultas() const { return s_->peticiones(QStringLiteral("/api/jurimetria/observatorio")); }
    // The queries with the text "renta" (the case search asks the overview of its subject too).
    QList<Peticion> conRenta() const
    {
        QList<Peticion> r = consultas();
        // Keeps only bodies whose Texto is exactly "renta"; a body with no Texto gives an empty
        // optional, which differs from "renta" and is removed.
        r.removeIf([](const Peticion &p) { return p.cuerpoJson()[u"Texto"].texto() != QStringLiteral("renta"); });
        return r;
    }
    Json ultimaConsulta() const { return consultas().constLast().cuerpoJson(); }
    static QString materiaDe(const Json &cuerpo)
    {
        const auto l = cuerpo[u"Materia"].lista();
        // Gives an empty string when Materia is missing, is not a list, is empty, or its first
        // entry is not text.
        return l && !l->isEmpty() ? l->first().texto().value_or(QString()) : QString();
    }

    void abrir(const QString &materia, int ancho = 1280)
    {
        s_ = std::make_unique<SesionDeJurimetria>(materia);
        pagina_ = new JurimetriaPage(Jurimetria(), Compendio());
        s_->mostrar(pagina_, ancho);
    }
    void esperarRespuesta()
    {
        QTRY_VERIFY(!pagina_->cargando());
        QVERIFY(pagina_->respuesta());
        // secciones is null while nothing has been shown, as after a failure, so it is checked
        // before isVisible.
        QTRY_VERIFY(pagina_->secciones() && pagina_->secciones()->isVisible());
    }
    template <typename S>
    S *seccion() const
    {
        // nullptr when there are no sections or no child of that type, so callers verify the
        // pointer before using it.
        return pagina_->secciones() ? pagina_->secciones()->findChild<S *>() : nullptr;
    }
    // Taps, waits for the list behind it and gives it; the stack goes back after.
    CausasDeLaCifra *abrirCifra(Pulsable *p) { return abrirCifra([p] { p->tocar(); }); }
    CausasDeLaCifra *abrirCifra(FilasDeCifra *filas, FilasDeCifra::Blanco b) { return abrirCifra([=] { filas->tocar(b); }); }
    CausasDeLaCifra *abrirCifra(const std::function<void()> &tocar)
    {
        tocar();
        CausasDeLaCifra *c = nullptr;
        // QTRY_VERIFY returns from its function when it fails, which a function returning a
        // pointer cannot do, so it runs inside a void lambda; on timeout the failure is recorded
        // and c may be null or not ready.
        [&] { QTRY_VERIFY((c = s_->arriba<CausasDeLaCifra>()) && c->resultado() && !c->ocupada()); }();
        return c;
    }
    // Serialised body of the drill-down's own request, so tests can search it for JSON keys as
    // text.
    static QByteArray peticion(CausasDeLaCifra *c) { return c->filtro().peticion().serializar(); }
    void volver()
    {
        s_->navegador->pop();
        QTRY_VERIFY(!s_->arriba<CausasDeLaCifra>());
    }
    static qint64 numeroEn(const QString &etiqueta)
    {
        if (etiqueta.startsWith(QStringLiteral("Ver la única")))
            return 1;
        // "Ver la única…" gives 1 and "Ver las 7 causas" gives 7; any other label has no capture
        // and gives 0.
        return QRegularExpression(QStringLiteral("Ver las (\\d+)")).match(etiqueta).captured(1).toLongLong();
    }

    // The stand-in's own answer for the subject, every text the screen shows replaced
    // by hostile mark-up, in turns.
    static QByteArray respuestaHostil(const QString &materia)
    {
        // Fields whose values are swapped for hostile mark-up wherever they appear in the tree.
        static const QStringList deTexto {"Etiqueta", "Madre", "Corto", "CantonNombre", "PorQueNoHayPorciento",
                                          "BaseEs", "CabeceraEs", "FavorablesA", "Unidad", "Ponente"};
        // Shared by every replacement, so successive fields cycle through the hostile list: with
        // three entries, fields one to four get entries 0, 1, 2 and 0.
        int turno = 0;
        // A std::function captured by reference lets the lambda call itself on nested arrays and
        // objects.
        std::function<QJsonValue(const QJsonValue &)> hostil = [&](const QJsonValue &v) -> QJsonValue {
            if (v.isArray()) {
                QJsonArray r;
                for (const QJsonValue &e : v.toArray())
                    r.append(hostil(e));
                return r;
            }
            // Strings, numbers and nulls outside the listed keys pass through unchanged.
            if (!v.isObject())
                return v;
            QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                it.value() = deTexto.contains(it.key())
                    ? QJsonValue(marcado_ajeno::hostiles()[turno++ % marcado_ajeno::hostiles().size()])
                    : hostil(it.value());
            return o;
        };
        // Starts from the test service's normal observatory data for the subject, so only the
        // texts differ from a valid answer.
        const auto data = jurimetria_de_prueba::observatorio(
            Json::decode(QStringLiteral(R"({"Materia":["%1"]})").arg(materia).toUtf8()), {});
        // Wraps the altered data in the envelope of an empty Messages list and a Data object.
        const QJsonObject sobre {{"Messages", QJsonArray()},
                                 {"Data", hostil(QJsonDocument::fromJson(data->serializar()).object())}};
        return QJsonDocument(sobre).toJson(QJsonDocument::Compact);
    }

private slots:
    void cleanup()
    {
        s_.reset();
        pagina_ = nullptr;
    }

    void sinMateriaEnMemoria_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::addColumn<QString>("materia");
        QTest::newRow("la preferida") << false << QStringLiteral("27");
        QTest::newRow("falla: 36") << true << QStringLiteral("36");
    }
    void sinMateriaEnMemoria()
    {
        QFETCH(bool, falla);
        QFETCH(QString, materia);
        s_ = std::make_unique<SesionDeJurimetria>(QStringLiteral("27"));
        // Both rows delay the preferences reply by 300 ms, so the page is still loading at the
        // first check; one row also fails it with status 500.
        Percance p = falla ? Percance::conEstado(500) : Percance::retraso(300);
        p.retrasoMs = 300;
        s_->entorno.servicio.programar(QStringLiteral("/api/compendio/preferencias"), p);
        pagina_ = new JurimetriaPage(Jurimetria(), Compendio());
        s_->mostrar(pagina_);
        QVERIFY(pagina_->cargando());
        QTRY_COMPARE(s_->peticiones(QStringLiteral("/api/compendio/preferencias")).size(), 1);
        // Checked right after the preferences request shows up, before its delayed reply can
        // arrive.
        QCOMPARE(consultas().size(), 0); // nothing asked before the subject is known
        QTRY_COMPARE(consultas().size(), 1);
        // When the preferences fail, the test expects subject 36 instead of the stored 27.
        QCOMPARE(materiaDe(ultimaConsulta()), materia);
        esperarRespuesta();
        QTRY_VERIFY(!pagina_->categorias().isEmpty());
        QCOMPARE(pagina_->filaDeFiltros()->entradas().puestos.materia(), materia);
        // After loading, the keyboard focus sits in the search field.
        QCOMPARE(QApplication::focusWidget(), pagina_->caja()->campo()); // the first field
    }

    // A subject the filter names is known before the answer: its facets and categories
    // are asked for, and reach the filter chips, while the answer is still on its way.
    void loDeLaMateriaNoEsperaLaRespuesta()
    {
        s_ = std::make_unique<SesionDeJurimetria>(QStringLiteral("36"));
        // Held far longer than the test lasts: it ends before the answer comes.
        s_->entorno.servicio.programar(QStringLiteral("/api/jurimetria/observatorio"), Percance::retraso(600000));
        pagina_ = new JurimetriaPage(Jurimetria(), Compendio());
        s_->mostrar(pagina_);
        QTRY_VERIFY(!pagina_->categorias().isEmpty());
        // Facets for the subject reach the filter row from their own request while the observatory
        // query is still held.
        QTRY_VERIFY(!pagina_->filaDeFiltros()->entradas().facetas.materia().isEmpty());
        QVERIFY(pagina_->cargando());
        QCOMPARE(consultas().size(), 1);
    }

    // The service's texts show as they stand: an answer whose names, units and
    // explanations are all mark-up fills the screen, each row's explanation shows in
    // its tooltip as written, and no label or tooltip is read as rich text.
    void textosDelServicioSinMarcado()
    {
        s_ = std::make_unique<SesionDeJurimetria>(QStringLiteral("27"));
        s_->entorno.servicio.programar(QStringLiteral("/api/jurimetria/observatorio"),
                                       Percance::conCuerpo(respuestaHostil(QStringLiteral("27"))));
        pagina_ = new JurimetriaPage(Jurimetria(), Compendio());
        s_->mostrar(pagina_);
        esperarRespuesta();
        int ayudas = 0;
        // Every row list on the page; hidden lists and rows without an explanation are skipped.
        for (FilasDeCifra *f : pagina_->findChildren<FilasDeCifra *>()) {
            for (qsizetype i = 0; i < f->cuantas(); ++i) {
                const std::optional<QString> explicacion = f->datos(i).explicacion;
                if (!explicacion || !f->isVisible())
                    continue;
                const QPoint sobre = f->rectangulo({i}).center();
                // A tooltip help event at the centre of row i, with its global position, makes the
                // row show its tooltip.
                QHelpEvent ayuda(QEvent::ToolTip, sobre, f->mapToGlobal(sobre));
                QApplication::sendEvent(f, &ayuda);
                QTextDocument visto;
                // Read as HTML if Qt would treat it as rich text, otherwise as plain text; either
                // way the visible text must equal the explanation.
                if (Qt::mightBeRichText(QToolTip::text()))
                    visto.setHtml(QToolTip::text());
                else
                    visto.setPlainText(QToolTip::text());
                QCOMPARE(visto.toPlainText(), *explicacion);
                QCOMPARE(marcado_ajeno::tomadosComoMarcado(), QStringList());
                ++ayudas;
            }
        }
        // Makes sure at least one visible row had an explanation, so the loop checked something.
        QVERIFY(ayudas > 0);
        QToolTip::hideText();
    }

    void dosCambiosRapidos()
    {
        abrir(QStringLiteral("27"));
        esperarRespuesta();
        Percance vieja = Percance::conCuerpo("{\"Messages\":[],\"Data\":{\"Materia\":\"27\",\"CabeceraEs\":\"VIEJA\",\"Comparables\":1}}");
        // The 300 ms delay lets the second change be sent before the first reply arrives.
        vieja.retrasoMs = 300;
        s_->entorno.servicio.programar(QStringLiteral("/api/jurimetria/observatorio"), vieja);
        const FiltrosPuestos primero = pagina_->filtro().puestos().con({.anio = QStringLiteral("2020")});
        emit pagina_->filaDeFiltros()->cambio(primero);
        emit pagina_->filaDeFiltros()->cambio(primero.con({.anio = QStringLiteral("2021")}));
        // Three queries: the initial load and one for each emitted change.
        QTRY_COMPARE(consultas().size(), 3);
        QTRY_VERIFY(!pagina_->cargando());
        QCOMPARE(pagina_->filtro().puestos().anio(), QStringLiteral("2021"));
        QVERIFY(pagina_->respuesta()->cabeceraEs() != QStringLiteral("VIEJA"));
        // 600 ms is past the 300 ms delay, so the delayed VIEJA reply has arrived and must not
        // have replaced the 2021 answer.
        QTest::qWait(600); // the stale reply comes and goes
        QVERIFY(pagina_->respuesta()->cabeceraEs() != QStringLiteral("VIEJA"));
        QVERIFY(!pagina_->cargando());
    }

    void materiaCompartida()
    {
        abrir(QStringLiteral("27"));
        esperarRespuesta();
        auto *compendio = new CompendioPage(Compendio());
        // The unique_ptr deletes the case-search page when the test ends; while it lives it shares
        // the chosen subject with this tab.
        std::unique_ptr<CompendioPage> dueno(compendio);
        pagina_->cambiar(JurimetriaFiltro(QStringLiteral("renta"),
                                          pagina_->filtro().puestos().con({.categoria = QStringLiteral("determinacion"),
                                                                           .anio = QStringLiteral("2020")}),
                                          true));
        QTRY_VERIFY(!pagina_->cargando());
        // Chosen in the case search: only the year survives, with the text and favourites.
        materia_preferida::elegirMateria(QStringLiteral("36"));
        QTRY_VERIFY(!pagina_->cargando());
        const Json c = conRenta().constLast().cuerpoJson();
        QCOMPARE(materiaDe(c), QStringLiteral("36"));
        QCOMPARE(c[u"Anio"].entero(), std::optional<qint64>(2020));
        QCOMPARE(*c[u"Texto"].texto(), QStringLiteral("renta"));
        QVERIFY(*c[u"Favoritas"].logico());
        QVERIFY(c[u"Categoria"].esNulo());
        // Chosen here: the case search follows; the reduced query is superseded.
        const qsizetype antes = conRenta().size();
        emit pagina_->filaDeFiltros()->cambio(pagina_->filtro().puestos().con({.anio = QStringLiteral("2019"),
                                                                               .materia = QStringLiteral("12")}));
        // The shared subject and the case search's filter update at once, before any reply
        // arrives.
        QCOMPARE(materia_preferida::materiaElegida().valor(), std::optional<QString>(QStringLiteral("12")));
        QCOMPARE(compendio->puestos().materia(), QStringLiteral("12"));
        QTRY_VERIFY(!pagina_->cargando());
        // Both go out in the same turn: the stand-in may see either first.
        const QList<Peticion> nuevas = conRenta().mid(antes);
        // Exactly two new renta queries, at least one with year 2019; their order is not fixed.
        QCOMPARE(nuevas.size(), 2);
        QVERIFY(std::any_of(nuevas.cbegin(), nuevas.cend(), [](const Peticion &p) {
            return p.cuerpoJson()[u"Anio"].entero() == std::optional<qint64>(2019);
        }));
        QCOMPARE(pagina_->filtro().puestos().anio(), QStringLiteral("2019"));
        QCOMPARE(pagina_->respuesta()->materia(), std::optional<QString>(QStringLiteral("12")));
    }

    // Each drill-down sends the figure's keys and lists as many cases as it counts.
    void lasCausasDeCadaCifra()
    {
        abrir(QStringLiteral("36"));
        esperarRespuesta();
        const JurimetriaObservatorio o = *pagina_->respuesta();

        // A figure.
        auto *cifras = seccion<JurimetriaCifras>();
        QVERIFY(cifras);
        // Finds the box whose label is "Favorables" by its index among the labels, then uses it as
        // a tappable control.
        auto *favorables = qobject_cast<Pulsable *>(cifras->cajas().at(cifras->etiquetas().indexOf(QStringLiteral("Favorables"))));
        CausasDeLaCifra *c = abrirCifra(favorables);
        QVERIFY(peticion(c).contains("\"ResultadoDeLaDemanda\":\"acepta-demanda\""));
        QVERIFY(peticion(c).contains("\"Materia\":[\"36\"]"));
        QVERIFY(!peticion(c).contains("EsSentencia"));
        QVERIFY(!peticion(c).contains("Favoritas"));
        // The drill-down lists exactly as many cases as the figure counts in the answer.
        QCOMPARE(c->resultado()->total(), *o.favorables().cuantas());
        volver();

        // A court row and its base.
        auto *tribunales = seccion<JurimetriaTribunales>();
        QVERIFY(tribunales);
        FilasDeCifra *fila = tribunales->listas().first();
        // Target {0} is row 0 itself; {0, base} is the row's base, which asks for both accepted
        // and denied demands.
        c = abrirCifra(fila, {0});
        QVERIFY(peticion(c).contains("\"Judicatura\":\""));
        QVERIFY(peticion(c).contains("\"Etapa\":\""));
        QCOMPARE(c->resultado()->total(), fila->datos(0).cuenta.toLongLong());
        volver();
        c = abrirCifra(fila, {0, FilasDeCifra::Parte::base});
        QVERIFY(peticion(c).contains("\"ResultadosDeLaDemanda\":[\"acepta-demanda\",\"niega-demanda\"]"));
        QCOMPARE(c->resultado()->total(), *fila->datos(0).base);
        volver();

        // A category row.
        auto *categorias = seccion<JurimetriaCategorias>();
        FilasDeCifra *categoria = categorias->listas().first();
        // A row that can expand is opened through its number, and any other row through the whole
        // row.
        c = abrirCifra(categoria, {0, categoria->datos(0).conDesplegar ? FilasDeCifra::Parte::numeros : FilasDeCifra::Parte::fila});
        QVERIFY(peticion(c).contains("\"EsSentencia\":true"));
        QCOMPARE(c->resultado()->total(), categoria->datos(0).cuenta.toLongLong());
        volver();

        // A point of the trend.
        auto *tendencia = seccion<JurimetriaTendencia>();
        QVERIFY(tendencia && tendencia->grafico());
        GraficoDeTendencia *grafico = tendencia->grafico();
        const qsizetype punto = grafico->cuantasColumnas(); // the first point
        c = abrirCifra([&] { grafico->tocarZona(punto); });
        QVERIFY(peticion(c).contains("\"Anio\":"));
        QVERIFY(peticion(c).contains("\"ResultadoDeLaDemanda\":\"acepta-demanda\""));
        QVERIFY(peticion(c).contains("\"EsSentencia\":true"));
        // Reads the year from a zone label such as "… en 2020"; if no year in porAnio matches,
        // nothing is compared.
        const int anio = QRegularExpression(QStringLiteral("en (\\d{4})")).match(grafico->etiquetaDeZona(punto)).captured(1).toInt();
        for (const JurimetriaAnio &a : o.porAnio())
            if (a.anio() == anio)
                QCOMPARE(c->resultado()->total(), *a.favorables().cuantas());
        volver();

        // A child cell of the criterion map.
        auto *mapa = seccion<MapaDeCriterio>();
        QVERIFY(mapa && mapa->tabla());
        // Expanding the first name adds child cells, so the cell count must grow.
        const qsizetype celdasAntes = mapa->tabla()->celdas().size();
        mapa->tabla()->nombres().first()->tocar();
        QTRY_VERIFY(mapa->tabla()->celdas().size() > celdasAntes);
        Pulsable *hija = nullptr;
        // Picks the first cell whose top lies below the first name and less than one row height
        // under it, which is the first child row.
        for (Pulsable *p : mapa->tabla()->celdas())
            if (mapa->tabla()->celdas().indexOf(p) >= 0 && !hija && p->geometry().top() > mapa->tabla()->nombres().first()->geometry().bottom()
                && p->geometry().top() < mapa->tabla()->nombres().first()->geometry().bottom() + TablaDeMapa::kAltoDeFila)
                hija = p;
        QVERIFY(hija);
        c = abrirCifra(hija);
        QVERIFY(peticion(c).contains("\"EsSentencia\":true"));
        QVERIFY(peticion(c).contains("\"CategoriaSinRamas\":true"));
        QVERIFY(peticion(c).contains("\"Categoria\":\""));
        // The total must equal the count written in the cell's label.
        QCOMPARE(c->resultado()->total(), numeroEn(hija->etiqueta()));
        volver();
    }

    // Family law has more categories, criterion groups, courts and judges than a list
    // first shows; its adoptions, all still in process, have no known duration.
    void masDeDiezYSinDuracion()
    {
        abrir(QStringLiteral("14"));
        esperarRespuesta();
        auto enlaces = [](QWidget *seccion) {
            // Collects the text of every centred link in a section, in child order.
            QStringList r;
            for (EnlaceCentrado *e : seccion->findChildren<EnlaceCentrado *>())
                r.append(e->findChild<TextoAcotado *>()->texto());
            return r;
        };
        QVERIFY(seccion<JurimetriaCategorias>() && seccion<MapaDeCriterio>() && seccion<JurimetriaTribunales>() && seccion<JurimetriaPonentes>());
        QCOMPARE(enlaces(seccion<JurimetriaCategorias>()), QStringList {QStringLiteral("Ver las 11 categorías")});
        QCOMPARE(enlaces(seccion<MapaDeCriterio>()), QStringList {QStringLiteral("Ver las 11 categorías")});
        // First instance counts the Constitutional Court too.
        QCOMPARE(enlaces(seccion<JurimetriaTribunales>()), (QStringList {QStringLiteral("Ver los 12 tribunales"), QStringLiteral("Ver los 11 tribunales")}));
        QVERIFY(enlaces(seccion<JurimetriaPonentes>()).constFirst().startsWith(QStringLiteral("Ver los ")));
        auto *categorias = seccion<JurimetriaCategorias>();
        // The list first shows 10 of the 11 categories; toggling shows all of them.
        QCOMPARE(categorias->listas().first()->cuantas(), 10);
        categorias->alternarTodas();
        QTRY_COMPARE(categorias->listas().first()->cuantas(), 11);

        // Narrowing to adoption leaves cases with no known duration, so the duration box is a dash
        // and not tappable.
        pagina_->cambiar(pagina_->filtroEnCurso().con({.puestos = pagina_->filtro().puestos().con({.categoria = QStringLiteral("adopcion")})}));
        QTRY_VERIFY(!pagina_->cargando() && pagina_->respuesta() && pagina_->respuesta()->comparables() > 0
                    && pagina_->filtro().puestos().categoria() == u"adopcion");
        QTRY_VERIFY(seccion<JurimetriaCifras>());
        auto *cifras = seccion<JurimetriaCifras>();
        const qsizetype duracion = cifras->etiquetas().indexOf(QStringLiteral("Duración"));
        QVERIFY(duracion >= 0);
        QWidget *caja = cifras->cajas().at(duracion);
        QVERIFY(!qobject_cast<Pulsable *>(caja));
        const QStringList textos = buscar::todosLosTextos(caja);
        QVERIFY2(textos.contains(QStringLiteral("—")), qPrintable(textos.join(u'|')));
    }

    void mapaDePonentes()
    {
        abrir(QStringLiteral("100"));
        esperarRespuesta();
        // A Court subject shows a judge map in place of the judge and court sections.
        QVERIFY(pagina_->respuesta()->esDeLaCorte());
        QVERIFY(!seccion<JurimetriaPonentes>());
        QVERIFY(!seccion<JurimetriaTribunales>()); // "porTribunal" does not apply
        auto *mapa = seccion<MapaDePonentes>();
        QVERIFY(mapa && mapa->tabla());
        QCOMPARE(mapa->tabla()->columnas().constLast(), QStringLiteral("OTRAS DECISIONES"));
        Pulsable *celda = mapa->tabla()->celdas().first();
        CausasDeLaCifra *c = abrirCifra(celda);
        QVERIFY(peticion(c).contains("\"EsSentencia\":true"));
        QVERIFY(peticion(c).contains("\"Ponente\":\""));
        // Court results carry the "cc-" prefix in ResultadoDeLaDemanda.
        QVERIFY(peticion(c).contains("\"ResultadoDeLaDemanda\":\"cc-"));
        QCOMPARE(c->resultado()->total(), numeroEn(celda->etiqueta()));
        volver();
        // The Court's trend and its figure.
        QVERIFY(seccion<JurimetriaTendencia>());
        QVERIFY(seccion<JurimetriaTendencia>()->titulo().startsWith(QStringLiteral("Tendencia de aceptadas")));
        auto *cifras = seccion<JurimetriaCifras>();
        auto *aceptadas = qobject_cast<Pulsable *>(cifras->cajas().at(cifras->etiquetas().indexOf(QStringLiteral("Aceptadas"))));
        c = abrirCifra(aceptadas);
        // The Court's accepted figure covers both full and partial acceptance.
        QVERIFY(peticion(c).contains("\"ResultadosDeLaDemanda\":[\"cc-acepta\",\"cc-acepta-parcial\"]"));
        QCOMPARE(c->resultado()->total(), *pagina_->respuesta()->aceptadas()->cuantas());
    }

    void fallos_data()
    {
        QTest::addColumn<QByteArray>("cuerpo");
        QTest::addColumn<int>("estado");
        QTest::addColumn<bool>("tarda");
        QTest::addColumn<QString>("error");
        // Status, timeout, broken JSON, a wrongly typed record and empty data all show this text;
        // only service messages replace it.
        const QString fijo = QStringLiteral("No se pudo consultar la jurimetría en este momento.");
        QTest::newRow("500") << QByteArray() << 500 << false << fijo;
        QTest::newRow("tiempo") << QByteArray() << 0 << true << fijo;
        QTest::newRow("json roto") << Percance::jsonRoto().cuerpo.value() << 0 << false << fijo;
        QTest::newRow("registro torcido") << QByteArray("{\"Messages\":[],\"Data\":{\"Comparables\":\"muchas\"}}") << 0 << false << fijo;
        // Empty messages are skipped: "Sin cifras.", "" and "Pruebe otra." give "Sin cifras.
        // Pruebe otra.".
        QTest::newRow("sin datos") << QByteArray("{\"Messages\":[{\"TextMessage\":\"Sin cifras.\"},{\"TextMessage\":\"\"},{\"TextMessage\":\"Pruebe otra.\"}],\"Data\":null}")
                                   << 0 << false << QStringLiteral("Sin cifras. Pruebe otra.");
        QTest::newRow("sin datos ni mensajes") << QByteArray("{\"Messages\":[],\"Data\":null}") << 0 << false << fijo;
    }
    void fallos()
    {
        QFETCH(QByteArray, cuerpo);
        QFETCH(int, estado);
        QFETCH(bool, tarda);
        QFETCH(QString, error);
        abrir(QStringLiteral("27"));
        esperarRespuesta();
        Percance p;
        // Only the fields a row supplies are set; the rest keep their Percance defaults.
        if (!cuerpo.isEmpty())
            p.cuerpo = cuerpo;
        if (estado)
            p.estado = estado;
        if (tarda) {
            // A 100 ms request deadline against a 3000 ms delay makes the query time out.
            Plazos::actuales().peticion = std::chrono::milliseconds(100);
            p.retrasoMs = 3000;
        }
        s_->entorno.servicio.programar(QStringLiteral("/api/jurimetria/observatorio"), p);
        const JurimetriaFiltro filtro = pagina_->filtroEnCurso().con({.texto = QStringLiteral("renta")});
        pagina_->cambiar(filtro, false);
        QTRY_VERIFY(!pagina_->cargando());
        QCOMPARE(pagina_->error(), std::optional<QString>(error));
        QVERIFY(!pagina_->respuesta());
        QVERIFY(!pagina_->secciones());
        // The failed filter stays current, so consultar can repeat the same query.
        QCOMPARE(pagina_->filtro(), filtro); // still in force: the next change asks again
        QVERIFY(buscar::textosVistos(pagina_, pagina_->window()).contains(error));
        // Read out at once: an alert named by the failure takes the focus.
        QAccessibleInterface *foco = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(foco);
        QCOMPARE(foco->role(), QAccessible::AlertMessage);
        QCOMPARE(foco->text(QAccessible::Name), error);
        // Restores the default deadlines before the retry so the timeout row does not carry over
        // to the query that must succeed.
        Plazos::actuales() = Plazos();
        pagina_->consultar();
        QTRY_VERIFY(pagina_->respuesta());
        QVERIFY(!pagina_->error());
    }

    // The tab for subjects 27, 100, 14 and 36, its trend alone, a drill-down and the
    // similar cases, in both themes, narrow and wide, to look at: QUIRA_CAPTURAS=<folder>
    // (QT_SCALE_FACTOR=2 for a closer look).
    void capturas_data()
    {
        QTest::addColumn<QString>("materia");
        QTest::newRow("27") << QStringLiteral("27");
        QTest::newRow("36") << QStringLiteral("36");
        QTest::newRow("100") << QStringLiteral("100");
        QTest::newRow("14") << QStringLiteral("14");
    }
    void capturas()
    {
        QFETCH(QString, materia);
        const QString carpeta = qEnvironmentVariable("QUIRA_CAPTURAS");
        // Captures are only saved when a folder is given, otherwise the row is skipped.
        if (carpeta.isEmpty())
            QSKIP("QUIRA_CAPTURAS no está puesta");
        abrir(materia);
        esperarRespuesta();
        auto guardar = [&](QWidget *w, const QString &nombre) {
            QTest::qWait(80);
            w->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
        };
        // The scroll area's content widget has the full page height; the page itself is used when
        // there is none.
        auto todo = [](QWidget *pagina) {
            QScrollArea *vista = pagina->findChild<QScrollArea *>();
            return vista && vista->widget() ? vista->widget() : pagina;
        };
        // Two themes and two widths, 390 and 1280 px, give four captures of each kind per subject.
        for (const bool oscuro : {false, true}) {
            Tema::actual().forzar(oscuro);
            for (const int ancho : {390, 1280}) {
                const QString sufijo = QStringLiteral("%1_%2").arg(oscuro ? "oscuro" : "claro").arg(ancho);
                s_->ventana->marco.resize(ancho, 900);
                QTest::qWait(80);
                // Sizes the window to the whole page plus 40 px so a single capture shows
                // everything.
                s_->ventana->marco.resize(ancho, todo(pagina_)->height() + 40);
                guardar(&s_->ventana->marco, QStringLiteral("jurimetria_%1_%2").arg(materia, sufijo));
                guardar(seccion<JurimetriaTendencia>(), QStringLiteral("tendencia_%1_%2").arg(materia, sufijo));
                s_->ventana->marco.resize(ancho, 900);
                // The keyboard's focus where Tab leaves it far down the page, and where
                // Shift+Tab brings it back up to the first figure, under the pinned search.
                const QList<Pulsable *> &celdas = seccion<SeccionDeMapa>()->tabla()->celdas();
                // Focuses the second-to-last map cell and presses Tab to see where focus goes
                // next.
                celdas[celdas.size() - 2]->setFocus(Qt::TabFocusReason);
                QTest::keyClick(celdas[celdas.size() - 2], Qt::Key_Tab);
                guardar(&s_->ventana->marco, QStringLiteral("foco_abajo_%1_%2").arg(materia, sufijo));
                QWidget *primera = seccion<JurimetriaCifras>()->cajas().first();
                // Presses Shift+Tab until the first figure box has focus, giving up after 400
                // presses.
                for (int i = 0; i < 400 && !primera->hasFocus(); ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                guardar(&s_->ventana->marco, QStringLiteral("foco_arriba_%1_%2").arg(materia, sufijo));
                // Only subject 27 also captures a drill-down.
                if (materia != u"27")
                    continue;
                abrirCifra(seccion<JurimetriaTribunales>()->listas().first(), {0});
                guardar(&s_->ventana->marco, QStringLiteral("cifra_") + sufijo);
                volver();
            }
        }
        // Releases the forced theme so later tests follow the usual one.
        Tema::actual().forzar(std::nullopt);
    }

    void sinComparables()
    {
        abrir(QStringLiteral("27"));
        esperarRespuesta();
        // Category determinacion in 1990 has no comparable cases; the page shows the explanation
        // while keeping the category and criterion sections.
        pagina_->cambiar(pagina_->filtroEnCurso().con({.puestos = pagina_->filtro().puestos().con(
                                                           {.categoria = QStringLiteral("determinacion"), .anio = QStringLiteral("1990")})}));
        QTRY_VERIFY(!pagina_->cargando());
        QCOMPARE(pagina_->respuesta()->comparables(), 0);
        QVERIFY(seccion<TextoAcotado>());
        QCOMPARE(seccion<TextoAcotado>()->texto(),
                 QStringLiteral("Ninguna causa casa con estos filtros. El corpus todavía no está clasificado por categoría."));
        QVERIFY(seccion<JurimetriaCategorias>());
        QVERIFY(seccion<MapaDeCriterio>());
    }
};

QTEST_MAIN(PruebaJurimetriaPage)
#include "prueba_jurimetria_page.moc"
