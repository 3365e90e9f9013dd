/*
 * Tests the host's side of reading aloud, with no app and no speech daemon. A Banco builds a LaVoz
 * whose engine factory makes a MotorDePrueba, and puts a CanalDeVoz over it. Script steps call the
 * channel or make the engine double change state. What the engine was told and what the channel
 * answered or called all land in one transcript, and each row compares that transcript line for
 * line. Separate tests cover a missing engine, when the engine gets created, long runs of
 * readings, lookup through the meta-object system, a hung engine on the reader's thread and a
 * channel or voice destroyed with calls pending.
 */
#include "motor_de_prueba.h"
#include "voz/canal_de_voz.h"
#include "voz/hilo_de_la_voz.h"
#include "voz/la_voz.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

namespace {

// Turns locale names into QLocale values in the same order, so the engine double reports its
// voices in that order; an empty list gives an engine with no voices.
QList<QLocale> locales(const QStringList &nombres)
{
    QList<QLocale> lista;
    for (const QString &n : nombres)
        lista << QLocale(n);
    return lista;
}

// The host's side of the channel over an engine double. Everything that happens lands
// in one transcript, in order: what the engine was told, what the test made the engine
// do, and what reached the app.
struct Banco
{
    // The engine double appends "dice"/"para" to this same list by reference, and the two
    // connections below append replies and host calls, so the order of lines is the order things
    // happened.
    QStringList acta;
    // Stays null until LaVoz first runs the factory; paso's "motor" branch checks it, so a state
    // change scripted before any reading fails the row.
    MotorDePrueba *motor = nullptr;
    // Counts factory runs, which shows whether the engine is created lazily and only once.
    int fabricados = 0;
    // Declared before canal so it is built first and canal can take its address; members are
    // destroyed in reverse, so canal goes before voz.
    anfitrion::LaVoz voz;
    anfitrion::CanalDeVoz canal;
    // Pre-incremented in llamar, so the first call of a row has id 1, matching "responde 1 ...".
    quint64 ultimo = 0;

    explicit Banco(const QStringList &idiomas = {QStringLiteral("es_EC")}, bool disponible = true)
        : voz([this, idiomas, disponible] {
              ++fabricados;
              auto m = std::make_unique<MotorDePrueba>(acta, locales(idiomas), disponible);
              motor = m.get();
              return m;
          }),
          canal(&voz)
    {
        // A reply becomes "responde <id> <value>", with a null value written as "null" (as callar
        // answers), or "no implementado <id>" when the channel does not know the method.
        QObject::connect(&canal, &anfitrion::CanalDeVoz::respondido,
                         [this](quint64 id, bool implementado, const QVariant &valor) {
                             acta << (implementado ? QStringLiteral("responde %1 %2")
                                                         .arg(id)
                                                         .arg(valor.isNull() ? QStringLiteral("null") : valor.toString())
                                                   : QStringLiteral("no implementado %1").arg(id));
                         });
        // Calls from the host to the app, such as termino "v1" when a reading ends.
        QObject::connect(&canal, &anfitrion::CanalDeVoz::llamado, [this](const QString &metodo, const QVariant &argumento) {
            acta << QStringLiteral("%1 \"%2\"").arg(metodo, argumento.toString());
        });
    }

    void llamar(const QString &metodo, const QVariant &argumento = {})
    {
        canal.llamar(++ultimo, metodo, argumento);
        // The channel posts its replies instead of answering inside the call, so they are flushed
        // here before the next step; without this, replies would land later in the transcript than
        // expected.
        QCoreApplication::sendPostedEvents();
    }

