#include "app_services/common/expresion_ecma.h"

#include <QTest>

// ECMAScript patterns keep their meaning under PCRE2.
class PruebaExpresionEcma : public QObject
{
    Q_OBJECT

private slots:
    void coincide_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("coincide");

        // \s must also take no-break, line-separator, byte-order-mark and ideographic spaces.
        QTest::newRow("\\s y el espacio duro") << "a\\sb" << QStringLiteral("a\u00A0b") << true;
        QTest::newRow("\\s y el separador de línea") << "a\\sb" << QStringLiteral("a\u2028b") << true;
        QTest::newRow("\\s y la marca de orden") << "a\\sb" << QStringLiteral("a\uFEFFb") << true;
        QTest::newRow("\\s y el espacio ideográfico") << "a\\s+b" << QStringLiteral("a \u3000b") << true;
        QTest::newRow("\\s no es una letra") << "a\\sb" << "axb" << false;
        QTest::newRow("\\s dentro de corchetes") << "a[\\s,]b" << QStringLiteral("a\u00A0b") << true;
        QTest::newRow("\\S no es el espacio duro") << "a\\Sb" << QStringLiteral("a\u00A0b") << false;
        QTest::newRow("\\S es una letra") << "a\\Sb" << "axb" << true;
        QTest::newRow("el punto no cruza \\r") << "a.b" << "a\rb" << false;
        QTest::newRow("el punto no cruza U+2029") << "a.b" << QStringLiteral("a\u2029b") << false;
        QTest::newRow("el punto toma una tilde") << "a.b" << QStringLiteral("a\u00E9b") << true;
        QTest::newRow("el punto es literal en corchetes") << "a[.]b" << "axb" << false;
        // PCRE2 by default lets $ match before a trailing newline; here it must fail.
        QTest::newRow("$ solo al final") << "fin$" << "fin\n" << false;
        QTest::newRow("$ al final") << "fin$" << "el fin" << true;
        QTest::newRow("\\$ es literal") << "\\$5" << "$5" << true;
        QTest::newRow("\\u de cuatro cifras") << "\\u00e9" << QStringLiteral("\u00E9") << true;
        QTest::newRow("\\u con llaves") << "\\u{1F600}" << QStringLiteral("\U0001F600") << true;
        // [] matches nothing and [^] matches any character, newline included.
        QTest::newRow("[] no toma nada") << "a[]" << "a" << false;
        QTest::newRow("[^] toma un salto") << "a[^]b" << "a\nb" << true;
        QTest::newRow("[ dentro de corchetes") << "[[:]+" << "[:" << true;
        // U+0663 is an Arabic-Indic three, so \d must stay ASCII.
        QTest::newRow("\\d es ASCII") << "\\d" << QStringLiteral("\u0663") << false;
        QTest::newRow("propiedades Unicode") << "e\\p{M}*x" << QStringLiteral("e\u0301x") << true;
    }
    void coincide()
    {
        QFETCH(QString, patron);
        QFETCH(QString, texto);
        QFETCH(bool, coincide);
        const QRegularExpression e = expresion_ecma::compilar(patron);
        // Validity is checked first, so a pattern that fails to compile reports PCRE2's message
        // instead of a bare mismatch.
        QVERIFY2(e.isValid(), qPrintable(e.errorString()));
        QCOMPARE(e.match(texto).hasMatch(), coincide);
    }

    // With the "m" flag ^ and $ stand at every line terminator of ECMAScript.
    void multilinea_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("queda");

        // The pattern drops "# " after every line start, whatever the terminator. The "no en
        // medio" row keeps a "# " that follows a space.
        QTest::newRow("saltos") << "a\n# b\n# c" << "a\nb\nc";
        QTest::newRow("retorno de carro") << "a\r# b" << "a\rb";
        QTest::newRow("separador de línea") << QStringLiteral("a\u2028# b") << QStringLiteral("a\u2028b");
        QTest::newRow("no en medio") << "a # b" << "a # b";
    }
    void multilinea()
    {
        QFETCH(QString, texto);
        QFETCH(QString, queda);
        const auto titulo = expresion_ecma::compilar(QStringLiteral("^#\\s"), QRegularExpression::MultilineOption);
        QCOMPARE(QString(texto).remove(titulo), queda);
        const auto fin = expresion_ecma::compilar(QStringLiteral("x$"), QRegularExpression::MultilineOption);
        // x$ must match before \r but not before an ordinary letter.
        QVERIFY(fin.match(QStringLiteral("ax\rb")).hasMatch());
        QVERIFY(!fin.match(QStringLiteral("axb")).hasMatch());
    }

    void sinPropiedadesUnicode()
    {
        const auto e = expresion_ecma::compilar(QStringLiteral("\\w"), QRegularExpression::UseUnicodePropertiesOption);
        // The option passed in is removed, and \w stays ASCII, so ñ does not match.
        QVERIFY(!(e.patternOptions() & QRegularExpression::UseUnicodePropertiesOption));
        QVERIFY(!e.match(QStringLiteral("\u00F1")).hasMatch());
    }
};

QTEST_GUILESS_MAIN(PruebaExpresionEcma)
#include "prueba_expresion_ecma.moc"
