/*
 * Checks the speech channel between the app and its host, and the action rows that copy answers
 * and read them aloud. The host is a CanalDoble that records each call and replies either at once
 * or on demand. init installs a fresh host in LaVoz and clears the shared reading state; cleanup
 * detaches the host before destroying it, so no slot sees another's host or reading. CanalDeVoz
 * tests call llamar directly, while LaVoz tests go through leer and callar and watch leyendo, the
 * text being read, which every row of the same text follows.
 */
#include "app_quira/pantallas/chat/respuesta/acciones_de_la_respuesta.h"
#include "app_quira/pantallas/chat/voz/canal_de_voz.h"
#include "app_quira/pantallas/chat/voz/la_voz.h"
#include "app_quira/piezas/pulsable.h"
#include "app_services/common/fallas.h"
#include "app_services/utilities/plazos.h"
#include "tests/chat/respuesta/canal_doble.h"
#include "tests/comun/buscar.h"
#include "tests/comun/esperar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

using en_voz_alta::CanalDeVoz;
using en_voz_alta::LaVoz;

namespace {

// An answer with heading and bold marks, so its stripped form differs from it.
const QString kTexto = QStringLiteral("## Despido\n\nCorresponde **una indemnización** según el art. 188.");
// What the clipboard and the speech get: the mark-up taken out.
const QString kLimpio = QStringLiteral("Despido\n\nCorresponde una indemnización según el art. 188.");
const QString kOtro = QStringLiteral("Otra respuesta.");

// The labels of a row's actions, in order.
QStringList acciones(const QWidget &fila)
{
    QStringList r;
    for (const Pulsable *p : fila.findChildren<Pulsable *>())
        r.append(p->etiqueta());
    return r;
}

void tocar(QWidget &fila, const QString &etiqueta)
{
    Pulsable *p = buscar::boton(&fila, etiqueta);
    // QVERIFY2 records a failure with the label as its message and returns from this helper.
    QVERIFY2(p, qPrintable(etiqueta));
    p->tocar();
}

QString lectura(const QWidget &fila)
{
    // The second action's label, which is the reading toggle; it is empty when the row has fewer
    // than two actions.
    return acciones(fila).value(1);
}

} // namespace

// The app's end of the speech channel, and the rows of actions that read aloud and copy.
class PruebaVoz : public QObject
{
    Q_OBJECT

    std::unique_ptr<CanalDoble> host_;

private slots:
    void init()
    {
        // A fresh host for each slot, so recorded calls and flags start clean.
        host_ = std::make_unique<CanalDoble>();
        LaVoz::usarCanal(host_.get());
        // Clears any reading that a previous slot left in the shared state.
        LaVoz::leyendo().poner(std::nullopt);
    }
    void cleanup()
    {
        // Detaches LaVoz before the host is destroyed, so it holds no pointer to a freed object.
        LaVoz::usarCanal(nullptr);
        host_.reset();
    }

    void elCanalDaLaRespuestaDelHost()
    {
        CanalDeVoz canal(host_.get());
        // With the host replying at once, esperar returns its true value and the call is recorded
        // once.
        QCOMPARE(esperar(canal.llamar(QStringLiteral("leer"), QVariantMap())), QVariant(true));
        QCOMPARE(host_->llamadas.size(), 1);
        QCOMPARE(host_->llamadas[0].metodo, QStringLiteral("leer"));

        // A reply that comes later, and one to a call of nobody, which changes nothing.
        host_->alInstante = false;
        QVariant valor = QStringLiteral("sin respuesta");
        bool respondida = false;
        // The coroutine's lambda outlives its wait: its captures live in it.
        auto llamar = [&]() -> QCoro::Task<> {
            valor = co_await canal.llamar(QStringLiteral("callar"));
            respondida = true;
        };
        auto llamada = llamar();
        // A reply to id 999, which no call holds, must not resume the waiting coroutine.
        emit host_->respondido(999, true, QVariant(5));
        QCoreApplication::processEvents();
        QVERIFY(!respondida);
        // The awaited call is answered; the coroutine resumes on the event loop, and the value it
        // gets back is null.
        host_->responder(1);
        QTRY_VERIFY(respondida);
        QVERIFY(valor.isNull());
    }

