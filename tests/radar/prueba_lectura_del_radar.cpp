/*
 * Checks the radar's reading helpers in lectura: digit filtering and the hyphenated case-number
 * shape, the input mask on a line edit, how detection dates are worded against a fixed clock, and
 * the colour, labels, title and representative read from case JSON. Two local helpers turn JSON
 * text into RadarCausa and RadarParte, so each data row stays a short literal. The Plazos copy
 * taken when the object is built is restored in cleanupTestCase. initTestCase must run before any
 * row, because every date row is measured against the clock and zone it sets.
 */
#include "app_quira/pantallas/radar/lectura.h"
#include "app_services/common/fecha_iso.h"
#include "app_services/utilities/plazos.h"

#include <QLineEdit>
#include <QTest>

using lectura::ColorDeCausa;

// Registers ColorDeCausa with QMetaType so it can be a QTest data column in seguida_data and be
// compared by QTEST.
Q_DECLARE_METATYPE(ColorDeCausa)

namespace {

// Parses one case from object text, so a row can list only the keys it tests and leave the rest
// absent.
RadarCausa causa(const QByteArray &json)
{
    return RadarCausa::fromJson(Json::decode(json));
}

QList<RadarParte> partes(const QByteArray &json)
{
    QList<RadarParte> r;
    // The array text is wrapped as the value of key P so it decodes as an object, then read back
    // with lista; for example [{"Nombre":"Ana"}] becomes {"P":[{"Nombre":"Ana"}]} and yields one
    // party.
    for (const Json &p : Json::decode(R"({"P":)" + json + "}").lista(u"P"))
        r.append(RadarParte::fromJson(p));
    return r;
}

} // namespace

// The radar's reading routines, with the app clock at 00:30 of 1 March 2025.
class PruebaLecturaDelRadar : public QObject
{
    Q_OBJECT

    Plazos plazos_ = Plazos::actuales();

private slots:
    // Runs once before all rows. Every call of relojDelEquipo returns 1 March 2025 at 00:30, so
    // hoy and ayer in cuando_data and the movida colour in seguida_data are judged against that
    // instant.
    void initTestCase()
    {
        // Ecuador's zone: an offset date is made local before its day is read.
        qputenv("TZ", "America/Guayaquil");
        Plazos::actuales().relojDelEquipo = [] { return QDateTime(QDate(2025, 3, 1), QTime(0, 30)); };
    }
    // Assigns back the whole Plazos copied at construction, so the shared Plazos::actuales() no
    // longer carries the fixed clock.
    void cleanupTestCase() { Plazos::actuales() = plazos_; }

