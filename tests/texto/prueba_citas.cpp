/*
 * Tests citation linking in answers. It covers links found by pattern against known destinations,
 * links verified by the service at given positions, the helpers that list cited numbers and build
 * destinations, and the table helpers that find outcome columns and size columns. enModoComprobado
 * reproduces the renderer: it splits the answer into markdown chunks, builds LoComprobado over the
 * countable text, takes each chunk's starting counts, then splits each countable piece into runs
 * and joins them with '|'. sentido supplies the outcome classification that the count and table
 * functions take as a parameter. describir flattens runs so that expected strings show which text
 * links to which key.
 */
#include "app_quira/texto/citas.h"
#include "app_quira/texto/lo_comprobado.h"
#include "app_quira/texto/marcado.h"
#include "app_quira/texto/tabla.h"

#include <QTest>

using lo_leido::Destino;

namespace {

// Outcome words as the case search reads them, enough for these tables.
std::optional<QString> sentido(const QString &celda)
{
    // Bold marks and case are dropped first, so "**Sin lugar**" is read as "sin lugar".
    const QString t = QString(celda).remove(QStringLiteral("**")).trimmed().toLower();
    // Tested as a prefix before the exact words, so "Parcialmente aceptado" is medio, not bien.
    if (t.startsWith(u"parcialmente"))
        return QStringLiteral("medio");
    if (t == u"sin lugar" || t == u"rechazado")
        return QStringLiteral("mal");
    if (t == u"con lugar" || t == u"aceptado")
        return QStringLiteral("bien");
    // Anything else, including an empty cell, is not an outcome.
    return std::nullopt;
}

Destino articulo(const QString &norma, const QString &numero)
{
    return lo_leido::destinoDeArticulo(norma, numero);
}

// Runs as text, a link as "[text→key]".
QString describir(const QList<Corrido> &corridos)
{
    // Example: a plain run "Art. " followed by the run "5" linked to art:cc:5 gives "Art.
    // [5→art:cc:5]".
    QString r;
    for (const Corrido &c : corridos)
        r += c.destino ? u'[' + c.texto + QStringLiteral("→") + c.destino->clave + u']' : c.texto;
    return r;
}

EnlaceComprobado enlace(const QString &cita, const QString &tipo, QList<PosicionDeCita> posiciones,
                        std::optional<QString> norma = {}, std::optional<QString> numero = {},
                        std::optional<QString> causa = {})
{
    // The fields go in the order cita, tipo, norma, numero, causa, an empty optional, then
    // posiciones.
    return EnlaceComprobado({cita, tipo, norma, numero, causa, std::nullopt, posiciones});
}

PosicionDeCita en(const QString &texto, const QString &cita, int vez = 0)
{
    // vez counts from zero. In "Art. 5 y Art. 5 y Art. 5", vez 1 restarts the search after 0 and
    // finds 9, giving {9, 15}.
    qsizetype i = -1;
    for (int k = 0; k <= vez; ++k)
        i = texto.indexOf(cita, i + 1);
    return {i, i + cita.size()};
}

// An answer shown block by block in verified mode, as the renderer does it: each
// block counts on from the counts of the blocks before it.
QString enModoComprobado(const QString &texto, const QList<EnlaceComprobado> &enlaces)
{
    // loQueSeCuenta leaves code spans out of the pieces, so text on either side of one becomes a
    // separate piece, as "Ver |." shows.
    const auto trozos = marcado::trozos(texto);
    const LoComprobado comprobado(texto, enlaces, citas::loQueSeCuenta(trozos, sentido));
    const auto inicios = citas::iniciosDeLosTrozos(trozos, comprobado, sentido);
    QStringList r;
    for (qsizetype i = 0; i < trozos.size(); ++i) {
        // Each chunk starts from its own entry in inicios, so a link in a later block lands on the
        // occurrence counted across the whole answer.
        CuentaDeCitas cuenta = comprobado.cuenta(inicios.at(i));
        for (const Tira &pieza : citas::loQueSeCuenta(trozos.at(i), sentido))
            r.append(describir(cuenta.partir(pieza.texto())));
    }
    return r.join(u'|');
}

} // namespace