    void unaLlamadaQueNoLlegaFalla()
    {
        // Not implemented by the host.
        host_->implementado = false;
        CanalDeVoz canal(host_.get());
        try {
            esperar(canal.llamar(QStringLiteral("otro")));
            QFAIL("sin error");
        } catch (const Falla &f) {
            // A method the host lacks surfaces as a Falla typed MissingPluginException.
            QCOMPARE(f.tipo(), QStringLiteral("MissingPluginException"));
        }

        // The host goes before it replies: the call ends, it does not wait for ever.
        host_->implementado = true;
        host_->alInstante = false;
        QString fallo;
        auto llamar = [&]() -> QCoro::Task<> {
            try {
                co_await canal.llamar(QStringLiteral("leer"));
            } catch (const Falla &f) {
                fallo = f.tipo();
            }
        };
        auto llamada = llamar();
        // Destroying the host while the call is pending ends it with a PlatformException, so the
        // coroutine does not keep waiting.
        host_.reset();
        QTRY_COMPARE(fallo, QStringLiteral("PlatformException"));

        // No host at all.
        CanalDeVoz sinHost(nullptr);
        // With no host at all, the call throws.
        QVERIFY_THROWS_EXCEPTION(Falla, esperar(sinHost.llamar(QStringLiteral("leer"))));
    }

    void leerEnviaElTextoLimpioConSuId()
    {
        esperar(LaVoz::leer(kTexto));
        QCOMPARE(host_->llamadas.size(), 1);
        const QVariantMap argumento = host_->llamadas[0].argumento.toMap();
        QCOMPARE(argumento.value(QStringLiteral("texto")).toString(), kLimpio);
        // The host gets the stripped text, the es-EC language tag and an id made of v followed by
        // digits, while leyendo keeps the original marked text.
        QCOMPARE(argumento.value(QStringLiteral("idioma")).toString(), QStringLiteral("es-EC"));
        const QString id = argumento.value(QStringLiteral("id")).toString();
        QVERIFY(QRegularExpression(QStringLiteral("^v\\d+$")).match(id).hasMatch());
        QCOMPARE(LaVoz::leyendo().valor(), kTexto);

        // The next reading takes the next id; the end of the replaced one is ignored.
        esperar(LaVoz::leer(kOtro));
        const QString segundo = host_->llamadas[1].argumento.toMap().value(QStringLiteral("id")).toString();
        // Ids count up: if the first was v7, the second is v8.
        QCOMPARE(segundo, QStringLiteral("v") + QString::number(id.mid(1).toInt() + 1));
        // The end reported for the replaced reading's id leaves the current reading in place.
        host_->termino(id);
        QCOMPARE(LaVoz::leyendo().valor(), kOtro);
        host_->termino(QVariant()); // a reading the host had no id for
        // An id that was never issued, and an event other than the end for the current id, are
        // ignored as well.
        host_->termino(QStringLiteral("v0"));
        emit host_->llamado(QStringLiteral("otro"), segundo);
        QCOMPARE(LaVoz::leyendo().valor(), kOtro);
        host_->termino(segundo);
        // Only the end of the current id clears the reading.
        QCOMPARE(LaVoz::leyendo().valor(), std::nullopt);
    }

    void unaLecturaQueFallaSeAnotaYTermina()
    {
        host_->implementado = false;
        // Failures are logged at debug level with the [app] prefix; ignoreMessage expects that
        // line so the test does not report it.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[app\\] MissingPluginException: .*leer")));
        esperar(LaVoz::leer(kTexto));
        // A failed reading ends, and leyendo goes back to empty.
        QCOMPARE(LaVoz::leyendo().valor(), std::nullopt);

        // The failure of a reading already replaced leaves the new one alone.
        host_->alInstante = false;
        // Left pending while a second reading, of kOtro, succeeds and replaces it.
        auto primera = LaVoz::leer(kTexto);
        host_->alInstante = true;
        host_->implementado = true;
        esperar(LaVoz::leer(kOtro));
        host_->implementado = false;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[app\\] MissingPluginException: .*leer")));
        // The pending first call now fails; its failure is logged but leaves kOtro as the reading.
        host_->responder(1);
        esperar(std::move(primera));
        QCOMPARE(LaVoz::leyendo().valor(), kOtro);
    }

    void callarLimpiaEnSeguida()
    {
        esperar(LaVoz::leer(kTexto));
        host_->alInstante = false;
        auto callada = LaVoz::callar();
        QCOMPARE(LaVoz::leyendo().valor(), std::nullopt); // before the host replied
        QCOMPARE(host_->metodos(), QStringList({"leer", "callar"}));
        // callar sends no argument.
        QVERIFY(host_->llamadas[1].argumento.isNull());
        host_->responder(1);
        esperar(std::move(callada));
    }

