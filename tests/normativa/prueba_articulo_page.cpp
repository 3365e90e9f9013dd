// The article screen against the stand-in: opening by id and by norm and number as
// of a date, the as-of box by the state of the lookup, today's wording with the
// reforming norm asked once, siblings and neighbours that replace the page, the
// wordings card and the tax answers card; and the texts it shares with the wording screen.
#include "app_quira/pantallas/normativa/articulo_page.h"
#include "app_quira/pantallas/normativa/barra_izquierda.h"
#include "app_quira/piezas/punteado.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/caja.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/hundida.h"
#include "app_quira/piezas/navegacion.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/textos_de_detalle.h"
#include "app_services/runtime/errores.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/normativa/mundo_de_normativa.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using normativa_de_prueba::NormativaDePrueba;

// Drives ArticuloPage inside a MundoDeNormativa, whose service answers from the NormativaDePrueba
// data, and checks both what the page requests and what it draws. Each slot gets a fresh world
// from init and loses it in cleanup. Tests may program a reply for a path before opening, such as
// an edited JSON body, an HTTP status or a delay. abrir then builds and shows the page, and
// esperarArticulo and esperarTodo poll until the replies have landed. Requests are read back per
// path through mundo_->a, by count, raw query and body; the metatype line lets Percance serve as a
// QTest data column.
Q_DECLARE_METATYPE(Percance)

namespace {

// Slug used for the cases where wordings are found, the reforming norm, the siblings and the tax
// answers.
const QString kLorti = QStringLiteral("ley-organica-de-regimen-tributario-interno");
// Slug used for the derogated article 113 and for the as-of rows that expect no found wording.
const QString kCpc = QStringLiteral("codigo-de-procedimiento-civil");

// Dereferences both norma() and first() unchecked, so the slug must exist and the number must
// match at least one article; for a shared number such as "(...)" the first match is returned.
const normativa_de_prueba::Articulo &articuloDe(const QString &slug, const QString &numero)
{
    const NormativaDePrueba &d = NormativaDePrueba::unica();
    return *d.articulos(*d.norma(slug), numero).first();
}

// Path of the by-norm-and-number request, e.g. kLorti and "37" give
// /api/normativa/norma/ley-organica-de-regimen-tributario-interno/articulo/37; the wordings path
// appends "/versiones".
QString rutaDelArticulo(const QString &slug, const QString &numero)
{
    return QStringLiteral("/api/normativa/norma/%1/articulo/%2").arg(slug, numero);
}

// The colour of the top edge of `w` midway, as drawn.
QColor bordeDe(QWidget *w)
{
    // grab() renders the widget as it is drawn, and row 0 of that image is the top edge where the
    // coloured border lies.
    const QImage imagen = w->grab().toImage();
    return imagen.pixelColor(imagen.width() / 2, 0);
}

bool parecidos(const QColor &a, const QColor &b)
{
    // Allows a difference below 40 in each RGB channel and ignores alpha, so a border that
    // rendering shades slightly still matches its palette colour.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

bool contiene(const QStringList &textos, const QString &t)
{
    // Matches substrings, so a shown text with extra words or an arrow around the sought phrase
    // still counts.
    return std::any_of(textos.cbegin(), textos.cend(), [&](const QString &x) { return x.contains(t); });
}

} // namespace

// Each private slot is a QTest case; mundo_ is rebuilt around every case and pagina_ points at the
// page the case opened last.
class PruebaArticuloPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<MundoDeNormativa> mundo_;
    // Not cleared in cleanup, so every case assigns it before reading it.
    ArticuloPage *pagina_ = nullptr;

    // Replies programmed here take effect only for requests made afterwards, which is why tests
    // program before abrir.
    ServicioDePrueba &servicio() { return mundo_->servicio(); }

