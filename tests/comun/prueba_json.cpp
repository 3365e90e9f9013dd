/*
 * Qt Test cases for the JSON reader and writer: each private slot checks one behaviour of
 * decoding, key lookup, typed getters, text sharing, in-place reading, reader memory, the response
 * envelope read by ResponseModel and Message, and ObjetoJson serialization. Data-driven slots pair
 * with a `_data` slot whose QTest rows are read back by QFETCH, by column name and type, in the
 * slot of the same name. Failures are checked as exceptions: ErrorDeFormato for text that does not
 * parse or bytes that do not decode, ErrorDeTipo for JSON of the wrong type. QTEST_GUILESS_MAIN
 * runs the slots without a GUI application, and the included moc file supplies the meta-object the
 * slots need.
 */
#include "app_services/common/escritor_json.h"
#include "app_services/common/fallas.h"
#include "app_services/common/json.h"
#include "app_services/common/respuesta.h"

#include <QTest>

class PruebaJson : public QObject
{
    Q_OBJECT

private slots:
    // Rows for entero(key)'s lookup: an exact key wins, otherwise the first key equal when case is
    // ignored; a key found holding null yields nothing rather than falling through to a later key.
    void busquedaDeClaves_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QVariant>("esperado"); // invalid: null

        // "Data" matches the second key exactly, so 2 is returned although "data" comes first.
        QTest::newRow("exacta gana") << QByteArray(R"({"data":1,"Data":2})") << "Data" << QVariant(2);
        // "DATA" matches neither key exactly, so the first case-insensitive match, "data", gives
        // 1.
        QTest::newRow("primera sin mayúsculas") << QByteArray(R"({"data":1,"Data":2})") << "DATA" << QVariant(1);
        QTest::newRow("nulo hallado sin mayúsculas") << QByteArray(R"({"Data":null,"x":3})") << "data" << QVariant();
        // The exact "data" holds null, so the result is empty and the case-insensitive "DATA":5 is
        // never used.
        QTest::newRow("exacta nula no cae a otra") << QByteArray(R"({"data":null,"DATA":5})") << "data" << QVariant();
        QTest::newRow("ausente") << QByteArray(R"({"a":1})") << "b" << QVariant();
        // Case folding covers non-ASCII letters: "AÑO" finds "Año".
        QTest::newRow("no ASCII") << QByteArray(R"({"Año":7})") << "AÑO" << QVariant(7);
    }
    void busquedaDeClaves()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, clave);
        QFETCH(QVariant, esperado);
        const auto v = Json::decode(texto).entero(clave);
        // An absent or null value gives an empty optional, which the row marks with an invalid
        // QVariant.
        QCOMPARE(v.has_value(), esperado.isValid());
        if (v)
            QCOMPARE(*v, esperado.toLongLong());
    }

    // A lookup starts where the last one found its key: whatever order the keys are
    // read in, each finds what a lookup on a fresh object would.
    void busquedasSeguidas_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QStringList>("busquedas"); // "clave=valor", "-" for null
        const QByteArray abc = R"({"a":1,"b":2,"c":3})";
        // Each entry is "key=value", looked up in list order on one decoded object.
        QTest::newRow("en orden") << abc << QStringList {"a=1", "b=2", "c=3"};
        QTest::newRow("saltando y volviendo") << abc << QStringList {"c=3", "a=1", "b=2", "a=1"};
        QTest::newRow("la misma dos veces") << abc << QStringList {"b=2", "b=2", "c=3", "c=3"};
        QTest::newRow("ausente en medio") << abc << QStringList {"b=2", "z=-", "c=3", "a=1"};
        // With a repeated key the first occurrence answers, even once the cursor has passed it and
        // the duplicate lies ahead: "a" looked up after "b" gives 1, never 3.
        QTest::newRow("repetida: la primera, también tras el cursor")
            << QByteArray(R"({"a":1,"b":2,"a":3,"c":4})") << QStringList {"b=2", "a=1", "c=4", "a=1"};
        // With the cursor past "x", "DATA" still gets the first case-insensitive match (1) and
        // "Data" its exact one (2).
        QTest::newRow("sin mayúsculas tras el cursor")
            << QByteArray(R"({"x":0,"data":1,"Data":2})") << QStringList {"x=0", "DATA=1", "Data=2", "data=1"};
        // "DATA" after "x" must go back to "Data" at the start (1), while "data" is found exactly
        // after the cursor (2).
        QTest::newRow("exacta tras una sin mayúsculas")
            << QByteArray(R"({"Data":1,"x":0,"data":2})") << QStringList {"x=0", "DATA=1", "data=2", "Data=1"};
        QTest::newRow("no ASCII tras el cursor")
            << QByteArray(R"({"a":1,"Año":7,"año":8})") << QStringList {"a=1", "año=8", "AÑO=7", "Año=7"};
        // Builds {"k0":0,...,"k199":199}: each value equals its index, and only the first key goes
        // without a leading comma.
        QByteArray muchas = "{";
        QStringList todas;
        for (int i = 0; i < 200; ++i) {
            muchas += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":" + QByteArray::number(i);
            todas << QStringLiteral("k%1=%1").arg(i);
        }
        // Reversed order puts every key behind the position the previous lookup left.
        QTest::newRow("muchas claves, de atrás hacia adelante")
            << muchas + "}" << QStringList(todas.rbegin(), todas.rend());
        // A later duplicate "k7":-7 is appended; an in-order lookup of "k7" must still give 7.
        QTest::newRow("muchas claves, en orden") << muchas + ",\"k7\":-7}" << todas;
    }
    void busquedasSeguidas()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QStringList, busquedas);
        const Json j = Json::decode(texto);
        for (const QString &b : busquedas) {
            // The part before '=' is the key, the part after is the expected text, "-" standing
            // for an empty result.
            const auto v = j.entero(b.section(u'=', 0, 0));
            QCOMPARE(v ? QString::number(*v) : QStringLiteral("-"), b.section(u'=', 1));
        }
        // A copy goes on from where the original stood.
        const Json copia = j;
        for (const QString &b : busquedas) {
            const auto v = copia.entero(b.section(u'=', 0, 0));
            QCOMPARE(v ? QString::number(*v) : QStringLiteral("-"), b.section(u'=', 1));
        }
    }

    // Keys of every length to past two groups of eight, written after keys of the
    // same length that differ from them in one place: each lookup finds its own.
    void clavesDeCadaLargo()
    {
        // For n = 3 the text is {"Zbc":0,"aZc":1,"abZ":2,"abc":-1}: each decoy differs from the
        // key in one position, placed at every index in turn.
        for (int n = 1; n <= 20; ++n) {
            QString clave;
            for (int i = 0; i < n; ++i)
                clave += QChar(u'a' + i);
            QStringList otras;
            QByteArray texto = "{";
            for (int j = 0; j < n; ++j) {
                otras << clave;
                otras.last()[j] = u'Z';
                texto += '"' + otras.last().toUtf8() + "\":" + QByteArray::number(j) + ',';
            }
            texto += '"' + clave.toUtf8() + "\":-1}";
            QCOMPARE(Json::decode(texto).entero(clave), -1);
            // The upper-cased key has no exact match, so this goes through the case-insensitive
            // path; decoys stay apart since 'Z' folds to 'z', not to the letter it replaced.
            QCOMPARE(Json::decode(texto).entero(clave.toUpper()), -1);
            // One object serves every decoy lookup, so each starts from the key the previous one
            // found.
            const Json enOrden = Json::decode(texto);
            for (int j = 0; j < n; ++j)
                QCOMPARE(enOrden.entero(otras[j]), j);
        }
    }

    void claveExacta()
    {
        // Free JSON inside texts is matched without the case fallback.
        const Json j = Json::decode(R"({"cita":1,"Cita":2,"cita":3})");
        // exacto takes the first exactly equal key, so "cita" gives 1 and not the later 3.
        QCOMPARE(j.exacto(u"cita").entero(), 1);
        QCOMPARE(j.exacto(u"Cita").entero(), 2);
        QVERIFY(j.exacto(u"CITA").esNulo());
        // entero on the same object falls back to case-insensitive matching, and the first such
        // key, "cita", gives 1.
        QCOMPARE(j.entero(u"CITA"), 1);
    }

    void getters_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("getter");
        QTest::addColumn<QString>("resultado"); // "error", "null" or the value as text

        // entero truncates toward zero: 3.7 reads as 3 and -3.7 as -3.
        QTest::newRow("entero corta 3.7") << QByteArray(R"({"n":3.7})") << "entero" << "3";
        QTest::newRow("entero corta -3.7") << QByteArray(R"({"n":-3.7})") << "entero" << "-3";
        // A numeric string is not converted; a string where a number is wanted throws ErrorDeTipo.
        QTest::newRow("entero de texto") << QByteArray(R"({"n":"3"})") << "entero" << "error";
        // 1e300 lies outside qint64, so it throws rather than returning a clamped value.
        QTest::newRow("entero enorme") << QByteArray(R"({"n":1e300})") << "entero" << "error";
        QTest::newRow("texto ausente") << QByteArray(R"({})") << "texto" << "null";
        QTest::newRow("texto de número") << QByteArray(R"({"n":1})") << "texto" << "error";
        QTest::newRow("texto con acentos") << QByteArray(R"({"n":"Constitución \u00f1"})") << "texto" << "Constitución ñ";
        // logico gives false for an absent or null key instead of throwing, unlike a string value.
        QTest::newRow("lógico ausente") << QByteArray(R"({})") << "logico" << "false";
        QTest::newRow("lógico nulo") << QByteArray(R"({"n":null})") << "logico" << "false";
        QTest::newRow("lógico de texto") << QByteArray(R"({"n":"true"})") << "logico" << "error";
        // An empty string read by bytes gives an empty optional, printed as "null".
        QTest::newRow("bytes vacío") << QByteArray(R"({"n":""})") << "bytes" << "null";
        QTest::newRow("bytes válido") << QByteArray(R"({"n":"aG9sYQ=="})") << "bytes" << "hola";
        // Text that is not valid base64 throws ErrorDeFormato, not ErrorDeTipo.
        QTest::newRow("bytes inválido") << QByteArray(R"({"n":"no es base64!"})") << "bytes" << "format";
        // objeto on a list gives an empty optional, while lista on an object throws (row below).
        QTest::newRow("objeto de lista") << QByteArray(R"({"n":[1]})") << "objeto" << "null";
        // An absent list reads as an empty list, so its size is 0.
        QTest::newRow("lista ausente") << QByteArray(R"({})") << "lista" << "0";
        // Every element must be an object; the number 2 in the list throws ErrorDeTipo.
        QTest::newRow("lista mixta") << QByteArray(R"({"n":[{"a":1},2]})") << "lista" << "error";
        QTest::newRow("lista de objeto") << QByteArray(R"({"n":{"a":1}})") << "lista" << "error";
        QTest::newRow("lista de objetos") << QByteArray(R"({"n":[{},{}]})") << "lista" << "2";
    }
    void getters()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, getter);
        QFETCH(QString, resultado);
        const Json j = Json::decode(texto);
        // Turns each getter's result into text so one column can hold every expectation; an empty
        // optional prints as "null".
        auto leer = [&]() -> QString {
            if (getter == u"entero") {
                const auto v = j.entero(u"n");
                return v ? QString::number(*v) : QStringLiteral("null");
            }
            if (getter == u"texto")
                return j.texto(u"n").value_or(QStringLiteral("null"));
            if (getter == u"logico")
                return j.logico(u"n") ? QStringLiteral("true") : QStringLiteral("false");
            if (getter == u"bytes") {
                const auto v = j.bytes(u"n");
                return v ? QString::fromUtf8(*v) : QStringLiteral("null");
            }
            if (getter == u"objeto")
                return j.objeto(u"n") ? QStringLiteral("objeto") : QStringLiteral("null");
            return QString::number(j.lista(u"n").size());
        };
        // "error" and "format" name the exception leer() must throw; any other value is compared
        // as text.
        if (resultado == u"error")
            QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, leer());
        else if (resultado == u"format")
            QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, leer());
        else
            QCOMPARE(leer(), resultado);
    }

    void textoQueNoSeLee_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("esFormato"); // else a type error: JSON, but not an object
        // Empty input is a format error, not a type error.
        QTest::newRow("vacío") << QByteArray() << true;
        QTest::newRow("truncado") << QByteArray(R"({"a":)") << true;
        QTest::newRow("no UTF-8") << QByteArray("{\"a\":\"\xff\"}") << true;
        QTest::newRow("basura al final") << QByteArray(R"({} x)") << true;
        // A lone high surrogate is accepted, but the invalid escape "\x" after it still makes the
        // text unreadable.
        QTest::newRow("mitad suelta y un escape roto") << QByteArray(R"({"a":"\ud800\x"})") << true;
        // Well-formed JSON whose top level is not an object throws ErrorDeTipo.
        QTest::newRow("lista") << QByteArray("[1,2]") << false;
        QTest::newRow("texto") << QByteArray(R"("hola")") << false;
    }
    void textoQueNoSeLee()
    {
        QFETCH(QByteArray, texto);
        QFETCH(bool, esFormato);
        if (esFormato)
            QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, Json::decode(texto));
        else
            QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, Json::decode(texto));
    }

    // Half a surrogate pair escaped without its other half encodes no character: it
    // reads as U+FFFD and the rest of the text as it is written.
    void mitadesSueltas_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("esperado");

        // cara is U+1F600, built from a UTF-16 literal and so stored as a surrogate pair.
        const QString fffd(QChar(0xfffd)), cara = QString::fromUtf16(u"\U0001F600");
        QTest::newRow("alta sola") << QByteArray(R"({"t":"a\ud800b","n":1})") << "t" << "a" + fffd + "b";
        QTest::newRow("baja sola") << QByteArray(R"({"t":"\udfff","n":1})") << "t" << fffd;
        QTest::newRow("alta seguida de otro escape")
            << QByteArray(R"({"t":"\ud800\u0041","n":1})") << "t" << fffd + "A";
        // Only the unpaired high half becomes U+FFFD; the complete pair after it decodes to its
        // character.
        QTest::newRow("alta seguida de un par") << QByteArray(R"({"t":"\ud800\ud83d\ude00","n":1})") << "t"
                                                << fffd + cara;
        // A low half before a high half makes no pair: each becomes its own U+FFFD.
        QTest::newRow("baja antes de su alta") << QByteArray(R"({"t":"\ude00\ud83d","n":1})") << "t" << fffd + fffd;
        QTest::newRow("alta al final") << QByteArray(R"({"n":1,"t":"fin\uD83D"})") << "t" << "fin" + fffd;
        QTest::newRow("par entero") << QByteArray(R"({"t":"\ud83d\ude00","n":1})") << "t" << cara;
        QTest::newRow("barra escrita no es escape") << QByteArray(R"({"t":"\\ud800","n":1,"u":"\ud800"})") << "t"
                                                    << "\\ud800";
        QTest::newRow("barra escrita y luego una sola")
            << QByteArray(R"({"t":"\\\ud800","n":1})") << "t" << "\\" + fffd;
        // A lone half in a key turns that key into U+FFFD, which the lookup then uses.
        QTest::newRow("en la clave") << QByteArray(R"({"\udc00":"v","n":1})") << fffd << "v";
        // A lone half inside a list leaves the keys after it readable.
        QTest::newRow("en una lista") << QByteArray(R"({"l":["\ud800"],"t":"x","n":1})") << "t" << "x";
    }
    void mitadesSueltas()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, clave);
        QFETCH(QString, esperado);
        const Json j = Json::decode(texto);
        QCOMPARE(j.texto(clave), esperado);
        // Every row holds "n":1 beside the odd text, showing parsing carried on past it.
        QCOMPARE(j.entero(u"n"), 1);
        // JsonValor::leer must read the same text as Json::decode.
        QCOMPARE(JsonValor::leer(texto).objeto()->texto(clave), esperado);
    }

    void elValorViveMasQueOtrasLecturas()
    {
        // Each reply keeps its own document: reading another one must not disturb it.
        const Json a = Json::decode(R"({"nombre":"primero","hijos":[{"n":1}]})");
        const Json b = Json::decode(R"({"nombre":"segundo"})");
        QCOMPARE(a.texto(u"nombre"), QStringLiteral("primero"));
        // The nested list from the first text also stays readable after the second was decoded.
        QCOMPARE(a.lista(u"hijos").first().entero(u"n"), 1);
        QCOMPARE(b.texto(u"nombre"), QStringLiteral("segundo"));
    }

    // The short texts of a reply repeat from row to row (a court, a matter): each is
    // made once per reply and shared by every row that reads it, whichever getter
    // reads it; a long one reads as it is written.
    void textosRepetidos()
    {
        // 80 characters stand for a long text; only its value is checked, not any sharing.
        const QByteArray largo(80, 'x');
        const QByteArray texto = QByteArray(R"({"Filas":[{"t":"Sala Penal","l":["Civil","Sala Penal"],"n":"Ñandú",)"
                                            R"("x":"LARGO"},{"t":"Sala Penal","l":["Civil"],"n":"Ñandú","x":"LARGO"}]})")
                                     .replace("LARGO", largo);
        const QList<Json> filas = Json::decode(texto).lista(u"Filas");
        const QString sala = *filas[0].texto(u"t");
        QCOMPARE(filas[1].texto(u"t"), QStringLiteral("Sala Penal"));
        // isSharedWith proves both rows hold the same string storage, not merely equal strings.
        QVERIFY(filas[1].texto(u"t")->isSharedWith(sala));
        // Reading through operator[] and texto() with no key gives the same shared string as
        // texto(key).
        QVERIFY(filas[0][u"t"].texto()->isSharedWith(sala));
        const QStringList l0 = filas[0][u"l"].textos(), l1 = filas[1][u"l"].textos();
        QCOMPARE(l0, QStringList({QStringLiteral("Civil"), QStringLiteral("Sala Penal")}));
        // A string read from a list by textos() shares with one read by texto() from another row.
        QVERIFY(l0[1].isSharedWith(sala));
        QVERIFY(l1[0].isSharedWith(l0[0]));
        QCOMPARE(filas[1].texto(u"n"), QStringLiteral("Ñandú"));
        QVERIFY(filas[1].texto(u"n")->isSharedWith(*filas[0].texto(u"n")));
        // The long text must still read back as written.
        QCOMPARE(filas[1].texto(u"x"), QString::fromLatin1(largo));
    }

    // A text with room after it in its buffer is parsed where it lies; one without
    // (filled to its end, or not owning its buffer) is copied first, so that the
    // parser's reads past its end stay inside memory of its own (the sanitized
    // build reports any other read). Either way it reads as leer reads it.
    void leerDondeEstaLeeLoMismo_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("holgura"); // bytes of room asked for after it; -1: none of its own
        // The lone half in "Actor" makes the in-place path also perform the U+FFFD replacement.
        const QByteArray corto = R"({"Data":{"Actor":"Ana \ud83d","Fin":[1,2]}})";
        // A 2 MiB filler covers a text larger than a megabyte.
        QByteArray largo = "{\"Data\":{\"Actor\":\"" + QByteArray(2 * 1024 * 1024, 'a') + "\",\"Fin\":[1,2]}}";
        for (const auto &[nombre, texto] : {std::pair {"corto", corto}, std::pair {"de más de un mega", largo}}) {
            QTest::addRow("%s, con holgura", nombre) << texto << int(JsonValor::kHolgura);
            QTest::addRow("%s, lleno hasta el final", nombre) << texto << 0;
            QTest::addRow("%s, sin buffer propio", nombre) << texto << -1;
        }
    }
    void leerDondeEstaLeeLoMismo()
    {
        QFETCH(QByteArray, texto);
        QFETCH(int, holgura);
        QByteArray propio;
        if (holgura >= 0) {
            // Reserving size plus holgura before appending leaves that many bytes of capacity
            // after the data.
            propio.reserve(texto.size() + holgura);
            propio.append(texto);
            if (holgura == 0) {
                // squeeze drops spare capacity; the check confirms less room than kHolgura
                // remains, so this row reads a text without enough room after it.
                propio.squeeze();
                QVERIFY(propio.data_ptr().freeSpaceAtEnd() < JsonValor::kHolgura);
            }
        } else {
            // fromRawData borrows texto's bytes without owning them; texto outlives propio, both
            // being locals of this slot.
            propio = QByteArray::fromRawData(texto.constData(), texto.size());
        }
        // leerDondeEsta returns a JsonValor; objeto() gives an optional object, dereferenced here
        // since the text is an object.
        const Json leido = *JsonValor::leerDondeEsta(propio).objeto();
        const Json esperado = Json::decode(texto);
        QCOMPARE(leido.objeto(u"Data")->texto(u"Actor"), esperado.objeto(u"Data")->texto(u"Actor"));
        QCOMPARE(Json::decodeDondeEsta(propio).objeto(u"Data")->texto(u"Actor"), esperado.objeto(u"Data")->texto(u"Actor"));
        QCOMPARE(leido.objeto(u"Data")->exacto(u"Fin").lista()->size(), 2);
        // Dropping the final '}' leaves the text truncated, which must throw ErrorDeFormato on
        // this path too.
        QVERIFY_THROWS_EXCEPTION(ErrorDeFormato, JsonValor::leerDondeEsta(propio.first(propio.size() - 1)));
    }

    // A huge reply leaves no buffers behind once read, and what was read stays whole;
    // ordinary replies reuse the reader's.
    void unaRespuestaGrandeDevuelveSuMemoria()
    {
        // Records the reader's retained memory before the large decode.
        const std::size_t antes = JsonValor::memoriaDelLector();
        QByteArray texto = "{\"Data\":\"" + QByteArray(17 * 1024 * 1024, 'a') + "\",\"Fin\":1}";
        const Json grande = Json::decode(texto);
        // Clearing the source shows that what was decoded does not depend on it.
        texto.clear();
        // After the 17 MiB text the reader's retained memory is back to its earlier amount.
        QCOMPARE(JsonValor::memoriaDelLector(), antes);
        QCOMPARE(grande.texto(u"Data")->size(), 17 * 1024 * 1024);
        QCOMPARE(grande.entero(u"Fin"), 1);
        const Json chico = Json::decode(R"({"Data":1})");
        // A small decode leaves buffers with the reader again, so its retained memory is above
        // zero.
        QVERIFY(JsonValor::memoriaDelLector() > 0);
        QCOMPARE(chico.entero(u"Data"), 1);
    }

    void sobre_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<bool>("hasErrors");
        QTest::addColumn<QString>("primero"); // text of message(), or "-" for none
        QTest::addColumn<int>("tipoDelPrimero");

        QTest::newRow("sin mensajes") << QByteArray(R"({"Data":1})") << false << "-" << 0;
        // message() is the first message, the warning, while hasErrors is true because a later
        // message has type 1.
        QTest::newRow("aviso y error")
            << QByteArray(R"({"Messages":[{"TextMessage":"ojo","MessageType":2},{"TextMessage":"mal","MessageType":1}]})")
            << true << "ojo" << int(MessageType::warning);
        // A message without MessageType counts as information, so there are no errors.
        QTest::newRow("sin tipo es información")
            << QByteArray(R"({"Messages":[{"TextMessage":"hola"}]})") << false << "hola" << int(MessageType::information);
        // An unknown type code, 99, also reads as information.
        QTest::newRow("código desconocido es información")
            << QByteArray(R"({"Messages":[{"TextMessage":"x","MessageType":99}]})") << false << "x"
            << int(MessageType::information);
        // Lower-case envelope keys are found through the case-insensitive lookup; a null "data"
        // does not prevent reading the messages.
        QTest::newRow("minúsculas")
            << QByteArray(R"({"messages":[{"textmessage":"y","messagetype":1}],"data":null})") << true << "y"
            << int(MessageType::error);
    }
    void sobre()
    {
        QFETCH(QByteArray, texto);
        QFETCH(bool, hasErrors);
        QFETCH(QString, primero);
        QFETCH(int, tipoDelPrimero);
        // The data reader reads the envelope's Data value as an integer.
        const auto r = ResponseModel<qint64>::fromJson(Json::decode(texto),
                                                       [](const JsonValor &v) { return v.entero(); });
        QCOMPARE(r.hasErrors(), hasErrors);
        // In every row isValid is the exact negation of hasErrors.
        QCOMPARE(r.isValid(), !hasErrors);
        if (primero == u"-") {
            QVERIFY(!r.message());
        } else {
            QCOMPARE(r.message()->text(), primero);
            QCOMPARE(int(r.message()->type()), tipoDelPrimero);
        }
    }

    void sobreConDatosDeOtraForma()
    {
        struct Registro
        {
            QString nombre;
            // A missing "Nombre" gives an empty QString rather than failing.
            static Registro fromJson(const Json &j) { return {j.texto(u"Nombre").value_or(QString())}; }
        };
        const auto conObjeto = ResponseModel<Registro>::fromJson(
            Json::decode(R"({"Data":{"Nombre":"Ana"}})"), leerObjeto<Registro>);
        QCOMPARE(conObjeto.data()->nombre, QStringLiteral("Ana"));
        // Data given as a list, where leerObjeto expects an object, leaves data() empty instead of
        // throwing.
        const auto conLista = ResponseModel<Registro>::fromJson(Json::decode(R"({"Data":[1]})"),
                                                                leerObjeto<Registro>);
        QVERIFY(!conLista.data());
        // A Title of the wrong JSON type throws ErrorDeTipo from Message::fromJson.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo,
                                 Message::fromJson(Json::decode(R"({"TextMessage":"a","Title":5})")));
        // "Messages" given as an object instead of a list throws ErrorDeTipo.
        QVERIFY_THROWS_EXCEPTION(ErrorDeTipo, (ResponseModel<Registro>::fromJson(
                                                  Json::decode(R"({"Messages":{"a":1}})"), leerObjeto<Registro>)));
    }

    void escritorConservaElOrdenYVuelve()
    {
        // Members are written in the order given; an empty optional and a default ValorJson are
        // both written as null.
        const ObjetoJson cuerpo {
            {"LogonName", "ana@quira.ec"},
            {"Password", "clave \"con\" comillas\n"},
            {"OrganizationId", std::optional<qint64>()},
            {"Zeta", ObjetoJson {{"b", 1}, {"a", QList<ValorJson> {true, 2.5, "ñandú", ValorJson()}}}},
        };
        const QByteArray texto = cuerpo.serializar();
        // Quotes and the newline are escaped, and the nested object keeps "b" before "a" instead
        // of sorting its keys.
        QCOMPARE(texto,
                 QByteArray("{\"LogonName\":\"ana@quira.ec\",\"Password\":\"clave \\\"con\\\" comillas\\n\","
                            "\"OrganizationId\":null,\"Zeta\":{\"b\":1,\"a\":[true,2.5,\"ñandú\",null]}}"));
        const Json leido = Json::decode(texto);
        // claves() returns the keys in the order they appear in the text.
        QCOMPARE(leido.claves(), (QList<QString> {"LogonName", "Password", "OrganizationId", "Zeta"}));
        QCOMPARE(leido.texto(u"Password"), QStringLiteral("clave \"con\" comillas\n"));
        QVERIFY(leido[u"OrganizationId"].esNulo());
        // Converting the decoded value back with ValorJson::de must serialize to exactly the same
        // bytes.
        QCOMPARE(ValorJson::de(leido.comoValor()).serializar(), texto);
    }
};

QTEST_GUILESS_MAIN(PruebaJson)
#include "prueba_json.moc"
