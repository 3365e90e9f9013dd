// The tax consultation screen against the stand-in: the header, the sections with
// their placeholders, the legal-basis card and the thread by what the consultation
// carries, the count of answers on the named article, the authority's name, and
// the published extract at its page.
#include "app_quira/formato/formato.h"
#include "app_quira/pantallas/normativa/consulta_page.h"
#include "app_quira/pantallas/visor_de_pdf.h"
#include "app_quira/piezas/cabecera_de_detalle.h"
#include "app_quira/piezas/citas_agrupadas.h"
#include "app_quira/piezas/con_franja.h"
#include "app_quira/piezas/esqueleto.h"
#include "app_quira/piezas/pantalla_de_detalle.h"
#include "app_quira/piezas/pulsable.h"
#include "app_quira/piezas/texto_largo.h"
#include "app_quira/piezas/visor_de_pdf/vista_de_paginas.h"
#include "servicio/normativa_de_prueba.h"
#include "tests/normativa/mundo_de_normativa.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using normativa_de_prueba::NormativaDePrueba;

// Checks ConsultaPage, the screen of one tax consultation, against the service of a
// MundoDeNormativa that init rebuilds for every test. Most tests open the page for the
// consultation chosen by deducciones through abrir, optionally programming its route first with a
// body from conCambios in which fields are replaced or nulled, then read the page's texts, the
// requests logged per route and the pages pushed on the navigator. Data-driven slots cover failed
// loads and which sections appear for which fields. The metatype declaration lets a Percance be a
// QTest data column.
Q_DECLARE_METATYPE(Percance)

namespace {

// The demo's first consultation of the income tax law's article 10.
const normativa_de_prueba::Consulta &deducciones()
{
    // Takes the first demo consultation whose first cited pair has "10" as its second element,
    // else the first consultation; the count and thread checks expect it to cite article 10 of
    // ley-organica-de-regimen-tributario-interno.
    for (const auto &c : NormativaDePrueba::unica().consultas())
        if (c.citadas.first().second == u"10")
            return c;
    return NormativaDePrueba::unica().consultas().first();
}

QString ruta(qint64 id)
{
    return QStringLiteral("/api/normativa/consulta/%1").arg(id);
}

// The consultation as the service writes it, changed by `cambios`.
QByteArray conCambios(const QJsonObject &cambios)
{
    // Serialises the consultation as the service does, parses it back and inserts every key of
    // cambios over it, so a field can be made null, blank or different; the object is wrapped as
    // {"Messages":[],"Data":...} in compact form.
    QJsonObject o = QJsonDocument::fromJson(json_de_normativa::consulta(deducciones()).serializar()).object();
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        o.insert(it.key(), it.value());
    return QByteArray(R"({"Messages":[],"Data":)") + QJsonDocument(o).toJson(QJsonDocument::Compact) + "}";
}

bool contiene(const QStringList &textos, const QString &t)
{
    // True when any text contains t as a substring, unlike QStringList::contains, which needs a
    // whole element to match.
    return std::any_of(textos.cbegin(), textos.cend(), [&](const QString &x) { return x.contains(t); });
}

} // namespace

class PruebaConsultaPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<MundoDeNormativa> mundo_;
    ConsultaPage *pagina_ = nullptr;

    ServicioDePrueba &servicio() { return mundo_->servicio(); }

    // The route is programmed before the page is built, so its very first request already gets the
    // changed body; then it waits until the page stops loading.
    void abrir(const std::optional<QJsonObject> &cambios = std::nullopt, QSize tamano = {1280, 900})
    {
        const qint64 id = deducciones().id;
        if (cambios)
            servicio().programar(ruta(id), Percance::conCuerpo(conCambios(*cambios)));
        pagina_ = new ConsultaPage(id, NormativaApi());
        mundo_->mostrar(pagina_, tamano);
        QVERIFY(buscar::esperarQue([&] { return !pagina_->cargando(); }));
        QCoreApplication::processEvents(); // pieces put in a shown layout show once the loop runs
    }
    QStringList textos() const { return buscar::textos(pagina_); }

