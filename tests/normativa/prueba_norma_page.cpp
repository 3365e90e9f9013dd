// The norm screen against the stand-in: loading the norm then its index, the header
// lines by state, the search inside the norm with its clearing, the official PDF,
// the article rows; and what the court declared, on its own.
#include "app_quira/pantallas/normativa/fila_de_articulo.h"
#include "app_quira/pantallas/normativa/lo_que_declaro_la_corte.h"
#include "app_quira/pantallas/normativa/norma_page.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/marca/svg.h"
#include "app_quira/piezas/avisos_de_detalle.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/caja_de_busqueda.h"
#include "app_quira/piezas/lista_por_tandas.h"
#include "app_quira/piezas/pastilla_de_vigencia.h"
#include "app_quira/piezas/texto_acotado.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_quira/tema/tema.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/normativa/mundo_de_normativa.h"

#include <QLineEdit>
#include <QMap>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

// Checks NormaPage, the screen of one norm, against the service of a MundoDeNormativa rebuilt for
// each test, then the pieces FilaDeArticulo and LoQueDeclaroLaCorte on their own. Page tests may
// program the norm's routes first, often with the demo norm changed by normaCon, open the page
// through abrir with kCivil by default, and wait with esperarArticulado until the index or the
// failure notice is there. They check request order and paging, header lines and their contrast
// after a theme change, searching inside the norm, the PDF buttons and viewer. Court tests build
// their findings with hallazgo; cleanup also lifts any forced theme so it cannot reach the next
// test.
const QString kCivil = QStringLiteral("codigo-civil");

QString rutaDe(const QString &slug, const QString &resto = QString())
{
    // Builds the service path of a norm, with resto for its index or search: ("codigo-civil",
    // "/articulado") gives /api/normativa/norma/codigo-civil/articulado.
    return QStringLiteral("/api/normativa/norma/") + slug + resto;
}

// The demo's norm `slug` as the service writes it, with `cambios` over it.
QByteArray normaCon(const QString &slug, const QList<std::pair<QString, ValorJson>> &cambios)
{
    // Starts from the demo norm's row JSON plus its DocumentoUrl and sets each change in turn, so
    // a change may also override DocumentoUrl; cuerpoDe wraps the object as a service reply.
    const auto *n = normativa_de_prueba::NormativaDePrueba::unica().norma(slug);
    ObjetoJson o = json_de_normativa::fila(*n);
    o.poner("DocumentoUrl", json_de_normativa::documentoDe(*n));
    for (const auto &[clave, valor] : cambios)
        o.fijar(clave, valor);
    return cuerpoDe(o);
}

Pronunciamiento hallazgo(bool normaEntera, std::optional<QString> causa, std::optional<qint64> actuacion,
                         const QString &documento = QString(), const QString &declara = QStringLiteral("constitucionalidad"),
                         std::optional<QString> rotulo = QStringLiteral("Constitucionalidad"))
{
    // Builds a finding with a fixed sentence; an absent causa, actuacion or rotulo becomes JSON
    // null, and the Es text follows normaEntera.
    return Pronunciamiento::fromJson(Json::decode(
        ObjetoJson {{"Documento", documento},
                    {"Sentencia", "11-18-CN/19"},
                    {"Causa", causa ? ValorJson(*causa) : ValorJson()},
                    {"Actuacion", actuacion ? ValorJson(*actuacion) : ValorJson()},
                    {"Declara", declara},
                    {"DeclaraRotulo", rotulo ? ValorJson(*rotulo) : ValorJson()},
                    {"NormaEntera", normaEntera},
                    {"Es", normaEntera ? "Sobre la norma entera." : "Sobre un artículo."}}
            .serializar()));
}

