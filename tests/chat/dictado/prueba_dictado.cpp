/*
 * Tests Dictado, which writes recognized speech into composer_ through a setter and a getter
 * lambda, against a ReconocedorDoble registered with Reconocedor::usar. Each test drives empezar,
 * detener and cortar through esperar. It feeds results with oir, or emits the double's estado and
 * error signals, and then checks composer_, escuchando, puedeDictar and the double's call log. The
 * last test checks BotonDeDictar's label, pulse and opacity, with QUIRA_SIN_ANIMACION unset and
 * then set.
 */
#include "app_quira/pantallas/chat/dictado/boton_de_dictar.h"
#include "app_quira/pantallas/chat/dictado/dictado.h"
#include "tests/chat/dictado/reconocedor_doble.h"
#include "tests/comun/esperar.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Dictation into the composer through a scripted recognizer, and its button.
class PruebaDictado : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReconocedorDoble> reconocedor_;
    QString composer_;
    std::unique_ptr<Dictado> dictado_;

private slots:
    void init()
    {
        reconocedor_ = std::make_unique<ReconocedorDoble>();
        Reconocedor::usar(reconocedor_.get());
        composer_.clear();
        // The setter overwrites composer_ and the getter reads it, so Dictado sees text typed
        // between results as the test edits composer_ directly.
        dictado_ = std::make_unique<Dictado>([this](const QString &t) { composer_ = t; }, [this] { return composer_; });
    }
    void cleanup()
    {
        // Teardown undoes init in reverse: the Dictado goes first, then the registration, then the
        // double itself.
        dictado_.reset();
        Reconocedor::usar(nullptr);
        reconocedor_.reset();
    }

    void elegirIdioma_data()
    {
        QTest::addColumn<QStringList>("idiomas");
        QTest::addColumn<QString>("elegido");
        // The rows give the choice rule. es_EC wins even when listed last; otherwise the first es_
        // locale in list order wins (es_MX before es_ES); otherwise the first locale; an empty
        // list gives an empty string.
        QTest::newRow("el de Ecuador") << QStringList {"en_US", "es_ES", "es_EC"} << "es_EC";
        QTest::newRow("el primero en español") << QStringList {"en_US", "es_MX", "es_ES"} << "es_MX";
        QTest::newRow("el único") << QStringList {"en_US"} << "en_US";
        QTest::newRow("ninguno") << QStringList() << "";
    }
    void elegirIdioma()
    {
        QFETCH(QStringList, idiomas);
        QFETCH(QString, elegido);
        QCOMPARE(dictado::elegirIdioma(idiomas), elegido);
        // Beyond the free function, empezar must hand the same choice to the recognizer, which the
        // double records in idioma.
        reconocedor_->locales = idiomas;
        esperar(dictado_->empezar());
        QCOMPARE(reconocedor_->idioma, elegido);
    }

    void unir_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("palabras");
        QTest::addColumn<QString>("texto");
        // Joining puts one space between the parts, and an empty part yields the other unchanged
        // with no stray space.
        QTest::newRow("tras lo escrito") << "Despido" << "sin causa" << "Despido sin causa";
        QTest::newRow("sin nada escrito") << "" << "sin causa" << "sin causa";
        QTest::newRow("sin palabras") << "Despido" << "" << "Despido";
    }
    void unir()
    {
        QFETCH(QString, base);
        QFETCH(QString, palabras);
        QFETCH(QString, texto);
        QCOMPARE(dictado::unir(base, palabras), texto);
    }

    void escribeTrasElTextoDelComienzo()
    {
        // Spaces are trimmed on both sides: "Despido   " plus "  sin causa " becomes "Despido sin
        // causa".
        composer_ = QStringLiteral("Despido   ");
        QSignalSpy cambios(dictado_.get(), &Dictado::cambio);
        esperar(dictado_->empezar());
        QVERIFY(dictado_->escuchando());
        // Starting emits exactly one cambio.
        QCOMPARE(cambios.size(), 1);
        reconocedor_->oir(QStringLiteral("  sin causa "));
        QCOMPARE(composer_, QStringLiteral("Despido sin causa"));
        // What is typed meanwhile gives way to the next result: the base is the start's.
        composer_ = QStringLiteral("Despido sin causa, y además");
        reconocedor_->oir(QStringLiteral("sin causa justa"));
        QCOMPARE(composer_, QStringLiteral("Despido sin causa justa"));
        // An empty result drops the dictated part and leaves only the start's base.
        reconocedor_->oir(QString());
        QCOMPARE(composer_, QStringLiteral("Despido"));

        // A second start while listening does nothing.
        esperar(dictado_->empezar());
        // The call log still holds one iniciar and one escuchar.
        QCOMPARE(reconocedor_->llamadas, QStringList({"iniciar", "escuchar"}));

        // Stopped, the final result still arrives; a later start reuses the set-up.
        esperar(dictado_->detener());
        QVERIFY(!dictado_->escuchando());
        reconocedor_->oir(QStringLiteral("sin causa justa"));
        QCOMPARE(composer_, QStringLiteral("Despido sin causa justa"));
        esperar(dictado_->empezar());
        // The restart logs only escuchar, with no second iniciar.
        QCOMPARE(reconocedor_->llamadas, QStringList({"iniciar", "escuchar", "detener", "escuchar"}));
    }

    void cortarAntesDeEnviar()
    {
        composer_ = QStringLiteral("¿Cuál es el plazo?");
        esperar(dictado_->empezar());
        reconocedor_->oir(QStringLiteral("de casación"));
        // The text at this moment is what would be sent; after cortar the composer must stay
        // exactly this.
        const QString enviado = composer_;
        esperar(dictado_->cortar());
        QVERIFY(!dictado_->escuchando());
        // Cutting off ends with cancelar, where detener logs detener.
        QCOMPARE(reconocedor_->llamadas.last(), QStringLiteral("cancelar"));
        reconocedor_->oir(QStringLiteral("de casación civil")); // too late: nothing more is written
        QCOMPARE(composer_, enviado);
        // Not listening, cutting off does nothing.
        esperar(dictado_->cortar());
        QCOMPARE(reconocedor_->llamadas.count(QStringLiteral("cancelar")), 1);
    }

    void elReconocedorTerminaLaEscucha_data()
    {
        QTest::addColumn<QString>("como");
        // Two ending states and one error, each of which must end listening the same way.
        QTest::newRow("done") << "done";
        QTest::newRow("notListening") << "notListening";
        QTest::newRow("error") << "error";
    }
    void elReconocedorTerminaLaEscucha()
    {
        QFETCH(QString, como);
        esperar(dictado_->empezar());
        if (como == QStringLiteral("error"))
            emit reconocedor_->error(QStringLiteral("error_no_match"));
        else
            emit reconocedor_->estado(como);
        QVERIFY(!dictado_->escuchando());
        QVERIFY(dictado_->puedeDictar()); // the button stays
        // A late "listening" state does not resume listening by itself.
        emit reconocedor_->estado(QStringLiteral("listening"));
        QVERIFY(!dictado_->escuchando());
    }

    void sinReconocedorDisponible()
    {
        QVERIFY(dictado_->puedeDictar()); // before the first start
        // Unavailable on start: only iniciar is called, one cambio is emitted, and dictation is
        // offered no more.
        reconocedor_->disponible = false;
        QSignalSpy cambios(dictado_.get(), &Dictado::cambio);
        esperar(dictado_->empezar());
        QVERIFY(!dictado_->puedeDictar());
        QVERIFY(!dictado_->escuchando());
        QCOMPARE(cambios.size(), 1);
        QCOMPARE(reconocedor_->llamadas, QStringList({"iniciar"}));
    }

    void unComienzoQueFalla()
    {
        reconocedor_->fallaAlEscuchar = true;
        // A failing escuchar is logged as a debug message with this prefix, which the test
        // declares as expected.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[app\\] StateError: No se pudo abrir")));
        esperar(dictado_->empezar());
        QVERIFY(!dictado_->puedeDictar());
        QVERIFY(!dictado_->escuchando());
    }

    void pararQueFallaTerminaIgual()
    {
        esperar(dictado_->empezar());
        reconocedor_->fallaAlParar = true;
        // Even when the recognizer fails to stop, listening ends and dictation stays offered.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no se pudo detener")));
        esperar(dictado_->detener());
        QVERIFY(!dictado_->escuchando());
        QVERIFY(dictado_->puedeDictar());
    }

    void elBoton()
    {
        // Unset so the first half sees the pulsing button.
        qunsetenv("QUIRA_SIN_ANIMACION");
        BotonDeDictar boton(dictado_.get());
        QCOMPARE(boton.etiqueta(), QStringLiteral("Dictar la consulta"));
        QVERIFY(!boton.late());
        boton.tocar();
        // tocar's effect is not awaited, so it is polled.
        QTRY_VERIFY(dictado_->escuchando());
        QCOMPARE(boton.etiqueta(), QStringLiteral("Detener el dictado"));
        QVERIFY(boton.late());
        // While listening, the opacity drops below 0.9 at some point.
        QTRY_VERIFY(boton.opacidad() < 0.9); // it pulses
        boton.tocar();
        QTRY_VERIFY(!dictado_->escuchando());
        QCOMPARE(boton.etiqueta(), QStringLiteral("Dictar la consulta"));
        QVERIFY(!boton.late());
        QCOMPARE(boton.opacidad(), 1.0);

        // With animations turned off it does not pulse.
        qputenv("QUIRA_SIN_ANIMACION", "1");
        esperar(dictado_->empezar());
        QCOMPARE(boton.etiqueta(), QStringLiteral("Detener el dictado"));
        QVERIFY(!boton.late());
        QCOMPARE(boton.opacidad(), 1.0);
    }
};

QTEST_MAIN(PruebaDictado)
#include "prueba_dictado.moc"