    void lasFilasSiguenLaLectura()
    {
        // Only the first row asks for Reportar, which adds a third action.
        AccionesDeLaRespuesta una(kTexto, QDateTime::currentDateTime(), {.conReportar = true});
        AccionesDeLaRespuesta otra(kTexto, std::nullopt, {});
        AccionesDeLaRespuesta distinta(kOtro, std::nullopt, {});
        QCOMPARE(acciones(una), QStringList({"Copiar", "Leer en voz alta", "Reportar"}));

        tocar(una, QStringLiteral("Leer en voz alta"));
        QCOMPARE(lectura(una), QStringLiteral("Dejar de leer"));
        QCOMPARE(lectura(otra), QStringLiteral("Dejar de leer")); // the same text
        QCOMPARE(lectura(distinta), QStringLiteral("Leer en voz alta"));

        // Another bubble's reading replaces it; the host's end of the first changes nothing.
        tocar(distinta, QStringLiteral("Leer en voz alta"));
        // Reading distinta sends every row of kTexto back to offering to read.
        QCOMPARE(lectura(una), QStringLiteral("Leer en voz alta"));
        QCOMPARE(lectura(distinta), QStringLiteral("Dejar de leer"));
        // The host's end for the first reading's id is stale and leaves distinta's reading in
        // place.
        host_->termino(host_->llamadas[0].argumento.toMap().value(QStringLiteral("id")));
        QCOMPARE(lectura(distinta), QStringLiteral("Dejar de leer"));

        // Either row of the text read stops it.
        tocar(una, QStringLiteral("Leer en voz alta"));
        // A row with the same text stops a reading that another row started, by sending callar.
        tocar(otra, QStringLiteral("Dejar de leer"));
        QCOMPARE(lectura(una), QStringLiteral("Leer en voz alta"));
        // Three readings and one stop, in that order.
        QCOMPARE(host_->metodos(), QStringList({"leer", "leer", "leer", "callar"}));

        // The host's end of the current reading: every row offers to read again.
        tocar(distinta, QStringLiteral("Leer en voz alta"));
        // The end of the latest id clears the reading, so distinta offers to read again.
        host_->termino(host_->llamadas.last().argumento.toMap().value(QStringLiteral("id")));
        QCOMPARE(lectura(distinta), QStringLiteral("Leer en voz alta"));
    }

    void unaFilaQueSeVaCallaSuLectura()
    {
        auto fila = std::make_unique<AccionesDeLaRespuesta>(kTexto, std::nullopt, AccionesDeLaRespuesta::Opciones {});
        auto ajena = std::make_unique<AccionesDeLaRespuesta>(kOtro, std::nullopt, AccionesDeLaRespuesta::Opciones {});
        tocar(*fila, QStringLiteral("Leer en voz alta"));
        // Destroying a row that is not reading sends nothing.
        ajena.reset();
        QCOMPARE(host_->metodos(), QStringList({"leer"}));
        fila.reset();
        // Destroying the reading row sends callar; QTRY allows it to arrive on a later event.
        QTRY_COMPARE(host_->metodos(), QStringList({"leer", "callar"}));
        QCOMPARE(LaVoz::leyendo().valor(), std::nullopt);
    }

    void laFilaDeUnaPregunta()
    {
        // alFinal drops Reportar even when it is asked for, and shows no Hace time.
        AccionesDeLaRespuesta pregunta(kTexto, QDateTime::currentDateTime(), {.alFinal = true, .conReportar = true});
        QCOMPARE(acciones(pregunta), QStringList({"Copiar", "Leer en voz alta"}));
        QVERIFY(!pregunta.findChild<Hace *>());
    }

    void copiarDaElTextoLimpioYSeConfirma()
    {
        AccionesDeLaRespuesta fila(kTexto, std::nullopt, {});
        // Cleared first, so the comparison shows only what the copy put there.
        QGuiApplication::clipboard()->clear();
        tocar(fila, QStringLiteral("Copiar"));
        QCOMPARE(QGuiApplication::clipboard()->text(), kLimpio);
        // The copy label turns to Copiado while a timer set to the copiado interval runs to turn
        // it back.
        QCOMPARE(acciones(fila).first(), QStringLiteral("Copiado"));
        auto *fin = fila.findChild<QTimer *>();
        QVERIFY(fin && fin->isActive());
        QCOMPARE(std::chrono::milliseconds(fin->interval()), Plazos::actuales().copiado);

        // A second press starts the confirmation's time again.
        fin->stop();
        fin->setInterval(1);
        tocar(fila, QStringLiteral("Copiado"));
        QVERIFY(fin->isActive());
        QCOMPARE(std::chrono::milliseconds(fin->interval()), Plazos::actuales().copiado);
        QCOMPARE(acciones(fila).first(), QStringLiteral("Copiado"));
        // A zero interval lets the timer fire at once, so the label returns to Copiar.
        fin->start(0);
        QTRY_COMPARE(acciones(fila).first(), QStringLiteral("Copiar"));
    }
};

QTEST_MAIN(PruebaVoz)
#include "prueba_voz.moc"
