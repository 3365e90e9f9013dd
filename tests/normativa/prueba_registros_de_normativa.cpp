// The records of legislation: search pages and facets, articles and their
// derived texts, the article index, wordings and their comparison, read from
// small fixtures; and where a wording was published.
#include "app_quira/proxy/normativa/articulado.h"
#include "app_quira/proxy/normativa/articulo.h"
#include "app_quira/proxy/normativa/consulta_ficha.h"
#include "app_quira/proxy/normativa/consultas_resultado.h"
#include "app_quira/proxy/normativa/normativa.h"
#include "app_quira/proxy/normativa/normativa_norma.h"
#include "app_quira/proxy/normativa/normativa_resultado.h"
#include "app_quira/proxy/normativa/redaccion.h"
#include "app_services/common/fallas.h"

#include <QTest>

namespace {

// Decodes the literal with Json::decode and hands the result to the type's static fromJson.
// Whatever either step throws reaches the calling test, and valoresDeOtroTipoFallan relies on
// that.
template <typename T>
T leer(const char *json)
{
    return T::fromJson(Json::decode(QByteArray(json)));
}

// Turns an optional into a string that QCOMPARE can check, with "none" standing for absent. An
// absent value then differs from an empty one: row 123 expects "none", while row 162 expects an
// empty string.
QString texto(const std::optional<QString> &t)
{
    return t.value_or(QStringLiteral("none"));
}

// Renders each counted option as "texto=valor (cuantas)". A year entry {"Valor":2019,"Cantidad":8}
// with no name is expected to render as "2019=2019 (8)".
QStringList valores(const QList<OpcionContada> &opciones)
{
    QStringList r;
    // The two-argument arg fills %1 and %2 in one pass, so a text that itself contains "%2" is not
    // substituted a second time. The later .arg fills %3 with the count.
    for (const OpcionContada &o : opciones)
        r.append(QStringLiteral("%1=%2 (%3)").arg(o.texto, o.valor).arg(o.cuantas));
    return r;
}

// Lists the article ids in index order, so the order after a merge can be compared as one string
// list.
QStringList ids(const Articulado &a)
{
    QStringList r;
    for (const ArticuloDelIndice &f : a.articulos())
        r.append(QString::number(f.id()));
    return r;
}

} // namespace

class PruebaRegistrosDeNormativa : public QObject
{
    Q_OBJECT

private slots:
    // The fixture's first row has no "Norma" and a plain string for "Estado". The second row nests
    // "Estado" in an object and has an unparsable date. The facets include an entry with only a
    // count, and entities with a missing or empty value.
    void paginaDeNormas()
    {
        const auto r = leer<NormativaResultado>(R"({
            "Filas":[{"Nombre":"Código Civil","Estado":"vigente","Troncal":true,"UltimaReforma":"2019-06-10",
                      "Articulos":2424,"Entidad":"Congreso Nacional"},
                     {"Norma":"coip","Nombre":"COIP","Estado":{"Vigencia":"derogada"},"UltimaReforma":"ayer"}],
            "Total":2,"TotalArticulos":51,
            "Facetas":{"Materia":[{"Valor":"Civil","Cuantas":1,"Rotulo":"Civil"},{"Cuantas":4}],
                       "Entidades":[{"Valor":"asamblea","Nombre":"Asamblea Nacional"},{"Nombre":"Sin valor"},
                                    {"Valor":"","Nombre":"Valor vacío"},{"Valor":"congreso"}]}})");
        // "Total" and "TotalArticulos" are read as given, and the absent scan total reads as 0.
        QCOMPARE(r.total(), 2);
        QCOMPARE(r.totalArticulos(), 51);
        QCOMPARE(r.totalDeEscaneo(), 0);
        QCOMPARE(r.siguiente(), std::nullopt); // the last page
        QCOMPARE(r.filas().size(), 2);
        const NormativaFila &civil = r.filas().first();
        QCOMPARE(civil.norma(), QString()); // missing identifier: empty
        QVERIFY(civil.troncal());
        QCOMPARE(civil.estado().has_value(), false); // not an object
        // "2019-06-10" has no time part, yet it still yields a date-time on that day.
        QCOMPARE(civil.ultimaReforma()->date(), QDate(2019, 6, 10));
        QCOMPARE(civil.articulos(), 2424);
        // Only the nested object's "Vigencia" decides this; "derogada" is one of the two values
        // that count, as noRige_data lists.
        QVERIFY(r.filas()[1].estado()->noRige());
        QCOMPARE(r.filas()[1].ultimaReforma(), std::nullopt); // unparsable date
        // Materia keeps its entry without "Valor", read as an empty value with its count 4.
        // Entities, below, drop such entries.
        QCOMPARE(r.materia().size(), 2);
        QCOMPARE(r.materia()[1].valor(), QString());
        QCOMPARE(r.materia()[1].cuantas(), 4);
        // The fixture sends no "Tipo" facet, so the list is empty rather than an error.
        QVERIFY(r.tipo().isEmpty());
        // Entities that send no value are left out, even when they have a name.
        QCOMPARE(r.entidades(), (QList<OpcionDeFiltro> {{"Asamblea Nacional", "asamblea"}, {"congreso", "congreso"}}));