    // One step of a script: "leer <JSON value>" (no value: no argument), "callar",
    // "llamar <method>", or "motor hablando|listo|fallo".
    bool paso(const QString &paso)
    {
        // section() splits at the first space only: for "leer {\"texto\": \"a b\"}" orden is
        // "leer" and resto keeps the JSON with its inner spaces.
        const QString orden = paso.section(QLatin1Char(' '), 0, 0);
        const QString resto = paso.section(QLatin1Char(' '), 1);
        if (orden == QLatin1String("leer")) {
            // Wrapping the rest in brackets lets any JSON value parse: "leer 42" gives [42] and
            // the argument 42, while a bare "leer" gives [], an empty array and so a null
            // argument.
            const QJsonArray valor = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(resto).toUtf8()).array();
            llamar(orden, valor.isEmpty() ? QVariant() : valor.first().toVariant());
        } else if (orden == QLatin1String("callar")) {
            llamar(orden);
        } else if (orden == QLatin1String("llamar")) {
            llamar(resto);
        } else if (orden == QLatin1String("motor") && motor) {
            // The step is logged before the change, so whatever the engine's new state causes
            // appears after it.
            acta << paso;
            static const QHash<QString, anfitrion::Motor::Estado> estados {
                {QStringLiteral("hablando"), anfitrion::Motor::Estado::Hablando},
                {QStringLiteral("listo"), anfitrion::Motor::Estado::Listo},
                {QStringLiteral("fallo"), anfitrion::Motor::Estado::Fallo}};
            motor->cambiar(estados.value(resto));
            QCoreApplication::sendPostedEvents();
        } else {
            // An unknown order, or a "motor" step before the engine exists; guiones reports the
            // failing step.
            return false;
        }
        return true;
    }
};

// Builds a reading step with a given text and id, always asking for "es-EC"; the text goes into
// the JSON unescaped.
QString leer(const QString &texto, const QString &id)
{
    return QStringLiteral("leer {\"texto\": \"%1\", \"id\": \"%2\", \"idioma\": \"es-EC\"}").arg(texto, id);
}

} // namespace