    // The as-of date al is handed on unparsed; the default 1280×900 gives the wide layout, and
    // elTabSigueLaLectura passes 390 wide for the narrow one.
    ArticuloPage *abrir(std::optional<qint64> id, std::optional<QString> norma, std::optional<QString> numero,
                        std::optional<QString> al = std::nullopt, QSize tamano = {1280, 900})
    {
        pagina_ = new ArticuloPage(id, std::move(norma), std::move(numero), std::move(al), NormativaApi());
        mundo_->mostrar(pagina_, tamano);
        return pagina_;
    }
    void esperarArticulo()
    {
        // The page counts as answered once either the article or the failure text has a value.
        QVERIFY(buscar::esperarQue([&] { return pagina_->articulo() || pagina_->fallo(); }));
    }
    // Once both later requests are answered.
    void esperarTodo()
    {
        esperarArticulo();
        // Both later results are optionals that gain a value even when empty, so a failed
        // tax-answers search still ends this wait.
        QVERIFY(buscar::esperarQue([&] { return pagina_->lineaDeTiempo() && pagina_->consultas(); }));
    }

private slots:
    // A new world per case keeps programmed replies and request logs from leaking into the next
    // case.
    void init() { mundo_ = std::make_unique<MundoDeNormativa>(); }
    void cleanup() { mundo_.reset(); }

    void textosCompartidos()
    {
        using articulo_page::comienzoDe;
        using articulo_page::intervaloDe;
        const QDateTime marzo(QDate(2019, 3, 5), QTime(0, 0));
        const QDateTime enero(QDate(2021, 1, 12), QTime(0, 0));
        // Dates print as dd/MM/yyyy with an arrow between start and end; a missing end leaves the
        // arrow trailing, and a missing start prints as a dash.
        QCOMPARE(intervaloDe(marzo, enero), QStringLiteral("05/03/2019 → 12/01/2021"));
        QCOMPARE(intervaloDe(marzo, std::nullopt), QStringLiteral("05/03/2019 →"));
        QCOMPARE(intervaloDe(std::nullopt, std::nullopt), QStringLiteral("— →"));
        QCOMPARE(articulo_page::primeraFechaDe(std::nullopt), QStringLiteral("—"));

        // comienzoDe trims first, so null, blank-only and short inputs give nullopt, nullopt and
        // the trimmed text.
        QCOMPARE(comienzoDe(std::nullopt), std::nullopt);
        QCOMPARE(comienzoDe(QStringLiteral("   ")), std::nullopt);
        QCOMPARE(comienzoDe(QStringLiteral("  corto  ")), QStringLiteral("corto"));
        // 200 characters whose last blank within the first 90 is at 84.
        const QString largo = QString(84, u'a') + u' ' + QString(115, u'b');
        // The last blank within the first 90 characters sits at index 84, so the cut keeps the 84
        // 'a' characters, drops the blank and adds an ellipsis.
        QCOMPARE(comienzoDe(largo), QString(84, u'a') + QStringLiteral("…"));
        const QString sinBlancos(120, u'c');
        // With no blank to cut at, the text is cut hard at 90 characters.
        QCOMPARE(comienzoDe(sinBlancos), QString(90, u'c') + QStringLiteral("…"));
        // Exactly 90 characters is left whole, so the limit is inclusive.
        QCOMPARE(comienzoDe(QString(90, u'd')), QString(90, u'd'));
    }