        // "Facetas" is an array here, not an object. The facets are read as empty instead of
        // failing, a missing "Total" reads as 0, and "Siguiente" gives the next offset, 30.
        const auto sinFacetas = leer<NormativaResultado>(R"({"Facetas":[1,2],"Siguiente":30})");
        QVERIFY(sinFacetas.materia().isEmpty() && sinFacetas.entidades().isEmpty());
        QCOMPARE(sinFacetas.siguiente(), 30);
        QCOMPARE(sinFacetas.total(), 0);
    }

    // The match is exact and case-sensitive: only lowercase "derogada" and "inconstitucional" mean
    // the norm is not in force. A "VigenciaRotulo" alone is not consulted.
    void noRige_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("noRige");
        QTest::newRow("derogada") << QByteArray(R"({"Vigencia":"derogada"})") << true;
        QTest::newRow("inconstitucional") << QByteArray(R"({"Vigencia":"inconstitucional"})") << true;
        QTest::newRow("otra letra") << QByteArray(R"({"Vigencia":"Derogada"})") << false;
        QTest::newRow("vigente") << QByteArray(R"({"Vigencia":"vigente"})") << false;
        QTest::newRow("sin vigencia") << QByteArray(R"({"VigenciaRotulo":"Derogada"})") << false;
    }
    void noRige()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, noRige);
        // The state is parsed on its own, without a page around it.
        QCOMPARE(NormativaEstado::fromJson(Json::decode(json)).noRige(), noRige);
    }

    // One consultation row cites three norms: one with a label, one with only a padded article
    // number, and one with neither. The facets mix entries that have values with entries that lack
    // them.
    void paginaDeConsultas()
    {
        const auto r = leer<ConsultasResultado>(R"({
            "Filas":[{"Consulta":7000003,"Oficio":"917012021OCON001237","Fecha":"2021-12-26T10:00:00",
                      "Normas":[{"Etiqueta":"Art. 37 LORTI","Orden":1,"Articulo":"37"},{"Articulo":" 10 "},{"Norma":"cc"}]}],
            "Total":41,"Siguiente":30,"DesdeAnio":2018,"HastaAnio":2024,
            "Facetas":{"Anios":[{"Valor":2019,"Cantidad":8},{"Cantidad":2}],
                       "Normas":[{"Valor":"lorti","Nombre":"LORTI","Cantidad":5},{"Nombre":"Sin valor"},{}],
                       "Entidades":[{"Valor":"sri","Nombre":"SRI","Cantidad":40},{"Nombre":"Sin valor","Cantidad":1}]}})");
        QCOMPARE(r.total(), 41);
        QCOMPARE(r.desdeAnio(), 2018);
        const ConsultaFila &f = r.filas().first();
        QCOMPARE(f.consulta(), 7000003);
        QCOMPARE(f.fecha()->date(), QDate(2021, 12, 26));
        // "NormasCitadas" is absent, so the count reads 0 even though three norms are listed.
        QCOMPARE(f.normasCitadas(), 0);
        // When "Etiqueta" is present, it is used verbatim as the citation.
        QCOMPARE(texto(f.normas()[0].comoSeCita()), QStringLiteral("Art. 37 LORTI"));
        // Without a label, "Art. " is put before the article text exactly as sent. " 10 "
        // therefore gives two spaces after the dot and keeps its trailing space.
        QCOMPARE(texto(f.normas()[1].comoSeCita()), QStringLiteral("Art.  10 ")); // untrimmed
        // A cited norm with neither label nor article has no citation at all.
        QCOMPARE(texto(f.normas()[2].comoSeCita()), QStringLiteral("none"));
        // A year entry without "Valor" is still listed, with empty text and value and its count of
        // 2.
        QCOMPARE(valores(r.anios()), (QStringList {"2019=2019 (8)", "= (2)"}));
        // A cited norm keeps an empty value; an issuing body without one is left out.
        QCOMPARE(valores(r.normas()), (QStringList {"LORTI=lorti (5)", "Sin valor= (0)", "= (0)"}));
        // The entity without a value is dropped even though it carries a count of 1.
        QCOMPARE(valores(r.entidades()), (QStringList {"SRI=sri (40)"}));
    }

    void valoresDeOtroTipoFallan_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("año como texto") << QByteArray(R"({"Facetas":{"Anios":[{"Valor":"2019"}]}})");
        QTest::newRow("total como texto") << QByteArray(R"({"Total":"41"})");
        QTest::newRow("fila que no es objeto") << QByteArray(R"({"Filas":[{"Consulta":1},2]})");
        QTest::newRow("entidad sin nombre de texto") << QByteArray(R"({"Facetas":{"Entidades":[{"Valor":"sri","Nombre":3}]}})");
    }
    void valoresDeOtroTipoFallan()
    {
        QFETCH(QByteArray, json);
        // The test passes only if ErrorDeTipo is thrown; any other exception, or none, fails it.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, ConsultasResultado::fromJson(Json::decode(json)));
    }

    void articulo()
    {
        // The fixture has a number and no label, one finding, one sibling, two neighbours, a
        // historical wording without "Estado", and today's wording with a page.
        const auto a = leer<Articulo>(R"({"Id":300188,"Nombre":"Código del Trabajo","Norma":"codigo-del-trabajo",
            "Numero":"188","Pronunciamientos":[{"Sentencia":"1234-19-EP/21","Actuacion":200506,"NormaEntera":false}],
            "Hermanos":[{"Id":4,"Posicion":2,"EsEste":false}],"Vecinos":[{"Numero":"187","Lado":"anterior"},{"Etiqueta":"Art. innumerado"}],
            "ALaFecha":{"Titular":"Al 1 de marzo de 2012"},"RedaccionDeHoy":{"SePuedeCitar":true,"Pagina":2,"ReformadaPor":"ley"}})");
        // Without a label, the number "188" becomes "Art. 188".
        QCOMPARE(a.comoSeCita(), QStringLiteral("Art. 188"));
        // The JSON carries no count, and the expected default is 1, not 0.
        QCOMPARE(a.cuantosConEseNumero(), 1);
        QCOMPARE(a.pronunciamientos().first().actuacion(), 200506);
        QCOMPARE(a.hermanos().first().posicion(), 2);
        QCOMPARE(a.vecinos()[0].comoSeCita(), QStringLiteral("Art. 187"));
        // A neighbour with a label uses it as its citation, even though it has no number.
        QCOMPARE(a.vecinos()[1].comoSeCita(), QStringLiteral("Art. innumerado"));
        QVERIFY(!a.aLaFecha()->encontrada()); // without "Estado"
        // A missing "Estado" reads as an empty string.
        QCOMPARE(a.aLaFecha()->estado(), QString());
        QVERIFY(a.redaccionDeHoy()->sePuedeCitar());
        QCOMPARE(a.redaccionDeHoy()->pagina(), 2);

        // With neither label nor number, the citation is the bare "Art." with no trailing space.
        QCOMPARE(leer<Articulo>("{}").comoSeCita(), QStringLiteral("Art."));
        QCOMPARE(leer<Articulo>(R"({"Etiqueta":"","Numero":"5"})").comoSeCita(), QString()); // a label, even empty
        // The number " 12 " gives "Art.  12": its leading space stays and its trailing one is
        // gone. ConsultaFila, at row 122, keeps both.
        QCOMPARE(leer<Articulo>(R"({"Numero":" 12 "})").comoSeCita(), QStringLiteral("Art.  12"));
        // Only the value "encontrada" in "Estado" marks the historical wording as found.
        QVERIFY(leer<ALaFecha>(R"({"Estado":"encontrada"})").encontrada());
    }

    void laUnidad_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("párrafo") << QByteArray(R"({"Unidad":"párrafo"})") << QStringList {"este párrafo", "Párrafo", "el párrafo"};
        QTest::newRow("en mayúsculas") << QByteArray(R"({"Unidad":"DISPOSICIÓN"})")
                                       << QStringList {"esta disposición", "Disposición", "la disposición"};
        QTest::newRow("anexo") << QByteArray(R"({"Unidad":"Anexo"})") << QStringList {"este anexo", "Anexo", "el anexo"};
        QTest::newRow("texto") << QByteArray(R"({"Unidad":"texto"})") << QStringList {"este texto", "Texto íntegro", "el texto"};
        QTest::newRow("artículo") << QByteArray(R"({"Unidad":"artículo"})") << QStringList {"este artículo", "Artículo", "el artículo"};
        QTest::newRow("sin acento") << QByteArray(R"({"Unidad":"parrafo"})") << QStringList {"este artículo", "Artículo", "el artículo"};
        QTest::newRow("sin unidad") << QByteArray("{}") << QStringList {"este artículo", "Artículo", "el artículo"};
    }
    void laUnidad()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, textos);
        const UnidadDelArticulo u = Articulo::fromJson(Json::decode(json)).laUnidad();
        // The three phrasings are compared together, in the order este, titulo, el.
        QCOMPARE((QStringList {u.este, u.titulo, u.el}), textos);
    }

    void articuladoConMas()
    {
        // The first page has a total of 3, a next offset and scan and document fields. The last
        // page has a total of 4, no next offset, and an empty-page text.
        const auto primera = leer<Articulado>(R"({"Total":3,"Siguiente":2,"Articulos":[{"Id":1,"Numero":"1"},{"Id":2}],
                                                  "EscaneoEs":"escaneo","DocumentoUrl":"uno.pdf"})");
        const auto ultima = leer<Articulado>(R"({"Total":4,"Articulos":[{"Id":3,"Etiqueta":"Disposición final"}],"VacioEs":"nada"})");
        // conMas returns a new index, with the further page's articles appended after this one's.
        const Articulado junto = primera.conMas(ultima);
        QCOMPARE(ids(junto), (QStringList {"1", "2", "3"}));
        // The paging and page-level fields all come from the further page, even where it lacks
        // them. The first page's scan text and document address are therefore lost.
        QCOMPARE(junto.siguiente(), std::nullopt);
        QCOMPARE(junto.total(), 4); // the further page's, even when it differs
        QCOMPARE(junto.escaneoEs(), std::nullopt);
        QCOMPARE(junto.vacioEs(), QStringLiteral("nada"));
        QCOMPARE(junto.documentoUrl(), std::nullopt);
        QCOMPARE(ids(primera), (QStringList {"1", "2"})); // unchanged
        // An entry with only an id cites as the bare "Art.".
        QCOMPARE(junto.articulos()[1].comoSeCita(), QStringLiteral("Art."));
        QCOMPARE(junto.articulos()[2].comoSeCita(), QStringLiteral("Disposición final"));
    }

    void normaYConsulta()
    {
        // The norm's row fields are read from the same top-level object. Versions and reforms with
        // unexpected contents do not stop the read.
        const auto n = leer<NormativaNorma>(R"({"Norma":"cc","Nombre":"Código Civil","DocumentoUrl":"documentos/normas/cc.pdf",
            "Pronunciamientos":[{"NormaEntera":true,"Declara":"constitucional"}],"Versiones":[{"x":1}],"Reformas":[{}]})");
        QCOMPARE(n.fila().norma(), QStringLiteral("cc"));
        QCOMPARE(n.documentoUrl(), QStringLiteral("documentos/normas/cc.pdf"));
        QVERIFY(n.pronunciamientos().first().normaEntera());
        // Read after the reply's reader is gone: the finding keeps what it reads from.
        QCOMPARE(n.pronunciamientos().first().declara(), QStringLiteral("constitucional"));

        // Label, norm and article are read from the nested "NombradoEnLaAbsolucion" object.
        const auto c = leer<ConsultaFicha>(R"({"Consulta":7000001,"Pregunta":"¿Es deducible?","OrigenPagina":3,
            "NombradoEnLaAbsolucion":{"Etiqueta":"Art. 10 LORTI","Norma":"lorti","Articulo":"10"}})");
        QCOMPARE(c.fila().consulta(), 7000001);
        QCOMPARE(c.origenPagina(), 3);
        QCOMPARE(texto(c.etiqueta()) + texto(c.norma()) + texto(c.articulo()), QStringLiteral("Art. 10 LORTIlorti10"));
        // Top-level "Etiqueta" and "Norma" are ignored: without the nested object, all three are
        // absent.
        const auto sinNombrado = leer<ConsultaFicha>(R"({"Etiqueta":"fuera","Norma":"fuera"})");
        QCOMPARE(sinNombrado.etiqueta(), std::nullopt);
        QCOMPARE(sinNombrado.norma(), std::nullopt);
    }

    // A finding with a value of another type fails the norm, naming the first bad
    // field of the first bad finding, whichever field it is.
    void hallazgoMalFormado_data()
    {
        // The expected message names the list, then the field and the two type names. A bad value
        // late in a finding, or in its second element, is still the one reported, and a non-object
        // element has its own wording.
        QTest::addColumn<QByteArray>("hallazgos");
        QTest::addColumn<QString>("error");
        QTest::newRow("documento") << QByteArray(R"([{"Documento":1}])")
                                   << R"("Pronunciamientos": "Documento": se esperaba texto y llegó número)";
        QTest::newRow("resumen, al final") << QByteArray(R"([{"Sentencia":"1-19-CN/19","Es":true}])")
                                           << R"("Pronunciamientos": "Es": se esperaba texto y llegó lógico)";
        QTest::newRow("el primero malo en el segundo") << QByteArray(R"([{"Es":"a"},{"Causa":"1","Declara":[],"Es":2}])")
                                                       << R"("Pronunciamientos": "Declara": se esperaba texto y llegó lista)";
        QTest::newRow("actuación") << QByteArray(R"([{"Actuacion":"7"}])")
                                   << R"("Pronunciamientos": "Actuacion": se esperaba número y llegó texto)";
        QTest::newRow("no es objeto") << QByteArray(R"([{},3])")
                                      << R"("Pronunciamientos": se esperaba objeto en la lista y llegó número)";
    }
    void hallazgoMalFormado()
    {
        QFETCH(QByteArray, hallazgos);
        QFETCH(QString, error);
        try {
            // The rows' array is spliced into a minimal norm object. If parsing succeeds, QFAIL
            // ends the test.
            NormativaNorma::fromJson(Json::decode(R"({"Norma":"cc","Pronunciamientos":)" + hallazgos + '}'));
            QFAIL("la norma se leyó");
        } catch (const ErrorDeTipo &e) {
            // The whole message text is compared, so wording, quoting and field order all matter.
            QCOMPARE(e.texto(), error);
        }
    }

    void redaccionesYComparacion()
    {
        // The first version has explicit dates and flags. The second has only a start date with a
        // time part, plus a register number.
        const auto linea = leer<LineaDeTiempo>(R"({"HayHistorico":true,"Norma":"x","Versiones":[
            {"Id":5001,"Desde":"2005-12-16","Hasta":"2015-04-19","HayTexto":true,"CubreLaFecha":true},
            {"Id":5002,"Desde":"2015-04-20T00:00:00","Registro":"483"}]})");
        QVERIFY(linea.hayHistorico());
        QCOMPARE(linea.versiones().size(), 2);
        QCOMPARE(linea.versiones()[0].hasta()->date(), QDate(2015, 4, 19));
        QVERIFY(linea.versiones()[0].cubreLaFecha());
        const Redaccion &hoy = linea.versiones()[1];
        // With no "Hasta", the end date is absent, which is how a wording still in force appears.
        QCOMPARE(hoy.hasta(), std::nullopt); // in force
        // A missing "HayTexto" reads as false.
        QVERIFY(!hoy.hayTexto());
        // "2015-04-20T00:00:00" yields the same day as a bare date would.
        QCOMPARE(hoy.desde()->date(), QDate(2015, 4, 20));

        // "Vieja" is a string, not an object, and reads as absent rather than failing. The
        // segments lack "Que" in one case and "Texto" in another.
        const auto c = leer<Comparacion>(R"({"Vieja":"no es objeto","Nueva":{"Id":5002,
            "Tramos":[{"Que":"entra","Texto":"Los "},{"Texto":"ingresos"},{"Que":"sale"}]},"ConclusionEs":"Cambia"})");
        QCOMPARE(c.vieja(), std::nullopt);
        // A missing "Que" is absent, while a missing "Texto" is an empty string.
        QCOMPARE(c.nueva()->tramos(), (QList<Segmento> {{QStringLiteral("entra"), "Los "}, {std::nullopt, "ingresos"},
                                                     {QStringLiteral("sale"), QString()}}));
        // A segment text of the wrong type does throw, unlike the non-object "Vieja" above.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, leer<Comparacion>(R"({"Nueva":{"Tramos":[{"Texto":1}]}})"));
    }

    void dondeSePublico_data()
    {
        // The expected line is "R.O. <registro>", followed by " <edicion>" and then " · pág.
        // <pagina>" when the page is wanted. A non-blank publicadaEn is used alone, trimmed, in
        // place of the composed line. A blank or missing register gives no line at all, even when
        // publicadaEn is set.
        QTest::addColumn<std::optional<QString>>("edicion");
        QTest::addColumn<std::optional<QString>>("publicadaEn");
        QTest::addColumn<std::optional<QString>>("registro");
        QTest::addColumn<std::optional<qint64>>("pagina");
        QTest::addColumn<bool>("conPagina");
        QTest::addColumn<QString>("linea");
        // An absent optional, shared by the rows that leave a field out.
        const std::optional<QString> nada;
        QTest::newRow("completo") << std::optional<QString>("Suplemento") << nada << std::optional<QString>("483")
                                  << std::optional<qint64>(2) << true << "R.O. 483 Suplemento · pág. 2";
        QTest::newRow("sin página pedida") << std::optional<QString>("Suplemento") << nada << std::optional<QString>("483")
                                           << std::optional<qint64>(2) << false << "R.O. 483 Suplemento";
        QTest::newRow("sin edición ni página") << nada << nada << std::optional<QString>("449") << std::optional<qint64>() << true
                                               << "R.O. 449";
        QTest::newRow("texto del servicio") << std::optional<QString>("Suplemento") << std::optional<QString>("  R.O. 801, 1984  ")
                                            << std::optional<QString>("801") << std::optional<qint64>(3) << true << "R.O. 801, 1984";
        QTest::newRow("texto en blanco") << nada << std::optional<QString>("   ") << std::optional<QString>("801")
                                         << std::optional<qint64>() << true << "R.O. 801";
        QTest::newRow("registro en blanco") << std::optional<QString>("Suplemento") << std::optional<QString>("R.O. 801")
                                            << std::optional<QString>("  ") << std::optional<qint64>(3) << true << "none";
        QTest::newRow("sin registro") << nada << std::optional<QString>("R.O. 801") << nada << std::optional<qint64>(3) << true
                                      << "none";
    }
    void dondeSePublico()
    {
        QFETCH(std::optional<QString>, edicion);
        QFETCH(std::optional<QString>, publicadaEn);
        QFETCH(std::optional<QString>, registro);
        QFETCH(std::optional<qint64>, pagina);
        QFETCH(bool, conPagina);
        QFETCH(QString, linea);
        // The optional result goes through texto, so a missing line is compared as "none".
        QCOMPARE(texto(normativa::dondeSePublico(edicion, publicadaEn, registro, pagina, conPagina)), linea);
    }
};

QTEST_GUILESS_MAIN(PruebaRegistrosDeNormativa)
#include "prueba_registros_de_normativa.moc"