// The contrast ratio of two colours, as the accessibility guidelines measure it.
double contrasteEntre(const QColor &a, const QColor &b)
{
    // Each channel is linearised (values up to 0.03928 scaled down by 12.92, the rest raised to
    // the power 2.4) and weighted, green the most; the lighter luminance goes on top, so the ratio
    // runs from 1 for equal colours to 21 for white on black: (1 + 0.05) / (0 + 0.05).
    const auto luminancia = [](const QColor &c) {
        const auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class PruebaNormaPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<MundoDeNormativa> mundo_;
    NormaPage *pagina_ = nullptr;

    ServicioDePrueba &servicio() { return mundo_->servicio(); }

    // The page starts with "Nombre dado", so tests can tell the loaded name from the given one.
    void abrir(const QString &slug = kCivil, QSize tamano = {1280, 900})
    {
        pagina_ = new NormaPage(slug, QStringLiteral("Nombre dado"), NormativaApi());
        mundo_->mostrar(pagina_, tamano);
    }
    void esperarArticulado()
    {
        // Waits up to ten seconds for either the index or the visible failure notice, so failing
        // loads end the wait as well.
        QTRY_VERIFY_WITH_TIMEOUT(pagina_->articulado() || pagina_->falloDeLaNorma()->isVisibleTo(pagina_), 10000);
    }
    void buscar(const QString &texto)
    {
        // Sets the box text and then taps its button, as a user search does.
        pagina_->cajaDeBusqueda()->campo()->setText(texto);
        pagina_->cajaDeBusqueda()->boton()->tocar();
    }

private slots:
    void init() { mundo_ = std::make_unique<MundoDeNormativa>(); }
    void cleanup()
    {
        mundo_.reset();
        // Lifts any forced theme once the world is gone.
        Tema::actual().forzar(std::nullopt);
    }

    // The norm first, then its first page of 100 articles, built as 100 rows.
    void cargaLaNormaYSuArticulado()
    {
        abrir();
        // Before the load the title is the given name.
        QCOMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), QStringLiteral("Nombre dado"));
        esperarArticulado();
        const QList<Peticion> &r = servicio().registro();
        // The norm is requested before its index, and the index asks for the first 100 articles.
        QCOMPARE(r.at(r.size() - 2).ruta, rutaDe(kCivil));
        QCOMPARE(r.last().ruta, rutaDe(kCivil, QStringLiteral("/articulado")));
        QCOMPARE(r.last().consultaCruda, QStringLiteral("desde=0&tope=100"));
        // Once loaded the service's name replaces the given one, and the label shows the total
        // with a dot as thousands separator.
        QCOMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), QStringLiteral("Código Civil"));
        QTRY_COMPARE(pagina_->filasDelArticulado()->cuantas(), 100);
        QCOMPARE(pagina_->rotuloDelArticulado(), QStringLiteral("Articulado · 2.424"));

        // Keeping the first row proves the next page is appended to the same rows, not rebuilt.
        QWidget *primera = pagina_->filasDelArticulado()->fila(0);
        pagina_->masArticulos()->pulsable()->tocar();
        QTRY_COMPARE(pagina_->filasDelArticulado()->cuantas(), 200);
        QCOMPARE(pagina_->filasDelArticulado()->fila(0), primera);
        // The second page continues at desde=100 with the same tope.
        QCOMPARE(servicio().registro().last().consultaCruda, QStringLiteral("desde=100&tope=100"));
    }

    void lineasDelEstado_data()
    {
        // Each row gives a norm body, the expected header lines in order, and whether a visible
        // pill and the EstadoEs band appear.
        QTest::addColumn<QByteArray>("norma");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<bool>("pastilla");
        QTest::addColumn<bool>("franja");
        // No state, no reform date and a blank publication give no lines, no pill and no band.
        QTest::newRow("sin estado")
            << normaCon(kCivil, {{"Estado", ValorJson()}, {"UltimaReforma", ValorJson()}, {"Publicado", "  "}})
            << QStringList() << false << false;
        // A repealed norm's state line uses its VigenciaRotulo, not its literal, and the band
        // shows EstadoEs.
        QTest::newRow("derogada")
            << normaCon(kCivil, {{"Estado", ObjetoJson {{"Vigencia", "derogada"}, {"VigenciaRotulo", "Derogada"},
                                                        {"Literal", "Derogada desde 2016"}, {"EstadoEs", "La sustituyó otra."}}},
                                 {"UltimaReforma", ValorJson()}, {"Publicado", "R.O. 46"}})
            << QStringList {"Publicación: R.O. 46", "Estado: Derogada"} << true << true;
        // In force: the reform date is written day/month/year and the state line uses the literal,
        // while EstadoEs stays hidden.
        QTest::newRow("vigente con literal")
            << normaCon(kCivil, {{"Estado", ObjetoJson {{"Vigencia", "vigente"}, {"VigenciaRotulo", "Vigente"},
                                                        {"Literal", "Vigente, con reformas"}, {"EstadoEs", "No se muestra."}}},
                                 {"UltimaReforma", "2019-05-08T00:00:00"}, {"Publicado", ValorJson()}})
            << QStringList {"Última reforma: 08/05/2019", "Estado: Vigente, con reformas"} << true << false;
        // A literal with no vigencia gives the line but no pill.
        QTest::newRow("solo literal")
            << normaCon(kCivil, {{"Estado", ObjetoJson {{"Literal", "En revisión"}}}, {"UltimaReforma", ValorJson()},
                                 {"Publicado", ValorJson()}})
            << QStringList {"Estado: En revisión"} << false << false;
    }
    void lineasDelEstado()
    {
        QFETCH(QByteArray, norma);
        QFETCH(QStringList, lineas);
        QFETCH(bool, pastilla);
        QFETCH(bool, franja);
        servicio().programar(rutaDe(kCivil), Percance::conCuerpo(norma));
        abrir();
        esperarArticulado();
        QCOMPARE(pagina_->lineasDeCabecera(), lineas);
        bool conPastilla = false;
        // A pill counts only when visible within the page and of nonzero width.
        for (PastillaDeVigencia *p : pagina_->findChildren<PastillaDeVigencia *>())
            conPastilla |= p->isVisibleTo(pagina_) && p->width() > 0;
        QCOMPARE(conPastilla, pastilla);
        QCOMPARE(buscar::textos(pagina_).contains(QStringLiteral("La sustituyó otra.")), franja);
    }

    // The header's values stay legible when the theme changes under the page: each is
    // drawn in the new theme's strong text colour, not the old one's.
    void cabeceraLegibleAlCambiarDeTema()
    {
        // Light while the page is built, dark once it shows, so the header must recolour live.
        Tema::actual().forzar(false);
        abrir();
        esperarArticulado();
        Tema::actual().forzar(true);
        QCoreApplication::processEvents();
        const QStringList lineas = pagina_->lineasDeCabecera();
        QVERIFY(!lineas.isEmpty());
        for (const QString &linea : lineas) {
            TextoAcotado *t = buscar::cualquiera<TextoAcotado>(pagina_, buscar::conTexto(linea));
            QVERIFY2(t, qPrintable(linea));
            // Only the value after ": " is measured; "Estado: Vigente" gives desde 6 + 2 = 8.
            const int desde = int(linea.indexOf(QStringLiteral(": "))) + 2;
            const QImage imagen = t->grab().toImage();
            QMap<QRgb, int> veces;
            for (int y = 0; y < imagen.height(); ++y)
                for (int x = 0; x < imagen.width(); ++x)
                    ++veces[imagen.pixel(x, y)];
            // The most frequent pixel colour of the label's grab is taken as its background.
            const QColor fondo = QColor::fromRgb(std::max_element(veces.keyValueBegin(), veces.keyValueEnd(), [](auto a, auto b) {
                                                     return a.second < b.second;
                                                 })->first);
            // 1 is the lowest ratio possible, so any drawn text pixel can only raise it.
            double contraste = 1;
            const qreal escala = imagen.devicePixelRatio();
            for (const QRectF &r : t->rectangulos(desde, int(linea.size()) - desde)) {
                // Text rectangles are in widget units; scaling by the image's device pixel ratio
                // and clipping to the image gives the pixels to read.
                const QRect enLaImagen = QRectF(r.topLeft() * escala, r.size() * escala).toAlignedRect() & imagen.rect();
                // The best pixel counts, since antialiased edges mix text with background.
                for (int y = enLaImagen.top(); y <= enLaImagen.bottom(); ++y)
                    for (int x = enLaImagen.left(); x <= enLaImagen.right(); ++x)
                        contraste = std::max(contraste, contrasteEntre(QColor::fromRgb(imagen.pixel(x, y)), fondo));
            }
            // 4.5 is the minimum the accessibility guidelines ask of normal-size text.
            QVERIFY2(contraste >= 4.5, qPrintable(QStringLiteral("%1: contraste %2").arg(linea).arg(contraste)));
        }
    }

    // A blank search sends nothing; "Cargar más" continues the text searched, not
    // the box's; clearing the box drops the hits and a reply still on its way.
    void buscarDentro()
    {
        abrir();
        esperarArticulado();
        const QString ruta = rutaDe(kCivil, QStringLiteral("/buscar"));
        buscar(QStringLiteral("   "));
        QTest::qWait(50);
        // A search of blanks alone sends nothing.
        QCOMPARE(mundo_->a(ruta).size(), 0);

        buscar(QStringLiteral("contrato"));
        QTRY_VERIFY(pagina_->hallados());
        // The label switches to the hit count, and the index rows hide while hits show.
        QCOMPARE(pagina_->rotuloDelArticulado(), QStringLiteral("En esta norma · 760"));
        QCOMPARE(pagina_->filasHalladas()->cuantas(), 100);
        QVERIFY(!pagina_->filasDelArticulado()->isVisibleTo(pagina_));

        // The box is changed but not searched: "Cargar más" must still ask for contrato, from row
        // 100.
        pagina_->cajaDeBusqueda()->campo()->setText(QStringLiteral("arrendamiento"));
        pagina_->masHallados()->pulsable()->tocar();
        QTRY_COMPARE(pagina_->filasHalladas()->cuantas(), 200);
        QCOMPARE(mundo_->a(ruta).last().parametro(QStringLiteral("texto")), QStringLiteral("contrato"));
        QCOMPARE(mundo_->a(ruta).last().parametro(QStringLiteral("desde")), QStringLiteral("100"));

        // Searches now reply after 200 ms, so the clearing below happens while a reply is on its
        // way.
        servicio().programar(ruta, Percance::retraso(200));
        buscar(QStringLiteral("compraventa"));
        QVERIFY(pagina_->buscando());
        QVERIFY(pagina_->cajaDeBusqueda()->ocupado());
        // Clearing the box ends the search at once.
        pagina_->cajaDeBusqueda()->campo()->clear();
        QVERIFY(!pagina_->buscando());
        QVERIFY(!pagina_->hallados());
        // Waiting past the 200 ms lets the late reply arrive; it must not bring the hits back.
        QTest::qWait(300);
        QVERIFY(!pagina_->hallados());
        // The index comes back with the 100 rows it had.
        QVERIFY(pagina_->filasDelArticulado()->isVisibleTo(pagina_));
        QCOMPARE(pagina_->filasDelArticulado()->cuantas(), 100);
    }

    // A search inside the scanned treaty says so above its hits.
    void buscarEnUnaNormaDeEscaneo()
    {
        abrir(QStringLiteral("convencion-americana-sobre-derechos-humanos"));
        esperarArticulado();
        buscar(QStringLiteral("derecho"));
        QTRY_VERIFY(pagina_->hallados());
        // The hits carry their own scan notice, and the page shows its text.
        QVERIFY(pagina_->hallados()->escaneoEs());
        QVERIFY(buscar::textos(pagina_).contains(*pagina_->hallados()->escaneoEs()));
    }

    // Two quick taps open one viewer; while it is open every PDF button reads
    // "Abriendo…"; closing it gives them back.
    void unSoloVisor()
    {
        abrir(QStringLiteral("convencion-americana-sobre-derechos-humanos"));
        esperarArticulado();
        const QList<BotonDeTarjeta *> botones = pagina_->botonesDePdf();
        QCOMPARE(botones.size(), 2); // the scan notice's and the data card's
        botones.last()->pulsable()->tocar();
        // A second tap before the viewer opens must not push another one.
        botones.last()->pulsable()->tocar();
        QTRY_VERIFY(mundo_->navegador->cima()->findChild<VisorDePdf *>() != nullptr);
        // A short wait gives a second push time to happen; the navigator still holds two pages.
        QTest::qWait(50);
        QCOMPARE(mundo_->navegador->count(), 2);
        for (BotonDeTarjeta *b : botones)
            QCOMPARE(b->pulsable()->textosDentro(), QStringLiteral("Abriendo…"));
        // Popping the viewer ends the opening state and restores the captions.
        mundo_->navegador->pop();
        QTRY_VERIFY(!pagina_->abriendoPdf());
        QCOMPARE(botones.last()->pulsable()->textosDentro(), QStringLiteral("Ver el PDF oficial"));
    }

    void pdfFallido()
    {
        abrir();
        esperarArticulado();
        // Programmed only after the first load, so that load keeps its document; the failure has
        // to come from what the tap sets off.
        servicio().programar(rutaDe(kCivil), Percance::conCuerpo(normaCon(kCivil, {{"DocumentoUrl", ValorJson()}})));
        pagina_->botonesDePdf().last()->pulsable()->tocar();
        QTRY_VERIFY(pagina_->pdfFallido());
        QVERIFY(buscar::textos(pagina_).contains(QStringLiteral("No se pudo abrir el PDF. Vuelva a intentarlo.")));
        // On failure nothing is pushed and the page shows a retry message.
        QCOMPARE(mundo_->navegador->count(), 1);
    }

    // A loaded norm without a name keeps the name it was opened with, as title and
    // header.
    void sinNombreGuardaElDado()
    {
        servicio().programar(rutaDe(kCivil), Percance::conCuerpo(normaCon(kCivil, {{"Nombre", "  "}})));
        abrir();
        esperarArticulado();
        QCOMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), QStringLiteral("Nombre dado"));
        // The given name shows as the title and at least once more within the page.
        QVERIFY(buscar::textos(pagina_).count(QStringLiteral("Nombre dado")) >= 2);
    }

    // A document address that is there but names nothing offers no button that
    // could only fail: not the data card's, the scan notice's or the empty index's.
    void sinDocumentoQueTraer_data()
    {
        QTest::addColumn<QString>("documento");
        // Addresses with nothing to fetch: empty, only blanks, and slashes among blanks.
        QTest::newRow("vacío") << QString();
        QTest::newRow("blancos") << QStringLiteral("   ");
        QTest::newRow("solo barras") << QStringLiteral(" // ");
    }
    void sinDocumentoQueTraer()
    {
        QFETCH(QString, documento);
        const QString escaneada = QStringLiteral("convencion-americana-sobre-derechos-humanos");
        // The norm and its empty index carry the same unusable address.
        servicio().programar(rutaDe(escaneada), Percance::conCuerpo(normaCon(escaneada, {{"DocumentoUrl", documento}})));
        servicio().programar(rutaDe(escaneada, QStringLiteral("/articulado")),
                             Percance::conCuerpo(cuerpoDe(ObjetoJson {{"Total", 0},
                                                                      {"Articulos", QList<ValorJson>()},
                                                                      {"VacioEs", "Sin articulado."},
                                                                      {"DocumentoUrl", documento}})));
        abrir(escaneada);
        esperarArticulado();
        // The empty index's text proves its reply arrived before the buttons are checked.
        QTRY_VERIFY(buscar::textos(pagina_).contains(QStringLiteral("Sin articulado.")));
        QVERIFY(pagina_->botonesDePdf().isEmpty());
        for (const char *texto : {"Ver el PDF oficial", "Abrir el PDF original", "Abrir el documento original"})
            QVERIFY2(!buscar::boton(pagina_, QString::fromUtf8(texto)), texto);
    }

    // An index that says it is empty shows that, not its rows, and offers the
    // original document; the PDF buttons then number three.
    void articuladoVacio()
    {
        const QString vacio = QStringLiteral("Esta norma aún no tiene articulado en el servicio.");
        // An index with one article and a VacioEs text at once.
        servicio().programar(rutaDe(kCivil, QStringLiteral("/articulado")),
                             Percance::conCuerpo(cuerpoDe(ObjetoJson {
                                 {"Total", 1},
                                 {"Articulos", QList<ValorJson> {ObjetoJson {{"Id", 1}, {"Numero", "1"}}}},
                                 {"VacioEs", vacio},
                                 {"DocumentoUrl", "documentos/normas/codigo-civil.pdf"}})));
        abrir();
        esperarArticulado();
        QTRY_VERIFY(buscar::textos(pagina_).contains(vacio));
        // VacioEs wins over the article sent: no rows are built.
        QCOMPARE(pagina_->filasDelArticulado()->cuantas(), 0);
        // With a real path in the index's DocumentoUrl, the original document is offered.
        QVERIFY(buscar::boton(pagina_, QStringLiteral("Abrir el documento original")));
        QCOMPARE(pagina_->botonesDePdf().size(), 2);
    }

    void normaQueNoConsta()
    {
        // No norm, one message.
        servicio().programar(rutaDe(kCivil), Percance::conCuerpo(cuerpoDe(ValorJson(), {QStringLiteral("No existe.")})));
        abrir();
        QTRY_VERIFY(pagina_->falloDeLaNorma()->isVisibleTo(pagina_));
        // The message is shown as given, the waiting indicator is gone and the index is never
        // requested.
        QCOMPARE(pagina_->falloDeLaNorma()->texto(), QStringLiteral("No existe."));
        QVERIFY(!pagina_->espera());
        QCOMPARE(mundo_->a(rutaDe(kCivil, QStringLiteral("/articulado"))).size(), 0);
    }

    // The label beside the text with room for it and 160 more, else above it.
    void filaDeArticulo_data()
    {
        // Columns: the row's width, and whether the label sits beside the text.
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("alLado");
        QTest::newRow("ancha") << 600 << true;
        QTest::newRow("estrecha") << 180 << false;
    }
    void filaDeArticulo()
    {
        QFETCH(int, ancho);
        QFETCH(bool, alLado);
        const ArticuloDelIndice a = ArticuloDelIndice::fromJson(
            Json::decode(R"({"Id":7,"Numero":"1453","Epigrafe":"De las obligaciones en general"})"));
        auto *fila = new FilaDeArticulo(a, kCivil);
        // The row is laid out in a window of the given width, 200 high.
        VentanaDePrueba ventana(fila, {ancho, 200});
        QCOMPARE(fila->alLado(), alLado);
        // Maps a child's rectangle into the row's coordinates so label and text compare in one
        // frame.
        auto enLaFila = [fila](QWidget *w) { return QRect(w->mapTo(fila, QPoint()), w->size()); };
        const QRect rotulo = enLaFila(fila->rotulo());
        const QRect texto = enLaFila(fila->findChildren<TextoAcotado *>().at(1));
        // Beside, the text starts right of the label; otherwise it starts below it; each row
        // expects exactly one of the two.
        QCOMPARE(texto.left() > rotulo.right(), alLado);
        QCOMPARE(texto.top() > rotulo.bottom(), !alLado);
    }

    // Whole-norm findings first; past three, "Ver más (n)"; three, no link.
    void hallazgosDeLaCorte()
    {
        // The whole-norm finding comes last of the four.
        QList<Pronunciamiento> cuatro {hallazgo(false, "1", 1), hallazgo(false, "2", 2), hallazgo(false, "3", 3),
                                       hallazgo(true, "4", 4)};
        LoQueDeclaroLaCorte corte(cuatro, QStringLiteral("Código Civil"));
        // The card moves it to the front.
        QVERIFY(corte.pronunciamientos().first().normaEntera());
        QCOMPARE(corte.mostrados(), 3);
        QVERIFY(corte.enlace());
        // Three shown; the link counts the remaining 4 − 3 = 1.
        QCOMPARE(corte.enlace()->pulsable()->textosDentro(), QStringLiteral("Ver más (1)"));
        corte.enlace()->pulsable()->tocar();
        // Opened, all four show and the link offers to close.
        QCOMPARE(corte.mostrados(), 4);
        QCOMPARE(corte.enlace()->pulsable()->textosDentro(), QStringLiteral("Ver menos"));

        LoQueDeclaroLaCorte tres(cuatro.mid(0, 3), QStringLiteral("Código Civil"));
        QCOMPARE(tres.mostrados(), 3);
        // Exactly three need no link.
        QVERIFY(!tres.enlace());

        LoQueDeclaroLaCorte ninguno({}, QStringLiteral("Código Civil"));
        // With no findings the card hides itself.
        QVERIFY(ninguno.isHidden());
    }

    // A norm may have thousands of findings: the closed card builds only the three it
    // shows; opened in a short view, the rest come as they near it, and Tab walks every
    // finding's link in order and then reaches "Ver menos".
    void hallazgosPorTandas()
    {
        // Thirty findings, each with an actuación, so each gets its own "Ver la sentencia" link.
        QList<Pronunciamiento> muchos;
        for (int i = 0; i < 30; ++i)
            muchos.append(hallazgo(false, QString::number(i), i + 1));
        auto *corte = new LoQueDeclaroLaCorte(muchos, QStringLiteral("Código Civil"));
        auto *vista = new QScrollArea;
        vista->setWidgetResizable(true);
        vista->setWidget(corte);
        // A 400×500 scroll area is too short for all thirty.
        VentanaDePrueba ventana(vista, {400, 500}, true);
        // Closed, only the three shown findings have pills built.
        QCOMPARE(corte->findChildren<PastillaDeVigencia *>().size(), 3);
        corte->enlace()->pulsable()->tocar();
        // Waiting for the fourth link waits for the next batch built after opening.
        QTRY_VERIFY(corte->verLaSentencia(3));
        // Still fewer than thirty built: the rest come only as they near the view.
        QVERIFY(corte->findChildren<PastillaDeVigencia *>().size() < 30);
        corte->verLaSentencia(0)->setFocus(Qt::TabFocusReason);
        // From the first link, Tab must reach each next link in order, including those not built
        // when the walk began.
        for (int i = 1; i < 30; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), corte->verLaSentencia(i));
        }
        // After the thirtieth link Tab reaches the "Ver menos" link.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), corte->enlace()->pulsable());
    }

    void pastillasYEnlaces_data()
    {
        // Each row gives the declaration, whether it has a label, whether the pill is red, whether
        // cause and actuación exist, the document, and what the link opens.
        QTest::addColumn<QString>("declara");
        QTest::addColumn<bool>("conRotulo");
        QTest::addColumn<bool>("roja");
        QTest::addColumn<bool>("causa");
        QTest::addColumn<bool>("actuacion");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("abre"); // "ficha", "pdf" or nothing
        // An unconstitutionality with a label gets the red pill, and with an actuación its link
        // opens a record.
        QTest::newRow("inconstitucional, a la causa") << "inconstitucionalidad" << true << true << true << true << "" << "ficha";
        // Without an actuación, a web address of the service opens the PDF.
        QTest::newRow("otra, sin actuación, al pdf") << "condicionada" << true << false << true << false
                                                     << "documentos/resoluciones/1.pdf" << "pdf";
        // Without an actuación, a blank document, an ftp address or a bare path with no server all
        // give no link.
        QTest::newRow("sin actuación ni documento") << "constitucionalidad" << true << false << true << false << "  " << "";
        QTest::newRow("sin actuación, documento que no es web") << "condicionada" << true << false << true << false
                                                               << "ftp://registro/1.pdf" << "";
        QTest::newRow("sin actuación, documento sin servidor") << "condicionada" << true << false << true << false
                                                              << "documentos/resoluciones/1.pdf" << "";
        // No label gives no pill, and with no actuación or document there is nothing to open.
        QTest::newRow("sin rótulo, sin pastilla") << "inconstitucionalidad" << false << false << false << false << "" << "";
    }
    void pastillasYEnlaces()
    {
        QFETCH(QString, declara);
        QFETCH(bool, conRotulo);
        QFETCH(bool, roja);
        QFETCH(bool, causa);
        QFETCH(bool, actuacion);
        QFETCH(QString, documento);
        QFETCH(QString, abre);
        // A path the row marks as the stand-in's own is made an address of it.
        const QString direccion = abre == u"pdf" ? servicio().direccion() + u'/' + documento : documento;
        // One finding; cause and actuación exist only when the row asks for them.
        auto *corte = new LoQueDeclaroLaCorte({hallazgo(false, causa ? std::optional(QStringLiteral("17981-2019-00073"))
                                                                     : std::nullopt,
                                                        actuacion ? std::optional<qint64>(5) : std::nullopt, direccion,
                                                        declara, conRotulo ? std::optional(QStringLiteral("Declarado")) : std::nullopt)},
                                              QStringLiteral("Código Civil"));
        mundo_->mostrar(corte);
        const auto pastillas = corte->findChildren<PastillaDeVigencia *>();
        // One pill exactly when the row has a label.
        QCOMPARE(pastillas.size(), conRotulo ? 1 : 0);
        if (conRotulo)
            QCOMPARE(pastillas.first()->findChild<Svg *>() != nullptr, roja); // red: a cross; green: a dot
        Pulsable *ver = corte->verLaSentencia(0);
        // A link exists exactly when the row names something to open; rows with none end here.
        QCOMPARE(ver != nullptr, !abre.isEmpty());
        if (!ver)
            return;
        QCOMPARE(ver->etiqueta(), QStringLiteral("Ver la sentencia"));
        ver->tocar();
        // Tapping pushes one page on the navigator.
        QTRY_COMPARE(mundo_->navegador->count(), 2);
        if (abre == u"pdf") {
            QVERIFY(mundo_->navegador->cima()->findChild<VisorDePdf *>());
            // The PDF is fetched once, from the document's path, without an AuthToken header.
            QTRY_COMPARE(mundo_->a(QStringLiteral("/") + documento).size(), 1);
            QVERIFY(!mundo_->a(QStringLiteral("/") + documento).first().cabecera("AuthToken"));
        } else {
            // A record opens as a page with no PDF viewer.
            QVERIFY(!mundo_->navegador->cima()->findChild<VisorDePdf *>());
        }
    }
};

QTEST_MAIN(PruebaNormaPage)
#include "prueba_norma_page.moc"
