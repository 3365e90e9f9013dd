/*
 * Checks the formato helpers against fixed expected strings using Qt Test's data-driven pattern.
 * Each slot ending in _data declares typed columns and adds named rows. Qt Test then runs the slot
 * of the same name once per row, and that slot reads the columns with QFETCH and checks them with
 * QCOMPARE. The rows cover dates, accent folding, case numbers, case titles, combo ordering,
 * capitalisation, money, thousands and counted nouns, with extra rows for empty, null, rounding
 * and extreme inputs. The slots share no state, so they can run in any order.
 */
#include "app_quira/formato/formato.h"

#include <QTest>

#include <limits>

// The formatters' exact output, case by case.
class PruebaFormato : public QObject
{
    Q_OBJECT

private slots:
    void fecha_data()
    {
        QTest::addColumn<QDateTime>("fecha");
        QTest::addColumn<QString>("texto");
        QTest::newRow("día y mes con cero") << QDateTime(QDate(2024, 3, 5), QTime(10, 0)) << "05/03/2024";
        // The year is not zero-padded: year 5 prints as "5", while day and month always take two
        // digits.
        QTest::newRow("año de una cifra") << QDateTime(QDate(5, 1, 1), QTime(0, 0)) << "01/01/5";
        QTest::newRow("dos cifras sin relleno") << QDateTime(QDate(2023, 12, 31), QTime(23, 59)) << "31/12/2023";
        // The value's own fields: a late hour in UTC is not moved to another day.
        QTest::newRow("en UTC") << QDateTime(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC) << "05/03/2024";
        QTest::newRow("con desfase")
            << QDateTime(QDate(2024, 3, 6), QTime(0, 30), Qt::OffsetFromUTC, -5 * 3600) << "06/03/2024";
        // An invalid QDateTime must give an empty string, not a placeholder.
        QTest::newRow("nada") << QDateTime() << "";
    }

    void fecha()
    {
        QFETCH(QDateTime, fecha);
        QFETCH(QString, texto);
        QCOMPARE(formato::fecha(fecha), texto);
        // Checks that the std::optional overload agrees with the plain one. An invalid value is
        // passed as nullopt, so both paths must return "" for the "nada" row.
        QCOMPARE(formato::fecha(fecha.isValid() ? std::optional<QDateTime>(fecha) : std::nullopt), texto);
    }

    void fechaDeUnDia()
    {
        QCOMPARE(formato::fecha(QDate(1999, 7, 9)), QStringLiteral("09/07/1999"));
        // An empty optional QDate yields a null QString.
        QCOMPARE(formato::fecha(std::optional<QDate>()), QString());
    }