class PruebaVoz : public QObject
{
    Q_OBJECT

private slots:
    void guiones_data()
    {
        QTest::addColumn<QStringList>("idiomas");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QStringList>("acta");

        const QStringList espanol {QStringLiteral("es_EC")};
        // The double logs any text over 40 characters as its length, so "100000 caracteres" shows
        // the whole text reached the engine.
        const QString largo(100000, QLatin1Char('a'));

        // The second leer stops the speaking "uno" and ends v1 before replying to call 2. The
        // first "motor listo" is the stopped text's late Ready and ends nothing; v2 ends only
        // after its own hablando and listo.
        QTest::newRow("leer sobre leer: el primero termina con su id, el segundo se lee")
            << espanol
            << QStringList {leer("uno", "v1"), "motor hablando", leer("dos", "v2"), "motor listo", "motor hablando",
                            "motor listo"}
            << QStringList {"para", "dice \"uno\" es_EC", "responde 1 true", "motor hablando",
                            "para", "dice \"dos\" es_EC", "termino \"v1\"", "responde 2 true",
                            // The late Ready of the stopped "uno" ends nothing.
                            "motor listo", "motor hablando", "motor listo", "termino \"v2\""};
        // Even with no Hablando yet, a new reading still ends the previous one with its id.
        QTest::newRow("leer sobre una lectura que aún no empezó a sonar")
            << espanol << QStringList {leer("uno", "v1"), leer("dos", "v2"), "motor hablando", "motor listo"}
            << QStringList {"para", "dice \"uno\" es_EC", "responde 1 true",
                            "para", "dice \"dos\" es_EC", "termino \"v1\"", "responde 2 true",
                            "motor hablando", "motor listo", "termino \"v2\""};
        QTest::newRow("sin id: termina con el texto vacío")
            << espanol << QStringList {"leer {\"texto\": \"hola\"}", "motor hablando", "motor listo"}
            << QStringList {"para", "dice \"hola\" es_EC", "responde 1 true", "motor hablando", "motor listo",
                            "termino \"\""};
        // Non-map or missing arguments read as empty text with an empty id. Here the final Ready
        // with no prior Hablando does end the third reading.
        QTest::newRow("argumentos que no son un mapa, o sin argumentos")
            << espanol << QStringList {"leer 42", "leer [\"hola\"]", "leer", "motor listo"}
            << QStringList {"para", "dice \"\" es_EC", "responde 1 true",
                            "para", "dice \"\" es_EC", "termino \"\"", "responde 2 true",
                            "para", "dice \"\" es_EC", "termino \"\"", "responde 3 true",
                            "motor listo", "termino \"\""};
        QTest::newRow("valores que no son texto toman lo de siempre")
            << espanol << QStringList {"leer {\"texto\": 5, \"id\": true, \"idioma\": [\"en\"]}", "motor listo"}
            << QStringList {"para", "dice \"\" es_EC", "responde 1 true", "motor listo", "termino \"\""};
        QTest::newRow("un texto de cien mil caracteres va entero al motor")
            << espanol << QStringList {leer(largo, "v1"), "motor hablando", "motor listo"}
            << QStringList {"para", "dice \"100000 caracteres\" es_EC", "responde 1 true", "motor hablando",
                            "motor listo", "termino \"v1\""};
        // callar with nothing being read replies null without stopping the engine; after a
        // finished reading it stops the engine again.
        QTest::newRow("callar sin nada que leer, antes y después de leer")
            << espanol << QStringList {"callar", leer("uno", "v1"), "motor listo", "callar"}
            << QStringList {"responde 1 null", "para", "dice \"uno\" es_EC", "responde 2 true", "motor listo",
                            "termino \"v1\"", "para", "responde 3 null"};
        // callar ends v1 at once, before its null reply, so the engine's later Ready has nothing
        // left to end.
        QTest::newRow("callar mientras lee: termina en el acto, el final tardío no cuenta")
            << espanol << QStringList {leer("uno", "v1"), "motor hablando", "callar", "motor listo", leer("dos", "v2")}
            << QStringList {"para", "dice \"uno\" es_EC", "responde 1 true", "motor hablando",
                            "para", "termino \"v1\"", "responde 2 null", "motor listo",
                            "para", "dice \"dos\" es_EC", "responde 3 true"};
        // "termino" is a call the host makes to the app, so the app calling it is unknown too.
        QTest::newRow("un método desconocido no está implementado")
            << espanol << QStringList {"llamar pausar", "llamar termino"}
            << QStringList {"no implementado 1", "no implementado 2"};
        // With no es_EC voice, the first Spanish voice in the engine's order wins: es_ES comes
        // before es_MX.
        QTest::newRow("sin es-EC habla la primera voz en español")
            << QStringList {"en_US", "es_ES", "es_MX"} << QStringList {leer("uno", "v1")}
            << QStringList {"para", "dice \"uno\" es_ES", "responde 1 true"};
        // No Spanish voice leaves the language unset, which the double logs as "por defecto".
        QTest::newRow("sin voz en español, la del motor")
            << QStringList {"en_US", "fr_FR"} << QStringList {leer("uno", "v1")}
            << QStringList {"para", "dice \"uno\" por defecto", "responde 1 true"};
        QTest::newRow("otro idioma que está instalado")
            << QStringList {"es_EC", "en_US"}
            << QStringList {"leer {\"texto\": \"hi\", \"id\": \"v1\", \"idioma\": \"en-US\"}"}
            << QStringList {"para", "dice \"hi\" en_US", "responde 1 true"};
        // A failure ends the current reading like a Ready would and logs a warning; the next
        // reading starts normally.
        QTest::newRow("un fallo del motor termina la lectura; la siguiente se lee")
            << espanol << QStringList {leer("uno", "v1"), "motor hablando", "motor fallo", leer("dos", "v2"),
                                       "motor hablando", "motor listo"}
            << QStringList {"para", "dice \"uno\" es_EC", "responde 1 true", "motor hablando",
                            "motor fallo", "termino \"v1\"",
                            "para", "dice \"dos\" es_EC", "responde 2 true", "motor hablando", "motor listo",
                            "termino \"v2\""};
    }