    // By id: the one request, the title, and the later two with the article's norm and number.
    void porId()
    {
        const auto &a = articuloDe(kLorti, QStringLiteral("37"));
        abrir(a.id, kLorti, QStringLiteral("37"));
        // Before any reply the title is the bare number requested; once the article arrives it
        // reads "Art. 37".
        QCOMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), QStringLiteral("37"));
        esperarTodo();
        // Opening by id makes exactly one article request, to the by-id path.
        QCOMPARE(mundo_->a(QStringLiteral("/api/normativa/articulo/%1").arg(a.id)).size(), 1);
        QCOMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), QStringLiteral("Art. 37"));
        // The wordings request uses the norm and number from the received article, not the id.
        QCOMPARE(mundo_->a(rutaDelArticulo(kLorti, QStringLiteral("37")) + QStringLiteral("/versiones")).size(), 1);
        // Without an as-of date there is no as-of box, and today's wording shows.
        QVERIFY(!pagina_->cajaALaFecha());
        QVERIFY(pagina_->cajaDeHoy());
    }

    // By norm and number as of a date: the date goes on unread, to the article and its wordings.
    void porNormaYNumeroALaFecha()
    {
        abrir(std::nullopt, kLorti, QStringLiteral("5"), QStringLiteral("2019-01-01"));
        esperarTodo();
        const QList<Peticion> articulo = mundo_->a(rutaDelArticulo(kLorti, QStringLiteral("5")));
        QCOMPARE(articulo.size(), 1);
        // consultaCruda is the raw query string, so the date must arrive exactly as it was given.
        QCOMPARE(articulo.first().consultaCruda, QStringLiteral("al=2019-01-01"));
        const QList<Peticion> versiones = mundo_->a(rutaDelArticulo(kLorti, QStringLiteral("5")) + QStringLiteral("/versiones"));
        QCOMPARE(versiones.size(), 1);
        QCOMPARE(versiones.first().consultaCruda, QStringLiteral("al=2019-01-01"));
        const QList<Peticion> consultas = mundo_->a(QStringLiteral("/api/normativa/consultas"));
        QCOMPARE(consultas.size(), 1);
        // The tax-answers search sends an empty text, null year and entity, offset 0 and a limit
        // of 5, with the article's norm and number; the body is compared byte for byte, so the key
        // order matters.
        QCOMPARE(consultas.first().cuerpo, QByteArray(R"({"Texto":"","Anio":null,"Norma":"ley-organica-de-regimen-tributario-interno",)"
                                                      R"("Articulo":"5","Entidad":null,"Desde":0,"Tope":5})"));
    }

    void aLaFecha_data()
    {
        QTest::addColumn<QString>("norma");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("al");
        QTest::addColumn<bool>("hallada");
        // A found wording: magenta box, its text, the link to today's wording, no today's box.
        QTest::newRow("encontrada") << kLorti << QStringLiteral("37") << QStringLiteral("2012-06-01") << true;
        // The four rows after the first all expect the gold box and today's text, including
        // "ayer", a date that cannot be read.
        QTest::newRow("anterior") << kLorti << QStringLiteral("37") << QStringLiteral("1990-01-01") << false;
        QTest::newRow("derogada") << kCpc << QStringLiteral("113") << QStringLiteral("2017-01-01") << false;
        QTest::newRow("sin-texto") << kCpc << QStringLiteral("113") << QStringLiteral("1990-01-01") << false;
        QTest::newRow("fecha-invalida") << kCpc << QStringLiteral("113") << QStringLiteral("ayer") << false;
    }
    void aLaFecha()
    {
        QFETCH(QString, norma);
        QFETCH(QString, numero);
        QFETCH(QString, al);
        QFETCH(bool, hallada);
        abrir(std::nullopt, norma, numero, al);
        esperarArticulo();
        // Every row, even one with an unreadable date, yields an article in the as-of state.
        QVERIFY(pagina_->articulo()->aLaFecha());
        QVERIFY(pagina_->cajaALaFecha());
        QVERIFY(!pagina_->cajaDeHoy());
        // The border is magenta only when a wording was found for the date, otherwise gold.
        QVERIFY(parecidos(bordeDe(pagina_->cajaALaFecha()), hallada ? magentaDeMarca : Colores::de().oro));
        const QStringList enLaCaja = buscar::textos(pagina_->cajaALaFecha());
        QCOMPARE(contiene(enLaCaja, QStringLiteral("Ver la redacción vigente hoy")), hallada);
        QCOMPARE(contiene(enLaCaja, QStringLiteral("R.O. ")), hallada);
        const auto &a = articuloDe(norma, numero);
        // The conditional evaluates only one side, so fechaPedida is dereferenced only in the
        // found row and never for "ayer"; other rows expect today's text.
        const QString leido = hallada ? a.vigenteEl(*json_de_normativa::fechaPedida(al))->texto : a.deHoy().texto;
        // The text card's running text starts as the wording shown does.
        const QStringList enElTexto = buscar::textos(pagina_->tarjetaDelTexto());
        // Only the first paragraph, up to the first blank line, is sought as a substring; on
        // failure every shown text is printed joined by '|'.
        QVERIFY2(contiene(enElTexto, leido.section(QStringLiteral("\n\n"), 0, 0)), qPrintable(enElTexto.join(u'|')));
    }

    // "Ver la redacción vigente hoy →" pushes the article without a date under this page's label.
    void laRedaccionDeHoyDesdeUnaFecha()
    {
        // The bare widget plays the screen the article was opened from, giving the navigator an
        // entry beneath it.
        auto *base = new QWidget;
        mundo_->mostrar(base);
        pagina_ = new ArticuloPage(std::nullopt, kLorti, QStringLiteral("37"), QStringLiteral("2012-06-01"), NormativaApi());
        // piezas::abrir pushes the page with "Asistente IA" as its label; Errores::avisar reports
        // a failed push.
        Errores::avisar(piezas::abrir(base, pagina_, QStringLiteral("Asistente IA")));
        esperarArticulo();
        Pulsable *hoy = buscar::boton(pagina_, QStringLiteral("Ver la redacción vigente hoy →"));
        QVERIFY(hoy);
        hoy->tocar();
        // Three entries, the base, the dated page and the undated one, show that this link pushes
        // rather than replaces.
        QTRY_COMPARE(mundo_->navegador->count(), 3);
        auto *nueva = mundo_->navegador->cima()->findChild<ArticuloPage *>();
        QVERIFY(nueva);
        QCOMPARE(nueva->pantalla()->cabecera()->etiqueta(), QStringLiteral("Asistente IA"));
        QVERIFY(buscar::esperarQue([&] { return nueva->articulo().has_value(); }));
        QVERIFY(nueva->cajaDeHoy());
        // An empty raw query on the last article request means the new page asked without al.
        QCOMPARE(mundo_->a(rutaDelArticulo(kLorti, QStringLiteral("37"))).last().consultaCruda, QString());
    }

    // Today's box is green when it may be cited, gold otherwise; its reforming norm is
    // asked once, whatever arrives after.
    void laDeHoy_data()
    {
        QTest::addColumn<QString>("norma");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("citable");
        QTest::addColumn<QString>("reforma");
        // Only the citable row names a reforming norm; the derogated row has none, so no norm
        // request is expected.
        QTest::newRow("citable") << kLorti << QStringLiteral("37") << true << QStringLiteral("ley-organica-para-el-fomento-productivo");
        QTest::newRow("derogada") << kCpc << QStringLiteral("113") << false << QString();
    }
    void laDeHoy()
    {
        QFETCH(QString, norma);
        QFETCH(QString, numero);
        QFETCH(bool, citable);
        QFETCH(QString, reforma);
        abrir(std::nullopt, norma, numero);
        esperarTodo();
        QVERIFY(pagina_->cajaDeHoy());
        QVERIFY(parecidos(bordeDe(pagina_->cajaDeHoy()), citable ? Colores::de().verde : Colores::de().oro));
        if (reforma.isEmpty()) {
            // With no reforming norm the page must not request the norm path at all.
            QCOMPARE(mundo_->a(QStringLiteral("/api/normativa/norma/") + norma).size(), 0);
            return;
        }
        // The reforming norm's name appears only after its own reply, hence the poll.
        QVERIFY(buscar::esperarQue([&] { return contiene(buscar::textos(pagina_->cajaDeHoy()), QStringLiteral("Reformado por Ley Orgánica para el Fomento")); }));
        // Exactly one norm request, however many later replies repaint the box.
        QCOMPARE(mundo_->a(QStringLiteral("/api/normativa/norma/") + reforma).size(), 1);
    }

    // A today's wording without text leaves the text card with its label alone.
    void laDeHoySinTexto()
    {
        const auto &a = articuloDe(kLorti, QStringLiteral("37"));
        // Builds the normal reply from the data, then sets today's Texto to blanks and
        // ReformadaPor to null, and wraps it in the {"Messages":[],"Data":…} envelope.
        QJsonObject o = QJsonDocument::fromJson(json_de_normativa::articulo(a, std::nullopt).serializar()).object();
        QJsonObject hoy = o.value(u"RedaccionDeHoy").toObject();
        hoy.insert(QStringLiteral("Texto"), QStringLiteral("   "));
        hoy.insert(QStringLiteral("ReformadaPor"), QJsonValue::Null);
        o.insert(QStringLiteral("RedaccionDeHoy"), hoy);
        servicio().programar(rutaDelArticulo(kLorti, QStringLiteral("37")),
                             Percance::conCuerpo(QByteArray(R"({"Messages":[],"Data":)") + QJsonDocument(o).toJson() + "}"));
        abrir(std::nullopt, kLorti, QStringLiteral("37"));
        esperarArticulo();
        // Blank-only text counts as no text: only the card label remains and no loading skeleton
        // is left behind.
        QCOMPARE(buscar::textos(pagina_->tarjetaDelTexto()), QStringList {QStringLiteral("EL TEXTO")});
        QVERIFY(!pagina_->tarjetaDelTexto()->findChild<Esqueleto *>());
    }

    void fallos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("texto");
        // Messages are joined with one space and empty ones are dropped, so the three entries give
        // "No existe. Revise el número.".
        QTest::newRow("sin artículo, con mensajes") << Percance::conCuerpo(cuerpoDe(ValorJson(), {"No existe.", "", "Revise el número."}))
                                                    << QStringLiteral("No existe. Revise el número.");
        // A null Data with no messages falls back to the fixed text about opening the article.
        QTest::newRow("sin artículo ni mensajes") << Percance::conCuerpo(cuerpoDe(ValorJson()))
                                                  << QStringLiteral("No se pudo abrir ese artículo en este momento.");
        // A server error gives a different fixed text, about consulting the norms.
        QTest::newRow("error del servidor") << Percance::conEstado(500) << QStringLiteral("No se pudo consultar la normativa en este momento.");
    }
    void fallos()
    {
        QFETCH(Percance, percance);
        QFETCH(QString, texto);
        servicio().programar(rutaDelArticulo(kLorti, QStringLiteral("37")), percance);
        abrir(std::nullopt, kLorti, QStringLiteral("37"));
        esperarArticulo();
        QCOMPARE(*pagina_->fallo(), texto);
        QVERIFY(buscar::visible<TextoDeFallo>(pagina_, [&](TextoDeFallo *t) { return t->texto() == texto; }));
        // After a failure the waiting indicator is gone.
        QVERIFY(!pagina_->espera());
    }

    // The two unnumbered articles after LORTI's 37 list each other; a row puts the other
    // in this page's place, and back still leads to where the first was opened from.
    // Tab goes through the page as it reads, at both widths: the reforming norm's link
    // at the top, the tax answers and the wordings below the text, and last the side
    // card of neighbours ("Anterior", "Siguiente"), though the link, the answers and
    // the wordings come after the rest, each with its own reply.
    void elTabSigueLaLectura_data()
    {
        QTest::addColumn<int>("ancho");
        QTest::newRow("390") << 390;
        QTest::newRow("1280") << 1280;
    }
    void elTabSigueLaLectura()
    {
        QFETCH(int, ancho);
        abrir(std::nullopt, kLorti, QStringLiteral("37"), std::nullopt, QSize(ancho, 900));
        esperarTodo();
        Pulsable *reforma = nullptr;
        // The reforming link appears only after the norm reply, so it is polled from the today's
        // box.
        QVERIFY(buscar::esperarQue([&] {
            reforma = buscar::visible<Pulsable>(pagina_->cajaDeHoy(), [](Pulsable *p) {
                return p->etiqueta().startsWith(QStringLiteral("Reformado por "));
            });
            return reforma != nullptr;
        }));
        QVERIFY(pagina_->tarjetaDeVersiones() && pagina_->tarjetaDeVecinos());
        const LecturaYTab orden = lecturaYTab(pagina_);
        QVERIFY(orden.leidos.contains(reforma->etiqueta()));
        // lecturaYTab yields the reading order and the Tab order of the page's focusable parts;
        // they must match exactly, and the reforming link must be among them.
        QCOMPARE(orden.recorridos, orden.leidos);
    }

    void hermanosYVecinosSustituyen()
    {
        auto *base = new QWidget;
        mundo_->mostrar(base);
        // "(...)" is the number both unnumbered articles share; opening by norm and number loads
        // the first of them.
        pagina_ = new ArticuloPage(std::nullopt, kLorti, QStringLiteral("(...)"), std::nullopt, NormativaApi());
        Errores::avisar(piezas::abrir(base, pagina_, QStringLiteral("la norma")));
        esperarArticulo();
        QVERIFY(pagina_->tarjetaDeHermanos());
        const QStringList hermanos = buscar::textos(pagina_->tarjetaDeHermanos());
        // The siblings heading gives the anchor article and the count of articles sharing the
        // number.
        QVERIFY(hermanos.contains(QStringLiteral("Art. (...) a continuación del 37 · 2 artículos con este número")));
        QVERIFY(hermanos.contains(QStringLiteral("Tarifa para sociedades con accionistas en paraísos fiscales")));
        QVERIFY(hermanos.contains(QStringLiteral("Reducción por reinversión de utilidades")));
        const QList<Hundida *> filas = pagina_->tarjetaDeHermanos()->findChildren<Hundida *>();
        // One row per sibling; touching the second row's button opens the other article.
        QCOMPARE(filas.size(), 2);
        filas[1]->findChild<Pulsable *>()->tocar();
        ArticuloPage *segunda = nullptr;
        QVERIFY(buscar::esperarQue([&] {
            segunda = mundo_->navegador->cima()->findChild<ArticuloPage *>();
            return segunda && segunda != pagina_;
        }));
        // The count stays at 2, so the sibling replaced this page instead of being pushed.
        QCOMPARE(mundo_->navegador->count(), 2);
        QCOMPARE(segunda->pantalla()->cabecera()->etiqueta(), QStringLiteral("la norma"));
        QVERIFY(buscar::esperarQue([&] { return segunda->articulo().has_value(); }));
        QCOMPARE(segunda->articulo()->epigrafe(), QStringLiteral("Reducción por reinversión de utilidades"));
        // The other sibling is fetched by id, which in the data is article 37's id plus 2.
        QCOMPARE(mundo_->a(QStringLiteral("/api/normativa/articulo/%1").arg(articuloDe(kLorti, QStringLiteral("37")).id + 2)).size(), 1);

        // Its neighbour goes the same way.
        QVERIFY(segunda->tarjetaDeVecinos());
        const QList<Hundida *> vecinos = segunda->tarjetaDeVecinos()->findChildren<Hundida *>();
        QCOMPARE(vecinos.size(), 2);
        // In the neighbours card the second row is the "SIGUIENTE" one.
        QVERIFY(buscar::textos(vecinos[1]).contains(QStringLiteral("SIGUIENTE")));
        vecinos[1]->findChild<Pulsable *>()->tocar();
        ArticuloPage *tercera = nullptr;
        QVERIFY(buscar::esperarQue([&] {
            tercera = mundo_->navegador->cima()->findChild<ArticuloPage *>();
            return tercera && tercera != segunda && tercera->articulo();
        }));
        // A neighbour also replaces the page and keeps the label from the first opening.
        QCOMPARE(mundo_->navegador->count(), 2);
        QCOMPARE(tercera->pantalla()->cabecera()->etiqueta(), QStringLiteral("la norma"));
        QVERIFY(mundo_->navegador->pop());
        // One pop lands on the base widget, which holds no article page, so back skips every
        // replaced page.
        QCOMPARE(mundo_->navegador->cima()->findChild<ArticuloPage *>(), nullptr);
    }

    // A neighbour "(…)" without id is in the body colour and does nothing; a
    // reforming law's only provision has no neighbours, and no card for them.
    void vecinosQueNoSeAbren()
    {
        const auto &a = articuloDe(kLorti, QStringLiteral("37"));
        QJsonObject o = QJsonDocument::fromJson(json_de_normativa::articulo(a, std::nullopt).serializar()).object();
        // Replaces the neighbours with a single entry that has no Id.
        o.insert(QStringLiteral("Vecinos"), QJsonArray {QJsonObject {{"Numero", "(…)"}, {"Lado", "siguiente"}, {"Texto", "Algo."}}});
        servicio().programar(rutaDelArticulo(kLorti, QStringLiteral("37")),
                             Percance::conCuerpo(QByteArray(R"({"Messages":[],"Data":)") + QJsonDocument(o).toJson() + "}"));
        abrir(std::nullopt, kLorti, QStringLiteral("37"));
        esperarArticulo();
        auto *fila = pagina_->tarjetaDeVecinos()->findChild<Hundida *>();
        // Without an id the row gets no Pulsable, so it cannot be tapped.
        QVERIFY(!fila->findChild<Pulsable *>());
        auto *cita = buscar::visible<TextoAcotado>(fila, [](TextoAcotado *t) { return t->texto() == u"Art. (…)"; });
        QVERIFY(cita);
        QCOMPARE(cita->estilo().color->actual(), Colores::de().textoCuerpo);

        // A fresh world drops the reply programmed above, so the next article is served from the
        // data.
        mundo_.reset();
        mundo_ = std::make_unique<MundoDeNormativa>();
        const auto *copci = NormativaDePrueba::unica().norma(QStringLiteral("codigo-organico-de-la-produccion"));
        // This norm holds one article only, so that article has no neighbours.
        QCOMPARE(copci->articulos.size(), 1);
        abrir(copci->articulos.first().id, std::nullopt, std::nullopt);
        esperarArticulo();
        QVERIFY(pagina_->articulo()->vecinos().isEmpty());
        QVERIFY(!pagina_->tarjetaDeVecinos());
        // No "VECINOS" heading is drawn anywhere on the page.
        QVERIFY(!buscar::textos(pagina_).contains(QStringLiteral("VECINOS")));
    }

    // The wordings card: its placeholder until the timeline comes, then a row per
    // wording, and none at all for an article without history.
    void versiones()
    {
        normativa_de_prueba::Articulo a = articuloDe(kLorti, QStringLiteral("37"));
        // Blanking the second wording's text leaves 3 wordings with 2 of them bearing text.
        a.redacciones[1].texto.clear();
        servicio().programar(rutaDelArticulo(kLorti, QStringLiteral("37")) + QStringLiteral("/versiones"),
                             Percance::conCuerpo(cuerpoDe(json_de_normativa::lineaDeTiempo(a, std::nullopt))));
        abrir(std::nullopt, kLorti, QStringLiteral("37"));
        esperarTodo();
        QWidget *tarjeta = pagina_->tarjetaDeVersiones();
        QVERIFY(tarjeta);
        const QStringList textos = buscar::textos(tarjeta);
        QVERIFY(textos.contains(QStringLiteral("VERSIONES · 3")));
        QVERIFY(textos.contains(QStringLiteral("2 con texto")));
        // The counts match the reply: one Punteado and two Hundida rows for three wordings, two of
        // them with text.
        QCOMPARE(tarjeta->findChildren<Punteado *>().size(), 1);
        QCOMPARE(tarjeta->findChildren<Hundida *>().size(), 2);
        // Without a date the wording in force today is the one marked.
        QCOMPARE(tarjeta->findChildren<BarraIzquierda *>().size(), 0);

        mundo_.reset();
        mundo_ = std::make_unique<MundoDeNormativa>();
        // Delaying the wordings reply by 400 ms keeps the placeholder on screen long enough to
        // inspect.
        servicio().programar(rutaDelArticulo(kLorti, QStringLiteral("66")) + QStringLiteral("/versiones"), Percance::retraso(400));
        abrir(std::nullopt, kLorti, QStringLiteral("66"));
        esperarArticulo();
        QVERIFY(pagina_->tarjetaDeVersiones());
        QVERIFY(buscar::textos(pagina_->tarjetaDeVersiones()).contains(QStringLiteral("VERSIONES")));
        // The placeholder is a three-bar skeleton under the plain "VERSIONES" heading.
        QCOMPARE(pagina_->tarjetaDeVersiones()->findChild<Esqueleto *>()->barras(), 3);
        QVERIFY(buscar::esperarQue([&] { return pagina_->lineaDeTiempo().has_value(); }));
        QVERIFY(!pagina_->lineaDeTiempo()->hayHistorico());
        // Once the timeline shows that article 66 has no history, the card is removed.
        QVERIFY(!pagina_->tarjetaDeVersiones());
    }

    // A wording row opens the wording under the unit's label; with a date, the one
    // covering it carries the green edge.
    void unaVersionSeAbre()
    {
        abrir(std::nullopt, kLorti, QStringLiteral("37"), QStringLiteral("2012-06-01"));
        esperarTodo();
        QWidget *tarjeta = pagina_->tarjetaDeVersiones();
        // With a date, exactly one row carries the left bar.
        QCOMPARE(tarjeta->findChildren<BarraIzquierda *>().size(), 1);
        // The second row opens redacciones[1], whose version request is awaited below.
        tarjeta->findChildren<Hundida *>().at(1)->findChild<Pulsable *>()->tocar();
        QTRY_COMPARE(mundo_->navegador->count(), 2);
        // The pushed screen's back label names the article.
        QCOMPARE(mundo_->navegador->cima()->findChild<CabeceraDeDetalle *>()->etiqueta(), QStringLiteral("el artículo"));
        // The wording screen loads itself by the wording's id through /api/normativa/version/.
        QVERIFY(buscar::esperarQue([&] { return !mundo_->a(QStringLiteral("/api/normativa/version/%1")
                                                              .arg(articuloDe(kLorti, QStringLiteral("37")).redacciones[1].id)).isEmpty(); }));
    }

    void consultas()
    {
        // The reply holds the first tax answer from the data and a Total of 1234.
        const auto &c = NormativaDePrueba::unica().consultas().first();
        servicio().programar(QStringLiteral("/api/normativa/consultas"),
                             Percance::conCuerpo(cuerpoDe(ObjetoJson {{"Filas", QList<ValorJson> {json_de_normativa::consultaFila(c)}},
                                                                      {"Total", 1234}})));
        abrir(std::nullopt, kLorti, QStringLiteral("37"));
        esperarTodo();
        QVERIFY(pagina_->tarjetaDeConsultas());
        const QStringList textos = buscar::textos(pagina_->tarjetaDeConsultas());
        // The heading shows the total with a dot as thousands separator, 1234 becoming "1.234".
        QVERIFY2(textos.contains(QStringLiteral("LO QUE EL SRI HA CONTESTADO SOBRE ESTE ARTÍCULO · 1.234")), qPrintable(textos.join(u'|')));
        QVERIFY(textos.contains(c.oficio));
        pagina_->tarjetaDeConsultas()->findChild<Hundida *>()->findChild<Pulsable *>()->tocar();
        QTRY_COMPARE(mundo_->navegador->count(), 2);
        QCOMPARE(mundo_->navegador->cima()->findChild<CabeceraDeDetalle *>()->etiqueta(), QStringLiteral("el artículo"));

        // A failed search leaves no card.
        mundo_.reset();
        mundo_ = std::make_unique<MundoDeNormativa>();
        servicio().programar(QStringLiteral("/api/normativa/consultas"), Percance::conEstado(500));
        abrir(std::nullopt, kLorti, QStringLiteral("37"));
        esperarTodo();
        // A failed search still sets consultas, as an empty value, and no card is drawn.
        QVERIFY(pagina_->consultas()->isEmpty());
        QVERIFY(!pagina_->tarjetaDeConsultas());
    }

    // The norm's name opens the norm, whose back link reads the unit.
    void laNorma()
    {
        abrir(std::nullopt, kLorti, QStringLiteral("37"));
        esperarArticulo();
        // The button's label is "Ver " followed by the norm's full name.
        Pulsable *norma = buscar::boton(pagina_, QStringLiteral("Ver Ley Orgánica de Régimen Tributario Interno"));
        QVERIFY(norma);
        norma->tocar();
        QTRY_COMPARE(mundo_->navegador->count(), 2);
        QCOMPARE(mundo_->navegador->cima()->findChild<CabeceraDeDetalle *>()->etiqueta(), QStringLiteral("el artículo"));
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(PruebaArticuloPage)
#include "prueba_articulo_page.moc"
