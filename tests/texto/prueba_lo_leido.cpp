// What an answer rests on, read from its turn: the targets of the readings and of the
// "Fuentes" list, the turn's one norm, a report's subject, the key of a norm's name.
#include "app_quira/texto/lo_leido.h"

#include <QElapsedTimer>
#include <QTest>

using lo_leido::Destino;

// Registers the list type with Qt's meta-type system, which QTest::addColumn and QFETCH need for
// the lecturas column of laNormaDelTurno_data.
Q_DECLARE_METATYPE(QList<ChatLectura>)

namespace {

// A run of blanks that a backtracking reader cannot read in one piece.
const QString kBlancos(200000, u' ');

// Builds a reading from a tool name and a JSON literal decoded by Json::decode, so each test can
// write its readings inline.
ChatLectura lectura(const QString &tipo, const char *contenido)
{
    return ChatLectura(tipo, Json::decode(QByteArray(contenido)));
}

// A target as "key|kind|label"; none as "".
QString describir(const std::optional<Destino> &d)
{
    return d ? d->clave + u'|' + d->tipo + u'|' + d->rotulo : QString();
}

// Joins the keys in the order they were returned, so each comparison also checks order and the
// dropping of repeats, not only which keys appear.
QString claves(const QList<Destino> &destinos)
{
    QStringList r;
    for (const Destino &d : destinos)
        r.append(d.clave);
    return r.join(u',');
}

} // namespace