private slots:
    // A new world per test keeps request logs and programmed replies from carrying over.
    void init() { mundo_ = std::make_unique<MundoDeNormativa>(); }
    void cleanup() { mundo_.reset(); }

    // The whole consultation, then the count of answers on its article.
    void cargaYCuenta()
    {
        const auto &c = deducciones();
        abrir();
        // The header title is the consultation's oficio, and exactly one request went to its
        // route.
        QCOMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), c.oficio);
        QCOMPARE(mundo_->a(ruta(c.id)).size(), 1);
        // The count of answers comes from a second request sent after the consultation arrives;
        // waiting for cuantas waits for it.
        QVERIFY(buscar::esperarQue([&] { return pagina_->cuantas().has_value(); }));
        const QList<Peticion> cuenta = mundo_->a(QStringLiteral("/api/normativa/consultas"));
        QCOMPARE(cuenta.size(), 1);
        // The count request asks for one row (Tope 1), filtered only by the cited norm and
        // article, with empty text and no year or entity.
        QCOMPARE(cuenta.first().cuerpo, QByteArray(R"({"Texto":"","Anio":null,"Norma":"ley-organica-de-regimen-tributario-interno",)"
                                                   R"("Articulo":"10","Entidad":null,"Desde":0,"Tope":1})"));
        QVERIFY(pagina_->hilo());
        // The thread line carries the count the page holds.
        const QString hilo = QStringLiteral("Lo que se ha contestado en consultas sobre el Art. 10 LORTI · %1").arg(*pagina_->cuantas());
        QVERIFY2(textos().contains(hilo), qPrintable(textos().join(u'|')));
        QVERIFY(textos().contains(QStringLiteral("SEGUIR EL HILO")));
        // The thread opens the article under "la consulta".
        pagina_->hilo()->tocar();
        // Two pages on the navigator, the new one labelled back to "la consulta", and the
        // article's route requested.
        QTRY_COMPARE(mundo_->navegador->count(), 2);
        QCOMPARE(mundo_->navegador->cima()->findChild<CabeceraDeDetalle *>()->etiqueta(), QStringLiteral("la consulta"));
        QVERIFY(buscar::esperarQue([&] {
            return !mundo_->a(QStringLiteral("/api/normativa/norma/ley-organica-de-regimen-tributario-interno/articulo/10")).isEmpty();
        }));
    }

    // A citation of the legal basis opens its article under "la consulta".
    void unaCitaAbreSuArticulo()
    {
        // The first cited norm and article, expected behind the first citation link.
        const auto &[norma, articulo] = deducciones().citadas.first();
        abrir();
        auto *citas = pagina_->findChild<CitasAgrupadas *>();
        QVERIFY(citas);
        const QList<Pulsable *> enlaces = citas->findChildren<Pulsable *>();
        QVERIFY(!enlaces.isEmpty());
        enlaces.first()->tocar();
        QTRY_COMPARE(mundo_->navegador->count(), 2);
        QCOMPARE(mundo_->navegador->cima()->findChild<CabeceraDeDetalle *>()->etiqueta(), QStringLiteral("la consulta"));
        QVERIFY(buscar::esperarQue([&] {
            return !mundo_->a(QStringLiteral("/api/normativa/norma/%1/articulo/%2").arg(norma, articulo)).isEmpty();
        }));
    }

    // A blank article in the thread opens the norm, not an article that cannot load.
    void hiloConArticuloEnBlanco()
    {
        const QString norma = QStringLiteral("ley-organica-de-regimen-tributario-interno");
        // An article made only of blanks.
        abrir(QJsonObject {{"NombradoEnLaAbsolucion", QJsonObject {{"Etiqueta", "la LORTI"}, {"Norma", norma}, {"Articulo", "  "}}}});
        QVERIFY(pagina_->hilo());
        pagina_->hilo()->tocar();
        QTRY_COMPARE(mundo_->navegador->count(), 2);
        // The norm's own route is requested, and no logged request at all names an article.
        QVERIFY(buscar::esperarQue([&] { return !mundo_->a(QStringLiteral("/api/normativa/norma/") + norma).isEmpty(); }));
        for (const Peticion &p : servicio().registro())
            QVERIFY2(!p.ruta.contains(QLatin1String("/articulo/")), qPrintable(p.ruta));
    }

    void fallos_data()
    {
        QTest::addColumn<Percance>("percance");
        QTest::addColumn<QString>("texto");
        // A reply with no consultation shows "No consta."; with messages, they are joined by a
        // space; a 500 status shows a fixed message.
        QTest::newRow("sin consulta") << Percance::conCuerpo(cuerpoDe(ValorJson())) << QStringLiteral("No consta.");
        QTest::newRow("con mensajes") << Percance::conCuerpo(cuerpoDe(ValorJson(), {"No existe", "esa consulta."}))
                                      << QStringLiteral("No existe esa consulta.");
        QTest::newRow("error") << Percance::conEstado(500) << QStringLiteral("No se pudo abrir la consulta en este momento.");
    }
    void fallos()
    {
        QFETCH(Percance, percance);
        QFETCH(QString, texto);
        servicio().programar(ruta(deducciones().id), percance);
        pagina_ = new ConsultaPage(deducciones().id, NormativaApi());
        mundo_->mostrar(pagina_);
        QVERIFY(buscar::esperarQue([&] { return !pagina_->cargando(); }));
        QVERIFY(textos().contains(texto));
        // After any failure the title stays empty and no count request is sent.
        QCOMPARE(pagina_->pantalla()->cabecera()->titulo()->texto(), QString());
        QVERIFY(mundo_->a(QStringLiteral("/api/normativa/consultas")).isEmpty());
    }

    // What the consultation carries decides what shows.
    void bordes_data()
    {
        // Each row gives the fields to change, texts that must appear as substrings, texts that
        // must not, and the total bars of the visible placeholders.
        QTest::addColumn<QJsonObject>("cambios");
        QTest::addColumn<QStringList>("estan");
        QTest::addColumn<QStringList>("faltan");
        QTest::addColumn<int>("barras"); // the placeholders' bars, in all
        // Without reference, consultant and date the header falls back to fixed wording.
        QTest::newRow("sin cabecera") << QJsonObject {{"Referencia", QJsonValue::Null}, {"Consultante", QJsonValue::Null}, {"Fecha", QJsonValue::Null}}
                                      << QStringList {"Consulta absuelta", "Consultante no identificado"} << QStringList() << 0;
        // Surrounding spaces and trailing blank lines make no extra paragraph: one paragraph
        // counts as 1.
        QTest::newRow("un párrafo") << QJsonObject {{"Antecedentes", "  Un solo párrafo.\n\n  "}}
                                    << QStringList {"1 párrafo · el caso que contó"} << QStringList() << 0;
        // Blank antecedents show "no consta" and drop the caption about the case.
        QTest::newRow("sin antecedentes") << QJsonObject {{"Antecedentes", "   "}} << QStringList {"no consta"}
                                          << QStringList {"el caso que contó"} << 0;
        // An empty question with a null absolution is the only row with placeholders, 5 bars
        // between them.
        QTest::newRow("sin pregunta ni absolución") << QJsonObject {{"Pregunta", ""}, {"Absolucion", QJsonValue::Null}}
                                                    << QStringList() << QStringList() << 5;
        // With no basis text, norms or named article, both the basis heading and the thread go.
        QTest::newRow("sin base ni hilo") << QJsonObject {{"BaseJuridica", "   "}, {"Normas", QJsonArray()}, {"NombradoEs", QJsonValue::Null},
                                                          {"NombradoEnLaAbsolucion", QJsonValue::Null}}
                                          << QStringList() << QStringList {"BASE JURÍDICA", "SEGUIR EL HILO"} << 0;
        // A null basis text with norms still shows the basis heading, but not the "LO QUE CITÓ EL"
        // heading.
        QTest::newRow("normas sin cita") << QJsonObject {{"BaseJuridica", QJsonValue::Null}}
                                         << QStringList {"BASE JURÍDICA", "Dos cosas distintas"} << QStringList {"LO QUE CITÓ EL"} << 0;
        // Without the explanation the thread line stays, without the sentence on what the
        // absolution names.
        QTest::newRow("artículo sin explicación") << QJsonObject {{"NombradoEs", QJsonValue::Null}}
                                                  << QStringList {"Lo que se ha contestado en consultas sobre el Art. 10 LORTI"}
                                                  << QStringList {"La absolución nombra"} << 0;
        // Without the named article the thread keeps only its explanation, with no count line.
        QTest::newRow("explicación sin artículo") << QJsonObject {{"NombradoEnLaAbsolucion", QJsonValue::Null}, {"NombradoEs", "Solo esto."}}
                                                  << QStringList {"SEGUIR EL HILO", "Solo esto."}
                                                  << QStringList {"Lo que se ha contestado en consultas"} << 0;
        // A null or blank source PDF removes the extract button.
        QTest::newRow("sin extracto") << QJsonObject {{"OrigenPdf", QJsonValue::Null}} << QStringList()
                                      << QStringList {"Abrir el extracto publicado por el"} << 0;
        QTest::newRow("extracto en blanco") << QJsonObject {{"OrigenPdf", "  "}} << QStringList()
                                            << QStringList {"Abrir el extracto publicado por el"} << 0;
    }
    void bordes()
    {
        QFETCH(QJsonObject, cambios);
        QFETCH(QStringList, estan);
        QFETCH(QStringList, faltan);
        QFETCH(int, barras);
        abrir(cambios);
        QVERIFY(pagina_->consulta());
        for (const QString &t : estan)
            QVERIFY2(contiene(textos(), t), qPrintable(t));
        for (const QString &t : faltan)
            QVERIFY2(!contiene(textos(), t), qPrintable(t));
        int puestas = 0;
        // Only placeholders visible within the page count, each adding its bars.
        for (Esqueleto *e : pagina_->findChildren<Esqueleto *>())
            puestas += e->isVisibleTo(pagina_) ? e->barras() : 0;
        QCOMPARE(puestas, barras);
        // The only row that changes the date sets it to null, so the formatted date must be gone.
        if (cambios.contains(u"Fecha"))
            QVERIFY(!contiene(textos(), formato::fecha(deducciones().fecha)));
        // A null named article also leaves no thread button.
        if (cambios.value(u"NombradoEnLaAbsolucion").isNull() && cambios.contains(u"NombradoEnLaAbsolucion"))
            QVERIFY(!pagina_->hilo());
    }

    // Without an authority the page writes "SRI", in the viewer's title too; the
    // extract opens at the consultation's page.
    void sinEntidad()
    {
        abrir(QJsonObject {{"Entidad", QJsonValue::Null}, {"OrigenPagina", 3}});
        // Without an entity "SRI" stands in every place its name would go: headings, the extract
        // button and the viewer title.
        QCOMPARE(pagina_->entidad(), QStringLiteral("SRI"));
        QVERIFY(contiene(textos(), QStringLiteral("Dos cosas distintas: lo que escribió el SRI, y lo que de ahí se pudo resolver.")));
        QVERIFY(textos().contains(QStringLiteral("LO QUE CITÓ EL SRI")));
        QVERIFY(pagina_->extracto());
        QVERIFY(textos().contains(QStringLiteral("Abrir el extracto publicado por el SRI")));
        pagina_->extracto()->tocar();
        VisorDePdf *visor = nullptr;
        QVERIFY(buscar::esperarQue([&] { return (visor = mundo_->navegador->cima()->findChild<VisorDePdf *>()) != nullptr; }));
        QCOMPARE(visor->cabecera()->titulo()->texto(), QStringLiteral("Extracto publicado por el SRI"));
        QCOMPARE(visor->cabecera()->etiqueta(), QStringLiteral("la consulta"));
        QVERIFY(buscar::esperarQue([&] { return visor->documento() || visor->fallido(); }));
        QVERIFY(visor->documento());
        // The PDF is fetched without an AuthToken header.
        const Peticion pdf = mundo_->a(QStringLiteral("/documentos/consultas/%1.pdf").arg(deducciones().id)).first();
        QVERIFY(!pdf.cabecera("AuthToken"));
        // The viewer reaches page 3, the page given by OrigenPagina.
        QVERIFY(buscar::esperarQue([&] { return visor->vista()->paginaActual() == 3; }));
    }

    // The authority's own name where it has one.
    void conEntidad()
    {
        abrir();
        QCOMPARE(pagina_->entidad(), QStringLiteral("Servicio de Rentas Internas"));
        // The full name also appears upper-cased in the citation heading.
        QVERIFY(textos().contains(QStringLiteral("LO QUE CITÓ EL SERVICIO DE RENTAS INTERNAS")));
        QVERIFY(textos().contains(QStringLiteral("Abrir el extracto publicado por el Servicio de Rentas Internas")));
    }
};

QTEST_MAIN(PruebaConsultaPage)
#include "prueba_consulta_page.moc"