    void sinTildes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("clave");
        // Only á é í ó ú ü ñ lose their marks. Every letter is also lowercased, so "Ñandú" becomes
        // "nandu".
        QTest::newRow("eñe y tilde") << "Ñandú" << "nandu";
        QTest::newRow("diéresis") << "PINGÜINO" << "pinguino";
        QTest::newRow("todas") << "áéíóúüñÁÉÍÓÚÜÑ" << "aeiouunaeiouun";
        // Accented letters outside the Spanish set are lowercased but keep their accents, so À
        // becomes à, not a.
        QTest::newRow("otras solo en minúscula") << "À Ç ê" << "à ç ê";
        // A decomposed accent (E followed by U+0301) is a separate code point, so the combining
        // mark survives while the E is lowercased.
        QTest::newRow("acento combinado se queda") << QString("CAFE\u0301") << QString("cafe\u0301");
        QTest::newRow("vacío") << "" << "";
    }

    void sinTildes()
    {
        QFETCH(QString, texto);
        QFETCH(QString, clave);
        QCOMPARE(formato::sinTildes(texto), clave);
    }

    void numeroDeCausa_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("texto");
        // Only exactly 14 characters are split, as 5, 4 and 5: "17230202400123" becomes
        // "17230-2024-00123". Lengths 13 and 15 come back unchanged.
        QTest::newRow("14") << "ABCDEFGHIJKLMN" << "ABCDE-FGHI-JKLMN";
        QTest::newRow("cifras") << "17230202400123" << "17230-2024-00123";
        QTest::newRow("13") << "ABCDEFGHIJKLM" << "ABCDEFGHIJKLM";
        QTest::newRow("15") << "ABCDEFGHIJKLMNO" << "ABCDEFGHIJKLMNO";
        // Only the length counts: dashes already there are cut like any character.
        QTest::newRow("14 con guiones") << "12345-6789-012" << "12345--678-9-012";
        QTest::newRow("vacío") << "" << "";
    }

    void numeroDeCausa()
    {
        QFETCH(QString, numero);
        QFETCH(QString, texto);
        QCOMPARE(formato::numeroDeCausa(numero), texto);
    }

    void caratula_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("demandado");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ambos") << "Ana Pérez" << "Banco del Austro" << "Ana Pérez vs. Banco del Austro";
        // A null QString and an empty one count the same, and the separator appears only when both
        // sides have text.
        QTest::newRow("nulo y vacío") << QString() << "" << "";
        QTest::newRow("ambos nulos") << QString() << QString() << "";
        QTest::newRow("vacío y B") << "" << "B" << "B";
        QTest::newRow("A y nulo") << "A" << QString() << "A";
        // Blank counts as text: "A" and " " join as "A" + " vs. " + " ", leaving two trailing
        // spaces.
        QTest::newRow("un lado en blanco no está vacío") << "A" << " " << "A vs.  ";
    }

    void caratula()
    {
        QFETCH(QString, actor);
        QFETCH(QString, demandado);
        QFETCH(QString, texto);
        QCOMPARE(formato::caratula(actor, demandado), texto);
    }

    void ordenarParaCombo_data()
    {
        QTest::addColumn<QStringList>("etiquetas");
        QTest::addColumn<QStringList>("orden");
        // When every label is a number, the order is by numeric value, largest first, so "10"
        // comes before "2".
        QTest::newRow("números de mayor a menor") << QStringList{"2", "10", "1"} << QStringList{"10", "2", "1"};
        // A single non-numeric label switches the whole list to text order, where "10" < "1a" <
        // "2".
        QTest::newRow("uno no es número: como texto")
            << QStringList{"2", "10", "1a"} << QStringList{"10", "1a", "2"};
        // Text order compares folded forms (avila, avion, azuay), so case and accents do not
        // affect position.
        QTest::newRow("sin tildes") << QStringList{"Azuay", "avión", "Ávila"}
                                    << QStringList{"Ávila", "avión", "Azuay"};
        // Whitespace around digits still counts as numeric here, and the order follows the digits'
        // value.
        QTest::newRow("números con blancos") << QStringList{" 7 ", "2023", "\t15"}
                                             << QStringList{"2023", "\t15", " 7 "};
        // Longer than any integer type: compared by value all the same.
        QTest::newRow("cifras largas")
            << QStringList{"99999999999999999999999", "100000000000000000000000", "5", "0099999999999999999999999"}
            << QStringList{"100000000000000000000000", "99999999999999999999999", "0099999999999999999999999", "5"};
        QTest::newRow("vacía") << QStringList{} << QStringList{};
        // An empty label is not a number, so the list falls back to text order and "" sorts first.
        QTest::newRow("una etiqueta vacía") << QStringList{"3", ""} << QStringList{"", "3"};
    }

    void ordenarParaCombo()
    {
        QFETCH(QStringList, etiquetas);
        QFETCH(QStringList, orden);
        struct Opcion
        {
            QString texto;
            int valor;
        };
        QList<Opcion> opciones;
        for (const QString &e : etiquetas)
            opciones.append({e, int(opciones.size())});
        // A copy is taken before the call so the test can check afterwards that the input list was
        // neither reordered nor resized.
        const QList<Opcion> antes = opciones;
        // The lambda tells ordenarParaCombo which text to sort by. Any element type works as long
        // as it yields a QString.
        const QList<Opcion> ordenadas = formato::ordenarParaCombo(opciones, [](const Opcion &o) { return o.texto; });
        QStringList textos;
        for (const Opcion &o : ordenadas)
            textos.append(o.texto);
        QCOMPARE(textos, orden);
        QCOMPARE(opciones.size(), antes.size());
        for (qsizetype i = 0; i < opciones.size(); ++i)
            QCOMPARE(opciones.at(i).texto, antes.at(i).texto);
    }

    void mayusculas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("conMayuscula");
        QTest::addColumn<QString>("enFrase");
        QTest::addColumn<QString>("enNombre");
        QTest::newRow("vacío") << "" << "" << "" << "";
        QTest::newRow("frase") << "hola MUNDO" << "Hola MUNDO" << "Hola mundo" << "Hola Mundo";
        QTest::newRow("eñe") << "ñandú" << "Ñandú" << "Ñandú" << "Ñandú";
        // Runs of spaces are kept as they are. In enNombre, each letter that follows a space is
        // capitalised and the rest are lowercased.
        QTest::newRow("espacios dobles se quedan")
            << "MARÍA  DE LOS ÁNGELES" << "MARÍA  DE LOS ÁNGELES" << "María  de los ángeles"
            << "María  De Los Ángeles";
        // The capital goes on the first character only. When that character is a space,
        // conMayuscula and enFrase change nothing, while enNombre still capitalises the "j".
        QTest::newRow("espacio al principio") << " juan" << " juan" << " juan" << " Juan";
        // Uppercase ß expands to "SS", so the result can be one character longer than the input.
        QTest::newRow("mayúscula de dos letras") << "ßa" << "SSa" << "SSa" << "SSa";
    }

    void mayusculas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, conMayuscula);
        QFETCH(QString, enFrase);
        QFETCH(QString, enNombre);
        QCOMPARE(formato::conMayuscula(texto), conMayuscula);
        QCOMPARE(formato::enFrase(texto), enFrase);
        QCOMPARE(formato::enNombre(texto), enNombre);
    }

    void dinero_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("miles y medio") << 1234.5 << "$1,234.50";
        // The minus sign goes before the dollar sign, and the cents are rounded to two places:
        // -1234.567 becomes "-$1,234.57".
        QTest::newRow("negativo redondeado") << -1234.567 << "-$1,234.57";
        // A negative value that rounds to zero keeps its sign, whereas -0.0 itself does not (see
        // the next row).
        QTest::newRow("negativo casi cero") << -0.004 << "-$0.00";
        QTest::newRow("cero") << 0.0 << "$0.00";
        QTest::newRow("cero negativo") << -0.0 << "$0.00";
        QTest::newRow("millones") << 1234567.891 << "$1,234,567.89";
        QTest::newRow("cien mil") << 100000.0 << "$100,000.00";
        // Rounding can carry into a new thousands group: 999.995 becomes "$1,000.00".
        QTest::newRow("sube de grupo") << 999.995 << "$1,000.00";
        // The exact binary value decides: 2.675 is a little below, 0.125 exactly half.
        QTest::newRow("por debajo de la mitad") << 2.675 << "$2.67";
        QTest::newRow("justo la mitad") << 0.125 << "$0.13";
    }

    void dinero()
    {
        QFETCH(double, valor);
        QFETCH(QString, texto);
        QCOMPARE(formato::dinero(valor), texto);
    }

    void miles_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("texto");
        // Groups use a dot, unlike the comma used by dinero.
        QTest::newRow("mil") << qint64(1234) << "1.234";
        QTest::newRow("millón") << qint64(1000000) << "1.000.000";
        QTest::newRow("tres cifras") << qint64(999) << "999";
        QTest::newRow("negativo") << qint64(-1234) << "-1.234";
        QTest::newRow("negativo de tres") << qint64(-123) << "-123";
        QTest::newRow("cero") << qint64(0) << "0";
        // The lowest qint64 has no positive counterpart in the same type, and it must still print
        // all its groups.
        QTest::newRow("el menor") << std::numeric_limits<qint64>::min() << "-9.223.372.036.854.775.808";
    }

    void miles()
    {
        QFETCH(qint64, n);
        QFETCH(QString, texto);
        QCOMPARE(formato::miles(n), texto);
    }

    // One alone takes the singular; none, several and any other number the plural.
    void cuantos_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("texto");
        QTest::newRow("una") << qint64(1) << "1 causa";
        QTest::newRow("ninguna") << qint64(0) << "0 causas";
        QTest::newRow("dos") << qint64(2) << "2 causas";
        QTest::newRow("menos una") << qint64(-1) << "-1 causas";
        QTest::newRow("once") << qint64(11) << "11 causas";
        // The count is printed without grouping, unlike miles.
        QTest::newRow("miles sin separadores") << qint64(1234) << "1234 causas";
    }
    void cuantos()
    {
        QFETCH(qint64, n);
        QFETCH(QString, texto);
        QCOMPARE(formato::cuantos(n, QStringLiteral("causa"), QStringLiteral("causas")), texto);
    }
};

// Generates main with a QCoreApplication rather than a GUI application. The .moc include below is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(PruebaFormato)
#include "prueba_formato.moc"