class PruebaLoLeido : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a tool name, its JSON arguments and the expected target as "key|kind|label",
    // or "" for none. The numeric ids pin the rules: 12.0 is taken as 12 and 45.9 as 45, while
    // 0.5, 0, -3, an id written as a string and a norm given as a number give no target.
    void destinoDeUnaLectura_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("esperado");
        // A trimmed norm name with a number wins over id_articulo and labels the article "Art. 5".
        QTest::newRow("artículo por norma y número, con id") << "leer_articulo"
            << QByteArray(R"({"norma":" codigo-civil ","numero":"5","id_articulo":12})")
            << "art:codigo-civil:5|Norma|Art. 5";
        QTest::newRow("artículo solo por id, 12.0") << "leer_articulo" << QByteArray(R"({"id_articulo":12.0})")
                                                    << "art:12|Norma|Artículo";
        // A norm of blanks alone counts as absent, so the id 7 is used with the generic label.
        QTest::newRow("norma en blanco: el id") << "leer_articulo"
                                               << QByteArray(R"({"norma":"  ","numero":"5","id_articulo":7})")
                                               << "art:7|Norma|Artículo";
        QTest::newRow("id 0.5") << "leer_articulo" << QByteArray(R"({"id_articulo":0.5})") << "";
        QTest::newRow("id 0") << "leer_articulo" << QByteArray(R"({"id_articulo":0})") << "";
        QTest::newRow("id en texto") << "leer_articulo" << QByteArray(R"({"id_articulo":"12"})") << "";
        QTest::newRow("norma que es número") << "leer_articulo" << QByteArray(R"({"norma":5,"numero":"5"})") << "";
        QTest::newRow("ficha de norma") << "ficha_de_norma" << QByteArray(R"({"norma":"cogep"})")
                                        << "norma:cogep|Norma|cogep";
        QTest::newRow("consulta") << "leer_consulta" << QByteArray(R"({"id_consulta":45})")
                                  << "sri:45|Consulta|Consulta 45";
        QTest::newRow("consulta del sri") << "leer_consulta_del_sri" << QByteArray(R"({"id_consulta":45.9})")
                                          << "sri:45|Consulta|Consulta 45";
        QTest::newRow("sentencia") << "leer_sentencia" << QByteArray(R"({"id_actuacion":90417233})")
                                   << "act:90417233|Sentencia|Sentencia 90417233";
        QTest::newRow("compendio negativo") << "compendio" << QByteArray(R"({"id_actuacion":-3})") << "";
        // A case number of 14 digits is keyed by its digits alone while its label keeps the
        // dashes; one with letters keeps its dashes in both and is upper-cased.
        QTest::newRow("expediente de 14 cifras") << "expediente" << QByteArray(R"({"id_juicio":"17371-2021-00455"})")
                                                 << "causa:17371202100455|Causa|17371-2021-00455";
        QTest::newRow("expediente con letras") << "expediente" << QByteArray(R"({"id_juicio":"1158-17-ep"})")
                                               << "causa:1158-17-EP|Causa|1158-17-EP";
        // A tool not handled here gives no target even with a norm field.
        QTest::newRow("otro tipo") << "buscar_normas" << QByteArray(R"({"norma":"cogep"})") << "";
        QTest::newRow("sin contenido") << "ficha_de_norma" << QByteArray("{}") << "";
    }
    void destinoDeUnaLectura()
    {
        QFETCH(QString, tipo);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, esperado);
        QCOMPARE(describir(lo_leido::destinoDe(ChatLectura(tipo, Json::decode(contenido)))), esperado);
    }

    // The second reading has an unusable id and is dropped; the fourth has the first one's norm
    // and number, so it gives the same key art:cc:5 and is kept once despite its id 3.
    void destinosDeLasLecturasSinRepetirYSinLasInservibles()
    {
        QList<ChatLectura> lecturas {lectura("leer_articulo", R"({"norma":"cc","numero":"5"})"),
                                     lectura("leer_articulo", R"({"id_articulo":"x"})"),
                                     lectura("ficha_de_norma", R"({"norma":"cc"})"),
                                     lectura("leer_articulo", R"({"norma":"cc","numero":"5","id_articulo":3})")};
        QCOMPARE(claves(lo_leido::destinosDe(lecturas)), QStringLiteral("art:cc:5,norma:cc"));

        // Thousands of readings, most of them unusable: one pass, nothing lost.
        QList<ChatLectura> muchas;
        // Odd steps add sentences with a null id, even steps consultas with ids i / 2 + 1, so
        // exactly 2500 distinct consultas, 1 to 2500, must come out.
        for (int i = 0; i < 5000; ++i)
            muchas.append(i % 2 ? lectura("leer_sentencia", R"({"id_actuacion":null})")
                                : ChatLectura(QStringLiteral("leer_consulta"),
                                              Json::decode(QStringLiteral(R"({"id_consulta":%1})").arg(i / 2 + 1).toUtf8())));
        QCOMPARE(lo_leido::destinosDe(muchas).size(), 2500);
    }

    void lasFuentes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        // This heading is "### fuentes:", lower case with a colon, and still opens the section,
        // while "## Fuentes citadas" below does not. Keys are act: for sentences, sri: for
        // consultas, causa: for cases and fuente:<norm name>:<number> for articles.
        const QString h = QStringLiteral("Respuesta.\n\n### fuentes:\n");
        // Without a Fuentes heading nothing is read, though the text names a sentence and an
        // article.
        QTest::newRow("sin sección") << "Sentencia Nro. 1234\nArt. 5 del Código Civil" << "";
        QTest::newRow("Nro.") << h + "- Sentencia Nro. 1234" << "act:1234";
        QTest::newRow("N°") << h + "* Sentencia N° 1234" << "act:1234";
        QTest::newRow("Nº sin punto") << h + "• Sentencia Nº1234" << "act:1234";
        QTest::newRow("plural") << h + "Sentencias 1234" << "act:1234";
        // "No." is not taken as a number sign, unlike "Nro.", "N°" and "Nº"; a number followed by
        // "-2019", or one of 24 digits, is rejected too.
        QTest::newRow("No.") << h + "- Sentencia No. 1234" << "";
        QTest::newRow("con guion") << h + "- Sentencia 1234-2019" << "";
        QTest::newRow("número enorme") << h + "- Sentencia 123456789012345678901234" << "";
        QTest::newRow("consulta") << h + "- Consulta Nro. 917012 del SRI" << "sri:917012";
        // "Caso 12-20-EP/21" becomes 0012-20-EP: the first part is padded to four digits and the
        // "/21" is left out.
        QTest::newRow("corte constitucional") << h + "- Caso 12-20-EP/21 (Corte)" << "causa:0012-20-EP";
        QTest::newRow("número de causa") << h + "- Juicio 17371202100455" << "causa:17371202100455";
        // An upper-case letter joins its number without the dash, 7-A giving 7A, and the
        // parenthesis after the norm's name is not part of it; a lower-case letter is dropped, 7-a
        // giving 7.
        QTest::newRow("artículos con letra")
            << h + "- Art. 5 y Art. 7-A de la Ley de Compañías (reformada)"
            << "fuente:Ley de Compañías:5,fuente:Ley de Compañías:7A";
        QTest::newRow("letra minúscula") << h + "- Art. 7-a de la Ley de Compañías" << "fuente:Ley de Compañías:7";
        // Only the first number of "Arts. 10 y 11" gives a key.
        QTest::newRow("Arts. 10 y 11") << h + "- Arts. 10 y 11 del Código Civil" << "fuente:Código Civil:10";
        QTest::newRow("artículo innumerado") << h + "- Art. innumerado a continuación del Art. 25 de la Ley X" << "";
        QTest::newRow("nombre corto") << h + "- Art. 5 de la Ley" << "";
        // A line that names a sentence gives only the sentence, not its article.
        QTest::newRow("la sentencia gana al artículo") << h + "- Sentencia 1234, Art. 5 del Código Civil" << "act:1234";
        // "Art." and "Artículo" with the same number give one key, and the blank line inside the
        // list does not end the section.
        QTest::newRow("repetidas una vez") << h + "- Art. 5 del Código Civil\n- Artículo 5 del Código Civil\n\n- Art. 6 del Código Civil"
                                           << "fuente:Código Civil:5,fuente:Código Civil:6";
        // The section ends at the next heading, so the sentence under "Notas" is not read.
        QTest::newRow("hasta el título siguiente") << "## Fuentes\n- Sentencia 1234\n## Notas\n- Sentencia 5678"
                                                   << "act:1234";
        QTest::newRow("título con más texto") << "## Fuentes citadas\n- Sentencia 1234" << "";
        // Twenty thousand articles on one line give a single key, and the time limit in lasFuentes
        // bounds how long reading them takes.
        QTest::newRow("veinte mil artículos")
            << h + "- " + QStringLiteral("Art. 1 ").repeated(20000) + "de la Ley de Compañías"
            << "fuente:Ley de Compañías:1";
    }
    void lasFuentes()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QElapsedTimer reloj;
        reloj.start();
        QCOMPARE(claves(lo_leido::destinosDeLasFuentes(texto)), esperado);
        // Reading a line again for each of its articles takes tens of seconds at the
        // largest size, a linear reader milliseconds: the limit leaves room for a busy machine.
        QVERIFY(reloj.elapsed() < 10000);
    }

    // An article read from a source line carries its label, its number and the norm's name as
    // written, but its norma stays empty.
    void unArticuloDeLasFuentesLlevaElNombreDeSuNorma()
    {
        const QList<Destino> d = lo_leido::articulosDeLaFuente(QStringLiteral("Art. 7-A de la Ley de Compañías"));
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].rotulo, QStringLiteral("Art. 7A"));
        QCOMPARE(d[0].numero, QStringLiteral("7A"));
        QCOMPARE(d[0].nombreDeLaNorma, QStringLiteral("Ley de Compañías"));
        QVERIFY(!d[0].norma);
        QVERIFY(!d[0].abrible()); // no card until its norm is known
    }

    // The name is what follows "de la" or "del", past an earlier "Art.", and up to a parenthesis
    // or "a continuación"; a line without "de", or with only a parenthesis after it, gives none.
    void laNormaDeLaLinea_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("de la") << "Art. 5 de la Ley de Compañías (reformada)" << "Ley de Compañías";
        QTest::newRow("salta el Art.") << "Art. innumerado a continuación del Art. 25 de la Ley X" << "Ley X";
        QTest::newRow("a continuación al final") << "Art. 3 del Código Civil a continuación del otro" << "Código Civil";
        QTest::newRow("sin de") << "Art. 5 COGEP" << "";
        QTest::newRow("solo el paréntesis") << "Art. 5 de (algo)" << "";
    }
    void laNormaDeLaLinea()
    {
        QFETCH(QString, linea);
        QFETCH(QString, esperado);
        QCOMPARE(lo_leido::laNormaDeLaLinea(linea).value_or(QString()), esperado);
    }

    // Sentence 1234 is both read and listed, yet appears once; the consulta found only in the list
    // is added after the readings' targets.
    void elTurnoSumaLasFuentesNuevas()
    {
        const QList<ChatLectura> lecturas {lectura("leer_sentencia", R"({"id_actuacion":1234})")};
        const QString texto = QStringLiteral("Texto.\n\n## Fuentes\n- Sentencia 1234\n- Consulta 45");
        QCOMPARE(claves(lo_leido::destinosDelTurno(lecturas, texto)), QStringLiteral("act:1234,sri:45"));
    }

    // A sentence alone gives no norm; " cogep" with spaces matches "cogep"; two different norms
    // give none; a norm of blanks, even on an unknown tool, is ignored.
    void laNormaDelTurno_data()
    {
        QTest::addColumn<QList<ChatLectura>>("lecturas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ninguna") << QList<ChatLectura> {lectura("leer_sentencia", R"({"id_actuacion":1})")} << "";
        QTest::newRow("la misma con espacios")
            << QList<ChatLectura> {lectura("leer_articulo", R"({"norma":"cogep","numero":"1"})"),
                                   lectura("ficha_de_norma", R"({"norma":" cogep "})")}
            << "cogep";
        QTest::newRow("dos normas") << QList<ChatLectura> {lectura("leer_articulo", R"({"norma":"cogep","numero":"1"})"),
                                                           lectura("leer_articulo", R"({"norma":"coip","numero":"1"})")}
                                    << "";
        QTest::newRow("en blanco no cuenta")
            << QList<ChatLectura> {lectura("leer_articulo", R"({"norma":"cogep"})"), lectura("x", R"({"norma":"  "})")}
            << "cogep";
    }
    void laNormaDelTurno()
    {
        QFETCH(QList<ChatLectura>, lecturas);
        QFETCH(QString, esperado);
        QCOMPARE(lo_leido::normaDelTurno(lecturas).value_or(QString()), esperado);
    }

    // The subject comes only from a first non-blank line that is a level-two "Informe" heading
    // followed by "·", ":" or "|"; bold marks around it are removed, and a subject left empty, a
    // carriage return inside it, or a heading at another level or on a later line gives none.
    void asuntoDelInforme_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("asunto");
        QTest::newRow("punto medio y negrita") << "\n  \n## Informe · **Despido de María**\nTexto" << "Despido de María";
        QTest::newRow("dos puntos") << "## Informe: Despido" << "Despido";
        QTest::newRow("barra") << "## Informe | Despido" << "Despido";
        QTest::newRow("segunda línea") << "Hola\n## Informe · Despido" << "";
        QTest::newRow("un solo #") << "# Informe · Despido" << "";
        QTest::newRow("tres #") << "### Informe · Despido" << "";
        QTest::newRow("sin asunto") << "## Informe · ****" << "";
        QTest::newRow("blancos dentro") << "## Informe: a" + kBlancos + "b" << "a" + kBlancos + "b";
        QTest::newRow("salto dentro") << "## Informe: a\rb" << "";
    }
    void asuntoDelInforme()
    {
        QFETCH(QString, texto);
        QFETCH(QString, asunto);
        QCOMPARE(lo_leido::asuntoDelInforme(texto).value_or(QString()), asunto);
    }

    // The expected output shows igualQue lower-cases, drops accents, turns the dash and
    // parentheses into spaces, collapses runs of blanks and trims, so spellings differing in case
    // and accents match.
    void igualQue()
    {
        QCOMPARE(lo_leido::igualQue(QStringLiteral("  Código  Orgánico—General de Procesos (COGEP) ")),
                 QStringLiteral("codigo organico general de procesos cogep"));
        QCOMPARE(lo_leido::igualQue(QStringLiteral("LEY DE COMPAÑÍAS")), lo_leido::igualQue(QStringLiteral("Ley de Compañias")));
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(PruebaLoLeido)
#include "prueba_lo_leido.moc"