    // The rows trace both helpers. soloDigitos keeps every ASCII digit. conFormaDeJuicio keeps at
    // most 14 of them and cuts them 5, 4, 5 with hyphens. For example, 17230 2024 01458 77 loses
    // its blanks and keeps 16 digits, and the shape drops the last two to give 17230-2024-01458. A
    // hyphen appears only once a digit follows it, so six digits give 12345-6 and five give 12345.
    void numeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("digitos");
        QTest::addColumn<QString>("forma");
        QTest::newRow("vacío") << "" << "" << "";
        QTest::newRow("cinco") << "12345" << "12345" << "12345";
        QTest::newRow("seis") << "123456" << "123456" << "12345-6";
        QTest::newRow("trece") << "1723020240145" << "1723020240145" << "17230-2024-0145";
        QTest::newRow("con blancos y de más") << "17230 2024 01458 77" << "1723020240145877" << "17230-2024-01458";
        QTest::newRow("veinte") << "12345678901234567890" << "12345678901234567890" << "12345-6789-01234";
        // With letters alone nothing survives, so both results are empty and not a bare hyphen.
        QTest::newRow("letras") << "abc-def" << "" << "";
        // Only ASCII digits: Arabic-Indic and full-width digits are not case digits.
        QTest::newRow("otros dígitos") << QString::fromUtf8("1٢3４5") << "135" << "135";
    }
    // QTEST compares each result with the column of that name in the current row.
    void numeros()
    {
        QFETCH(QString, texto);
        QTEST(lectura::soloDigitos(texto), "digitos");
        QTEST(lectura::conFormaDeJuicio(texto), "forma");
    }

    void mascara()
    {
        QLineEdit campo;
        campo.setValidator(new MascaraDelJuicio(&campo));
        // Fifteen digits are typed but the mask stops at 14, so the field holds 16 characters (14
        // digits and 2 hyphens) with the cursor after the last one.
        QTest::keyClicks(&campo, "172302024014587");
        QCOMPARE(campo.text(), QStringLiteral("17230-2024-01458"));
        QCOMPARE(campo.cursorPosition(), 16);
        // Deleting the first hyphen alone: the mask writes it again, the cursor at the end.
        campo.setCursorPosition(6);
        QTest::keyClick(&campo, Qt::Key_Backspace);
        QCOMPARE(campo.text(), QStringLiteral("17230-2024-01458"));
        QCOMPARE(campo.cursorPosition(), 16);
        // Deleting a digit in the middle moves the rest up.
        campo.setCursorPosition(2);
        QTest::keyClick(&campo, Qt::Key_Backspace);
        // With the cursor at 2, Backspace removes the 7. The remaining 13 digits are reshaped as
        // 12302-0240-1458, which is 15 characters, and the cursor is again put at the end.
        QCOMPARE(campo.text(), QStringLiteral("12302-0240-1458"));
        QCOMPARE(campo.cursorPosition(), 15);
    }

    // With the clock at 00:30 on 1 March, a time on that calendar day reads hoy and one on 28
    // February reads ayer, even at 23:50. Older days fall back to dd/MM/yyyy for cuandoSeDetecto
    // and to el dd·MM for desdeCuando. A later day is not hoy either and gets the dated form.
    void cuando_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("detectado");
        QTest::addColumn<QString>("desde");
        QTest::newRow("hoy") << "2025-03-01T00:10:00" << "hoy" << "hoy";
        QTest::newRow("ayer a las 23:50") << "2025-02-28T23:50:00" << "ayer" << "ayer";
        QTest::newRow("antes") << "2025-02-27T08:00:00" << "27/02/2025" << "el 27·02";
        // A date with no time still counts as a day and gets the dated wording.
        QTest::newRow("solo fecha") << "2024-12-04" << "04/12/2024" << "el 04·12";
        // 02:00 UTC of the 1st is 21:00 of the 28th in Ecuador.
        QTest::newRow("con desfase") << "2025-03-01T02:00:00Z" << "ayer" << "ayer";
        QTest::newRow("mañana") << "2025-03-02T09:00:00" << "02/03/2025" << "el 02·03";
    }
    void cuando()
    {
        QFETCH(QString, fecha);
        // The optional from fecha_iso::leer is dereferenced, so every row's text must parse.
        const QDateTime f = *fecha_iso::leer(fecha);
        QTEST(lectura::cuandoSeDetecto(f), "detectado");
        QTEST(lectura::desdeCuando(f), "desde");
    }

    void sinFecha()
    {
        // An absent date gives an empty string, with no placeholder wording.
        QCOMPARE(lectura::cuandoSeDetecto(std::nullopt), QString());
    }

    // The colour rules traced by the rows: no Ultima gives nueva, and an Ultima detected today
    // gives movida even with 300 quiet days. Otherwise DiasQuieta of 90 or more gives quieta,
    // while 89 or a missing count stays normal. Labels come from Materia and TipoAccion,
    // upper-cased with their surrounding spaces kept; a blank one is dropped.
    void seguida_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<ColorDeCausa>("color");
        QTest::addColumn<bool>("hoy");
        QTest::addColumn<QStringList>("etiquetas");
        QTest::newRow("sin movimiento") << QByteArray(R"({"Materia":" Laboral ","TipoAccion":"  "})")
                                        << ColorDeCausa::nueva << false << QStringList {" LABORAL "};
        QTest::newRow("nueva de hoy")
            << QByteArray(R"({"Ultima":{"DetectadaEl":"2025-03-01T00:05:00"},"DiasQuieta":300,"TipoAccion":"Despido"})")
            << ColorDeCausa::movida << true << QStringList {"DESPIDO"};
        // A movement of the first load is not news, but still colours the case.
        QTest::newRow("primera carga de hoy")
            << QByteArray(R"({"Ultima":{"DetectadaEl":"2025-03-01T00:05:00","DeLaPrimeraCarga":true}})")
            << ColorDeCausa::movida << false << QStringList();
        QTest::newRow("89 días") << QByteArray(R"({"Ultima":{"DetectadaEl":"2024-12-01"},"DiasQuieta":89})")
                                 << ColorDeCausa::normal << false << QStringList();
        QTest::newRow("90 días") << QByteArray(R"({"Ultima":{"DetectadaEl":"2024-12-01"},"DiasQuieta":90})")
                                 << ColorDeCausa::quieta << false << QStringList();
        QTest::newRow("sin días") << QByteArray(R"({"Ultima":{"Tipo":"Auto"}})") << ColorDeCausa::normal << false
                                  << QStringList();
    }
    void seguida()
    {
        QFETCH(QByteArray, json);
        const RadarCausa c = causa(json);
        // seMovioHoy is checked apart from the colour because the first-load row is movida and yet
        // not news.
        const lectura::CausaSeguida leida = lectura::causaSeguidaDe(c);
        QTEST(leida.color, "color");
        QTEST(leida.etiquetas, "etiquetas");
        QTEST(lectura::seMovioHoy(c), "hoy");
    }

    // The title rules traced by the rows. With EsActor, the actor's name goes before vs. and the
    // other side after. With Tipo, exactly two distinct types give the first name of each type as
    // X vs. Y, while one type or three give only the first name. With no usable names, the court's
    // Nombre is used. With neither, the fixed text Sin carátula is used.
    void titulos_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("actor y demandado")
            << QByteArray(R"({"Partes":[{"Nombre":"Luis","EsActor":false},{"Nombre":"Ana","EsActor":true}]})")
            << "Ana vs. Luis";
        QTest::newRow("dos tipos")
            << QByteArray(R"({"Partes":[{"Tipo":"ACTOR","Nombre":"Ana"},{"Tipo":"ACTOR","Nombre":"Eva"},)"
                          R"({"Tipo":" DEMANDADO","Nombre":"Luis"}]})")
            << "Ana vs. Luis";
        QTest::newRow("tres tipos")
            << QByteArray(R"({"Partes":[{"Tipo":"A","Nombre":"Ana"},{"Tipo":"B","Nombre":"Luis"},{"Tipo":"C","Nombre":"Eva"}]})")
            << "Ana";
        QTest::newRow("un tipo") << QByteArray(R"({"Partes":[{"Tipo":"A","Nombre":"Ana"},{"Tipo":"A","Nombre":"Eva"}]})")
                                 << "Ana";
        // A party with no side is neither; a blank name is not a party.
        QTest::newRow("sin lado")
            << QByteArray(R"({"Partes":[{"Nombre":"  "},{"Nombre":" Ana ","EsActor":true},{"Nombre":"Eva"}]})")
            << " Ana ";
        QTest::newRow("sin nombres, la judicatura")
            << QByteArray(R"({"Partes":[{"Nombre":" "}],"Judicatura":{"Nombre":"Unidad Judicial Civil"}})")
            << "Unidad Judicial Civil";
        // A Judicatura with only an Id has no name to show, so the fixed fallback is chosen.
        QTest::newRow("sin nada") << QByteArray(R"({"Judicatura":{"Id":"17230"}})") << "Sin carátula";
    }
    void titulos()
    {
        QFETCH(QByteArray, json);
        QTEST(lectura::causaSeguidaDe(causa(json)).titulo, "titulo");
    }

    // representaDe trims RepresentadoPor. It gives nothing when the value is blank, absent, or the
    // party's own name compared without case or surrounding spaces, as maría pérez is for María
    // Pérez.
    void representa_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("quien");
        QTest::newRow("otro") << QByteArray(R"([{"Nombre":"Ana","RepresentadoPor":"  Dr. Ruiz "}])") << "Dr. Ruiz";
        QTest::newRow("ella misma") << QByteArray(R"([{"Nombre":"María Pérez","RepresentadoPor":" maría pérez "}])")
                                    << "";
        QTest::newRow("nadie") << QByteArray(R"([{"Nombre":"Ana"}])") << "";
        QTest::newRow("en blanco") << QByteArray(R"([{"Nombre":"Ana","RepresentadoPor":"   "}])") << "";
    }
    void representa()
    {
        QFETCH(QByteArray, json);
        // value_or makes an absent result an empty string so it matches the empty column. first()
        // needs each row to hold at least one party.
        QTEST(lectura::representaDe(partes(json).first()).value_or(QString()), "quien");
    }
};

QTEST_MAIN(PruebaLecturaDelRadar)
#include "prueba_lectura_del_radar.moc"