    void guiones()
    {
        QFETCH(QStringList, idiomas);
        QFETCH(QStringList, pasos);
        QFETCH(QStringList, acta);

        Banco banco(idiomas);
        for (const QString &paso : pasos) {
            // Registered before the step because the warning is logged while that step runs.
            if (paso == QLatin1String("motor fallo"))
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[voz\\] Falló")));
            QVERIFY2(banco.paso(paso), qPrintable(paso));
        }
        QCOMPARE(banco.acta, acta);
    }

    // Without speech-dispatcher or without any voice: logged once, and each reading ends
    // at once so that the app never keeps showing "Dejar de leer".
    void sinMotor()
    {
        // No voices and an unavailable engine.
        Banco banco({}, false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[voz\\] No se puede leer")));
        // The warning is expected exactly once: after the first ignored one, any further "[voz]"
        // warning, such as one from the second reading, fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^\\[voz\\]")));
        banco.paso(leer("uno", "v1"));
        banco.paso(leer("dos", "v2"));
        // Each reading still stops the engine, then ends its id right away before replying true.
        QCOMPARE(banco.acta, (QStringList {"para", "termino \"v1\"", "responde 1 true",
                                           "para", "termino \"v2\"", "responde 2 true"}));
    }

    // Starting the program creates no engine; the first reading does, once.
    void elMotorNaceConLaPrimeraLectura()
    {
        Banco banco;
        banco.paso("callar");
        banco.paso("llamar pausar");
        QCOMPARE(banco.fabricados, 0);
        banco.paso(leer("uno", "v1"));
        banco.paso(leer("dos", "v2"));
        QCOMPARE(banco.fabricados, 1);
    }

    // A thousand quick readings: a thousand ends, in order, and nothing piles up.
    void milLecturas()
    {
        Banco banco;
        QStringList terminados;
        // In this test the only host call is termino, so the second argument is the ended id.
        QObject::connect(&banco.canal, &anfitrion::CanalDeVoz::llamado,
                         [&](const QString &, const QVariant &id) { terminados << id.toString(); });
        QStringList esperados;
        // Each new reading stops and ends the one speaking before it, so v1 to v999 are ended by
        // their successors.
        for (int i = 1; i <= 1000; ++i) {
            banco.paso(leer(QStringLiteral("texto %1").arg(i), QStringLiteral("v%1").arg(i)));
            banco.paso("motor hablando");
            esperados << QStringLiteral("v%1").arg(i);
        }
        banco.paso("motor listo");   // the late end of the 999th
        banco.paso("motor listo");   // the end of the last
        QCOMPARE(terminados, esperados);
    }

    // The app reaches the channel through the meta-object system alone, by these names.
    void elCanalSeHallaPorSusNombres()
    {
        Banco banco;
        QObject *canal = &banco.canal;
        // The app finds the channel by this object name and calls llamar by its signature string.
        QCOMPARE(canal->objectName(), QStringLiteral("quira/voz"));
        const QMetaObject *meta = canal->metaObject();
        QVERIFY(meta->indexOfMethod("llamar(quint64,QString,QVariant)") >= 0);

        QSignalSpy respuestas(canal, SIGNAL(respondido(quint64, bool, QVariant)));
        QSignalSpy llamadas(canal, SIGNAL(llamado(QString, QVariant)));
        QVariantMap argumentos {{QStringLiteral("texto"), QStringLiteral("hola")}, {QStringLiteral("id"), QStringLiteral("v7")}};
        QVERIFY(QMetaObject::invokeMethod(canal, "llamar", Q_ARG(quint64, 41), Q_ARG(QString, QStringLiteral("leer")),
                                          Q_ARG(QVariant, argumentos)));
        // The reply never comes from inside the call.
        QCOMPARE(respuestas.size(), 0);
        QVERIFY(respuestas.wait());
        // Id 41, implemented, and the reply value true.
        QCOMPARE(respuestas.takeFirst(), (QVariantList {quint64(41), true, true}));
        QVERIFY(QMetaObject::invokeMethod(canal, "llamar", Q_ARG(quint64, 42), Q_ARG(QString, QStringLiteral("callar")),
                                          Q_ARG(QVariant, QVariant())));
        QVERIFY(respuestas.wait());
        // callar ends the running v7 with termino before its own null reply.
        QCOMPARE(llamadas.takeFirst(), (QVariantList {QStringLiteral("termino"), QStringLiteral("v7")}));
        QCOMPARE(respuestas.takeFirst(), (QVariantList {quint64(42), true, QVariant()}));
    }

    // The reader works on its own thread: an engine that hangs while it is made (a
    // speech daemon that never answers) leaves the channel answering, and its readings
    // end once it has come up.
    void unMotorQueSeColgoNoDetieneElCanal()
    {
        // The factory runs on the reader's thread and blocks on this semaphore, standing in for an
        // engine that never finishes being created.
        QSemaphore suelto;
        QStringList acta;
        anfitrion::HiloDeLaVoz hilo([&] {
            suelto.acquire();
            return std::make_unique<MotorDePrueba>(acta, QList<QLocale>(), false);
        });
        anfitrion::CanalDeVoz canal(hilo.voz());
        QSignalSpy respuestas(&canal, &anfitrion::CanalDeVoz::respondido);
        QSignalSpy llamadas(&canal, &anfitrion::CanalDeVoz::llamado);

        canal.llamar(1, QStringLiteral("leer"), QVariantMap {{QStringLiteral("id"), QStringLiteral("v1")}});
        canal.llamar(2, QStringLiteral("callar"), {});
        // Both calls are answered while the engine is still being made, and leer replies true;
        // nothing has ended yet.
        QTRY_COMPARE(respuestas.size(), 2);
        QCOMPARE(respuestas.at(0), (QVariantList {quint64(1), true, true}));
        QCOMPARE(llamadas.size(), 0);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[voz\\] No se puede leer")));
        // Once released, the engine comes up unavailable, so the pending reading ends with termino
        // v1 and one warning.
        suelto.release();
        QVERIFY(llamadas.wait());
        QCOMPARE(llamadas.takeFirst(), (QVariantList {QStringLiteral("termino"), QStringLiteral("v1")}));
    }

    // A host that goes away still answers what it was asked: a reply the app awaits
    // never stays pending.
    void unHostQueSeVaResponde()
    {
        QStringList acta;
        auto voz = std::make_unique<anfitrion::LaVoz>([&] { return std::make_unique<MotorDePrueba>(acta, QList<QLocale>()); });
        auto canal = std::make_unique<anfitrion::CanalDeVoz>(voz.get());
        QSignalSpy respuestas(canal.get(), &anfitrion::CanalDeVoz::respondido);

        canal->llamar(1, QStringLiteral("leer"), {});
        // Destroying the channel answers the pending call at once, so the spy counts it without
        // waiting.
        canal.reset();
        QCOMPARE(respuestas.size(), 1);

        canal = std::make_unique<anfitrion::CanalDeVoz>(voz.get());
        QSignalSpy sinVoz(canal.get(), &anfitrion::CanalDeVoz::respondido);
        // With the voice gone, the channel still answers later, with a null value.
        voz.reset();
        canal->llamar(2, QStringLiteral("leer"), {});
        QVERIFY(sinVoz.wait());
        QCOMPARE(sinVoz.takeFirst(), (QVariantList {quint64(2), true, QVariant()}));
    }
};

QTEST_MAIN(PruebaVoz)
#include "prueba_voz_del_host.moc"