class PruebaCitas : public QObject
{
    Q_OBJECT

private slots:
    // The rows expect: short court cases padded to four digits in the key; 14 digits shown grouped
    // while the key keeps the bare digits; 13 digits linked as written; already-hyphenated or
    // lowercase cases left plain. For articles: only "Art."/"arts." with a dot, only the cited
    // number linked, and no link for 55, 5e, or the numbers after 5 in an enumeration.
    void porPatron_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("corridos");

        QTest::newRow("corte corta") << "la 12-20-EP dice" << "la [12-20-EP→causa:0012-20-EP] dice";
        QTest::newRow("corte con sufijo") << "1234-20-EP/21" << "[1234-20-EP/21→causa:1234-20-EP]";
        QTest::newRow("catorce cifras") << "causa 17230202400123." << "causa [17230-2024-00123→causa:17230202400123].";
        QTest::newRow("trece cifras") << "1723020240012" << "[1723020240012→causa:1723020240012]";
        QTest::newRow("con sus guiones") << "17230-2024-00123" << "17230-2024-00123";
        QTest::newRow("enumeración") << "arts. 5, 7 y 9" << "arts. [5→art:cc:5], 7 y 9";
        QTest::newRow("mayúsculas") << "ART. 5" << "ART. 5";
        QTest::newRow("sin punto") << "Art 5" << "Art 5";
        QTest::newRow("letra de sufijo") << "Art. 5-A" << "Art. [5-A→art:cc:5-a]";
        QTest::newRow("cincuenta y cinco") << "Art. 55" << "Art. 55";
        QTest::newRow("al principio y al final") << "17230202400123 y 1357-18-EP"
                                                 << "[17230-2024-00123→causa:17230202400123] y "
                                                    "[1357-18-EP→causa:1357-18-EP]";
        QTest::newRow("solo la cita") << "Art. 5" << "Art. [5→art:cc:5]";
        QTest::newRow("unidos por e") << "Art. 5 e 7" << "Art. [5→art:cc:5] e 7";
        QTest::newRow("una e de sufijo") << "Art. 5e" << "Art. 5e";
        QTest::newRow("causa en minúsculas") << "12-20-ep" << "12-20-ep";
    }
    void porPatron()
    {
        QFETCH(QString, texto);
        QFETCH(QString, corridos);
        // Destinations for cc 5, 5-a and 7, cp 7, and one entry known only from a sources list.
        const QList<Destino> destinos{
            articulo(QStringLiteral("cc"), QStringLiteral("5")),
            articulo(QStringLiteral("cc"), QStringLiteral("5-a")),
            articulo(QStringLiteral("cc"), QStringLiteral("7")),
            articulo(QStringLiteral("cp"), QStringLiteral("7")),
            // Named by the sources list only: not openable.
            Destino{.clave = QStringLiteral("fuente:Ley X:9"), .numero = QStringLiteral("9"),
                    .nombreDeLaNorma = QStringLiteral("Ley X")},
        };
        QCOMPARE(describir(citas::porPatron(texto, destinos)), corridos);
    }

    void laCausaDeLosDestinos()
    {
        Destino conocida = lo_leido::destinoDeCausa(QStringLiteral("0012-20-EP"));
        conocida.rotulo = QStringLiteral("la del turno");
        // A case matched to a destination that is passed in keeps that destination's rotulo.
        const auto r = citas::porPatron(QStringLiteral("12-20-EP"), {conocida});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().destino->rotulo, QStringLiteral("la del turno"));
    }

    void numerosCitados()
    {
        // Order and repeats are kept, and enumerations are split on ",", "y" and "e";
        // trozosDeLaEnumeracion also returns the separators.
        QCOMPARE(citas::numerosCitados(QStringLiteral("artículo 10.1, Arts. 5-A y 7 e 8; Art. 5")),
                 (QStringList{"10.1", "5-A", "7", "8", "5"}));
        QCOMPARE(citas::trozosDeLaEnumeracion(QStringLiteral("5, 7 y 9")),
                 (QStringList{"5", ", ", "7", " y ", "9"}));
    }

    void destinosDeLaConstruccion()
    {
        const QString texto = QStringLiteral("Art. 5, Art. 6 y Art. 7; Art. 5");
        const QList<Destino> destinos{articulo(QStringLiteral("cc"), QStringLiteral("6"))};
        // 5, 6, 7 and 5 are cited, and 6 has a destination, so the rest without repeats is 5 and
        // 7.
        QCOMPARE(citas::numerosSinDestino(texto, destinos), (QStringList{"5", "7"}));
        const auto existe = [](const QString &, const QString &n) -> std::optional<bool> {
            if (n == u"5")
                return true;
            if (n == u"7")
                return false;
            return std::nullopt;
        };
        // existe answers true for 5, false for 7, unknown otherwise. Only 5 is added, labelled
        // "Art. 5", after the existing 6, giving 2. With the flag set or no norm, only the
        // existing destination is returned.
        const auto r = citas::destinosDeLaConstruccion(destinos, QStringLiteral("cc"), false, texto, existe);
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.last().clave, QStringLiteral("art:cc:5"));
        QCOMPARE(r.last().rotulo, QStringLiteral("Art. 5"));
        QCOMPARE(citas::destinosDeLaConstruccion(destinos, QStringLiteral("cc"), true, texto, existe).size(), 1);
        QCOMPARE(citas::destinosDeLaConstruccion(destinos, std::nullopt, false, texto, existe).size(), 1);
    }

    void comprobadas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("corridos");

        QTest::newRow("solo la segunda de tres") << "Art. 5 y Art. 5 y Art. 5"
                                                 << "Art. 5 y [Art. 5→art:cc:5] y Art. 5";
        QTest::newRow("no dentro de otra palabra") << "Art. 55 y Art. 5 y Art. 5"
                                                   << "Art. 55 y Art. 5 y [Art. 5→art:cc:5]";
        QTest::newRow("a través de los bloques") << "Art. 5\n\n- Art. 5\n- Art. 5"
                                                  << "Art. 5|[Art. 5→art:cc:5]|Art. 5";
        QTest::newRow("nunca en código") << "`Art. 5` y Art. 5 y Art. 5"
                                         << " y Art. 5 y [Art. 5→art:cc:5]";
    }
    void comprobadas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, corridos);
        // The service verified the second whole occurrence outside code marks.
        const QString cita = QStringLiteral("Art. 5");
        // The second whole occurrence is textual occurrence 2 when the text opens with a code
        // span, or when "Art. 55" comes first, since indexOf also finds "Art. 5" inside it.
        // Otherwise it is occurrence 1.
        const int segunda = texto.startsWith(u'`') || texto.contains(u"55") ? 2 : 1;
        const auto e = enlace(cita, QStringLiteral("articulo"), {en(texto, cita, segunda)}, QStringLiteral("cc"),
                              QStringLiteral("5"));
        QCOMPARE(enModoComprobado(texto, {e}), corridos);
    }

    // A position where a longer verified text begins is not a position of the shorter.
    void laPosicionEsDeSuMismaCita()
    {
        // The short link's position is the first 6 characters of the long citation, so it lies
        // inside another citation's text. Only the long one may link, and the later "Art. 5" stays
        // plain.
        const QString texto = QStringLiteral("El Art. 5 del Código Civil dice; luego el Art. 5 solo.");
        const QString corta = QStringLiteral("Art. 5");
        const QString larga = QStringLiteral("Art. 5 del Código Civil");
        const QList<EnlaceComprobado> enlaces{
            enlace(larga, QStringLiteral("articulo"), {en(texto, larga)}, QStringLiteral("cc"), QStringLiteral("5")),
            enlace(corta, QStringLiteral("articulo"), {{en(texto, larga).inicio, en(texto, larga).inicio + 6}},
                   QStringLiteral("cp"), QStringLiteral("5")),
        };
        QCOMPARE(enModoComprobado(texto, enlaces),
                 QStringLiteral("El [Art. 5 del Código Civil→art:cc:5] dice; luego el Art. 5 solo."));
    }

    // An occurrence in a code mark counts on neither side, so the verified one is
    // the one linked, and the one after it stays plain.
    void seCuentaComoSeMuestra()
    {
        const QString texto = QStringLiteral("Ver `Art. 5`.\n\nEl Art. 5 dice y el Art. 5 también.");
        const QString cita = QStringLiteral("Art. 5");
        // Occurrence 1 is the first one outside the code span.
        const auto e = enlace(cita, QStringLiteral("articulo"), {en(texto, cita, 1)}, QStringLiteral("cc"),
                              QStringLiteral("5"));
        QCOMPARE(enModoComprobado(texto, {e}),
                 QStringLiteral("Ver |.|El [Art. 5→art:cc:5] dice y el Art. 5 también."));
    }

    void coincidencias()
    {
        // The second link must match only where "Art. 5" is whole. In "XArt. 5" a letter touches
        // it on the left.
        const QString texto = QStringLiteral("Art. 5 del Código y Art. 5; XArt. 5");
        const QList<EnlaceComprobado> enlaces{
            enlace(QStringLiteral("Art. 5"), QStringLiteral("articulo"), {}, QStringLiteral("a"), QStringLiteral("5")),
            enlace(QStringLiteral("Art. 5 del Código"), QStringLiteral("articulo"), {}, QStringLiteral("b"),
                   QStringLiteral("5")),
            enlace(QStringLiteral("5;"), QStringLiteral("articulo"), {}, QStringLiteral("c"), QStringLiteral("5")),
        };
        const LoComprobado c(texto, enlaces, {Tira(texto)});
        // Citations are listed longest first.
        QCOMPARE(c.citas(), (QStringList{"Art. 5 del Código", "Art. 5", "5;"}));
        // "Art. 5 del Código" is 17 characters and " y " brings the next match to 20. "5;" at 25
        // lies inside that match and "XArt. 5" fails the word test, so neither is reported.
        const QList<LoComprobado::Coincidencia> esperadas{{"Art. 5 del Código", 0}, {"Art. 5", 20}};
        QCOMPARE(c.coincidencias(texto), esperadas);
        // A cited text ending in punctuation has no test on its right.
        QCOMPARE(c.coincidencias(QStringLiteral("a 5;b")).size(), 1);
    }

    void causaComprobadaDeCatorceCifras()
    {
        const QString texto = QStringLiteral("La causa 17230202400123 sigue.");
        const QString cita = QStringLiteral("17230202400123");
        // A verified case is shown grouped like a pattern-found one, and keyed by its bare digits.
        const auto e = enlace(cita, QStringLiteral("causa"), {en(texto, cita)}, {}, {}, cita);
        QCOMPARE(enModoComprobado(texto, {e}),
                 QStringLiteral("La causa [17230-2024-00123→causa:17230202400123] sigue."));
    }

    void posicionesQueNoSirven()
    {
        const QString texto = QStringLiteral("Art. 5");
        // Each position is unusable: past the end, reversed, running past the 6 characters, or
        // negative. The second link has an unknown type, so nothing links.
        const QList<EnlaceComprobado> enlaces{
            enlace(texto, QStringLiteral("articulo"), {{0, 99}, {0, -1}, {3, 9}, {-4, 2}}, QStringLiteral("cc"),
                   QStringLiteral("5")),
            enlace(QStringLiteral("x"), QStringLiteral("otra"), {{0, 1}}),
        };
        QCOMPARE(enModoComprobado(texto, enlaces), texto);
    }

    void destinosDeLoComprobado()
    {
        const QList<EnlaceComprobado> enlaces{
            enlace(QStringLiteral("sin sitio"), QStringLiteral("causa"), {}, {}, {}, QStringLiteral("0012-20-ep")),
            enlace(QStringLiteral("Código"), QStringLiteral("norma"), {{5, 11}}, QStringLiteral("cc")),
            enlace(QStringLiteral("Art. 5"), QStringLiteral("articulo"), {{40, 46}, {2, 8}}, QStringLiteral("cc"),
                   QStringLiteral("5")),
            enlace(QStringLiteral("Ley"), QStringLiteral("norma"), {{20, 23}}, QStringLiteral("ley")),
            enlace(QStringLiteral("Art. 5 bis"), QStringLiteral("articulo"), {{30, 40}}, QStringLiteral("cc"),
                   QStringLiteral("5")),
        };
        QStringList claves;
        for (const Destino &d : lo_comprobado::destinosDeLoComprobado(enlaces))
            claves.append(d.clave);
        // The expected keys follow the earliest position, with the position-less case last. The
        // two cc 5 articles give one key, there is no norma:cc, and the case number comes back
        // uppercased.
        QCOMPARE(claves, (QStringList{"art:cc:5", "norma:ley", "causa:0012-20-EP"}));
    }

    void estaComprobado()
    {
        const QList<EnlaceComprobado> enlaces{
            enlace(QStringLiteral("Art. 5"), QStringLiteral("articulo"), {}, QStringLiteral("cc"), QStringLiteral("5")),
            enlace(QStringLiteral("17230202400123"), QStringLiteral("causa"), {}, {}, {}, QStringLiteral("17230202400123")),
        };
        using lo_comprobado::estaComprobado;
        // Cases match on the exact number, so a different last digit is not verified.
        QVERIFY(estaComprobado(lo_leido::destinoDeCausa(QStringLiteral("17230202400123")), enlaces));
        QVERIFY(!estaComprobado(lo_leido::destinoDeCausa(QStringLiteral("17230202400124")), enlaces));
        // A norm destination is expected to count as verified even though no link names that norm.
        QVERIFY(estaComprobado(Destino{.clave = QStringLiteral("norma:otra"), .norma = QStringLiteral("otra")}, enlaces));
        Destino fuente{.clave = QStringLiteral("fuente:Código Civil:5"), .numero = QStringLiteral("5"),
                       .nombreDeLaNorma = QStringLiteral("Código Civil")};
        // A destination named only by a sources list is not verified until it carries the norm cc
        // of the verified Art. 5.
        QVERIFY(!estaComprobado(fuente, enlaces));
        fuente.norma = QStringLiteral("cc");
        QVERIFY(estaComprobado(fuente, enlaces));
    }

    void columnasDeResultado_data()
    {
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<QList<bool>>("resultado");

        // The rows expect a column to count as a result column when every body cell is an outcome
        // word or empty. One other word, such as "Pendiente", rules it out. A header with no body
        // is false. Rows shorter than the header leave the missing cells out, as "vacías y cortas"
        // shows.
        QTest::newRow("resultados") << QList<QStringList>{{"Causa", "Resultado"},
                                                          {"1", "Con lugar"},
                                                          {"2", "**Sin lugar**"},
                                                          {"3", "Parcialmente aceptado"},
                                                          {"4", ""}}
                                    << QList<bool>{false, true};
        QTest::newRow("una palabra que no es") << QList<QStringList>{{"R"}, {"Con lugar"}, {"Pendiente"}}
                                               << QList<bool>{false};
        QTest::newRow("solo cabecera") << QList<QStringList>{{"R"}} << QList<bool>{false};
        QTest::newRow("vacías y cortas") << QList<QStringList>{{"A", "B"}, {""}} << QList<bool>{true, true};
    }
    void columnasDeResultado()
    {
        QFETCH(QList<QStringList>, filas);
        QFETCH(QList<bool>, resultado);
        QCOMPARE(tabla::columnasDeResultado(filas, sentido), resultado);
    }

    void anchos_data()
    {
        QTest::addColumn<QList<QStringList>>("filas");
        QTest::addColumn<qreal>("minimo");
        QTest::addColumn<qreal>("disponible");
        QTest::addColumn<QList<qreal>>("anchos");

        // Every unit is 5 wide: the ideal widths of "aa", "bbbb", "c" with margins
        // are 21, 41 and 16.
        const QList<QStringList> cortas{{"aa", "bbbb", "c"}};
        QTest::newRow("estrecha: 420 y desplaza") << cortas << 0.0 << 300.0
                                                  << QList<qreal>{420.0 * 21 / 78, 420.0 * 41 / 78, 420.0 * 16 / 78};
        QTest::newRow("ancha: estirada") << cortas << 0.0 << 1000.0
                                         << QList<qreal>{1000.0 * 21 / 78, 1000.0 * 41 / 78, 1000.0 * 16 / 78};
        QTest::newRow("una columna, 140") << QList<QStringList>{{"a"}} << 0.0 << 100.0 << QList<qreal>{140};
        QTest::newRow("palabra larga") << QList<QStringList>{{"x"}, {QString(100, u'w') + " y"}} << 0.0 << 300.0
                                       << QList<qreal>{501};
        QTest::newRow("mínimo de las leyes") << QList<QStringList>{{"a", "b"}, {"uno dos", "x"}} << 124.0 << 100.0
                                             << QList<qreal>{140, 140};
        // min 10+11 and 5+11, ideal 445+11 and 5+11: the target 280 lies between.
        QStringList palabras(30, QStringLiteral("ab"));
        QTest::newRow("entre mínimo e ideal") << QList<QStringList>{{"a", "b"}, {palabras.join(u' '), "x"}} << 0.0
                                              << 0.0 << QList<qreal>{264, 16};
    }
    void anchos()
    {
        QFETCH(QList<QStringList>, filas);
        QFETCH(qreal, minimo);
        QFETCH(qreal, disponible);
        QFETCH(QList<qreal>, anchos);
        // Every character counts as 5 px, whatever the measure kind or boldness.
        const auto medir = [](const QString &t, tabla::Medida, bool) { return qreal(t.size()) * 5; };
        // No column is a result column in these rows.
        const QList<bool> resultado(filas.first().size(), false);
        const QList<qreal> r = tabla::anchosDeLasColumnas(filas, resultado, minimo, disponible, medir);
        QCOMPARE(r.size(), anchos.size());
        for (qsizetype i = 0; i < r.size(); ++i)
            QVERIFY2(qAbs(r.at(i) - anchos.at(i)) < 1e-6, qPrintable(QString::number(r.at(i))));
    }

    // Case numbers are measured as shown, in the data face; pills with their room.
    void comoSeMide()
    {
        QStringList medidos;
        const auto medir = [&](const QString &t, tabla::Medida m, bool negrita) {
            // Each call records the measure kind as a number, '!' if bold, then the text exactly
            // as measured.
            medidos.append(QString::number(int(m)) + (negrita ? u'!' : u' ') + t);
            return qreal(10);
        };
        const QList<QStringList> filas{{"Causa", "Resultado"}, {"**17230202400123**", "Con lugar"}};
        const auto anchos = tabla::anchosDeLasColumnas(filas, {false, true}, 0, 0, medir);
        QVERIFY(medidos.contains(QStringLiteral("0 CAUSA")));
        QVERIFY(medidos.contains(QStringLiteral("2!17230-2024-00123")));
        QVERIFY(medidos.contains(QStringLiteral("1 Con lugar")));
        // Ideal 21 and 10 + 18 + 11, stretched to the 280 of two columns.
        QCOMPARE(anchos.at(1), 39.0 * 280 / 60);
    }
};

// No widgets are built, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PruebaCitas)
#include "prueba_citas.moc"
