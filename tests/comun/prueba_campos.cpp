/*
 * Checks two kinds of reading of the service's JSON. One table drives the campos readers, one row
 * per rule: an absent key, a null, a default, a wrong type, lists and nested records. An expected
 * "error" row must throw ErrorDeTipo naming the key. Another table feeds well-formed and malformed
 * date texts to fecha_iso::leer and expects what QDateTime::fromString with Qt::ISODateWithMs
 * gives, down to the kind of time and its offset.
 */
#include "app_services/common/campos.h"
#include "app_services/common/fallas.h"
#include "app_services/common/fecha_iso.h"

#include <QTest>

namespace {

// A tiny record to read lists and nested objects with.
struct Par
{
    QString a;
    // The "—" default shows in the "registros" row, where the empty object {} reads as "1|—".
    static Par fromJson(const Json &j) { return {campos::texto(j, u"a", QStringLiteral("—"))}; }
};

} // namespace

class PruebaCampos : public QObject
{
    Q_OBJECT

private slots:
    // Every kind, one row per rule: absent, null, the default, a wrong type.
    void clases_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<QString>("clase");
        // Optional readers give "none" when empty, and lists are joined with '|'. So "a|b" is two
        // items and "" is no items.
        QTest::addColumn<QString>("resultado"); // "error", "none" or the value as text

        QTest::newRow("texto ausente da el defecto") << QByteArray("{}") << "texto" << "x";
        QTest::newRow("texto nulo da el defecto") << QByteArray(R"({"n":null})") << "texto" << "x";
        QTest::newRow("texto vacío se queda") << QByteArray(R"({"n":""})") << "texto" << "";
        QTest::newRow("texto de número") << QByteArray(R"({"n":1})") << "texto" << "error";
        QTest::newRow("entero ausente da el defecto") << QByteArray("{}") << "entero" << "7";
        // 2.9 reads as 2: the integer reader cuts the fraction off rather than rounding it.
        QTest::newRow("entero corta") << QByteArray(R"({"n":2.9})") << "entero" << "2";
        QTest::newRow("entero de texto") << QByteArray(R"({"n":"2"})") << "entero" << "error";
        QTest::newRow("lógico opcional ausente") << QByteArray("{}") << "logicoOpcional" << "none";
        QTest::newRow("lógico opcional falso") << QByteArray(R"({"n":false})") << "logicoOpcional" << "false";
        QTest::newRow("lógico opcional de texto") << QByteArray(R"({"n":"sí"})") << "logicoOpcional" << "error";
        // A bare date reads as midnight with no zone suffix. The "Z" row keeps its Z, so UTC
        // survives the reading.
        QTest::newRow("fecha") << QByteArray(R"({"n":"2021-03-04"})") << "fecha" << "2021-03-04T00:00:00.000";
        QTest::newRow("fecha y hora con zona") << QByteArray(R"({"n":"2021-03-04T10:20:30.5Z"})") << "fecha" << "2021-03-04T10:20:30.500Z";
        QTest::newRow("fecha ilegible") << QByteArray(R"({"n":"ayer"})") << "fecha" << "none";
        QTest::newRow("fecha ausente") << QByteArray("{}") << "fecha" << "none";
        QTest::newRow("fecha de número") << QByteArray(R"({"n":20210304})") << "fecha" << "error";
        // Items that are not strings (1, null, {}) are skipped, not an error. A string in place of
        // the array is an error.
        QTest::newRow("textos salta lo que no es texto") << QByteArray(R"({"n":["a",1,null,"b",{}]})") << "textos" << "a|b";
        QTest::newRow("textos ausente") << QByteArray("{}") << "textos" << "";
        QTest::newRow("textos de texto") << QByteArray(R"({"n":"a"})") << "textos" << "error";
        QTest::newRow("registros") << QByteArray(R"({"n":[{"a":"1"},{}]})") << "registros" << "1|—";
        QTest::newRow("registros con un número") << QByteArray(R"({"n":[{"a":"1"},2]})") << "registros" << "error";
        QTest::newRow("registros de objeto") << QByteArray(R"({"n":{"a":"1"}})") << "registros" << "error";
        QTest::newRow("registro") << QByteArray(R"({"n":{"a":"1"}})") << "registro" << "1";
        // A value that is not an object gives no record, but an object holding a mistyped field
        // throws.
        QTest::newRow("registro que no es objeto") << QByteArray(R"({"n":[1]})") << "registro" << "none";
        QTest::newRow("registro con un campo malo") << QByteArray(R"({"n":{"a":1}})") << "registro" << "error";
    }
    void clases()
    {
        QFETCH(QByteArray, texto);
        QFETCH(QString, clase);
        QFETCH(QString, resultado);
        const Json j = Json::decode(texto);
        const QString none = QStringLiteral("none");
        // Every class not named above falls through to the single-record reader at the end.
        auto leer = [&]() -> QString {
            if (clase == u"texto")
                return campos::texto(j, u"n", QStringLiteral("x"));
            if (clase == u"entero")
                return QString::number(campos::entero(j, u"n", 7));
            if (clase == u"logicoOpcional") {
                const auto v = campos::logicoOpcional(j, u"n");
                return v ? (*v ? QStringLiteral("true") : QStringLiteral("false")) : none;
            }
            if (clase == u"fecha") {
                const auto v = campos::fecha(j, u"n");
                return v ? v->toString(Qt::ISODateWithMs) : none;
            }
            if (clase == u"textos")
                return campos::textos(j, u"n").join(u'|');
            if (clase == u"registros") {
                QStringList r;
                for (const Par &p : campos::registros<Par>(j, u"n"))
                    r.append(p.a);
                return r.join(u'|');
            }
            const auto v = campos::registro<Par>(j, u"n");
            return v ? v->a : none;
        };
        // The row passes only if ErrorDeTipo is thrown. Any other exception escapes, and a clean
        // read hits QFAIL.
        if (resultado == u"error") {
            try {
                leer();
                QFAIL("se esperaba un error de tipo");
            } catch (const ErrorDeTipo &e) {
                QVERIFY2(e.texto().startsWith(u"\"n\": "), qPrintable(e.texto())); // names the key
            }
            return;
        }
        QCOMPARE(leer(), resultado);
    }

    // The date reader reads the service's shapes itself and the rest through Qt's:
    // each gives what Qt's own ISO reader gives, in the same kind of time.
    void fechasComoLasLeeQt_data()
    {
        QTest::addColumn<QString>("texto");
        for (const char *t : {"2024-03-11", "2024-03-11T09:30", "2024-03-11T09:30:15", "2024-03-11T09:30:15.5",
                              "2024-03-11T09:30:15.123", "2024-03-11T09:30:15.1234", "2024-03-11T09:30:15Z",
                              "2024-03-11T09:30:15.25-05:00", "2024-03-11T09:30:15+0530", "2024-03-11T24:00:00",
                              "2024-02-29", "2023-02-29", "2024-13-01", "2024-03-11T25:00", "2024-03-11T09:60",
                              "2024-03-11 09:30", "2024-3-11", "20240311", "2024-03-11T09:30:15+24:00",
                              "2024-03-11T09:30:15.", "", "mañana", "2024-03-11T09:30:15Zx"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void fechasComoLasLeeQt()
    {
        QFETCH(QString, texto);
        const QDateTime deQt = QDateTime::fromString(texto, Qt::ISODateWithMs);
        const std::optional<QDateTime> nuestra = fecha_iso::leer(texto);
        // Qt's invalid QDateTime stands for "unreadable", so it must line up with an empty
        // optional.
        QCOMPARE(nuestra.has_value(), deQt.isValid());
        if (!nuestra)
            return;
        // QDateTime equality compares instants only, so the kind of time and the UTC offset are
        // compared apart. Equal instants in local time and UTC would otherwise pass.
        QCOMPARE(*nuestra, deQt);
        QCOMPARE(nuestra->timeSpec(), deQt.timeSpec());
        QCOMPARE(nuestra->offsetFromUtc(), deQt.offsetFromUtc());
    }
};

// No QApplication is needed; the .moc include below is required because Q_OBJECT sits in this
// .cpp.
QTEST_GUILESS_MAIN(PruebaCampos)
#include "prueba_campos.moc"
